#pragma once

#include <QString>

// Dimensions (whole millimetres) of a prescription drawn in the fixed layout; each field is
// named after its key in the Nadruk1..Nadruk3 sections of the main INI file.
struct _ReceptyWymiary {
    QString cNazwa;
    int cMargX = 0;
    int cMargY = 0;
    int cRecWysokosc = 200;
    int cRecSzerokosc = 98;
    int cWysRamkaSw = 43;
    int cWysRamkaPac = 32;
    int cWysRamkaOddzial = 18;
    int cWysRamkaDataW = 20;
    int cWysRamkaDataR = 20;
    int cOdstepStopka = 3;
    int cSzerRamkaPacjent = 75;
    int cSzerRamkaOddzial = 23;
    int cWysLekiPoz = 14;
    int cOdstepLiniaLekiPLek = 7;
    bool cUkryjDateWystawienia = false;

    _ReceptyWymiary() = default;
    // "zestaw <n>", with the smaller date frames of the program-wide sets.
    explicit _ReceptyWymiary(int n);
};
