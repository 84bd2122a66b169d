#include "data/StanWiersza.h"

#include "data/Zapytanie.h"

Rezultat<std::optional<StanWiersza>> StanWiersza::Czytaj(const Polaczenie &polaczenie, const WierszTabeli &wiersz)
{
    QStringList pola;
    for (const QString &kolumna : wiersz.kolumny)
        pola << QStringLiteral("typeof(%1), %1").arg(kolumna);
    Zapytanie q(&polaczenie);
    const QString sql =
        QStringLiteral("select %1 from %2 where %3=?").arg(pola.join(QStringLiteral(", ")), wiersz.tabela, wiersz.klucz);
    if (Rezultat<> r = q.wykonaj(sql, {wiersz.id}); !r)
        return r.niepowodzenie();
    if (q.isEmpty())
        return std::optional<StanWiersza>();
    StanWiersza stan;
    for (int i = 0; i + 1 < q.liczbaKolumn(); i += 2)
        stan.pola_ << Pole{q.wartosc(i).toString(), q.wartosc(i + 1)};
    return std::optional<StanWiersza>(stan);
}

StanWiersza StanWiersza::Teksty(const QStringList &teksty)
{
    StanWiersza stan;
    for (const QString &tekst : teksty)
        stan.pola_ << Pole{QStringLiteral("text"), tekst};
    return stan;
}

bool StanWiersza::operator==(const StanWiersza &inny) const
{
    return pola_ == inny.pola_;
}

bool StanWiersza::Pole::operator==(const Pole &inne) const
{
    if (typ != inne.typ)
        return false;
    if (typ == QLatin1String("null"))
        return true;
    if (typ == QLatin1String("integer"))
        return wartosc.toLongLong() == inne.wartosc.toLongLong();
    if (typ == QLatin1String("real"))
        return wartosc.toDouble() == inne.wartosc.toDouble();
    if (typ == QLatin1String("blob"))
        return wartosc.toByteArray() == inne.wartosc.toByteArray();
    return wartosc.toString() == inne.wartosc.toString();
}
