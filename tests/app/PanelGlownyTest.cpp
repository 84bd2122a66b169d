/*
 * Checks the main panel's state: its first activation can be begun only once, delete mode toggles
 * only when profiles exist, drug base paths join the drug folder with their names, the program
 * folder gets one trailing slash, and a profile read tells a missing row from a failed read.
 */
#include "app/PanelGlowny.h"
#include "support/BazaTestowa.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelGlowny, FirstActivationBeginsOnce)
{
    PanelGlowny panel(QDate(2026, 3, 15), Konfiguracja::SekcjaAktualizacja{});
    EXPECT_TRUE(panel.PierwszaAktywacja());
    EXPECT_TRUE(panel.ZacznijPierwszaAktywacje());
    EXPECT_FALSE(panel.ZacznijPierwszaAktywacje());
    EXPECT_FALSE(panel.PierwszaAktywacja());
}

TEST(PanelGlowny, DeleteModeNeedsProfilesAndTogglesUntilEnded)
{
    PanelGlowny panel(QDate(2026, 3, 15), Konfiguracja::SekcjaAktualizacja{});
    // With no profile count set, toggling is refused and the mode stays off. After two profiles it
    // alternates on, off, on until ZakonczTrybUsuwania turns it off.
    EXPECT_FALSE(panel.PrzelaczTrybUsuwania());
    panel.UstawLiczbeProfili(2);
    EXPECT_TRUE(panel.PrzelaczTrybUsuwania());
    EXPECT_FALSE(panel.PrzelaczTrybUsuwania());
    EXPECT_TRUE(panel.PrzelaczTrybUsuwania());
    panel.ZakonczTrybUsuwania();
    EXPECT_FALSE(panel.TrybUsuwania());
}

TEST(PanelGlowny, DrugBaseFilesLieInTheFolderAndTheProgramFolderEndsWithASlash)
{
    PanelGlowny panel(QDate(2026, 3, 15), Konfiguracja::SekcjaAktualizacja{});
    EXPECT_FALSE(panel.NazwaPlikuRejestru().isEmpty());
    panel.UstawFolderLekow(QStringLiteral("/leki/"));
    EXPECT_EQ(panel.PlikRejestru(), QStringLiteral("/leki/") + panel.NazwaPlikuRejestru());
    EXPECT_EQ(panel.PlikRefundacji(), QStringLiteral("/leki/") + panel.NazwaPlikuRefundacji());
    // A folder given with or without a trailing slash yields exactly one, so the slash is added
    // only when absent.
    for (const QString &folder : {QStringLiteral("/opt/kardelo"), QStringLiteral("/opt/kardelo/")}) {
        panel.UstawFoldery({folder, QString(), QString()});
        EXPECT_EQ(panel.FolderProgramuZUkosnikiem(), QStringLiteral("/opt/kardelo/"));
    }
}

class PanelGlownyProfil : public BazaTestowa
{};

TEST_F(PanelGlownyProfil, AMissingProfileIsNoValueAndAFailedReadIsTheReason)
{
    _ReceptaWystawcaInfo nowy;
    nowy.PROFIL_NAZWA = QStringLiteral("gabinet");
    ASSERT_TRUE(Udany(modul->WczytajProfil(nowy, -1, true)));
    const std::optional<_ReceptaWystawcaInfo> znaleziony = WartoscRezultatu(PanelGlowny::Profil(*modul, nowy.ids));
    ASSERT_TRUE(znaleziony.has_value());
    EXPECT_EQ(znaleziony->PROFIL_NAZWA, QStringLiteral("gabinet"));
    // An id past the saved one finds no row, which is a value of nullopt rather than an error.
    EXPECT_EQ(WartoscRezultatu(PanelGlowny::Profil(*modul, nowy.ids + 1)), std::nullopt);

    // With the database closed the read itself fails, so the result carries a non-empty reason
    // instead of an empty optional.
    modul->ADOBaza.zamknij();
    const Rezultat<std::optional<_ReceptaWystawcaInfo>> odczyt = PanelGlowny::Profil(*modul, nowy.ids);
    EXPECT_FALSE(odczyt);
    EXPECT_FALSE(odczyt.blad().isEmpty());
}

} // namespace
