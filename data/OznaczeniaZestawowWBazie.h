#pragma once

#include "common/Rezultat.h"
#include "data/StanWiersza.h"
#include "data/ZmianaWiersza.h"

#include <QDateTime>
#include <QList>

#include <optional>

class TDataModuleFak;

// Marks the blank-form sets of a print run printed (or unlocks them) in one transaction: a failure
// changes none of them, so no run is left half marked.
namespace OznaczeniaZestawowWBazie {

// A set to mark. wczytany: its row's state when a print run read the set to print it; the set is
// then marked only while its row is still stored so. Without it only a deleted set is left out.
struct Zestaw {
    int idz = -1;
    std::optional<StanWiersza> wczytany;
};

// A set of the call left as it was, another program having changed or deleted it meanwhile.
struct Pominiety {
    int idz = -1;
    ZmianaWiersza zmiana = ZmianaWiersza::ZmienionaWMiedzyczasie;
};

// Printed: druk=1 with the date, a set already printed keeping its first date; not printed: druk=0
// without a date. Gives the sets left as they were, each through the one guarded write of a row
// read before; the others are marked. On failure nothing changes and the error names every set
// of the call, by its numbers and doctor, so the user knows which sets must not be printed again.
[[nodiscard]] Rezultat<QList<Pominiety>> Oznacz(TDataModuleFak &dm, const QList<Zestaw> &zestawy, bool wydrukowany,
                                                const QDateTime &data);

} // namespace OznaczeniaZestawowWBazie
