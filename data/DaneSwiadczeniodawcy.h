#pragma once

#include <QString>

// One provider row of DANE_JEDNOSTKI: the provider whose stamp blank forms print.
struct DaneSwiadczeniodawcy {
    int idj = -1;
    int kod = 0; // 100: the default provider
    QString umowa;
    QString kod_miejsca;
    QString nazwa_skrot;
    QString nazwa[7]; // nazwa1 .. nazwa7: the stamp as plain lines
    QString logo;
    QString logoSW;
    QString DANE_SW_RTF;
    int sw_drukuj_kodnfz = 1;
    int sw_drukuj_zakres = 0;
};
