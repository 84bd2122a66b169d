#pragma once

#include "data/eReceptaLek.h"

#include <QList>
#include <QString>

// One group of sent e-documents, printed as one information sheet.
struct eReceptaDane {
    QString klucz;
    QString pin;
    QString dataWyswietlana;    // "dd-MM-yyyy"
    QString data;               // "yyyymmdd"
    bool podzielona = false;    // one part of a package split over two sheets
    bool pierwszaCzesc = false; // with podzielona: the items numbered from 1
    QList<eReceptaLek> pozycje; // at most 4
};
