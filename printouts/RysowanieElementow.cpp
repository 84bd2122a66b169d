/*
 * Draws the parts of a prescription layout onto a QPainter: one text item of a set, placed above
 * or below a reference position and scaled by K, optionally word-wrapped; the set's solid and
 * dashed lines; and a picture from a file fitted into a rectangle. Stored colour integers, whose
 * low byte is red, become QColor values, with negative values taken from the application palette.
 * Fonts and cell heights come from CzcionkaKomorki::Dla, so baselines follow the cell rather than
 * the font's own leading. The line and picture functions restore the painter state, while the text
 * function leaves its font and pen set.
 */
#include "printouts/RysowanieElementow.h"

#include "printouts/CzcionkaKomorki.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>

#include <cmath>

namespace {

// Wraps between words at the cell pitch; a line break (CR LF) starts a new line and a word
// longer than the rectangle is clipped at its right edge. Returns the height used.
double RysujZawiniety(QPainter &p, const CzcionkaKomorki &c, const QRectF &prostokat, int align, const QString &tekst)
{
    QString t = tekst;
    t.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    t.replace(QLatin1Char('\r'), QChar::LineSeparator);
    QTextLayout uklad(t, c.font, p.device());
    QTextOption opcje;
    opcje.setWrapMode(QTextOption::WordWrap);
    uklad.setTextOption(opcje);
    uklad.beginLayout();
    int linie = 0;
    for (QTextLine linia = uklad.createLine(); linia.isValid(); linia = uklad.createLine()) {
        // Each line is laid out one cell below the previous one, so the spacing stays at the cell
        // pitch whatever height Qt would give.
        linia.setLineWidth(prostokat.width());
        const double wolne = prostokat.width() - linia.naturalTextWidth();
        const double x = align == 1 ? wolne / 2 : align == 2 ? wolne : 0.0;
        // Baseline at the cell's ascent share, whatever leading the font has of its own.
        linia.setPosition(QPointF(x, linie * c.komorka + c.bazowa - linia.ascent()));
        ++linie;
    }
    uklad.endLayout();
    p.save();
    p.setClipRect(prostokat, Qt::IntersectClip);
    uklad.draw(&p, prostokat.topLeft());
    p.restore();
    // Empty text still takes one cell, so the caller's next position moves down.
    return std::max(linie, 1) * c.komorka;
}

void UstawPioro(QPainter &p, int kolor, double szerokosc, Qt::PenStyle styl, bool wygladzanie)
{
    QPen pioro(KolorGdiPlus(kolor));
    pioro.setStyle(styl);
    // A negative width is clamped to 0; the flat cap stops lines exactly at their endpoints.
    pioro.setWidthF(std::max(szerokosc, 0.0));
    pioro.setCapStyle(Qt::FlatCap);
    p.setPen(pioro);
    p.setRenderHint(QPainter::Antialiasing, wygladzanie);
}

// VCL system colour indexes (the low byte of a negative colour) and the palette role of each.
QColor KolorSystemowy(int indeks)
{
    const QPalette paleta = QGuiApplication::palette();
    switch (indeks) {
    case 4:  // clMenu
    case 15: // clBtnFace
        return paleta.color(QPalette::Button);
    case 5: // clWindow
        return paleta.color(QPalette::Base);
    case 7: // clMenuText
    case 8: // clWindowText
        return paleta.color(QPalette::WindowText);
    case 13: // clHighlight
        return paleta.color(QPalette::Highlight);
    case 14: // clHighlightText
        return paleta.color(QPalette::HighlightedText);
    case 16: // clBtnShadow
        return paleta.color(QPalette::Mid);
    case 17: // clGrayText
        return paleta.color(QPalette::Disabled, QPalette::Text);
    case 18: // clBtnText
        return paleta.color(QPalette::ButtonText);
    case 20: // clBtnHighlight
        return paleta.color(QPalette::Light);
    case 23: // clInfoText
        return paleta.color(QPalette::ToolTipText);
    case 24: // clInfoBk
        return paleta.color(QPalette::ToolTipBase);
    default:
        return QColor(Qt::black);
    }
}

} // namespace

double RysujElementZestawu(QPainter &p, double X, double Y, double W, bool ponizej, const _ReceptaParamItem &item,
                           double K, const QString &tekst, bool zawijaj)
{
    const CzcionkaKomorki c = CzcionkaKomorki::Dla(item, K, p.device());
    p.setFont(c.font);
    p.setPen(KolorGdiPlus(item.FontColor));
    const double wysokosc = c.komorka;
    // Example with Y 100, MarginY 2, K 4 and a 20-pixel cell: below gives y 108 and returns 128;
    // above gives y 100 − (20 + 8) = 72 and returns 92.
    const double y = ponizej ? Y + item.MarginY * K : Y - (wysokosc + item.MarginY * K);
    const bool znaneAlign = item.Align >= 0 && item.Align <= 2;

    if (zawijaj && ponizej) {
        if (!znaneAlign) {
            return y;
        }
        // The wrap width is W less the margin on both sides; an alignment outside 0 to 2 draws
        // nothing and returns y unchanged.
        const double lewa = std::trunc(X + item.MarginX * K);
        const double prawa = std::trunc(lewa + W - 2 * item.MarginX * K);
        const QRectF prostokat(lewa, std::trunc(y), std::max(prawa - lewa, 0.0), std::trunc(20 * W));
        return y + RysujZawiniety(p, c, prostokat, item.Align, tekst);
    }

    if (znaneAlign && !tekst.isEmpty()) {
        const double w = QFontMetricsF(c.font, p.device()).horizontalAdvance(tekst);
        double x = 0;
        if (item.Align == 0) {
            x = X + item.MarginX * K;
        } else if (item.Align == 2) {
            x = X + W - item.MarginX * K - w;
        } else {
            x = X + W * 0.5 - w * 0.5;
        }
        // Positions are truncated to whole pixels and the baseline is the cell's ascent below the
        // top.
        p.drawText(QPointF(std::trunc(x), std::trunc(y) + c.bazowa), tekst);
    }
    return y + wysokosc;
}

void RysujLinieZestawu(QPainter &p, const _ReceptaParamSet &zestaw, double x1, double y1, double x2, double y2,
                       int rodzaj, double K)
{
    p.save();
    // Kind 1 draws with a truncated width and truncated coordinates and without antialiasing; kind
    // 3 draws the same colour and width unrounded with antialiasing; other kinds draw nothing.
    if (rodzaj == 1) {
        // Width 0 is Qt's one-pixel cosmetic pen.
        UstawPioro(p, zestaw.CiagaKolor, std::trunc(zestaw.CiagaPrzerywana * K), Qt::SolidLine, false);
        p.drawLine(QPointF(std::trunc(x1), std::trunc(y1)), QPointF(std::trunc(x2), std::trunc(y2)));
    } else if (rodzaj == 2 && !zestaw.PrzerywanaUkryj) {
        UstawPioro(p, zestaw.PrzerywanaKolor, zestaw.PrzerywanaGrubosc * K, Qt::CustomDashLine, true);
        QPen pioro = p.pen();
        const double s = zestaw.PrzerywanaSpace * K; // in pen widths, as the dash pattern counts
        pioro.setDashPattern({s, s});
        p.setPen(pioro);
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    } else if (rodzaj == 3) {
        UstawPioro(p, zestaw.CiagaKolor, zestaw.CiagaPrzerywana * K, Qt::SolidLine, true);
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    p.restore();
}

QColor KolorGdiPlus(int kolor)
{
    if (kolor == -1) {
        return QColor(255, 255, 255);
    }
    if (kolor < 0) {
        // Any negative value other than -1 uses only its low byte; for example an index of 15
        // gives the palette's Button colour, forced opaque.
        QColor systemowy = KolorSystemowy(kolor & 0xFF);
        systemowy.setAlpha(255);
        return systemowy;
    }
    // Byte order is red, green, blue from the low byte up, so 255 is pure red and 0xFF0000 is pure
    // blue.
    return QColor(kolor & 0xFF, (kolor >> 8) & 0xFF, (kolor >> 16) & 0xFF);
}

bool RysujObraz(QPainter &p, const QString &sciezka, int lewa, int gora, double szerokosc, double wysokosc)
{
    const double W = std::trunc(szerokosc);
    const double H = std::trunc(wysokosc);
    if (sciezka.isEmpty()) {
        return false;
    }
    // The reader keeps Qt's allocation limit: a huge picture is refused, not loaded.
    QImageReader czytnik(sciezka);
    const QImage obraz = czytnik.read();
    const double iw = obraz.width();
    const double ih = obraz.height();
    if (obraz.isNull() || iw < 1 || ih < 1) {
        return false;
    }
    const double sx = W / iw;
    const double sy = H / ih;
    // Width is fitted first; when the height is the tighter fit the picture is centred across.
    // Example: 200x100 for a 400x400 picture gives s 0.25 and dx 50, drawn 100x100 at the top.
    double s = sx;
    double dx = 0;
    if (sy < sx) {
        s = sy;
        dx = std::trunc((W - iw * s) * 0.5);
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRectF(lewa + dx, gora, std::trunc(iw * s), std::trunc(ih * s)), obraz, QRectF(0, 0, iw, ih));
    p.restore();
    return true;
}
