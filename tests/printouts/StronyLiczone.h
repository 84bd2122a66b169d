#pragma once

#include "printouts/ZrodloStron.h"

#include <QList>
#include <QPainter>
#include <QString>

// Five A4 pages, each showing its number, that note which of them were painted.
class StronyLiczone final : public ZrodloStron
{
public:
    int LiczbaStron() const override { return 5; }
    QPageLayout UkladStrony() const override
    {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    }
    void RysujStrone(QPainter &p, int strona, const QRectF &prostokat) const override
    {
        malowane << strona;
        p.drawText(prostokat.adjusted(100, 100, 0, 0), QString::number(strona));
    }
    mutable QList<int> malowane;
};
