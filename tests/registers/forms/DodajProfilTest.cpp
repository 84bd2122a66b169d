/*
 * Checks that adding a profile from the main window's button creates a row in D_SWIAD only when
 * the editor is saved. SetUp builds a temporary program folder containing a copied database, an
 * ini file and an empty register file, creates the windows and activates the main panel. The
 * helper dodaj queues the editor steps before clicking the button. The steps then run inside the
 * event loop that the click leaves running while the editor is open. The row counts checked right
 * after each dodaj call depend on that.
 */
#include "app/SchowekHasel.h"
#include "app/forms/StartProgramu.h"
#include "app/forms/TFormPanelGlownyWystawianie.h"
#include "data/Globals.h"
#include "data/TDataModuleFak.h"
#include "platform/widgets/DialogService.h"
#include "registers/forms/TFormSwiadczeniodawca.h"
#include "support/SchowekHaselTestowy.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// "Dodaj nowy profil ..." of the main window opens the profile editor on a new row.
class DodajProfilTest : public ::testing::Test
{
protected:
    // These guards are members, so they are built before SetUp and destroyed after TearDown,
    // wrapping every step of each test.
    const TrybTestowyDialogow trybTestowy;
    const SchowekHaselTestowy schowekHasel;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString program = dir.filePath(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/BazaDanych"));
        QDir().mkpath(program + QStringLiteral("/bazalekow"));
        // A failed copy stops SetUp at this ASSERT, so the test body never runs against a missing
        // database.
        ASSERT_TRUE(QFile::copy(TestSupport::binPath(QStringLiteral("tempdb")),
                                program + QStringLiteral("/BazaDanych/recepty.rec")));
        // Defaults are set before the windows are created, so the windows are built from a known
        // configuration.
        gKonfiguracja.UstawDomyslne();
        StartProgramu::UtworzOkna(TrybStartu::Normalny, {});
        w = FormPanelGlownyWystawianie;
        w->UstawFoldery({program, dir.filePath(QStringLiteral("dane")), dir.filePath(QStringLiteral("dok"))});
        TestSupport::writeAll(program + QStringLiteral("/kardelo.ini"), "[Ustawienia]\r\ngWylaczBLR=1\r\n");
        // The register file name is asked of the panel itself, so this write can only come after w
        // is set.
        TestSupport::writeAll(program + QStringLiteral("/bazalekow/") + w->NazwaPlikuRejestru(), QByteArray());
        w->FormActivate(nullptr);
        // Resetting after activation keeps any dialogs recorded during start-up out of each test's
        // expectations.
        DialogService::reset();
    }
    void TearDown() override { StartProgramu::ZwolnijOkna(); }
    int liczbaWierszy()
    {
        // The count is aliased to n so that the query result can be read back by that column name.
        EXPECT_TRUE(DataModuleFak->WykonajSQL(QStringLiteral("select count(*) as n from D_SWIAD"), true));
        return DataModuleFak->ADOQuery.liczba(QStringLiteral("n"));
    }
    // Clicks "Dodaj nowy profil ..." and runs the steps inside the editor.
    void dodaj(const std::function<void(TFormSwiadczeniodawca *)> &kroki)
    {
        QTimer::singleShot(0, w, [kroki] {
            // An ASSERT inside the lambda returns only from the lambda, so a missing editor skips
            // the steps while the click still completes.
            ASSERT_NE(FormSwiadczeniodawca, nullptr);
            kroki(FormSwiadczeniodawca);
        });
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("AdvGlowButton1")), Qt::LeftButton);
    }

    QTemporaryDir dir;
    TFormPanelGlownyWystawianie *w = nullptr;
};

TEST_F(DodajProfilTest, CloseLeavesNoRowSaveKeepsIt)
{
    ASSERT_TRUE(DataModuleFak && DataModuleFak->ADOBaza.polaczona());
    dodaj([](TFormSwiadczeniodawca *okno) {
        EXPECT_EQ(okno->parentWidget(), FormPanelGlownyWystawianie);
        EXPECT_EQ(okno->windowTitle(), QStringLiteral("nowy profil"));
        // Button4 closes the new profile, so the count below stays 0.
        QTest::mouseClick(okno->findChild<QPushButton *>(QStringLiteral("Button4")), Qt::LeftButton);
    });
    EXPECT_EQ(liczbaWierszy(), 0);

    dodaj([](TFormSwiadczeniodawca *okno) {
        okno->findChild<QLineEdit *>(QStringLiteral("AdvEditProfil"))->setText(QStringLiteral("Gabinet"));
        // With a name typed in, Button3 saves, so the table and the panel's profile count both
        // reach 1.
        QTest::mouseClick(okno->findChild<QPushButton *>(QStringLiteral("Button3")), Qt::LeftButton);
    });
    EXPECT_EQ(liczbaWierszy(), 1);
    EXPECT_EQ(w->LiczbaProfili(), 1);
}
