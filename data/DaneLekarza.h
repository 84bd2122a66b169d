#pragma once

#include <QString>

// One row of LEKARZE: a doctor, nurse or midwife whose data blank forms print.
struct DaneLekarza {
    int idl = -1;
    QString kodLekarza;    // PESEL
    QString nazwa1;        // name
    QString nazwa2;        // specialisation
    QString nazwa3;        // barcode text
    QString numer_umowy;   // licence number (PWZ)
    QString domyslnySwiad; // short name of the default provider
    QString lek_telefon;
    int lek_drukuj_zakres = 0;
};
