#pragma once

#include <QString>

// One positioned item of a layout set: font, colour, style, alignment and offsets in millimetres.
struct _ReceptaParamItem {
    QString FontName = QStringLiteral("Tahoma");
    double FontSize = 3.5; // height of the character cell, mm
    int FontColor = 0;     // stored platform colour: red in the low byte
    bool Bold = false;
    bool Italic = false;
    int Align = 0; // 0 left, 1 centre, 2 right
    double MarginX = 3.0;
    double MarginY = 0.6;
    double Height = 0.0; // bar height of a barcode item, mm
    bool BarCode = false;

    bool operator==(const _ReceptaParamItem &) const = default;
};
