/*
 * Tests KluczeWysylki, which turns a package key, an access code and per-prescription keys into
 * one line and finds that line again in a program's error output. Reading picks the line out of
 * other output, gives nothing when it is absent or carries no key, accepts a line without
 * prescription keys, and trims each part by the rule for outside values.
 */
#include "common/KluczeWysylki.h"

#include <gtest/gtest.h>

TEST(KluczeWysylki, TheLineReadsBackFromTheErrorOutput)
{
    KluczeWysylki klucze;
    klucze.kluczPakietu = QStringLiteral("1234567890");
    klucze.kodDostepu = QStringLiteral("4711");
    // The prescription numbers leave a gap, 1 and 3, to check that each key stays with its own
    // number.
    klucze.kluczeRecept = {{1, QStringLiteral("K1")}, {3, QStringLiteral("K3")}};
    // Other output comes before the line and has to be skipped.
    const QString wyjscie = QStringLiteral("Qt: ostrzeżenie\n") + klucze.linia() + QStringLiteral("\n");

    const std::optional<KluczeWysylki> odczytane = KluczeWysylki::zWyjsciaBledow(wyjscie);
    ASSERT_TRUE(odczytane.has_value());
    EXPECT_EQ(odczytane->kluczPakietu, klucze.kluczPakietu);
    EXPECT_EQ(odczytane->kodDostepu, klucze.kodDostepu);
    EXPECT_EQ(odczytane->kluczeRecept, klucze.kluczeRecept);
}

TEST(KluczeWysylki, OutputWithoutKeysGivesNone)
{
    // With no keys set, the line is empty.
    EXPECT_TRUE(KluczeWysylki().linia().isEmpty());
    for (const QString &wyjscie : {QString(), QStringLiteral("Segmentation fault\n"),
                                   QStringLiteral("Nie zapisano wyniku wysyłki przyjętej przez P1! Klucz: ")}) {
        EXPECT_FALSE(KluczeWysylki::zWyjsciaBledow(wyjscie).has_value()) << qPrintable(wyjscie);
    }
}

TEST(KluczeWysylki, AReferralHasAKeyAndCodeWithoutPrescriptions)
{
    const std::optional<KluczeWysylki> odczytane = KluczeWysylki::zWyjsciaBledow(
        QStringLiteral("Nie zapisano wyniku wysyłki przyjętej przez P1! Klucz: 99, kod dostępu: 1234"));
    ASSERT_TRUE(odczytane.has_value());
    EXPECT_EQ(odczytane->kluczPakietu, QStringLiteral("99"));
    EXPECT_EQ(odczytane->kodDostepu, QStringLiteral("1234"));
    EXPECT_TRUE(odczytane->kluczeRecept.isEmpty());
}

// The line is an outside value: its parts lose blanks and control characters at their ends by the one
// rule of such values, and a non-breaking space stays part of a key.
TEST(KluczeWysylki, ThePartsAreTrimmedByTheRuleOfOutsideValues)
{
    const QString nbsp(QChar(0x00A0));
    const std::optional<KluczeWysylki> odczytane =
        KluczeWysylki::zWyjsciaBledow(QStringLiteral("Nie zapisano wyniku wysyłki przyjętej przez P1! Klucz: 99") + nbsp
                                      + QStringLiteral("\x01, kod dostępu: \t1234") + nbsp
                                      + QStringLiteral(", klucze recept: 2=") + nbsp + QStringLiteral("K2\x02\r\n"));
    ASSERT_TRUE(odczytane.has_value());
    // The control character after the non-breaking space goes, and the non-breaking space stays.
    EXPECT_EQ(odczytane->kluczPakietu, QStringLiteral("99") + nbsp);
    EXPECT_EQ(odczytane->kodDostepu, QStringLiteral("1234") + nbsp);
    EXPECT_EQ(odczytane->kluczeRecept, (QMap<int, QString>{{2, nbsp + QStringLiteral("K2")}}));

    KluczeWysylki klucze;
    klucze.kluczPakietu = QStringLiteral("\x03") + nbsp + QStringLiteral("77") + nbsp;
    klucze.kodDostepu = QStringLiteral("12");
    // The trim is applied on reading as well: the leading control character is gone after the line
    // is read back, while both non-breaking spaces stay.
    EXPECT_EQ(KluczeWysylki::zWyjsciaBledow(klucze.linia())->kluczPakietu, nbsp + QStringLiteral("77") + nbsp);
}
