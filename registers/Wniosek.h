#pragma once

#include "registers/Bloczek.h"

#include <QList>
#include <QString>

// One health fund number file as read, with its booklets.
class _Wniosek
{
public:
    int format = 0; // 1 komunikat, 2 recepty, 3 wydruk, 4 komunikat typ="NR_REC"; -1 before a root is recognised
    QString rodzaj;
    int id = 0;
    QString regon;
    QString nazwa;
    QString ulica;
    QString nrDomu;
    QString nrLokalu;
    QString miejscowosc;
    QString kodPoczt;
    QString regonSwiadczeniodawcy;
    QString kod;
    QString nrPrawa;
    QString pesel;
    QString nazwisko;
    QString imiona;
    QString typPersonelu;
    QString typRecept;
    QString ordynacja;
    QList<_Bloczek> bloczki;

    void Wyczysc();
    _Bloczek &PobierzBloczek(int i) { return bloczki[i]; }
    // The sum of the booklets' prescription counts.
    int LiczbaRecept() const;
};
