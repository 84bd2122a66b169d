#pragma once

#include "data/MapaRekordu.h"
#include "data/PacjentInfo.h"

// How a patient (_PacjentInfo) maps onto D_PACJENT; the loader and saver is the data module's
// WczytajPacjenta.
namespace PacjenciWBazie {

using Mapa = MapaRekordu<_PacjentInfo>;

// Every column of the record: read back after each lookup, written on insert, and the personal
// data a search with a known patient updates.
const Mapa &mapa();

} // namespace PacjenciWBazie
