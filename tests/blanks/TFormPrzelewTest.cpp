/*
 * Tests TFormPrzelew's page arithmetic, its mapping from sheet slots to items, printer metrics,
 * the layout step and receipt pages. Each test runs against the DrukarkiFake backend installed in
 * SetUp, with the screen-dpi hook fixed at 96 so layouts do not depend on the machine running
 * them. TearDown clears the static preview hook and the backend, and dpiEkranu puts the original
 * dpi hook back after the test. Pozycje builds plain numbered items so that the expected mapping
 * can be read from numer_blankietu.
 */
#include "blanks/TFormPrzelew.h"
#include "RysunekBlankietu.h"
#include "blanks/BloczkiWydruku.h"
#include "blanks/MetrykiDrukarki.h"
#include "blanks/OpcjeDrukuBlankietow.h"
#include "fakes/DrukarkiFake.h"
#include "platform/DrukarkaProgramu.h"
#include "printouts/Rendery.h"
#include "support/ZachowanaWartosc.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Items of the given numbers, each a blank with its own number.
QList<_DaneRecepty> Pozycje(int n)
{
    // Numbers are 1-based: the item at index i carries i + 1, so index 6 of seven items holds "7".
    QList<_DaneRecepty> lista;
    for (int i = 0; i < n; ++i) {
        _DaneRecepty d;
        d.numer_blankietu = QString::number(i + 1);
        lista << d;
    }
    return lista;
}

class TFormPrzelewTest : public ::testing::Test
{
protected:
    // The fake printer goes in before any test reads DrukarkaProgramu, and DpiEkranu returns 96 so
    // screen-dependent sizes are the same on every machine.
    void SetUp() override
    {
        DrukarkiFake::Zainstaluj();
        TFormPrzelew::DpiEkranu = [] { return 96.0; };
    }
    void TearDown() override
    {
        // Podglad is static and tests set it to lambdas capturing their own locals, so it is
        // cleared before those locals are gone.
        TFormPrzelew::Podglad = nullptr;
        DrukarkiBackend::Ustaw(nullptr);
    }

    // The hook's own value comes back whatever the test does.
    TestSupport::ZachowanaWartosc<std::function<double()>> dpiEkranu{TFormPrzelew::DpiEkranu};
};

} // namespace

TEST_F(TFormPrzelewTest, PageCountsByStackingMode)
{
    struct Przypadek {
        int n, P, tryb, K, naKartce, N;
    };
    // In modes 0 and 2 the expected count is the item count over the fifth field, rounded up: 7 /
    // 3 gives 3, 13 / 6 gives 3 and 0 items give 0 pages. In mode 1 whole booklets go to the
    // stacks: 20 items in booklets of 4 make 5 booklets, three stacks take 2 each, 2 × 4 = 8
    // pages; 78 in booklets of 26 make 3, one per stack, so 26.
    const Przypadek przypadki[] = {
        {7, 3, 0, 0, 3, 3},
        {7, 3, 2, 0, 3, 3},
        {20, 3, 1, 4, 3, 8},
        {7, 1, 0, 0, 1, 7},
        {7, 1, 2, 0, 1, 7},
        {8, 1, 1, 4, 1, 8},
        {13, 6, 0, 0, 6, 3},
        {0, 3, 0, 0, 3, 0},
        {78, 3, 1, 26, 3, 26},
    };
    // The streamed n, P and tryb name the failing row in the output.
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(TFormPrzelew::LiczbaStronBlankietow(p.n, p.P, p.tryb, p.K, p.naKartce), p.N)
            << p.n << " " << p.P << " " << p.tryb;
}

TEST_F(TFormPrzelewTest, SlotMappingOfSevenItemsAndStackedBooklets)
{
    // Item shown in positions 0, 1, 2 of pages 1 .. 3.
    const QList<QList<int>> plaskie = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}};
    // In mode 2 slot s of page p shows item (p - 1) + s × 3, 3 being the page count: page 2, slot
    // 1 gives 1 + 3 = 4, so each slot reads down its own stack across the pages.
    const QList<QList<int>> stos = {{0, 3, 6}, {1, 4, 7}, {2, 5, 8}};
    // Indices 7 and 8 lie past the seven items; the mapping still yields them, and ZestawNaPozycji
    // below turns them into empty blanks.
    for (int p = 1; p <= 3; ++p)
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(TFormPrzelew::IndeksPozycji(p, s, 3, 0, 3), plaskie.at(p - 1).at(s));
            EXPECT_EQ(TFormPrzelew::IndeksPozycji(p, s, 3, 2, 3), stos.at(p - 1).at(s));
        }
    // Mode 1, K = 4, 20 items, N = 8: the left stack holds booklets 1-2, the middle 3-4, the right 5.
    for (int p = 1; p <= 8; ++p) {
        // Slot s starts its run at s × 8, the page count, so page 3 shows items 2, 10 and 18.
        EXPECT_EQ(TFormPrzelew::IndeksPozycji(p, 0, 3, 1, 8), p - 1);
        EXPECT_EQ(TFormPrzelew::IndeksPozycji(p, 1, 3, 1, 8), 8 + p - 1);
        EXPECT_EQ(TFormPrzelew::IndeksPozycji(p, 2, 3, 1, 8), 16 + p - 1);
    }
    // With one slot a sheet the mode changes nothing: page 5 shows item 4 in each of the three
    // modes.
    for (int tryb = 0; tryb < 3; ++tryb)
        EXPECT_EQ(TFormPrzelew::IndeksPozycji(5, 0, 1, tryb, 20), 4);

    const QList<_DaneRecepty> lista = Pozycje(7);
    // Index 6 is the seventh item, so its number is "7" and it is not flagged empty.
    EXPECT_EQ(ZestawNaPozycji(lista, 6).numer_blankietu, QStringLiteral("7"));
    EXPECT_FALSE(ZestawNaPozycji(lista, 6).pusty);
    // Past the end ZestawNaPozycji gives an item flagged pusty with no number, so that slot prints
    // empty.
    EXPECT_TRUE(ZestawNaPozycji(lista, 7).pusty);
    EXPECT_TRUE(ZestawNaPozycji(lista, 8).numer_blankietu.isEmpty());
}

TEST_F(TFormPrzelewTest, MetricsComeFromThePrintableArea)
{
    UstawieniaDrukarki d;
    d.rozdzielczosc = 254; // ten pixels a millimetre
    d.marginesy = QMarginsF(4, 3, 5, 6);
    d.orientacja = QPageLayout::Landscape;
    const MetrykiDrukarki m = MetrykiDrukarki::Z(d);
    EXPECT_EQ(m.LOGPIXELSX, 254);
    // Page sizes are kept in points, so pixels may be off by one or two.
    EXPECT_NEAR(m.PHYSICALWIDTH, 2970, 2);
    EXPECT_NEAR(m.PHYSICALHEIGHT, 2100, 2);
    // Turned, the long sides keep clear of the top and bottom margins, the short ones of the sides.
    EXPECT_NEAR(m.PHYSICALOFFSETX, 60, 2);
    EXPECT_NEAR(m.PHYSICALOFFSETY, 50, 2);
    // The printable size is smaller than the paper by what the margins on that axis take.
    EXPECT_NEAR(m.PHYSICALWIDTH - m.HORZRES, 120, 3);
    EXPECT_NEAR(m.PHYSICALHEIGHT - m.VERTRES, 100, 3);
}

TEST_F(TFormPrzelewTest, LayoutTurnsThePrinterAndShowsNothingWithoutPages)
{
    TFormPrzelew f;
    int pokazano = 0;
    TFormPrzelew::Podglad = [&pokazano](TFormPrzelew &) {
        ++pokazano;
        return true;
    };
    // With no items PrzygotujWydruk fails before the preview, so the hook's counter stays 0.
    EXPECT_FALSE(f.PrzygotujWydruk(3, true));
    EXPECT_EQ(pokazano, 0);

    f.Pozycje = Pozycje(7);
    f.ReceptNaKartce = 3;
    // Seven items at three a sheet give three pages, and the preview hook runs once.
    EXPECT_TRUE(f.PrzygotujWydruk(3, false));
    EXPECT_EQ(pokazano, 1);
    EXPECT_EQ(f.LiczbaStron, 3);
    // Three a sheet turns the program's printer to landscape; six and one set it back to portrait,
    // as the calls below check.
    EXPECT_EQ(DrukarkaProgramu().orientacja, QPageLayout::Landscape);
    // Metryki are read after the printer is turned, so the width exceeds the height.
    EXPECT_GT(f.Metryki.PHYSICALWIDTH, f.Metryki.PHYSICALHEIGHT) << "metrics of the turned page";
    f.PrzygotujWydruk(6, false);
    EXPECT_EQ(DrukarkaProgramu().orientacja, QPageLayout::Portrait);
    f.PrzygotujWydruk(1, false);
    EXPECT_EQ(DrukarkaProgramu().orientacja, QPageLayout::Portrait);
}

TEST_F(TFormPrzelewTest, ReceiptsCountTheBlanksOfEachSet)
{
    WyborBloczkow w;
    w.OkladkaBloczka = 2;
    w.LiczbaReceptWBloczku = 1;
    w.TrybStosu = 1;
    _DaneRecepty a;
    a.lek_nazwa = QStringLiteral("Anna Nowak");
    a.lek_spec = QStringLiteral("pediatra");
    a.recepty_start = QStringLiteral("A1");
    a.recepty_end = QStringLiteral("A30");
    for (int i = 1; i <= 30; ++i)
        a.recepty_lista << QStringLiteral("A%1").arg(i);
    // b copies a's fields and swaps only its list for two numbers, so the two receipts differ in
    // the count line.
    _DaneRecepty b = a;
    b.recepty_lista = QStringList{QStringLiteral("B1"), QStringLiteral("B2")};
    TFormPrzelew f;
    // UlozBloczki lays both sets out as the items the form prints; the form's booklet size is then
    // set to 26 on its own.
    f.Pozycje = UlozBloczki({a, b}, w).Pozycje;
    f.PozycjiWBloczku = 26;
    f.PrzygotujWydruk(1, true);
    // One receipt page per set, and LiczbaStronWydruku counts those two pages on top of the blank
    // pages.
    ASSERT_EQ(f.StronyTekstu.size(), 2);
    EXPECT_EQ(f.LiczbaStronWydruku(), f.LiczbaStron + 2);
    const QList<LiniaPokwitowania> &p = f.StronyTekstu.at(0);
    EXPECT_EQ(p.at(0).tekst, QStringLiteral("Pokwitowanie odbioru recept            "));
    EXPECT_EQ(p.at(1).tekst, QStringLiteral("Anna Nowak pediatra"));
    EXPECT_EQ(p.at(1).styl, 2);
    EXPECT_EQ(p.at(5).tekst, QString(26, QLatin1Char(' ')) + QStringLiteral("A1"));
    EXPECT_EQ(p.at(9).tekst.trimmed(), QStringLiteral("30"));
    EXPECT_EQ(f.StronyTekstu.at(1).at(9).tekst.trimmed(), QStringLiteral("2"));
}
