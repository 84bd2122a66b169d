#pragma once

#include "common/Rezultat.h"
#include "data/LekInfo.h"
#include "data/MapaRekordu.h"
#include "data/ProfilePuleWBazie.h"
#include "data/PulaNumerowLista.h"
#include "data/ReceptaInfo.h"
#include "data/ReceptyLista.h"
#include "data/ZmianaWiersza.h"

#include <optional>

class TDataModuleFak;

// How a paper prescription (_ReceptaInfo, D_RECEPTA) and its drug lines (_LekInfo, D_LEKI) map
// onto their tables, and the save of a new prescription with a number from its pools. The data
// module's WczytajReceptyPacjenta, ZapiszRecepte and OznaczReceptyWydrukowane load
// and store them.
namespace ReceptyWBazie {

using MapaRecepty = MapaRekordu<_ReceptaInfo>;
using MapaLeku = MapaRekordu<_LekInfo>;

const MapaRecepty &mapaRecepty();
// What is said of a prescription another program deleted.
extern const QString kReceptaUsunieta;
const MapaLeku &mapaLeku();

// Saves as the data module's ZapiszRecepte does; a new prescription gets its idr.
[[nodiscard]] Rezultat<> Zapisz(TDataModuleFak &dane, int idPacjenta, _ReceptaInfo &recepta);

// The prescription row's columns and its drug rows' (D_LEKI by id_recepta), as an edit writes them.
WierszTabeli Wiersz(int idr);
// The prescription with its drug lines and their state; none when it does not exist.
[[nodiscard]] Rezultat<std::optional<WczytanyWiersz<_ReceptaInfo>>> WczytajZeStanem(TDataModuleFak &dane, int idr);
// The save of an edited prescription through ZapiszJesliNiezmieniony, made only while its row and
// drug rows are stored as in wczytany (none: over whatever is stored); one another program deleted
// meanwhile is not written. poZapisie takes the state as written.
[[nodiscard]] Rezultat<ZmianaWiersza> ZapiszZmiany(TDataModuleFak &dane, int idPacjenta, _ReceptaInfo &recepta,
                                                   const std::optional<StanWiersza> &wczytany,
                                                   StanWiersza *poZapisie = nullptr);

// Deletes the prescription idr with its drug lines. Unless takzeZajeta, one a print job holds (taken,
// neither confirmed nor given back) is left: false. A prescription gone already fails.
[[nodiscard]] Rezultat<bool> Usun(TDataModuleFak &dane, int idr, bool takzeZajeta);
// The patient's prescriptions a print job holds (taken, neither confirmed nor given back), with their drug
// lines, in the order they were stored.
[[nodiscard]] Rezultat<_ReceptyLista> NiepotwierdzonePacjenta(TDataModuleFak &dane, int idPacjenta);

// Takes the number from the pools of profile idProfilu as stored and saves the new prescription
// with it in one transaction, giving it its idr and number. Nothing is written when the pools give
// no number (the pool message comes back in brakNumeru) or on a database error (a failure).
[[nodiscard]] Rezultat<ProfilePuleWBazie::NumerZPuli> ZapiszRecepteZNumerem(TDataModuleFak &dane, int idPacjenta,
                                                                            _ReceptaInfo &recepta, int idProfilu,
                                                                            _PulaNumerowLista &pule, bool bezNumerow);

} // namespace ReceptyWBazie
