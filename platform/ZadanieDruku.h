#pragma once

#include <QString>

// One print job: a PDF file for a printer, one copy.
struct ZadanieDruku {
    QString drukarka;
    QString tytul;
    int podajnik = 0;
    QString plikPdf;
};
