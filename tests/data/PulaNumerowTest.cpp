/*
 * Tests _PulaNumerow, a pool of prescription numbers given either as a range between two numbers
 * or as a comma list, and the helpers that check and hand out free numbers across a list of pools.
 * numerB holds the number last given out, and an empty value means none yet. NastepnyNumer
 * advances it and PoprzedniNumer steps it back. The counting and checking helpers read that state,
 * while PobierzWolnyNumer and PobierzNumerZPuli step the pools they draw from. Numbers are built
 * by the Numer helper, so each case uses valid check digits unless it breaks them on purpose.
 */
#include "support/RezultatTestu.h"

#include "data/NumeryRecept.h"
#include "data/PulaNumerowLista.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A valid number of the test practice: prefix 01, carried digits 123456, kind '8' (Rp) or '9' (Rpw).
QString Numer(qint64 seryjny, QChar rodzaj = QLatin1Char('8'), const QString &prefiks = QStringLiteral("01"))
{
    // 2 prefix + 6 carried + 12 serial + 1 kind digits, then CyfraKontrolna appends the check
    // digit: 22 characters in all.
    const QString bez =
        prefiks + QStringLiteral("123456") + QString::number(seryjny).rightJustified(12, QLatin1Char('0')) + rodzaj;
    return bez + CyfraKontrolna(bez);
}

_PulaNumerow Zakres(qint64 od, qint64 doNumeru, QChar rodzaj = QLatin1Char('8'), int id = 0)
{
    // Passes empty last-given and list arguments, so the pool is a range with nothing given out
    // yet.
    _PulaNumerow pula(Numer(od, rodzaj), Numer(doNumeru, rodzaj), QString(), QString());
    pula.idpuli = id;
    return pula;
}

// The hint that ends each "no numbers" message from the pool-list helpers.
const QString kDodaj = QStringLiteral("\nPrzejdź do edycji profilu i dodaj nowe pule numerów!");

TEST(PulaNumerow, Construction)
{
    const _PulaNumerow pusta;
    EXPECT_TRUE(pusta.aktywna);
    EXPECT_TRUE(pusta.REC_LISTA.isEmpty());
    // A default pool has no ends, so its total is "?" rather than a number.
    EXPECT_EQ(pusta.LiczbaRecept(), QStringLiteral("?"));

    // The fourth argument is split on commas into REC_LISTA, and the third becomes numerB.
    const _PulaNumerow lista(QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a,b,c"));
    EXPECT_EQ(lista.REC_LISTA, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(lista.numerB, QStringLiteral("b"));
    EXPECT_TRUE(lista.aktywna);
}

TEST(PulaNumerow, NumerSeryjnyAndZbudujNumer)
{
    EXPECT_EQ(_PulaNumerow::NumerSeryjny(Numer(123456789012)), 123456789012);
    // A non-digit in the serial part or a too-short text gives 0 rather than a partial value.
    EXPECT_EQ(_PulaNumerow::NumerSeryjny(QStringLiteral("0112345600000000x10081")), 0);
    EXPECT_EQ(_PulaNumerow::NumerSeryjny(QStringLiteral("0112345")), 0);

    const _PulaNumerow pula = Zakres(100, 104, QLatin1Char('9'));
    EXPECT_EQ(pula.ZbudujNumer(102), Numer(102, QLatin1Char('9')));
    EXPECT_EQ(pula.ZbudujNumer(0), Numer(0, QLatin1Char('9')));
    // Building needs a start long enough to supply prefix and carried digits. "0112" is too short,
    // so the result is empty.
    EXPECT_EQ(_PulaNumerow(QStringLiteral("0112"), QString(), QString(), QString()).ZbudujNumer(1), QString());
}

TEST(PulaNumerow, RangeStepsUntilExhausted)
{
    // Range 100 to 104 holds 5 numbers, and all are free while numerB is empty.
    _PulaNumerow pula = Zakres(100, 104);
    EXPECT_EQ(pula.LiczbaRecept(), QStringLiteral("5"));
    EXPECT_EQ(pula.LiczbaWolnych(), QStringLiteral("5"));
    const char *wolne[] = {"4", "3", "2", "1", "0"};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(pula.NastepnyNumer());
        EXPECT_EQ(pula.numerB, Numer(100 + i));
        EXPECT_EQ(pula.LiczbaWolnych(), QString::fromLatin1(wolne[i]));
    }
    // After 104, stepping fails and numerB stays at the last number instead of moving past the
    // end.
    EXPECT_FALSE(pula.NastepnyNumer());
    EXPECT_EQ(pula.numerB, Numer(104));

    EXPECT_TRUE(pula.PoprzedniNumer());
    EXPECT_EQ(pula.numerB, Numer(103));
    pula.numerB = Numer(100);
    // Stepping back from the first number clears numerB, returning the pool to nothing given out.
    // A further step back fails.
    EXPECT_TRUE(pula.PoprzedniNumer());
    EXPECT_EQ(pula.numerB, QString());
    EXPECT_FALSE(pula.PoprzedniNumer());
    // Opis puts start and end between single spaces, then 17 spaces, then the counts, here "5 z 5"
    // with nothing given out.
    EXPECT_EQ(pula.Opis(),
              Numer(100) + QLatin1Char(' ') + Numer(104) + QString(17, QLatin1Char(' ')) + QStringLiteral("5 z 5"));
}

TEST(PulaNumerow, EqualEndsHoldOneNumber)
{
    _PulaNumerow pula = Zakres(100, 100);
    EXPECT_EQ(pula.LiczbaRecept(), QStringLiteral("1"));
    EXPECT_EQ(pula.LiczbaWolnych(), QStringLiteral("1"));
    // The one number counts as free for the pool-list helpers too.
    EXPECT_EQ(LiczbaWolnychWPulach({pula}), 1);
    EXPECT_TRUE(Udany(SprawdzWolnyNumerWPulach({pula}, QStringLiteral("Rp"), false)));

    ASSERT_TRUE(pula.NastepnyNumer());
    EXPECT_EQ(pula.numerB, Numer(100));
    EXPECT_EQ(pula.LiczbaWolnych(), QStringLiteral("0"));
    EXPECT_FALSE(pula.NastepnyNumer());
    EXPECT_EQ(LiczbaWolnychWPulach({pula}), 0);
}

TEST(PulaNumerow, BrokenRanges)
{
    // A reversed range has no total, but the start is still given out once before stepping stops.
    _PulaNumerow odwrotna = Zakres(104, 100);
    EXPECT_EQ(odwrotna.LiczbaRecept(), QStringLiteral("?"));
    ASSERT_TRUE(odwrotna.NastepnyNumer());
    EXPECT_EQ(odwrotna.numerB, Numer(104));
    EXPECT_FALSE(odwrotna.NastepnyNumer());

    _PulaNumerow zlaCyfra = Zakres(100, 104);
    zlaCyfra.numerO.chop(1);
    // Replaces the end's check digit with the next digit mod 10, so it is wrong for any original
    // digit (9 becomes 0).
    zlaCyfra.numerO += QString::number((Numer(104).right(1).toInt() + 1) % 10);
    EXPECT_EQ(zlaCyfra.LiczbaRecept(), QStringLiteral("?"));
    ASSERT_TRUE(zlaCyfra.NastepnyNumer());
    EXPECT_FALSE(zlaCyfra.NastepnyNumer());
    EXPECT_EQ(zlaCyfra.LiczbaWolnych(), QStringLiteral("?"));
    // Once the end is valid again, the count comes back and stepping goes on from where it
    // stopped.
    zlaCyfra.numerO = NumerZCyfraKontrolna(zlaCyfra.numerO);
    EXPECT_EQ(zlaCyfra.LiczbaRecept(), QStringLiteral("5"));
    EXPECT_TRUE(zlaCyfra.NastepnyNumer());

    // A given-out number of another practice's prefix still steps within this pool's prefix.
    _PulaNumerow krotkiP = Zakres(100, 104);
    // With a start too short to carry a serial, neither stepping direction moves, and numerB keeps
    // the number given before.
    krotkiP.numerB = Numer(101);
    krotkiP.numerP = QStringLiteral("01");
    EXPECT_FALSE(krotkiP.NastepnyNumer());
    EXPECT_EQ(krotkiP.numerB, Numer(101));
    EXPECT_FALSE(krotkiP.PoprzedniNumer());
}

TEST(PulaNumerow, ListPool)
{
    const QString a = Numer(7), b = Numer(3), c = Numer(9);
    // The entries come out in list order 7, 3, 9, not in serial order. Stepping back follows the
    // same order backwards.
    _PulaNumerow pula(a, c, QString(), a + QLatin1Char(',') + b + QLatin1Char(',') + c);
    EXPECT_EQ(pula.LiczbaRecept(), QStringLiteral("3"));
    EXPECT_EQ(pula.LiczbaWolnych(), QStringLiteral("3"));
    for (const QString &n : {a, b, c}) {
        ASSERT_TRUE(pula.NastepnyNumer());
        EXPECT_EQ(pula.numerB, n);
    }
    EXPECT_FALSE(pula.NastepnyNumer());
    EXPECT_EQ(pula.LiczbaWolnych(), QStringLiteral("0"));

    EXPECT_TRUE(pula.PoprzedniNumer());
    EXPECT_EQ(pula.numerB, b);
    EXPECT_TRUE(pula.PoprzedniNumer());
    EXPECT_EQ(pula.numerB, a);
    // With numerB back on the first entry, only that entry counts as used, leaving 2 free.
    EXPECT_EQ(pula.LiczbaWolnych(), QStringLiteral("2"));
    EXPECT_TRUE(pula.PoprzedniNumer());
    EXPECT_EQ(pula.numerB, QString());
    EXPECT_FALSE(pula.PoprzedniNumer());

    // A numerB missing from the list leaves nothing free and stops stepping.
    pula.numerB = QStringLiteral("obcy");
    EXPECT_EQ(pula.LiczbaWolnych(), QStringLiteral("0"));
    EXPECT_FALSE(pula.NastepnyNumer());

    // Ends that do not match the entries: the last entry is never stepped past.
    _PulaNumerow zleKonce(a, QStringLiteral("inny"), c, a + QLatin1Char(',') + c);
    EXPECT_FALSE(zleKonce.NastepnyNumer());
    EXPECT_EQ(zleKonce.numerB, c);
}

TEST(PulaNumerow, PasujeTyp)
{
    const struct {
        QChar rodzaj;
        const char *typ;
        bool pasuje;
    } cases[] = {
        {QLatin1Char('8'), "", true},
        {QLatin1Char('8'), "Rp", true},
        {QLatin1Char('8'), "Rpw", false},
        {QLatin1Char('9'), "", false},
        {QLatin1Char('9'), "Rp", false},
        {QLatin1Char('9'), "Rpw", true},
        {QLatin1Char('8'), "rp", false},
    };
    // Kind 8 matches "" and "Rp", and kind 9 matches only "Rpw". The match is case-sensitive, so
    // "rp" fails.
    for (const auto &c : cases)
        EXPECT_EQ(Zakres(1, 2, c.rodzaj).PasujeTyp(QString::fromLatin1(c.typ)), c.pasuje) << c.typ;
    // A default pool has no kind digit, so it matches even the empty type.
    EXPECT_FALSE(_PulaNumerow().PasujeTyp(QString()));
}

TEST(PuleNumerow, LiczbaWolnychWPulach)
{
    // The total is 10 + 5 from the two valid ranges. The reversed range adds 0, and the inactive
    // fourth pool is skipped.
    _PulaNumerowLista pule{Zakres(1, 10), Zakres(1, 5, QLatin1Char('9')), Zakres(9, 1), Zakres(1, 3)};
    pule[3].aktywna = false;
    EXPECT_EQ(LiczbaWolnychWPulach(pule), 15);
    EXPECT_EQ(LiczbaWolnychWPulach({}), 0);
    // A pool holding more numbers than an int adds its share and caps the total.
    EXPECT_EQ(LiczbaWolnychWPulach({Zakres(1, 3000000000)}), std::numeric_limits<int>::max());
}

TEST(PuleNumerow, SprawdzWolnyNumer)
{
    // With the last argument true, even an empty list passes.
    EXPECT_TRUE(Udany(SprawdzWolnyNumerWPulach({}, QStringLiteral("Rp"), true)));

    Rezultat<> wolny = SprawdzWolnyNumerWPulach({}, QStringLiteral("Rp"), false);
    EXPECT_FALSE(wolny);
    EXPECT_EQ(wolny.blad(), QStringLiteral("Brak zdefiniowanych puli numerów dla danego Profilu!") + kDodaj);

    _PulaNumerowLista pule{Zakres(1, 3), Zakres(1, 3, QLatin1Char('9'))};
    pule[1].aktywna = false;
    EXPECT_TRUE(Udany(SprawdzWolnyNumerWPulach(pule, QStringLiteral("Rp"), false)));
    wolny = SprawdzWolnyNumerWPulach(pule, QStringLiteral("Rpw"), false);
    EXPECT_FALSE(wolny);
    EXPECT_EQ(wolny.blad(), QStringLiteral("W żadnej aktywnej puli numerów brak wolnych recept typu [Rpw]!") + kDodaj);
    // Setting numerB to the end uses up the Rp pool. The empty type would match it, but only that
    // exhausted pool is active, so the check fails with "[]".
    pule[0].numerB = pule[0].numerO;
    wolny = SprawdzWolnyNumerWPulach(pule, QString(), false);
    EXPECT_FALSE(wolny);
    EXPECT_EQ(wolny.blad(), QStringLiteral("W żadnej aktywnej puli numerów brak wolnych recept typu []!") + kDodaj);
}

TEST(PuleNumerow, PobierzWolnyNumer)
{
    _PulaNumerowLista pule{Zakres(1, 2, QLatin1Char('8'), 11),
                           Zakres(5, 9, QLatin1Char('9'), 12),
                           Zakres(20, 21, QLatin1Char('8'), 13),
                           Zakres(30, 31, QLatin1Char('8'), 14)};
    // Pool 11 is used up and pool 13 is inactive, so Rp numbers must come from pool 14.
    pule[0].numerB = pule[0].numerO;
    pule[2].aktywna = false;

    WydanyNumer wydany = WartoscRezultatu(PobierzWolnyNumer(pule, QStringLiteral("Rp"), false));
    EXPECT_EQ(wydany.numer, Numer(30));
    EXPECT_EQ(wydany.idPuli, 14);
    wydany = WartoscRezultatu(PobierzWolnyNumer(pule, QStringLiteral("Rp"), false));
    EXPECT_EQ(wydany.numer, Numer(31));
    Rezultat<WydanyNumer> brakWolnego = PobierzWolnyNumer(pule, QStringLiteral("Rp"), false);
    EXPECT_FALSE(brakWolnego);
    EXPECT_EQ(brakWolnego.blad(),
              QStringLiteral("W żadnej aktywnej puli numerów recept nie ma wolnego numeru!") + kDodaj);
    // Pool 13 was skipped without being stepped, so its numerB is still empty.
    EXPECT_EQ(pule[2].numerB, QString());

    wydany = WartoscRezultatu(PobierzWolnyNumer(pule, QStringLiteral("Rpw"), false));
    EXPECT_EQ(wydany.numer, Numer(5, QLatin1Char('9')));
    EXPECT_EQ(wydany.idPuli, 12);

    const _PulaNumerowLista przed = pule;
    // With the last argument true, the result is an empty number with idPuli -1, and no pool
    // moves.
    wydany = WartoscRezultatu(PobierzWolnyNumer(pule, QStringLiteral("Rp"), true));
    EXPECT_EQ(wydany.numer, QString());
    EXPECT_EQ(wydany.idPuli, -1);
    EXPECT_EQ(pule[1].numerB, przed[1].numerB) << "without numbers no pool is stepped";

    _PulaNumerowLista brak;
    brakWolnego = PobierzWolnyNumer(brak, QStringLiteral("Rp"), false);
    EXPECT_FALSE(brakWolnego);
    EXPECT_EQ(brakWolnego.blad(), QStringLiteral("Brak zdefiniowanych puli numerów dla danego Profilu!") + kDodaj);
}

TEST(PuleNumerow, PobierzNumerZPuli)
{
    // Both pools share id 3. The first call takes the only number of the first pool, and the
    // second call goes on to the next pool with that id. Its aktywna being false does not stop
    // this.
    _PulaNumerowLista pule{Zakres(1, 1, QLatin1Char('8'), 3), Zakres(5, 6, QLatin1Char('9'), 3)};
    pule[1].aktywna = false;
    EXPECT_EQ(WartoscRezultatu(PobierzNumerZPuli(pule, 3, false)), Numer(1));
    EXPECT_EQ(WartoscRezultatu(PobierzNumerZPuli(pule, 3, false)), Numer(5, QLatin1Char('9')));
    const Rezultat<QString> brak = PobierzNumerZPuli(pule, 4, false);
    EXPECT_FALSE(brak);
    EXPECT_EQ(brak.blad(), QStringLiteral("Brak wolnego numeru w puli!"));
    // With the last argument true, a missing id gives an empty number instead of an error.
    EXPECT_EQ(WartoscRezultatu(PobierzNumerZPuli(pule, 4, true)), QString());
}

} // namespace
