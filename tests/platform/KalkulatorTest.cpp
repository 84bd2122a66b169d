/*
 * Tests Kalkulator, which is built from a starting text and fed keys one at a time with Klawisz or
 * as a string with Klawisze. Wyswietlacz gives the text shown, and Wynik gives the value to hand
 * back. Wynik is empty when working out what is pending ends in an error, a negative number or a
 * number too large. The table covers parsing, left-to-right order, rounding to five decimals, the
 * twelve-digit limit and recovery after an error. The second test checks which keys Klawisz
 * refuses by returning false.
 */
#include "platform/Kalkulator.h"

#include <gtest/gtest.h>

TEST(KalkulatorTest, KeysGiveTheDisplayAndTheResult)
{
    // A row holds the starting text, the keys typed (backslash-b is Backspace, C clears), the
    // expected display, and the expected Wynik, which is std::nullopt where no result may be
    // taken.
    struct Przypadek {
        const char *poczatek;
        const char *klawisze;
        const char *wyswietlacz;
        std::optional<QString> wynik;
    };
    // Both ',' and '.' act as the decimal point, a start that is no number shows 0, and a
    // thirteenth digit is ignored.
    const Przypadek przypadki[] = {
        {"0", "", "0", QStringLiteral("0")},
        {"12,5", "", "12,5", QStringLiteral("12,5")},
        {"abc", "", "0", QStringLiteral("0")},
        {"0", "12,5*3=", "37,5", QStringLiteral("37,5")},
        {"0", "12.5*3=", "37,5", QStringLiteral("37,5")},
        {"0", "2+3*4=", "20", QStringLiteral("20")},      // worked left to right, as keyed
        {"0", "10-2,25", "2,25", QStringLiteral("7,75")}, // OK works out what is pending
        {"0", "1/3=", "0,33333", QStringLiteral("0,33333")},
        {"0", "2/3=", "0,66667", QStringLiteral("0,66667")},
        {"0", "0,00001/2=", "0,00001", QStringLiteral("0,00001")},  // half away from zero
        {"0", "0,123456789", "0,12345", QStringLiteral("0,12345")}, // no sixth decimal typed
        {"0", "0,1+0,2=", "0,3", QStringLiteral("0,3")},
        {"0", "1,50000=", "1,5", QStringLiteral("1,5")},
        {"0", "5/0=", "Nie można dzielić przez zero", std::nullopt},
        {"0", "5/0", "0", std::nullopt},
        {"0", "5/0=7", "7", QStringLiteral("7")}, // a digit starts afresh
        {"0", "5/0=+", "Nie można dzielić przez zero", std::nullopt},
        {"0", "5/0=C", "0", QStringLiteral("0")},
        {"0", "5-8=", "-3", std::nullopt}, // no quantity below zero
        {"0", "999999999999*10=", "Za duża liczba", std::nullopt},
        {"0", "1234567890123", "123456789012", QStringLiteral("123456789012")},
        {"7", "+=", "7", QStringLiteral("7")},   // an operation with nothing after it is dropped
        {"7", "*-2=", "5", QStringLiteral("5")}, // the last operation keyed counts
        {"0", "12\b\b3", "3", QStringLiteral("3")},
        {"0", "4,\b", "4", QStringLiteral("4")},
        {"0", ",5", "0,5", QStringLiteral("0,5")},
        {"0", "2*3=+1=", "7", QStringLiteral("7")},
    };
    // Each row builds a fresh Kalkulator, so no state carries over, and a failure names the row by
    // its start and keys.
    for (const Przypadek &p : przypadki) {
        Kalkulator k{QString::fromUtf8(p.poczatek)};
        k.Klawisze(QString::fromUtf8(p.klawisze));
        const QString opis = QString::fromUtf8(p.poczatek) + QStringLiteral(" | ") + QString::fromUtf8(p.klawisze);
        EXPECT_EQ(k.Wyswietlacz(), QString::fromUtf8(p.wyswietlacz)) << qPrintable(opis);
        EXPECT_EQ(k.Wynik(), p.wynik) << qPrintable(opis);
    }
}

TEST(KalkulatorTest, KeysThatMeanNothingAreRefused)
{
    Kalkulator k;
    EXPECT_FALSE(k.Klawisz(QLatin1Char('x')));
    // Backspace on the initial 0 has nothing to remove.
    EXPECT_FALSE(k.Klawisz(QLatin1Char('\b')));
    EXPECT_TRUE(k.Klawisz(QLatin1Char(',')));
    // A number takes one comma only.
    EXPECT_FALSE(k.Klawisz(QLatin1Char(',')));
    k.Klawisze(QStringLiteral("12345"));
    EXPECT_FALSE(k.Klawisz(QLatin1Char('6'))) << "a sixth decimal";
    k.Klawisze(QStringLiteral("/0="));
    EXPECT_TRUE(k.Blad());
    // While the error stands, '=' and operators are refused; per the table, only a digit or C
    // leaves it.
    EXPECT_FALSE(k.Klawisz(QLatin1Char('=')));
    EXPECT_FALSE(k.Klawisz(QLatin1Char('*')));
}
