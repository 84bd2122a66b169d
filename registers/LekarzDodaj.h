#pragma once

#include "common/Rezultat.h"
#include "data/DaneLekarza.h"
#include "data/ZmianaWiersza.h"

#include <QString>
#include <QStringList>

#include <optional>

class TDataModuleFak;

// The doctor editor: the presets a caller fills for a new person, the row being edited and its
// save. It reads and writes the row itself, so it works also when the list was never shown.
class LekarzDodaj
{
public:
    explicit LekarzDodaj(TDataModuleFak &dm);

    // Presets for a new entry.
    QString Nazwisko;
    QString Imiona;
    QString Pesel;
    QString NumerPWZ;

    bool Nowy = true;
    bool UkryjSwiadczeniodawce = true;
    DaneLekarza Dane;

    void WyczyscDane();
    // The presets go into the fields ("Imię i nazwisko" is Imiona + " " + Nazwisko); an idl of an
    // existing row (not -1) then loads that row. False when it is missing; a failed read gives
    // the message.
    Rezultat<bool> Przygotuj(int idl, bool ukryjSwiadczeniodawce);
    QString Tytul() const;
    // Focus on "PESEL" when it is empty, else on "Imię i nazwisko".
    bool FokusNaPesel() const { return Dane.kodLekarza.isEmpty(); }
    // The providers' short names for the drop-down, read afresh.
    [[nodiscard]] Rezultat<QStringList> ListaSwiadczeniodawcow() const;
    static const QStringList &ZakresyWydruku();

    // "Zapisz", without checks: a new person is inserted, an existing one written only while its
    // row is as this editor loaded it. The failure is the message when the database refused.
    Rezultat<ZmianaWiersza> Zapisz();
    // After another program changed the row: writes what was typed over it.
    Rezultat<ZmianaWiersza> Nadpisz();
    // After another program changed the row: the stored row into Dane; false when it is gone.
    Rezultat<bool> WczytajZapisany();
    // After another program deleted the row: what was typed stored as a new person.
    Rezultat<ZmianaWiersza> ZapiszJakoNowy();
    static QString NieZapisano() { return QStringLiteral("Nie udało się zapisać danych lekarza."); }

private:
    Rezultat<bool> wczytaj(int idl);
    Rezultat<ZmianaWiersza> zapisz(bool nadpisz);

    TDataModuleFak &dm_;
    std::optional<StanWiersza> wczytany_; // the row's state as loaded or last saved
};
