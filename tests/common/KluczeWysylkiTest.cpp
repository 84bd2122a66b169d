#include "common/KluczeWysylki.h"

#include <gtest/gtest.h>

TEST(KluczeWysylki, TheLineReadsBackFromTheErrorOutput)
{
    KluczeWysylki klucze;
    klucze.kluczPakietu = QStringLiteral("1234567890");
    klucze.kodDostepu = QStringLiteral("4711");
    klucze.kluczeRecept = {{1, QStringLiteral("K1")}, {3, QStringLiteral("K3")}};
    const QString wyjscie = QStringLiteral("Qt: ostrzeżenie\n") + klucze.linia() + QStringLiteral("\n");

    const std::optional<KluczeWysylki> odczytane = KluczeWysylki::zWyjsciaBledow(wyjscie);
    ASSERT_TRUE(odczytane.has_value());
    EXPECT_EQ(odczytane->kluczPakietu, klucze.kluczPakietu);
    EXPECT_EQ(odczytane->kodDostepu, klucze.kodDostepu);
    EXPECT_EQ(odczytane->kluczeRecept, klucze.kluczeRecept);
}

TEST(KluczeWysylki, OutputWithoutKeysGivesNone)
{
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
