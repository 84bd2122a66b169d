/*
 * Checks the program's display formats: dates as day-month-year with hyphens, an invalid date as
 * an empty string, and numbers with a decimal comma and a blank between thousands.
 */
#include "app/FormatyProgramu.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatyProgramu, DatesAreDayMonthYearWithHyphens)
{
    EXPECT_EQ(FormatyProgramu::Data(QDate(2024, 3, 5)), QStringLiteral("05-03-2024"));
    EXPECT_EQ(FormatyProgramu::Data(QDate(2025, 12, 31)), QStringLiteral("31-12-2025"));
    EXPECT_EQ(FormatyProgramu::Data(QDate()), QString());
}

TEST(FormatyProgramu, NumbersUseTheDecimalCommaAndABlankBetweenThousands)
{
    const struct {
        double wartosc;
        int miejsca;
        const char *tekst;
    } przypadki[] = {
        {0, 2, "0,00"},
        {3.5, 1, "3,5"},
        {999.999, 2, "1 000,00"},
        {1234.5, 2, "1 234,50"},
        {-1234567.891, 2, "-1 234 567,89"},
        {-0.001, 2, "0,00"},
        {123456, 0, "123 456"},
    };
    // Rounding comes before grouping. 999.999 at two places becomes 1000,00 and so gains a
    // separator, and -0.001 rounds to zero and loses its minus sign.
    for (const auto &p : przypadki) {
        EXPECT_EQ(FormatyProgramu::Liczba(p.wartosc, p.miejsca), QString::fromUtf8(p.tekst)) << p.wartosc;
    }
    // The integer overload groups the same way, so -999 has no blank after the sign and -1000
    // does.
    EXPECT_EQ(FormatyProgramu::Liczba(qint64(12345)), QStringLiteral("12 345"));
    EXPECT_EQ(FormatyProgramu::Liczba(qint64(-999)), QStringLiteral("-999"));
    EXPECT_EQ(FormatyProgramu::Liczba(qint64(-1000)), QStringLiteral("-1 000"));
    // A plain blank, not the locale's non-breaking space.
    EXPECT_FALSE(FormatyProgramu::Liczba(1e6, 0).contains(QChar(0xa0)));
}

} // namespace
