/*
 * Draws a blank onto a one-page A4 PDF in a temporary directory and reads that page back through
 * external command-line tools. The constructor fixes the PDF path inside m_katalog, Rysuj writes
 * the file, and Kody, Tekst, GoraSlowa and Linie each run a tool over that same file, so they only
 * see a drawing once Rysuj has run. Uruchom starts a program, waits up to TestSupport::kCzekanieMs
 * and returns its standard output decoded as UTF-8, so a tool that cannot start gives an empty
 * string and every reader then finds nothing.
 */
#include "RysunekBlankietu.h"

#include "blanks/OpcjeDrukuBlankietow.h"
#include "data/Globals.h"
#include "support/TestSupport.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

namespace {

// The exit code and standard error are not looked at; after a timed-out wait only the output
// already produced is returned.
QString Uruchom(const QString &program, const QStringList &argumenty)
{
    QProcess proces;
    proces.start(program, argumenty);
    proces.waitForFinished(TestSupport::kCzekanieMs);
    return QString::fromUtf8(proces.readAllStandardOutput());
}

} // namespace

// m_katalog is declared before m_pdf, so the temporary directory exists before its filePath is
// taken here; swapping the two members would build the path from an unconstructed directory.
RysunekBlankietu::RysunekBlankietu()
    : m_pdf(m_katalog.filePath(QStringLiteral("blankiet.pdf")))
{}

// Starts from a default-constructed OpcjeDrukuBlankietow and sets only these frame and spacing
// fields, so every other field keeps its default value.
OpcjeDrukuBlankietow RysunekBlankietu::TypoweOpcje()
{
    OpcjeDrukuBlankietow o;
    o.RecWys = 200;
    o.RecSzer = 95;
    o.WysRamkaSwiadczeniodawca = 32;
    o.WysRamkaPacjent = 28;
    o.WysRamkaDaneLekarz = 42;
    o.WysRamkaDataWystawienia = 12;
    o.SzerRamkaOddzial = 22;
    o.WysokoscPolaNaLek = 8;
    o.WysokoscPolaNaLekOdstep = 5;
    o.OdstepStopka = 2;
    o.OdstepRegon = 5;
    return o;
}

// Each call rewrites the PDF at m_pdf with one A4 page at 300 dpi and no margins, so page
// coordinates start at the paper's corner and a later call replaces the earlier drawing.
bool RysunekBlankietu::Rysuj(_Blankiet &blankiet, int dpi)
{
    QPdfWriter pdf(m_pdf);
    pdf.setResolution(300);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&pdf);
    // An inactive painter means the writer could not open the file, and nothing is drawn.
    if (!p.isActive())
        return false;
    // The form is placed at (100, 100) writer pixels, while dpi and its ratio to 96 steer the
    // drawing's own scale: dpi 300 gives 300 / 96 = 3.125.
    blankiet.RysujBlankietRecepty(p, 100, 100, 0, 0, dpi, dpi / 96.0, 0);
    // end() finishes and flushes the PDF, so a failure there also makes Rysuj return false.
    return p.end();
}

QStringList RysunekBlankietu::Kody() const
{
    // With -singlefile pdftoppm appends ".png" to this prefix itself, which is why zbarimg below
    // is given png + ".png".
    const QString png = m_katalog.filePath(QStringLiteral("strona"));
    Uruchom(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"),
             QStringLiteral("300"),
             QStringLiteral("-png"),
             QStringLiteral("-singlefile"),
             m_pdf,
             png});
    // With --raw each decoded symbol is printed on its own line without a type prefix; empty lines
    // are skipped, so a page with no barcode gives an empty list.
    QStringList kody = Uruchom(QStringLiteral("zbarimg"),
                               {QStringLiteral("--raw"), QStringLiteral("-q"), png + QStringLiteral(".png")})
                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorted so the result does not depend on the order in which zbarimg finds the codes on the
    // page.
    kody.sort();
    return kody;
}

QString RysunekBlankietu::Tekst() const
{
    // -layout keeps the words' positions by padding with spaces, and "-" sends the text to
    // standard output instead of a file.
    return Uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), m_pdf, QStringLiteral("-")});
}

double RysunekBlankietu::GoraSlowa(const QString &slowo) const
{
    // -bbox writes an HTML page in which each word is a <word> element with its xMin, yMin, xMax
    // and yMax in points.
    const QString html = Uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), m_pdf, QStringLiteral("-")});
    // Static, so the pattern is compiled once; it relies on xMin coming before yMin in each
    // element.
    static const QRegularExpression slowaRe(
        QStringLiteral("<word xMin=\"[^\"]+\" yMin=\"([^\"]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = slowaRe.globalMatch(html); it.hasNext();) {
        const auto trafienie = it.next();
        // The comparison is exact and case-sensitive, and the first matching word in the page's
        // order wins.
        if (trafienie.captured(2) == slowo)
            return trafienie.captured(1).toDouble();
    }
    return -1;
}

QList<RysunekBlankietu::Linia> RysunekBlankietu::Linie() const
{
    // -bbox-layout nests <word> elements inside <line> elements, which is what lets the words be
    // grouped by line here.
    const QString html =
        Uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), m_pdf, QStringLiteral("-")});
    // The lazy (.*?) with DotMatchesEverythingOption reaches across the line's newlines yet stops
    // at that line's own </line>.
    static const QRegularExpression liniaRe(
        QStringLiteral("<line xMin=\"([^\"]+)\" yMin=\"([^\"]+)\" xMax=\"([^\"]+)\" yMax=\"([^\"]+)\">(.*?)</line>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression slowoRe(QStringLiteral("<word[^>]*>([^<]*)</word>"));
    QList<Linia> linie;
    for (auto it = liniaRe.globalMatch(html); it.hasNext();) {
        const auto l = it.next();
        QStringList slowa;
        for (auto s = slowoRe.globalMatch(l.captured(5)); s.hasNext();)
            slowa << s.next().captured(1);
        // The box runs from (xMin, yMin) to (xMax, yMax); words are joined by single spaces, so
        // the spacing inside the line is not kept.
        linie.append({QRectF(QPointF(l.captured(1).toDouble(), l.captured(2).toDouble()),
                             QPointF(l.captured(3).toDouble(), l.captured(4).toDouble())),
                      slowa.join(QLatin1Char(' '))});
    }
    return linie;
}
