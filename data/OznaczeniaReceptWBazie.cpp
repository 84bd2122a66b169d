/*
 * Binds the prescription table D_RECEPTA to the shared printed-mark logic of ZnakiWydruku:
 * kRecepty pairs the row reader with a printed test. Each public call picks the druk value it
 * writes (the take's znak, 0 or 1) and whether its prescriptions succeed all together.
 * PotwierdzWydruk adds a second write that gives a changed row back only while it still carries
 * znak.
 */
#include "data/OznaczeniaReceptWBazie.h"

#include "data/ReceptyWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"

namespace OznaczeniaReceptWBazie {

namespace {

// A row gone reads as not printed.
Rezultat<bool> zapisanaJakoWydrukowana(Zapytanie &q, int idr)
{
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select druk from D_RECEPTA where idr=?"), {idr}); !r)
        return r.niepowodzenie();
    // Any non-zero druk counts as printed here, so a take's znak reads as printed too.
    return Rezultat<bool>(!q.eof() && q.logiczna(QStringLiteral("druk")));
}

const ZnakiWydruku::Tabela kRecepty{ReceptyWBazie::Wiersz, zapisanaJakoWydrukowana};

ZnakiWydruku::Zapis ustawDruk(int druk)
{
    return [druk](Zapytanie &q, int idr) -> Rezultat<bool> {
        if (Rezultat<> r = q.wykonaj(QStringLiteral("update D_RECEPTA set druk=? where idr=?"), {druk, idr}, false); !r)
            return r.niepowodzenie();
        return Rezultat<bool>(true);
    };
}

// Every prescription's printed mark set to druk.
Rezultat<QList<Pominieta>> zapisz(TDataModuleFak &dm, QList<Recepta> &recepty, bool wszystkieAlboZadna, int druk)
{
    return ZnakiWydruku::Zapisz(dm, kRecepty, recepty, wszystkieAlboZadna, ustawDruk(druk));
}

} // namespace

Rezultat<QList<Pominieta>> Zajmij(TDataModuleFak &dm, QList<Recepta> &recepty, int znak)
{
    // All or none: a print job must never be left partly taken.
    return zapisz(dm, recepty, true, znak);
}

Rezultat<QList<Pominieta>> Oddaj(TDataModuleFak &dm, QList<Recepta> &recepty)
{
    return zapisz(dm, recepty, false, 0);
}

Rezultat<QList<Pominieta>> Potwierdz(TDataModuleFak &dm, QList<Recepta> &recepty)
{
    return zapisz(dm, recepty, false, 1);
}

Rezultat<QList<Pominieta>> PotwierdzWydruk(TDataModuleFak &dm, const QList<Recepta> &recepty, int znak)
{
    return ZnakiWydruku::Potwierdz(
        dm, kRecepty, recepty, ustawDruk(1), [znak](Zapytanie &q, int idr) -> Rezultat<bool> {
            // The druk=? guard finds the row only while the take's znak is still there; exactly
            // one changed row means it was given back.
            if (Rezultat<> r =
                    q.wykonaj(QStringLiteral("update D_RECEPTA set druk=0 where idr=? and druk=?"), {idr, znak}, false);
                !r)
                return r.niepowodzenie();
            return Rezultat<bool>(q.liczbaZmian() == 1);
        });
}

Rezultat<bool> ZnakWUzyciu(TDataModuleFak &dm, int znak)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select 1 from D_RECEPTA where druk=? limit 1"), {znak}); !r)
        return r.niepowodzenie();
    // One matching row is enough, so the query stops at the first.
    return Rezultat<bool>(!q.eof());
}

} // namespace OznaczeniaReceptWBazie
