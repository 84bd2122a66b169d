#pragma once

#include "data/DaneRecepty.h"
#include "data/MapaRekordu.h"

// How a set of blank prescription forms (_DaneRecepty) maps onto ZESTAWY_RECEPT; the data
// module's ZestawReceptIstnieje, WczytajZestawRecept, ZapiszZestawRecept and
// OznaczZestawWydrukowany load and store it.
namespace ZestawyReceptWBazie {

using Mapa = MapaRekordu<_DaneRecepty>;

// Sections of a set that a save writes, chosen by its flags.
enum Sekcja : unsigned {
    Swiadczeniodawca = Mapa::PierwszyWlasny,
    Pacjent = Mapa::PierwszyWlasny << 1, // written with the provider and the doctor together
    Lekarz = Mapa::PierwszyWlasny << 2,
    Numery = Mapa::PierwszyWlasny << 3,
    Druk = Mapa::PierwszyWlasny << 4,
};

const Mapa &mapa();

} // namespace ZestawyReceptWBazie
