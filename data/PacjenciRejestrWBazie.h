#pragma once

#include "common/Rezultat.h"
#include "data/StanWiersza.h"
#include "data/WierszPacjenta.h"
#include "data/ZmianaWiersza.h"

#include <QSet>
#include <QString>

#include <optional>

class TDataModuleFak;

// Reads and writes of D_PACJENT for the patients register, its editor and its CSV import. Every
// value is bound; a failure carries the database's reason.
namespace PacjenciRejestrWBazie {

// The row of idp; none when it is missing.
[[nodiscard]] Rezultat<std::optional<WierszPacjenta>> WczytajWiersz(TDataModuleFak &dm, int idp);

// The editor's columns of the row of idp.
WierszTabeli Wiersz(int idp);
// The row of idp with the state of those columns; none when it is missing.
[[nodiscard]] Rezultat<std::optional<WczytanyWiersz<WierszPacjenta>>> WczytajZeStanem(TDataModuleFak &dm, int idp);

// Whether another row than pominIdp (-1: none) holds the PESEL.
[[nodiscard]] Rezultat<bool> PeselZajety(TDataModuleFak &dm, const QString &pesel, int pominIdp);

// Whether a row holds this surname, first name, street and place, compared in the Polish order
// with letter case aside.
[[nodiscard]] Rezultat<bool> OsobaIstnieje(TDataModuleFak &dm, const QString &nazwisko, const QString &imie,
                                           const QString &ulica, const QString &miejscowosc);

// Inserts the editor's 22 columns; wiersz.idp gets the new key.
[[nodiscard]] Rezultat<> DodajWiersz(TDataModuleFak &dm, WierszPacjenta &wiersz);

// Updates the editor's 22 columns of wiersz.idp through ZapiszJesliNiezmieniony, only while they
// are stored as in wczytany (none: whatever is stored is overwritten); a row deleted meanwhile is
// not written. poZapisie takes the state as written.
[[nodiscard]] Rezultat<ZmianaWiersza> ZapiszZmiany(TDataModuleFak &dm, const WierszPacjenta &wiersz,
                                                   const std::optional<StanWiersza> &wczytany,
                                                   StanWiersza *poZapisie = nullptr);

// What a patient's delete did: the patient went, or nothing went as a run claimed one of its documents, or a
// print job took one of its paper prescriptions, since the user agreed.
enum class Usuniecie { Usuniety, WysylkaWMiedzyczasie, WydrukWMiedzyczasie };

// Deletes the patient; the rows that refer to it go with it by their cascading keys. Only while each of its
// lines and referrals that a run claimed (NiepewneWysylkiWBazie::OznaczonePacjenta) holds one of the marks the
// user agreed to lose (those of runs that ended), and each of its paper prescriptions a print job holds
// (ReceptyWBazie::NiepotwierdzonePacjenta) is one of drukowane, those the user agreed to delete so.
[[nodiscard]] Rezultat<Usuniecie> UsunPacjenta(TDataModuleFak &dm, int idp, const QSet<QString> &oznaczenia,
                                               const QSet<int> &drukowane);

// Inserts the columns a CSV import fills (uprawnienia empty, the rest of the row empty).
[[nodiscard]] Rezultat<> WstawZImportu(TDataModuleFak &dm, const WierszPacjenta &wiersz);

} // namespace PacjenciRejestrWBazie
