#pragma once

#include "common/Rezultat.h"
#include "data/DaneSwiadczeniodawcy.h"
#include "registers/EdycjaWiersza.h"

#include <QString>
#include <QTextDocument>

class TDataModuleFak;

// The provider stamp editor "Dane świadczeniodawcy": the row being edited, its stamp as a
// document, the REGON check and the save. It reads and writes the row itself, so it works also
// when the providers list was never shown.
class SwiadczeniodawcaDodaj : public EdycjaWiersza<DaneSwiadczeniodawcy>
{
public:
    explicit SwiadczeniodawcaDodaj(TDataModuleFak &dm);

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
    // "Zapisz" runs steps 1-6, the REGON check first; a row deleted meanwhile can be stored as a new
    // provider (kod 0). WczytajZapisany puts the stored row into the fields.
    using EdycjaWiersza::ZapiszJakoNowy;
    static QString NieZapisano() { return QStringLiteral("Nie udało się zapisać danych świadczeniodawcy."); }

private:
    Rezultat<bool> wczytaj(int idj);
    Rezultat<DaneSwiadczeniodawcy> doZapisu() override;
    Rezultat<ZmianaWiersza> dodaj(DaneSwiadczeniodawcy &s, StanWiersza &stan) override;
    Rezultat<ZmianaWiersza> zmien(DaneSwiadczeniodawcy &s, const std::optional<StanWiersza> &jakWczytany,
                                  StanWiersza &stan) override;
    void zapisano(const DaneSwiadczeniodawcy &s) override { Dane = s; }
    Rezultat<bool> wczytajZapisany() override { return wczytaj(Dane.idj); }

    TDataModuleFak &dm_;
};
