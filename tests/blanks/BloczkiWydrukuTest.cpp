/*
 * Checks how UlozBloczki lays out coded sets into booklets for a WyborBloczkow choice: covers per
 * booklet, booklet size, running booklet numbers, padding of the last booklet and output with no
 * covers. Zestaw builds a set of numbered blanks for one doctor. Okladki and RozmiaryBloczkow read
 * the covers back out of the flat list of positions that UlozBloczki returns, so each test can
 * check the layout without knowing where the positions came from.
 */
#include "blanks/BloczkiWydruku.h"

#include <gtest/gtest.h>

namespace {

// A coded set of n numbers "N<first+i>" for the doctor pwz.
_DaneRecepty Zestaw(int n, const QString &pwz = QStringLiteral("1234567"), int pierwszy = 0)
{
    // Numbers are padded to four digits, so pierwszy 50 and i 0 give "N0050". With n 0, value(0)
    // and value(n - 1) both return an empty QString, so an empty set has empty start and end
    // numbers.
    _DaneRecepty z;
    z.lek_pwz = pwz;
    for (int i = 0; i < n; ++i)
        z.recepty_lista << QStringLiteral("N%1").arg(pierwszy + i, 4, 10, QLatin1Char('0'));
    z.recepty_start = z.recepty_lista.value(0);
    z.recepty_end = z.recepty_lista.value(n - 1);
    return z;
}

// Keeps only the cover positions, in output order.
QList<_DaneRecepty> Okladki(const QList<_DaneRecepty> &pozycje)
{
    QList<_DaneRecepty> wynik;
    for (const _DaneRecepty &d : pozycje)
        if (d.okladka)
            wynik << d;
    return wynik;
}

// Blanks of each booklet, read from the covers with a receipt (or the first cover of a booklet).
QList<int> RozmiaryBloczkow(const QList<_DaneRecepty> &pozycje)
{
    QList<int> rozmiary;
    // Starts at -2 rather than -1 so that a cover at index 0 still counts as the start of a
    // booklet, since 0 != -2 + 1.
    int ostatni = -2;
    for (int i = 0; i < pozycje.size(); ++i) {
        // A cover that directly follows another cover belongs to the same booklet. Only the first
        // cover of each run gives a size, so two covers per booklet are not counted twice.
        if (pozycje.at(i).okladka && ostatni != i - 1)
            rozmiary << pozycje.at(i).liczba_w_bloczku.toInt();
        if (pozycje.at(i).okladka)
            ostatni = i;
    }
    return rozmiary;
}

} // namespace

TEST(BloczkiWydruku, CoversTableGivesCountAndReceipts)
{
    // The index is the OkladkaBloczka choice. Each list has one entry per cover, and the flag
    // marks the covers that carry a receipt. Choice 3, for example, gives two covers that both
    // carry a receipt.
    const QList<QList<bool>> oczekiwane = {{}, {false}, {true}, {true, true}, {true, false}, {true, true, false}};
    for (int i = 0; i < oczekiwane.size(); ++i)
        EXPECT_EQ(OkladkiBloczka(i), oczekiwane.at(i)) << i;
    EXPECT_TRUE(OkladkiBloczka(6).isEmpty());
}

TEST(BloczkiWydruku, HundredsWithTwoCoversNumberedPerSet)
{
    WyborBloczkow w;
    w.OkladkaBloczka = 4;
    w.LiczbaReceptWBloczku = 4; // 100
    w.NumeracjaBloczkow = 2;
    const BloczkiWydruku b = UlozBloczki({Zestaw(300)}, w);
    // 300 blanks in booklets of 100 make 3 booklets, each with 2 covers in front: 3 * (100 + 2) =
    // 306.
    ASSERT_EQ(b.Pozycje.size(), 306);
    EXPECT_EQ(b.PozycjiWBloczku, 102);
    for (int k = 0; k < 3; ++k) {
        // Each booklet starts with its two covers. The cover with the receipt comes first, then
        // the one without.
        const _DaneRecepty &z = b.Pozycje.at(k * 102);
        const _DaneRecepty &bez = b.Pozycje.at(k * 102 + 1);
        SCOPED_TRACE(k);
        EXPECT_TRUE(z.okladka && z.pokwitowanie);
        EXPECT_TRUE(bez.okladka && !bez.pokwitowanie);
        for (const _DaneRecepty *o : {&z, &bez}) {
            EXPECT_EQ(o->nr_bloczka, k + 1);
            EXPECT_EQ(o->liczba_bloczkow, 3);
            EXPECT_EQ(o->numer_blankietu, QStringLiteral("N%1").arg(k * 100, 4, 10, QLatin1Char('0')));
            EXPECT_EQ(o->numer_ostatni, QStringLiteral("N%1").arg(k * 100 + 99, 4, 10, QLatin1Char('0')));
            EXPECT_EQ(o->liczba_w_bloczku, QStringLiteral("100"));
            // Covers carry the booklet's first and last numbers and its size, but no list of
            // numbers of their own.
            EXPECT_TRUE(o->recepty_lista.isEmpty());
        }
        const _DaneRecepty &blankiet = b.Pozycje.at(k * 102 + 2);
        EXPECT_FALSE(blankiet.okladka);
        EXPECT_EQ(blankiet.numer_blankietu, z.numer_blankietu);
        // Only the first blank of the whole output is flagged pierwszy, not the first blank of
        // every booklet.
        EXPECT_EQ(blankiet.pierwszy, k == 0);
    }
}

TEST(BloczkiWydruku, AutomaticSizeFromTheFirstSetWithNumbers)
{
    WyborBloczkow w;
    w.OkladkaBloczka = 1;
    w.ReceptNaKartce = 3;
    const BloczkiWydruku b = UlozBloczki({Zestaw(0), Zestaw(100)}, w);
    // The empty set adds no positions. The 100 blanks are cut into booklets of 34, 34 and 32, and
    // one cover per booklet gives 34 + 1 = 35 positions per booklet.
    EXPECT_EQ(RozmiaryBloczkow(b.Pozycje), (QList<int>{34, 34, 32}));
    EXPECT_EQ(b.PozycjiWBloczku, 35);
    for (const _DaneRecepty &o : Okladki(b.Pozycje))
        EXPECT_EQ(o.nr_bloczka, -1) << "unnumbered";
}

TEST(BloczkiWydruku, RunningNumbersFollowTheDoctor)
{
    WyborBloczkow w;
    w.OkladkaBloczka = 2;
    w.LiczbaReceptWBloczku = 1; // 25
    w.NumeracjaBloczkow = 1;
    const BloczkiWydruku b = UlozBloczki(
        {Zestaw(50, QStringLiteral("111")), Zestaw(50, QStringLiteral("111"), 50), Zestaw(30, QStringLiteral("222"))},
        w);
    const QList<_DaneRecepty> okladki = Okladki(b.Pozycje);
    ASSERT_EQ(okladki.size(), 6);
    // Doctor 111 has 100 blanks over two sets, which makes 4 booklets of 25 numbered 1..4 of 4.
    // The numbering starts again for doctor 222, whose 30 blanks make 2 booklets.
    const QList<QPair<int, int>> oczekiwane = {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {1, 2}, {2, 2}};
    for (int i = 0; i < okladki.size(); ++i) {
        EXPECT_EQ(okladki.at(i).nr_bloczka, oczekiwane.at(i).first) << i;
        EXPECT_EQ(okladki.at(i).liczba_bloczkow, oczekiwane.at(i).second) << i;
    }
    // The second doctor's 30 blanks give one full booklet of 25 and a last one of 5.
    EXPECT_EQ(RozmiaryBloczkow(b.Pozycje), (QList<int>{25, 25, 25, 25, 25, 5}));
}

TEST(BloczkiWydruku, AlignedStackPadsTheLastBooklet)
{
    WyborBloczkow w;
    w.OkladkaBloczka = 1;
    w.LiczbaReceptWBloczku = 1; // 25
    w.TrybStosu = 1;
    const BloczkiWydruku b = UlozBloczki({Zestaw(60)}, w);
    // 60 blanks in booklets of 25 make booklets of 25, 25 and 10. The aligned stack pads the third
    // booklet to 25 with 15 empty positions, and each booklet has 25 + 1 cover = 26 positions, so
    // 3 * 26 = 78.
    EXPECT_EQ(b.PozycjiWBloczku, 26);
    ASSERT_EQ(b.Pozycje.size(), 78);
    int puste = 0;
    for (int i = 0; i < b.Pozycje.size(); ++i) {
        if (b.Pozycje.at(i).pusty) {
            // The third booklet starts at 2 * 26 = 52. Its cover and its 10 real blanks put the
            // first empty position at 63 or later.
            EXPECT_GE(i, 52 + 11) << "after the third booklet's cover and 10 blanks";
            ++puste;
        }
    }
    EXPECT_EQ(puste, 15);
}

TEST(BloczkiWydruku, WithoutCoversOnlyBlanksAndNothingForEmptySets)
{
    WyborBloczkow w;
    w.LiczbaReceptWBloczku = 1;
    const BloczkiWydruku b = UlozBloczki({Zestaw(3), Zestaw(0)}, w);
    // With no covers chosen, only the 3 blanks of the first set appear. PozycjiWBloczku still
    // reports the chosen size of 25.
    ASSERT_EQ(b.Pozycje.size(), 3);
    EXPECT_EQ(b.PozycjiWBloczku, 25);
    EXPECT_TRUE(b.Pozycje.at(0).pierwszy);
    EXPECT_FALSE(b.Pozycje.at(1).pierwszy);
    // A choice left at its defaults with only an empty set yields no positions at all.
    EXPECT_TRUE(UlozBloczki({Zestaw(0)}, WyborBloczkow()).Pozycje.isEmpty());
}
