/*
 * Parameterised tests for PO_Podajniki against DrukarkiFake, which installs two printers, "Biuro"
 * and "Gabinet". Each Przypadek optionally edits the fake, runs an action on a fresh PO_Podajniki,
 * and then states the program printer's name, tray, paper id and orientation as read from
 * DrukarkaProgramu(). The test body sets the tray to 2 after installing the fake, so every case
 * starts from the same state. The cases cover switching printer and tray and restoring with
 * PrzywrocDrukarke, listing trays and papers, and choosing paper with UstawPapier. Each instance
 * is named after its nazwa field.
 */
#include "printouts/PO_Podajniki.h"
#include "fakes/DrukarkiFake.h"
#include "platform/DrukarkaProgramu.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One printer job against the fake "Biuro" (current, tray 2) and "Gabinet".
struct Przypadek {
    const char *nazwa;
    std::function<void(DrukarkiFake &)> przygotuj;
    std::function<void(PO_Podajniki &)> dzialanie;
    QString drukarka; // the program's printer afterwards
    int podajnik;     // its tray afterwards
    QPageSize::PageSizeId papier;
    QPageLayout::Orientation orientacja;
};

// Leaves the installed fake untouched.
void bezZmian(DrukarkiFake &) {}

// Sets the printer and tray, then puts them back; the tray is changed behind its back in between so
// that a tray written back shows.
std::function<void(PO_Podajniki &)> ustawIPrzywroc(const QString &drukarka, const QString &podajnik, bool oczekiwany)
{
    return [=](PO_Podajniki &p) {
        EXPECT_EQ(p.UstawDrukarke(drukarka, podajnik), oczekiwany);
        // The tray is overwritten with 9 only after a successful switch, so the final tray shows
        // whether PrzywrocDrukarke wrote one back: 2 if it did, 9 if it did not.
        if (oczekiwany) {
            DrukarkaProgramu().podajnik = 9;
            p.PrzywrocDrukarke();
        }
    };
}

class PodajnikiTest : public ::testing::TestWithParam<Przypadek>
{};

TEST_P(PodajnikiTest, LeavesTheProgramPrinterAsExpected)
{
    const Przypadek &c = GetParam();
    DrukarkiFake &fake = DrukarkiFake::Zainstaluj();
    // Set after Zainstaluj, so every case starts on tray 2.
    DrukarkaProgramu().podajnik = 2;
    c.przygotuj(fake);
    PO_Podajniki p;
    c.dzialanie(p);
    EXPECT_EQ(DrukarkaProgramu().nazwa, c.drukarka);
    EXPECT_EQ(DrukarkaProgramu().podajnik, c.podajnik);
    EXPECT_EQ(DrukarkaProgramu().papier.id(), c.papier);
    EXPECT_EQ(DrukarkaProgramu().orientacja, c.orientacja);
}

const auto A4 = QPageSize::A4;
const auto Pion = QPageLayout::Portrait;
const auto Poziom = QPageLayout::Landscape;

INSTANTIATE_TEST_SUITE_P(
    Drukarki, PodajnikiTest,
    ::testing::Values(
        // Another printer without a tray: the printer comes back from its own settings, no tray is written.
        Przypadek{
            "PustyPodajnikPrzywracaSamaDrukarke", bezZmian, ustawIPrzywroc("Gabinet", "", true), "Biuro", 0, A4, Pion},
        // The current printer (name in other letter case): no switch, so nothing is refreshed.
        Przypadek{"BiezacaDrukarkaBezPrzelaczenia",
                  bezZmian,
                  [](PO_Podajniki &p) {
                      // "biuro" matches the current printer regardless of case, so the call
                      // succeeds without switching and the old index is 0.
                      EXPECT_TRUE(p.UstawDrukarke("biuro", ""));
                      EXPECT_FALSE(p.ZmienionoDrukarke);
                      EXPECT_EQ(p.StaryIndeks, 0);
                      p.PrzywrocDrukarke();
                  },
                  "Biuro",
                  2,
                  A4,
                  Pion},
        Przypadek{"NieznanyPodajnikNicNieZmienia",
                  bezZmian,
                  ustawIPrzywroc("Gabinet", "Szuflada", false),
                  "Biuro",
                  2,
                  A4,
                  Pion},
        Przypadek{
            "NieznanaDrukarkaNicNieZmienia", bezZmian, ustawIPrzywroc("Piwnica", "", false), "Biuro", 2, A4, Pion},
        // The tray already set: nothing is written back.
        Przypadek{"TenSamPodajnikNieJestZapisywany",
                  bezZmian,
                  ustawIPrzywroc("Biuro", "Podajnik 1", true),
                  "Biuro",
                  9,
                  A4,
                  Pion},
        // Another tray of the current printer is put back.
        Przypadek{"InnyPodajnikWraca", bezZmian, ustawIPrzywroc("Biuro", "Podajnik 2", true), "Biuro", 2, A4, Pion},
        Przypadek{
            "PodajnikSterownika257",
            [](DrukarkiFake &f) {
                // Adds a tray numbered 257 to the second printer, which the action then lists and
                // selects under "Gabinet".
                f.drukarki[1].podajniki << PodajnikDrukarki{257, QStringLiteral("Koperty"), QStringLiteral("env")};
            },
            [](PO_Podajniki &p) {
                QList<PodajnikDrukarki> lista;
                ASSERT_TRUE(p.PobierzPodajniki("Gabinet", lista));
                EXPECT_EQ(lista.last().numer, 257);
                EXPECT_EQ(lista.last().nazwa, QStringLiteral("Koperty"));
                // No restore follows, so the program is left on Gabinet with tray 257.
                EXPECT_TRUE(p.UstawDrukarke("Gabinet", "Koperty"));
                EXPECT_EQ(p.NowyPodajnik, 257);
            },
            "Gabinet",
            257,
            A4,
            Pion},
        Przypadek{"RecZerowaSzerokoscDajeA4Pionowo",
                  [](DrukarkiFake &) { DrukarkaProgramu().orientacja = QPageLayout::Landscape; },
                  [](PO_Podajniki &p) { p.UstawPapier("Biuro", "REC", 0, 200); },
                  "Biuro",
                  2,
                  A4,
                  Pion},
        Przypadek{"RecUstawiaRozmiarUzytkownika",
                  [](DrukarkiFake &) { DrukarkaProgramu().orientacja = QPageLayout::Landscape; },
                  [](PO_Podajniki &p) {
                      // A REC size with both sides set becomes a custom 98 x 200 mm page; the
                      // landscape orientation set beforehand is left as it is.
                      p.UstawPapier("Biuro", "REC", 98, 200);
                      EXPECT_EQ(DrukarkaProgramu().papier.size(QPageSize::Millimeter), QSizeF(98, 200));
                  },
                  "Biuro",
                  2,
                  QPageSize::Custom,
                  Poziom},
        Przypadek{"DrukiA4ObracaPionowaDrukarke",
                  bezZmian,
                  [](PO_Podajniki &p) { p.UstawPapier("Biuro", "DRUKIREC_A4", 1, 1); },
                  "Biuro",
                  2,
                  A4,
                  Poziom},
        Przypadek{"DrukiA3Pionowo",
                  bezZmian,
                  [](PO_Podajniki &p) { p.UstawPapier("Biuro", "DRUKIREC_A3", 1, 1); },
                  "Biuro",
                  2,
                  QPageSize::A3,
                  Pion},
        Przypadek{"BezZastosowaniaNicNieZmienia",
                  bezZmian,
                  [](PO_Podajniki &p) { p.UstawPapier("Biuro", "DRUKIREC_A3", 1, 1, false); },
                  "Biuro",
                  2,
                  A4,
                  Pion},
        Przypadek{"NieznanaDrukarkaOprozniaListe",
                  bezZmian,
                  [](PO_Podajniki &p) {
                      // Both lists start non-empty to show that a failed lookup clears them; the
                      // paper lookup uses an empty printer name.
                      QList<PodajnikDrukarki> podajniki{{1, "x", "x"}};
                      QStringList papiery{"x"};
                      EXPECT_FALSE(p.PobierzPodajniki("Piwnica", podajniki));
                      EXPECT_FALSE(p.PobierzPapiery("", papiery));
                      EXPECT_TRUE(podajniki.isEmpty());
                      EXPECT_TRUE(papiery.isEmpty());
                  },
                  "Biuro",
                  2,
                  A4,
                  Pion},
        Przypadek{"BezPapierowBrakPodajnikow",
                  [](DrukarkiFake &f) { f.drukarki[0].papiery.clear(); },
                  [](PO_Podajniki &p) {
                      QList<PodajnikDrukarki> podajniki;
                      EXPECT_FALSE(p.PobierzPodajniki("Biuro", podajniki));
                  },
                  "Biuro",
                  2,
                  A4,
                  Pion}),
    [](const ::testing::TestParamInfo<Przypadek> &info) { return std::string(info.param.nazwa); });

} // namespace
