/*
 * Tests how UstawieniaIni maps a Konfiguracja to the sections and keys of the settings file.
 * Wczytaj reads every key with a default for one missing or unreadable, Zapisz writes the keys of
 * the close, ZapiszOdRazu writes one key alone into the file at once, ZapiszBrakujace adds at
 * start the keys a file lacks, and WczytajHasla with ZapiszHasla move passwords to and from a
 * keyring through SchowekHasel. A table binding each key to a pointer into the fixture's
 * Konfiguracja, its default and another value drives the round-trip tests through variants. The
 * file stays in CP1250 with its unknown lines, and a file that was not read whole is never
 * replaced.
 */
#include "app/UstawieniaIni.h"
#include "app/SchowekHasel.h"
#include "common/Cp1250.h"
#include "common/IniFile.h"
#include "data/DomyslneHasloBazy.h"
#include "data/Konfiguracja.h"
#include "data/ReceptyWymiary.h"
#include "issuing/eWUS.h"
#include "support/RezultatTestu.h"
#include "support/SchowekHaselTestowy.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <variant>

namespace {

// One row per plain key: the variant pointer and the two values hold the same type, so a field
// read through wartosc compares equal only with a value of its own type.
struct Oczekiwany {
    const char *sekcja;
    const char *klucz;
    std::variant<bool *, int *, QString *> zmienna;
    std::variant<bool, int, QString> domyslna;
    std::variant<bool, int, QString> inna; // a value other than the default, as read back
};

// The pointers in each row point into k, so the rows are valid only while k lives and show
// whatever Wczytaj last wrote there.
std::vector<Oczekiwany> tabela(Konfiguracja &k)
{
    return {
        {"BazaDanych", "FolderLeki", &k.BazaDanych.FolderLeki, QString(), QStringLiteral("/leki")},
        {"BazaDanych",
         "HasloBazyDanych",
         &k.BazaDanych.HasloBazyDanych,
         QString::fromLatin1(kDomyslneHasloBazy),
         QStringLiteral("inne")},
        {"Ustawienia", "LastAkt", &k.Ustawienia.LastAkt, 0, 7},
        {"Ustawienia", "NowaWersjaCheck", &k.Ustawienia.NowaWersjaCheck, false, true},
        {"Ustawienia", "gWylaczBLR", &k.Ustawienia.WylaczBLR, false, true},
        {"Ustawienia", "gRecepturyWszystkieProfile", &k.Ustawienia.RecepturyWszystkieProfile, true, false},
        {"Ustawienia", "gInterlinia", &k.Ustawienia.Interlinia, 10, 12},
        {"Ustawienia", "DomyslnyOddzialNFZ", &k.Ustawienia.DomyslnyOddzialNFZ, QString(), QStringLiteral("07")},
        {"Ustawienia", "DomyslnyJM", &k.Ustawienia.DomyslnyJM, QStringLiteral("OP"), QStringLiteral("szt.")},
        {"Ustawienia", "gKomunikatWolneRecepty", &k.Ustawienia.KomunikatWolneRecepty, 0, 3},
        {"Ustawienia", "gWspolnePuleRecept", &k.Ustawienia.WspolnePuleRecept, false, true},
        {"Ustawienia", "gBlokuj100Proc", &k.Ustawienia.Blokuj100Proc, false, true},
        {"Ustawienia", "gSelectBaza", &k.Ustawienia.SelectBaza, 2, 1},
        {"Ustawienia", "gEwusAktive", &k.Ustawienia.EwusAktive, false, true},
        {"Ustawienia", "gEwusUser", &k.Ustawienia.EwusUser, QString(), QStringLiteral("jan")},
        {"Ustawienia", "gEwusDomain", &k.Ustawienia.EwusDomain, QString(), QStringLiteral("07")},
        {"Ustawienia", "gEwusType", &k.Ustawienia.EwusType, QString(), QStringLiteral("LEK")},
        {"Ustawienia", "gEwusidWSD", &k.Ustawienia.EwusidWSD, QString(), QStringLiteral("123")},
        {"Ustawienia", "gEwusAutoCheck", &k.Ustawienia.EwusAutoCheck, true, false},
        {"Ustawienia", "gEwusFolder", &k.Ustawienia.EwusFolder, QString(), QStringLiteral("/ewus")},
        {"Ustawienia", "gEwusWersja3", &k.Ustawienia.EwusWersja3, false, true},
        {"Ustawienia",
         "gEwusHostTestowy",
         &k.Ustawienia.EwusHostTestowy,
         eWUS::DomyslnyHost(),
         QStringLiteral("https://t.invalid")},
        {"Ustawienia",
         "gEwusHostProdukcyjny",
         &k.Ustawienia.EwusHostProdukcyjny,
         eWUS::DomyslnyHost(),
         QStringLiteral("https://p.invalid")},
        {"Ustawienia",
         "gEwusHostPrzestrzeni",
         &k.Ustawienia.EwusHostPrzestrzeni,
         eWUS::DomyslnyHostPrzestrzeni(),
         QStringLiteral("http://x.invalid")},
        {"Ustawienia",
         "gEwusUsluga",
         &k.Ustawienia.EwusUsluga,
         eWUS::DomyslnaNazwaUslugi(),
         QStringLiteral("x.invalid/cwu")},
        {"Poczta", "SMTPSerwer", &k.Poczta.SMTPSerwer, QString(), QStringLiteral("smtp.example.org")},
        {"Poczta", "SMTPUser", &k.Poczta.SMTPUser, QString(), QStringLiteral("u")},
        {"Poczta", "SMTPPort", &k.Poczta.SMTPPort, 25, 587},
        {"Poczta", "SMTPOd", &k.Poczta.SMTPOd, QStringLiteral("nazwa wysyłającego e-mail"), QStringLiteral("Gabinet")},
        {"Poczta", "SMTPEmail", &k.Poczta.SMTPEmail, QStringLiteral("zwrotny adres e-mail"), QStringLiteral("a@b.pl")},
        {"Recepta", "ReceptyPath", &k.Recepta.ReceptyPath, QString(), QStringLiteral("/nfz")},
        {"Recepta", "ReceptyStopka", &k.Recepta.ReceptyStopka, QStringLiteral("wydruk własny"), QStringLiteral("żółć")},
        {"Recepta", "ReceptyRamka", &k.Recepta.ReceptyRamka, false, true},
        {"Recepta", "DrukujPokwitowanie", &k.Recepta.DrukujPokwitowanie, true, false},
        {"Recepta", "Skala", &k.Recepta.Skala, 100, 120},
        {"Recepta", "ReceptyLiczba", &k.Recepta.ReceptyLiczba, 1, 2},
        {"Recepta", "ReceptyStos", &k.Recepta.ReceptyStos, 1, 2},
        {"Recepta", "ReceptyDrukujPrzekladka", &k.Recepta.ReceptyDrukujPrzekladka, false, true},
        {"Recepta", "gNadrukujBold", &k.Recepta.NadrukujBold, true, false},
        {"Recepta", "ReceptyElementyGraf", &k.Recepta.ReceptyElementyGraf, true, false},
        {"Recepta", "ReceptyDrukujPogrubioneLinie", &k.Recepta.ReceptyDrukujPogrubioneLinie, false, true},
        {"Recepta", "ReceptyLiniePodzialow", &k.Recepta.ReceptyLiniePodzialow, true, false},
        {"Recepta", "CentrujNaglowek", &k.Recepta.CentrujNaglowek, false, true},
        {"Wydruk", "gRecDrukUkladKartki", &k.Wydruk.RecDrukUkladKartki, 1, 0},
        {"Wydruk", "gRecDrukAlignV", &k.Wydruk.RecDrukAlignV, 1, 2},
        {"Wydruk", "gRecDrukAlignH", &k.Wydruk.RecDrukAlignH, 0, 2},
        {"Wydruk", "gRecDrukIloscRecept", &k.Wydruk.RecDrukIloscRecept, 1, 2},
        {"Wydruk", "gDrukarka", &k.Wydruk.Drukarka, QString(), QStringLiteral("HP")},
        {"Wydruk", "gDrukarkaPodajnik", &k.Wydruk.DrukarkaPodajnik, QString(), QStringLiteral("Tray 2")},
        {"Wydruk", "gRecDrukRamka", &k.Wydruk.RecDrukRamka, 2, 0},
        {"Wydruk", "gRecDrukPeselKod", &k.Wydruk.RecDrukPeselKod, true, false},
        {"Wydruk", "gRecDrukPeselWithPin", &k.Wydruk.RecDrukPeselWithPin, false, true},
        {"Wydruk", "gShowPacjentaAdres", &k.Wydruk.ShowPacjentaAdres, true, false},
        {"Wydruk", "gShowPacjentaTelefon", &k.Wydruk.ShowPacjentaTelefon, true, false},
        {"Wydruk", "gShowBadaniaWykonane", &k.Wydruk.ShowBadaniaWykonane, true, false},
        {"Wydruk", "gShowWynikiBadan", &k.Wydruk.ShowWynikiBadan, true, false},
        {"Wydruk", "gShowZalaczniki", &k.Wydruk.ShowZalaczniki, true, false},
        {"Wydruk", "gRecNadruk", &k.Wydruk.RecNadruk, false, true},
        {"Wydruk", "gLekarzDaneNadruk", &k.Wydruk.LekarzDaneNadruk, true, false},
        {"Wydruk", "gLekarzKodNadruk", &k.Wydruk.LekarzKodNadruk, true, false},
        {"Wydruk", "gSWDaneNadruk", &k.Wydruk.SWDaneNadruk, true, false},
        {"Wydruk", "gSWKodNadruk", &k.Wydruk.SWKodNadruk, true, false},
        {"Aktualizacja",
         "Serwer",
         &k.Aktualizacja.Serwer,
         QStringLiteral("https://aktualizacje.kardelo.invalid"),
         QStringLiteral("https://127.0.0.1:8443")},
        {"Aktualizacja", "PlikCA", &k.Aktualizacja.PlikCA, QString(), QStringLiteral("/etc/kardelo/ca.pem")},
    };
}

// Values as the settings file holds them: a bool as 1 or 0 and an int in decimal, so a written
// value can be compared as text.
QString tekst(const std::variant<bool, int, QString> &v)
{
    if (auto *b = std::get_if<bool>(&v)) {
        return *b ? QStringLiteral("1") : QStringLiteral("0");
    }
    if (auto *i = std::get_if<int>(&v)) {
        return QString::number(*i);
    }
    return std::get<QString>(v);
}

// Dereferences the held pointer and returns the field's current value in the same variant
// alternative as the expected values.
std::variant<bool, int, QString> wartosc(const std::variant<bool *, int *, QString *> &z)
{
    if (auto *b = std::get_if<bool *>(&z)) {
        return **b;
    }
    if (auto *i = std::get_if<int *>(&z)) {
        return **i;
    }
    return *std::get<QString *>(z);
}

// DataFile written at once into the settings file plikUstawien.
Rezultat<> zapiszDataFile(const QString &plikUstawien, const QString &dataFile)
{
    // ZapiszOdRazu takes the settings file path and the value both from the Konfiguracja, so only
    // these two fields need setting.
    Konfiguracja u;
    u.Foldery.PlikUstawien = plikUstawien;
    u.BazaDanych.DataFile = dataFile;
    return UstawieniaIni::ZapiszOdRazu(u, QStringLiteral("BazaDanych"), QStringLiteral("DataFile"));
}

class UstawieniaIniTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        plik = dir.filePath(QStringLiteral("kardelo.ini"));
    }
    QTemporaryDir dir;
    QString plik;
    // The tests outside the anonymous namespace clear the fields they set on k before they end.
    Konfiguracja k; // the settings under test; the program-wide ones stay untouched
};

TEST_F(UstawieniaIniTest, MissingKeysGiveTheDefaults)
{
    IniFile ini;
    // An IniFile never loaded holds no keys, so every field must fall to its default.
    UstawieniaIni::Wczytaj(ini, k);
    for (const auto &o : tabela(k)) {
        EXPECT_EQ(wartosc(o.zmienna), o.domyslna) << o.klucz;
    }
    // NadrukRecept and the layout sets are outside the table, so their defaults are checked here.
    EXPECT_FALSE(k.Ustawienia.NadrukRecept);
    EXPECT_EQ(k.ReceptyWymiary2.cNazwa, QStringLiteral("zestaw 2"));
}

// Every key as the close writes it, the keys written at once or never and the passwords included.
IniFile kluczeUstawien(Konfiguracja u)
{
    // Zapisz leaves out the keys written at once, those never written and the passwords, so they
    // are added by hand to make the set complete for comparison.
    IniFile ini;
    UstawieniaIni::Zapisz(ini, u);
    ini.writeString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile"), u.BazaDanych.DataFile);
    ini.writeInteger(QStringLiteral("Aktualizacja"), QStringLiteral("Sprawdz"), u.Aktualizacja.Sprawdz);
    ini.writeBool(QStringLiteral("Ustawienia"), QStringLiteral("NadrukRecept"), u.Ustawienia.NadrukRecept);
    ini.writeString(QStringLiteral("Ustawienia"), QStringLiteral("gEwusHaslo"), u.Ustawienia.EwusHaslo);
    ini.writeString(QStringLiteral("Poczta"), QStringLiteral("SMTPPass"), u.Poczta.SMTPPass);
    // Each profile filter becomes its own key Profil_<number> with an integer value.
    for (auto f = u.ReceptyFiltr.Profil.cbegin(); f != u.ReceptyFiltr.Profil.cend(); ++f)
        ini.writeInteger(QStringLiteral("ReceptyFiltr"), QStringLiteral("Profil_%1").arg(f.key()), f.value());
    return ini;
}

// Tests start from a default-built object: it holds what the program runs on without a settings file.
TEST_F(UstawieniaIniTest, DefaultBuiltSettingsAreTheDefaultsOfAMissingFile)
{
    IniFile brak(plik);
    // Loading a file that does not exist counts as a success with no keys.
    ASSERT_TRUE(Udany(brak.load()));
    Konfiguracja odczytana;
    UstawieniaIni::Wczytaj(brak, odczytana);
    // Both IniFiles are built the same way, one from settings read out of the missing file and one
    // from a default-built object, so any difference shows a default that the reader and the
    // constructor disagree on.
    const IniFile zPliku = kluczeUstawien(odczytana);
    const IniFile domyslne = kluczeUstawien(Konfiguracja{});
    int porownane = 0;
    for (const QString &sekcja : zPliku.sections()) {
        EXPECT_EQ(domyslne.keys(sekcja), zPliku.keys(sekcja)) << qPrintable(sekcja);
        for (const QString &klucz : zPliku.keys(sekcja)) {
            // The "?" fallback makes a key missing from the default side show as a mismatch
            // instead of as an empty value.
            EXPECT_EQ(domyslne.readString(sekcja, klucz, QStringLiteral("?")).toStdString(),
                      zPliku.readString(sekcja, klucz).toStdString())
                << qPrintable(sekcja) << " " << qPrintable(klucz);
            ++porownane;
        }
    }
    EXPECT_EQ(domyslne.sections(), zPliku.sections());
    // 70 single keys plus three layout sets of 16 keys, 118 in all; the count catches a key
    // dropped from both sides at once.
    EXPECT_EQ(porownane, 70 + 3 * 16);
}

TEST_F(UstawieniaIniTest, EveryKeyIsReadAndWrittenBackUnderItsSection)
{
    IniFile ini;
    for (const auto &o : tabela(k)) {
        // Each key is set to its non-default value in text form, so reading shows that the section
        // and key names match the field.
        ini.writeString(QString::fromLatin1(o.sekcja), QString::fromLatin1(o.klucz), tekst(o.inna));
    }
    UstawieniaIni::Wczytaj(ini, k);
    for (const auto &o : tabela(k)) {
        EXPECT_EQ(wartosc(o.zmienna), o.inna) << o.klucz;
    }

    IniFile zapis;
    // Writing back into a fresh file and reading every key as text shows Zapisz uses the same
    // section and key names as Wczytaj.
    UstawieniaIni::Zapisz(zapis, k);
    for (const auto &o : tabela(k)) {
        EXPECT_EQ(zapis.readString(QString::fromLatin1(o.sekcja), QString::fromLatin1(o.klucz), QStringLiteral("?")),
                  tekst(o.inna))
            << o.klucz;
    }
}

TEST_F(UstawieniaIniTest, NonNumbersGiveTheDefault)
{
    IniFile ini;
    // Each value is no number: letters for an int and a bool, and "2 5" with an inner space, so
    // each field keeps its default (10, false and 25).
    ini.setText(QStringLiteral("[Ustawienia]\r\ngInterlinia=abc\r\ngWylaczBLR=tak\r\n[Poczta]\r\nSMTPPort=2 5\r\n"));
    UstawieniaIni::Wczytaj(ini, k);
    EXPECT_EQ(k.Ustawienia.Interlinia, 10);
    EXPECT_FALSE(k.Ustawienia.WylaczBLR);
    EXPECT_EQ(k.Poczta.SMTPPort, 25);
}

TEST_F(UstawieniaIniTest, AnyNonZeroNumberIsTrue)
{
    IniFile ini;
    // -3 is read as true, and 0 turns off a bool whose default is true.
    ini.setText(QStringLiteral("[Ustawienia]\r\ngWylaczBLR=-3\r\n[Recepta]\r\nDrukujPokwitowanie=0\r\n"));
    UstawieniaIni::Wczytaj(ini, k);
    EXPECT_TRUE(k.Ustawienia.WylaczBLR);
    EXPECT_FALSE(k.Recepta.DrukujPokwitowanie);
}

TEST_F(UstawieniaIniTest, StackingChoiceKeepsItsThreeValues)
{
    const struct {
        const char *zapis;
        int odczyt;
    } przypadki[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"5", 1}, {"-1", 1}, {"x", 1}};
    for (const auto &p : przypadki) {
        // A new IniFile per case, each with the key set, so every Wczytaj overwrites the value
        // left by the previous case.
        IniFile ini;
        ini.writeString(QStringLiteral("Recepta"), QStringLiteral("ReceptyStos"), QString::fromLatin1(p.zapis));
        UstawieniaIni::Wczytaj(ini, k);
        EXPECT_EQ(k.Recepta.ReceptyStos, p.odczyt) << p.zapis;
    }
}

TEST_F(UstawieniaIniTest, CloseWritesTheFixedValuesAndLeavesTheImmediateKeys)
{
    IniFile ini;
    ini.setText(QStringLiteral("[BazaDanych]\r\nDataFile=/x/recepty.rec\r\n[Ustawienia]\r\ngDomyslnyProfil=4\r\n"
                               "NadrukRecept=1\r\n[Aktualizacja]\r\nSprawdz=45000\r\n[Obcy]\r\nKlucz=zostaje\r\n"));
    UstawieniaIni::Wczytaj(ini, k);
    EXPECT_EQ(k.Aktualizacja.Sprawdz, 45000);
    k.BazaDanych.DataFile = QStringLiteral("/inny.rec");
    k.Aktualizacja.Sprawdz = 46000;
    k.ReceptyFiltr.Profil.insert(3, 2);
    // The in-memory changes to DataFile, Sprawdz and the filters must not reach the file, since
    // Zapisz leaves those keys to their own commands.
    UstawieniaIni::Zapisz(ini, k);
    EXPECT_EQ(ini.readString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile")),
              QStringLiteral("/x/recepty.rec"));
    // The 4 in the file is replaced by 0: this key is always written with the same value.
    EXPECT_EQ(ini.readString(QStringLiteral("Ustawienia"), QStringLiteral("gDomyslnyProfil")), QStringLiteral("0"));
    EXPECT_EQ(ini.readString(QStringLiteral("Aktualizacja"), QStringLiteral("Sprawdz")), QStringLiteral("45000"));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("ReceptyFiltr")));
    EXPECT_EQ(ini.readString(QStringLiteral("Obcy"), QStringLiteral("Klucz")), QStringLiteral("zostaje"));
    // NadrukRecept read as 1 stays in memory and in the file untouched.
    EXPECT_TRUE(k.Ustawienia.NadrukRecept);
    EXPECT_EQ(ini.readString(QStringLiteral("Ustawienia"), QStringLiteral("NadrukRecept")), QStringLiteral("1"));
}

// A keyring that confirms or refuses every write; what it stored, by name.
SchowekHasel::Keyring keyringTestowy(bool przyjmuje, QHash<QString, QString> &zapisane)
{
    SchowekHasel::Keyring k;
    // A name never stored gives nullopt, which stands for no entry.
    k.odczytaj = [&zapisane](const QString &nazwa) -> std::optional<QString> {
        if (!zapisane.contains(nazwa)) {
            return std::nullopt;
        }
        return zapisane.value(nazwa);
    };
    // A refusing keyring stores nothing and returns false.
    k.zapisz = [przyjmuje, &zapisane](const QString &nazwa, const QString &haslo) {
        if (przyjmuje) {
            zapisane.insert(nazwa, haslo);
        }
        return przyjmuje;
    };
    // The comma expression removes the entry and then yields true; a refusing keyring removes
    // nothing and returns false.
    k.usun = [przyjmuje, &zapisane](const QString &nazwa) { return przyjmuje && (zapisane.remove(nazwa), true); };
    return k;
}

TEST_F(UstawieniaIniTest, ClearPasswordsOfOldFilesAreDroppedOnlyWhenTheKeyringHoldsThem)
{
    enum class Keyring { Przyjmuje, Odmawia, Brak };
    // zostajaWPliku says whether the clear passwords stay in the file after the close; bezOdmowy
    // says whether ZapiszHasla succeeds.
    const struct {
        Keyring keyring;
        bool zostajaWPliku;
        bool bezOdmowy;
    } przypadki[] = {
        {Keyring::Przyjmuje, false, true},
        {Keyring::Odmawia, true, false},
        {Keyring::Brak, true, true},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(int(p.keyring));
        QHash<QString, QString> zapisane;
        SchowekHaselTestowy schowekHasel;
        // In the last case no keyring is set, which differs from one that refuses: the result is
        // still a success.
        if (p.keyring != Keyring::Brak) {
            schowekHasel.UstawKeyring(keyringTestowy(p.keyring == Keyring::Przyjmuje, zapisane));
        }
        IniFile ini;
        // The passwords stand in clear text in the file, as old files hold them.
        ini.setText(QStringLiteral("[Ustawienia]\r\ngEwusHaslo=tajne\r\n[Poczta]\r\nSMTPPass=poczta\r\n"));
        k.Ustawienia.EwusHaslo.clear();
        k.Poczta.SMTPPass.clear();
        UstawieniaIni::Wczytaj(ini, k);
        EXPECT_EQ(k.Ustawienia.EwusHaslo, QStringLiteral("tajne"));
        EXPECT_EQ(k.Poczta.SMTPPass, QStringLiteral("poczta"));
        // Only a keyring that refuses a write makes ZapiszHasla fail.
        EXPECT_EQ(UstawieniaIni::ZapiszHasla(ini, k).ok(), p.bezOdmowy);
        // Zapisz drops the clear passwords from the file only when the keyring accepted them, so a
        // password is never lost from both places.
        UstawieniaIni::Zapisz(ini, k);
        EXPECT_EQ(ini.readString(QStringLiteral("Ustawienia"), QStringLiteral("gEwusHaslo")),
                  p.zostajaWPliku ? QStringLiteral("tajne") : QString());
        EXPECT_EQ(ini.readString(QStringLiteral("Poczta"), QStringLiteral("SMTPPass")),
                  p.zostajaWPliku ? QStringLiteral("poczta") : QString());
        EXPECT_EQ(zapisane.value(QStringLiteral("gEwusHaslo")),
                  p.keyring == Keyring::Przyjmuje ? QStringLiteral("tajne") : QString());
        // In every case the SMTP password is still given by SchowekHasel::Odczytaj after the
        // close.
        EXPECT_EQ(SchowekHasel::Odczytaj(QStringLiteral("SMTPPass")), QStringLiteral("poczta"));
    }
}

// What the close asks of a keyring that refuses everything, as a desktop without a keyring service
// does: only a password that changes is stored or deleted, and only that can fail.
TEST_F(UstawieniaIniTest, OnlyAChangedPasswordIsHandedToTheKeyring)
{
    const struct {
        const char *opis;
        std::optional<QString> wKeyringu; // what reading the keyring gives, nullopt: a failure
        QString wpisane;                  // the eWUŚ password at the close
        bool bezOdmowy;
        int zapisy; // writes and removals asked of the keyring
    } przypadki[] = {
        {"nothing given, nothing read", std::nullopt, QString(), true, 0},
        {"nothing given, no entry", QString(), QString(), true, 0},
        {"read and unchanged", QStringLiteral("stare"), QStringLiteral("stare"), true, 0},
        {"read and cleared", QStringLiteral("stare"), QString(), false, 1},
        {"given", std::nullopt, QStringLiteral("nowe"), false, 1},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        int odczyty = 0;
        int zapisy = 0;
        SchowekHasel::Keyring k;
        // Every read is counted; only the first password's name gets the case's keyring answer,
        // the other gets nullopt.
        k.odczytaj = [&](const QString &nazwa) {
            ++odczyty;
            return nazwa == QLatin1String("gEwusHaslo") ? p.wKeyringu : std::optional<QString>();
        };
        // Writes and removals are counted together and all refused, as a keyring that refuses
        // everything does.
        k.zapisz = [&](const QString &, const QString &) { return ++zapisy, false; };
        k.usun = [&](const QString &) { return ++zapisy, false; };
        SchowekHaselTestowy schowekHasel;
        schowekHasel.UstawKeyring(k);
        IniFile ini;
        Konfiguracja ustawienia;
        UstawieniaIni::Wczytaj(ini, ustawienia);
        // Reading the file alone must not touch the keyring, so loading settings never asks for a
        // password.
        EXPECT_EQ(odczyty, 0) << "reading the file opened the keyring";
        UstawieniaIni::WczytajHasla(ustawienia);
        UstawieniaIni::WczytajHasla(ustawienia);
        // Two passwords are read on the first call; the second call reads nothing, so each is
        // asked for once.
        EXPECT_EQ(odczyty, 2) << "each password is asked for once";
        // A failed read (nullopt) leaves the password empty, just like an empty entry.
        EXPECT_EQ(ustawienia.Ustawienia.EwusHaslo, p.wKeyringu.value_or(QString()));
        ustawienia.Ustawienia.EwusHaslo = p.wpisane;
        const Rezultat<> hasla = UstawieniaIni::ZapiszHasla(ini, ustawienia);
        EXPECT_EQ(hasla.ok(), p.bezOdmowy);
        // A refusal gives the fixed message from KomunikatOdmowyKeyringu; success gives an empty
        // error.
        EXPECT_EQ(hasla.blad(), p.bezOdmowy ? QString() : UstawieniaIni::KomunikatOdmowyKeyringu());
        // Only a password that differs from what was read is handed on: clearing one that was read
        // asks for one removal, and a typed one after a failed read asks for one write.
        EXPECT_EQ(zapisy, p.zapisy);
    }
}

TEST_F(UstawieniaIniTest, LayoutSetsReadEveryKeyAndRecomputeTheBranchFrame)
{
    IniFile ini;
    ini.setText(QStringLiteral("[Nadruk2]\r\ncNazwa=Mój\r\ncMargX=4\r\ncRecSzerokosc=100\r\ncSzerRamkaPacjent=70\r\n"
                               "cSzerRamkaOddzial=99\r\ncUkryjDateWystawienia=1\r\n"));
    UstawieniaIni::Wczytaj(ini, k);
    EXPECT_EQ(k.ReceptyWymiary2.cNazwa, QStringLiteral("Mój"));
    EXPECT_EQ(k.ReceptyWymiary2.cMargX, 4);
    // The stored 99 is not kept: the frame width is computed again, here 30, equal to
    // cRecSzerokosc 100 minus cSzerRamkaPacjent 70.
    EXPECT_EQ(k.ReceptyWymiary2.cSzerRamkaOddzial, 30);
    EXPECT_TRUE(k.ReceptyWymiary2.cUkryjDateWystawienia);
    EXPECT_EQ(k.ReceptyWymiary2.cWysRamkaDataW, 17);
    // The sets absent from the file keep their default names.
    EXPECT_EQ(k.ReceptyWymiary1.cNazwa, QStringLiteral("zestaw 1"));

    IniFile zapis;
    UstawieniaIni::Zapisz(zapis, k);
    for (int n = 1; n <= 3; ++n) {
        // Every one of the three sets writes its full 16 keys, whether read from the file or
        // default.
        EXPECT_EQ(zapis.keys(QStringLiteral("Nadruk%1").arg(n)).size(), 16);
    }
    EXPECT_EQ(zapis.readString(QStringLiteral("Nadruk2"), QStringLiteral("cSzerRamkaOddzial")), QStringLiteral("30"));
}

TEST_F(UstawieniaIniTest, FileStaysCp1250WithItsUnknownKeys)
{
    // The file is written in CP1250 with a comment line and a key unknown to the program.
    TestSupport::writeAll(
        plik, Cp1250::encode(QStringLiteral("; komentarz\r\n[Recepta]\r\nReceptyStopka=zażółć\r\nObcy=1\r\n")));
    IniFile ini(plik);
    ASSERT_TRUE(ini.load());
    UstawieniaIni::Wczytaj(ini, k);
    EXPECT_EQ(k.Recepta.ReceptyStopka, QStringLiteral("zażółć"));
    UstawieniaIni::Zapisz(ini, k);
    ASSERT_TRUE(ini.save());
    const QByteArray bajty = TestSupport::readAll(plik);
    // After a save the comment, the order of lines and the CRLF line ends are kept, the Polish
    // text is again CP1250 bytes, and the unknown key stays.
    EXPECT_TRUE(bajty.startsWith("; komentarz\r\n[Recepta]\r\nReceptyStopka="));
    EXPECT_TRUE(bajty.contains(Cp1250::encode(QStringLiteral("zażółć"))));
    EXPECT_TRUE(bajty.contains("Obcy=1\r\n"));
}

TEST_F(UstawieniaIniTest, DataFileIsWrittenAtOnceKeepingTheRest)
{
    TestSupport::writeAll(plik, "[Ustawienia]\r\nLastAkt=5\r\n");
    // zapiszDataFile adds the key to a file that lacks its section and keeps LastAkt.
    ASSERT_TRUE(zapiszDataFile(plik, QStringLiteral("/d/recepty.rec")));
    IniFile ini(plik);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.readString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile")),
              QStringLiteral("/d/recepty.rec"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Ustawienia"), QStringLiteral("LastAkt"), 0), 5);
    // After the write neither group nor others may read the file.
    EXPECT_EQ(QFile::permissions(plik) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // A settings file in a folder that does not exist cannot be written, and the result is false.
    EXPECT_FALSE(zapiszDataFile(dir.filePath(QStringLiteral("brak/kardelo.ini")), QStringLiteral("x")));
}

} // namespace

TEST_F(UstawieniaIniTest, PathsOutsideCp1250SurviveTheMainIni)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("kardelo.ini"));
    // A path with characters outside CP1250 must survive both a write at once and a full save,
    // then be read back unchanged.
    const QString dane = QStringLiteral("/home/ola/Документи/Kardelo/recepty.rec");
    ASSERT_TRUE(zapiszDataFile(plik, dane));
    IniFile ini(plik);
    ASSERT_TRUE(ini.load());
    k.BazaDanych.FolderLeki = QStringLiteral("/home/ola/Документи/bazalekow");
    UstawieniaIni::Zapisz(ini, k);
    ASSERT_TRUE(UstawieniaIni::ZapiszPlik(ini));
    // The fields are cleared so the checks that follow can only pass through values read from the
    // file.
    k.BazaDanych.FolderLeki.clear();
    k.BazaDanych.DataFile.clear();
    IniFile odczyt(plik);
    ASSERT_TRUE(odczyt.load());
    UstawieniaIni::Wczytaj(odczyt, k);
    EXPECT_EQ(k.BazaDanych.DataFile, dane);
    EXPECT_EQ(k.BazaDanych.FolderLeki, QStringLiteral("/home/ola/Документи/bazalekow"));
}

TEST_F(UstawieniaIniTest, DataFileWithLineBreaksCannotInjectTheUpdateServer)
{
    TestSupport::writeAll(plik,
                          "[BazaDanych]\r\nDataFile=/d/stara.rec\r\n[Aktualizacja]\r\nSerwer=https://prawdziwy\r\n");
    const QString folder = QStringLiteral("/home/ola/x\n[Aktualizacja]\nSerwer=https://obcy\n/recepty.rec");
    // The line breaks in the path must not become lines of the file.
    ASSERT_TRUE(zapiszDataFile(plik, folder));
    IniFile ini(plik);
    ASSERT_TRUE(ini.load());
    UstawieniaIni::Wczytaj(ini, k);
    EXPECT_EQ(k.Aktualizacja.Serwer, QStringLiteral("https://prawdziwy"));
    // Each line break is read back as a space, so no new section or key appears and the update
    // server keeps its value from the file.
    EXPECT_EQ(k.BazaDanych.DataFile, QStringLiteral("/home/ola/x [Aktualizacja] Serwer=https://obcy /recepty.rec"));
    k.Aktualizacja.Serwer.clear();
    k.BazaDanych.DataFile.clear();
}

TEST_F(UstawieniaIniTest, FileNotReadWholeIsReadButNeverReplaced)
{
    // These bytes cannot all be read as the settings file is read.
    const QByteArray bajty("\xEF\xBB\xBF[BazaDanych]\r\nDataFile=/d/\xC5\x82\xFF.rec\r\n[Ustawienia]\r\nLastAkt=5\r\n");
    TestSupport::writeAll(plik, bajty);
    IniFile ini(plik);
    ASSERT_TRUE(ini.load());
    UstawieniaIni::Wczytaj(ini, k);
    // The keys that can be read still are.
    EXPECT_EQ(k.Ustawienia.LastAkt, 5);
    const Rezultat<> zapis = UstawieniaIni::ZapiszPlik(ini);
    // ZapiszPlik refuses to replace such a file and names it in the error; ZapiszOdRazu refuses
    // too, and the bytes on disk stay as they were.
    EXPECT_FALSE(zapis);
    EXPECT_TRUE(zapis.blad().contains(plik));
    EXPECT_FALSE(zapiszDataFile(plik, QStringLiteral("/d/nowa.rec")));
    EXPECT_EQ(TestSupport::readAll(plik), bajty);
    k.Ustawienia.LastAkt = 0;
}

TEST_F(UstawieniaIniTest, EveryFilterOfTheProfilesIsReadWithItsDefault)
{
    IniFile ini;
    ini.setText(QStringLiteral("[ReceptyFiltr]\r\nProfil_3=2\r\nprofil_5=x\r\nProfil_7=9\r\nProfil_=0\r\n"
                               "Profil_a=0\r\nInny=0\r\n"));
    // An entry not in the file must vanish, so Wczytaj replaces the whole map rather than adding
    // to it.
    k.ReceptyFiltr.Profil.insert(11, 0);
    UstawieniaIni::Wczytaj(ini, k);
    // A number outside the items is kept as stored; the prescription window limits it.
    EXPECT_EQ(k.ReceptyFiltr.Profil, (QMap<int, int>{{3, 2}, {5, 1}, {7, 9}}));
    // An empty file leaves no filters at all.
    UstawieniaIni::Wczytaj(IniFile(), k);
    EXPECT_TRUE(k.ReceptyFiltr.Profil.isEmpty());
}

// The keys their commands store at once: each is written alone from the settings object, every
// other line of the file kept; a key of the close is refused and the file left as it was.
TEST_F(UstawieniaIniTest, KeysWrittenAtOnceGoAloneIntoTheFile)
{
    const QByteArray przed = "; komentarz\r\n[BazaDanych]\r\nDataFile=/stary.rec\r\n[Ustawienia]\r\ngInterlinia=12\r\n"
                             "[ReceptyFiltr]\r\nProfil_9=0\r\n";
    // The values in memory differ from the file, so each write shows which field it took.
    k.Foldery.PlikUstawien = plik;
    k.BazaDanych.DataFile = QStringLiteral("/nowy.rec");
    k.Aktualizacja.Sprawdz = 45370;
    k.ReceptyFiltr.Profil.insert(4, 2);
    k.Ustawienia.Interlinia = 3;
    const struct {
        const char *sekcja;
        const char *klucz;
        QByteArray po; // the file after the write; empty: refused
    } przypadki[] = {
        {"BazaDanych",
         "DataFile",
         "; komentarz\r\n[BazaDanych]\r\nDataFile=/nowy.rec\r\n[Ustawienia]\r\ngInterlinia=12\r\n"
         "[ReceptyFiltr]\r\nProfil_9=0\r\n"},
        {"Aktualizacja", "Sprawdz", przed + "[Aktualizacja]\r\nSprawdz=45370\r\n"},
        {"ReceptyFiltr", "Profil_4", przed + "Profil_4=2\r\n"},
        {"Ustawienia", "gInterlinia", {}},
        {"Ustawienia", "NadrukRecept", {}},
        {"ReceptyFiltr", "Inny", {}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.klucz);
        // The file is written again before each case, so every case starts from the same bytes.
        ASSERT_TRUE(TestSupport::writeAll(plik, przed));
        const Rezultat<> zapis =
            UstawieniaIni::ZapiszOdRazu(k, QString::fromLatin1(p.sekcja), QString::fromLatin1(p.klucz));
        EXPECT_EQ(zapis.ok(), !p.po.isEmpty()) << qPrintable(zapis.blad());
        EXPECT_EQ(TestSupport::readAll(plik), p.po.isEmpty() ? przed : p.po);
    }
    // A settings file that cannot be read is not replaced.
    const QByteArray nieczytelny("[BazaDanych]\r\nDataFile=/a\0.rec\r\n", 32);
    ASSERT_TRUE(TestSupport::writeAll(plik, nieczytelny));
    const Rezultat<> zapis = UstawieniaIni::ZapiszOdRazu(k, QStringLiteral("BazaDanych"), QStringLiteral("DataFile"));
    EXPECT_FALSE(zapis);
    EXPECT_TRUE(zapis.blad().contains(plik)) << qPrintable(zapis.blad());
    EXPECT_EQ(TestSupport::readAll(plik), nieczytelny);
}

// The start writes every key of the close that the file lacks, with its default, and keeps what the
// file holds; the keys written at once are left to their commands. A file that lacks nothing is not
// written again, and one that cannot be written is named with the reason.
TEST_F(UstawieniaIniTest, StartWritesTheMissingKeysAndKeepsWhatTheFileHolds)
{
    const struct {
        const char *opis;
        std::optional<QByteArray> przed;
    } przypadki[] = {
        {"no file yet", std::nullopt},
        {"a fresh install's file", QByteArray("[BazaDanych]\r\nDataFile=/dane/recepty.rec\r\n")},
        {"a file with values of its own",
         QByteArray("; komentarz\r\n[Aktualizacja]\r\nSerwer=https://inny.invalid\r\n[Ustawienia]\r\ngInterlinia=12\r\n"
                    "[Nadruk2]\r\ncMargX=7\r\n[Obcy]\r\nKlucz=zostaje\r\n")},
    };
    Konfiguracja domyslne;
    IniFile kluczeZamkniecia;
    // The keys Zapisz writes for a default-built object are the full set of close keys the start
    // must fill in.
    UstawieniaIni::Zapisz(kluczeZamkniecia, domyslne);
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        QFile::remove(plik);
        if (p.przed) {
            ASSERT_TRUE(TestSupport::writeAll(plik, *p.przed));
        }
        // For the missing file this loads as empty, so every key then comes from the defaults.
        IniFile przed(plik);
        ASSERT_TRUE(Udany(przed.load()));
        Konfiguracja odczytana;
        odczytana.Foldery.PlikUstawien = plik;
        UstawieniaIni::Wczytaj(przed, odczytana);

        ASSERT_TRUE(Udany(UstawieniaIni::ZapiszBrakujace(odczytana)));
        IniFile po(plik);
        ASSERT_TRUE(Udany(po.load()));
        // The update server keeps the file's value and otherwise gets DomyslnySerwerProducenta.
        EXPECT_EQ(po.readString(QStringLiteral("Aktualizacja"), QStringLiteral("Serwer")),
                  przed.readString(QStringLiteral("Aktualizacja"),
                                   QStringLiteral("Serwer"),
                                   Konfiguracja::DomyslnySerwerProducenta()));
        for (const QString &sekcja : kluczeZamkniecia.sections()) {
            for (const QString &klucz : kluczeZamkniecia.keys(sekcja)) {
                // Each close key must end up with the file's own value where it had one and with
                // the default otherwise.
                const IniFile &zrodlo = przed.valueExists(sekcja, klucz) ? przed : kluczeZamkniecia;
                EXPECT_EQ(po.readString(sekcja, klucz, QStringLiteral("?")).toStdString(),
                          zrodlo.readString(sekcja, klucz).toStdString())
                    << qPrintable(sekcja) << " " << qPrintable(klucz);
            }
        }
        // Every key the file held, unknown sections included, keeps its value.
        for (const QString &sekcja : przed.sections()) {
            for (const QString &klucz : przed.keys(sekcja))
                EXPECT_EQ(po.readString(sekcja, klucz), przed.readString(sekcja, klucz)) << qPrintable(klucz);
        }
        // DataFile is present after the start only if it was before; the start never writes it.
        EXPECT_EQ(po.valueExists(QStringLiteral("BazaDanych"), QStringLiteral("DataFile")),
                  przed.valueExists(QStringLiteral("BazaDanych"), QStringLiteral("DataFile")));
        EXPECT_FALSE(po.valueExists(QStringLiteral("Aktualizacja"), QStringLiteral("Sprawdz")));
        EXPECT_FALSE(po.valueExists(QStringLiteral("Ustawienia"), QStringLiteral("NadrukRecept")));
        EXPECT_FALSE(po.sectionExists(QStringLiteral("ReceptyFiltr")));

        // Complete now: the next start writes nothing, so even a write it could not make is no failure.
        const QByteArray pelny = TestSupport::readAll(plik);
        {
            // A 5-byte limit would make any real write fail, so success here shows that nothing
            // was written.
            TestSupport::LimitRozmiaruPlikow pelnyDysk(5);
            EXPECT_TRUE(Udany(UstawieniaIni::ZapiszBrakujace(odczytana)));
        }
        EXPECT_EQ(TestSupport::readAll(plik), pelny);
    }

    Konfiguracja bezFolderu;
    // The settings path points into a folder that does not exist, so writing the missing keys must
    // fail.
    bezFolderu.Foldery.PlikUstawien = dir.filePath(QStringLiteral("brak/folderu/kardelo.ini"));
    const Rezultat<> zapis = UstawieniaIni::ZapiszBrakujace(bezFolderu);
    // Odmowa gives the failure text, which starts by naming the settings file in brackets.
    EXPECT_TRUE(Odmowa(zapis).startsWith(QStringLiteral("Nie można zapisać ustawień programu w pliku [")
                                         + bezFolderu.Foldery.PlikUstawien + QStringLiteral("]!\n\n")))
        << qPrintable(zapis.blad());
}
