#pragma once

#include "common/Rezultat.h"

#include <QString>

class TDataModuleFak;
struct _ReceptaWystawcaInfo;

// Writes the profile editor's values into the profile's D_SWIAD row.
namespace ProfilZapisWBazie {

// One UPDATE of the editor's columns for profil.ids (PROFIL_NAZWA only with zapiszNazwe;
// PROFIL_NR and DANE_SW_RTF never). The Polish reason when the row was not written; the row is
// then unchanged.
Rezultat<> ZapiszProfil(TDataModuleFak &dm, const _ReceptaWystawcaInfo &profil, bool zapiszNazwe);

} // namespace ProfilZapisWBazie
