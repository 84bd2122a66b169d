/*
 * Reads a row, and the rows of other tables saved with it, as storage-class and value pairs, so a
 * save can compare the state it loaded with the state stored now. Czytaj builds one select per
 * table, and dopisz appends each row's pairs to pola_ and counts the rows. Equality compares the
 * pairs in order.
 */
#include "data/StanWiersza.h"

#include "data/Zapytanie.h"

namespace {

QString select(const QStringList &kolumny, const QString &tabela, const QString &klucz)
{
    QStringList pola;
    for (const QString &kolumna : kolumny)
        pola << QStringLiteral("typeof(%1), %1").arg(kolumna);
    return QStringLiteral("select %1 from %2 where %3=?").arg(pola.join(QStringLiteral(", ")), tabela, klucz);
}

} // namespace

Rezultat<std::optional<StanWiersza>> StanWiersza::Czytaj(const Polaczenie &polaczenie, const WierszTabeli &wiersz)
{
    StanWiersza stan;
    const Rezultat<int> wiersze =
        stan.dopisz(polaczenie, select(wiersz.kolumny, wiersz.tabela, wiersz.klucz), wiersz.id);
    if (!wiersze)
        return wiersze.niepowodzenie();
    // With no main row there is no state at all, and the rows of other tables are not read.
    if (*wiersze == 0)
        return std::optional<StanWiersza>();
    for (const WierszePodrzedne &p : wiersz.podrzedne) {
        const QString sql = select(p.kolumny, p.tabela, p.klucz) + QStringLiteral(" order by ") + p.kolumny.value(0);
        // The count keeps the rows of one table apart from those of the next.
        const Rezultat<int> podrzedne = stan.dopisz(polaczenie, sql, wiersz.id);
        if (!podrzedne)
            return podrzedne.niepowodzenie();
        // Without the count, lines A and B in the first table and none in the second would give
        // the same pairs as A in the first and B in the second.
        stan.pola_ << Pole{QStringLiteral("integer"), *podrzedne};
    }
    return std::optional<StanWiersza>(stan);
}

Rezultat<int> StanWiersza::dopisz(const Polaczenie &polaczenie, const QString &sql, const QVariant &id)
{
    Zapytanie q(&polaczenie);
    if (Rezultat<> r = q.wykonaj(sql, {id}); !r)
        return r.niepowodzenie();
    int wiersze = 0;
    for (; !q.eof(); q.next(), ++wiersze)
        for (int i = 0; i + 1 < q.liczbaKolumn(); i += 2)
            pola_ << Pole{q.wartosc(i).toString(), q.wartosc(i + 1)};
    return wiersze;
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
    // Two nulls are equal whatever values they carry.
    if (typ == QLatin1String("null"))
        return true;
    // Within one storage class, integers compare as 64-bit numbers, reals as doubles, blobs as
    // bytes and anything else as strings.
    if (typ == QLatin1String("integer"))
        return wartosc.toLongLong() == inne.wartosc.toLongLong();
    if (typ == QLatin1String("real"))
        return wartosc.toDouble() == inne.wartosc.toDouble();
    if (typ == QLatin1String("blob"))
        return wartosc.toByteArray() == inne.wartosc.toByteArray();
    return wartosc.toString() == inne.wartosc.toString();
}
