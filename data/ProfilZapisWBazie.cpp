/*
 * Saves the profile editor's values into the profile's D_SWIAD row, but only while that row still
 * holds what the editor started from. Wiersz names the row and the columns to compare.
 * StanOtwartego reads the current row with its state through WczytajZeStanem and sets that state
 * against the profile the editor opened on. ZapiszProfil hands that state and one UPDATE to
 * ZapiszJesliNiezmieniony. wartosciProfilu, Wiersz's column list and the UPDATE text all use one
 * column order, so all three must change together.
 */
#include "data/ProfilZapisWBazie.h"

#include "data/ReceptaWystawcaInfo.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"
#include "data/ZmianaWiersza.h"

namespace ProfilZapisWBazie {

namespace {

// The editor's columns in the order the statement binds them.
QVariantList wartosciProfilu(const _ReceptaWystawcaInfo &p, bool zapiszNazwe)
{
    QVariantList w;
    // With zapiszNazwe, PROFIL_NAZWA comes first, matching the "PROFIL_NAZWA=?, " that the UPDATE
    // puts before the other columns.
    if (zapiszNazwe)
        w << p.PROFIL_NAZWA;
    w << p.naglowek << p.msc << p.pass << p.nazwa1 << p.nazwa2 << p.nazwa3 << p.nazwa4 << p.nazwa5 << p.nazwa6
      << p.ID_OU_SW << p.TYP_PROFILU << p.TYP_PROFILU_BEZNUMEROW << p.NIL_POKAZKODY << p.Pieczatka << p.LekarzImie
      << p.LekarzaNaz << p.logoBadanie << p.LekarzSpecjalizacja << p.LekarzPokazDane << p.LekarzPWZ << p.LekarzTelefon
      << p.receptaDrukWymiary << p.receptaDrukZestaw << p.ereceptadane;
    return w;
}

Rezultat<std::optional<_ReceptaWystawcaInfo>> profilZBazy(TDataModuleFak &dm, int ids)
{
    _ReceptaWystawcaInfo p;
    // With utworz false, WczytajProfil never adds a row. A missing profile comes back with ids -1,
    // which is turned here into no record.
    if (Rezultat<> r = dm.WczytajProfil(p, ids, false); !r)
        return r.niepowodzenie();
    return p.ids == -1 ? std::nullopt : std::optional<_ReceptaWystawcaInfo>(p);
}

} // namespace

WierszTabeli Wiersz(int ids)
{
    return {QStringLiteral("D_SWIAD"),
            QStringLiteral("ids"),
            ids,
            QStringLiteral("PROFIL_NAZWA, naglowek, msc, pass, nazwa1, nazwa2, nazwa3, nazwa4, nazwa5, nazwa6, "
                           "ID_OU_SW, TYP_PROFILU, TYP_PROFILU_BEZNUMEROW, NIL_POKAZKODY, Pieczatka, LekarzImie, "
                           "LekarzaNaz, logoBadanie, LekarzSpecjalizacja, LekarzPokazDane, LekarzPWZ, LekarzTelefon, "
                           "receptaDrukWymiary, receptaDrukZestaw, ereceptadane")
                .split(QStringLiteral(", "))};
}

Rezultat<std::optional<StanWiersza>> StanOtwartego(TDataModuleFak &dm, const _ReceptaWystawcaInfo &profil)
{
    const auto wczytany =
        WczytajZeStanem<_ReceptaWystawcaInfo>(dm.ADOBaza, Wiersz(profil.ids), [&] { return profilZBazy(dm, profil.ids); });
    if (!wczytany)
        return wczytany.niepowodzenie();
    if (!wczytany->has_value())
        return std::optional<StanWiersza>();
    // The name is compared too, so any column differing from the opened profile gives an empty
    // StanWiersza. No stored row matches that state, so the later save asks instead of
    // overwriting.
    if (wartosciProfilu((*wczytany)->rekord, true) != wartosciProfilu(profil, true))
        return std::optional<StanWiersza>(StanWiersza());
    return std::optional<StanWiersza>((*wczytany)->stan);
}

Rezultat<ZmianaWiersza> ZapiszProfil(TDataModuleFak &dm, const _ReceptaWystawcaInfo &p, bool zapiszNazwe,
                                     const std::optional<StanWiersza> &wczytany)
{
    const QString kolumny = QStringLiteral(
        "naglowek=?, msc=?, pass=?, nazwa1=?, nazwa2=?, nazwa3=?, nazwa4=?, nazwa5=?, nazwa6=?, ID_OU_SW=?, "
        "TYP_PROFILU=?, TYP_PROFILU_BEZNUMEROW=?, NIL_POKAZKODY=?, Pieczatka=?, LekarzImie=?, LekarzaNaz=?, "
        "logoBadanie=?, LekarzSpecjalizacja=?, LekarzPokazDane=?, LekarzPWZ=?, LekarzTelefon=?, "
        "receptaDrukWymiary=?, receptaDrukZestaw=?, ereceptadane=?");
    const QString sql =
        zapiszNazwe ? QStringLiteral("update D_SWIAD set PROFIL_NAZWA=?, ") + kolumny + QStringLiteral(" where ids=?")
                    : QStringLiteral("update D_SWIAD set ") + kolumny + QStringLiteral(" where ids=?");
    const auto zmien = [&]() -> Rezultat<> {
        Zapytanie q(&dm.ADOBaza);
        // p.ids is appended after the column values so that it binds the final "where ids=?".
        return q.wykonaj(sql, wartosciProfilu(p, zapiszNazwe) << p.ids, false);
    };
    // The lambda runs only when ZapiszJesliNiezmieniony finds the columns of Wiersz(p.ids) still
    // matching wczytany.
    return ZapiszJesliNiezmieniony(dm.ADOBaza, Wiersz(p.ids), wczytany, zmien);
}

} // namespace ProfilZapisWBazie
