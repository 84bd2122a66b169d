/*
 * Computes the frame counted for a window, the room left for its contents and a contents position
 * that keeps the framed window inside an area.
 */
#include "platform/MiejsceNaEkranie.h"

#include <algorithm>

QMargins MiejsceNaEkranie::Ramka(const QMargins &zmierzona)
{
    return {std::max(zmierzona.left(), NajmniejszaRamka.left()), std::max(zmierzona.top(), NajmniejszaRamka.top()),
            std::max(zmierzona.right(), NajmniejszaRamka.right()),
            std::max(zmierzona.bottom(), NajmniejszaRamka.bottom())};
}

QSize MiejsceNaEkranie::Miejsce(const QRect &obszar, const QMargins &ramka)
{
    return obszar.size().shrunkBy(ramka).expandedTo(QSize(0, 0));
}

QPoint MiejsceNaEkranie::Polozenie(const QRect &obszar, const QRect &okno, const QMargins &ramka)
{
    const QRect zRamka = okno.marginsAdded(ramka);
    // Example: with an area from 0 and 1920 wide, a framed window at 1800 and 400 wide moves to
    // 1520; one wider than 1920 makes the min negative, and max puts it at 0.
    const int x = std::max(std::min(zRamka.left(), obszar.left() + obszar.width() - zRamka.width()), obszar.left());
    const int y = std::max(std::min(zRamka.top(), obszar.top() + obszar.height() - zRamka.height()), obszar.top());
    return {x + ramka.left(), y + ramka.top()};
}
