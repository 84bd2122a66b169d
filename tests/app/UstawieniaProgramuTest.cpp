/*
 * These tests check the static rules behind UstawieniaProgramu and the page and set state of one
 * instance: which branch codes show the type and identifier fields, the free-number warning
 * threshold, the saved scale's limits, and the default prescription dimensions.
 */
#include "app/UstawieniaProgramu.h"
#include "data/Globals.h"
#include "data/ReceptyWymiary.h"

#include <gtest/gtest.h>

namespace {

TEST(UstawieniaProgramu, BranchRuleOfTheEwusPage)
{
    // The empty code and these codes hide the fields; every other code shows them, as the second
    // list checks.
    for (const char *oddzial : {"", "02", "03", "07", "10", "13", "14", "15", "16"}) {
        EXPECT_FALSE(UstawieniaProgramu::TypIIdentyfikatorWidoczne(QString::fromLatin1(oddzial))) << oddzial;
    }
    // "X" and the unpadded "2" show the fields too, so a code that is not in the hiding list
    // counts as visible.
    for (const char *oddzial : {"01", "04", "05", "06", "08", "09", "11", "12", "X", "2"}) {
        EXPECT_TRUE(UstawieniaProgramu::TypIIdentyfikatorWidoczne(QString::fromLatin1(oddzial))) << oddzial;
    }
}

TEST(UstawieniaProgramu, FreeNumberThresholdsAndScaleLimits)
{
    // Each case gives the message number, the count of free numbers, the expected return and the
    // threshold expected back through the out parameter.
    const struct {
        int komunikat;
        int wolne;
        bool bezOstrzezenia;
        int prog;
    } przypadki[] = {
        {0, 0, true, -1},
        {1, 11, true, 10},
        {1, 10, false, 10},
        {6, 99, false, 100},
        {9, 11, true, 10},
    };
    for (const auto &p : przypadki) {
        // Message 0 leaves prog at this -1; message 1 with 10 free warns, while 11 free does not.
        int prog = -1;
        EXPECT_EQ(UstawieniaProgramu::SprawdzProgWolnychNumerow(p.komunikat, p.wolne, prog), p.bezOstrzezenia);
        EXPECT_EQ(prog, p.prog) << p.komunikat;
    }
    // The saved scale is clamped to 50..150, and 99 stays 99.
    EXPECT_EQ(UstawieniaProgramu::SkalaDoZapisu(200), 150);
    EXPECT_EQ(UstawieniaProgramu::SkalaDoZapisu(20), 50);
    EXPECT_EQ(UstawieniaProgramu::SkalaDoZapisu(99), 99);
}

TEST(UstawieniaProgramu, PagesSetsAndDefaults)
{
    UstawieniaProgramu u;
    u.IndeksZestawu = 2;
    // Turning the page resets IndeksZestawu from 2 to 0.
    u.UstawStrone(2);
    EXPECT_EQ(u.Strona, 2);
    EXPECT_EQ(u.IndeksZestawu, 0);
    Konfiguracja ustawienia;
    EXPECT_EQ(&UstawieniaProgramu::Zestaw(ustawienia, 1), &ustawienia.ReceptyWymiary2);
    // Set index 7 falls back to ReceptyWymiary1.
    EXPECT_EQ(&UstawieniaProgramu::Zestaw(ustawienia, 7), &ustawienia.ReceptyWymiary1);
    const _ReceptyWymiary d = UstawieniaProgramu::Domyslny(QStringLiteral("Mój"));
    EXPECT_EQ(d.cNazwa, QStringLiteral("Mój"));
    // The branch frame takes the width of the prescription that the patient frame leaves.
    EXPECT_EQ(d.cSzerRamkaOddzial, d.cRecSzerokosc - d.cSzerRamkaPacjent);
}

} // namespace
