/*
 * Checks the number-in-words routine across the whole signed 64-bit range and the
 * quantity-in-words routine on random calculator texts, using fixed seeds so that every run
 * repeats.
 */
#include "issuing/Liczby_z_gramatyka.h"
#include "issuing/RegulyLeku.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

// The extremes of the 64-bit range and random values, under the sanitizers.
TEST(SlownieFuzz, WholeRange)
{
    // qint64 min has no positive counterpart, so this edge must still give full words.
    EXPECT_TRUE(Liczby_z_gramatyka::Slownie(std::numeric_limits<qint64>::min()).startsWith("minus dziewięć trylionów"));
    EXPECT_TRUE(Liczby_z_gramatyka::Slownie(std::numeric_limits<qint64>::max()).startsWith("dziewięć trylionów"));
    std::mt19937_64 gen(20261213);
    for (int i = 0; i < 20000; ++i) {
        // Reinterpreting a 64-bit draw covers negative and positive values evenly.
        const qint64 liczba = qint64(gen());
        const QString slowa = Liczby_z_gramatyka::Slownie(liczba);
        EXPECT_TRUE(slowa.endsWith(QLatin1Char(' '))) << liczba;
        EXPECT_EQ(slowa.startsWith(QStringLiteral("minus ")), liczba < 0) << liczba;
    }
}

// Calculator texts of digits, commas, blanks, signs and letters never fail.
TEST(SlownieFuzz, CalculatorTexts)
{
    static const QString znaki = QStringLiteral("0123456789,,  -+a\u0105");
    std::mt19937 gen(7);
    for (int i = 0; i < 20000; ++i) {
        QString tekst;
        const int dlugosc = std::uniform_int_distribution<int>(0, 30)(gen);
        for (int j = 0; j < dlugosc; ++j) {
            tekst += znaki.at(std::uniform_int_distribution<int>(0, int(znaki.size()) - 1)(gen));
        }
        const QString slowa = RegulyLeku::IloscSlownie(tekst, QStringLiteral("g"));
        // Only empty input may give empty words; any other text, however malformed, must give
        // something.
        EXPECT_EQ(slowa.isEmpty(), tekst.isEmpty()) << tekst.toStdString();
    }
}

} // namespace
