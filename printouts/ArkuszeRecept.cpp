/*
 * Holds the sheets and the printer settings, and draws a requested page by mapping slot
 * coordinates, given in the printer's pixels, into the target rectangle.
 */
#include "printouts/ArkuszeRecept.h"

#include <QPainter>

ArkuszeRecept::ArkuszeRecept(QList<QList<RysunekSlotu>> kartki, const UstawieniaDrukarki &drukarka,
                             RysowanieSlotu rysuj)
    : m_kartki(std::move(kartki))
    , m_drukarka(drukarka)
    , m_rysuj(std::move(rysuj))
{}

QPageLayout ArkuszeRecept::UkladStrony() const
{
    return QPageLayout(m_drukarka.papier, m_drukarka.orientacja, QMarginsF(), QPageLayout::Millimeter);
}

void ArkuszeRecept::RysujStrone(QPainter &p, int strona, const QRectF &prostokat) const
{
    // Pages are numbered from 1; any other number draws nothing.
    if (strona < 1 || strona > m_kartki.size())
        return;
    // The slots are laid out in the printer's pixels; another sheet size is drawn scaled.
    const QSizeF arkusz = UkladStrony().fullRectPixels(m_drukarka.rozdzielczosc).size();
    p.save();
    p.translate(prostokat.topLeft());
    p.scale(prostokat.width() / arkusz.width(), prostokat.height() / arkusz.height());
    p.translate(m_drukarka.ObszarWydruku().topLeft());
    for (const RysunekSlotu &r : m_kartki.at(strona - 1)) {
        p.save();
        // Each slot is drawn between save and restore so that its pen, font or transform cannot
        // carry over into the next slot.
        m_rysuj(p, r);
        p.restore();
    }
    p.restore();
}
