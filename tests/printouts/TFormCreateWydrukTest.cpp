/*
 * Tests TFormCreateWydruk, which builds printouts as QTextDocuments: RichViewEdit1 holds the body
 * and RichViewEditHeader the page header. The helpers read the document structure back: top-level
 * paragraph texts, top-level tables, cell text, and whether a cell holds an image. The fixture
 * installs a fixed clock before each test and removes it afterwards, so dated lines are
 * predictable. It also fills one issuer profile and one patient, which each test changes as it
 * needs.
 */
#include "Rendery.h"

#include "common/Clock.h"
#include "data/Globals.h"
#include "printouts/PodgladStron.h"
#include "printouts/TFormCreateWydruk.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

// The texts of the body's paragraphs outside tables.
QStringList akapity(const QTextDocument &d)
{
    // Top-level tables are child frames, and there currentBlock() is invalid, so their contents
    // are skipped.
    QStringList wynik;
    for (auto it = d.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (it.currentBlock().isValid())
            wynik << it.currentBlock().text();
    }
    return wynik;
}

QList<QTextTable *> tabele(const QTextDocument &d)
{
    QList<QTextTable *> wynik;
    // Only direct children of the root frame are collected, in document order.
    for (QTextFrame *f : d.rootFrame()->childFrames()) {
        if (auto *t = qobject_cast<QTextTable *>(f))
            wynik << t;
    }
    return wynik;
}

QString komorka(QTextTable *t, int w, int k)
{
    // Selecting from the first to the last cursor position covers the whole cell. selectedText
    // joins paragraphs with QChar::ParagraphSeparator, which is why the tests split on it.
    const QTextTableCell c = t->cellAt(w, k);
    QTextCursor kursor = c.firstCursorPosition();
    kursor.setPosition(c.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return kursor.selectedText();
}

// Scans every fragment of every block in the cell and stops at the first one with an image
// character format.
bool maObraz(QTextTable *t, int w, int k)
{
    const QTextTableCell c = t->cellAt(w, k);
    for (auto it = c.begin(); !it.atEnd(); ++it) {
        for (auto f = it.currentBlock().begin(); !f.atEnd(); ++f) {
            if (f.fragment().charFormat().isImageFormat())
                return true;
        }
    }
    return false;
}

class TFormCreateWydrukTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock must be installed before any builder call that formats a date. TearDown resets
        // it to nullptr, because zegar is destroyed with the fixture.
        Clock::setInstance(&zegar);
        // Points the builder at the temporary directory where logo() writes files;
        // profil.logoBadanie later holds only a file name.
        b.FolderDokumentow = katalog.path() + QLatin1Char('/');
        profil.msc = QStringLiteral("Kraków");
        // The CR LF separates two header lines, which appear as two paragraphs of the logo table's
        // text cell.
        profil.naglowek = QStringLiteral("Przychodnia Źródło\r\nul. Długa 5");
        pacjent.nazwisko = QStringLiteral("Nowak");
        pacjent.imie = QStringLiteral("Jan");
        pacjent.pesel = QStringLiteral("80010112345");
        pacjent.data_ur = QStringLiteral("01-01-1980");
        pacjent.miejscowosc = QStringLiteral("Kraków");
        pacjent.ulica = QStringLiteral("Długa");
        pacjent.numerDomu = QStringLiteral("5");
    }
    void TearDown() override { Clock::setInstance(nullptr); }
    // Writes a solid image into the temporary directory and returns only its name, for use both
    // with filePath and as profil.logoBadanie.
    QString logo(const QString &nazwa, int szerokosc, int wysokosc)
    {
        QImage obraz(szerokosc, wysokosc, QImage::Format_RGB32);
        obraz.fill(Qt::darkBlue);
        obraz.save(katalog.filePath(nazwa));
        return nazwa;
    }

    FixedClock zegar{QDateTime(QDate(2025, 12, 31), QTime(10, 0))};
    QTemporaryDir katalog;
    TFormCreateWydruk b;
    _ReceptaWystawcaInfo profil;
    _PacjentInfo pacjent;
};

} // namespace

// With a caption, the value joins the bold caption in one left-aligned paragraph, trimmed of
// spaces and line breaks. Further lines become justified paragraphs, split on CR LF, CR or LF
// alike. With ponizej set, every value line goes below the caption, even a blank one. When caption
// and value are both empty, nothing is added.
TEST_F(TFormCreateWydrukTest, CaptionValueLinesFollowTheirRules)
{
    const struct {
        const char *podpis;
        const char *wartosc;
        bool ponizej;
        QStringList akapity;
        QList<Qt::Alignment> wyrownanie;
    } przypadki[] = {
        {"Rozpoznanie: ", "", false, {"Rozpoznanie: "}, {Qt::AlignLeft}},
        {"Rozpoznanie: ", " grypa \r\n", false, {"Rozpoznanie: grypa"}, {Qt::AlignLeft}},
        {"", "a\r\nb", false, {"a", "b"}, {Qt::AlignJustify, Qt::AlignJustify}},
        {"", "", false, {}, {}},
        {"Uwagi: ", " ", false, {"Uwagi: "}, {Qt::AlignLeft}},
        {"Uwagi: ", " ", true, {"Uwagi: ", ""}, {Qt::AlignLeft, Qt::AlignJustify}},
        {"Cel: ", "x\r\ny\rz", false, {"Cel: x", "y", "z"}, {Qt::AlignLeft, Qt::AlignJustify, Qt::AlignJustify}},
        {"Cel: ", "x\ny", true, {"Cel: ", "x", "y"}, {Qt::AlignLeft, Qt::AlignJustify, Qt::AlignJustify}},
    };
    for (const auto &p : przypadki) {
        TFormCreateWydruk budowniczy;
        budowniczy.DodajLinieOpisu(QString::fromUtf8(p.podpis), QString::fromUtf8(p.wartosc), true, p.ponizej);
        const QTextDocument &d = budowniczy.RichViewEdit1;
        if (p.akapity.isEmpty()) {
            EXPECT_TRUE(d.isEmpty()) << p.podpis << "|" << p.wartosc;
            continue;
        }
        EXPECT_EQ(akapity(d), p.akapity) << p.podpis << "|" << p.wartosc;
        // Only horizontal flags are compared, because the stored alignment may also hold vertical
        // bits.
        for (int i = 0; i < p.wyrownanie.size(); ++i)
            EXPECT_EQ(d.findBlockByNumber(i).blockFormat().alignment() & (Qt::AlignHorizontal_Mask), p.wyrownanie.at(i))
                << p.podpis << " " << i;
    }
    // The caption is the first fragment, in bold, with a top margin of 4. The value follows as a
    // second fragment of normal weight.
    TFormCreateWydruk budowniczy;
    budowniczy.DodajLinieOpisu(QStringLiteral("Rozpoznanie: "), QStringLiteral("grypa"), true, false);
    const QTextBlock akapit = budowniczy.RichViewEdit1.firstBlock();
    EXPECT_EQ(akapit.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(akapit.blockFormat().topMargin(), 4);
    auto wartosc = akapit.begin();
    ++wartosc;
    EXPECT_EQ(wartosc.fragment().text(), QStringLiteral("grypa"));
    EXPECT_EQ(wartosc.fragment().charFormat().fontWeight(), QFont::Normal);
}

// Kind 2 starts with place and date, a blank, the title and two blanks. It then adds a three-row
// patient table whose first column is a fixed 120 wide and right-aligned, with PESEL in row 2. The
// page header gets the first line of naglowek and ends with a horizontal rule.
TEST_F(TFormCreateWydrukTest, HeadOfAKindTwoDocument)
{
    b.UtworzNaglowekDokumentu(QStringLiteral("Karta informacyjna"), 2, profil, pacjent);
    const QStringList a = akapity(b.RichViewEdit1);
    EXPECT_EQ(a.mid(0, 5),
              (QStringList{QStringLiteral("Kraków, dnia 31-12-2025 r."),
                           QString(),
                           QStringLiteral("Karta informacyjna"),
                           QString(),
                           QString()}));
    const QList<QTextTable *> t = tabele(b.RichViewEdit1);
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t.first()->rows(), 3);
    EXPECT_EQ(komorka(t.first(), 2, 0), QStringLiteral("PESEL: "));
    EXPECT_EQ(komorka(t.first(), 2, 1), QStringLiteral("80010112345"));
    EXPECT_EQ(t.first()->cellAt(0, 0).firstCursorPosition().blockFormat().alignment() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(t.first()->format().columnWidthConstraints().value(0), QTextLength(QTextLength::FixedLength, 120));
    EXPECT_EQ(akapity(b.RichViewEditHeader).first(), QStringLiteral("Przychodnia Źródło"));
    EXPECT_TRUE(
        b.RichViewEditHeader.lastBlock().blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
}

// Kind 1 fills the page header, while kinds 3 and 8 clear it. Kind 3 adds a stamp box table and a
// personal data section.
TEST_F(TFormCreateWydrukTest, StampKindsEmptyThePageHeaderAndKindEightWithoutBirthDate)
{
    b.UtworzNaglowekDokumentu(QStringLiteral("Zaświadczenie"), 1, profil, pacjent);
    EXPECT_FALSE(b.RichViewEditHeader.isEmpty());
    b.UtworzNaglowekDokumentu(QStringLiteral("Informacja"), 3, profil, pacjent);
    EXPECT_TRUE(b.RichViewEditHeader.isEmpty());
    QList<QTextTable *> t = tabele(b.RichViewEdit1);
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(komorka(t.first(), 0, 0).split(QChar::ParagraphSeparator).first(),
              QStringLiteral("pieczęć jednostki wykonującej świadczenie, adres, telefon"));
    EXPECT_EQ(t.first()->cellAt(1, 0).format().toTableCellFormat().leftBorder(), 1);
    EXPECT_EQ(t.first()->cellAt(0, 1).format().toTableCellFormat().leftBorder(), 0);
    EXPECT_TRUE(akapity(b.RichViewEdit1).contains(QStringLiteral("Dane osobowe świadczeniobiorcy")));

    // Kind 1 refills the header here, so the emptiness checked after kind 8 is caused by kind 8
    // itself.
    b.UtworzNaglowekDokumentu(QStringLiteral("Zaświadczenie"), 1, profil, pacjent);
    pacjent.pesel.clear();
    pacjent.data_ur.clear();
    // Without PESEL and birth date, the age after "lat" is empty, and the patient table keeps only
    // its PESEL and address rows.
    b.UtworzNaglowekDokumentu(QStringLiteral("Skierowanie do szpitala"), 8, profil, pacjent);
    EXPECT_TRUE(b.RichViewEditHeader.isEmpty());
    EXPECT_EQ(b.PacjentSkierowania, QStringLiteral("Nowak Jan lat "));
    EXPECT_TRUE(akapity(b.RichViewEdit1).contains(QStringLiteral("Kieruję Pana/Panią Nowak Jan lat")));
    t = tabele(b.RichViewEdit1);
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t.last()->rows(), 2);
    EXPECT_EQ(komorka(t.last(), 0, 0), QStringLiteral("PESEL: "));
    EXPECT_EQ(komorka(t.last(), 1, 0), QStringLiteral("Adres: "));
}

// Kind 7 reads Material, WiekTekst and PlecTekst. The material sits in the first table's caption
// column 1 and value column 2, and age and sex are appended as rows 3 and 4 of the patient table.
TEST_F(TFormCreateWydrukTest, KindSevenHasTheMaterialTableAndAgeAndSexRows)
{
    b.Material = QStringLiteral("wycinek");
    b.WiekTekst = QStringLiteral("45");
    b.PlecTekst = QStringLiteral("mężczyzna");
    b.UtworzNaglowekDokumentu(QStringLiteral("KARTA"), 7, profil, pacjent);
    EXPECT_TRUE(akapity(b.RichViewEdit1).contains(QStringLiteral("Nr .....................")));
    const QList<QTextTable *> t = tabele(b.RichViewEdit1);
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(komorka(t.first(), 0, 1), QStringLiteral("materiał (rodzaj):"));
    EXPECT_EQ(komorka(t.first(), 0, 2), QStringLiteral("wycinek"));
    QStringList podpisy;
    for (int w = 0; w < t.last()->rows(); ++w)
        podpisy << komorka(t.last(), w, 0);
    EXPECT_EQ(podpisy, (QStringList{"Nazwisko: ", "Imię: ", "PESEL: ", "Wiek: ", "Płeć: "}));
    EXPECT_EQ(komorka(t.last(), 4, 1), QStringLiteral("mężczyzna"));
}

// Smaller logos keep their size, and larger ones shrink to width 180 with their aspect ratio kept:
// 360 × 100 → 180 × 50. A missing file gives no bytes. The file list taken before building the
// header must match afterwards, so no scaled copy is written to disk. A missing logo still
// produces the header table, with an empty logo cell.
TEST_F(TFormCreateWydrukTest, LogoIsScaledInMemoryAndAMissingOneLeavesTheCellEmpty)
{
    EXPECT_EQ(QImage::fromData(SkalujObrazDoJPG(katalog.filePath(logo("maly.png", 100, 40)), 180)).size(),
              QSize(100, 40));
    EXPECT_EQ(QImage::fromData(SkalujObrazDoJPG(katalog.filePath(logo("duzy.png", 360, 100)), 180)).size(),
              QSize(180, 50));
    EXPECT_TRUE(SkalujObrazDoJPG(katalog.filePath(QStringLiteral("brak.png")), 180).isEmpty());
    const QStringList przed = QDir(katalog.path()).entryList(QDir::Files);

    profil.logoBadanie = QStringLiteral("duzy.png");
    b.UtworzNaglowekDokumentu(QStringLiteral("Zaświadczenie"), 1, profil, pacjent);
    QList<QTextTable *> t = tabele(b.RichViewEditHeader);
    ASSERT_EQ(t.size(), 1);
    EXPECT_TRUE(maObraz(t.first(), 0, 0));
    EXPECT_EQ(komorka(t.first(), 0, 1).split(QChar::ParagraphSeparator),
              (QStringList{"Przychodnia Źródło", "ul. Długa 5"}));

    profil.logoBadanie = QStringLiteral("brak.png");
    b.UtworzNaglowekDokumentu(QStringLiteral("Zaświadczenie"), 1, profil, pacjent);
    t = tabele(b.RichViewEditHeader);
    ASSERT_EQ(t.size(), 1);
    EXPECT_FALSE(maObraz(t.first(), 0, 0));
    EXPECT_EQ(QDir(katalog.path()).entryList(QDir::Files), przed);
}

TEST_F(TFormCreateWydrukTest, EndingsByKind)
{
    b.UtworzNaglowekDokumentu(QStringLiteral("Skierowanie"), 4, profil, pacjent);
    b.DodajZakonczenie(4, QStringLiteral("czytelny podpis i pieczątka lekarza"));
    const QStringList a = akapity(b.RichViewEdit1);
    // indexOf returns -1 when the line is absent, and ASSERT_GT 0 also guarantees that podpis - 1
    // is a valid index.
    const int podpis = int(a.indexOf(QStringLiteral("czytelny podpis i pieczątka lekarza   ")));
    ASSERT_GT(podpis, 0);
    EXPECT_TRUE(a.at(podpis - 1).contains(QChar::Nbsp));
    EXPECT_TRUE(a.contains(QStringLiteral("Data zgłoszenia się pacjenta ze skierowaniem: .......................")));
    EXPECT_TRUE(a.contains(QStringLiteral("czytelny podpis pracownika pracowni diagnostycznej   ")));
    const int uwagi = int(a.indexOf(QStringLiteral("Uwagi pracowni diagnostycznej: ")));
    ASSERT_GT(uwagi, 0);
    EXPECT_EQ(a.at(uwagi + 1), QString());

    // Kind 8's ending adds a third table with place and date captions and a gray top border.
    b.UtworzNaglowekDokumentu(QStringLiteral("Skierowanie do szpitala"), 8, profil, pacjent);
    b.DodajZakonczenie(8, QStringLiteral("czytelny podpis i pieczątka lekarza"));
    const QList<QTextTable *> t = tabele(b.RichViewEdit1);
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(komorka(t.last(), 0, 1).split(QChar::ParagraphSeparator).last(), QStringLiteral("(miejscowość, data)"));
    EXPECT_EQ(t.last()->cellAt(1, 0).format().toTableCellFormat().topBorderBrush().color(), QColor(128, 128, 128));
    EXPECT_TRUE(akapity(b.RichViewEdit1).contains(QStringLiteral("Informacja dla lekarza kierującego")));
}
