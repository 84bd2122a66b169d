#pragma once

#include "data/BadaniaTyp.h"

#include <QList>
#include <QString>

class TDataModuleFak;

// The examination-type templates of a profile (D_BADANIA_TYP) as the profile editor's templates
// page and the template editor read and write them.
namespace BadaniaTypWBazie {

// False with the reason when the row is missing or cannot be read.
bool CzytajSzablon(TDataModuleFak &dm, int idSzablonu, _BadaniaTyp &szablon, QString &blad);
// A new template (idbadtyp -1) is inserted under the profile and gets its new id; an existing one
// takes its names, fields, flags and description.
[[nodiscard]] bool ZapiszSzablon(TDataModuleFak &dm, _BadaniaTyp &szablon, int idProfilu, QString &blad);

enum class WynikUsuniecia { Usunieto, Uzywany, Blad };

// Deletes the template unless an examination refers to it through nowy_typ; the check and the
// delete are one transaction.
[[nodiscard]] WynikUsuniecia UsunSzablon(TDataModuleFak &dm, int idSzablonu, QString &blad);
// Inserts a group of templates (names, pole1, pole2 and the two flags) all at once or none.
[[nodiscard]] bool DodajSzablony(TDataModuleFak &dm, int idProfilu, const QList<_BadaniaTyp> &szablony, QString &blad);

} // namespace BadaniaTypWBazie
