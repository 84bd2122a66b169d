#include "platform/UstawieniaDrukarki.h"

QPageLayout UstawieniaDrukarki::UkladStrony() const
{
    QMarginsF m = marginesy;
    if (orientacja == QPageLayout::Landscape) {
        // The print system decides which way a turned page meets the paper, so each side keeps
        // clear of both edges it may land on.
        const double boki = qMax(marginesy.left(), marginesy.right());
        const double konce = qMax(marginesy.top(), marginesy.bottom());
        m = QMarginsF(konce, boki, konce, boki);
    }
    QPageLayout uklad(papier, orientacja, m, QPageLayout::Millimeter);
    uklad.setMode(QPageLayout::FullPageMode);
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
