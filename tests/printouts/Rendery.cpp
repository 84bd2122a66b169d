/*
 * Gives the printout tests two ways to run one painting callback: onto a white raster image at K
 * pixels per millimetre, or onto a one-page PDF whose K follows from its dpi. Results are read
 * back in two ways. External command-line tools run through one helper that returns their standard
 * output, and regular expressions parse that output, with PDF points turned into millimetres.
 * Pixel helpers scan images directly, classifying darkness by gray level and measuring runs of
 * pixels and ink bounding boxes.
 */
#include "Rendery.h"
#include "support/TestSupport.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>

namespace Rendery {

namespace {

// Exit status and standard error are ignored. A tool that cannot start or fails gives an empty or
// partial string, which the callers turn into empty lists, zero counts or null images.
QString Uruchom(const QString &program, const QStringList &argumenty)
{
    QProcess proces;
    proces.start(program, argumenty);
    proces.waitForFinished(TestSupport::kCzekanieMs);
    return QString::fromUtf8(proces.readAllStandardOutput());
}

} // namespace

QImage Obraz(double szerokoscMm, double wysokoscMm, double K, const Rysunek &rysunek)
{
    // The size is rounded up so a partial pixel still exists: 60 mm at K 10 gives 600 px, and 10
    // mm at K 600/25.4 ≈ 23.62 gives ceil(236.2) = 237 px.
    QImage obraz(static_cast<int>(std::ceil(szerokoscMm * K)),
                 static_cast<int>(std::ceil(wysokoscMm * K)),
                 QImage::Format_ARGB32);
    obraz.fill(Qt::white);
    // K is per millimetre, so dots per metre is K × 1000: K 10 gives 10000, which is 254 dpi. Qt
    // uses this resolution to convert point-sized fonts to pixels.
    obraz.setDotsPerMeterX(static_cast<int>(std::lround(K * 1000)));
    obraz.setDotsPerMeterY(static_cast<int>(std::lround(K * 1000)));
    QPainter p(&obraz);
    rysunek(p, K);
    return obraz;
}

bool Pdf(const QString &sciezka, double szerokoscMm, double wysokoscMm, const Rysunek &rysunek, int dpi)
{
    QPdfWriter pdf(sciezka);
    pdf.setResolution(dpi);
    pdf.setPageSize(QPageSize(QSizeF(szerokoscMm, wysokoscMm), QPageSize::Millimeter));
    // Zero margins put the painter origin at the page's top-left corner, the same origin SlowaPdf
    // reports word boxes from.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    // If the writer cannot open the device, the function returns false and the callback never
    // runs.
    if (!p.begin(&pdf)) {
        return false;
    }
    rysunek(p, dpi / 25.4);
    return p.end();
}

QStringList Zbar(const QImage &obraz)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("kod.png"));
    // Uncompressed: a page at 600 dpi takes seconds to compress, and zbarimg reads the same pixels.
    obraz.save(plik, "PNG", 100);
    // One decoded symbol per output line; empty lines are dropped, so an image with no barcode
    // gives an empty list.
    QStringList linie =
        Uruchom(QStringLiteral("zbarimg"),
                {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Si25.min-length=4"), plik})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorting makes the result independent of the order in which zbarimg found the symbols.
    linie.sort();
    return linie;
}

QList<Slowo> SlowaPdf(const QString &pdf, int strona)
{
    // With -bbox, pdftotext emits HTML holding one word element per word, with coordinates in
    // points from the top-left corner. -f and -l both equal strona, so only that page is read, and
    // "-" sends the output to stdout.
    const QString html = Uruchom(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"),
                                  QStringLiteral("-f"),
                                  QString::number(strona),
                                  QStringLiteral("-l"),
                                  QString::number(strona),
                                  pdf,
                                  QStringLiteral("-")});
    QList<Slowo> slowa;
    // The pattern is static, so it is compiled once. It needs the four attributes in exactly this
    // order.
    static const QRegularExpression wzor(QStringLiteral(
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    for (auto it = wzor.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString tekst = m.captured(5);
        // Decodes the entities the tool escapes, so a word such as "&" compares equal to a plain
        // string.
        tekst.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        slowa.append({tekst,
                      PtNaMm(m.captured(1).toDouble()),
                      PtNaMm(m.captured(2).toDouble()),
                      PtNaMm(m.captured(3).toDouble()),
                      PtNaMm(m.captured(4).toDouble())});
    }
    return slowa;
}

const Slowo *Znajdz(const QList<Slowo> &slowa, const QString &tekst, int ktore)
{
    for (const Slowo &s : slowa) {
        // ktore counts down only on matching words, and the post-decrement makes 0 return the
        // first match and 1 the second. The pointer points into slowa and is valid only while that
        // list is unchanged.
        if (s.tekst == tekst && ktore-- == 0) {
            return &s;
        }
    }
    return nullptr;
}

QString TekstPdf(const QString &pdf)
{
    return Uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

int LiczbaStron(const QString &pdf)
{
    static const QRegularExpression wzor(QStringLiteral("Pages:\\s+(\\d+)"));
    // When pdfinfo prints nothing, the capture is empty and toInt gives 0.
    return wzor.match(Uruchom(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

QSizeF RozmiarStronyPt(const QString &pdf)
{
    // A size without the "pts" unit does not match, and the result is then QSizeF(0, 0).
    static const QRegularExpression wzor(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const QRegularExpressionMatch m = wzor.match(Uruchom(QStringLiteral("pdfinfo"), {pdf}));
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

int LiczbaObrazow(const QString &pdf)
{
    const QStringList linie = Uruchom(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Clamping keeps empty output from a failed run at 0 instead of -2.
    return std::max<int>(0, static_cast<int>(linie.size()) - 2); // two header lines
}

QImage StronaPdf(const QString &pdf, int dpi, int strona)
{
    QTemporaryDir dir;
    const QString przedrostek = dir.filePath(QStringLiteral("strona"));
    Uruchom(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"),
             QStringLiteral("-r"),
             QString::number(dpi),
             QStringLiteral("-f"),
             QString::number(strona),
             QStringLiteral("-l"),
             QString::number(strona),
             QStringLiteral("-singlefile"),
             pdf,
             przedrostek});
    // A missing output file gives a null image, and converting it keeps it null. ARGB32 matches
    // the format Obraz produces.
    return QImage(przedrostek + QStringLiteral(".png")).convertToFormat(QImage::Format_ARGB32);
}

double PtNaMm(double pt)
{
    // There are 72 points and 25.4 mm per inch, so 72 pt → 25.4 mm and 10 pt ≈ 3.53 mm.
    return pt * 25.4 / 72.0;
}

double MmNaPt(double mm)
{
    return mm * 72.0 / 25.4;
}

bool Ciemny(QRgb piksel)
{
    // qGray weights red, green and blue as 11:16:5 out of 32. Pure red (255, 0, 0) gives 87, which
    // is dark.
    return qGray(piksel) < 128;
}

namespace {

// Skips the leading light pixels, then records alternating run lengths that start with a dark run.
// For the pixels L D D L D L L this gives 2, 1, 1, 2, and the trailing light 2 is then dropped,
// leaving {2, 1, 1}. An all-light line gives an empty list.
QList<int> Przebiegi(int dlugosc, const std::function<QRgb(int)> &piksel)
{
    QList<int> przebiegi;
    int i = 0;
    while (i < dlugosc && !Ciemny(piksel(i))) {
        ++i;
    }
    while (i < dlugosc) {
        const bool ciemny = Ciemny(piksel(i));
        int dlugoscPrzebiegu = 0;
        while (i < dlugosc && Ciemny(piksel(i)) == ciemny) {
            ++dlugoscPrzebiegu;
            ++i;
        }
        przebiegi.append(dlugoscPrzebiegu);
    }
    // Runs start dark and alternate, so an even count means the last run is light.
    if (przebiegi.size() % 2 == 0 && !przebiegi.isEmpty()) {
        przebiegi.removeLast(); // the white after the last dark pixel
    }
    return przebiegi;
}

} // namespace

QList<int> PrzebiegiWiersza(const QImage &obraz, int y)
{
    return Przebiegi(obraz.width(), [&](int x) { return obraz.pixel(x, y); });
}

QList<int> PrzebiegiKolumny(const QImage &obraz, int x)
{
    return Przebiegi(obraz.height(), [&](int y) { return obraz.pixel(x, y); });
}

QRect Obrys(const QImage &obraz, const QRect &obszar)
{
    // A null obszar means the whole image. Any other area is clipped to the image, so pixel() is
    // never called outside it.
    const QRect r = obszar.isNull() ? obraz.rect() : obszar.intersected(obraz.rect());
    QRect obrys;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            // The threshold of 250 counts every pixel that is not near white, including
            // antialiased edges, unlike Ciemny's 128.
            if (qGray(obraz.pixel(x, y)) < 250) {
                // Uniting with a null QRect yields the other rectangle, so the result stays null
                // when no pixel qualifies.
                obrys |= QRect(x, y, 1, 1);
            }
        }
    }
    return obrys;
}

} // namespace Rendery
