#include "platform/UstawieniaDrukarki.h"

QPageLayout UstawieniaDrukarki::UkladStrony() const
{
    QPageLayout uklad(papier, QPageLayout::Portrait, marginesy, QPageLayout::Millimeter);
    uklad.setMode(QPageLayout::FullPageMode);
    uklad.setOrientation(orientacja);
    return uklad;
}

QRectF UstawieniaDrukarki::ObszarWydruku() const
{
    QPageLayout uklad = UkladStrony();
    uklad.setMode(QPageLayout::StandardMode);
    const QRectF mm = uklad.paintRect(QPageLayout::Millimeter);
    const double ppm = PikseleNaMm();
    return {mm.x() * ppm, mm.y() * ppm, mm.width() * ppm, mm.height() * ppm};
}
