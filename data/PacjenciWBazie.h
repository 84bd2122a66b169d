#pragma once

#include "common/Rezultat.h"
#include "data/MapaRekordu.h"
#include "data/PacjentInfo.h"
#include "data/ZmianaWiersza.h"

#include <optional>

class TDataModuleFak;

// How a patient (_PacjentInfo) maps onto D_PACJENT; the loader and saver is the data module's
// WczytajPacjenta.
namespace PacjenciWBazie {

using Mapa = MapaRekordu<_PacjentInfo>;

// Every column of the record: read back after each lookup, written on insert, and the personal
// data a search with a known patient updates.
const Mapa &mapa();

// The columns of the row idp that the merge writes (the map's personal data).
WierszTabeli Wiersz(int idp);

// Brings the stored row idp up to date with another program's record (its address as one unit,
// its branch unless only its text differs, its other non-empty values) through
// ZapiszJesliNiezmieniony: only while those columns are stored as in wczytany. zmieniono tells
// whether a stored value changed.
Rezultat<ZmianaWiersza> Scal(TDataModuleFak &dm, const _PacjentInfo &przychodzacy, int idp,
                             const std::optional<StanWiersza> &wczytany, bool &zmieniono);

} // namespace PacjenciWBazie
