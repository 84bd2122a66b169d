#pragma once

#include "common/Rezultat.h"
#include "data/LekInfo.h"
#include "data/MapaRekordu.h"
#include "data/ProfilePuleWBazie.h"
#include "data/PulaNumerowLista.h"
#include "data/ReceptaInfo.h"
#include "data/ZmianaWiersza.h"

#include <optional>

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
[[nodiscard]] Rezultat<> Zapisz(TDataModuleFak &dane, int idPacjenta, _ReceptaInfo &recepta);

// The save of an edited prescription, written only while its row and drug rows read as the editor
// loaded them (wczytana): a prescription another program changed or deleted meanwhile is left as it
// is, and teraz gets it as stored.
[[nodiscard]] Rezultat<ZmianaWiersza> ZapiszJesliNiezmieniona(TDataModuleFak &dane, int idPacjenta,
                                                             const _ReceptaInfo &wczytana, _ReceptaInfo &recepta,
                                                             std::optional<_ReceptaInfo> &teraz);

// Takes the number and saves the new prescription with it in one transaction, giving it its
// idr and number. Nothing is written when the pools give no number (the pool message comes back
// in brakNumeru) or on a database error (a failure).
[[nodiscard]] Rezultat<ProfilePuleWBazie::NumerZPuli> ZapiszRecepteZNumerem(TDataModuleFak &dane, int idPacjenta,
                                                                            _ReceptaInfo &recepta,
                                                                            _PulaNumerowLista &pule, bool bezNumerow);

} // namespace ReceptyWBazie
