#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window fits on its screen: the room its contents have once the window manager's title
// bar and borders are counted, and the place that keeps the whole frame on the screen's available
// area (the screen without its task bars).
class MiejsceNaEkranie
{
public:
    // The least a window manager is counted on to add: a title bar and borders. The platform
    // knows a window's frame only after the window first showed, and then it may be less.
    static constexpr QMargins NajmniejszaRamka{4, 36, 4, 4};

    // The frame counted for a window: what the platform measured, at least NajmniejszaRamka.
    static QMargins Ramka(const QMargins &zmierzona);
    // The largest size of a window's contents whose frame fits the area.
    static QSize Miejsce(const QRect &obszar, const QMargins &ramka);
    // The top-left corner of the window's contents that keeps the window, with its frame, whole
    // within the area, as near to where it is as it can; a window larger than the area starts at
    // the area's top or left edge.
    static QPoint Polozenie(const QRect &obszar, const QRect &okno, const QMargins &ramka);
};
