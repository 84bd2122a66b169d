#pragma once

#include <QString>

// One practice profile, the issuer of prescriptions (a D_SWIAD row).
struct _ReceptaWystawcaInfo {
    int ids = -1;                   // -1: no profile
    int TYP_PROFILU = 0;            // 1: prescriptions without refund annotations (fixed layout)
    int NIL_POKAZKODY = 0;          // 1: print REGON, PESEL and PWZ barcodes
    int TYP_PROFILU_BEZNUMEROW = 0; // 1: prescriptions without numbers
    QString PROFIL_NR;
    QString PROFIL_NAZWA;
    QString nazwa1;
    QString nazwa2;
    QString nazwa3;
    QString nazwa4;
    QString nazwa5;
    QString nazwa6;
    QString ID_OU_SW;
    QString receptaDrukWymiary; // "0", "1" or "2": gKonfiguracja.ReceptyWymiary1..3
    QString receptaDrukZestaw;
    QString ereceptadane; // Name=Value lines
    QString naglowek;
    QString pass;
    QString Pieczatka;
    QString logoBadanie;
    QString msc;
    QString LekarzImie;
    QString LekarzaNaz;
    QString LekarzPWZ;
    QString LekarzTelefon;
    QString LekarzSpecjalizacja;
    int LekarzPokazDane = 1; // 2: do not print the doctor's data

    bool BrakKoduPlatnika() const;
};

// Sample profile for the layout editor's preview; fields not named there are left alone.
void PrzykladowyWystawca(_ReceptaWystawcaInfo &wystawca, int id);
