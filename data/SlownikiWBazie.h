#pragma once

#include "common/Rezultat.h"
#include "data/SL_Item.h"

#include <QList>
#include <QString>

class TDataModuleFak;

// Dictionary rows of sl_opisy_form. The data module's WczytajSlownik puts one dictionary into
// gSlownikList; this reads it for a caller that keeps the rows itself.
namespace SlownikiWBazie {

// The rows whose typ is the name, by nazwa in Polish order.
[[nodiscard]] Rezultat<QList<SL_Item>> Pozycje(TDataModuleFak &dane, const QString &nazwa);

} // namespace SlownikiWBazie
