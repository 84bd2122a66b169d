#pragma once

#include <QString>

// One place of service read from the health fund's number file, copied by value.
struct SL_Miejsce {
    QString kodMiejsca;
    int typ = 0; // 1: place for prescriptions pro auctore / pro familia
    QString ulica;
    QString nrDomu;
    QString nrLokalu;
    QString miejscowosc;
    QString kodPoczt;
    QString regon;
};
