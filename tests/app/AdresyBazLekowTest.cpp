/*
 * Checks that a date picks the refund and register file names of its period on the server, and
 * that the register address is the update server, a fixed path, then that name.
 */
#include "app/AdresyBazLekow.h"
#include "app/SprawdzanieWersji.h"
#include "data/Konfiguracja.h"

#include <gtest/gtest.h>

namespace {

TEST(AdresyBazLekow, PeriodNamesOnTheServer)
{
    const struct {
        QDate dzien;
        const char *refundacja;
        const char *rejestr;
    } przypadki[] = {
        {QDate(2024, 3, 15), "Refundacja_2024_03_81.mdb", "RejestrLekowER_2024_03_81.mdb"},
        {QDate(2024, 4, 30), "Refundacja_2024_03_81.mdb", "RejestrLekowER_2024_03_81.mdb"},
        {QDate(2024, 1, 1), "Refundacja_2024_01_25.mdb", "RejestrLekowER_2024_01_25.mdb"},
        {QDate(2025, 12, 31), "Refundacja_2025_11_396.mdb", "RejestrLekowER_2025_11_396.mdb"},
    };
    // 15 March and 30 April 2024 expect the same 2024_03_81 names, so one period covers more than
    // its named month; both names in a case always share the same period part.
    for (const auto &p : przypadki) {
        EXPECT_EQ(AdresyBazLekow::NazwaNaSerwerzeRefundacji(p.dzien), QString::fromLatin1(p.refundacja));
        EXPECT_EQ(AdresyBazLekow::NazwaNaSerwerzeRejestru(p.dzien), QString::fromLatin1(p.rejestr));
    }
    Konfiguracja::SekcjaAktualizacja aktualizacja;
    aktualizacja.Serwer = QStringLiteral("https://serwer.test");
    EXPECT_EQ(AdresyBazLekow::AdresRejestru(aktualizacja, QDate(2024, 3, 1)),
              QStringLiteral("https://serwer.test/opisy/pliki/Leki/RejestrLekowER_2024_03_81.mdb"));
}

} // namespace
