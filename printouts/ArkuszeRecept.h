#pragma once

#include "platform/UstawieniaDrukarki.h"
#include "printouts/RysunekSlotu.h"
#include "printouts/ZrodloStron.h"

#include <QList>

// The sheets of a print run of the print dialog (paper prescriptions and information sheets) as a
// page source: each sheet is its slots, laid out in the printer's pixels on its paper and drawn
// from the corner of its printable area.
class ArkuszeRecept final : public ZrodloStron
{
public:
    ArkuszeRecept(QList<QList<RysunekSlotu>> kartki, const UstawieniaDrukarki &drukarka, RysowanieSlotu rysuj);

    int LiczbaStron() const override { return int(m_kartki.size()); }
    QPageLayout UkladStrony() const override;
    void RysujStrone(QPainter &p, int strona, const QRectF &prostokat) const override;

private:
    QList<QList<RysunekSlotu>> m_kartki;
    UstawieniaDrukarki m_drukarka;
    RysowanieSlotu m_rysuj;
};
