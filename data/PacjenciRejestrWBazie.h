#pragma once

#include <QString>

class Polaczenie;
struct WierszPacjenta;

// Reads and writes of D_PACJENT for the patients register, its editor and its CSV import. Every
// value is bound; a failure gives false with the database's reason in blad.
namespace PacjenciRejestrWBazie {

// Indexes the register and the lookups of the editor and the import use; created when missing
// (also in files made before they existed), leaving the rows as they are.
[[nodiscard]] bool UtworzIndeksy(Polaczenie &baza, QString &blad);

// The row of idp; false when it is missing or the query failed (blad empty when missing).
bool WczytajWiersz(const Polaczenie &baza, int idp, WierszPacjenta &wiersz, QString &blad);

// Whether another row than pominIdp (-1: none) holds the PESEL.
bool PeselZajety(const Polaczenie &baza, const QString &pesel, int pominIdp, bool &zajety, QString &blad);

// Whether a row holds this surname, first name, street and place.
bool OsobaIstnieje(const Polaczenie &baza, const QString &nazwisko, const QString &imie, const QString &ulica,
                   const QString &miejscowosc, bool &istnieje, QString &blad);

// Inserts (wiersz.idp -1, which then gets the new key) or updates the editor's 22 columns.
[[nodiscard]] bool ZapiszWiersz(Polaczenie &baza, WierszPacjenta &wiersz, QString &blad);

// Deletes the patient; the rows that refer to it go with it by their cascading keys.
[[nodiscard]] bool UsunPacjenta(Polaczenie &baza, int idp, QString &blad);

// Inserts the columns a CSV import fills (uprawnienia empty, the rest of the row empty).
[[nodiscard]] bool WstawZImportu(Polaczenie &baza, const WierszPacjenta &wiersz, QString &blad);

} // namespace PacjenciRejestrWBazie
