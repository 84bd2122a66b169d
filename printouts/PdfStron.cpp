/*
 * Renders the chosen pages of a page source into a PDF held in memory, then passes the bytes to
 * AtomicFile::write. A render failure returns an error before any file is touched.
 */
#include "printouts/PdfStron.h"

#include "common/AtomicFile.h"
#include "printouts/ZrodloStron.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace PdfStron {

namespace {

bool rysuj(const ZrodloStron &zrodlo, const QList<int> &strony, int dpi, const QString &tytul, QIODevice &wyjscie)
{
    QPageLayout uklad = zrodlo.UkladStrony();
    uklad.setMode(QPageLayout::FullPageMode);
    QPdfWriter pdf(&wyjscie);
    pdf.setTitle(tytul);
    pdf.setResolution(dpi);
    // With zero margins and full-page mode, pixel (0,0) is the sheet corner, and arkusz covers the
    // whole sheet at dpi.
    pdf.setPageLayout(QPageLayout(uklad.pageSize(), uklad.orientation(), QMarginsF(), QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    const QRectF arkusz(QPointF(0, 0), uklad.fullRectPixels(dpi).size());
    for (int i = 0; i < strony.size(); ++i) {
        // Every page after the first starts a new PDF page; if that fails, the remaining pages are
        // abandoned.
        if (i > 0 && !pdf.newPage())
            return false;
        zrodlo.RysujStrone(p, strony.at(i), arkusz);
    }
    return p.end();
}

} // namespace

Rezultat<> Zapisz(const ZrodloStron &zrodlo, const QList<int> &strony, int dpi, const QString &tytul,
                  const QString &plik)
{
    QByteArray dane;
    QBuffer bufor(&dane);
    if (!bufor.open(QIODevice::WriteOnly) || !rysuj(zrodlo, strony, dpi, tytul, bufor))
        return Rezultat<>::Blad(QStringLiteral("nie można przygotować stron wydruku"));
    return AtomicFile::write(plik, dane, AtomicFile::Mode::Private);
}

} // namespace PdfStron
