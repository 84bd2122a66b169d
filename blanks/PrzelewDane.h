#pragma once

#include <QString>

// The job record of a blank-form page run: its kind and, for payment slips, the slip's data.
struct _PrzelewDane {
    _PrzelewDane();

    QString rachunek_odbiorcy_format;
    QString rachunek_odbiorcy;
    int rodzaj_wydruku = 1; // 1 bank or cash slip, 2 social-insurance slip, 3 blank prescription forms
    QString nip_platnika;
    QString typ_identyfikatora;
    QString identyfikator;
    QString typ_wplaty;
    QString nr_deklaracji = QStringLiteral("01");
    QString deklaracja; // the month before today, "mmyyyy"
    QString nr_decyzji;
    QString nazwa_odbiorcy;
    QString nazwa_odbiorcy_cd;
    QString rachunek_zleceniodawcy;
    QString nazwa_zleceniodawcy;
    QString nazwa_zleceniodawcy_cd;
    QString tytul;
    QString tytul_cd;
    double kwota = 0;
    QString waluta;
    int tryb_kopii = 0;
    QString adresat;
    int forma_wplaty = 1; // 1 cash deposit, 2 transfer
    bool tylko_tekst = false;
};
