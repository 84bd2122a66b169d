/*
 * Tests the barcode code: module counts from Kod2z5::Przebiegi and Kod128::Przebiegi, and the
 * drawn blocks from RysujKodKreskowy2z5 and RysujKodKreskowy, which are measured in images and
 * read back. RysujKod draws one block in a 120 x 30 mm image with the reference line at 20 mm and
 * a 100 mm area starting 10 mm from the left. Pasy builds the bar item (alignment, margins,
 * height) and Opis the caption item. The expected pixel positions are derived from the same
 * mm-to-pixel truncation the tests assume the drawing uses.
 */
#include "printouts/KodKreskowy.h"
#include "Rendery.h"
#include "platform/Kod128.h"
#include "platform/Kod2z5.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <numeric>

using namespace Rendery;

namespace {

const QString k44 = QStringLiteral("12345678901234567890123456789012345678901234");

// The sum of all bar and space widths, which is the symbol width in modules.
int Moduly(const std::vector<int> &przebiegi)
{
    return std::accumulate(przebiegi.begin(), przebiegi.end(), 0);
}

_ReceptaParamItem Pasy(int align, double mx, double my, double h)
{
    _ReceptaParamItem item;
    item.Align = align;
    item.MarginX = mx;
    item.MarginY = my;
    item.Height = h;
    item.BarCode = true;
    return item;
}

_ReceptaParamItem Opis(int align, double mx)
{
    _ReceptaParamItem item;
    item.Align = align;
    item.MarginX = mx;
    item.MarginY = 0;
    item.FontSize = 3;
    return item;
}

using Blok = void (*)(QPainter &, double, double, double, const _ReceptaParamItem &, const _ReceptaParamItem &, double,
                      const QString &, const QString &);

// One block in a 120 x 30 mm image, reference line at 20 mm, area 10 mm from the left, 100 mm wide.
QImage RysujKod(Blok blok, const QString &dane, double K, const _ReceptaParamItem &pasy = Pasy(1, 0, 4, 6),
             const _ReceptaParamItem &opis = Opis(1, 0), const QString &podpis = QString())
{
    return Obraz(
        120, 30, K, [&](QPainter &p, double k) { blok(p, 10 * k, 20 * k, 100 * k, pasy, opis, k, dane, podpis); });
}

} // namespace

TEST(KodyKreskowe, SzerokosciWModulach)
{
    for (const QString &dane : {QStringLiteral("1234567890123456789012"), QStringLiteral("12"), QStringLiteral("0")}) {
        // An odd digit count is padded by one: "0" counts as 2 digits, giving 22 modules, and 22
        // digits give 7 * 22 + 8 = 162.
        const qsizetype n = dane.size() + dane.size() % 2;
        EXPECT_EQ(Moduly(Kod2z5::Przebiegi(dane)), 7 * n + 8) << dane.toStdString();
    }
    // Code 128 packs two digits into one 11-module character plus a fixed 35 modules: 44 digits
    // give 22 * 11 + 35 = 277, and "123" is counted as three characters, giving 68.
    EXPECT_EQ(Moduly(Kod128::Przebiegi(k44)), 11 * 44 / 2 + 35);
    EXPECT_EQ(Moduly(Kod128::Przebiegi(QStringLiteral("123"))), 11 + 11 + 11 + 35);
    // Empty input, a letter, full-width digits and a leading space all yield no runs from either
    // encoder.
    for (const QString &zle : {QString(), QStringLiteral("12a4"), QStringLiteral("１２"), QStringLiteral(" 12")}) {
        EXPECT_TRUE(Kod2z5::Przebiegi(zle).empty());
        EXPECT_TRUE(Kod128::Przebiegi(zle).empty());
    }
}

TEST(KodyKreskowe, ZbarOdczytujeNaKazdejRozdzielczosci)
{
    struct Przypadek {
        Blok blok;
        QString dane;
        QString odczyt; // zbar's text: Code 128 of an odd count, Interleaved 2 of 5 with its leading zero
    };
    const Przypadek przypadki[] = {
        {RysujKodKreskowy2z5, QStringLiteral("1234567890123456789012"), QStringLiteral("1234567890123456789012")},
        {RysujKodKreskowy2z5, QStringLiteral("900000000019"), QStringLiteral("900000000019")},
        {RysujKodKreskowy2z5, QStringLiteral("3012345674"), QStringLiteral("3012345674")},
        {RysujKodKreskowy2z5, QStringLiteral("21234567890004"), QStringLiteral("21234567890004")},
        {RysujKodKreskowy2z5, QStringLiteral("1234567"), QStringLiteral("01234567")},
        {RysujKodKreskowy, k44, k44},
        {RysujKodKreskowy, QStringLiteral("1234567"), QStringLiteral("1234567")},
    };
    for (const double dpi : {300.0, 600.0, 75.0}) {
        for (const Przypadek &p : przypadki) {
            // dpi converted to pixels per millimetre; 75 dpi is about 2.95 px/mm, the coarsest
            // case.
            const double K = dpi / 25.4;
            EXPECT_EQ(Zbar(RysujKod(p.blok, p.dane, K)), QStringList({p.odczyt})) << dpi << " " << p.dane.toStdString();
        }
    }
}

TEST(KodyKreskowe, SzerokoscIPolozeniePasow)
{
    const double K = 600 / 25.4;
    const QString dane = QStringLiteral("1234567890123456789012");
    const QImage i25 = RysujKod(RysujKodKreskowy2z5, dane, K);
    // 13 mm from the top lies inside the bars, which run from 10 mm to 16 mm.
    const int y = static_cast<int>(13 * K);
    const QList<int> przebiegi = PrzebiegiWiersza(i25, y);
    // At 600 dpi each module is 11 px: (7 * 22 + 8) * 11 = 1782 px, and the first bar is one
    // module wide.
    EXPECT_EQ(std::accumulate(przebiegi.begin(), przebiegi.end(), 0), (7 * 22 + 8) * 11);
    EXPECT_EQ(przebiegi.first(), 11);

    const QImage c128 = RysujKod(RysujKodKreskowy, k44, K);
    const QList<int> p128 = PrzebiegiWiersza(c128, y);
    // The same row in Code 128 has 7 px per module: 277 * 7 = 1939 px.
    EXPECT_EQ(std::accumulate(p128.begin(), p128.end(), 0), (11 * 22 + 35) * 7);

    // Bars from Y - 10 mm to Y - 4 mm; a centred symbol in the area [10, 110] mm.
    const int x = static_cast<int>(60 * K);
    // A 100 px window centred on x = 60 mm, the middle of the area, so only the bars fall into it.
    const QRect pasy = Obrys(i25, QRect(x - 50, 0, 100, i25.height()));
    // Top = trunc(20K - 10K) = trunc(236.2) = 236, and the bar height is trunc(6K) = 141 px, so
    // the bottom edge is 377.
    EXPECT_EQ(pasy.top(), static_cast<int>(std::trunc(20 * K - (4 * K + 6 * K))));
    EXPECT_EQ(pasy.bottom() + 1, static_cast<int>(std::trunc(20 * K - (4 * K + 6 * K))) + static_cast<int>(6 * K));
    const QRect calosc = Obrys(i25, QRect(0, 0, i25.width(), static_cast<int>(16 * K)));
    EXPECT_NEAR((calosc.left() + calosc.right() + 1) / 2.0, 60 * K, 1);
}

TEST(KodyKreskowe, WyrownanieIPodpis)
{
    const double K = 300 / 25.4;
    const QString dane = QStringLiteral("123456");
    // Six digits at 300 dpi take 5 px per module: (7 * 6 + 8) * 5 = 250 px.
    const int szerokosc = (7 * 6 + 8) * 5;
    // Right alignment ends the bars 10 mm (MarginX) inside the area's right edge at 110 mm:
    // trunc(1299.2 - 118.1 - 250) + 250 = 1181.
    const int koniec = static_cast<int>(std::trunc(10 * K + 100 * K - (10 * K + szerokosc))) + szerokosc;

    const QImage prawy = RysujKod(RysujKodKreskowy2z5, dane, K, Pasy(2, 10, 4, 6), Opis(2, 0), QStringLiteral("PODPIS"));
    const QRect pasy = Obrys(prawy, QRect(0, 0, prawy.width(), static_cast<int>(16 * K)));
    EXPECT_EQ(pasy.right() + 1, koniec);
    // The caption is expected below 16 mm and ending within 3 px of the bars' right edge.
    const QRect podpis = Obrys(prawy, QRect(0, static_cast<int>(16 * K), prawy.width(), static_cast<int>(8 * K)));
    ASSERT_FALSE(podpis.isNull());
    EXPECT_NEAR(podpis.right() + 1, koniec, 3);
    EXPECT_GE(podpis.top(), static_cast<int>(16 * K));

    // Align 7 stands where Align 0 does.
    const QImage siedem = RysujKod(RysujKodKreskowy2z5, dane, K, Pasy(7, 10, 4, 6));
    const QImage zero = RysujKod(RysujKodKreskowy2z5, dane, K, Pasy(0, 10, 4, 6));
    EXPECT_EQ(siedem, zero);
    // With Align 0, the symbol starts at the area's left edge plus MarginX: 10 mm + 10 mm = 20 mm.
    EXPECT_EQ(Obrys(zero).left(), static_cast<int>(20 * K));
}

TEST(KodyKreskowe, DaneZLiteramiRysujaTylkoPodpis)
{
    const double K = 10;
    const QImage obraz =
        RysujKod(RysujKodKreskowy, QStringLiteral("12AB"), K, Pasy(1, 0, 4, 6), Opis(1, 0), QStringLiteral("12AB"));
    // Data with letters draws no bars above 16 mm (160 px at 10 px/mm), but the caption below is
    // still drawn.
    EXPECT_TRUE(Obrys(obraz, QRect(0, 0, obraz.width(), 160)).isNull());
    EXPECT_FALSE(Obrys(obraz, QRect(0, 160, obraz.width(), 60)).isNull());
}
