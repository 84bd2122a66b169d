#include "app/AdresyBazLekow.h"
#include "app/UstawieniaIni.h"
#include "common/IniFile.h"
#include "data/Konfiguracja.h"

#include <QDate>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// A test changes a few settings of the program's object, then reads what the program makes of
// them: a download address (read from the object by AdresyBazLekow) and the INI text the object
// is saved as at close. Run after the other scenario, it must give what it gives on a fresh
// default object of its own.
struct Scenariusz {
    const char *nazwa;
    void (*zmien)(Konfiguracja &);
};

void zmienSerwerISkale(Konfiguracja &k)
{
    k.Aktualizacja.Serwer = QStringLiteral("https://serwer.test");
    k.Recepta.Skala = 120;
    k.Foldery.FolderDokumentow = QStringLiteral("/dok/");
}

void zmienPoczteIJednostke(Konfiguracja &k)
{
    k.Poczta.SMTPPort = 587;
    k.Ustawienia.DomyslnyJM = QStringLiteral("szt.");
    k.Wydruk.Drukarka = QStringLiteral("Gabinet");
}

void PrintTo(const Scenariusz &s, std::ostream *os)
{
    *os << s.nazwa;
}

const Scenariusz kSerwer{"Serwer", zmienSerwerISkale};
const Scenariusz kPoczta{"Poczta", zmienPoczteIJednostke};

struct Wynik {
    QString adres;
    QString ini;
    QString folderDokumentow;
};

QString tekstIni(Konfiguracja &k)
{
    IniFile ini;
    UstawieniaIni::Zapisz(ini, k);
    return ini.text();
}

Wynik wynikProgramu(const Scenariusz &s)
{
    s.zmien(gKonfiguracja);
    return {AdresyBazLekow::AdresRejestru(gKonfiguracja.Aktualizacja, QDate(2024, 3, 1)),
            tekstIni(gKonfiguracja),
            gKonfiguracja.Foldery.FolderDokumentow};
}

Wynik wynikNaWlasnejKonfiguracji(const Scenariusz &s)
{
    Konfiguracja wlasna;
    s.zmien(wlasna);
    return {wlasna.Aktualizacja.Serwer + QStringLiteral("/opisy/pliki/Leki/RejestrLekowER_2024_03_81.mdb"),
            tekstIni(wlasna), wlasna.Foldery.FolderDokumentow};
}

class UstawieniaTestow : public ::testing::TestWithParam<Scenariusz>
{
};

TEST_P(UstawieniaTestow, SettingsChangedByAnotherTestDoNotLeak)
{
    const Wynik program = wynikProgramu(GetParam());
    const Wynik oczekiwany = wynikNaWlasnejKonfiguracji(GetParam());
    EXPECT_EQ(program.adres, oczekiwany.adres);
    EXPECT_EQ(program.ini, oczekiwany.ini);
    EXPECT_EQ(program.folderDokumentow, oczekiwany.folderDokumentow);
}

std::string nazwa(const ::testing::TestParamInfo<Scenariusz> &info)
{
    return info.param.nazwa;
}

// Both orders in one process: each scenario runs once after the other.
INSTANTIATE_TEST_SUITE_P(NajpierwSerwer, UstawieniaTestow, ::testing::Values(kSerwer, kPoczta), nazwa);
INSTANTIATE_TEST_SUITE_P(NajpierwPoczta, UstawieniaTestow, ::testing::Values(kPoczta, kSerwer), nazwa);

} // namespace
