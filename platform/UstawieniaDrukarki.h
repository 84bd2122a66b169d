#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

// What a print job is drawn for: the printer, its paper and orientation, the tray to feed from,
// the resolution and the margins the printer cannot print on.
struct UstawieniaDrukarki {
    QString nazwa; // empty: no printer
    QPageSize papier = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientacja = QPageLayout::Portrait;
    int podajnik = 0;        // tray number; 0 = the printer's own choice
    int rozdzielczosc = 300; // dots per inch
    QMarginsF marginesy;     // millimetres, of the paper in portrait

    // The paper in its orientation with the margins; a landscape page keeps clear of the margins
    // of both paper edges each of its sides may be printed along.
    QPageLayout UkladStrony() const;
    // The printable rectangle in device pixels, relative to the paper's corner.
    QRectF ObszarWydruku() const;
    double PikseleNaMm() const { return rozdzielczosc / 25.4; }
};
