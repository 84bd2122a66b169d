#include "data/ProfilZapisWBazie.h"

#include "data/ReceptaWystawcaInfo.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"

namespace ProfilZapisWBazie {

Rezultat<> ZapiszProfil(TDataModuleFak &dm, const _ReceptaWystawcaInfo &p, bool zapiszNazwe)
{
    const QString kolumny = QStringLiteral(
        "naglowek=?, msc=?, pass=?, nazwa1=?, nazwa2=?, nazwa3=?, nazwa4=?, nazwa5=?, nazwa6=?, ID_OU_SW=?, "
        "TYP_PROFILU=?, TYP_PROFILU_BEZNUMEROW=?, NIL_POKAZKODY=?, Pieczatka=?, LekarzImie=?, LekarzaNaz=?, "
        "logoBadanie=?, LekarzSpecjalizacja=?, LekarzPokazDane=?, LekarzPWZ=?, LekarzTelefon=?, "
        "receptaDrukWymiary=?, receptaDrukZestaw=?, ereceptadane=?");
    QVariantList wartosci;
    if (zapiszNazwe)
        wartosci << p.PROFIL_NAZWA;
    wartosci << p.naglowek << p.msc << p.pass << p.nazwa1 << p.nazwa2 << p.nazwa3 << p.nazwa4 << p.nazwa5 << p.nazwa6
             << p.ID_OU_SW << p.TYP_PROFILU << p.TYP_PROFILU_BEZNUMEROW << p.NIL_POKAZKODY << p.Pieczatka
             << p.LekarzImie << p.LekarzaNaz << p.logoBadanie << p.LekarzSpecjalizacja << p.LekarzPokazDane
             << p.LekarzPWZ << p.LekarzTelefon << p.receptaDrukWymiary << p.receptaDrukZestaw << p.ereceptadane
             << p.ids;
    const QString sql =
        zapiszNazwe ? QStringLiteral("update D_SWIAD set PROFIL_NAZWA=?, ") + kolumny + QStringLiteral(" where ids=?")
                    : QStringLiteral("update D_SWIAD set ") + kolumny + QStringLiteral(" where ids=?");
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(sql, wartosci, false); !r)
        return Rezultat<>::Blad(QStringLiteral("Nie można zapisać profilu w bazie danych.\n%1").arg(r.blad()));
    if (q.liczbaZmian() != 1)
        return Rezultat<>::Blad(QStringLiteral("Profilu nie ma w bazie danych."));
    return {};
}

} // namespace ProfilZapisWBazie
