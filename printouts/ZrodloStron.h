#pragma once

#include "common/Rezultat.h"

#include <QList>
#include <QPageLayout>
#include <QRectF>

class QPainter;

// The pages of one print-out as the shared preview shows them and a print job draws them: how
// many there are, their paper and how one of them is painted. The same painting serves the
// preview, the printer and PDF.
class ZrodloStron
{
public:
    virtual ~ZrodloStron() = default;

    virtual int LiczbaStron() const = 0;
    // The paper and orientation of every page.
    virtual QPageLayout UkladStrony() const = 0;
    // Paints page strona (from 1); prostokat is the whole sheet in the painter's coordinates.
    virtual void RysujStrone(QPainter &p, int strona, const QRectF &prostokat) const = 0;

    // Runs first when the user asks for a print job of these pages: false (the user declined what
    // it asked) prints nothing and tells nothing.
    [[nodiscard]] virtual bool ZgodaNaWydruk() const { return true; }
    // Runs once a print job of these pages is drawn, before it goes to the printer: a failure
    // refuses the job, its text told as it stands. Pages whose print must be recorded take what
    // they print here.
    [[nodiscard]] virtual Rezultat<> PrzedWydrukiem() const { return {}; }
    // Then the pages of the job (from 1) and whether the printer took it.
    virtual void PoWydruku([[maybe_unused]] const QList<int> &strony, [[maybe_unused]] bool przyjety) const {}
};
