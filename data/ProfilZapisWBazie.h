#pragma once

#include "common/Rezultat.h"
#include "data/ZmianaWiersza.h"

#include <optional>

class TDataModuleFak;
struct _ReceptaWystawcaInfo;

// Writes the profile editor's values into the profile's D_SWIAD row.
namespace ProfilZapisWBazie {

// One UPDATE of the editor's columns for profil.ids (PROFIL_NAZWA only with zapiszNazwe;
// PROFIL_NR and DANE_SW_RTF never), made only while those columns read, through the profile loader,
// as in wczytany, the profile as the editor opened it (none: whatever is stored is overwritten); a
// row deleted meanwhile is not written. The database's reason when the row was not written; the
// row is then unchanged.
Rezultat<ZmianaWiersza> ZapiszProfil(TDataModuleFak &dm, const _ReceptaWystawcaInfo &profil, bool zapiszNazwe,
                                     const std::optional<_ReceptaWystawcaInfo> &wczytany);

} // namespace ProfilZapisWBazie
