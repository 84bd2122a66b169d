#include "blanks/MetrykiDrukarki.h"

#include "platform/UstawieniaDrukarki.h"

MetrykiDrukarki MetrykiDrukarki::Z(const UstawieniaDrukarki &drukarka)
{
    const int dpi = drukarka.rozdzielczosc;
    QPageLayout uklad = drukarka.UkladStrony();
    uklad.setMode(QPageLayout::StandardMode);
    const QRect obszar = uklad.paintRectPixels(dpi);
    const QRect papier = uklad.fullRectPixels(dpi);
    MetrykiDrukarki m;
    m.LOGPIXELSX = dpi;
    m.PHYSICALOFFSETX = obszar.left();
    m.PHYSICALOFFSETY = obszar.top();
    m.HORZRES = obszar.width();
    m.VERTRES = obszar.height();
    m.PHYSICALWIDTH = papier.width();
    m.PHYSICALHEIGHT = papier.height();
    return m;
}
