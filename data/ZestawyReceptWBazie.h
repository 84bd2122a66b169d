#pragma once

#include "common/Rezultat.h"
#include "data/DaneRecepty.h"
#include "data/MapaRekordu.h"
#include "data/StanWiersza.h"

class TDataModuleFak;

// How a set of blank prescription forms (_DaneRecepty) maps onto ZESTAWY_RECEPT; the data
// module's ZestawReceptIstnieje, WczytajZestawRecept and ZapiszZestawRecept load and store it.
namespace ZestawyReceptWBazie {

using Mapa = MapaRekordu<_DaneRecepty>;

// Sections of a set that a save writes, chosen by its flags. The printed section (Druk) is written
// with a new set only: the mark of a stored set changes only through OznaczeniaZestawowWBazie.
enum Sekcja : unsigned {
    Swiadczeniodawca = Mapa::PierwszyWlasny,
    Pacjent = Mapa::PierwszyWlasny << 1, // written with the provider and the doctor together
    Lekarz = Mapa::PierwszyWlasny << 2,
    Numery = Mapa::PierwszyWlasny << 3,
    Druk = Mapa::PierwszyWlasny << 4,
};

const Mapa &mapa();

// "Zestaw nie został zapisany do bazy danych! ": what a refused save tells first.
QString NiezapisanyZestaw();
// That message with the database's reason under it.
Rezultat<> NieZapisano(const QString &powod);

// Whether the numbered set z would share numbers with a stored set: for a new set (pominIdz -1)
// against every set, for the edit of row pominIdz only when its numbers change, against the
// others. Gives the saver's message when they would, empty when not. Uncoded sets never overlap.
[[nodiscard]] Rezultat<QString> NakladaSie(TDataModuleFak &dm, const _DaneRecepty &z, int pominIdz);

// The columns a guarded store of a set compares: those the set editor writes and the printed mark
// with a print run's own mark, which only the print run writes.
WierszTabeli Wiersz(int idz);
// The set with its row's state, for the editor's save to compare with; a missing row fails as
// WczytajZestawRecept does.
[[nodiscard]] Rezultat<WczytanyWiersz<_DaneRecepty>> WczytajZeStanem(TDataModuleFak &dm, int idz);

} // namespace ZestawyReceptWBazie
