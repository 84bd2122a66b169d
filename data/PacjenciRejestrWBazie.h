#pragma once

#include <QString>

class TDataModuleFak;
struct WierszPacjenta;

// Reads and writes of D_PACJENT for the patients register, its editor and its CSV import. Every
// value is bound; a failure gives false with the database's reason in blad.
namespace PacjenciRejestrWBazie {

// The row of idp; false when it is missing or the query failed (blad empty when missing).
bool WczytajWiersz(TDataModuleFak &dm, int idp, WierszPacjenta &wiersz, QString &blad);

// Whether another row than pominIdp (-1: none) holds the PESEL.
bool PeselZajety(TDataModuleFak &dm, const QString &pesel, int pominIdp, bool &zajety, QString &blad);

// Whether a row holds this surname, first name, street and place.
bool OsobaIstnieje(TDataModuleFak &dm, const QString &nazwisko, const QString &imie, const QString &ulica,
                   const QString &miejscowosc, bool &istnieje, QString &blad);

// Inserts (wiersz.idp -1, which then gets the new key) or updates the editor's 22 columns.
[[nodiscard]] bool ZapiszWiersz(TDataModuleFak &dm, WierszPacjenta &wiersz, QString &blad);

// Deletes the patient; the rows that refer to it go with it by their cascading keys.
[[nodiscard]] bool UsunPacjenta(TDataModuleFak &dm, int idp, QString &blad);

// Inserts the columns a CSV import fills (uprawnienia empty, the rest of the row empty).
[[nodiscard]] bool WstawZImportu(TDataModuleFak &dm, const WierszPacjenta &wiersz, QString &blad);

} // namespace PacjenciRejestrWBazie
