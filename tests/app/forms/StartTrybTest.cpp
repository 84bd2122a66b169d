/*
 * Tests StartProgramu: picking the start mode from the command line, making and freeing the
 * program's windows in each mode, the windows of the table being made only on first use, and the
 * prescription window's pages and hooks. It also checks that ending the program leaves no thread
 * of its own running. Each test holds a HakiStartu for its whole run, since a start fills the
 * windows' hooks.
 */
#include "BazaLekowTestowa.h"
#include "OknaTabeli.h"
#include "app/SchowekHasel.h"
#include "app/forms/StartProgramu.h"
#include "app/forms/TFormPanelGlownyWystawianie.h"
#include "app/forms/TFormUstawieniaProgramu.h"
#include "app/forms/TFormoprogramie.h"
#include "blanks/TFormPrzelew.h"
#include "data/BazaLekowSzukaj.h"
#include "data/OtwarcieZWyprzedzeniem.h"
#include "data/Polaczenie.h"
#include "data/TDataModuleFak.h"
#include "data/forms/TFormSlownikEdycja.h"
#include "data/forms/TFormSlownikWybor.h"
#include "issuing/forms/TFormWystawRecepte.h"
#include "registers/forms/TFormLogin.h"
#include "support/HakiStartu.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The threads this process runs now.
QSet<QString> watki()
{
    // Each directory under /proc/self/task is one thread of this process, so the set of names
    // identifies the live threads; this works only on Linux.
    const QStringList lista = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(lista.cbegin(), lista.cend());
}

// A start fills the hooks of the program's windows; each test gives them back.
class StartTryb : public ::testing::Test
{
protected:
    // Built before each test and destroyed after it, so every test's start and end happen inside
    // its lifetime.
    const TestSupport::HakiStartu hakiStartu{};
};

TEST_F(StartTryb, CommandLinePicksTheMode)
{
    const struct {
        QStringList argumenty;
        TrybStartu tryb;
    } przypadki[] = {
        {{}, TrybStartu::Normalny},
        {{QStringLiteral("remote"), QStringLiteral("QUJD")}, TrybStartu::Zdalny},
        {{QStringLiteral("remote")}, TrybStartu::Normalny},
        {{QStringLiteral("remote"), QStringLiteral("a"), QStringLiteral("b")}, TrybStartu::Normalny},
        {{QStringLiteral("REMOTE"), QStringLiteral("QUJD")}, TrybStartu::Normalny},
        {{QStringLiteral("showPL"), QStringLiteral("1"), QStringLiteral("2")}, TrybStartu::ZdalnyPoId},
        {{QStringLiteral("showPL"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
         TrybStartu::ZdalnyPoId},
        {{QStringLiteral("showPL"), QStringLiteral("1")}, TrybStartu::Normalny},
        {{QStringLiteral("showpl"), QStringLiteral("1"), QStringLiteral("2")}, TrybStartu::Normalny},
        {{QStringLiteral("x")}, TrybStartu::Normalny},
    };
    for (const auto &p : przypadki) {
        // The cases show that "remote" needs exactly one more argument and "showPL" at least two,
        // and that both words must match case exactly; anything else starts Normalny.
        EXPECT_EQ(StartProgramu::Tryb(p.argumenty), p.tryb) << p.argumenty.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(StartTryb, EachModeMakesItsMainWindowAndTheSameWindows)
{
    const struct {
        TrybStartu tryb;
        const char *glowne;
    } przypadki[] = {
        {TrybStartu::Normalny, "FormPanelGlownyWystawianie"},
        {TrybStartu::Zdalny, "FormWystawRecepte"},
        {TrybStartu::ZdalnyPoId, "FormWystawRecepte"},
    };
    for (const auto &p : przypadki) {
        // The normal mode's main window is the main panel, and both remote modes open the
        // prescription window as the main window.
        QWidget *glowne = StartProgramu::UtworzOkna(p.tryb, {});
        ASSERT_NE(glowne, nullptr);
        EXPECT_EQ(glowne->objectName(), QString::fromLatin1(p.glowne));
        EXPECT_NE(DataModuleFak, nullptr);
        EXPECT_NE(FormPanelGlownyWystawianie, nullptr);
        EXPECT_NE(FormLogin, nullptr);
        EXPECT_NE(FormUstawieniaProgramu, nullptr);
        EXPECT_NE(Formoprogramie, nullptr);
        EXPECT_NE(FormSlownikEdycja, nullptr);
        EXPECT_NE(FormSlownikWybor, nullptr);
        EXPECT_NE(FormPrzelew, nullptr);
        // The selection window is owned by the main window.
        EXPECT_EQ(FormSlownikWybor->parent(), glowne);
        // The main panel is created waiting for its first activation in every mode.
        EXPECT_TRUE(FormPanelGlownyWystawianie->PierwszaAktywacja());
        // Freeing must clear every global window pointer, so the next mode in the loop starts from
        // nothing.
        StartProgramu::ZwolnijOkna();
        EXPECT_EQ(DataModuleFak, nullptr);
        EXPECT_EQ(FormPanelGlownyWystawianie, nullptr);
        EXPECT_EQ(FormLogin, nullptr);
        EXPECT_EQ(FormSlownikWybor, nullptr);
        EXPECT_EQ(Formoprogramie, nullptr);
        EXPECT_EQ(FormPrzelew, nullptr);
    }
}

TEST_F(StartTryb, WindowsOfTheTableAreMadeOnceAndOnlyWhenFirstAskedFor)
{
    for (const TrybStartu tryb : {TrybStartu::Normalny, TrybStartu::Zdalny}) {
        QWidget *glowne = StartProgramu::UtworzOkna(tryb, {});
        // No window of the table exists right after a start, in either mode.
        EXPECT_EQ(IstniejaceOknaTabeli(), QStringList()) << "made at start";
        // The prescription window exists at start only in the remote mode, where it is the main
        // window.
        EXPECT_EQ(FormWystawRecepte.Istniejace() != nullptr, tryb == TrybStartu::Zdalny);

        // Converting FormLogin to a pointer is the first request for it, which makes it with the
        // main window as parent.
        TFormLogin *login = FormLogin;
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(login->parent(), glowne);
        EXPECT_EQ(IstniejaceOknaTabeli(), QStringList{QStringLiteral("FormLogin")});
        // get() returns the same window without making another one.
        EXPECT_EQ(FormLogin.get(), login);
        // Calling through FormSlownikWybor makes it too, and the list of existing windows grows in
        // order of first use.
        FormSlownikWybor->setWindowTitle(QStringLiteral("x"));
        EXPECT_EQ(IstniejaceOknaTabeli(),
                  QStringList({QStringLiteral("FormLogin"), QStringLiteral("FormSlownikWybor")}));

        StartProgramu::ZwolnijOkna();
        EXPECT_EQ(IstniejaceOknaTabeli(), QStringList());
        // After the end, get() gives null, so nothing survives the release.
        EXPECT_EQ(FormLogin.get(), nullptr) << "made again after the end";
    }
}

// The profile editor and the e-referral editor are windows of the table like every other: made on
// first use, owned by the main window, freed at the end.
TEST_F(StartTryb, ProfileAndReferralEditorsAreWindowsOfTheTable)
{
    QStringList klasy;
    // OknaTabeli lists the class of every window of the table; both editors must appear in it.
    for (const StartProgramu::OknoTabeli &o : StartProgramu::OknaTabeli())
        klasy << QString::fromLatin1(o.klasa);
    EXPECT_TRUE(klasy.contains(QStringLiteral("TFormSwiadczeniodawca")));
    EXPECT_TRUE(klasy.contains(QStringLiteral("TFormSkierowanie")));
    for (const TrybStartu tryb : {TrybStartu::Normalny, TrybStartu::Zdalny}) {
        QWidget *glowne = StartProgramu::UtworzOkna(tryb, {});
        EXPECT_EQ(IstniejaceOknaTabeli(), QStringList()) << "made at start";
        TFormSwiadczeniodawca *profil = FormSwiadczeniodawca;
        // The referral editor is reached through its own Okno accessor, while the profile editor
        // is reached through its global.
        TFormSkierowanie *skierowanie = TFormSkierowanie::Okno(nullptr);
        ASSERT_NE(profil, nullptr);
        ASSERT_NE(skierowanie, nullptr);
        EXPECT_EQ(profil->parent(), glowne);
        EXPECT_EQ(skierowanie->parent(), glowne);
        EXPECT_EQ(IstniejaceOknaTabeli(),
                  QStringList({QStringLiteral("FormSwiadczeniodawca"), QStringLiteral("FormSkierowanie")}));
        StartProgramu::ZwolnijOkna();
        EXPECT_EQ(IstniejaceOknaTabeli(), QStringList());
    }
}

TEST_F(StartTryb, ThePrescriptionWindowGetsItsEDocumentPagesAndTheMainPanelHooks)
{
    for (const TrybStartu tryb : {TrybStartu::Normalny, TrybStartu::Zdalny}) {
        // Both hooks are cleared before each start, so the checks below see only what this start
        // filled in.
        TFormWystawRecepte::UtworzStrone = {};
        TFormWystawRecepte::AktywujPanelGlowny = {};
        StartProgramu::UtworzOkna(tryb, {});
        EXPECT_TRUE(TFormWystawRecepte::AktywujPanelGlowny);
        // The tab control holds the pages in order: paper prescriptions, e-prescriptions,
        // e-referrals, each with its title.
        auto *zakladki = FormWystawRecepte->findChild<QTabWidget *>(QStringLiteral("PageControlRecepty"));
        ASSERT_NE(zakladki, nullptr);
        QStringList strony;
        for (int i = 0; i < zakladki->count(); ++i)
            strony << zakladki->widget(i)->objectName() + QLatin1Char('=') + zakladki->tabText(i);
        EXPECT_EQ(strony,
                  QStringList({QStringLiteral("TabSheetReceptyNormalne=Recepty papierowe"),
                               QStringLiteral("TabSheetERecepty=e-Recepty"),
                               QStringLiteral("TabSheetSkierowanie=e-Skierowania")}));
        StartProgramu::ZwolnijOkna();
    }
}

// The program's end leaves no thread of its own running (a thread still ending as the program exits holds state that
// nothing frees): it gives up the drug-base copy build in progress and an early opening of the data file nobody took,
// each waiting for its thread. The opening is used up.
TEST_F(StartTryb, TheProgramsEndWaitsForTheThreadsItStarted)
{
    QTemporaryDir katalog;
    ASSERT_TRUE(katalog.isValid());
    // A register large enough that its copy is still being built when the program ends.
    const QString leki = katalog.filePath(QStringLiteral("leki.mdb"));
    // A register of 200000 rows takes long enough to copy that the copy is still being built when
    // Zakoncz runs.
    ASSERT_TRUE(TestSupport::writeAll(
        leki,
        BazaSqlite("create table rejestrlekow (calosc, ean, nazwa, postac, moc, substancja, wielkosc, "
                   "jednostkawielkosci, opakowanie, dostepnosc); with recursive n(i) as (select 1 union all select i + "
                   "1 from n where i < 200000) insert into rejestrlekow (ean, nazwa) select i, 'Lek ' || i from n;")));
    const QString dane = katalog.filePath(QStringLiteral("dane.rec"));
    // A data file copied from the test binaries' folder, for the early opening to work on.
    ASSERT_TRUE(QFile::copy(TestSupport::binPath(QStringLiteral("tempdb")), dane));
    // Threads already running before the test count as not the program's own and are allowed to
    // remain.
    const QSet<QString> przed = watki();

    // Starts the early opening of the data file and the register copy; neither result is collected
    // before the end.
    OtwarcieZWyprzedzeniem::Zacznij(dane, TDataModuleFak::DomyslneHasloBazy());
    Polaczenie rejestr;
    ASSERT_TRUE(Udany(rejestr.otworz(leki, QString(), true)));
    BazaLekowSzukaj::PrzygotujRejestr(rejestr);
    StartProgramu::Zakoncz();

    // Any thread not in the earlier set has outlived Zakoncz.
    for (const QString &watek : watki())
        EXPECT_TRUE(przed.contains(watek)) << "thread " << watek.toStdString() << " outlived the program's end";
    Polaczenie cel;
    // Collecting the opening after the end must fail, because Zakoncz used up the opening nobody
    // took.
    EXPECT_FALSE(OtwarcieZWyprzedzeniem::Odbierz(dane, TDataModuleFak::DomyslneHasloBazy(), cel))
        << "the opening nobody took outlived the program's end";
}

} // namespace
