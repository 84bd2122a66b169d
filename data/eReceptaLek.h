#pragma once

#include <QString>

// One sent e-document (e-prescription or e-referral) of an information-sheet group.
struct eReceptaLek {
    QString kluczDokumentu;
    QString opis;           // drug description, or the e-referral's Name=Value text
    QString dataRealizacji; // "yyyymmdd"; empty for referrals
    bool recepta365 = false;
    QString receptaZWPAPF;
    QString typ;
};
