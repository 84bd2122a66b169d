#include "data/NiepewneWysylkiWBazie.h"

#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"

Rezultat<> NiepewneWysylkiWBazie::OznaczLinie(TDataModuleFak &dm, const QList<int> &idery)
{
    Transakcja t(dm.ADOBaza);
    if (!t.rozpoczeta())
        return Rezultat<>::Blad(dm.ADOBaza.blad());
    for (const int ider : idery) {
        Zapytanie q(&dm.ADOBaza);
        if (!q.wykonaj(
                QStringLiteral("update erecepty3 set kluczPakiet = ? where ider = ? and coalesce(status, '') = ''"),
                {kZnacznik, ider},
                false))
            return Rezultat<>::Blad(q.blad());
    }
    if (!t.zatwierdz())
        return Rezultat<>::Blad(dm.ADOBaza.blad());
    return {};
}

Rezultat<> NiepewneWysylkiWBazie::OznaczSkierowanie(TDataModuleFak &dm, int ider)
{
    Zapytanie q(&dm.ADOBaza);
    if (!q.wykonaj(QStringLiteral("update eskierowania set klucz = ? where ider = ? and coalesce(status, '') = ''"),
                   {kZnacznik, ider},
                   false))
        return Rezultat<>::Blad(q.blad());
    return {};
}

bool NiepewneWysylkiWBazie::Niepewna(const WierszERecepty &wiersz)
{
    return wiersz.status.isEmpty() && wiersz.kluczPakiet == kZnacznik;
}

bool NiepewneWysylkiWBazie::Niepewna(const WierszSkierowania &wiersz)
{
    return wiersz.status.isEmpty() && wiersz.klucz == kZnacznik;
}
