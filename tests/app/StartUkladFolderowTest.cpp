/*
 * Tests how the program lays out its folders at start and makes its data file. The drug-base file
 * names are derived from a date. The portable layout is chosen when a settings file lies beside
 * the program; otherwise the installed layout puts settings under the data folder and documents
 * under the documents folder, and either one fills the Foldery fields of a Konfiguracja and
 * creates the folders with owner-only modes. PrzygotujDataFile reads those fields, so
 * UstawPrzenosny or UstawZainstalowany must run first; it uses or creates the data file from the
 * template and records its path, and every failure is a Rezultat whose text the tests compare with
 * composed ZPowodem messages. The last test checks that the database PanelGlowny opens ahead is
 * the one later collected by path and key.
 */
#include "app/PanelGlowny.h"
#include "app/UkladFolderow.h"
#include "common/IniFile.h"
#include "common/ZPowodem.h"
#include "data/DomyslneHasloBazy.h"
#include "data/Globals.h"
#include "data/OtwarcieZWyprzedzeniem.h"
#include "data/Polaczenie.h"
#include "data/SchematBazy.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The period begins in the odd month at or before the date: 10 Feb 2025 and 1 Jan 2025 both give
// month 01, 31 Dec gives 11, and 5 Oct 2024 gives 09, with the month always written in two digits.
TEST(StartNazwyBazLekow, PeriodStartsInTheOddMonth)
{
    const struct {
        QDate dzien;
        const char *refundacja;
        const char *rejestr;
    } przypadki[] = {
        {QDate(2025, 2, 10), "Refundacja_2025_01.mdb", "RejestrLekowER_2025_01.mdb"},
        {QDate(2025, 1, 1), "Refundacja_2025_01.mdb", "RejestrLekowER_2025_01.mdb"},
        {QDate(2025, 12, 31), "Refundacja_2025_11.mdb", "RejestrLekowER_2025_11.mdb"},
        {QDate(2024, 10, 5), "Refundacja_2024_09.mdb", "RejestrLekowER_2024_09.mdb"},
    };
    for (const auto &p : przypadki) {
        const auto nazwy = UkladFolderow::NazwyPlikowLekow(p.dzien);
        EXPECT_EQ(nazwy.refundacja, QString::fromLatin1(p.refundacja));
        EXPECT_EQ(nazwy.rejestr, QString::fromLatin1(p.rejestr));
    }
}

// Each test gets a fresh temporary tree holding a program folder, a data folder and a documents
// folder under a fake home, plus its own Konfiguracja that the layout functions fill in.
class StartUkladFolderowTest : public ::testing::Test
{
protected:
    // Every name in the folder, hidden ones too, in order.
    static QStringList wpisyFolderu(const QString &folder)
    {
        // NoDotAndDotDot drops the . and .. entries, while Hidden and System keep dot-files in the
        // list, so a leftover temporary file beside a data file still shows up; sorting by name
        // keeps the comparison with an expected list stable.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    void SetUp() override
    {
        // A fatal failure in SetUp stops gtest from running the test body, so no test runs on
        // empty paths when the temporary folder could not be made.
        ASSERT_TRUE(dir.isValid());
        program = dir.filePath(QStringLiteral("program"));
        dane = dir.filePath(QStringLiteral("home/.local/share"));
        dokumenty = dir.filePath(QStringLiteral("home/Dokumenty"));
        // Only the program folder is made here; the data and documents folders are left for the
        // layout functions to create, so the tests can check that they exist and what mode they
        // get.
        QDir().mkpath(program);
        // Both paths are cleared so that FolderLekow falls back to its default and
        // PrzygotujDataFile starts with no recorded data file, whatever a default-built
        // Konfiguracja holds.
        ustawienia.BazaDanych.DataFile.clear();
        ustawienia.BazaDanych.FolderLeki.clear();
    }
    QTemporaryDir dir;
    QString program, dane, dokumenty;
    Konfiguracja ustawienia;
};

TEST_F(StartUkladFolderowTest, EmptyIniBesideTheProgramSelectsThePortableLayout)
{
    // Before the file exists the same folder is not portable, so only the presence of the file
    // decides, not what it holds.
    EXPECT_FALSE(UkladFolderow::JestPrzenosny(program));
    TestSupport::writeAll(program + QStringLiteral("/kardelo.ini"), QByteArray());
    ASSERT_TRUE(UkladFolderow::JestPrzenosny(program));

    // The portable layout puts settings and documents in one subfolder of the program, which the
    // next checks show, and returns the drug folder with a trailing separator.
    const QString leki = UkladFolderow::UstawPrzenosny(ustawienia, program);
    EXPECT_EQ(ustawienia.Foldery.FolderProgramu, program + QStringLiteral("/"));
    EXPECT_EQ(leki, program + QStringLiteral("/bazalekow/"));
    EXPECT_EQ(ustawienia.Foldery.FolderUstawien, program + QStringLiteral("/inne/"));
    EXPECT_EQ(ustawienia.Foldery.FolderDokumentow, ustawienia.Foldery.FolderUstawien);
    EXPECT_EQ(ustawienia.Foldery.PlikUstawien, program + QStringLiteral("/kardelo.ini"));
    EXPECT_TRUE(ustawienia.Foldery.WersjaPrzenosna);
    EXPECT_TRUE(QDir(ustawienia.Foldery.FolderUstawien).exists());
    // In the portable layout the data file path is fixed beside the program, whatever the settings
    // name.
    EXPECT_EQ(UkladFolderow::DataFilePrzenosny(ustawienia), program + QStringLiteral("/BazaDanych/recepty.rec"));
}

TEST_F(StartUkladFolderowTest, InstalledLayoutUsesTheUserFolders)
{
    // The drug folder returned lies inside the settings folder, and both it and the documents
    // folder are created, not only named.
    const QString leki = UkladFolderow::UstawZainstalowany(ustawienia, program, dane, dokumenty);
    EXPECT_FALSE(ustawienia.Foldery.WersjaPrzenosna);
    EXPECT_EQ(ustawienia.Foldery.FolderUstawien, dane + QStringLiteral("/Ambrelis/kardelo/"));
    EXPECT_EQ(leki, ustawienia.Foldery.FolderUstawien + QStringLiteral("bazalekow/"));
    EXPECT_TRUE(QDir(leki).exists());
    EXPECT_EQ(ustawienia.Foldery.PlikUstawien, ustawienia.Foldery.FolderUstawien + QStringLiteral("kardelo.ini"));
    EXPECT_EQ(ustawienia.Foldery.FolderDokumentow, dokumenty + QStringLiteral("/Kardelo/"));
    EXPECT_TRUE(QDir(ustawienia.Foldery.FolderDokumentow).exists());
}

// The folders made for the settings (the database key, previews), the drug bases and the documents
// (the database, exports) are their owner's only, under the usual umask and under none.
TEST_F(StartUkladFolderowTest, FoldersMadeForSettingsAndDocumentsAreTheUsersOwn)
{
    const struct {
        const char *uklad;
        bool przenosny;
    } przypadki[] = {{"zainstalowany", false}, {"przenośny", true}};
    // 022 is the usual umask; 0 would grant every bit that a bare mkdir asks for, so mode 0700
    // under it shows the code sets the mode itself rather than relying on the umask.
    for (const mode_t maska : {mode_t(022), mode_t(0)}) {
        SCOPED_TRACE(maska);
        // Folders are removed before each umask so that they are created again under it; a folder
        // that already exists keeps the mode it was made with.
        QDir(dir.filePath(QStringLiteral("home"))).removeRecursively();
        QDir(program + QStringLiteral("/inne")).removeRecursively();
        // The optional lets the umask object be destroyed by reset before the checks of the parent
        // folders, instead of at the end of the loop body.
        std::optional<TestSupport::Umaska> umaska(std::in_place, maska);
        for (const auto &p : przypadki) {
            SCOPED_TRACE(p.uklad);
            Konfiguracja u;
            if (p.przenosny)
                UkladFolderow::UstawPrzenosny(u, program);
            else
                UkladFolderow::UstawZainstalowany(u, program, dane, dokumenty);
            // In the portable case both fields name the same folder beside the program, so the
            // second check covers the same folder twice.
            EXPECT_EQ(TestSupport::mode(u.Foldery.FolderUstawien), 0700);
            EXPECT_EQ(TestSupport::mode(u.Foldery.FolderDokumentow), 0700);
        }
        umaska.reset();
        // The intermediate folder made on the way to the settings folder and the drug folder
        // inside it must be owner-only too, not only the leaf folders the settings name.
        EXPECT_EQ(TestSupport::mode(dane + QStringLiteral("/Ambrelis")), 0700);
        EXPECT_EQ(TestSupport::mode(dane + QStringLiteral("/Ambrelis/kardelo/bazalekow")), 0700);
    }
}

// An empty FolderLeki yields the default unchanged; a set one always gets a slash appended, so a
// value that already ends in one gets a double slash, as "/leki/" becomes "/leki//".
TEST_F(StartUkladFolderowTest, ChosenDrugFolderAlwaysGetsASeparator)
{
    EXPECT_EQ(UkladFolderow::FolderLekow(ustawienia, QStringLiteral("/d/")), QStringLiteral("/d/"));
    ustawienia.BazaDanych.FolderLeki = QStringLiteral("/leki");
    EXPECT_EQ(UkladFolderow::FolderLekow(ustawienia, QStringLiteral("/d/")), QStringLiteral("/leki/"));
    ustawienia.BazaDanych.FolderLeki = QStringLiteral("/leki/");
    EXPECT_EQ(UkladFolderow::FolderLekow(ustawienia, QStringLiteral("/d/")), QStringLiteral("/leki//"));
}

// The data file of a first start is the template with its tables set up at the current version,
// under the database password of the settings.
TEST_F(StartUkladFolderowTest, FirstStartMakesTheDataFileWithItsTablesAndRecordsIt)
{
    // The template is taken from the program folder under the name tempdb, so it is copied there
    // before the layout is set.
    ASSERT_TRUE(QFile::copy(TestSupport::binPath(QStringLiteral("tempdb")), program + QStringLiteral("/tempdb")));
    UkladFolderow::UstawZainstalowany(ustawienia, program, dane, dokumenty);
    ASSERT_TRUE(UkladFolderow::PrzygotujDataFile(ustawienia));
    EXPECT_EQ(ustawienia.BazaDanych.DataFile, ustawienia.Foldery.FolderDokumentow + QStringLiteral("recepty.rec"));
    Polaczenie baza;
    // The new file must open with the password held in the settings, which shows it was made under
    // that password.
    ASSERT_TRUE(Udany(baza.otworz(ustawienia.BazaDanych.DataFile, ustawienia.BazaDanych.HasloBazyDanych, true)));
    EXPECT_TRUE(SchematBazy::sondaUdana(baza));
    baza.zamknij();
    // Only the data file is left in the documents folder: no temporary or partial file survives a
    // successful creation.
    EXPECT_EQ(wpisyFolderu(ustawienia.Foldery.FolderDokumentow), QStringList{QStringLiteral("recepty.rec")});
    // Neither group nor others may read the new data file.
    EXPECT_EQ(QFile::permissions(ustawienia.BazaDanych.DataFile) & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());
    // The recorded path is read back from the settings file on disk, so PrzygotujDataFile both
    // made the file and wrote its path there.
    IniFile ini(ustawienia.Foldery.PlikUstawien);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.readString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile")), ustawienia.BazaDanych.DataFile);
}

TEST_F(StartUkladFolderowTest, DataFileTheSettingsCannotKeepIsStillUsedAndSaysWhy)
{
    ASSERT_TRUE(QFile::copy(TestSupport::binPath(QStringLiteral("tempdb")), program + QStringLiteral("/tempdb")));
    UkladFolderow::UstawZainstalowany(ustawienia, program, dane, dokumenty);
    // The settings path points into a folder that does not exist, so recording the data file must
    // fail.
    ustawienia.Foldery.PlikUstawien = dir.filePath(QStringLiteral("brak/folderu/kardelo.ini"));
    const Rezultat<> plik = UkladFolderow::PrzygotujDataFile(ustawienia);
    // The data file is made, but the failure to record its path still makes the result false, with
    // the message naming the settings file in brackets.
    ASSERT_FALSE(plik);
    EXPECT_TRUE(plik.blad().startsWith(QStringLiteral("Nie można zapisać ustawień programu w pliku [")
                                       + ustawienia.Foldery.PlikUstawien + QStringLiteral("]!\n\n")))
        << qPrintable(plik.blad());
    // Although recording failed, DataFile still names the new file, so the program can go on with
    // it.
    EXPECT_EQ(ustawienia.BazaDanych.DataFile, ustawienia.Foldery.FolderDokumentow + QStringLiteral("recepty.rec"));
}

TEST_F(StartUkladFolderowTest, ExistingDataFileIsUsedNotOverwritten)
{
    // The template holds bytes that are no database; the test still passes, so an existing data
    // file is used without the template being read.
    TestSupport::writeAll(program + QStringLiteral("/tempdb"), "TEMPLATE");
    UkladFolderow::UstawZainstalowany(ustawienia, program, dane, dokumenty);
    TestSupport::writeAll(ustawienia.Foldery.FolderDokumentow + QStringLiteral("recepty.rec"), "MINE");
    ASSERT_TRUE(UkladFolderow::PrzygotujDataFile(ustawienia));
    // The existing file keeps its own content and becomes the data file.
    EXPECT_EQ(TestSupport::readAll(ustawienia.BazaDanych.DataFile), QByteArray("MINE"));
}

// A template that is missing or cannot be read makes no data file: the failure says why, with the
// template's path, and nothing is recorded.
TEST_F(StartUkladFolderowTest, TemplateThatCannotBeCopiedLeavesNoDataFileAndSaysWhy)
{
    const QString szablon = program + QStringLiteral("/tempdb");
    // Each case gives the reason text the error is expected to end with after the template path.
    const struct {
        const char *opis;
        bool katalog;
        const char *powod;
    } przypadki[] = {
        {"missing", false, "Nie ma takiego pliku ani katalogu"},
        {"a folder in its place", true, "Jest katalogiem"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        if (p.katalog) {
            // The folder made in place of the template persists, so the missing case must run
            // first.
            ASSERT_TRUE(QDir().mkpath(szablon));
        }
        Konfiguracja u;
        UkladFolderow::UstawZainstalowany(u, program, dane, dokumenty);
        const Rezultat<> plik = UkladFolderow::PrzygotujDataFile(u);
        ASSERT_FALSE(plik);
        // Comparing std::string makes gtest print both messages readably on a mismatch.
        EXPECT_EQ(plik.blad().toStdString(),
                  ZPowodem(QStringLiteral("Nie utworzono pliku z danymi z szablonu bazy danych."),
                           QStringLiteral("Nie można odczytać pliku %1: %2").arg(szablon, QString::fromUtf8(p.powod)))
                      .toStdString());
        // A failed copy records nothing: DataFile stays empty, no data file is left, and the
        // settings file is not even created.
        EXPECT_TRUE(u.BazaDanych.DataFile.isEmpty());
        EXPECT_FALSE(QFile::exists(u.Foldery.FolderDokumentow + QStringLiteral("recepty.rec")));
        EXPECT_FALSE(QFile::exists(u.Foldery.PlikUstawien));
    }
}

// A data file whose tables cannot all be set up (a size limit, as on a full disk; a template that is
// no database; a password that does not open it) is not made: the failure names the file and says
// why, nothing of it stays beside it, and nothing is recorded.
TEST_F(StartUkladFolderowTest, DataFileWhoseTablesCannotBeSetUpIsNotMadeAndSaysWhy)
{
    const QString szablon = program + QStringLiteral("/tempdb");
    // The size of the built template lets the first case set a limit that the copy fits under but
    // the set-up tables, growing the file by more than 1024 bytes, do not.
    const qint64 rozmiarSzablonu = QFileInfo(TestSupport::binPath(QStringLiteral("tempdb"))).size();
    const struct {
        const char *opis;
        QByteArray szablon; // empty: the built template
        qint64 limit;       // a per-file size limit while it is made, 0: none
        QString haslo;
        const char *powod;
    } przypadki[] = {
        {"a size limit above the template",
         QByteArray(),
         rozmiarSzablonu + 1024,
         QString::fromLatin1(kDomyslneHasloBazy),
         "Plik zbyt duży"},
        {"a template that is no database",
         QByteArray(4096, 'x'),
         0,
         QString::fromLatin1(kDomyslneHasloBazy),
         "plik nie jest bazą danych programu albo klucz bazy jest błędny"},
        {"another database password", QByteArray(), 0, QStringLiteral("inne"), "klucz bazy jest błędny"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // The template left by the previous case is removed so that each case starts with its own.
        QFile::remove(szablon);
        if (p.szablon.isEmpty())
            ASSERT_TRUE(QFile::copy(TestSupport::binPath(QStringLiteral("tempdb")), szablon));
        else
            ASSERT_TRUE(TestSupport::writeAll(szablon, p.szablon));
        Konfiguracja u;
        UkladFolderow::UstawZainstalowany(u, program, dane, dokumenty);
        u.BazaDanych.HasloBazyDanych = p.haslo;
        const QString cel = u.Foldery.FolderDokumentow + QStringLiteral("recepty.rec");
        Rezultat<> plik;
        {
            // The per-file size limit is held only while PrzygotujDataFile runs; the inner block
            // ends it before the checks and before the next case writes its template.
            std::optional<TestSupport::LimitRozmiaruPlikow> limit;
            if (p.limit > 0)
                limit.emplace(p.limit);
            plik = UkladFolderow::PrzygotujDataFile(u);
        }
        ASSERT_FALSE(plik);
        // The start of the message names the target file; the reason that follows differs by case,
        // so only a part of it is looked for.
        const QString poczatek = ZPowodem(QStringLiteral("Nie utworzono pliku z danymi z szablonu bazy danych."),
                                          QStringLiteral("Nie można utworzyć tabel bazy danych w pliku %1: ").arg(cel));
        EXPECT_TRUE(plik.blad().startsWith(poczatek)) << qPrintable(plik.blad());
        EXPECT_TRUE(plik.blad().contains(QString::fromUtf8(p.powod))) << qPrintable(plik.blad());
        EXPECT_TRUE(u.BazaDanych.DataFile.isEmpty());
        // The documents folder must be empty: neither the half-made data file nor any temporary
        // file beside it is kept.
        EXPECT_EQ(wpisyFolderu(u.Foldery.FolderDokumentow), QStringList());
        EXPECT_FALSE(QFile::exists(u.Foldery.PlikUstawien));
    }
}

// A new data file is never made over a file of its name, one that appeared meanwhile included.
TEST_F(StartUkladFolderowTest, NewDataFileIsNotMadeOverAnExistingOne)
{
    ASSERT_TRUE(QFile::copy(TestSupport::binPath(QStringLiteral("tempdb")), program + QStringLiteral("/tempdb")));
    const QString cel = dir.filePath(QStringLiteral("moje.rec"));
    ASSERT_TRUE(TestSupport::writeAll(cel, "MINE"));
    // UtworzZSzablonu is called directly with the program folder, the target path and the
    // password, so the target can be one that exists.
    const Rezultat<> plik = UkladFolderow::UtworzZSzablonu(program, cel, QString::fromLatin1(kDomyslneHasloBazy));
    ASSERT_FALSE(plik);
    EXPECT_EQ(plik.blad(),
              ZPowodem(QStringLiteral("Nie utworzono pliku z danymi z szablonu bazy danych."),
                       QStringLiteral("Nie można zapisać pliku %1: Plik istnieje").arg(cel)));
    EXPECT_EQ(TestSupport::readAll(cel), QByteArray("MINE"));
    // The temporary folder still holds only the existing file and the program folder, so no
    // temporary copy of the template was left beside the target.
    EXPECT_EQ(wpisyFolderu(dir.path()), (QStringList{QStringLiteral("moje.rec"), QStringLiteral("program")}));
}

// A folder the user may not write in takes no new data file and keeps nothing of it.
TEST_F(StartUkladFolderowTest, NewDataFileInAReadOnlyFolderIsNotMadeAndSaysWhy)
{
    // Root can write into a folder without write permission, so the test would not see a refusal.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes in a read-only folder";
    ASSERT_TRUE(QFile::copy(TestSupport::binPath(QStringLiteral("tempdb")), program + QStringLiteral("/tempdb")));
    const QString folder = dir.filePath(QStringLiteral("tylkoOdczyt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Owner read and execute only, so the folder can be listed but takes no new file.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const QString cel = folder + QStringLiteral("/nowy.rec");
    const Rezultat<> plik = UkladFolderow::UtworzZSzablonu(program, cel, QString::fromLatin1(kDomyslneHasloBazy));
    // Write permission is given back before any assertion, so the temporary folder can still be
    // removed when an ASSERT ends the test early.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_FALSE(plik);
    EXPECT_EQ(plik.blad(),
              ZPowodem(QStringLiteral("Nie utworzono pliku z danymi z szablonu bazy danych."),
                       QStringLiteral("Nie można zapisać pliku %1: Brak dostępu").arg(cel)));
    // Nothing of the refused file is left in the folder.
    EXPECT_EQ(wpisyFolderu(folder), QStringList());
}

TEST_F(StartUkladFolderowTest, DatabaseOpenedAheadIsTheOneTheFirstActivationOpens)
{
    const QString klucz = QString::fromLatin1(kDomyslneHasloBazy);
    Polaczenie polaczenie;

    // No settings file yet: nothing is opened and no folder is made.
    PanelGlowny::OtworzBazeZWyprzedzeniem({program, dane, dokumenty});
    // Collecting by the installed default path finds nothing, since nothing was opened without a
    // settings file.
    EXPECT_FALSE(
        OtwarcieZWyprzedzeniem::Odbierz(dokumenty + QStringLiteral("/Kardelo/recepty.rec"), klucz, polaczenie));
    // Opening ahead creates no folder when there is no settings file.
    EXPECT_FALSE(QDir(dane).exists());

    // Installed: the file the settings name, with the default key.
    const QString zainstalowana = dir.filePath(QStringLiteral("moje dane.rec"));
    ASSERT_TRUE(QFile::copy(TestSupport::binPath(QStringLiteral("tempdb")), zainstalowana));
    // The settings file names a data file outside the default folders and with a space in its
    // name, so the test shows the path is read from the file.
    ASSERT_TRUE(QDir().mkpath(dane + QStringLiteral("/Ambrelis/kardelo")));
    TestSupport::writeAll(dane + QStringLiteral("/Ambrelis/kardelo/kardelo.ini"),
                          "[BazaDanych]\r\nDataFile=" + zainstalowana.toUtf8() + "\r\n");
    PanelGlowny::OtworzBazeZWyprzedzeniem({program, dane, dokumenty});
    // The file named by the settings was opened with the default key, and the collected connection
    // is live.
    EXPECT_TRUE(OtwarcieZWyprzedzeniem::Odbierz(zainstalowana, klucz, polaczenie));
    EXPECT_TRUE(polaczenie.polaczona());

    // Portable: the file beside the program, whatever the settings name.
    const QString przenosna = program + QStringLiteral("/BazaDanych/recepty.rec");
    ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("/BazaDanych")));
    ASSERT_TRUE(QFile::copy(TestSupport::binPath(QStringLiteral("tempdb")), przenosna));
    // The portable settings file names the installed data file, yet the portable data file is the
    // one opened.
    TestSupport::writeAll(program + QStringLiteral("/kardelo.ini"),
                          "[BazaDanych]\r\nDataFile=" + zainstalowana.toUtf8() + "\r\n");
    PanelGlowny::OtworzBazeZWyprzedzeniem({program, dane, dokumenty});
    EXPECT_TRUE(OtwarcieZWyprzedzeniem::Odbierz(przenosna, klucz, polaczenie));
}

} // namespace
