/*
 * Draws parts of a printed blank with a QPainter in device pixels: millimetre conversion, coloured
 * HTML text, dashed and paired lines, pictures fitted to a box, Interleaved 2 of 5 bars, and text
 * placed by its top-left corner, in boxes or turned. Each function draws on the painter it is
 * given; RysujLiniePrzerywana and PiszObrocony save and restore it, while Pisz, WysokoscTekstu and
 * RysujLiniePoziome use its current font or pen.
 */
#include "blanks/RysowanieBlankietu.h"

#include "data/NumeryRecept.h"
#include "platform/Kod2z5.h"
#include "printouts/CzcionkaKomorki.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace RysowanieBlankietu {

int Mm(int n, int dpi)
{
    // 5/127 is 1/25.4, an inch in millimetres; e.g. 10 mm at 300 dpi is 15000/127 = 118.1, so 118.
    return int(std::lround(double(n) * dpi * 5 / 127));
}

QString TekstHTMLWKolorze(const QString &tekst, const QColor &kolor)
{
    // Each channel is two zero-padded hex digits in upper case, e.g. (255, 8, 0) gives "FF0800".
    const QString hex = QStringLiteral("%1%2%3")
                            .arg(kolor.red(), 2, 16, QLatin1Char('0'))
                            .arg(kolor.green(), 2, 16, QLatin1Char('0'))
                            .arg(kolor.blue(), 2, 16, QLatin1Char('0'))
                            .toUpper();
    return QStringLiteral("<FONT color=\"#") + hex + QStringLiteral("\">") + tekst + QStringLiteral("</FONT>");
}

void RysujLiniePrzerywana(QPainter &p, int x1, int y1, int x2, int y2, int szerokosc)
{
    // Saved and restored so the caller's pen is back after the line.
    p.save();
    QPen pioro(Qt::black, szerokosc, Qt::DashLine, Qt::FlatCap);
    p.setPen(pioro);
    p.drawLine(x1, y1, x2, y2);
    p.restore();
}

bool RysujObrazWProstokacie(QPainter &p, const QString &sciezka, int lewo, int gora, double szerokosc, double wysokosc,
                            bool zachowajProporcje)
{
    if (sciezka.isEmpty())
        return false;
    QImageReader czytnik(sciezka);
    const QImage obraz = czytnik.read();
    const int pw = obraz.width();
    const int ph = obraz.height();
    // A failed read gives a null image of width 0, so an unreadable file also ends here.
    if (pw <= 1 || ph <= 1)
        return false;
    const int w = int(szerokosc);
    const int h = int(wysokosc);
    QRect cel(lewo, gora, w, h);
    // Without zachowajProporcje the picture is stretched over the whole w by h box.
    if (zachowajProporcje) {
        const double sx = double(w) / pw;
        const double sy = double(h) / ph;
        // Example: box 100 x 50, picture 200 x 200: sx 0.5, sy 0.25, so the height limits it; the
        // picture is drawn 50 x 50, (100 - 50) x 0.5 = 25 pixels in from lewo.
        if (sy >= sx) {
            cel = QRect(lewo, gora, int(pw * sx), int(ph * sx));
        } else {
            const int przesuniecie = int((w - pw * sy) * 0.5);
            cel = QRect(lewo + przesuniecie, gora, int(pw * sy), int(ph * sy));
        }
    }
    p.drawImage(cel, obraz, QRect(0, 0, pw, ph));
    return true;
}

QString DopiszCyfreKontrolna(const QString &cyfry)
{
    return cyfry + CyfraKontrolna(cyfry);
}

int SzerokoscKodu(const QString &dane, int modul)
{
    int moduly = 0;
    // Each run is a number of modules, so the width is their total times the module in pixels.
    for (const int przebieg : Kod2z5::Przebiegi(dane))
        moduly += przebieg;
    return moduly * modul;
}

void RysujKod(QPainter &p, const QString &dane, int modul, int lewo, int gora, int wysokosc)
{
    const std::vector<int> przebiegi = Kod2z5::Przebiegi(dane);
    // A frame line or a stamp under the code must not show through its spaces: a reader takes it for a bar.
    p.fillRect(lewo, gora, SzerokoscKodu(dane, modul), wysokosc, Qt::white);
    int x = lewo;
    // Runs alternate starting with a bar: even indices are filled black, odd ones keep the white
    // fill.
    for (size_t i = 0; i < przebiegi.size(); ++i) {
        const int szerokosc = przebiegi[i] * modul;
        if (i % 2 == 0)
            p.fillRect(x, gora, szerokosc, wysokosc, Qt::black);
        x += szerokosc;
    }
}

void Pisz(QPainter &p, int x, int y, const QString &tekst)
{
    if (tekst.isEmpty())
        return;
    // drawText places the baseline, so the ascent is added to put the top at y; the metrics use
    // the painter's device so they match its resolution.
    p.drawText(QPoint(x, y + QFontMetrics(p.font(), p.device()).ascent()), tekst);
}

int WysokoscTekstu(const QPainter &p)
{
    return QFontMetrics(p.font(), p.device()).height();
}

void PiszWKratkach(QPainter &p, int x, int y, double kratka, int start, int ile, const QString &tekst,
                              bool calosc)
{
    if (tekst.isEmpty())
        return;
    if (calosc) {
        // calosc ignores start and ile.
        Pisz(p, int(x + kratka / 4), y, tekst);
        return;
    }
    // start is 1-based, so box i holds character start + i - 1; e.g. start 3, ile 4 on "12345"
    // writes "3", "4", "5" and stops at the text's end.
    for (int i = 0; i < ile && start + i <= tekst.size(); ++i)
        Pisz(p, int(x + i * kratka + kratka / 4), y, tekst.at(start + i - 1));
}

int PiszObrocony(QPainter &p, const QString &tekst, int x, int y, int kat, double skala)
{
    ZaladujCzcionkiWydrukow();
    const int wysokosc = std::max(1, int(12 * skala));
    const int szerokosc = std::max(1, int(6 * skala));
    QFont czcionka(QStringLiteral("Tahoma"));
    czcionka.setPixelSize(wysokosc);
    // The cell height is ascent plus descent, and the width an average character's.
    const QFontMetricsF miary(czcionka, p.device());
    // Rescaled so the cell height, ascent plus descent, becomes wysokosc: skala 1 gives 12, and a
    // measured height of 15 gives 12 x 12 / 15 = 9.6, so 9 pixels.
    czcionka.setPixelSize(std::max(1, int(wysokosc * wysokosc / miary.height())));
    const QFontMetricsF miaryCeli(czcionka, p.device());
    if (miaryCeli.averageCharWidth() > 0)
        czcionka.setStretch(std::clamp(int(100 * szerokosc / miaryCeli.averageCharWidth()), 1, 4000));
    p.save();
    p.setFont(czcionka);
    p.translate(x, y);
    // On a y-down device a positive Qt rotation turns clockwise, so -kat turns counter-clockwise.
    p.rotate(-kat);
    p.drawText(QPointF(0, QFontMetricsF(czcionka, p.device()).ascent()), tekst);
    p.restore();
    // The result is 1 on every path.
    return 1;
}

void RysujLiniePoziome(QPainter &p, int x1, int y1, int x2, int y2)
{
    // The second line reuses x1 and x2, so both lines span the same width.
    p.drawLine(x1, y1, x2, y1);
    p.drawLine(x1, y2, x2, y2);
}

} // namespace RysowanieBlankietu
