#pragma once

#include "common/Rezultat.h"
#include "data/ZmianaWiersza.h"

#include <optional>

class TDataModuleFak;
struct _ReceptaWystawcaInfo;

// Writes the profile editor's values into the profile's D_SWIAD row.
namespace ProfilZapisWBazie {

// The editor's columns of the profile ids, PROFIL_NAZWA among them.
WierszTabeli Wiersz(int ids);
// The state of the profile's row for an editor opened on profil, a profile its caller read before:
// none when the row is gone; a state no row has when the row no longer holds profil's values, so
// that the save asks rather than writes over what another program stored since.
Rezultat<std::optional<StanWiersza>> StanOtwartego(TDataModuleFak &dm, const _ReceptaWystawcaInfo &profil);
// One UPDATE of the editor's columns for profil.ids (PROFIL_NAZWA only with zapiszNazwe;
// PROFIL_NR and DANE_SW_RTF never) through ZapiszJesliNiezmieniony, made only while the columns are
// stored as in wczytany (none: whatever is stored is overwritten); a row deleted meanwhile is not
// written. The database's reason when the row was not written; the row is then unchanged.
Rezultat<ZmianaWiersza> ZapiszProfil(TDataModuleFak &dm, const _ReceptaWystawcaInfo &profil, bool zapiszNazwe,
                                     const std::optional<StanWiersza> &wczytany);

} // namespace ProfilZapisWBazie
