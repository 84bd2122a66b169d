/*
 * Checks the drawing of prescription blanks and booklet covers. Small checks cover the
 * RysowanieBlankietu helpers, the starting values of _DaneRecepty and _PrzelewDane, the cover rows
 * and steps of OkladkaBloczka, and the page range choice of ZakresWydruku. The fixture's
 * RysunekBlankietu draws a whole _Blankiet, then reports the barcodes drawn, the text, the top of
 * a word and the box of each text line. KodowanyBlankiet builds a coded blank with every switch
 * on, and each layout case starts from it and changes one field.
 */
#include "RysunekBlankietu.h"

#include "blanks/Blankiet.h"
#include "blanks/OkladkaBloczka.h"
#include "blanks/OpcjeDrukuBlankietow.h"
#include "blanks/PrzelewDane.h"
#include "blanks/RysowanieBlankietu.h"
#include "printouts/ZakresWydruku.h"
#include "support/ZegarTestowy.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace RysowanieBlankietu;

namespace {

// Blank number drawn as the first barcode and used as the start of a cover's range. Its third and
// fourth digits, "07", are the branch checked below.
const QString kNumer = QStringLiteral("2107000000000000123485");

// A coded blank with PESEL, REGON, doctor number, lines, branch and footer all set, at 100% scale,
// so every optional element is drawn.
_Blankiet KodowanyBlankiet()
{
    _Blankiet b;
    b.Opcje = RysunekBlankietu::TypoweOpcje();
    b.recepta.numer_blankietu = kNumer;
    b.recepta.PacjentPESEL = QStringLiteral("80010112345");
    b.recepta.sw_regon = QStringLiteral("123456785");
    b.recepta.lek_pwz = QStringLiteral("1234567");
    b.recepta.lek_nazwa = QStringLiteral("Jan Kowalski");
    b.DrukujOddzial = true;
    b.DrukujNumerPWZ = true;
    b.RysujLinie = true;
    b.Stopka1 = QStringLiteral("wydruk własny");
    b.Skala = 100;
    return b;
}

// A coded booklet's cover with its receipt: booklet nr of liczba, 100 blanks from kNumer.
_Blankiet OkladkaKodowana(int nr, int liczba)
{
    _Blankiet b = KodowanyBlankiet();
    b.recepta.okladka = true;
    b.recepta.nr_bloczka = nr;
    b.recepta.liczba_bloczkow = liczba;
    b.recepta.numer_ostatni = QStringLiteral("2107000000000000124488");
    b.recepta.liczba_w_bloczku = QStringLiteral("100");
    b.recepta.pokwitowanie = true;
    return b;
}

// The bounding box of what was painted on a white image.
QRect Pomalowane(const QImage &obraz)
{
    // A null QRect united with a 1x1 rect becomes that rect, so the first painted pixel seeds the
    // box. An all-white image gives a null rect.
    QRect r;
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x)
            if (obraz.pixel(x, y) != qRgb(255, 255, 255))
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

TEST(RysowanieBlankietu, SmallHelpers)
{
    // Colour goes in as uppercase hex. KolorZWartosci reads the integer as 0xBBGGRR, so 0x0080FF
    // is red 255, green 128, blue 0.
    EXPECT_EQ(TekstHTMLWKolorze(QStringLiteral("x"), QColor(255, 128, 0)),
              QStringLiteral("<FONT color=\"#FF8000\">x</FONT>"));
    EXPECT_EQ(OpcjeDrukuBlankietow::KolorZWartosci(0x0080FF), QColor(255, 128, 0));
    // Mm rounds millimetres to dots: 1 mm at 300 dpi is about 11.8 and gives 12, and 6 mm is about
    // 70.9 and gives 71.
    EXPECT_EQ(Mm(1, 300), 12);
    EXPECT_EQ(Mm(1, 300) / 3, 4) << "thick lines at 300 dpi";
    EXPECT_EQ(Mm(6, 300), 71);

    _DaneRecepty d;
    // KodLekarza drops the hyphen and prefixes the digits as these cases show; an empty number
    // gives an empty code.
    const QList<QPair<QString, QString>> pwz = {
        {"12-345", "300012345"}, {"1234567", "301234567"}, {"12345678", "3012345678"}, {"", ""}};
    for (const auto &[numer, kod] : pwz) {
        d.lek_pwz = numer;
        EXPECT_EQ(d.KodLekarza(), kod) << qPrintable(numer);
    }
    // DopiszCyfreKontrolna appends one digit: 13 digits become 14.
    EXPECT_EQ(DopiszCyfreKontrolna(QStringLiteral("2123456785000")).size(), 14);
}

TEST(RysowanieBlankietu, PictureFittedKeepingItsAspect)
{
    QTemporaryDir katalog;
    // A 400x100 image in a 100x100 box fills 100x25 at the top left. A 100x400 image fills 25x100
    // and is centred across, since (100 - 25) / 2 = 37.5 puts it at x = 37.
    const QList<QPair<QSize, QRect>> przypadki = {{{400, 100}, {0, 0, 100, 25}}, {{100, 400}, {37, 0, 25, 100}}};
    for (const auto &[rozmiar, oczekiwany] : przypadki) {
        QImage logo(rozmiar, QImage::Format_RGB32);
        logo.fill(Qt::black);
        const QString plik = katalog.filePath(QStringLiteral("logo.png"));
        ASSERT_TRUE(logo.save(plik));
        QImage plotno(100, 100, QImage::Format_RGB32);
        plotno.fill(Qt::white);
        QPainter p(&plotno);
        EXPECT_TRUE(RysujObrazWProstokacie(p, plik, 0, 0, 100, 100, true));
        p.end();
        EXPECT_EQ(Pomalowane(plotno), oczekiwany);
    }
    QImage plotno(10, 10, QImage::Format_RGB32);
    QPainter p(&plotno);
    // An empty path or a missing file makes the call return false.
    EXPECT_FALSE(RysujObrazWProstokacie(p, QString(), 0, 0, 10, 10, true));
    EXPECT_FALSE(RysujObrazWProstokacie(p, katalog.filePath(QStringLiteral("brak.png")), 0, 0, 10, 10, true));
}

// The code covers what lies under it: within its width and height every pixel is a black bar or a
// white space, and nothing outside is painted.
TEST(RysowanieBlankietu, BarcodeSpacesAreWhiteOverWhatLiesBelow)
{
    const QString dane = QStringLiteral("2107000000000000123485");
    const int modul = 2;
    const QRect kod(5, 3, SzerokoscKodu(dane, modul), 12);
    QImage plotno(kod.right() + 6, kod.bottom() + 4, QImage::Format_RGB32);
    // The background is dark gray, so that the white spaces of the code can be told from untouched
    // pixels.
    plotno.fill(Qt::darkGray);
    QPainter p(&plotno);
    RysujKod(p, dane, modul, kod.left(), kod.top(), kod.height());
    p.end();
    int biale = 0;
    for (int y = 0; y < plotno.height(); ++y) {
        for (int x = 0; x < plotno.width(); ++x) {
            const QRgb piksel = plotno.pixel(x, y);
            if (!kod.contains(x, y)) {
                // Anything outside the code's rectangle must keep the background colour.
                ASSERT_EQ(piksel, QColor(Qt::darkGray).rgb()) << x << "," << y;
                continue;
            }
            ASSERT_TRUE(piksel == qRgb(0, 0, 0) || piksel == qRgb(255, 255, 255)) << x << "," << y;
            biale += piksel == qRgb(255, 255, 255);
        }
    }
    // At least one white pixel proves that the spaces are painted, not left showing what lies
    // below.
    EXPECT_GT(biale, 0);
}

TEST(Blankiet, RecordsStartAsTheFormsExpect)
{
    const _DaneRecepty d;
    EXPECT_EQ(d.recepty_puste, 0);
    EXPECT_EQ(d.recepty_ilosc, 300);
    EXPECT_TRUE(d.lek_drukuj && d.sw_drukuj && d.sw_drukuj_regon);
    EXPECT_EQ(d.lek_pwzkod, QStringLiteral("TAK"));
    EXPECT_EQ(d.sw_drukuj_kodnfz, 1);
    EXPECT_FALSE(d.okladka || d.pusty);

    {
        // With the test clock in January, the declaration period is month 12 of the year before,
        // as the expected string shows. The clock is restored at the end of the block.
        const TestSupport::ZegarTestowy styczen(QDateTime(QDate(2026, 1, 15), QTime(10, 0)));
        EXPECT_EQ(_PrzelewDane().deklaracja, QStringLiteral("122025"));
    }

    QList<_DaneRecepty> pozycje(3);
    pozycje[0].okladka = pozycje[1].okladka = true;
    pozycje[1].liczba_bloczkow = 4;
    // Only covers without a total get the value: -1 leaves cover 0 at -1, and 12 then sets it
    // while cover 1 keeps its 4.
    PrzypiszDoOznaczonych(pozycje, -1);
    EXPECT_EQ(pozycje[0].liczba_bloczkow, -1);
    PrzypiszDoOznaczonych(pozycje, 12);
    EXPECT_EQ(pozycje[0].liczba_bloczkow, 12);
    EXPECT_EQ(pozycje[1].liczba_bloczkow, 4) << "a cover with a total keeps it";
    EXPECT_EQ(pozycje[2].liczba_bloczkow, -1) << "blanks are untouched";
}

TEST(OkladkaBloczka, RowTexts)
{
    _DaneRecepty d;
    struct Tytul {
        int nr, liczba, rodzaj;
        const char *tekst;
    };
    // The title row gives "nr/liczba" when both are set and only nr when liczba is -1, and drops
    // the number part when nr is -1. A non-zero recepty_puste switches the title to the non-coded
    // wording.
    const QList<Tytul> tytuly = {
        {3, 12, 0, "<b>Bloczek recept kodowanych. Nr bloczka: 3/12</b>"},
        {3, -1, 0, "<b>Bloczek recept kodowanych. Nr bloczka: 3</b>"},
        {-1, 12, 0, "<b>Bloczek recept kodowanych. </b>"},
        {1, 2, 10, "<b>Bloczek recept niekodowanych. Nr bloczka: 1/2</b>"},
    };
    for (const Tytul &t : tytuly) {
        d.nr_bloczka = t.nr;
        d.liczba_bloczkow = t.liczba;
        d.recepty_puste = t.rodzaj;
        EXPECT_EQ(OkladkaBloczka::Wiersze(d, false, Qt::black, Qt::black).at(0), QString::fromUtf8(t.tekst));
    }
    // The HTML characters in the name must be escaped in row 4, which is coloured with the first
    // colour argument.
    d.sw_nazwa = QStringLiteral("Przychodnia <b>&</b>");
    d.lek_pwz = QStringLiteral("1234567");
    const QStringList wiersze = OkladkaBloczka::Wiersze(d, true, QColor(255, 0, 0), Qt::black);
    EXPECT_EQ(wiersze.size(), 26);
    EXPECT_TRUE(wiersze.at(4).startsWith(QStringLiteral("<FONT color=\"#FF0000\"><p align=\"center\">Przychodnia "
                                                        "&lt;b&gt;&amp;&lt;/b&gt;<BR>")));
    EXPECT_TRUE(wiersze.at(18).endsWith(QStringLiteral("<FONT color=\"#000000\">Numer telefonu:</FONT>")));
    EXPECT_TRUE(wiersze.at(1).isEmpty());

    // Each cover step is either HTML text or a barcode. A barcode is shown as "kod " plus its
    // number, so one list compares both kinds.
    const auto teksty = [](const _DaneRecepty &r) {
        QStringList t;
        for (const auto &k : OkladkaBloczka::Kroki(r))
            t << (k.kod.isEmpty() ? k.html : QStringLiteral("kod ") + k.kod);
        return t;
    };
    d.recepty_puste = 10;
    d.liczba_w_bloczku = QStringLiteral("50");
    EXPECT_EQ(teksty(d), QStringList{QStringLiteral("<B>Liczba recept niekodowanych</B>: 50")});
    d.pokwitowanie = true;
    // The receipt adds four steps to the single count line of a non-coded cover.
    EXPECT_EQ(teksty(d).size(), 5);
    EXPECT_EQ(teksty(d).last(), QStringLiteral("        (imię i nazwisko oraz podpis osoby odbierającej)"));
    d.recepty_puste = 0;
    d.pokwitowanie = false;
    d.numer_blankietu = kNumer;
    // A coded cover with a number has 6 steps, and its barcode is the fourth.
    EXPECT_EQ(teksty(d).at(3), QStringLiteral("kod ") + kNumer);
    EXPECT_EQ(teksty(d).size(), 6);
}

TEST(ZakresWydruku, RangeChoice)
{
    ZakresWydruku z;
    z.LiczbaStron = 5;
    // With a first argument of 4, Od above Do is rejected with the message, and Zakres keeps its
    // previous value of 1.
    EXPECT_EQ(z.Ustaw(4, 4, 2),
              QStringLiteral("Błędny zakres stron. Wartość w polu [Od] jest większa niż wartość w polu [Do]!"));
    EXPECT_EQ(z.Zakres, 1) << "nothing changes";
    EXPECT_TRUE(z.Ustaw(4, 2, 4).isEmpty());
    EXPECT_EQ(z.StronaOd, 2);
    EXPECT_EQ(z.StronaDo, 4);
    // With a first argument of 2, the spin values 9 and 1 are not checked, so no error is
    // returned.
    EXPECT_TRUE(z.Ustaw(2, 9, 1).isEmpty()) << "the spin edits count only for a range";
}

class BlankietNaStronie : public ::testing::Test
{
protected:
    // One drawing reused by each Rysuj call; Kody, Tekst, GoraSlowa and Linie report the last
    // blank drawn.
    RysunekBlankietu rysunek;
};

TEST_F(BlankietNaStronie, CodedBlankWithEverySwitchOn)
{
    _Blankiet b = KodowanyBlankiet();
    ASSERT_TRUE(rysunek.Rysuj(b));
    // Four barcodes: the blank number, and the PESEL, REGON-based and doctor codes, each with a
    // check digit. The doctor code matches KodLekarza("1234567") from SmallHelpers. Both lists are
    // sorted because the drawing order is not compared.
    QStringList oczekiwane = {kNumer,
                              DopiszCyfreKontrolna(QStringLiteral("80010112345")),
                              DopiszCyfreKontrolna(QStringLiteral("2123456785000")),
                              DopiszCyfreKontrolna(QStringLiteral("301234567"))};
    oczekiwane.sort();
    EXPECT_EQ(rysunek.Kody(), oczekiwane);
    const QString tekst = rysunek.Tekst();
    for (const char *napis : {"Recepta",
                              "Uprawnienia",
                              "Odpłatność",
                              "Świadczeniodawca",
                              "Pacjent",
                              "Rp",
                              "Data realizacji",
                              "Dane i podpis osoby uprawnionej",
                              "Dane podmiotu drukującego",
                              "wydruk własny",
                              "Jan Kowalski",
                              "123456785",
                              "1234567"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(napis))) << napis;
    // A negative result would mean the word was not drawn.
    EXPECT_GE(rysunek.GoraSlowa(QStringLiteral("07")), 0) << "branch: digits 3 and 4 of the number";
}

TEST_F(BlankietNaStronie, LayoutsAndSwitches)
{
    struct Przypadek {
        const char *opis;
        std::function<void(_Blankiet &)> zmiana;
        QStringList sa;
        QStringList nieMa;
    };
    // Each case changes the coded blank; the strings in sa must be drawn and those in nieMa must
    // not.
    const QList<Przypadek> przypadki = {
        {"21st digit 9",
         [](_Blankiet &b) { b.recepta.numer_blankietu = QStringLiteral("2107000000000000123495"); },
         {"Rpw", "Dane i podpis lekarza"},
         {"realizacji"}},
        {"NRL layout",
         [](_Blankiet &b) {
             b.recepta.recepty_puste = 2;
             b.recepta.numer_blankietu.clear();
         },
         {"Pacjent"},
         {"Uprawnienia", "Odpłatność", "Świadczeniodawca"}},
        {"no lines",
         [](_Blankiet &b) { b.RysujLinie = false; },
         {"Jan Kowalski", "2107000000000000123485"},
         {"Recepta", "Pacjent", "Uprawnienia", "Dane podmiotu"}},
        {"branch always",
         [](_Blankiet &b) {
             b.DrukujOddzial = false;
             b.recepta.sw_drukuj_kodnfz = 2;
         },
         {"07"},
         {}},
        {"branch never", [](_Blankiet &b) { b.recepta.sw_drukuj_kodnfz = 3; }, {}, {"07"}},
    };
    for (const Przypadek &przypadek : przypadki) {
        _Blankiet b = KodowanyBlankiet();
        przypadek.zmiana(b);
        ASSERT_TRUE(rysunek.Rysuj(b));
        const QString tekst = rysunek.Tekst();
        const QStringList slowa = tekst.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (const QString &s : przypadek.sa)
            EXPECT_TRUE(tekst.contains(s)) << przypadek.opis << ": " << qPrintable(s);
        for (const QString &s : przypadek.nieMa)
            EXPECT_FALSE(s.size() == 2 ? slowa.contains(s) : tekst.contains(s))
                << przypadek.opis << ": " << qPrintable(s);
    }
    _Blankiet bezLinii = KodowanyBlankiet();
    bezLinii.RysujLinie = false;
    ASSERT_TRUE(rysunek.Rysuj(bezLinii));
    // Turning lines off still draws all four barcodes of the coded blank.
    EXPECT_EQ(rysunek.Kody().size(), 4) << "barcodes stay without lines";
}

TEST_F(BlankietNaStronie, FooterHeadingStandsByItsLines)
{
    // -1 marks the first pass, which has no earlier heading to compare with.
    double poprzednia = -1;
    for (const QStringList &stopki : {QStringList{"", ""}, QStringList{"jedna", ""}, QStringList{"jedna", "druga"}}) {
        _Blankiet b = KodowanyBlankiet();
        b.Stopka1 = stopki.at(0);
        b.Stopka2 = stopki.at(1);
        ASSERT_TRUE(rysunek.Rysuj(b));
        const double naglowek = rysunek.GoraSlowa(QStringLiteral("drukującego"));
        ASSERT_GE(naglowek, 0);
        // With no footer lines or one, the heading stays at the same height; a second line moves
        // it one line up, to a smaller y.
        if (stopki.at(1).isEmpty() && poprzednia >= 0) {
            EXPECT_DOUBLE_EQ(naglowek, poprzednia) << "none or one line: two footer lines above the bottom";
        }
        if (!stopki.at(1).isEmpty()) {
            EXPECT_LT(naglowek, poprzednia) << "two lines: one line higher";
        }
        if (!stopki.at(0).isEmpty()) {
            // The first footer line is drawn below the heading.
            EXPECT_GT(rysunek.GoraSlowa(QStringLiteral("jedna")), naglowek);
        }
        poprzednia = naglowek;
    }
}

TEST_F(BlankietNaStronie, CodedCoverShowsItsRangeAndBarcodes)
{
    _Blankiet b = OkladkaKodowana(3, 12);
    ASSERT_TRUE(rysunek.Rysuj(b));
    // The cover's two barcodes are the first and last numbers of the booklet's range.
    QStringList oczekiwane = {kNumer, QStringLiteral("2107000000000000124488")};
    EXPECT_EQ(rysunek.Kody(), oczekiwane);
    const QString tekst = rysunek.Tekst();
    for (const char *napis : {"3/12",
                              "Zakres numerów recept",
                              "(liczba sztuk: 100)",
                              "Pokwitowanie odbioru recept",
                              "Recepty przeznaczone dla:"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(napis))) << napis;
    EXPECT_FALSE(tekst.contains(QStringLiteral("Uprawnienia"))) << "a cover has none of the blank's labels";
}

// On a blank 89 mm wide the title of either cover wraps ("Bloczek recept kodowanych. Nr bloczka:
// 1/4"); no text is printed over another, down to the receipt's last line.
TEST_F(BlankietNaStronie, NoTextOfANarrowCoverIsPrintedOverAnother)
{
    // rodzaj 0 gives a coded cover and 10 a non-coded one; both are drawn at a width of 89 mm.
    for (const int rodzaj : {0, 10}) {
        _Blankiet b = OkladkaKodowana(1, 4);
        b.Opcje.RecSzer = 89;
        b.recepta.recepty_puste = rodzaj;
        b.recepta.sw_nazwa = QStringLiteral("Przychodnia Rodzinna");
        b.recepta.sw_linia1 = QStringLiteral("ul. Długa 1");
        ASSERT_TRUE(rysunek.Rysuj(b));
        // "1/4" below "Bloczek" shows that the title wrapped.
        EXPECT_GT(rysunek.GoraSlowa(QStringLiteral("1/4")), rysunek.GoraSlowa(QStringLiteral("Bloczek"))) << rodzaj;
        const QList<RysunekBlankietu::Linia> linie = rysunek.Linie();
        ASSERT_GT(linie.size(), 10) << rodzaj;
        // Every pair of text line boxes is compared, so any overlap names both lines.
        for (qsizetype i = 0; i < linie.size(); ++i)
            for (qsizetype j = i + 1; j < linie.size(); ++j)
                EXPECT_FALSE(linie.at(i).ramka.intersects(linie.at(j).ramka))
                    << rodzaj << ": \"" << linie.at(i).tekst.toStdString() << "\" and \""
                    << linie.at(j).tekst.toStdString() << "\"";
    }
}

// Laid out for a resolution twice the page's (as on a device whose dots are finer across than down, the layout
// taking the finer one), a coded cover's two barcodes, 6 mm of that resolution, are taller than the rows of text they
// stand in, which the page's font keeps: the texts below each move down by as much, so none is printed over a
// barcode's number.
TEST_F(BlankietNaStronie, TheTextsBelowACoversBarcodeTallerThanItsRowsMoveDown)
{
    _Blankiet b = OkladkaKodowana(1, 4);
    // The second argument is the layout resolution, here twice the page's.
    ASSERT_TRUE(rysunek.Rysuj(b, 600));
    const QList<RysunekBlankietu::Linia> linie = rysunek.Linie();
    for (const QString &kod : {kNumer, b.recepta.numer_ostatni}) {
        SCOPED_TRACE(kod.toStdString());
        // The text line whose text equals the barcode number is that barcode's printed number; its
        // box must touch no other line.
        const auto numer = std::find_if(
            linie.cbegin(), linie.cend(), [&kod](const RysunekBlankietu::Linia &l) { return l.tekst == kod; });
        ASSERT_NE(numer, linie.cend()) << "no barcode's number";
        for (const RysunekBlankietu::Linia &l : linie) {
            if (l.tekst != kod) {
                EXPECT_FALSE(numer->ramka.intersects(l.ramka)) << "\"" << l.tekst.toStdString() << "\"";
            }
        }
    }
}

TEST_F(BlankietNaStronie, StampBytesPrintAsCentralEuropeanWhateverTheFontCharset)
{
    // Saved on a system whose fonts said Western or Cyrillic, the bytes still hold cp1250 letters.
    for (const char *charset : {"0", "204", "238"}) {
        // The RTF marks the font charset as each value in turn, but the escaped bytes must always
        // come out as the same Polish letters.
        _Blankiet b = KodowanyBlankiet();
        b.recepta.DANE_SW_RTF = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset%1 "
                                               "DejaVu Sans;}}\\pard\\qc\\f0\\fs20 Przychodnia \\'b3\\'b9\\'e6\\par}")
                                    .arg(QLatin1String(charset));
        ASSERT_TRUE(rysunek.Rysuj(b));
        EXPECT_TRUE(rysunek.Tekst().contains(QStringLiteral("Przychodnia łąć"))) << charset;
    }
}
