#include "data/OznaczeniaZestawowWBazie.h"

#include "data/KomunikatBazy.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"
#include "data/ZestawyReceptWBazie.h"

#include <QStringList>

#include <functional>

namespace OznaczeniaZestawowWBazie {

namespace {

// The write of one set's mark, run under the guard once the row reads as the caller last knew it.
using ZapisZnaku = std::function<Rezultat<>(Zapytanie &q, int idz)>;

// "<first number> - <last number>: <doctor>", or the set's key when its row cannot be read.
QString opisZestawu(Zapytanie &q, int idz)
{
    if (!q.wykonaj(QStringLiteral("select recepty_start, recepty_end, lek_nazwa from ZESTAWY_RECEPT where idz=?"),
                   {idz})
        || q.eof())
        return QStringLiteral("zestaw nr %1").arg(idz);
    return q.tekst(QStringLiteral("recepty_start")) + QStringLiteral(" - ") + q.tekst(QStringLiteral("recepty_end"))
           + QStringLiteral(": ") + q.tekst(QStringLiteral("lek_nazwa"));
}

Rezultat<> oznaczWydrukowany(Zapytanie &q, int idz, const QDateTime &data)
{
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select druk from ZESTAWY_RECEPT where idz=?"), {idz}); !r)
        return r;
    if (q.liczba(QStringLiteral("druk")) == 1)
        return {}; // a set already marked keeps its first date
    return q.wykonaj(QStringLiteral("update ZESTAWY_RECEPT set druk=1, data_druk=? where idz=?"), {data, idz}, false);
}

// A row gone reads as not printed.
Rezultat<bool> zapisanyJakoWydrukowany(Zapytanie &q, int idz)
{
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select druk from ZESTAWY_RECEPT where idz=?"), {idz}); !r)
        return r.niepowodzenie();
    return Rezultat<bool>(!q.eof() && q.liczba(QStringLiteral("druk")) == 1);
}

Rezultat<> odznacz(Zapytanie &q, int idz)
{
    return q.wykonaj(QStringLiteral("update ZESTAWY_RECEPT set druk=0, data_druk=null where idz=?"), {idz}, false);
}

// Every set's mark in one transaction, each through the guard of a row read before: a set another
// program changed (when its state is given) or deleted since is left as it is and given back. With
// wszystkieAlboZaden such a set leaves every set of the call as it was. The sets written get their
// state as written.
Rezultat<QList<Pominiety>> zapiszZnaki(TDataModuleFak &dm, QList<Zestaw> &zestawy, bool wszystkieAlboZaden,
                                       const ZapisZnaku &zapisz)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    if (!t)
        return t.niepowodzenie();
    Zapytanie q(&dm.ADOBaza);
    QList<Pominiety> pominiete;
    QList<std::optional<StanWiersza>> zapisane;
    for (const Zestaw &z : zestawy) {
        StanWiersza zapisany;
        const Rezultat<ZmianaWiersza> zmiana = ZapiszJesliNiezmieniony(
            dm.ADOBaza, ZestawyReceptWBazie::Wiersz(z.idz), z.wczytany, [&] { return zapisz(q, z.idz); }, &zapisany);
        if (!zmiana)
            return zmiana.niepowodzenie();
        if (*zmiana == ZmianaWiersza::Zapisana) {
            zapisane << zapisany;
        } else {
            const Rezultat<bool> wydrukowany = zapisanyJakoWydrukowany(q, z.idz);
            if (!wydrukowany)
                return wydrukowany.niepowodzenie();
            pominiete << Pominiety{z.idz, *zmiana, *wydrukowany};
            zapisane << std::nullopt;
        }
    }
    if (wszystkieAlboZaden && !pominiete.isEmpty())
        return pominiete; // the transaction is rolled back
    if (Rezultat<> r = t->zatwierdz(); !r)
        return r.niepowodzenie();
    for (qsizetype i = 0; i < zestawy.size(); ++i)
        if (zapisane.at(i))
            zestawy[i].wczytany = *zapisane.at(i);
    return pominiete;
}

// Names every set of the call, under naglowek, and why none of them changed.
QString blad(TDataModuleFak &dm, const QList<Zestaw> &zestawy, const QString &naglowek, const QString &powod,
             const QString &uwaga)
{
    Zapytanie q(&dm.ADOBaza);
    QString lista;
    for (const Zestaw &z : zestawy)
        lista += opisZestawu(q, z.idz) + QStringLiteral("\r\n");
    return KomunikatZPowodem(naglowek + QStringLiteral("\r\n\r\n") + lista + QStringLiteral("\r\n") + uwaga, powod);
}

Rezultat<QList<Pominiety>> bladOdblokowania(TDataModuleFak &dm, const QList<Zestaw> &zestawy, const QString &powod)
{
    return Rezultat<QList<Pominiety>>::Blad(blad(dm,
                                                 zestawy,
                                                 QStringLiteral("Nie udało się odblokować w bazie danych zestawów:"),
                                                 powod,
                                                 QStringLiteral("Zestawy pozostały zablokowane.")));
}

} // namespace

Rezultat<QList<Pominiety>> Oznacz(TDataModuleFak &dm, const QList<Zestaw> &zestawy, bool wydrukowany,
                                  const QDateTime &data)
{
    if (zestawy.isEmpty())
        return QList<Pominiety>();
    QList<Zestaw> kopia = zestawy;
    const Rezultat<QList<Pominiety>> wynik = zapiszZnaki(dm, kopia, false, [&](Zapytanie &q, int idz) {
        return wydrukowany ? oznaczWydrukowany(q, idz, data) : odznacz(q, idz);
    });
    if (wynik)
        return wynik;
    if (!wydrukowany)
        return bladOdblokowania(dm, zestawy, wynik.blad());
    return Rezultat<QList<Pominiety>>::Blad(
        blad(dm,
             zestawy,
             QStringLiteral("Nie udało się zapisać w bazie danych, że zestawy zostały wydrukowane:"),
             wynik.blad(),
             QStringLiteral("Nie drukuj ich ponownie.")));
}

Rezultat<QList<Pominiety>> Zajmij(TDataModuleFak &dm, QList<Zestaw> &zestawy, const QString &znak,
                                  const QDateTime &data)
{
    const Rezultat<QList<Pominiety>> wynik = zapiszZnaki(dm, zestawy, true, [&](Zapytanie &q, int idz) {
        return q.wykonaj(QStringLiteral("update ZESTAWY_RECEPT set druk=1, data_druk=?, uwagi=? where idz=? and "
                                        "not (ifnull(druk, 0)=1 and ifnull(uwagi, '')=?)"),
                         {data, znak, idz, znak},
                         false);
    });
    if (wynik)
        return wynik;
    return Rezultat<QList<Pominiety>>::Blad(
        blad(dm,
             zestawy,
             QStringLiteral("Nie udało się zaznaczyć w bazie danych zestawów jako drukowanych:"),
             wynik.blad(),
             QStringLiteral("Nic nie zostało wydrukowane.")));
}

Rezultat<QList<Pominiety>> Oddaj(TDataModuleFak &dm, QList<Zestaw> &zestawy)
{
    const Rezultat<QList<Pominiety>> wynik = zapiszZnaki(dm, zestawy, false, odznacz);
    return wynik ? wynik : bladOdblokowania(dm, zestawy, wynik.blad());
}

} // namespace OznaczeniaZestawowWBazie
