/*
 * Writes the printed state of blank-form sets in ZESTAWY_RECEPT through ZnakiWydruku, with
 * kZestawy telling it how to read a row and whether it is printed. A print run's take stores
 * druk=1 with its own mark in uwagi; confirmation clears uwagi or gives a changed set back, and a
 * give-back or unmarking clears druk and the date. Every failing call becomes one message listing
 * each set of the call by its number range and doctor, read again from the database, so the user
 * knows which sets to print or not.
 */
#include "data/OznaczeniaZestawowWBazie.h"

#include "data/KomunikatBazy.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"
#include "data/ZestawyReceptWBazie.h"

namespace OznaczeniaZestawowWBazie {

namespace {

// "<first number> - <last number>: <doctor>", or the set's key when its row cannot be read.
QString opisZestawu(Zapytanie &q, int idz)
{
    // A failed query and a deleted row both fall back to the key, so the message still names every
    // set.
    if (!q.wykonaj(QStringLiteral("select recepty_start, recepty_end, lek_nazwa from ZESTAWY_RECEPT where idz=?"),
                   {idz})
        || q.eof())
        return QStringLiteral("zestaw nr %1").arg(idz);
    return q.tekst(QStringLiteral("recepty_start")) + QStringLiteral(" - ") + q.tekst(QStringLiteral("recepty_end"))
           + QStringLiteral(": ") + q.tekst(QStringLiteral("lek_nazwa"));
}

// A row gone reads as not printed.
Rezultat<bool> zapisanyJakoWydrukowany(Zapytanie &q, int idz)
{
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select druk from ZESTAWY_RECEPT where idz=?"), {idz}); !r)
        return r.niepowodzenie();
    // Only druk exactly 1 reads as printed; null or any other value does not.
    return Rezultat<bool>(!q.eof() && q.liczba(QStringLiteral("druk")) == 1);
}

const ZnakiWydruku::Tabela kZestawy{ZestawyReceptWBazie::Wiersz, zapisanyJakoWydrukowany};

// A write that leaves no set of the call out on its own.
Rezultat<bool> zapisano(const Rezultat<> &zapis)
{
    // A failed write is passed up as failure; one that ran counts the set as written, however many
    // rows it changed.
    if (!zapis)
        return zapis.niepowodzenie();
    return Rezultat<bool>(true);
}

Rezultat<bool> oznaczWydrukowany(Zapytanie &q, int idz, const QDateTime &data)
{
    // A set already marked keeps its first date; the mark of a take nobody confirmed goes.
    return zapisano(q.wykonaj(QStringLiteral("update ZESTAWY_RECEPT set data_druk=case when ifnull(druk, 0)=1 then "
                                             "data_druk else ? end, druk=1, uwagi='' where idz=?"),
                              {data, idz},
                              false));
}

Rezultat<bool> odznacz(Zapytanie &q, int idz)
{
    // The date goes with the mark, so a set printed again later gets a fresh date.
    return zapisano(
        q.wykonaj(QStringLiteral("update ZESTAWY_RECEPT set druk=0, data_druk=null where idz=?"), {idz}, false));
}

// Names every set of the call, under naglowek, and why none of them changed.
QString blad(TDataModuleFak &dm, const QList<Zestaw> &zestawy, const QString &naglowek, const QString &powod,
             const QString &uwaga)
{
    Zapytanie q(&dm.ADOBaza);
    QString lista;
    for (const Zestaw &z : zestawy)
        lista += opisZestawu(q, z.id) + QStringLiteral("\r\n");
    // Example: two sets give the header, a blank line, one CRLF-ended line per set, another blank
    // line and the advice, with the database's reason attached by KomunikatZPowodem.
    return KomunikatZPowodem(naglowek + QStringLiteral("\r\n\r\n") + lista + QStringLiteral("\r\n") + uwaga, powod);
}

Rezultat<QList<Pominiety>> bladOznaczenia(TDataModuleFak &dm, const QList<Zestaw> &zestawy, const QString &powod)
{
    return Rezultat<QList<Pominiety>>::Blad(
        blad(dm,
             zestawy,
             QStringLiteral("Nie udało się zapisać w bazie danych, że zestawy zostały wydrukowane:"),
             powod,
             QStringLiteral("Nie drukuj ich ponownie.")));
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
    // An empty call writes nothing and reports no set left out.
    if (zestawy.isEmpty())
        return QList<Pominiety>();
    // Zapisz writes the new wczytany states into the list it gets; the copy lets the caller's list
    // stay const.
    QList<Zestaw> kopia = zestawy;
    const Rezultat<QList<Pominiety>> wynik =
        ZnakiWydruku::Zapisz(dm, kZestawy, kopia, false, [&](Zapytanie &q, int idz) {
            return wydrukowany ? oznaczWydrukowany(q, idz, data) : odznacz(q, idz);
        });
    if (wynik)
        return wynik;
    // The message lists the caller's sets as passed in, not the copy.
    return wydrukowany ? bladOznaczenia(dm, zestawy, wynik.blad()) : bladOdblokowania(dm, zestawy, wynik.blad());
}

Rezultat<QList<Pominiety>> Zajmij(TDataModuleFak &dm, QList<Zestaw> &zestawy, const QString &znak,
                                  const QDateTime &data)
{
    const Rezultat<QList<Pominiety>> wynik =
        ZnakiWydruku::Zapisz(dm, kZestawy, zestawy, true, [&](Zapytanie &q, int idz) {
            return zapisano(
                q.wykonaj(QStringLiteral("update ZESTAWY_RECEPT set druk=1, data_druk=?, uwagi=? where idz=? "
                                         "and not (ifnull(druk, 0)=1 and ifnull(uwagi, '')=?)"),
                          {data, znak, idz, znak},
                          false));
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

Rezultat<QList<Pominiety>> Potwierdz(TDataModuleFak &dm, const QList<Zestaw> &zestawy, const QString &znak)
{
    // Each write finds the set only while it is still under the take.
    const auto podZajeciem = [&](const QString &zmiana) {
        // znak is captured by reference; both writes run only inside the ZnakiWydruku::Potwierdz
        // call below, while znak is alive.
        return [&znak, zmiana](Zapytanie &q, int idz) -> Rezultat<bool> {
            if (Rezultat<> r =
                    q.wykonaj(QStringLiteral("update ZESTAWY_RECEPT set %1 where idz=? and ifnull(druk, 0)=1 "
                                             "and ifnull(uwagi, '')=?")
                                  .arg(zmiana),
                              {idz, znak},
                              false);
                !r)
                return r.niepowodzenie();
            // One changed row tells that the set was still under this take; 0 means it no longer
            // was.
            return Rezultat<bool>(q.liczbaZmian() == 1);
        };
    };
    const Rezultat<QList<Pominiety>> wynik =
        ZnakiWydruku::Potwierdz(dm,
                                kZestawy,
                                zestawy,
                                podZajeciem(QStringLiteral("uwagi=''")),
                                podZajeciem(QStringLiteral("druk=0, data_druk=null, uwagi=''")));
    return wynik ? wynik : bladOznaczenia(dm, zestawy, wynik.blad());
}

Rezultat<QList<Pominiety>> Oddaj(TDataModuleFak &dm, QList<Zestaw> &zestawy)
{
    // False: sets another program changed are left, and the rest are still given back.
    const Rezultat<QList<Pominiety>> wynik = ZnakiWydruku::Zapisz(dm, kZestawy, zestawy, false, odznacz);
    return wynik ? wynik : bladOdblokowania(dm, zestawy, wynik.blad());
}

} // namespace OznaczeniaZestawowWBazie
