#pragma once

#include "data/ReceptaParamItem.h"

#include <QFont>

class QPaintDevice;

// The font of a layout item whose FontSize is the height of the whole character cell (ascent
// plus descent as the font's OS/2 table gives them), not the em: the pixel size is
// cell x unitsPerEm / (usWinAscent + usWinDescent). A line is one cell high.
struct CzcionkaKomorki {
    QFont font;
    double komorka = 0; // cell height, whole pixels
    double bazowa = 0;  // baseline below the cell's top, pixels

    static CzcionkaKomorki Dla(const _ReceptaParamItem &item, double K, const QPaintDevice *urzadzenie);
};

// Makes the "Tahoma" faces of the wine font package known to the program when fontconfig does
// not list them. Runs once.
void ZaladujCzcionkiWydrukow();
