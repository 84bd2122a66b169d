/*
 * Tests the prescription-number helpers: the weighted check digit, format and check-digit
 * validation with its messages, repair of the last digit, counting serials between two numbers,
 * and moving a number's serial by a given amount.
 */
#include "data/NumeryRecept.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Expected error texts, compared exactly with what SprawdzNumerRecepty returns.
const QString kFormat = QStringLiteral("Numer recepty musi być 22 cyfrowy. Dwie pierwsze cyfry to 01 lub 02 lub 07.");
const QString kKontrolna = QStringLiteral("Błędna cyfra kontrolna!");

// Weights by position start 7, 9, 1, 3 and repeat every four. A lone 1 at index 20 or index 40
// therefore weighs 7, as both indexes are multiples of four.
TEST(CyfraKontrolna, WeightedSumModuloTen)
{
    const struct {
        QString tekst;
        const char *cyfra;
    } cases[] = {
        {QString(), "0"},
        {QString(21, QLatin1Char('0')), "0"},
        {QString(20, QLatin1Char('0')) + QLatin1Char('1'), "7"},
        {QStringLiteral("011234560000000001008"), "1"},
        {QStringLiteral("1111"), "0"},                           // 7 + 9 + 1 + 3
        {QStringLiteral("2"), "4"},                              // 14 mod 10
        {QStringLiteral("a1"), "9"},                             // a non-digit weighs nothing
        {QString(40, QLatin1Char('0')) + QLatin1Char('1'), "7"}, // weights go on repeating past 40
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CyfraKontrolna(c.tekst), QString::fromLatin1(c.cyfra)) << c.tekst.toStdString();
        // Both names must give the same digit for every input.
        EXPECT_EQ(CyfraKontrolnaNumeruRecepty(c.tekst), QString::fromLatin1(c.cyfra));
    }
}

TEST(SprawdzNumerRecepty, FormatAndCheckDigit)
{
    const struct {
        const char *numer;
        int wynik;
        QString komunikat;
    } cases[] = {
        {"0112345600000000010081", 1, QStringLiteral("bez zmian")},
        {"0312345600000000010089", 1, QStringLiteral("bez zmian")},
        {"0112345600000000010082", -1, kKontrolna},
        {"011234560000000001008", -1, kFormat},
        {"01123456000000000100811", -1, kFormat},
        {"0412345600000000010081", -1, kFormat},
        {"011234560000000001008a", -1, kFormat},
        {"01123456000000000a0081", -1, kFormat},
        {"", -1, kFormat},
    };
    for (const auto &c : cases) {
        const Rezultat<> sprawdzony = SprawdzNumerRecepty(QString::fromLatin1(c.numer));
        EXPECT_EQ(sprawdzony ? 1 : -1, c.wynik) << c.numer;
        EXPECT_EQ(sprawdzony ? QStringLiteral("bez zmian") : sprawdzony.blad(), c.komunikat) << c.numer;
    }
    EXPECT_TRUE(PoprawnyFormatNumeruRecepty(QStringLiteral("0712345600000000010089")));
    EXPECT_TRUE(PoprawnyFormatNumeruRecepty(QStringLiteral("0212345600000000010080")));
    EXPECT_FALSE(PoprawnyFormatNumeruRecepty(QStringLiteral("0012345600000000010080")));
}

TEST(NumerZCyfraKontrolna, RepairsOnlyFullLengthNumbers)
{
    // A 22-digit number gets its last digit replaced by the computed one. Shorter input and the
    // empty string come back unchanged.
    EXPECT_EQ(NumerZCyfraKontrolna(QStringLiteral("0112345600000000010085")), QStringLiteral("0112345600000000010081"));
    EXPECT_EQ(NumerZCyfraKontrolna(QStringLiteral("0112345600000000010081")), QStringLiteral("0112345600000000010081"));
    EXPECT_EQ(NumerZCyfraKontrolna(QStringLiteral("011234560000000001008")), QStringLiteral("011234560000000001008"));
    EXPECT_EQ(NumerZCyfraKontrolna(QString()), QString());
}

TEST(LiczbaNumerowWZakresie, CountsSerials)
{
    const struct {
        const char *pierwszy, *ostatni;
        int liczba;
    } cases[] = {
        {"0112345600000000000587", "0112345600000000000989", 5}, // full numbers
        {"1234560000000000058", "1234560000000000098", 5},       // without prefix and check digit
        {"12345600000000000587", "12345600000000000989", 5},     // without prefix
        {"1234560000000000058", "1234560000000000058", 0},
        {"1234560000000000098", "1234560000000000058", 0},
        {"1234560000000000058", "123456000000000x098", 0},
        {"", "1234560000000000098", 10},
        {"12345", "1234560000000000098", 10},
        {"", "", 0},
        {"1234560000000000008", "1234569999999999998", std::numeric_limits<int>::max()}, // too many to count
    };
    for (const auto &c : cases)
        EXPECT_EQ(LiczbaNumerowWZakresie(QString::fromLatin1(c.pierwszy), QString::fromLatin1(c.ostatni)), c.liczba)
            << c.pierwszy << " " << c.ostatni;
}

TEST(PrzesunNumer, MovesTheSerial)
{
    const struct {
        const char *numer;
        int n;
        const char *wynik;
    } cases[] = {
        {"1234560000000009998", 2, "1234560000000010018"},
        {"12345600000000009998", 0, "12345600000000009998"},
        {"123456000000000x998", 3, "1234560000000000038"},
        {"123456999999999999", 1, "123456100000000000"},
        {"12345600000000", 1, "12345600000000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PrzesunNumer(QString::fromLatin1(c.numer), c.n), QString::fromLatin1(c.wynik)) << c.numer;
}

} // namespace
