/*
 * Drives the main panel through its start, close, profile list, data-file, help and printer
 * actions against a temporary program folder. Dialogs, the keyring and start-up hooks are replaced
 * by test doubles held in the fixture. Each test gets a fresh folder holding a copy of the
 * template database and the program's windows from StartProgramu. The panel's folders point into
 * that folder, and its hook for the prescription window only counts calls. Most tests first call
 * startPrzenosny, which writes a settings file and runs the first activation so the data file is
 * open. They then read what DialogService recorded, the settings file or the D_SWIAD table.
 */
#include "OknaTabeli.h"
#include "app/ListaProfili.h"
#include "app/SchowekHasel.h"
#include "app/UstawieniaIni.h"
#include "app/forms/StartProgramu.h"
#include "app/forms/TFormPanelGlownyWystawianie.h"
#include "app/forms/TFormUstawieniaProgramu.h"
#include "app/forms/TFormoprogramie.h"
#include "common/BlokadaPliku.h"
#include "common/IniFile.h"
#include "common/ZPowodem.h"
#include "data/Globals.h"
#include "data/KomunikatBazy.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"
#include "edocs/WymianaZNadawca.h"
#include "edocs/ZajecieWierszy.h"
#include "fakes/DrukarkiFake.h"
#include "issuing/eWUS.h"
#include "platform/DrukarkaProgramu.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/HtmlLabel.h"
#include "platform/widgets/RibbonPager.h"
#include "registers/HasloProfilu.h"
#include "registers/UsuwanieProfilu.h"
#include "registers/WystawcyLista.h"
#include "registers/forms/TFormLogin.h"
#include "support/HakiStartu.h"
#include "support/RezultatTestu.h"
#include "support/OtwieraczTestowy.h"
#include "support/SchowekHaselTestowy.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"
#include "support/ZachowanaWartosc.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

namespace {

class PanelGlownyTest : public ::testing::Test
{
protected:
    // Held as members, so the dialog test mode, the keyring double and the start-up hooks are in
    // place before SetUp and until the fixture is destroyed.
    const TrybTestowyDialogow trybTestowy;
    // Keyring double; a test swaps its backend with UstawKeyring to make every keyring call fail
    // or be counted.
    SchowekHaselTestowy schowekHasel;
    const TestSupport::HakiStartu hakiStartu{};

    void SetUp() override
    {
        // Every path below lives in this temporary folder, which is removed with the fixture.
        ASSERT_TRUE(dir.isValid());
        program = dir.filePath(QStringLiteral("program"));
        // BazaDanych under the program folder is where a portable start looks for its data file,
        // as the title check in the first test shows.
        QDir().mkpath(program + QStringLiteral("/BazaDanych"));
        // The template is placed beside the program as tempdb; the test that removes it covers a
        // start with no template.
        ASSERT_TRUE(QFile::copy(TestSupport::binPath(QStringLiteral("tempdb")), program + QStringLiteral("/tempdb")));
        // Defaults are set before the windows are made, so they are built over a known
        // configuration.
        gKonfiguracja.UstawDomyslne();
        StartProgramu::UtworzOkna(TrybStartu::Normalny, {});
        w = FormPanelGlownyWystawianie;
        // The program, data and documents folders all point into the temporary folder. The
        // installed-start test builds its settings under the data folder and expects the new data
        // file under the documents folder.
        w->UstawFoldery({program, dir.filePath(QStringLiteral("dane")), dir.filePath(QStringLiteral("dok"))});
        // Replaces opening the prescription window with a counter. Tests can then see that a click
        // would open it without running that window.
        w->PokazOknoRecepty = [this] { ++otwarciaOknaRecepty; };
    }
    void TearDown() override { StartProgramu::ZwolnijOkna(); }

    // Portable layout with its data file, the refund base switched off and a register base file,
    // so the start makes no download offer.
    void startPrzenosny(bool zPlikiemDanych = true)
    {
        TestSupport::writeAll(program + QStringLiteral("/kardelo.ini"), "[Ustawienia]\r\ngWylaczBLR=1\r\n");
        if (zPlikiemDanych) {
            QFile::copy(program + QStringLiteral("/tempdb"), program + QStringLiteral("/BazaDanych/recepty.rec"));
        }
        QDir().mkpath(program + QStringLiteral("/bazalekow"));
        // An empty file under the register base's own name is enough for the start to find the
        // base.
        TestSupport::writeAll(program + QStringLiteral("/bazalekow/") + w->NazwaPlikuRejestru(), QByteArray());
        // With a null sender FormActivate runs the first activation. After it the tests expect the
        // title to name the data file, the database to be connected and the profile list to be
        // filled.
        w->FormActivate(nullptr);
        // Clears what the start showed, so each test sees only the messages of its own steps.
        DialogService::reset();
    }

    int dodajProfil(const QString &nazwa, const QString &haslo = QString())
    {
        // Inserts with bound values. The false flag asks for no result set, as in the other
        // statements run only for their effect.
        EXPECT_TRUE(DataModuleFak->WykonajSQL(
            QStringLiteral("insert into D_SWIAD (PROFIL_NAZWA, PASS) values (?, ?)"), false, {nazwa, haslo}));
        // The new row's id, taken from the shared query object right after the insert.
        return int(DataModuleFak->ADOQuery.ostatnieId());
    }

    int liczbaWierszy()
    {
        // Reads the count back through the shared query object's named column.
        EXPECT_TRUE(DataModuleFak->WykonajSQL(QStringLiteral("select count(*) as n from D_SWIAD"), true));
        return DataModuleFak->ADOQuery.liczba(QStringLiteral("n"));
    }

    RibbonPager *pager() { return w->findChild<RibbonPager *>(QStringLiteral("AdvToolBarPager1")); }
    HtmlLabel *etykietaListy() { return w->findChild<HtmlLabel *>(QStringLiteral("HTMLabel5")); }
    QToolButton *przycisk(const char *nazwa) { return w->findChild<QToolButton *>(QString::fromLatin1(nazwa)); }

    QTemporaryDir dir;
    QString program;
    TFormPanelGlownyWystawianie *w = nullptr;
    // Counts calls of the replaced PokazOknoRecepty hook; several tests expect exact numbers of
    // openings.
    int otwarciaOknaRecepty = 0;
};

TEST_F(PanelGlownyTest, PortableStartOpensTheDataFileBesideTheProgram)
{
    pager()->showPage(QStringLiteral("Pomoc"));
    startPrzenosny();
    EXPECT_TRUE(gKonfiguracja.Foldery.WersjaPrzenosna);
    // The title carries the data file's full path in brackets.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kardelo [") + program + QStringLiteral("/BazaDanych/recepty.rec]"));
    EXPECT_TRUE(DataModuleFak->ADOBaza.polaczona());
    // The template database holds no profiles.
    EXPECT_EQ(w->LiczbaProfili(), 0);
    EXPECT_EQ(Formoprogramie->windowTitle(), QStringLiteral("O programie"));
}

TEST_F(PanelGlownyTest, PortableStartWithoutDataFileShowsThePlikPage)
{
    // Starting on the Pomoc page makes the last check meaningful: only the start can have moved
    // the pager to Plik.
    pager()->showPage(QStringLiteral("Pomoc"));
    // An empty settings file in the program folder, with no data file copied beside it.
    TestSupport::writeAll(program + QStringLiteral("/kardelo.ini"), QByteArray());
    w->FormActivate(nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kardelo [brak danych]"));
    EXPECT_TRUE(DialogService::shownTexts().contains(QStringLiteral("Brak pliku z danymi. Utwórz nowy plik!")));
    EXPECT_EQ(pager()->tabText(pager()->currentIndex()), QStringLiteral("Plik"));
    // This start shows the message but makes no data file in the portable layout.
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("/BazaDanych/recepty.rec")));
}

TEST_F(PanelGlownyTest, InstalledFirstStartMakesTheDataFileFromTheTemplate)
{
    // No settings file in the program folder, so this start takes the installed layout. Its
    // settings sit under the data folder and its data file under the documents folder.
    const QString dane = dir.filePath(QStringLiteral("dane"));
    const QString dokumenty = dir.filePath(QStringLiteral("dok"));
    QDir().mkpath(dane + QStringLiteral("/Ambrelis/kardelo"));
    TestSupport::writeAll(dane + QStringLiteral("/Ambrelis/kardelo/kardelo.ini"), "[Ustawienia]\r\ngWylaczBLR=1\r\n");
    QDir().mkpath(dane + QStringLiteral("/Ambrelis/kardelo/bazalekow"));
    TestSupport::writeAll(dane + QStringLiteral("/Ambrelis/kardelo/bazalekow/") + w->NazwaPlikuRejestru(),
                          QByteArray());
    // The first activation makes the data file from the template and opens it.
    w->FormActivate(nullptr);
    const QString plik = dokumenty + QStringLiteral("/Kardelo/recepty.rec");
    // The file is made with its tables at the current version: its opening has nothing to upgrade.
    EXPECT_EQ(DialogService::shownTexts().count(
                  QStringLiteral("Baza danych zostanie zaktualizowana do nowej wersji. Kliknij OK, aby rozpocząć")),
              0)
        << qPrintable(DialogService::shownTexts().join('|'));
    // The layout is read from where the settings were found, not from the program folder.
    EXPECT_FALSE(gKonfiguracja.Foldery.WersjaPrzenosna);
    EXPECT_EQ(gKonfiguracja.BazaDanych.DataFile, plik);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kardelo [") + plik + QStringLiteral("]"));
    EXPECT_TRUE(DataModuleFak->ADOBaza.polaczona());
    // The chosen data file is also written to the settings file by the first start.
    IniFile ini(gKonfiguracja.Foldery.PlikUstawien);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.readString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile")), plik);
    // The first activation made no other window; the about box made later still shows the version.
    EXPECT_EQ(IstniejaceOknaTabeli(), QStringList());
    EXPECT_EQ(Formoprogramie->windowTitle(), QStringLiteral("O programie [v.5.3.3.0]"));
    // The register base is looked up under the data folder, next to the settings.
    EXPECT_EQ(w->PlikRejestru(), dane + QStringLiteral("/Ambrelis/kardelo/bazalekow/") + w->NazwaPlikuRejestru());
}

// A fresh install's first start: the settings file holds every key of the close with its default, the
// server a failed download names among them, before any close.
TEST_F(PanelGlownyTest, FirstStartWritesTheKeysAMessageNames)
{
    // Two No answers are queued for the questions this start asks, as neither a settings file nor
    // a register base exists.
    DialogService::scriptAnswers({DialogService::No, DialogService::No});
    w->FormActivate(nullptr);
    IniFile ini(gKonfiguracja.Foldery.PlikUstawien);
    ASSERT_TRUE(Udany(ini.load()));
    EXPECT_EQ(ini.readString(QStringLiteral("Aktualizacja"), QStringLiteral("Serwer")).toStdString(),
              Konfiguracja::DomyslnySerwerProducenta().toStdString());
    EXPECT_EQ(ini.readString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile")),
              gKonfiguracja.BazaDanych.DataFile);
    // Compares the exact order of the sections, joined by single spaces.
    EXPECT_EQ(ini.sections().join(u' ').toStdString(),
              "BazaDanych Ustawienia Poczta Recepta Wydruk Aktualizacja Nadruk1 Nadruk2 Nadruk3");
}

TEST_F(PanelGlownyTest, InstalledStartWithoutTemplateReportsAndOffersTheFileDialog)
{
    // Without the template the installed start cannot make a data file.
    QFile::remove(program + QStringLiteral("/tempdb"));
    // The file dialog it then offers returns an empty name, as if cancelled.
    DialogService::scriptFileNames({QString()});
    w->FormActivate(nullptr);
    // Nothing was chosen, so no data file is set.
    EXPECT_TRUE(gKonfiguracja.BazaDanych.DataFile.isEmpty());
    const QStringList teksty = DialogService::shownTexts();
    ASSERT_GE(teksty.size(), 2);
    // The first message names the empty data-file path and why the template could not be read; the
    // second asks for a new file.
    EXPECT_EQ(teksty.at(0),
              QStringLiteral("Brak pliku z danymi: []\n\nNie utworzono pliku z danymi z szablonu bazy danych.\n\n"
                             "Nie można odczytać pliku %1/tempdb: Nie ma takiego pliku ani katalogu")
                  .arg(program));
    EXPECT_EQ(teksty.at(1), QStringLiteral("Brak pliku z danymi. Utwórz nowy plik!"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kardelo [brak danych]"));
}

TEST_F(PanelGlownyTest, FirstActivationRunsOnce)
{
    // A second FormActivate must not run the start again. If it did, the missing data file would
    // bring a message.
    startPrzenosny();
    QFile::remove(gKonfiguracja.BazaDanych.DataFile);
    w->FormActivate(nullptr);
    EXPECT_TRUE(DialogService::shownTexts().isEmpty());
}

TEST_F(PanelGlownyTest, CloseAsksAndWritesOnlyOnYes)
{
    startPrzenosny();
    // A setting the close writes, changed since the start wrote the file.
    gKonfiguracja.Ustawienia.Interlinia = 13;
    // Snapshot of the settings file as the start wrote it, compared after each answer.
    const QByteArray przed = TestSupport::readAll(gKonfiguracja.Foldery.PlikUstawien);
    const struct {
        DialogService::Button odpowiedz;
        bool zamyka;
    } przypadki[] = {{DialogService::No, false}, {DialogService::Cancel, false}, {DialogService::Yes, true}};
    for (const auto &p : przypadki) {
        DialogService::reset();
        DialogService::scriptAnswers({p.odpowiedz});
        // FormClose's result tells whether the program closes.
        EXPECT_EQ(w->FormClose(w), p.zamyka);
        EXPECT_EQ(DialogService::shown().first().text, QStringLiteral("Czy zamknąć program?"));
        EXPECT_EQ(DialogService::shown().first().title, QStringLiteral("Uwaga"));
        // The file differs from the snapshot exactly when the close went ahead.
        EXPECT_EQ(TestSupport::readAll(gKonfiguracja.Foldery.PlikUstawien) == przed, !p.zamyka);
    }
    IniFile ini(gKonfiguracja.Foldery.PlikUstawien);
    ASSERT_TRUE(ini.load());
    // After the Yes, the written file holds gDomyslnyProfil as 0 and keeps the gWylaczBLR the
    // test's settings set.
    EXPECT_EQ(ini.readString(QStringLiteral("Ustawienia"), QStringLiteral("gDomyslnyProfil")), QStringLiteral("0"));
    EXPECT_EQ(ini.readString(QStringLiteral("Ustawienia"), QStringLiteral("gWylaczBLR")), QStringLiteral("1"));
}

TEST_F(PanelGlownyTest, CloseWithoutSenderWritesWithoutAsking)
{
    startPrzenosny();
    gKonfiguracja.Ustawienia.Interlinia = 13;
    // A null sender closes at once: no question, and the settings are still written.
    EXPECT_TRUE(w->FormClose(nullptr));
    EXPECT_TRUE(DialogService::shownTexts().isEmpty());
    IniFile ini(gKonfiguracja.Foldery.PlikUstawien);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.readInteger(QStringLiteral("Ustawienia"), QStringLiteral("gInterlinia"), 0), 13);
    // The file holds the database key.
    EXPECT_EQ(QFile::permissions(gKonfiguracja.Foldery.PlikUstawien) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST_F(PanelGlownyTest, FailedWriteAtCloseIsReported)
{
    startPrzenosny();
    // The settings file now points into a folder that does not exist, so writing it fails.
    gKonfiguracja.Foldery.PlikUstawien = dir.filePath(QStringLiteral("brak/folderu/kardelo.ini"));
    DialogService::scriptAnswers({DialogService::Yes});
    EXPECT_TRUE(w->FormClose(w));
    // Two messages: the close question and the report of the failed write.
    ASSERT_EQ(DialogService::shown().size(), 2);
    EXPECT_TRUE(DialogService::shown().last().text.startsWith(QStringLiteral("Nie można zapisać ustawień programu")));
}

// A full disk at close: "Zamknij" then "Tak" says the settings were not saved, the close after a
// start by another program says nothing; both keep the old file whole and still close.
TEST_F(PanelGlownyTest, FullDiskAtCloseKeepsTheSettingsFileWhole)
{
    // With the question, two messages, the question and the failed save; without it, none.
    const struct {
        bool zPytaniem;
        int komunikaty;
    } przypadki[] = {{true, 2}, {false, 0}};
    // The start writes every key once, so the file's size is the floor the limit below goes under.
    startPrzenosny();
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.zPytaniem);
        const QByteArray przed = TestSupport::readAll(gKonfiguracja.Foldery.PlikUstawien);
        gKonfiguracja.Ustawienia.Interlinia = 13;
        DialogService::scriptAnswers({DialogService::Yes});
        bool zamyka = false;
        {
            // No room even for the file as it is: the start wrote every key already.
            TestSupport::LimitRozmiaruPlikow pelnyDysk(przed.size() - 1);
            // The limit applies only inside this block; it is lifted before the file is read back.
            zamyka = w->FormClose(p.zPytaniem ? w : nullptr);
        }
        EXPECT_TRUE(zamyka);
        // The failed write must leave the old file byte for byte, not a cut-short one.
        EXPECT_EQ(TestSupport::readAll(gKonfiguracja.Foldery.PlikUstawien), przed);
        // This also proves that the close of a start by another program shows nothing, even on a
        // failed write.
        ASSERT_EQ(DialogService::shown().size(), p.komunikaty);
        if (p.zPytaniem) {
            EXPECT_TRUE(DialogService::shown().last().text.startsWith(
                QStringLiteral("Nie można zapisać ustawień programu w pliku [") + gKonfiguracja.Foldery.PlikUstawien))
                << DialogService::shown().last().text.toStdString();
        }
        DialogService::reset();
    }
}

// A settings file in another encoding or with NUL bytes: the start says once which file it could
// not read and runs on the defaults; the close leaves the file byte for byte without saying more.
TEST_F(PanelGlownyTest, UnreadableSettingsFileIsToldOnceAndLeftAsItWas)
{
    // One case is the same text in UTF-16LE; the other ends in a NUL. The explicit length 29
    // covers 14 bytes of the section line, 14 of the key line and the NUL, so the closing CRLF is
    // left out and the NUL, which would end the literal, is kept.
    const QByteArray przypadki[] = {
        QStringEncoder(QStringEncoder::Utf16LE).encode(QStringLiteral("[Ustawienia]\r\ngInterlinia=13\r\n")),
        QByteArray("[Ustawienia]\r\ngInterlinia=13\0\r\n", 29),
    };
    for (const QByteArray &tresc : przypadki) {
        // The trace prints the file's bytes in hex to tell the two cases apart.
        SCOPED_TRACE(tresc.toHex().toStdString());
        const QString plik = program + QStringLiteral("/kardelo.ini");
        ASSERT_TRUE(TestSupport::writeAll(plik, tresc));
        // The data file and register base are put in place as startPrzenosny does, so the start's
        // only message is about the unreadable settings.
        QFile::copy(program + QStringLiteral("/tempdb"), program + QStringLiteral("/BazaDanych/recepty.rec"));
        // Both drug bases in place: the defaults make no download offer.
        QDir().mkpath(program + QStringLiteral("/bazalekow"));
        TestSupport::writeAll(program + QStringLiteral("/bazalekow/") + w->NazwaPlikuRejestru(), QByteArray());
        TestSupport::writeAll(
            program + QStringLiteral("/bazalekow/")
                + w->NazwaPlikuRejestru().replace(QStringLiteral("RejestrLekowER_"), QStringLiteral("Refundacja_")),
            QByteArray());
        // Each pass resets the flag, so FormActivate runs a full first start again.
        w->UstawPierwszaAktywacje(true);
        w->FormActivate(nullptr);
        const QStringList teksty = DialogService::shownTexts();
        // The file is named in exactly one message, and that message is the first one shown.
        EXPECT_EQ(teksty.filter(plik).size(), 1) << qPrintable(teksty.join('|'));
        EXPECT_TRUE(teksty.first().startsWith(QStringLiteral("Nie można odczytać pliku ") + plik));
        // 10 is the default; the 13 in the file was not read.
        EXPECT_EQ(gKonfiguracja.Ustawienia.Interlinia, 10);
        DialogService::reset();
        DialogService::scriptAnswers({DialogService::Yes});
        EXPECT_TRUE(w->FormClose(w));
        // The close shows only its question, with no word about the unread file.
        EXPECT_EQ(DialogService::shownTexts(), QStringList{QStringLiteral("Czy zamknąć program?")});
        // The close leaves the unreadable file as it was, not rewritten with the defaults.
        EXPECT_EQ(TestSupport::readAll(plik), tresc);
        DialogService::reset();
    }
}

// The close of a start by another program: the calling program waits for the answer that follows it.
TEST_F(PanelGlownyTest, CloseWithoutSenderShowsNoMessageEvenWhenWritesFail)
{
    // A keyring whose every read, write and delete fails.
    SchowekHasel::Keyring odmawia;
    odmawia.odczytaj = [](const QString &) { return std::optional<QString>(); };
    odmawia.zapisz = [](const QString &, const QString &) { return false; };
    odmawia.usun = [](const QString &) { return false; };
    startPrzenosny();
    schowekHasel.UstawKeyring(odmawia);
    // A password set in this run gives the close a reason to use the keyring.
    gKonfiguracja.Ustawienia.EwusHaslo = QStringLiteral("wpisane");
    // The settings file is also made unwritable, so both stores fail.
    gKonfiguracja.Foldery.PlikUstawien = dir.filePath(QStringLiteral("brak/folderu/kardelo.ini"));
    EXPECT_TRUE(w->FormClose(nullptr));
    // Still nothing is shown; the joined texts are printed if anything was.
    EXPECT_TRUE(DialogService::shownTexts().isEmpty()) << qPrintable(DialogService::shownTexts().join('|'));
}

// A desktop without a keyring service: every keyring call fails. A run in which no password was
// given neither opens the keyring nor warns at the close.
TEST_F(PanelGlownyTest, RunWithoutPasswordsNeitherOpensNorWarnsAboutTheKeyring)
{
    // Counts every call to the keyring, whatever kind.
    int wywolania = 0;
    SchowekHasel::Keyring bezUslugi;
    bezUslugi.odczytaj = [&wywolania](const QString &) {
        ++wywolania;
        return std::optional<QString>();
    };
    bezUslugi.zapisz = [&wywolania](const QString &, const QString &) {
        ++wywolania;
        return false;
    };
    bezUslugi.usun = [&wywolania](const QString &) {
        ++wywolania;
        return false;
    };
    schowekHasel.UstawKeyring(bezUslugi);
    startPrzenosny();
    // No password was given, so the start may not read the keyring at all.
    EXPECT_EQ(wywolania, 0) << "the start opened the keyring";
    DialogService::scriptAnswers({DialogService::Yes});
    ASSERT_TRUE(w->FormClose(w));
    // The close shows only its question: no keyring warning.
    EXPECT_EQ(DialogService::shownTexts(), QStringList{QStringLiteral("Czy zamknąć program?")});
    EXPECT_EQ(wywolania, 0);
    // The double goes back to keeping passwords in memory before the fixture ends.
    schowekHasel.TylkoPamiec();
}

TEST_F(PanelGlownyTest, ChosenDataFileThatTheSettingsCannotKeepIsReported)
{
    startPrzenosny();
    const QString istniejacy = dir.filePath(QStringLiteral("inny.rec"));
    ASSERT_TRUE(QFile::copy(program + QStringLiteral("/tempdb"), istniejacy));
    // The settings file cannot be written from here on, while the data file chosen next exists.
    gKonfiguracja.Foldery.PlikUstawien = dir.filePath(QStringLiteral("brak/folderu/kardelo.ini"));
    DialogService::reset();
    DialogService::scriptFileNames({istniejacy});
    // AdvToolBarButton4 offers the file dialog for an existing data file; the queued name answers
    // it.
    QTest::mouseClick(przycisk("AdvToolBarButton4"), Qt::LeftButton);
    // The chosen file is taken even though the settings cannot keep it.
    EXPECT_EQ(gKonfiguracja.BazaDanych.DataFile, istniejacy);
    const QString poczatek = QStringLiteral("Nie można zapisać ustawień programu w pliku [") + gKonfiguracja.Foldery.PlikUstawien;
    const QStringList teksty = DialogService::shownTexts();
    // Some message must start with the failed-save text that names the settings file.
    EXPECT_TRUE(std::any_of(teksty.begin(), teksty.end(), [&](const QString &t) { return t.startsWith(poczatek); }))
        << qPrintable(teksty.join(QLatin1Char('|')));
    // The database stays connected to the chosen file.
    EXPECT_TRUE(DataModuleFak->ADOBaza.polaczona());
}

// The test service is chosen exactly by the test login (letter case counts); no other key selects it.
TEST_F(PanelGlownyTest, TestServiceOfEwusFollowsTheTestLoginOnly)
{
    // Only the exact upper-case login selects the test service. gEwusTest selects it in neither
    // direction.
    const struct {
        const char *ustawienia;
        bool testowa;
    } przypadki[] = {
        {"gEwusUser=QWRZ8\r\n", true},
        {"gEwusUser=qwrz8\r\n", false},
        {"gEwusUser=jan\r\ngEwusTest=1\r\n", false},
        {"gEwusUser=QWRZ8\r\ngEwusTest=0\r\n", true},
    };
    // WczytajUstawienia reads this path, which each pass rewrites.
    gKonfiguracja.Foldery.PlikUstawien = program + QStringLiteral("/kardelo.ini");
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.ustawienia);
        // Each pass starts with no recorded messages, so the notice below is checked per case.
        DialogService::reset();
        TestSupport::writeAll(gKonfiguracja.Foldery.PlikUstawien, QByteArray("[Ustawienia]\r\n") + p.ustawienia);
        w->WczytajUstawienia();
        EXPECT_EQ(gEwus.test, p.testowa);
        // The notice about the test service appears exactly when the test service is chosen.
        EXPECT_EQ(DialogService::shownTexts().contains(QStringLiteral("System działa z testową wersją eWUŚ!")),
                  p.testowa);
    }
}

TEST_F(PanelGlownyTest, ProfileListEscapesNamesAndMarksDeleteMode)
{
    _WystawcyLista lista;
    const struct {
        int id;
        const char *nazwa;
    } profile[] = {{3, "Gabinet <b>A</b>"}, {5, ""}, {7, "Gabinet"}, {8, "Gabinet"}};
    for (const auto &p : profile) {
        _ReceptaWystawcaInfo r;
        r.ids = p.id;
        r.PROFIL_NAZWA = QString::fromUtf8(p.nazwa);
        lista.Dodaj(r);
    }
    // Each entry is its link between line breaks, with href set to the profile's id. Markup in a
    // name is escaped, an empty name shows as "?", and duplicate names stay as separate entries.
    EXPECT_EQ(ListaProfili::Html(lista, false),
              QStringLiteral("<BR><a href=\"3\">Gabinet &lt;b&gt;A&lt;/b&gt;</a><BR><BR><a href=\"5\">?</a><BR>"
                             "<BR><a href=\"7\">Gabinet</a><BR><BR><a href=\"8\">Gabinet</a><BR>"));
    // In delete mode each name is prefixed by the escaped "usuń ->".
    EXPECT_TRUE(ListaProfili::Html(lista, true).startsWith(QStringLiteral("<BR><a href=\"3\">usuń -&gt; Gabinet")));
    // An empty list gives an empty string, with no line breaks at all.
    EXPECT_EQ(ListaProfili::Html(_WystawcyLista(), true), QString());
}

TEST_F(PanelGlownyTest, ProfileListIsReadFromTheDatabase)
{
    startPrzenosny();
    // Inserted out of order, with an empty name last. After sorting, Alfa is at index 1, so an
    // empty name comes before letters.
    dodajProfil(QStringLiteral("Zeta"));
    const int a = dodajProfil(QStringLiteral("Alfa"));
    dodajProfil(QString());
    w->WczytajListeProfili();
    EXPECT_EQ(w->LiczbaProfili(), 3);
    ASSERT_EQ(gWystawcyLista.Liczba(), 3);
    EXPECT_EQ(gWystawcyLista.Element(1).PROFIL_NAZWA, QStringLiteral("Alfa"));
    // receptaDrukWymiary reads as "0" for a row that never set it.
    EXPECT_EQ(gWystawcyLista.Element(1).receptaDrukWymiary, QStringLiteral("0"));
    EXPECT_EQ(gWystawcyLista.IdPoNazwie(QStringLiteral("Alfa")), a);
    // The panel's label gets a link for Alfa, carrying its database id.
    EXPECT_TRUE(etykietaListy()->html().contains(QStringLiteral("<a href=\"%1\">Alfa</a>").arg(a)));
}

TEST_F(PanelGlownyTest, UnreadableProfileListIsToldAndShowsNoProfiles)
{
    startPrzenosny();
    dodajProfil(QStringLiteral("Alfa"));
    w->WczytajListeProfili();
    ASSERT_EQ(w->LiczbaProfili(), 1);
    ASSERT_TRUE(DialogService::shown().isEmpty());
    // Renaming the table makes the next read of the list fail.
    ASSERT_TRUE(DataModuleFak->ADOBaza.wykonajTekst("alter table D_SWIAD rename to D_SWIAD_brak"));
    w->WczytajListeProfili();
    // One error message, starting with the database-query text and naming the table.
    ASSERT_EQ(DialogService::shown().size(), 1);
    EXPECT_EQ(DialogService::shown().first().icon, DialogService::Icon::Error);
    EXPECT_TRUE(DialogService::shown().first().text.startsWith(
        QStringLiteral("Nie można wykonać zapytania do bazy danych!\n")));
    EXPECT_TRUE(DialogService::shown().first().text.contains(QLatin1String("D_SWIAD")));
    // After the failed read the count is 0 and the old entry is gone from the label, not kept from
    // the earlier read.
    EXPECT_EQ(w->LiczbaProfili(), 0);
    EXPECT_FALSE(etykietaListy()->html().contains(QStringLiteral("Alfa")));
}

TEST_F(PanelGlownyTest, ProfileListIsInPolishAlphabeticalOrder)
{
    startPrzenosny();
    // The names mix case and Polish letters. The expected order puts Ć after C, ł after L and Ż
    // after Zdrój, and ignores case, as "ala" comes first.
    for (const char *nazwa : {"Żabka", "łąka", "Zdrój", "ala", "Lipa", "Ćma", "Cis"}) {
        dodajProfil(QString::fromUtf8(nazwa));
    }
    w->WczytajListeProfili();
    QStringList nazwy;
    for (int i = 0; i < gWystawcyLista.Liczba(); ++i) {
        nazwy << gWystawcyLista.Element(i).PROFIL_NAZWA;
    }
    EXPECT_EQ(nazwy,
              (QStringList{QStringLiteral("ala"),
                           QStringLiteral("Cis"),
                           QStringLiteral("Ćma"),
                           QStringLiteral("Lipa"),
                           QStringLiteral("łąka"),
                           QStringLiteral("Zdrój"),
                           QStringLiteral("Żabka")}));
}

TEST_F(PanelGlownyTest, ListLaysOutZeroOneAndTwoHundredProfiles)
{
    // The first activation is marked done before show, and no data file is prepared.
    w->UstawPierwszaAktywacje(false);
    w->show();
    for (int n : {0, 1, 200}) {
        _WystawcyLista lista;
        for (int i = 0; i < n; ++i) {
            _ReceptaWystawcaInfo r;
            r.ids = i + 1;
            r.PROFIL_NAZWA = QStringLiteral("Profil %1").arg(i + 1);
            lista.Dodaj(r);
        }
        // The list's HTML is set directly, without a database, for 0, 1 and 200 profiles.
        etykietaListy()->setHtml(ListaProfili::Html(lista, false));
        QCoreApplication::processEvents();
        // The vertical scroll range of the box around the list. It stays 0 while everything fits
        // and grows once 200 entries do not.
        const int zakres = w->findChild<QScrollArea *>(QStringLiteral("AdvScrollBox1"))->verticalScrollBar()->maximum();
        if (n == 200) {
            EXPECT_GT(zakres, 0);
            // The label must really grow, more than 10 px for each of the 200 profiles, instead of
            // clipping its text.
            EXPECT_GT(etykietaListy()->height(), 200 * 10);
        } else {
            EXPECT_EQ(zakres, 0) << n;
        }
    }
}

TEST_F(PanelGlownyTest, AddedProfileIsRemovedWhenTheEditorIsCancelled)
{
    startPrzenosny();
    QString nazwaWEdytorze;
    bool zapisz = false;
    // The editor is replaced by a function that records the name it was given and returns zapisz:
    // false acts as a cancel, true as a save.
    w->EdytorProfilu = [&](_ReceptaWystawcaInfo &p) {
        nazwaWEdytorze = p.PROFIL_NAZWA;
        return zapisz;
    };
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("AdvGlowButton1")), Qt::LeftButton);
    // The new profile is named "nowy profil" when the editor opens.
    EXPECT_EQ(nazwaWEdytorze, QStringLiteral("nowy profil"));
    // A cancelled editor leaves no row, although one had to exist for the editor to be given a
    // profile.
    EXPECT_EQ(liczbaWierszy(), 0);
    EXPECT_EQ(w->LiczbaProfili(), 0);

    zapisz = true;
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("AdvGlowButton1")), Qt::LeftButton);
    // After a save the row stays and the list shows it.
    EXPECT_EQ(liczbaWierszy(), 1);
    EXPECT_EQ(w->LiczbaProfili(), 1);
    EXPECT_EQ(gWystawcyLista.Element(0).PROFIL_NAZWA, QStringLiteral("nowy profil"));
}

TEST_F(PanelGlownyTest, ProfileThatCannotBeAddedIsReportedAndOpensNoEditor)
{
    startPrzenosny();
    // The trigger aborts every insert into D_SWIAD with its own text, which the message must
    // carry.
    ASSERT_TRUE(DataModuleFak->ADOBaza.wykonajTekst(
        "create trigger bez_profili before insert on D_SWIAD begin select raise(abort, 'zablokowane'); end"));
    bool edytor = false;
    w->EdytorProfilu = [&](_ReceptaWystawcaInfo &) {
        edytor = true;
        return true;
    };
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("AdvGlowButton1")), Qt::LeftButton);
    // The editor is not opened for a profile that could not be added.
    EXPECT_FALSE(edytor);
    ASSERT_EQ(DialogService::shownTexts().size(), 1);
    EXPECT_TRUE(DialogService::shownTexts().first().startsWith(
        QStringLiteral("Nie udało się dodać nowego profilu w bazie danych.\n\nNie można wykonać zapytania do bazy danych!\n")));
    EXPECT_TRUE(DialogService::shownTexts().first().contains(QLatin1String("zablokowane")));
    EXPECT_EQ(liczbaWierszy(), 0);
}

TEST_F(PanelGlownyTest, AddingAProfileWithoutADatabaseShowsNothing)
{
    // No data file is copied, so the database is not connected.
    startPrzenosny(false);
    bool edytor = false;
    w->EdytorProfilu = [&](_ReceptaWystawcaInfo &) {
        edytor = true;
        return true;
    };
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("AdvGlowButton1")), Qt::LeftButton);
    EXPECT_FALSE(edytor);
    // Adding without a database shows nothing and opens no editor.
    EXPECT_TRUE(DialogService::shownTexts().isEmpty()) << DialogService::shownTexts().join(u'|').toStdString();
}

TEST_F(PanelGlownyTest, DeleteModeRefusesAProtectedProfileAndEndsAfterOneClick)
{
    startPrzenosny();
    // The protected profile's PASS holds the password's hash, made by HasloProfilu::Skrot.
    const int chroniony = dodajProfil(QStringLiteral("Chroniony"), HasloProfilu::Skrot(QStringLiteral("x")));
    const int wolny = dodajProfil(QStringLiteral("Wolny"));
    w->WczytajListeProfili();

    // The delete button toggles delete mode, and its caption changes to the cancel text.
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("AdvGlowButtonDelete")), Qt::LeftButton);
    EXPECT_TRUE(w->TrybUsuwania());
    EXPECT_EQ(w->findChild<QPushButton *>(QStringLiteral("AdvGlowButtonDelete"))->text(),
              QStringLiteral("Anuluj usuwanie"));
    EXPECT_TRUE(etykietaListy()->html().contains(QStringLiteral("usuń -&gt; Wolny")));
    // Emitting anchorClicked with an id acts as a click on that profile's link.
    emit etykietaListy()->anchorClicked(QString::number(chroniony));
    EXPECT_TRUE(DialogService::shownTexts().contains(
        QStringLiteral("Profil jest zabezpieczony hasłem. Przed usunięciem profilu należy usunąć hasło!")));
    // Delete mode ends after this one click, even though the deletion was refused.
    EXPECT_FALSE(w->TrybUsuwania());
    EXPECT_EQ(w->findChild<QPushButton *>(QStringLiteral("AdvGlowButtonDelete"))->text(),
              QStringLiteral("Usuń profil"));
    EXPECT_EQ(liczbaWierszy(), 2);

    const struct {
        DialogService::Button odpowiedz;
        int zostaje;
    } przypadki[] = {{DialogService::No, 2}, {DialogService::Cancel, 2}, {DialogService::Yes, 1}};
    for (const auto &p : przypadki) {
        // Each pass enters delete mode again, because every click on a profile ends it.
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("AdvGlowButtonDelete")), Qt::LeftButton);
        DialogService::scriptAnswers({p.odpowiedz});
        emit etykietaListy()->anchorClicked(QString::number(wolny));
        EXPECT_FALSE(w->TrybUsuwania());
        EXPECT_EQ(liczbaWierszy(), p.zostaje);
    }
    // Clicks made in delete mode never open the prescription window.
    EXPECT_EQ(otwarciaOknaRecepty, 0);
}

// A run of another program sends a line of the profile: "Usuń profil" refuses it without a question and names the
// line, also where the start-up's pickup cannot judge the run's claim (its lock cannot be taken, as the exchange
// folder reads as a share whose locks stay on one computer), as the run may be live. Once that run has ended with the
// line left possibly taken, the question says so, and "Tak" deletes the profile while its line stays in the data
// file.
TEST_F(PanelGlownyTest, DeleteModeRefusesAProfileWhoseLineALiveRunSends)
{
    startPrzenosny();
    const int id = dodajProfil(QStringLiteral("Gabinet"));
    Zapytanie q(&DataModuleFak->ADOBaza);
    ASSERT_TRUE(Udany(
        q.wykonaj(QStringLiteral("insert into D_PACJENT (imie, nazwisko) values ('Anna', 'Kos')"), {}, false)));
    const qint64 pacjent = q.ostatnieId();
    // The prescription line belongs to the profile and its new patient; its name and number appear
    // in the refusal.
    ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, status, nazwa, "
                                               "idrecepty, kluczPakiet) values (?, ?, '', 'Apap', 'NR0', '')"),
                                {id, pacjent},
                                false)));
    const int linia = int(q.ostatnieId());
    const QString folder = WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery);
    ASSERT_TRUE(QDir().mkpath(folder));
    // Built in place in an optional, so that later reset ends the run while the test goes on.
    std::optional<ZajecieWierszy> przebieg(std::in_place, *DataModuleFak, ZajecieWierszy::Rodzaj::WysylkaLinii);
    przebieg->Dodaj(linia, QString());
    // Zajmij claims the line for this run.
    ASSERT_TRUE(WartoscRezultatu(przebieg->Zajmij()));
    // The run is saved into the exchange folder as a file named after the run.
    ASSERT_TRUE(Udany(przebieg->Zachowaj(folder + przebieg->Przebieg() + QStringLiteral(".txt"))));
    w->WczytajListeProfili();
    // The messages are reset after the click on the delete button, so only the deletion's messages
    // count. A Yes is queued in case a question comes.
    const auto usun = [&] {
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("AdvGlowButtonDelete")), Qt::LeftButton);
        DialogService::reset();
        DialogService::scriptAnswers({DialogService::Yes});
        emit etykietaListy()->anchorClicked(QString::number(id));
    };

    for (const bool nieDoOcenienia : {false, true}) {
        SCOPED_TRACE(nieDoOcenienia ? "a claim the pickup cannot judge" : "a live run");
        {
            // BlokadaPliku::TypSystemuPlikow holds a fixed value, instead of its own, only within
            // this scope; ZachowanaWartosc puts it back at the end.
            const TestSupport::ZachowanaWartosc typ(BlokadaPliku::TypSystemuPlikow,
                                                    nieDoOcenienia ? std::optional<unsigned long>(0xFF534D42)
                                                                   : BlokadaPliku::TypSystemuPlikow);
            usun();
        }
        ASSERT_FALSE(DialogService::shownTexts().isEmpty());
        // The refusal is the same in both passes. It names the line by its drug, number and
        // patient.
        EXPECT_EQ(DialogService::shownTexts().last().toStdString(),
                  ZPowodem(QStringLiteral("Nie usunięto profilu."),
                           UsuwanieProfilu::kDokumentyWysylane
                               + QStringLiteral("\r\n\r\nE-recepta: Apap (numer: NR0), pacjent: Kos Anna"))
                      .toStdString());
        // The profile row stays after each refusal.
        EXPECT_EQ(liczbaWierszy(), 1);
    }

    // Ending the run leaves the line possibly taken, which changes the refusal into a question.
    przebieg.reset();
    usun();
    // The question counts 1 line whose sending or cancellation may have been accepted.
    const QString pytanie = UsuwanieProfilu::kEDokumentyPoUsunieciu
                            + QStringLiteral("\r\n- takie, których wysyłka lub anulowanie mogły zostać przyjęte przez "
                                             "platformę: 1\r\n\r\nCzy mimo to chcesz usunąć ten profil?");
    EXPECT_TRUE(DialogService::shownTexts().contains(pytanie)) << DialogService::shownTexts().join(u'|').toStdString();
    // The Yes removes the profile.
    EXPECT_EQ(liczbaWierszy(), 0);
    ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("select id_profil from erecepty3 where ider = ?"), {linia})));
    // The line keeps its id_profil in the data file; the -1 is what liczba returns when nothing
    // was read.
    EXPECT_EQ(q.liczba(QStringLiteral("id_profil"), -1), id);
}

TEST_F(PanelGlownyTest, EmptyListDoesNotEnterDeleteMode)
{
    startPrzenosny();
    // With no profiles the delete button neither enters delete mode nor shows a message.
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("AdvGlowButtonDelete")), Qt::LeftButton);
    EXPECT_FALSE(w->TrybUsuwania());
    EXPECT_TRUE(DialogService::shownTexts().isEmpty());
}

// After Ctrl+A, typed where the keys go (the profile list, once it was clicked), a click on a
// profile's name opens the profile, every time.
TEST_F(PanelGlownyTest, ProfileNameOpensTheProfileAfterSelectAll)
{
    startPrzenosny();
    dodajProfil(QStringLiteral("Gabinet Żółć"));
    w->WczytajListeProfili();
    w->show();
    w->activateWindow();
    // The window must be active so the keys below reach its focus widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, TestSupport::kCzekanieMs));
    HtmlLabel *lista = etykietaListy();
    // The name is the list's second line, after its opening line break.
    const QFontMetrics miary(lista->font());
    // x lies inside the name, past the width of "Gab". y is one and a half lines down, the middle
    // of the second line; for example, a line spacing of 16 gives 24.
    const QPoint nazwa = lista->contentsRect().topLeft()
                         + QPoint(miary.horizontalAdvance(QStringLiteral("Gab")), miary.lineSpacing() * 3 / 2);
    for (int klikniecie = 1; klikniecie <= 3; ++klikniecie) {
        QWidget *fokus = QApplication::focusWidget();
        // Ctrl+A is typed where the keys go now: the focus widget, or the window while nothing has
        // focus.
        QTest::keyClick(fokus ? fokus : w, Qt::Key_A, Qt::ControlModifier);
        QTest::mouseClick(lista, Qt::LeftButton, {}, nazwa);
        // Each click must open the profile once more; a failure prints the object name of the
        // widget that had focus.
        EXPECT_EQ(otwarciaOknaRecepty, klikniecie) << qPrintable(fokus ? fokus->objectName() : QStringLiteral("-"));
    }
}

TEST_F(PanelGlownyTest, ProtectedProfileOpensOnlyWithItsPassword)
{
    startPrzenosny();
    const int id = dodajProfil(QStringLiteral("Gabinet"), HasloProfilu::Skrot(QStringLiteral("dobre")));
    w->WczytajListeProfili();
    for (const char *haslo : {"zle", "dobre"}) {
        // The timer is queued on FormLogin and fires inside its modal loop, where it types the
        // password and presses ButtonZapisz. Each link click opens the login once.
        QTimer::singleShot(0, FormLogin, [haslo] {
            FormLogin->findChild<QLineEdit *>(QStringLiteral("AdvEditHaslo"))->setText(QString::fromLatin1(haslo));
            QTest::mouseClick(FormLogin->findChild<QPushButton *>(QStringLiteral("ButtonZapisz")), Qt::LeftButton);
        });
        emit etykietaListy()->anchorClicked(QString::number(id));
    }
    // The login's title names the profile.
    EXPECT_EQ(FormLogin->windowTitle(), QStringLiteral("Profil: Gabinet"));
    // Of the two tries only the right password opened the profile.
    EXPECT_EQ(otwarciaOknaRecepty, 1);
}

TEST_F(PanelGlownyTest, ClearPasswordIsReplacedByItsHashAtLogIn)
{
    startPrzenosny();
    // The password is stored as clear text, not as a hash.
    const int id = dodajProfil(QStringLiteral("Stary"), QStringLiteral("jawne"));
    w->WczytajListeProfili();
    QTimer::singleShot(0, FormLogin, [] {
        FormLogin->findChild<QLineEdit *>(QStringLiteral("AdvEditHaslo"))->setText(QStringLiteral("jawne"));
        QTest::mouseClick(FormLogin->findChild<QPushButton *>(QStringLiteral("ButtonZapisz")), Qt::LeftButton);
    });
    emit etykietaListy()->anchorClicked(QString::number(id));
    EXPECT_EQ(otwarciaOknaRecepty, 1);
    ASSERT_TRUE(DataModuleFak->WykonajSQL(QStringLiteral("select PASS from D_SWIAD where ids = ?"), true, {id}));
    const QString zapis = DataModuleFak->ADOQuery.tekst(QStringLiteral("PASS"));
    // After the login the stored value is a hash that still matches the same password.
    EXPECT_TRUE(HasloProfilu::JestSkrotem(zapis));
    EXPECT_TRUE(HasloProfilu::Zgodne(QStringLiteral("jawne"), zapis));
}

TEST_F(PanelGlownyTest, HashThatCannotBeStoredIsToldAndTheLogInStillOpens)
{
    startPrzenosny();
    const int id = dodajProfil(QStringLiteral("Stary"), QStringLiteral("jawne"));
    // The trigger aborts every update of PASS, so the new hash cannot be stored.
    ASSERT_TRUE(DataModuleFak->WykonajSQL(QStringLiteral("create trigger blokada before update of PASS on D_SWIAD "
                                                         "begin select raise(abort, 'zablokowane'); end"),
                                          false));
    w->WczytajListeProfili();
    DialogService::reset();
    QTimer::singleShot(0, FormLogin, [] {
        FormLogin->findChild<QLineEdit *>(QStringLiteral("AdvEditHaslo"))->setText(QStringLiteral("jawne"));
        QTest::mouseClick(FormLogin->findChild<QPushButton *>(QStringLiteral("ButtonZapisz")), Qt::LeftButton);
    });
    emit etykietaListy()->anchorClicked(QString::number(id));
    // Exactly one message: the failed save followed by the database error text.
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral("Nie można zapisać hasła profilu w bazie danych.\n\n")
                          + KomunikatBleduBazy(QStringLiteral("zapis narusza więzy spójności bazy danych (zablokowane)"))});
    // The login still opens the profile.
    EXPECT_EQ(otwarciaOknaRecepty, 1);
}

TEST_F(PanelGlownyTest, OpenExistingFileCopiesNothingAndNewNameIsMadeFromTheTemplate)
{
    startPrzenosny();
    const QString istniejacy = dir.filePath(QStringLiteral("inny.rec"));
    // An existing file made from the template, opened through AdvToolBarButton4.
    QFile::copy(program + QStringLiteral("/tempdb"), istniejacy);
    DialogService::reset();
    DialogService::scriptFileNames({istniejacy});
    QTest::mouseClick(przycisk("AdvToolBarButton4"), Qt::LeftButton);
    EXPECT_EQ(gKonfiguracja.BazaDanych.DataFile, istniejacy);
    // Only the data module's own upgrade notice of a fresh file may appear, nothing about a copy.
    for (const QString &t : DialogService::shownTexts()) {
        EXPECT_FALSE(t.startsWith(QStringLiteral("Utworzono")));
    }
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kardelo [") + istniejacy + QStringLiteral("]"));

    const QString nowy = dir.filePath(QStringLiteral("nowy"));
    DialogService::reset();
    DialogService::scriptFileNames({nowy});
    // AdvToolBarButton3 makes a new data file from the template under the queued name.
    QTest::mouseClick(przycisk("AdvToolBarButton3"), Qt::LeftButton);
    // ".rec" is added to a name that has none.
    EXPECT_EQ(gKonfiguracja.BazaDanych.DataFile, nowy + QStringLiteral(".rec"));
    EXPECT_TRUE(DialogService::shownTexts().contains(QStringLiteral("Utworzono nowy plik z danymi.\n\nNazwa pliku: [")
                                                     + gKonfiguracja.BazaDanych.DataFile + QStringLiteral("]!")));
    EXPECT_TRUE(DataModuleFak->ADOBaza.polaczona());
    IniFile ini(gKonfiguracja.Foldery.PlikUstawien);
    ASSERT_TRUE(ini.load());
    // The new file is written to the settings file as the data file.
    EXPECT_EQ(ini.readString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile")), gKonfiguracja.BazaDanych.DataFile);

    // A cancel by the user changes nothing.
    DialogService::reset();
    // With no name queued, the dialog gives nothing, as a cancel. The title set by hand proves
    // nothing was reopened.
    w->setWindowTitle(QStringLiteral("x"));
    QTest::mouseClick(przycisk("AdvToolBarButton3"), Qt::LeftButton);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("x"));
}

// "Nowy plik" makes the data file its user's only, whatever umask the program runs with.
TEST_F(PanelGlownyTest, NewDataFileIsTheUsersOwnUnderAnyUmask)
{
    startPrzenosny();
    // Umaska sets the process's umask and puts the old one back when the test ends.
    TestSupport::Umaska umaska(022);
    // Both the usual mask and a mask that clears no permission bit must give the same result.
    for (const mode_t maska : {mode_t(022), mode_t(0)}) {
        SCOPED_TRACE(maska);
        umaska.Ustaw(maska);
        const QString nowy = dir.filePath(QStringLiteral("nowy%1.rec").arg(maska));
        DialogService::reset();
        DialogService::scriptFileNames({nowy});
        QTest::mouseClick(przycisk("AdvToolBarButton3"), Qt::LeftButton);
        EXPECT_EQ(gKonfiguracja.BazaDanych.DataFile, nowy);
        // Read and write for the owner only.
        EXPECT_EQ(TestSupport::mode(nowy), 0600);
    }
}

// "Nowy plik" where the template or its tables do not fit (a per-file size limit, as on a full
// disk): the user reads which file was not made and why, nothing of it stays, and the file in use
// stays set and open, in the settings file too.
TEST_F(PanelGlownyTest, NewDataFileThatDoesNotFitIsNamedWithTheReasonAndLeavesNothing)
{
    startPrzenosny();
    const QString poprzedni = gKonfiguracja.BazaDanych.DataFile;
    // The template's size sets both limits below.
    const qint64 rozmiarSzablonu = QFileInfo(program + QStringLiteral("/tempdb")).size();
    const QString folder = dir.filePath(QStringLiteral("nowe"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString nowy = folder + QStringLiteral("/nowy.rec");
    const struct {
        const char *opis;
        qint64 limit;
        QString powod; // the beginning of the text under the first line
    } przypadki[] = {
        {"the template", rozmiarSzablonu / 2, QStringLiteral("Nie można zapisać pliku %1: Plik zbyt duży").arg(nowy)},
        {"its tables",
         rozmiarSzablonu + 1024,
         QStringLiteral("Nie można utworzyć tabel bazy danych w pliku %1: ").arg(nowy)},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        DialogService::reset();
        DialogService::scriptFileNames({nowy});
        {
            // The size limit holds only while the click runs.
            TestSupport::LimitRozmiaruPlikow pelnyDysk(p.limit);
            QTest::mouseClick(przycisk("AdvToolBarButton3"), Qt::LeftButton);
        }
        const QStringList pokazane = DialogService::shownTexts();
        // Exactly one message, which names the file that was not made and the reason.
        EXPECT_EQ(pokazane.size(), 1) << qPrintable(pokazane.join(QLatin1Char('|')));
        EXPECT_TRUE(pokazane.value(0).startsWith(
            QStringLiteral("Nie utworzono pliku z danymi z szablonu bazy danych.\n\n") + p.powod))
            << qPrintable(pokazane.join(QLatin1Char('|')));
        // The new folder is left empty, hidden files included, so no part of the new file stays.
        EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        EXPECT_EQ(gKonfiguracja.BazaDanych.DataFile, poprzedni);
        EXPECT_TRUE(DataModuleFak->ADOBaza.polaczona());
        // The database is still connected to the file used before the click.
        EXPECT_EQ(DataModuleFak->ADOBaza.plik(), poprzedni);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Kardelo [") + poprzedni + QStringLiteral("]"));
        IniFile ini(gKonfiguracja.Foldery.PlikUstawien);
        ASSERT_TRUE(ini.load());
        // The settings file never takes the name of the file that was not made.
        EXPECT_NE(ini.readString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile")), nowy);
    }
}

TEST_F(PanelGlownyTest, ForcedUpgradeWithoutADatabaseIsNotReportedAsDone)
{
    startPrzenosny(false);
    // AdvToolBarButton11 forces an upgrade of the data file.
    przycisk("AdvToolBarButton11")->click();
    EXPECT_EQ(DialogService::shownTexts(), QStringList(QStringLiteral("Brak pliku z danymi. Utwórz nowy plik!")));
    // With no database the flag is cleared, not left set for a later connection.
    EXPECT_FALSE(DataModuleFak->WymusAktualizacjeBazy);
}

TEST_F(PanelGlownyTest, ForcedUpgradeOfTheDataFileAnnouncesItThenReportsIt)
{
    startPrzenosny();
    przycisk("AdvToolBarButton11")->click();
    EXPECT_EQ(
        DialogService::shownTexts(),
        (QStringList{QStringLiteral("Baza danych zostanie zaktualizowana do nowej wersji. Kliknij OK, aby rozpocząć"),
                     QStringLiteral("Baza została zaktualizowana!")}));
    EXPECT_TRUE(DataModuleFak->ADOBaza.polaczona());
    EXPECT_FALSE(DataModuleFak->WymusAktualizacjeBazy);

    // Reopening the upgraded file runs no upgrade.
    DialogService::reset();
    // PolaczZBazami reconnects the same file, which now needs nothing.
    w->PolaczZBazami();
    EXPECT_TRUE(DialogService::shownTexts().isEmpty()) << DialogService::shownTexts().join(u'|').toStdString();
}

TEST_F(PanelGlownyTest, ForcedUpgradeOfADamagedFileIsNotReportedAsDone)
{
    startPrzenosny();
    // 4096 bytes of one letter put where the data file was; this cannot be opened as a database.
    TestSupport::writeAll(program + QStringLiteral("/BazaDanych/recepty.rec"), QByteArray(4096, 'x'));
    przycisk("AdvToolBarButton11")->click();
    // Only the connection error is shown, not the upgrade's report.
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList(QStringLiteral("Nie można połaczyć się z bazą danych. Wybierz inny plik z bazą danych lub "
                                         "utwórz nowy!\nplik nie jest bazą danych programu albo klucz bazy jest błędny "
                                         "(file is encrypted or is not a database)")));
    EXPECT_FALSE(DataModuleFak->ADOBaza.polaczona());
}

TEST_F(PanelGlownyTest, DataFromAnotherProgramShowsGetData)
{
    const QString nazwa = dir.filePath(QStringLiteral("gniazdo"));
    // The panel listens on a local socket at a path inside the temporary folder.
    ASSERT_TRUE(w->UruchomOdbiorDanych(nazwa));
    const struct {
        QByteArray dane;
        bool pokazane;
    } przypadki[] = {{"dane\n", true}, {QByteArray(70 * 1024, 'x'), false}};
    for (const auto &p : przypadki) {
        DialogService::reset();
        QLocalSocket gniazdo;
        gniazdo.connectToServer(nazwa);
        ASSERT_TRUE(gniazdo.waitForConnected(TestSupport::kCzekanieMs));
        gniazdo.write(p.dane);
        gniazdo.flush();
        const QDeadlineTimer koniec(TestSupport::kCzekanieMs);
        // Keeps the events going until the panel closes the connection or the wait runs out.
        while (gniazdo.state() == QLocalSocket::ConnectedState && !koniec.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            gniazdo.waitForReadyRead(10);
        }
        EXPECT_EQ(DialogService::shownTexts().contains(QStringLiteral("GetData")), p.pokazane);
    }
}

} // namespace

namespace {

TEST_F(PanelGlownyTest, WronglyKeyedFileGivesThePracticeMessage)
{
    // The settings give a database key that does not match the template's.
    TestSupport::writeAll(program + QStringLiteral("/kardelo.ini"),
                          "[BazaDanych]\r\nHasloBazyDanych=inne\r\n[Ustawienia]\r\ngWylaczBLR=1\r\n");
    QFile::copy(program + QStringLiteral("/tempdb"), program + QStringLiteral("/BazaDanych/recepty.rec"));
    QDir().mkpath(program + QStringLiteral("/bazalekow"));
    TestSupport::writeAll(program + QStringLiteral("/bazalekow/") + w->NazwaPlikuRejestru(), QByteArray());
    w->FormActivate(nullptr);
    // The last message is the connection error, and the database stays unconnected.
    EXPECT_EQ(DialogService::shownTexts().last(),
              QStringLiteral("Nie można połaczyć się z bazą danych. Wybierz inny plik z bazą danych lub utwórz "
                             "nowy!\nplik nie jest bazą danych programu albo klucz bazy jest błędny (file is encrypted "
                             "or is not a database)"));
    EXPECT_FALSE(DataModuleFak->ADOBaza.polaczona());
    // The title still names the data file that could not be opened.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kardelo [") + gKonfiguracja.BazaDanych.DataFile + QStringLiteral("]"));
    EXPECT_EQ(w->LiczbaProfili(), 0);
}

TEST_F(PanelGlownyTest, PasswordsStayOutOfTheIniAndComeBackForTheRun)
{
    startPrzenosny();
    gKonfiguracja.Ustawienia.EwusHaslo = QStringLiteral("tajne-ewus");
    gKonfiguracja.Poczta.SMTPPass = QStringLiteral("tajne-smtp");
    // Closing with a null sender writes the settings without a question.
    ASSERT_TRUE(w->FormClose(nullptr));
    const QByteArray plik = TestSupport::readAll(gKonfiguracja.Foldery.PlikUstawien);
    // Neither password reaches the settings file.
    EXPECT_FALSE(plik.contains("tajne"));
    gKonfiguracja.Ustawienia.EwusHaslo.clear();
    gKonfiguracja.Poczta.SMTPPass.clear();
    w->WczytajUstawienia();
    // The passwords come back through UstawieniaIni::WczytajHasla, from the keyring double that
    // kept them in memory.
    UstawieniaIni::WczytajHasla(gKonfiguracja);
    EXPECT_EQ(gKonfiguracja.Ustawienia.EwusHaslo, QStringLiteral("tajne-ewus"));
    EXPECT_EQ(gKonfiguracja.Poczta.SMTPPass, QStringLiteral("tajne-smtp"));
}

} // namespace

namespace {

TEST_F(PanelGlownyTest, DownloadAddressesFollowTheServerSetting)
{
    // The settings name a server; the panel only builds the addresses from it here.
    TestSupport::writeAll(program + QStringLiteral("/kardelo.ini"), "[Aktualizacja]\r\nSerwer=https://127.0.0.1:9\r\n");
    gKonfiguracja.Foldery.PlikUstawien = program + QStringLiteral("/kardelo.ini");
    w->WczytajUstawienia();
    // Both download addresses start with the server setting and a slash.
    EXPECT_TRUE(w->AdresRejestru().startsWith(QStringLiteral("https://127.0.0.1:9/")));
    EXPECT_TRUE(w->AdresRefundacji().startsWith(QStringLiteral("https://127.0.0.1:9/")));
}

} // namespace

namespace {

// Clicks a ribbon button and, inside the modal window it opens, records what the window shows.
template <typename Spojrzenie>
void kliknijIObejrzyj(QWidget *glowne, const char *przycisk, QDialog *okno, Spojrzenie spojrzenie)
{
    // The timer is queued on the dialog before the click, so it fires inside the dialog's modal
    // loop. The look runs with the dialog up, then reject ends the loop and the click returns.
    QTimer::singleShot(0, okno, [okno, spojrzenie] {
        spojrzenie();
        okno->reject();
    });
    // The ribbon button is found by its object name among the tool buttons.
    QTest::mouseClick(glowne->findChild<QToolButton *>(QString::fromLatin1(przycisk)), Qt::LeftButton);
}

} // namespace

TEST_F(PanelGlownyTest, RibbonOpensSettingsAndAboutThroughTheirOwnEntryPoints)
{
    TFormUstawieniaProgramu *ustawienia = FormUstawieniaProgramu;
    auto widoczna = [](QWidget *okno, const char *nazwa) {
        return okno->findChild<QWidget *>(QString::fromLatin1(nazwa))->isVisible();
    };
    // Before the entry point runs, the checkbox is hidden relative to the window; inside it, it is
    // visible.
    EXPECT_FALSE(ustawienia->findChild<QWidget *>(QStringLiteral("AdvOfficeCheckBoxLekiRecepturoweAllProfile"))
                     ->isVisibleTo(ustawienia));
    bool pokazane = false;
    kliknijIObejrzyj(w, "AdvToolBarButton2", ustawienia, [&] {
        pokazane = true;
        EXPECT_TRUE(widoczna(ustawienia, "AdvOfficeCheckBoxLekiRecepturoweAllProfile"));
        EXPECT_TRUE(widoczna(ustawienia, "AdvOfficeCheckBoxSprawdzWersja"));
        // Four controls must stay hidden when the window is opened from the ribbon.
        for (const char *ukryta : {"AdvOfficeCheckBoxLokal", "AdvEditSkala", "Label1", "LabelSkala"}) {
            EXPECT_FALSE(widoczna(ustawienia, ukryta)) << ukryta;
        }
        // The settings window opens on its general page.
        EXPECT_EQ(ustawienia->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->currentWidget()->objectName(),
                  QStringLiteral("TabSheetOgolne"));
    });
    // Proves the modal window actually opened; otherwise the checks inside never ran.
    EXPECT_TRUE(pokazane);

    pokazane = false;
    kliknijIObejrzyj(w, "AdvToolBarButton8", Formoprogramie, [&] {
        pokazane = true;
        EXPECT_TRUE(widoczna(Formoprogramie, "HTMLabel2"));
        // The about box shows HTMLabel2 and hides HTMLabel1.
        EXPECT_FALSE(widoczna(Formoprogramie, "HTMLabel1"));
    });
    EXPECT_TRUE(pokazane);
}

TEST_F(PanelGlownyTest, RefusedKeyringWriteKeepsTheOldPasswordsForTheNextStartAndIsReportedOnce)
{
    SchowekHasel::Keyring odmawia;
    odmawia.odczytaj = [](const QString &) { return std::optional<QString>(); };
    odmawia.zapisz = [](const QString &, const QString &) { return false; };
    odmawia.usun = [](const QString &) { return false; };
    // The passwords are in the settings file in clear text, as a file of an earlier run would be.
    TestSupport::writeAll(program + QStringLiteral("/kardelo.ini"),
                          "[Ustawienia]\r\ngWylaczBLR=1\r\ngEwusHaslo=tajne\r\n[Poczta]\r\nSMTPPass=poczta\r\n");
    QFile::copy(program + QStringLiteral("/tempdb"), program + QStringLiteral("/BazaDanych/recepty.rec"));
    QDir().mkpath(program + QStringLiteral("/bazalekow"));
    TestSupport::writeAll(program + QStringLiteral("/bazalekow/") + w->NazwaPlikuRejestru(), QByteArray());

    // Two starts in a row: after the first close the file must still hold the passwords for the
    // second start.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        // Setting the keyring again stands for a new run that holds nothing in memory.
        schowekHasel.UstawKeyring(odmawia); // a new run: nothing in memory
        gKonfiguracja.UstawDomyslne();
        gKonfiguracja.Ustawienia.EwusHaslo.clear();
        gKonfiguracja.Poczta.SMTPPass.clear();
        w->UstawPierwszaAktywacje(true);
        w->FormActivate(nullptr);
        // The passwords come from the settings file, as the keyring read fails.
        EXPECT_EQ(gKonfiguracja.Ustawienia.EwusHaslo, QStringLiteral("tajne"));
        EXPECT_EQ(gKonfiguracja.Poczta.SMTPPass, QStringLiteral("poczta"));
        DialogService::reset();
        DialogService::scriptAnswers({DialogService::Yes});
        ASSERT_TRUE(w->FormClose(w));
        // Each close shows the keyring refusal once, after its question.
        EXPECT_EQ(DialogService::shownTexts(),
                  QStringList({QStringLiteral("Czy zamknąć program?"), UstawieniaIni::KomunikatOdmowyKeyringu()}));
    }
    IniFile ini(program + QStringLiteral("/kardelo.ini"));
    ASSERT_TRUE(ini.load());
    // The old passwords stay in the settings file, since the keyring did not take them.
    EXPECT_EQ(ini.readString(QStringLiteral("Ustawienia"), QStringLiteral("gEwusHaslo")), QStringLiteral("tajne"));
    EXPECT_EQ(ini.readString(QStringLiteral("Poczta"), QStringLiteral("SMTPPass")), QStringLiteral("poczta"));
}

// "Dokumentacja" and F1 name the missing file and the folder beside the program it belongs in.
TEST_F(PanelGlownyTest, HelpWithoutTheHelpFileSaysItIsMissingAndWhere)
{
    startPrzenosny();
    ASSERT_FALSE(QFile::exists(program + QStringLiteral("/help.chm")));
    // The ribbon's help button and, below, F1 with the window active each show the same message,
    // hence two equal texts.
    przycisk("AdvToolBarButton6")->click();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, TestSupport::kCzekanieMs));
    QTest::keyClick(w, Qt::Key_F1);
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList(2,
                          QStringLiteral("Brak pliku pomocy [help.chm].\n\nPlik pomocy jest szukany w folderze "
                                         "programu [")
                              + program + QStringLiteral("].")));
}

TEST_F(PanelGlownyTest, HelpFileTheDesktopCannotOpenIsNamedInAMessage)
{
    startPrzenosny();
    const QString plik = gKonfiguracja.Foldery.FolderProgramu + QStringLiteral("help.chm");
    // A small help file is written, so the program finds it and hands it to the desktop.
    ASSERT_TRUE(TestSupport::writeAll(plik, "ITSF"));
    // The opener double records the paths it is given and fails to open them. The 3 it is built
    // with shows up in the message expected below.
    OtwieraczTestowy opener(3, false); // no viewer for .chm files; the start-up's message box tells it
    przycisk("AdvToolBarButton6")->click();
    // The help file's full path was handed to the opener once.
    EXPECT_EQ(opener.Otwarte(), QStringList{plik});
    EXPECT_EQ(DialogService::shownTexts(), QStringList{OtwieraczPulpitu::NieOtwarto(QUrl::fromLocalFile(plik), 3)});
    QFile::remove(plik);
}

TEST_F(PanelGlownyTest, DrukarkaLetsTheUserChooseThePrinterOfTheRun)
{
    // Fake printers are installed, and the queued printer name answers the choice dialog.
    DrukarkiFake::Zainstaluj();
    DialogService::scriptPrinters({QStringLiteral("Gabinet")});
    QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("AdvToolBarButton7")), Qt::LeftButton);
    // The chosen printer becomes the program's printer for this run.
    EXPECT_EQ(DrukarkaProgramu().nazwa, QStringLiteral("Gabinet"));
}

TEST_F(PanelGlownyTest, ProfileListCarriesOnlyItsListedFields)
{
    startPrzenosny();
    // A profile with every listed column set, read back through the list.
    ASSERT_TRUE(DataModuleFak->WykonajSQL(
        QStringLiteral("insert into D_SWIAD (PROFIL_NAZWA, PROFIL_NR, Nazwa1, LekarzImie, LekarzaNaz, LekarzPWZ, MSC, "
                       "TYP_PROFILU_BEZNUMEROW, receptaDrukWymiary, receptaDrukZestaw, Pieczatka) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        false,
        {QStringLiteral("Gabinet"),
         QStringLiteral("12"),
         QStringLiteral("Przychodnia"),
         QStringLiteral("Jan"),
         QStringLiteral("Nowak"),
         QStringLiteral("1234567"),
         QStringLiteral("Łódź"),
         1,
         QStringLiteral("7"),
         QStringLiteral("Zestaw"),
         QStringLiteral("pieczątka")}));
    w->WczytajListeProfili();
    ASSERT_EQ(gWystawcyLista.Liczba(), 1);
    const _ReceptaWystawcaInfo &p = gWystawcyLista.Element(0);
    // A default-constructed profile to compare the fields that the list must not carry.
    const _ReceptaWystawcaInfo poczatkowy;
    EXPECT_EQ(p.PROFIL_NAZWA, QStringLiteral("Gabinet"));
    EXPECT_EQ(p.PROFIL_NR, QStringLiteral("12"));
    EXPECT_EQ(p.nazwa1, QStringLiteral("Przychodnia"));
    EXPECT_EQ(p.LekarzImie, QStringLiteral("Jan"));
    EXPECT_EQ(p.LekarzaNaz, QStringLiteral("Nowak"));
    // receptaDrukWymiary reads as "0" even though "7" was stored.
    EXPECT_EQ(p.receptaDrukWymiary, QStringLiteral("0"));
    EXPECT_EQ(p.receptaDrukZestaw, QStringLiteral("Zestaw"));
    // These fields keep their defaults although the row holds values for them.
    EXPECT_EQ(p.msc, poczatkowy.msc);
    EXPECT_EQ(p.TYP_PROFILU_BEZNUMEROW, poczatkowy.TYP_PROFILU_BEZNUMEROW);
    EXPECT_EQ(p.LekarzPWZ, poczatkowy.LekarzPWZ);
    EXPECT_EQ(p.Pieczatka, poczatkowy.Pieczatka);
    EXPECT_EQ(p.LekarzPokazDane, poczatkowy.LekarzPokazDane);
}
