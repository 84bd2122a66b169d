#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

struct _DaneRecepty;

// What a booklet cover prints: a block of 26 rows of mini-HTML, then, row by row below it, the
// number range with the barcodes of the first and last number (coded booklets) or the count
// (uncoded ones), and the receipt. Values of the set are HTML-escaped; only the cover's own tags
// are markup.
namespace OkladkaBloczka {

constexpr int LiczbaWierszy = 26;

// Row k of the block ("" for rows without text); rows 0 and 2 print at 12 points, the rest at 8.
QStringList Wiersze(const _DaneRecepty &d, bool centruj, const QColor &kolorSw, const QColor &kolorLekarz);

// One print below the block: the position moves down przed rows, then the text (or the barcode
// with its number, when kod is set) prints, then the position moves down po rows.
struct Krok {
    int przed = 0;
    QString html;
    int punkty = 12;
    QString kod;
    int po = 0;
};
QList<Krok> Kroki(const _DaneRecepty &d);

} // namespace OkladkaBloczka
