#include "data/NiepewneWysylkiWBazie.h"

#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"

Rezultat<> NiepewneWysylkiWBazie::OznaczLinie(TDataModuleFak &dm, const QList<int> &idery)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    if (!t)
        return Rezultat<>::Blad(t.blad());
    for (const int ider : idery) {
        Zapytanie q(&dm.ADOBaza);
        Rezultat<> r = q.wykonaj(
            QStringLiteral("update erecepty3 set kluczPakiet = ? where ider = ? and coalesce(status, '') = ''"),
            {kZnacznik, ider},
            false);
        if (!r)
            return r;
    }
    return t->zatwierdz();
}

Rezultat<> NiepewneWysylkiWBazie::OznaczSkierowanie(TDataModuleFak &dm, int ider)
{
    Zapytanie q(&dm.ADOBaza);
    return q.wykonaj(QStringLiteral("update eskierowania set klucz = ? where ider = ? and coalesce(status, '') = ''"),
                     {kZnacznik, ider},
                     false);
}

bool NiepewneWysylkiWBazie::Niepewna(const QString &status, const QString &klucz)
{
    return status.isEmpty() && klucz == kZnacznik;
}

bool NiepewneWysylkiWBazie::Niepewna(const WierszERecepty &wiersz)
{
    return Niepewna(wiersz.status, wiersz.kluczPakiet);
}

bool NiepewneWysylkiWBazie::Niepewna(const WierszSkierowania &wiersz)
{
    return Niepewna(wiersz.status, wiersz.klucz);
}
