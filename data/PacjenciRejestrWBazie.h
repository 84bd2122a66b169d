#pragma once

#include "common/Rezultat.h"
#include "data/WierszPacjenta.h"

#include <QString>

#include <optional>

class TDataModuleFak;

// Reads and writes of D_PACJENT for the patients register, its editor and its CSV import. Every
// value is bound; a failure carries the database's reason.
namespace PacjenciRejestrWBazie {

// The row of idp; none when it is missing.
[[nodiscard]] Rezultat<std::optional<WierszPacjenta>> WczytajWiersz(TDataModuleFak &dm, int idp);

// Whether another row than pominIdp (-1: none) holds the PESEL.
[[nodiscard]] Rezultat<bool> PeselZajety(TDataModuleFak &dm, const QString &pesel, int pominIdp);

// Whether a row holds this surname, first name, street and place.
[[nodiscard]] Rezultat<bool> OsobaIstnieje(TDataModuleFak &dm, const QString &nazwisko, const QString &imie,
                                           const QString &ulica, const QString &miejscowosc);

// Inserts (wiersz.idp -1, which then gets the new key) or updates the editor's 22 columns.
[[nodiscard]] Rezultat<> ZapiszWiersz(TDataModuleFak &dm, WierszPacjenta &wiersz);

// Deletes the patient; the rows that refer to it go with it by their cascading keys.
[[nodiscard]] Rezultat<> UsunPacjenta(TDataModuleFak &dm, int idp);

// Inserts the columns a CSV import fills (uprawnienia empty, the rest of the row empty).
[[nodiscard]] Rezultat<> WstawZImportu(TDataModuleFak &dm, const WierszPacjenta &wiersz);

} // namespace PacjenciRejestrWBazie
