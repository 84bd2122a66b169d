/*
 * Tests PolaczenieZBazami::Polacz through its Kroki callbacks, so no real database is opened. The
 * fixture fills every step with a recorder that appends to log. The open steps succeed only when
 * their file exists, and the data file also needs the password to match kluczPliku. Each test
 * creates only the files it wants present, runs polacz() and compares the order of recorded steps
 * and the dialog texts.
 */
#include "app/PolaczenieZBazami.h"
#include "data/DomyslneHasloBazy.h"
#include "data/Konfiguracja.h"
#include "platform/widgets/DialogService.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The failure that opening the data file gives when the password differs from kluczPliku; the
// wrong-key test expects it as the second line of the message.
const QString kZlyKlucz = QStringLiteral(
    "plik nie jest bazą danych programu albo klucz bazy jest błędny (file is encrypted or is not a database)");

// What opening a file gives: the file's absence is its reason.
Rezultat<> otworzPlik(const QString &plik)
{
    // An existing path gives success; otherwise the error names the path, and that text becomes
    // the second line of a missing-base warning.
    return QFile::exists(plik) ? Rezultat<>() : Rezultat<>::Blad(QStringLiteral("Brak pliku: ") + plik);
}

// Records the steps in their order; each base opens when its file exists, as the data module does.
class StartPolaczenieTest : public ::testing::Test
{
protected:
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        // No files are created here: a test that wants a base present writes its file itself.
        ASSERT_TRUE(dir.isValid());
        rejestr = dir.filePath(QStringLiteral("RejestrLekowER_2025_01.mdb"));
        refundacja = dir.filePath(QStringLiteral("Refundacja_2025_01.mdb"));
        ustawienia.BazaDanych.DataFile = dir.filePath(QStringLiteral("recepty.rec"));
        // The password starts equal to kluczPliku, so the data file opens unless a test changes
        // one of the two.
        ustawienia.BazaDanych.HasloBazyDanych = QString::fromLatin1(kDomyslneHasloBazy);
        // The refund base starts switched on, so its absence counts as missing.
        ustawienia.Ustawienia.WylaczBLR = false;
        kroki.zamknijWszystkie = [this] { log << QStringLiteral("zamknij"); };
        kroki.otworzRejestr = &otworzPlik;
        kroki.otworzRefundacje = &otworzPlik;
        // The password is logged before the file check, so the log shows which password was used
        // even when opening fails.
        kroki.otworzBaze = [this](const QString &p, const QString &haslo) {
            log << QStringLiteral("baza ") + haslo;
            if (Rezultat<> plik = otworzPlik(p); !plik)
                return plik;
            // The data file must exist and be keyed with kluczPliku; otherwise the step returns
            // the missing-file error or kZlyKlucz.
            return haslo == kluczPliku ? Rezultat<>() : Rezultat<>::Blad(kZlyKlucz);
        };
        kroki.pobierzBazyLekow = [this] { log << QStringLiteral("pobierz"); };
        kroki.wczytajListeProfili = [this] { log << QStringLiteral("lista"); };
        kroki.pokazStronePlik = [this] { log << QStringLiteral("Plik"); };
        kroki.ustawTytul = [this](const QString &t) { log << t; };
        kroki.informuj = [](const QString &t) { DialogService::information(nullptr, t); };
        kroki.ostrzez = [](const QString &t) { DialogService::warning(nullptr, t); };
    }

    // Passes the two drug-base paths alongside the settings that name the data file.
    void polacz() { PolaczenieZBazami::Polacz(kroki, ustawienia, rejestr, refundacja); }

    Konfiguracja ustawienia;
    QTemporaryDir dir;
    QString rejestr, refundacja;
    QString kluczPliku = QString::fromLatin1(kDomyslneHasloBazy);
    QStringList log;
    PolaczenieZBazami::Kroki kroki;
};

TEST_F(StartPolaczenieTest, EverythingPresentOpensAndNamesTheFile)
{
    TestSupport::writeAll(rejestr, "x");
    TestSupport::writeAll(refundacja, "x");
    TestSupport::writeAll(ustawienia.BazaDanych.DataFile, "x");
    polacz();
    EXPECT_TRUE(DialogService::shownTexts().isEmpty());
    // With every file present, the order is: close, a title without data, open the base with the
    // default password, a title naming the file, then load the profile list. There is no download
    // offer and no dialog.
    EXPECT_EQ(log,
              (QStringList{QStringLiteral("zamknij"),
                           QStringLiteral("Kardelo [brak danych]"),
                           QStringLiteral("baza ") + QString::fromLatin1(kDomyslneHasloBazy),
                           QStringLiteral("Kardelo [") + ustawienia.BazaDanych.DataFile + QStringLiteral("]"),
                           QStringLiteral("lista")}));
}

TEST_F(StartPolaczenieTest, MissingDataFileStopsWithItsMessage)
{
    polacz();
    EXPECT_EQ(DialogService::shownTexts(), QStringList{QStringLiteral("Brak pliku z danymi. Utwórz nowy plik!")});
    // Without the data file the base is never opened and the profile list is not loaded: the steps
    // stop at the Plik page after the message.
    EXPECT_EQ(
        log, (QStringList{QStringLiteral("zamknij"), QStringLiteral("Kardelo [brak danych]"), QStringLiteral("Plik")}));
}

TEST_F(StartPolaczenieTest, MissingDrugBasesOfferTheDownloadThenReportInOrder)
{
    TestSupport::writeAll(ustawienia.BazaDanych.DataFile, "x");
    polacz();
    // The download is offered at index 2, right after closing and the first title, before the data
    // file is opened.
    EXPECT_EQ(log.indexOf(QStringLiteral("pobierz")), 2);
    // Both missing drug bases are reported afterwards, the register first, each with its
    // missing-file reason on the second line.
    EXPECT_EQ(
        DialogService::shownTexts(),
        (QStringList{QStringLiteral("Nie można połaczyć się z bazą [Rejestr leków]!\nBrak pliku: ") + rejestr,
                     QStringLiteral("Nie można połaczyć się z bazą leków refundowanych!\nBrak pliku: ") + refundacja}));
    EXPECT_TRUE(log.contains(QStringLiteral("lista")));
}

// With the refund base switched off, its missing file neither offers the download nor gives a
// message.
TEST_F(StartPolaczenieTest, SwitchedOffRefundBaseIsSilent)
{
    ustawienia.Ustawienia.WylaczBLR = true;
    TestSupport::writeAll(rejestr, "x");
    TestSupport::writeAll(ustawienia.BazaDanych.DataFile, "x");
    polacz();
    EXPECT_FALSE(log.contains(QStringLiteral("pobierz")));
    EXPECT_TRUE(DialogService::shownTexts().isEmpty());

    // Removing the register shows that its absence alone still offers the download and gives only
    // its own warning.
    QFile::remove(rejestr);
    log.clear();
    polacz();
    EXPECT_TRUE(log.contains(QStringLiteral("pobierz")));
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral("Nie można połaczyć się z bazą [Rejestr leków]!\nBrak pliku: ") + rejestr});
}

TEST_F(StartPolaczenieTest, FileKeyedOtherwiseGivesThePracticeMessageAndThePlikPage)
{
    TestSupport::writeAll(rejestr, "x");
    TestSupport::writeAll(refundacja, "x");
    TestSupport::writeAll(ustawienia.BazaDanych.DataFile, "x");
    // The file now expects a different key from the default password sent, so opening fails on the
    // key.
    kluczPliku = QStringLiteral("inne");
    polacz();
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral("Nie można połaczyć się z bazą danych. Wybierz inny plik z bazą danych lub "
                                         "utwórz nowy!\n")
                          + kZlyKlucz});
    const int plik = log.indexOf(QStringLiteral("Plik"));
    ASSERT_GE(plik, 0);
    // After the Plik page the start still goes on: the title names the data file and the profile
    // list loads.
    EXPECT_EQ(log.mid(plik + 1),
              (QStringList{QStringLiteral("Kardelo [") + ustawienia.BazaDanych.DataFile + QStringLiteral("]"), QStringLiteral("lista")}));
}

TEST_F(StartPolaczenieTest, DatabasePasswordComesFromTheSetting)
{
    TestSupport::writeAll(ustawienia.BazaDanych.DataFile, "x");
    ustawienia.BazaDanych.HasloBazyDanych = QStringLiteral("nowe");
    polacz();
    // Only the call is checked: the logged password is the setting's value even though it does not
    // match the file's key.
    EXPECT_TRUE(log.contains(QStringLiteral("baza nowe")));
}

} // namespace
