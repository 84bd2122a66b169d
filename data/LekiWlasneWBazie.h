#pragma once

#include "common/Rezultat.h"
#include "data/SzablonLeku.h"
#include "data/ZmianaWiersza.h"

#include <QList>
#include <QString>

#include <optional>

class TDataModuleFak;

// Reads and writes of the own drug base D_LEKI_BAZA, values bound.
namespace LekiWlasneWBazie {

// The row, or none when it does not exist.
Rezultat<std::optional<SzablonLeku>> Wczytaj(TDataModuleFak &dm, int idbl);
// The rows of one group (template), matched exactly, in the order they were added.
Rezultat<QList<SzablonLeku>> WczytajGrupe(TDataModuleFak &dm, const QString &grupa);
// Inserts lek as a new row and gives it its idbl; with zapiszEan false the column ean stays empty.
// A stored row changes only through ZapiszZmiany.
Rezultat<> Dodaj(TDataModuleFak &dm, SzablonLeku &lek, bool zapiszEan);
// The editor's columns of the row idbl, ean among them.
WierszTabeli Wiersz(int idbl);
// The row with the state of those columns; none when it does not exist.
Rezultat<std::optional<WczytanyWiersz<SzablonLeku>>> WczytajZeStanem(TDataModuleFak &dm, int idbl);
// Updates the editor's columns of lek.idbl through ZapiszJesliNiezmieniony, only while they are
// stored as in wczytany (none: whatever is stored is overwritten; an EAN changed meanwhile asks too,
// though a recipe keeps it); a row deleted meanwhile is not written. poZapisie takes the state as
// written.
Rezultat<ZmianaWiersza> ZapiszZmiany(TDataModuleFak &dm, const SzablonLeku &lek, bool zapiszEan,
                                     const std::optional<StanWiersza> &wczytany, StanWiersza *poZapisie = nullptr);

// Deletes the row idbl; the database's reason when the delete fails.
Rezultat<> Usun(TDataModuleFak &dm, int idbl);

} // namespace LekiWlasneWBazie
