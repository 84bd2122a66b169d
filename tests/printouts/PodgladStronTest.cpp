/*
 * Tests the page preview: parsing the zoom text, printing page ranges through a fake printer
 * backend, and exporting to RTF or PDF chosen by file extension. It also checks the PDF header,
 * footer and rule, landscape pages from the program printer, the export layout for wide side
 * margins, and pagination of a table cell taller than a page. The fixture installs DrukarkiFake
 * and fills a three-page body plus a one-line header. It replaces PodgladStron::OtworzPlik with a
 * lambda that only records the paths, so exports open nothing. TearDown clears both hooks so later
 * tests see neither.
 */
#include "Rendery.h"
#include "StronyLiczone.h"

#include "common/BladSystemu.h"
#include "fakes/DrukarkiFake.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"

#include "platform/DrukarkaProgramu.h"
#include "platform/RtfReader.h"
#include "printouts/PodgladStron.h"
#include "printouts/StronyDokumentu.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QTextCharFormat znaki(bool pogrubione)
{
    // Every run is 10 point in bold or normal weight, so the RTF round trip can check a bold
    // fragment.
    QTextCharFormat f;
    f.setFontPointSize(10);
    f.setFontWeight(pogrubione ? QFont::Bold : QFont::Normal);
    return f;
}

// A header line, and a body of three pages: a patient table with bold captions, Polish text and
// explicit page breaks.
void wypelnij(QTextDocument &tresc, QTextDocument &naglowek)
{
    QTextCursor n(&naglowek);
    n.insertText(QStringLiteral("Przychodnia Źródło"), znaki(true));
    QTextCursor c(&tresc);
    QTextTableFormat bezRamki;
    bezRamki.setBorder(0);
    // Fixed column widths keep the caption and value cells next to each other. A zero border means
    // no frame lines are drawn.
    bezRamki.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 120), QTextLength(QTextLength::FixedLength, 300)});
    QTextTable *tabela = c.insertTable(2, 2, bezRamki);
    tabela->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Nazwisko: "), znaki(true));
    tabela->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("Żółkiewska"), znaki(false));
    tabela->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("Imię: "), znaki(true));
    tabela->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("Łucja"), znaki(false));
    // The cursor moves past the table, so the page text follows it and does not land inside the
    // last cell.
    c.movePosition(QTextCursor::End);
    for (int strona = 1; strona <= 3; ++strona) {
        QTextBlockFormat akapit;
        // Page 1 flows after the table. Pages 2 and 3 start with forced breaks, so the body has
        // exactly three pages, as the PDF test expects.
        if (strona > 1)
            akapit.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.insertBlock(akapit);
        c.insertText(QStringLiteral("Treść strony %1 – zażółć gęślą jaźń").arg(strona), znaki(false));
    }
}

class PodgladStronTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The returned reference is kept so tests can inspect the jobs the fake received and make
        // it reject jobs.
        fake = &DrukarkiFake::Zainstaluj();
        wypelnij(tresc, naglowek);
        podglad.Dokument = &tresc;
        podglad.Naglowek = &naglowek;
        // Returning true reports the file as opened, so export counts as complete without starting
        // any external viewer.
        PodgladStron::OtworzPlik = [this](const QUrl &url) {
            otwarte << url.toLocalFile();
            return true;
        };
    }
    void TearDown() override
    {
        PodgladStron::OtworzPlik = nullptr;
        DrukarkiBackend::Ustaw(nullptr);
    }
    QString sciezka(const QString &nazwa) const { return katalog.filePath(nazwa); }

    DrukarkiFake *fake = nullptr;
    QTemporaryDir katalog;
    QTextDocument tresc;
    QTextDocument naglowek;
    PodgladStron podglad;
    QStringList otwarte;
};

} // namespace

TEST_F(PodgladStronTest, ZoomTextIsReadAsThePartSaysAndABadOneKeepsTheZoom)
{
    const struct {
        const char *tekst;
        bool przyjety;
        PodgladStron::TrybSkali tryb;
        int procent;
    } przypadki[] = {
        {"150%", true, PodgladStron::TrybSkali::Procent, 150},
        {" 150 ", true, PodgladStron::TrybSkali::Procent, 150},
        {"10", true, PodgladStron::TrybSkali::Procent, 10},
        {"500%", true, PodgladStron::TrybSkali::Procent, 500},
        {"Szerokość strony", true, PodgladStron::TrybSkali::SzerokoscStrony, 120},
        {"Cała strona", true, PodgladStron::TrybSkali::CalaStrona, 120},
        {"5", false, PodgladStron::TrybSkali::Procent, 120},
        {"501", false, PodgladStron::TrybSkali::Procent, 120},
        {"abc", false, PodgladStron::TrybSkali::Procent, 120},
        {"", false, PodgladStron::TrybSkali::Procent, 120},
        {"75 %", false, PodgladStron::TrybSkali::Procent, 120},
        {"150%%", false, PodgladStron::TrybSkali::Procent, 120},
    };
    for (const auto &p : przypadki) {
        // The zoom is reset before each case, so a rejected text can be seen leaving 120 in place.
        podglad.skala = {PodgladStron::TrybSkali::Procent, 120};
        EXPECT_EQ(podglad.ZastosujSkale(QString::fromUtf8(p.tekst)), p.przyjety) << p.tekst;
        EXPECT_EQ(podglad.skala.tryb, p.tryb) << p.tekst;
        EXPECT_EQ(podglad.skala.procent, p.procent) << p.tekst;
    }
    // TekstSkali takes a factor, not a percent: 0.754 gives "75%".
    EXPECT_EQ(PodgladStron::TekstSkali(0.754), QStringLiteral("75%"));
}

TEST_F(PodgladStronTest, RangesPrintTheirPagesAsOneJobAndOnlyATakenJobCountsAsPrinted)
{
    StronyLiczone strony;
    // StronyLiczone is connected as the print source; the label shows it offers five pages.
    podglad.PodlaczWydruk(&strony);
    podglad.IdzDoStrony(3);
    EXPECT_EQ(podglad.EtykietaStrony(), QStringLiteral("3 z 5"));
    const struct {
        int zakres, od, doStrony;
        QList<int> strony;
    } przypadki[] = {
        {1, 1, 1, {1, 2, 3, 4, 5}},
        {2, 1, 1, {3}},
        {3, 1, 1, {3, 4, 5}},
        {4, 2, 4, {2, 3, 4}},
    };
    for (const auto &p : przypadki) {
        strony.malowane.clear();
        // The flag is cleared before each case, so Wydrukowano can only be true if this Drukuj
        // call set it.
        podglad.UstawFlageWydruku(false);
        EXPECT_TRUE(Udany(podglad.Drukuj(p.zakres, p.od, p.doStrony)));
        EXPECT_EQ(strony.malowane, p.strony) << p.zakres;
        EXPECT_TRUE(podglad.Wydrukowano);
    }
    // Each range goes to the printer as one PDF job, so four cases give four jobs.
    ASSERT_EQ(fake->zadania.size(), 4);
    EXPECT_EQ(fake->zadania.last().zadanie.tytul, QStringLiteral("Wydruk"));
    EXPECT_EQ(fake->zadania.last().zadanie.drukarka, QStringLiteral("Biuro"));
    EXPECT_TRUE(fake->zadania.last().pdf.startsWith("%PDF"));

    // Once the fake rejects jobs, Drukuj fails, the printed flag stays false, and the message
    // names the printer and its reason.
    fake->odrzucaj = true;
    podglad.UstawFlageWydruku(false);
    const Rezultat<> odrzucony = podglad.Drukuj(1, 1, 1);
    EXPECT_FALSE(odrzucony);
    EXPECT_FALSE(podglad.Wydrukowano);
    EXPECT_EQ(odrzucony.blad(), QStringLiteral("Nie wydrukowano.\n\nDrukarka [Biuro] nie przyjęła zadania (odrzucone)."));
}

TEST_F(PodgladStronTest, ExportGoesByTheExtensionAndOpensWhatItWrote)
{
    EXPECT_TRUE(Udany(podglad.Eksportuj(sciezka(QStringLiteral("list.doc")))));
    // The extension is matched regardless of case, and the path recorded as opened carries it in
    // lower case. An unknown or missing extension returns kZlyFormat and writes no file.
    EXPECT_TRUE(Udany(podglad.Eksportuj(sciezka(QStringLiteral("list.PDF")))));
    EXPECT_EQ(podglad.Eksportuj(sciezka(QStringLiteral("a.txt"))).blad(), PodgladStron::kZlyFormat);
    EXPECT_EQ(podglad.Eksportuj(sciezka(QStringLiteral("bez"))).blad(), PodgladStron::kZlyFormat);
    EXPECT_EQ(otwarte, QStringList({sciezka(QStringLiteral("list.doc")), sciezka(QStringLiteral("list.pdf"))}));
    EXPECT_FALSE(QFile::exists(sciezka(QStringLiteral("a.txt"))));
    EXPECT_TRUE(TestSupport::readAll(sciezka(QStringLiteral("list.pdf"))).startsWith("%PDF"));

    // The RTF is read as Latin-1 because the check looks only at ASCII control words.
    const QString rtf = QString::fromLatin1(TestSupport::readAll(sciezka(QStringLiteral("list.doc"))));
    EXPECT_TRUE(rtf.startsWith(QLatin1String("{\\rtf1")));
    EXPECT_TRUE(rtf.contains(QLatin1String("\\ansicpg1250")));
    EXPECT_TRUE(rtf.contains(QLatin1String("\\trowd")));
    EXPECT_FALSE(rtf.contains(QLatin1String("Przychodnia"))) << "the header stays out";
    QTextDocument wczytany;
    ASSERT_TRUE(RtfReader::read(rtf, wczytany));
    const QString tekst = wczytany.toPlainText();
    // A table row reads back as its cells joined by a tab, with the Polish letters intact.
    EXPECT_TRUE(tekst.contains(QStringLiteral("Nazwisko: \tŻółkiewska"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Treść strony 3 – zażółć gęślą jaźń")));
    const QTextBlock wiersz = wczytany.find(QStringLiteral("Nazwisko")).block();
    EXPECT_TRUE(wiersz.begin().fragment().text().startsWith(QStringLiteral("Nazwisko: ")));
    EXPECT_EQ(wiersz.begin().fragment().charFormat().fontWeight(), QFont::Bold);

    otwarte.clear();
    // With no document, export reports success but writes and opens nothing.
    podglad.Dokument = nullptr;
    EXPECT_TRUE(Udany(podglad.Eksportuj(sciezka(QStringLiteral("pusty.pdf")))));
    EXPECT_FALSE(QFile::exists(sciezka(QStringLiteral("pusty.pdf"))));
    podglad.Dokument = &tresc;
    // The same system error text is expected for both formats, and no failed export is recorded as
    // opened.
    const QString zla = sciezka(QStringLiteral("brak/list.doc"));
    // The file writer's message names the file and the system's reason.
    for (const QString &plik : {zla, sciezka(QStringLiteral("brak/list.pdf"))})
        EXPECT_EQ(podglad.Eksportuj(plik).blad(),
                  QStringLiteral("Nie można zapisać pliku %1: %2").arg(plik, BladSystemu::opis(ENOENT)));
    EXPECT_TRUE(otwarte.isEmpty());
}

TEST_F(PodgladStronTest, PdfHasAHeaderAFooterAndARuleOnEveryPage)
{
    const QString pdf = sciezka(QStringLiteral("raport.pdf"));
    // The second argument true opens the written file. The call at 548 passes false and opens
    // nothing.
    ASSERT_TRUE(Udany(podglad.EksportujPDF(pdf, true)));
    EXPECT_EQ(otwarte, QStringList{pdf});
    EXPECT_EQ(Rendery::LiczbaStron(pdf), 3);
    const QSizeF rozmiar = Rendery::RozmiarStronyPt(pdf);
    // A4 portrait is 595 by 842 points.
    EXPECT_EQ(qRound(rozmiar.width()), 595);
    EXPECT_EQ(qRound(rozmiar.height()), 842);
    const QStringList strony = Rendery::TekstPdf(pdf).split(QLatin1Char('\f'));
    ASSERT_GE(strony.size(), 3);
    for (int s = 0; s < 3; ++s) {
        EXPECT_TRUE(strony.at(s).contains(QStringLiteral("Przychodnia Źródło"))) << s;
        EXPECT_TRUE(strony.at(s).contains(QStringLiteral("Treść strony %1").arg(s + 1))) << s;
        EXPECT_TRUE(strony.at(s).contains(QStringLiteral("-- Strona %1 z 3 --").arg(s + 1))) << s;
    }

    // The rule: one dark row across the text area, 5 pixels under it (96 dpi, 20 mm margins).
    const int dpi = qRound(StronyDokumentu::EkranDpi());
    const QImage obraz = Rendery::StronaPdf(pdf, dpi, 2);
    const int lewy = StronyDokumentu::Piksele(20, dpi);
    const int gora = StronyDokumentu::Piksele(20, dpi);
    // The text area height is the image height minus the top and bottom margins. The expected rule
    // row follows from it.
    const int wysokosc = obraz.height() - 2 * gora;
    const int linia = gora + wysokosc + 5;
    int ciemnyWiersz = -1;
    // Four rows around the expected position are searched to allow for rounding. A row counts only
    // if it is dark two pixels inside both the left and right margins.
    for (int y = linia - 2; y <= linia + 1 && ciemnyWiersz < 0; ++y) {
        if (Rendery::Ciemny(obraz.pixel(lewy + 2, y)) && Rendery::Ciemny(obraz.pixel(obraz.width() - lewy - 3, y)))
            ciemnyWiersz = y;
    }
    EXPECT_NE(ciemnyWiersz, -1) << "no rule near row " << linia;
    // A pixel three pixels into the left margin must be light, so the rule spans only the text
    // width.
    EXPECT_FALSE(Rendery::Ciemny(obraz.pixel(lewy - 3, ciemnyWiersz)));
}

TEST_F(PodgladStronTest, ALandscapePrinterGivesLandscapePages)
{
    // Setting the program printer's orientation alone makes the exported pages landscape, 842 by
    // 595 points.
    DrukarkaProgramu().orientacja = QPageLayout::Landscape;
    const QString pdf = sciezka(QStringLiteral("poziomo.pdf"));
    ASSERT_TRUE(Udany(podglad.EksportujPDF(pdf, false)));
    const QSizeF rozmiar = Rendery::RozmiarStronyPt(pdf);
    EXPECT_EQ(qRound(rozmiar.width()), 842);
    EXPECT_EQ(qRound(rozmiar.height()), 595);
    EXPECT_TRUE(otwarte.isEmpty());
}

TEST(UkladEksportu, SideMarginsThatDoNotFitTurnOrEnlargeThePage)
{
    const double dpi = 96;
    // Margins here are millimetres, converted to points with 72/25.4. 20 mm sides fit A4 portrait.
    // 120 mm sides (240 mm) exceed its 210 mm width, so the page turns to A4 landscape. 200 mm
    // sides are 567 points each, and three times that is 1701. So the page widens to the larger of
    // 1701 and 1191 points, while the height stays 842.
    const QPageLayout zwykly = PodgladStron::UkladEksportu(QPageLayout::Portrait, QMarginsF(20, 20, 20, 20), dpi);
    EXPECT_EQ(zwykly.orientation(), QPageLayout::Portrait);
    const QPageLayout obrocony = PodgladStron::UkladEksportu(QPageLayout::Portrait, QMarginsF(120, 20, 120, 20), dpi);
    EXPECT_EQ(obrocony.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(obrocony.pageSize().id(), QPageSize::A4);
    const QPageLayout duzy = PodgladStron::UkladEksportu(QPageLayout::Portrait, QMarginsF(200, 20, 200, 20), dpi);
    EXPECT_EQ(duzy.orientation(), QPageLayout::Landscape);
    const QSizeF pt = duzy.fullRect(QPageLayout::Point).size();
    EXPECT_NEAR(pt.width(), qMax(1191.0, qRound(200 * 72 / 25.4) * 3.0), 1);
    EXPECT_NEAR(pt.height(), 842, 1);
}

TEST(StronyDokumentu, ACellTallerThanAPageStillEndsItsPagination)
{
    QTextDocument d;
    QTextCursor c(&d);
    QTextTable *tabela = c.insertTable(1, 1);
    QTextCursor komorka = tabela->cellAt(0, 0).firstCursorPosition();
    for (int i = 0; i < 300; ++i)
        komorka.insertText(QStringLiteral("wiersz %1\n").arg(i));
    // The layout has no margins of its own; the 20 mm margins and 96 dpi are passed separately. A
    // single cell of 300 lines must still paginate to a finite count, more than one page and fewer
    // than 20.
    const StronyDokumentu strony(d,
                                 nullptr,
                                 QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
                                 QMarginsF(20, 20, 20, 20),
                                 96);
    EXPECT_GT(strony.LiczbaStron(), 1);
    EXPECT_LT(strony.LiczbaStron(), 20);
}
