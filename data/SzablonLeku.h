#pragma once

#include <QString>

// One row of the own drug base D_LEKI_BAZA: a ready drug or a compounded recipe, with the name
// of its group (template).
struct SzablonLeku {
    int idbl = -1;
    QString grupa;
    QString nazwa;
    bool receptura = false;
    QString Dawakowanie;
    QString Postac;
    QString Dawka;
    QString IloscWOpakowaniu;
    QString JednostkaMiary;
    QString Ilosc;
    QString Tresc; // remarks of a ready drug, composition of a recipe
    QString odplatnosc;
    QString ean;
};
