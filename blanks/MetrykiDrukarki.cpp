/*
 * Builds printer metrics from a page layout at a given resolution, either from the printer's own
 * settings or from any layout and dpi passed in.
 */
#include "blanks/MetrykiDrukarki.h"

#include "platform/UstawieniaDrukarki.h"

MetrykiDrukarki MetrykiDrukarki::Z(const UstawieniaDrukarki &drukarka)
{
    return Z(drukarka.UkladStrony(), drukarka.rozdzielczosc);
}

MetrykiDrukarki MetrykiDrukarki::Z(QPageLayout uklad, int dpi)
{
    // In standard mode the paint rectangle is the page minus its margins, so its corner and size
    // give the printable area.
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
