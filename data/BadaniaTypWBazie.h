#pragma once

#include "common/Rezultat.h"
#include "data/BadaniaTyp.h"
#include "data/StanWiersza.h"
#include "data/ZmianaWiersza.h"

#include <QList>
#include <QString>

#include <optional>

class TDataModuleFak;

// The examination-type templates of a profile (D_BADANIA_TYP) as the profile editor's templates
// page and the template editor read and write them.
namespace BadaniaTypWBazie {

// The template, or the reason when the row is missing or cannot be read.
Rezultat<_BadaniaTyp> CzytajSzablon(TDataModuleFak &dm, int idSzablonu);
// A new template (idbadtyp -1) is inserted under the profile and gets its new id; an existing one
// takes its names, fields, flags and description.
Rezultat<> ZapiszSzablon(TDataModuleFak &dm, _BadaniaTyp &szablon, int idProfilu);

// The columns the template editor writes.
WierszTabeli Wiersz(int idSzablonu);
// The template with its state, for the editor's save to compare with; none when it is missing.
[[nodiscard]] Rezultat<std::optional<WczytanyWiersz<_BadaniaTyp>>> WczytajZeStanem(TDataModuleFak &dm,
                                                                                    int idSzablonu);
// An existing template written only while its row is stored as loaded (wczytany; none: over
// whatever is stored, a deleted row still stops it).
[[nodiscard]] Rezultat<ZmianaWiersza> ZapiszZmiany(TDataModuleFak &dm, const _BadaniaTyp &szablon,
                                                   const std::optional<StanWiersza> &wczytany,
                                                   StanWiersza *poZapisie = nullptr);

enum class WynikUsuniecia { Usunieto, Uzywany };

// Deletes the template unless an examination refers to it through nowy_typ; the check and the
// delete are one transaction.
Rezultat<WynikUsuniecia> UsunSzablon(TDataModuleFak &dm, int idSzablonu);
// Inserts a group of templates (names, pole1, pole2 and the two flags) all at once or none.
Rezultat<> DodajSzablony(TDataModuleFak &dm, int idProfilu, const QList<_BadaniaTyp> &szablony);

} // namespace BadaniaTypWBazie
