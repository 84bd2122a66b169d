/*
 * Checks the validators and date helpers from Walidatory.h against fixed tables of inputs and
 * expected results. A parameterised suite runs SprawdzPesel over valid numbers, month fields
 * outside the accepted century ranges, impossible days, and malformed text. It then compares the
 * decoded date and sex only when the number is accepted. Plain tests cover PlecZPesel,
 * SprawdzRegon, SprawdzKodNFZ and the years, months and days that ObliczWiek works out between two
 * dates.
 */
#include "data/Walidatory.h"

#include <gtest/gtest.h>

namespace {

// One PESEL case. wynik is the expected return of SprawdzPesel (1 accepted, -1 refused). data and
// plec are checked only when wynik is 1.
struct PeselCase {
    const char *pesel;
    int wynik;
    QDate data;
    int plec;
};

class PeselTest : public ::testing::TestWithParam<PeselCase>
{};

TEST_P(PeselTest, ChecksAndDecodes)
{
    const PeselCase &c = GetParam();
    QDate data;
    // The -1 start means a wrongly untouched sex cannot pass as either expected value, 0 or 1.
    int plec = -1;
    // ASSERT stops the case here, so a wrong verdict is not followed by date and sex checks that
    // would only add noise.
    ASSERT_EQ(SprawdzPesel(QString::fromLatin1(c.pesel), data, plec), c.wynik) << c.pesel;
    if (c.wynik == 1) {
        EXPECT_EQ(data, c.data);
        EXPECT_EQ(plec, c.plec);
    }
}

// Month fields 21 to 32 carry the 2000s: "00210100073" decodes to 2000-01-01. In these cases an
// even tenth digit gives plec 0 and an odd one gives 1.
INSTANTIATE_TEST_SUITE_P(
    MiesiaceIStulecia, PeselTest,
    ::testing::Values(
        PeselCase{"80051512341", 1, QDate(1980, 5, 15), 0}, PeselCase{"99123100065", 1, QDate(1999, 12, 31), 0},
        PeselCase{"00210100073", 1, QDate(2000, 1, 1), 1}, PeselCase{"04271000154", 1, QDate(2004, 7, 10), 1},
        PeselCase{"04320100150", 1, QDate(2004, 12, 1), 1}, PeselCase{"00222900344", 1, QDate(2000, 2, 29), 0},
        // 1800s (81-92), 2100s (41-52), 2200s (61-72) and the gaps between are not months here.
        PeselCase{"99810100006", -1, {}, 0}, PeselCase{"90851512344", -1, {}, 0}, PeselCase{"25451512344", -1, {}, 0},
        PeselCase{"25520100007", -1, {}, 0}, PeselCase{"50651512342", -1, {}, 0}, PeselCase{"50720100005", -1, {}, 0},
        PeselCase{"99923100007", -1, {}, 0}, PeselCase{"00200100003", -1, {}, 0}, PeselCase{"00400100009", -1, {}, 0},
        PeselCase{"80131500125", -1, {}, 0}, PeselCase{"00331500129", -1, {}, 0},
        // Impossible days with a fitting check digit.
        PeselCase{"80043100123", -1, {}, 0}, PeselCase{"02222900348", -1, {}, 0}, PeselCase{"01022900345", -1, {}, 0}));

// Covers a wrong check digit, ten and twelve characters, a letter or blank in any place, and an
// empty string. All of them are refused.
INSTANTIATE_TEST_SUITE_P(ZlaPostac, PeselTest,
                         ::testing::Values(PeselCase{"80051512340", -1, {}, 0}, PeselCase{"80051512349", -1, {}, 0},
                                           PeselCase{"8005151234", -1, {}, 0}, PeselCase{"800515123410", -1, {}, 0},
                                           PeselCase{"8005151234a", -1, {}, 0}, PeselCase{"80051 12341", -1, {}, 0},
                                           PeselCase{"A0051512341", -1, {}, 0}, PeselCase{"", -1, {}, 0}));

// The character must be the eleventh of exactly eleven. An odd digit there gives "M" and an even
// one "F". A non-digit or a shorter text gives an empty string.
TEST(PlecZPesel, LooksOnlyAtTheTenthCharacter)
{
    EXPECT_EQ(PlecZPesel(QStringLiteral("8005151234")), QString());
    EXPECT_EQ(PlecZPesel(QStringLiteral("xxxxxxxxx5x")), QStringLiteral("M"));
    EXPECT_EQ(PlecZPesel(QStringLiteral("80051512341")), QStringLiteral("F"));
    EXPECT_EQ(PlecZPesel(QStringLiteral("800515123x1")), QString());
    EXPECT_EQ(PlecZPesel(QString()), QString());
}

// Only exactly nine digits with a matching check digit pass. The fourteen-digit form is refused
// even when its first nine digits are valid, and "000000000" passes.
TEST(SprawdzRegon, NineDigitsOnly)
{
    const struct {
        const char *regon;
        bool ok;
    } cases[] = {
        {"123456785", true},
        {"123456786", false},
        {"12345678", false},
        {"12345678500010", false},
        {"12345678500011", false},
        {"1234567850001", false},
        {"12345678a", false},
        {"12345678:", false},
        {"", false},
        {"000000000", true},
        {"1234567 5", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SprawdzRegon(QString::fromLatin1(c.regon)), c.ok) << c.regon;
}

// Shows a leading blank, a single digit and a " - name" suffix being accepted. Codes 01 to 16 and
// 93, 94, 97 and 98 pass, while 00, 17, 95 and 99 are refused.
TEST(SprawdzKodNFZ, BranchCodes)
{
    const struct {
        const char *kod;
        bool ok;
    } cases[] = {
        {"07", true},
        {"07 - Mazowiecki", true},
        {"7", true},
        {"01", true},
        {"16", true},
        {"93", true},
        {"94", true},
        {"97", true},
        {"98", true},
        {" 7", true},
        {"", false},
        {"X", false},
        {"00", false},
        {"17", false},
        {"95", false},
        {"99", false},
        {"X - brak", false},
        {"-1", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SprawdzKodNFZ(QString::fromLatin1(c.kod)), c.ok) << c.kod;
}

// In the first case, 31 January to 29 February 2000 counts as exactly one month, so a start day
// past the end month's length is clamped. For the same reason 29 February 2000 to 28 February 2001
// is one full year.
TEST(ObliczWiek, CalendarArithmetic)
{
    const struct {
        QDate od, doDnia;
        int lata, miesiace, dni;
    } cases[] = {
        {QDate(2000, 1, 31), QDate(2000, 2, 29), 0, 1, 0},
        {QDate(2000, 2, 29), QDate(2001, 2, 28), 1, 0, 0},
        {QDate(2000, 2, 29), QDate(2001, 2, 27), 0, 11, 29},
        {QDate(1990, 5, 15), QDate(2024, 5, 14), 33, 11, 29},
        {QDate(1990, 5, 15), QDate(2024, 5, 15), 34, 0, 0},
        {QDate(2024, 1, 31), QDate(2024, 3, 1), 0, 1, 1},
        {QDate(2024, 6, 15), QDate(2024, 6, 15), 0, 0, 0},
    };
    for (const auto &c : cases) {
        // The -1 starts show up as a failure if ObliczWiek returns true without writing an output.
        int lata = -1, miesiace = -1, dni = -1;
        EXPECT_TRUE(ObliczWiek(c.od, c.doDnia, lata, miesiace, dni));
        EXPECT_EQ(lata, c.lata) << c.od.toString().toStdString() << " " << c.doDnia.toString().toStdString();
        EXPECT_EQ(miesiace, c.miesiace) << c.od.toString().toStdString() << " " << c.doDnia.toString().toStdString();
        EXPECT_EQ(dni, c.dni) << c.od.toString().toStdString() << " " << c.doDnia.toString().toStdString();
    }
}

} // namespace
