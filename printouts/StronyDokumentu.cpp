/*
 * Paginates a rich-text body under an optional header for one sheet, with all sizes in pixels at a
 * given dpi. The constructor converts the paper size and the millimetre margins to pixels, then
 * lays out a margin-free copy of the header at unlimited height. It then lays out a copy of the
 * body whose page height is whatever the header leaves of the text area. RysujStrone maps the
 * sheet's pixel space onto any target rectangle. RysujWPikselach draws the header, then the
 * requested page of the body: it shifts the body up by the pages above it and clips to one page's
 * height.
 */
#include "printouts/StronyDokumentu.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>

#include <cmath>

namespace {

// A copy laid out at the given width without margins of its own; its height is unlimited unless
// a page height is given.
std::unique_ptr<QTextDocument> kopia(const QTextDocument &zrodlo, double szerokosc, double wysokoscStrony)
{
    // Cloning keeps the caller's document untouched while margin and page size are changed. A page
    // height of -1 leaves the height unlimited, so the whole document forms one page.
    std::unique_ptr<QTextDocument> d(zrodlo.clone());
    d->setDocumentMargin(0);
    d->setPageSize(QSizeF(szerokosc, wysokoscStrony));
    return d;
}

void rysujDokument(QPainter &p, QTextDocument &d, const QRectF &wycinek)
{
    QAbstractTextDocumentLayout::PaintContext kontekst;
    // Text, window text and dark are all set to black, so text without a colour of its own prints
    // black whatever the application's palette is.
    for (QPalette::ColorRole rola : {QPalette::Text, QPalette::WindowText, QPalette::Dark})
        kontekst.palette.setColor(rola, Qt::black);
    // The context clip lets the layout skip blocks outside the visible slice. The painter clip
    // cuts off lines that straddle its edges.
    kontekst.clip = wycinek;
    p.save();
    p.setClipRect(wycinek, Qt::IntersectClip);
    d.documentLayout()->draw(&p, kontekst);
    p.restore();
}

} // namespace

StronyDokumentu::StronyDokumentu(const QTextDocument &tresc, const QTextDocument *naglowek, const QPageLayout &uklad,
                                 const QMarginsF &marginesyMm, double dpi)
    : m_uklad(uklad)
    , m_dpi(dpi)
{
    m_uklad.setMode(QPageLayout::FullPageMode);
    const QSizeF mm = m_uklad.fullRect(QPageLayout::Millimeter).size();
    // Millimetres to pixels at 25.4 mm per inch. For example, 210 mm at 96 dpi is 793.7 pixels,
    // which rounds to 794.
    m_arkusz = QSizeF(std::round(mm.width() * dpi / 25.4), std::round(mm.height() * dpi / 25.4));
    const int l = Piksele(marginesyMm.left(), dpi);
    const int t = Piksele(marginesyMm.top(), dpi);
    const int r = Piksele(marginesyMm.right(), dpi);
    const int b = Piksele(marginesyMm.bottom(), dpi);
    // Each margin is rounded separately; for example, 10 mm at 96 dpi becomes 38 px. The width and
    // height are kept at least 1 pixel even when the margins overlap.
    m_obszar = QRectF(l, t, qMax(1.0, m_arkusz.width() - l - r), qMax(1.0, m_arkusz.height() - t - b));
    if (naglowek) {
        m_naglowek = kopia(*naglowek, m_obszar.width(), -1);
        m_wysokoscNaglowka = m_naglowek->size().height();
    }
    // A header taller than the text area still leaves the body a strip to paginate into.
    m_wysokoscTresci = qMax(m_obszar.height() / 10, m_obszar.height() - m_wysokoscNaglowka);
    m_tresc = kopia(tresc, m_obszar.width(), m_wysokoscTresci);
}

StronyDokumentu::~StronyDokumentu() = default;

int StronyDokumentu::LiczbaStron() const
{
    return m_tresc->pageCount();
}

QPageLayout StronyDokumentu::UkladStrony() const
{
    return m_uklad;
}

void StronyDokumentu::RysujStrone(QPainter &p, int strona, const QRectF &prostokat) const
{
    p.save();
    p.translate(prostokat.topLeft());
    p.scale(prostokat.width() / m_arkusz.width(), prostokat.height() / m_arkusz.height());
    RysujWPikselach(p, strona);
    p.restore();
}

void StronyDokumentu::RysujWPikselach(QPainter &p, int strona) const
{
    if (m_naglowek) {
        p.save();
        p.translate(m_obszar.topLeft());
        rysujDokument(p, *m_naglowek, QRectF(0, 0, m_obszar.width(), m_wysokoscNaglowka));
        p.restore();
    }
    // Pages are numbered from 1. For example, page 2 with 1000 px of body per page starts at body
    // y = 1000.
    const double gora = (strona - 1) * m_wysokoscTresci;
    p.save();
    // Shifting up by gora puts body y = gora just under the header. The clip then shows only that
    // page's slice.
    p.translate(m_obszar.left(), m_obszar.top() + m_wysokoscNaglowka - gora);
    rysujDokument(p, *m_tresc, QRectF(0, gora, m_obszar.width(), m_wysokoscTresci));
    p.restore();
}

int StronyDokumentu::Piksele(double mm, double dpi)
{
    return static_cast<int>(std::lround(mm * dpi / 25.4));
}

double StronyDokumentu::EkranDpi()
{
    const QScreen *ekran = QGuiApplication::primaryScreen();
    // Falls back to 96 when there is no primary screen, such as when running without a display.
    return ekran ? ekran->logicalDotsPerInchY() : 96.0;
}
