#pragma once

#include "blanks/OpcjeDrukuBlankietow.h"
#include "data/Konfiguracja.h"

#include <QString>

// What the settings page of "Druki recept" shows: the blank layout options of the run and those
// kept in the main INI file. The page is loaded from the options at every opening; closing
// copies back only part of it, the print run the rest.
struct UstawieniaDrukuRecept {
    OpcjeDrukuBlankietow opcje;
    bool ReceptyRamka = false;
    bool ReceptyElementyGraf = true;
    bool ReceptyDrukujPogrubioneLinie = false;
    bool ReceptyLiniePodzialow = true;
    bool CentrujNaglowek = false;
    bool DrukujPokwitowanie = true;
    QString ReceptyStopka;
    int ReceptyLiczba = 1;
    int ReceptyStos = 1;

    // The options and settings as they stand now.
    static UstawieniaDrukuRecept Biezace(const Konfiguracja::SekcjaRecepta &recepta, const OpcjeDrukuBlankietow &opcje);
    // Copies back what closing the window copies: the drug-line fields, the REGON gap, the shift
    // of the lower row, the check boxes and the item indexes, but no blank size, margin or text.
    void ZapiszPrzyZamknieciu(Konfiguracja::SekcjaRecepta &recepta, OpcjeDrukuBlankietow &o) const;
    // Copies back what a print run takes from the page: every option and setting of the page but
    // the colours, which their panels write at once, and the receipt choice, which closing keeps.
    void ZapiszPrzyWydruku(Konfiguracja::SekcjaRecepta &recepta, OpcjeDrukuBlankietow &o) const;
};
