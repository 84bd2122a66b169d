#pragma once

#include "common/Rezultat.h"

#include <QDateTime>
#include <QList>

class TDataModuleFak;

// Marks the blank-form sets of a print run printed (or unlocks them) in one transaction: either
// every set changes or none does, so no run is left half marked.
namespace OznaczeniaZestawowWBazie {

// Printed: druk=1 with the date, a set already printed keeping its first date; not printed: druk=0
// without a date. On failure nothing changes and the error names every set of the call, by its
// numbers and doctor, so the user knows which sets must not be printed again.
Rezultat<> Oznacz(TDataModuleFak &dm, const QList<int> &zestawy, bool wydrukowany, const QDateTime &data);

} // namespace OznaczeniaZestawowWBazie
