#pragma once

#include "data/LekInfo.h"
#include "data/MapaRekordu.h"
#include "data/PulaNumerowLista.h"
#include "data/ReceptaInfo.h"

class TDataModuleFak;

// How a paper prescription (_ReceptaInfo, D_RECEPTA) and its drug lines (_LekInfo, D_LEKI) map
// onto their tables, and the save of a new prescription with a number from its pools. The data
// module's WczytajReceptyPacjenta, ZapiszRecepte, UsunRecepte and OznaczReceptyWydrukowane load
// and store them.
namespace ReceptyWBazie {

using MapaRecepty = MapaRekordu<_ReceptaInfo>;
using MapaLeku = MapaRekordu<_LekInfo>;

const MapaRecepty &mapaRecepty();
const MapaLeku &mapaLeku();

// Saves as the data module's ZapiszRecepte does; a new prescription gets its idr.
[[nodiscard]] bool Zapisz(TDataModuleFak &dane, int idPacjenta, _ReceptaInfo &recepta);

// Takes the number and saves the new prescription with it in one transaction, giving it its
// idr; on failure nothing is written (komunikat holds the pool message, or is empty for a
// database error).
[[nodiscard]] bool ZapiszRecepteZNumerem(TDataModuleFak &dane, int idPacjenta, _ReceptaInfo &recepta, _PulaNumerowLista &pule,
                           QString &komunikat, bool bezNumerow);

} // namespace ReceptyWBazie
