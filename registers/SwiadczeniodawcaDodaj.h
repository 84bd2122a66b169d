#pragma once

#include "common/Rezultat.h"
#include "data/DaneSwiadczeniodawcy.h"
#include "data/ZmianaWiersza.h"

#include <QString>
#include <QTextDocument>

#include <optional>

class TDataModuleFak;

// The provider stamp editor "Dane świadczeniodawcy": the row being edited, its stamp as a
// document, the REGON check and the save. It reads and writes the row itself, so it works also
// when the providers list was never shown.
class SwiadczeniodawcaDodaj
{
public:
    explicit SwiadczeniodawcaDodaj(TDataModuleFak &dm);

    bool Nowy = true;
    DaneSwiadczeniodawcy Dane; // the fields outside the stamp, as the window shows them
    QTextDocument Pieczatka;

    // Resets everything; for an idj of an existing row loads it, the stamp from DANE_SW_RTF or,
    // when that is empty, from nazwa1..nazwa7 as marked-up text. False when the row is missing;
    // a failed read gives the message.
    Rezultat<bool> Przygotuj(int idj);
    // Item index of the branch combo for the stored value (0 or less read as 1).
    static int IndeksOddzialu(int sw_drukuj_kodnfz);

    // Not empty and rejected by the REGON check: shown red, blocks the save.
    static bool RegonBledny(const QString &regon);
    // Steps 1-6 of "Zapisz", an existing row written only while it is as this editor loaded it; the
    // failure is the message to show when the save is refused or failed.
    Rezultat<ZmianaWiersza> Zapisz();
    // After another program changed the row: writes what was typed over it.
    Rezultat<ZmianaWiersza> Nadpisz();
    // After another program changed the row: the stored row into the fields; false when it is gone.
    Rezultat<bool> WczytajZapisany();
    // After another program deleted the row: what was typed stored as a new provider (kod 0).
    Rezultat<ZmianaWiersza> ZapiszJakoNowy();
    static QString NieZapisano() { return QStringLiteral("Nie udało się zapisać danych świadczeniodawcy."); }

private:
    Rezultat<bool> wczytaj(int idj);
    Rezultat<ZmianaWiersza> zapisz(bool nadpisz);

    TDataModuleFak &dm_;
    std::optional<StanWiersza> wczytany_; // the row's state as loaded or last saved
};
