#pragma once

#include "printouts/ZrodloStron.h"

#include <QMarginsF>
#include <QSizeF>

#include <memory>

class QTextDocument;

// A rich-text body with an optional page header, paginated for one sheet. The header is laid out
// once and stands at the top of the text area of every page; the body is cut into pages of the
// height left under it. Everything is laid out in screen pixels (the documents' own unit); a sheet
// of another resolution is painted scaled, so preview, printer and PDF show the same pages.
class StronyDokumentu final : public ZrodloStron
{
public:
    // marginesyMm: left, top, right and bottom, in millimetres from the paper's edges.
    StronyDokumentu(const QTextDocument &tresc, const QTextDocument *naglowek, const QPageLayout &uklad,
                    const QMarginsF &marginesyMm, double dpi = EkranDpi());
    ~StronyDokumentu() override;

    int LiczbaStron() const override;
    QPageLayout UkladStrony() const override;
    void RysujStrone(QPainter &p, int strona, const QRectF &prostokat) const override;

    // Page strona drawn in the sheet's own pixels: the header at the top-left of the text area,
    // the body's page under it.
    void RysujWPikselach(QPainter &p, int strona) const;
    // The text area (Lpx, Tpx, Wc, Hc) and the whole sheet, in pixels.
    QRectF ObszarTresci() const { return m_obszar; }
    QSizeF RozmiarArkusza() const { return m_arkusz; }
    double WysokoscNaglowka() const { return m_wysokoscNaglowka; }
    // Millimetres to whole pixels at dpi, rounded to the nearest.
    static int Piksele(double mm, double dpi);
    // The screen's logical pixels per inch; 96 without a screen.
    static double EkranDpi();

private:
    std::unique_ptr<QTextDocument> m_tresc;
    std::unique_ptr<QTextDocument> m_naglowek;
    QPageLayout m_uklad;
    double m_dpi;
    QSizeF m_arkusz;
    QRectF m_obszar;
    double m_wysokoscNaglowka = 0;
    double m_wysokoscTresci = 0;
};
