/*
 * Tests the drawing of set elements, lines and images. Each test draws through
 * RysujElementZestawu, RysujLinieZestawu or RysujObraz onto a white image or a PDF built by
 * Rendery, then compares the returned value with the ink found in the result. Most text placement
 * is measured at K 10, where 1 mm is 10 px, by the bounding box of non-white pixels. Line
 * thickness and dash lengths are measured by pixel runs, and wrapped text by the word boxes
 * pdftotext reports. KolorGdiPlus is checked by direct value comparisons.
 */
#include "printouts/RysowanieElementow.h"
#include "Rendery.h"
#include "printouts/CzcionkaKomorki.h"
#include "data/ZestawDomyslny.h"
#include "support/TestSupport.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Rendery;

namespace {

// Only size, alignment and the two margins are set, and the other fields keep their defaults. The
// tests below expect alignment 0 to draw left, 1 centred, 2 right, and 5 to leave no ink.
_ReceptaParamItem Element(double rozmiar, int align, double mx, double my)
{
    _ReceptaParamItem item;
    item.FontSize = rozmiar;
    item.Align = align;
    item.MarginX = mx;
    item.MarginY = my;
    return item;
}

// zwrot holds the value RysujElementZestawu returned, so it can be compared with the ink drawn in
// obraz.
struct Wynik {
    QImage obraz;
    double zwrot = 0;
};

// One text item on a 60 x 40 mm image at K 10: area X 50 px, W 400 px, reference line 100 px.
Wynik RysujElement(const _ReceptaParamItem &item, const QString &tekst, bool ponizej, bool zawijaj, double K = 10)
{
    // w is captured by reference, so the callback can store the return value while it paints.
    Wynik w;
    w.obraz = Obraz(60, 40, K, [&](QPainter &p, double k) {
        w.zwrot = RysujElementZestawu(p, 50, 100, 400, ponizej, item, k, tekst, zawijaj);
    });
    return w;
}

} // namespace

// At K = 600/25.4 ≈ 23.62, the expected cell height is trunc(size × K): 3.0 mm → 70 px, 3.5 mm →
// 82 px, 5.0 mm → 118 px.
TEST(RysowanieElementow, KomorkaTahomaJestWysokosciaFontSize)
{
    // Accented capitals and descenders fill the cell; the baseline sits at the cell's ascent share.
    const double K = 600 / 25.4;
    for (const double rozmiar : {3.0, 3.5, 5.0}) {
        for (const auto &[bold, italic] : {std::pair{false, false}, {true, false}, {false, true}}) {
            _ReceptaParamItem item = Element(rozmiar, 0, 0, 0);
            item.Bold = bold;
            item.Italic = italic;
            QImage obraz = Obraz(30, 10, K, [&](QPainter &p, double k) {
                // The text is drawn below y = K, so the cell starts 1 mm down; gora = trunc(K) =
                // 23 is that row as an integer.
                RysujElementZestawu(p, 0, k, 30 * k, true, item, k, QStringLiteral("ŻÉĄgjłś"), false);
            });
            const CzcionkaKomorki c = CzcionkaKomorki::Dla(item, K, &obraz);
            EXPECT_EQ(QFontInfo(c.font).family(), QStringLiteral("Tahoma"));
            EXPECT_EQ(c.komorka, std::trunc(rozmiar * K));
            const int gora = static_cast<int>(K);
            const QRect obrys = Obrys(obraz);
            const std::string opis = std::to_string(rozmiar) + (bold ? " bold" : "") + (italic ? " italic" : "");
            EXPECT_GE(obrys.top(), gora) << opis;
            EXPECT_LE(obrys.bottom(), gora + c.komorka) << opis;
            // Accented capitals above and descenders below must together span at least 85% of the
            // cell.
            EXPECT_GE(obrys.height(), 0.85 * c.komorka) << opis;

            const QImage h = Obraz(30, 10, K, [&](QPainter &p, double k) {
                RysujElementZestawu(p, 0, k, 30 * k, true, item, k, QStringLiteral("HH"), false);
            });
            // "HH" has no descenders, so the row after its lowest ink is the baseline. It must lie
            // within 1.5 px of the cell top plus bazowa.
            EXPECT_NEAR(Obrys(h).bottom() + 1, gora + c.bazowa, 1.5) << opis;
        }
    }
}

TEST(RysowanieElementow, PolozenieTekstu)
{
    struct Przypadek {
        const char *nazwa;
        _ReceptaParamItem item;
        QString tekst;
        bool ponizej, zawijaj;
        double zwrot; // the result
        int goraMin;  // ink within [goraMin, dolMax) vertically, -1: no ink at all
        int dolMax;
    };
    // At K 10, the 0.6 mm margin is 6 px and one 3.5 mm line is 35 px. Below the reference line at
    // 100, text starts at 106 and the return is 141; above it, text spans 59 to 94 and the return
    // is 94. Two wrapped lines return 106 + 70 = 176. Alignment 5 draws nothing, returning 141
    // unwrapped but 106 wrapped. CR LF text wrapped above still takes one line.
    const Przypadek przypadki[] = {
        {"ponizej", Element(3.5, 0, 3, 0.6), QStringLiteral("ŻółćĘg"), true, false, 141, 106, 141},
        {"powyzej", Element(3.5, 0, 3, 0.6), QStringLiteral("ŻółćĘg"), false, false, 94, 59, 94},
        {"pusty", Element(3.5, 0, 3, 0.6), QString(), true, false, 141, -1, 0},
        {"align 5", Element(3.5, 5, 3, 0.6), QStringLiteral("Tekst"), true, false, 141, -1, 0},
        {"align 5 zawijany", Element(3.5, 5, 3, 0.6), QStringLiteral("Tekst"), true, true, 106, -1, 0},
        {"zawijany CR LF", Element(3.5, 0, 3, 0.6), QStringLiteral("Pierwsza\r\nDruga"), true, true, 176, 106, 176},
        {"zawijany powyzej jest jedna linia",
         Element(3.5, 0, 3, 0.6),
         QStringLiteral("A\r\nB"),
         false,
         true,
         94,
         59,
         94},
    };
    for (const Przypadek &p : przypadki) {
        const Wynik w = RysujElement(p.item, p.tekst, p.ponizej, p.zawijaj);
        EXPECT_DOUBLE_EQ(w.zwrot, p.zwrot) << p.nazwa;
        const QRect obrys = Obrys(w.obraz);
        // -1 in goraMin marks a case that must leave the image blank.
        if (p.goraMin < 0) {
            EXPECT_TRUE(obrys.isNull()) << p.nazwa;
            continue;
        }
        ASSERT_FALSE(obrys.isNull()) << p.nazwa;
        EXPECT_GE(obrys.top(), p.goraMin) << p.nazwa;
        EXPECT_LT(obrys.bottom(), p.dolMax) << p.nazwa;
        EXPECT_GT(obrys.bottom(), p.dolMax - 20) << p.nazwa; // the descender reaches the cell's lower part
    }
}

// The 3 mm margin is 30 px, so left-aligned ink starts near 50 + 30 = 80, and the centre of the
// 400 px area is 250.
TEST(RysowanieElementow, WyrownaniePoziome)
{
    // Right: the ink ends 30 px before the area's right edge (450); centred: around 250.
    const QRect prawy = Obrys(RysujElement(Element(3.5, 2, 3, 0.6), QStringLiteral("HH"), true, false).obraz);
    EXPECT_NEAR(prawy.right() + 1, 420, 3);
    const QRect srodek = Obrys(RysujElement(Element(3.5, 1, 3, 0.6), QStringLiteral("HH"), true, false).obraz);
    EXPECT_NEAR((srodek.left() + srodek.right() + 1) / 2.0, 250, 2);
    const QRect lewy = Obrys(RysujElement(Element(3.5, 0, 3, 0.6), QStringLiteral("HH"), true, false).obraz);
    EXPECT_NEAR(lewy.left(), 80, 3);
    // The wrapping path must honour right alignment in the same way as the single-line path.
    const QRect zawijanyPrawy = Obrys(RysujElement(Element(3.5, 2, 3, 0.6), QStringLiteral("HH"), true, true).obraz);
    EXPECT_NEAR(zawijanyPrawy.right() + 1, 420, 3);
}

// Two hundred W's are far wider than the 340 px between the margins. The return of 141 and ink
// ending above 141 show that only one line was laid out and the word was clipped, not broken.
TEST(RysowanieElementow, DlugieSlowoNieJestLamaneLeczPrzyciete)
{
    const QString slowo(200, QLatin1Char('W'));
    const Wynik w = RysujElement(Element(3.5, 0, 3, 0.6), slowo, true, true);
    EXPECT_DOUBLE_EQ(w.zwrot, 141);
    const QRect obrys = Obrys(w.obraz);
    EXPECT_LE(obrys.right(), 419); // the rectangle ends at 50 + 30 + 400 - 60
    EXPECT_GE(obrys.right(), 410);
    EXPECT_LT(obrys.bottom(), 141);
}

// The check runs on a PDF because it concerns the text itself. pdftotext must report "A", "&" and
// "B" as three separate, non-overlapping words in order, which shows the ampersand was drawn as a
// character when wrapping.
TEST(RysowanieElementow, AmpersandZawijanyJestRysowany)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("amp.pdf"));
    ASSERT_TRUE(Pdf(plik, 60, 40, [](QPainter &p, double K) {
        RysujElementZestawu(p, 0, 0, 60 * K, true, Element(3.5, 0, 3, 3), K, QStringLiteral("A & B"), true);
    }));
    const QList<Slowo> slowa = SlowaPdf(plik);
    ASSERT_EQ(slowa.size(), 3);
    EXPECT_EQ(slowa.at(0).tekst + QLatin1Char(' ') + slowa.at(1).tekst + QLatin1Char(' ') + slowa.at(2).tekst,
              QStringLiteral("A & B"));
    EXPECT_LT(slowa.at(0).x1, slowa.at(1).x0);
    EXPECT_LT(slowa.at(1).x1, slowa.at(2).x0);
}

// Lines run along y = 50 px across the 20 mm width. Solid line type 1 at K 10 must be a single
// pixel thick in column 100. Dashed type 2 at K 20 must be 2 px thick, and every run along row 49
// except the last, cut by the edge, must be 20 px.
TEST(RysowanieElementow, Linie)
{
    _ReceptaParamSet zestaw = ZestawFabryczny(QStringLiteral("L"));
    zestaw.CiagaPrzerywana = 0.05;
    zestaw.PrzerywanaGrubosc = 0.1;
    zestaw.PrzerywanaSpace = 0.5;
    zestaw.PrzerywanaUkryj = false;
    auto linia = [&](int rodzaj, double K) {
        return Obraz(
            20, 10, K, [&](QPainter &p, double k) { RysujLinieZestawu(p, zestaw, 0, 50, 20 * k, 50, rodzaj, k); });
    };
    EXPECT_EQ(PrzebiegiKolumny(linia(1, 10), 100), QList<int>({1}));

    const QImage przerywana = linia(2, 20);
    EXPECT_EQ(PrzebiegiKolumny(przerywana, 10), QList<int>({2}));
    const QList<int> kreski = PrzebiegiWiersza(przerywana, 49);
    ASSERT_GE(kreski.size(), 10);
    for (qsizetype i = 0; i + 1 < kreski.size(); ++i) {
        EXPECT_EQ(kreski.at(i), 20) << i;
    }

    // PrzerywanaUkryj hides the dashed type, and types 0, 4 and -1 never draw.
    zestaw.PrzerywanaUkryj = true;
    EXPECT_TRUE(Obrys(linia(2, 20)).isNull());
    for (const int rodzaj : {0, 4, -1}) {
        EXPECT_TRUE(Obrys(linia(rodzaj, 20)).isNull()) << rodzaj;
    }
    // A negative CiagaPrzerywana still produces a visible solid line.
    zestaw.CiagaPrzerywana = -0.3;
    EXPECT_FALSE(Obrys(linia(1, 20)).isNull());
}

// The values show the low byte as red and the third byte as blue, with -1 as white. Values whose
// top byte is 0xFF are read as system colours: an unknown one gives black, and the result is
// always opaque.
TEST(RysowanieElementow, KolorGdiPlus)
{
    EXPECT_EQ(KolorGdiPlus(-1), QColor(255, 255, 255));
    EXPECT_EQ(KolorGdiPlus(255), QColor(255, 0, 0));
    EXPECT_EQ(KolorGdiPlus(0x00FF0000), QColor(0, 0, 255));
    EXPECT_EQ(KolorGdiPlus(0), QColor(0, 0, 0));
    EXPECT_EQ(KolorGdiPlus(static_cast<int>(0xFF0000FE)), QColor(0, 0, 0)); // an unknown system colour
    EXPECT_EQ(KolorGdiPlus(static_cast<int>(0xFF000005)).alpha(), 255);
}

// Every source image is solid black, so the ink bounding box is exactly the drawn rectangle. The
// 100.7 × 100.9 px box yields 100 × 50 for the 2:1 image at the box's top, and 50 × 100 for the
// 1:2 image centred horizontally at x 35. Every failure case must return false and leave the image
// blank.
TEST(RysowanieElementow, Obraz)
{
    QTemporaryDir dir;
    auto plik = [&](const QString &nazwa, int w, int h) {
        QImage obraz(w, h, QImage::Format_RGB32);
        obraz.fill(Qt::black);
        const QString sciezka = dir.filePath(nazwa);
        obraz.save(sciezka);
        return sciezka;
    };
    struct Przypadek {
        QString sciezka;
        bool wynik;
        QRect obrys;
    };
    const QString szeroki = plik(QStringLiteral("szeroki.png"), 200, 100);
    // A copy cut to 60 bytes keeps the start of a valid file but loses its data.
    QFile::copy(szeroki, dir.filePath(QStringLiteral("uciety.png")));
    QFile uciety(dir.filePath(QStringLiteral("uciety.png")));
    uciety.resize(60);
    // A directory named like an image tests a path that exists but is not a file.
    QDir(dir.path()).mkdir(QStringLiteral("folder.png"));
    // A PNG header of 60000 x 60000 pixels: refused by the reader's allocation limit.
    static const char ogromny[] = "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\xea\x60"
                                  "\x00\x00\xea\x60\x08\x06\x00\x00\x00\x80\xd2\x75\x42\x00\x00\x00\x0c\x49\x44\x41"
                                  "\x54\x78\x9c\x63\x60\xa0\x3d\x00\x00\x00\x64\x00\x01\x86\x64\x3c\x35\x00\x00\x00"
                                  "\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    // sizeof - 1 drops the string literal's terminating zero.
    TestSupport::writeAll(dir.filePath(QStringLiteral("ogromny.png")), QByteArray(ogromny, sizeof(ogromny) - 1));
    const Przypadek przypadki[] = {
        {szeroki, true, QRect(10, 20, 100, 50)},
        {plik(QStringLiteral("wysoki.png"), 100, 200), true, QRect(35, 20, 50, 100)},
        {QString(), false, QRect()},
        {dir.filePath(QStringLiteral("brak.png")), false, QRect()},
        {dir.filePath(QStringLiteral("folder.png")), false, QRect()},
        {dir.filePath(QStringLiteral("uciety.png")), false, QRect()},
        {dir.filePath(QStringLiteral("ogromny.png")), false, QRect()},
    };
    for (const Przypadek &p : przypadki) {
        bool wynik = false;
        // The callback ignores K and passes pixel geometry directly.
        const QImage obraz = Obraz(20, 20, 10, [&](QPainter &painter, double) {
            wynik = RysujObraz(painter, p.sciezka, 10, 20, 100.7, 100.9);
        });
        EXPECT_EQ(wynik, p.wynik) << p.sciezka.toStdString();
        EXPECT_EQ(Obrys(obraz), p.obrys) << p.sciezka.toStdString();
    }
}
