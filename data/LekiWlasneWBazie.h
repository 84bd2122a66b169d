#pragma once

#include "data/SzablonLeku.h"

#include <QList>
#include <QString>

class TDataModuleFak;

// Reads and writes of the own drug base D_LEKI_BAZA, values bound.
namespace LekiWlasneWBazie {

// False with an empty blad when the row does not exist.
bool Wczytaj(TDataModuleFak &dm, int idbl, SzablonLeku &lek, QString &blad);
// The rows of one group (template), matched exactly, in the order they were added.
bool WczytajGrupe(TDataModuleFak &dm, const QString &grupa, QList<SzablonLeku> &leki, QString &blad);
// A new row (idbl -1) is inserted and gets its idbl. With zapiszEan false the column ean is
// left as it is (a recipe keeps the EAN it had).
[[nodiscard]] bool Zapisz(TDataModuleFak &dm, SzablonLeku &lek, bool zapiszEan, QString &blad);

// Deletes the row idbl; false with the database's reason when the delete fails.
[[nodiscard]] bool Usun(TDataModuleFak &dm, int idbl, QString &blad);

} // namespace LekiWlasneWBazie
