#pragma once

#include "common/Rezultat.h"
#include "data/SL_Item.h"
#include "data/StanWiersza.h"
#include "data/ZmianaWiersza.h"

#include <QList>
#include <QString>

#include <optional>

class TDataModuleFak;

// Dictionary rows of sl_opisy_form. The data module's WczytajSlownik puts one dictionary into
// gSlownikList; this reads it for a caller that keeps the rows itself.
namespace SlownikiWBazie {

// The rows whose typ is the name, by nazwa in Polish order.
[[nodiscard]] Rezultat<QList<SL_Item>> Pozycje(TDataModuleFak &dane, const QString &nazwa);

// What a refused save of an item names first.
QString NieZapisano();

// The columns an edit of a row writes.
WierszTabeli Wiersz(int id);
// One row with its state, for the item editor's save to compare with; none when it is missing.
[[nodiscard]] Rezultat<std::optional<WczytanyWiersz<SL_Item>>> WczytajZeStanem(TDataModuleFak &dane, int id);
// An edit of a stored row, written only while the row is stored as loaded (wczytany; none: over
// whatever is stored, a deleted row still stops it). A failure names the item not saved.
[[nodiscard]] Rezultat<ZmianaWiersza> ZapiszZmiany(TDataModuleFak &dane, const SL_Item &pozycja,
                                                   const std::optional<StanWiersza> &wczytany,
                                                   StanWiersza *poZapisie = nullptr);

} // namespace SlownikiWBazie
