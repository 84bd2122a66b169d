#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

// Renders for the printout tests: white images at a given scale, 600-dpi PDFs, and the poppler and
// zbar tools that read them back.
namespace Rendery {

using Rysunek = std::function<void(QPainter &p, double K)>;

// A white ARGB image of szerokoscMm x wysokoscMm at K pixels per millimetre, drawn by rysunek.
QImage Obraz(double szerokoscMm, double wysokoscMm, double K, const Rysunek &rysunek);
// A one-page PDF of that size at dpi (600 by default) written to sciezka; K = dpi / 25.4.
bool Pdf(const QString &sciezka, double szerokoscMm, double wysokoscMm, const Rysunek &rysunek, int dpi = 600);

// zbarimg --raw -q on an image (saved as PNG to a temporary file), Interleaved 2 of 5 from 4
// digits; the decoded texts, sorted.
QStringList Zbar(const QImage &obraz);

struct Slowo {
    QString tekst;
    double x0, y0, x1, y1; // millimetres from the page's top-left corner
};
// Words of a PDF page by pdftotext -bbox.
QList<Slowo> SlowaPdf(const QString &pdf, int strona = 1);
// The first word equal to tekst (nullptr when none) and the text of the page by pdftotext -layout.
const Slowo *Znajdz(const QList<Slowo> &slowa, const QString &tekst, int ktore = 0);
QString TekstPdf(const QString &pdf);
// pdfinfo's "Pages:" and pdfimages -list's image count.
int LiczbaStron(const QString &pdf);
// pdfinfo's "Page size:" in points.
QSizeF RozmiarStronyPt(const QString &pdf);
int LiczbaObrazow(const QString &pdf);
// The page rendered by pdftoppm at dpi.
QImage StronaPdf(const QString &pdf, int dpi, int strona = 1);

double PtNaMm(double pt);
double MmNaPt(double mm);

bool Ciemny(QRgb piksel);
// Runs of equal darkness along row y (or column x): lengths in pixels, from the first dark pixel.
QList<int> PrzebiegiWiersza(const QImage &obraz, int y);
QList<int> PrzebiegiKolumny(const QImage &obraz, int x);
// The bounding box of pixels that are not white, QRect() when the image is blank.
QRect Obrys(const QImage &obraz, const QRect &obszar = QRect());

} // namespace Rendery
