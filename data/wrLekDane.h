#pragma once

#include <QString>

// One drug found by the drug-base search: the row of the own base, the register or the refund
// list in one shape, handed by the picker to the prescription and drug-line editors.
struct wrLekDane {
    int id = -1;  // idbl of an own-base row
    QString baza; // "Własna", "Rejestr leków" or the refund list's kind code
    QString ean;
    QString nazwa;
    QString postac;
    QString dawka;
    QString substancja;
    QString wielkosc;
    QString jednostkaWielkosci;
    QString opakowanie;
    QString dostepnosc;
    QString odplatnosc;
    QString podmiot;
    bool receptura = false;
    QString grupa;
    QString dawkowanie;
    QString ilosc = QStringLiteral("1");
    QString tresc;
    QString doplata;
    QString grupaLimitowa;
    QString zakres;

    bool operator==(const wrLekDane &) const = default;
};
