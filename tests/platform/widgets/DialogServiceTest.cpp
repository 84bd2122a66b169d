/*
 * Tests DialogService both in its test mode and with its real dialogs. A TrybTestowyDialogow guard
 * turns test mode on. In that mode messages are recorded in shown(), and each call takes the next
 * answer, file name, colour, font, printer or choice from a queue that the script* calls filled
 * beforehand; an empty queue means the default button or a cancel. The real-dialog tests start a
 * zero-delay QTimer before the blocking call. Its lambda runs inside the modal dialog's event
 * loop, finds the dialog through activeModalWidget, and sets and closes it. Printer tests first
 * install DrukarkiFake and then read the shared program printer through DrukarkaProgramu().
 */
#include "platform/widgets/DialogService.h"
#include "fakes/DrukarkiFake.h"
#include "platform/DrukDoPliku.h"
#include "platform/DrukarkaProgramu.h"
#include "platform/FolderyPlikow.h"
#include "platform/widgets/OknoZajetosci.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"
#include "support/ZapisNaEkranie.h"

#include <QApplication>
#include <QComboBox>
#include <QScopeGuard>
#include <QDialog>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A test body that fails an assertion while the dialog test mode is on and a message is recorded.
void NieudanyWTrybieTestowym()
{
    // The guard is a local, so its destructor turns test mode off and clears the records even
    // after the ASSERT below returns early.
    const TrybTestowyDialogow trybTestowy;
    DialogService::warning(nullptr, QStringLiteral("Brak pliku"), QStringLiteral("Uwaga"));
    // This fails on purpose, because warning has just recorded one message. The ASSERT returns
    // from the function, which leaves the cleanup to the guard's destructor.
    ASSERT_TRUE(DialogService::shown().isEmpty()) << "an assertion failed";
}

} // namespace

// The test mode a test switches on is off again after it, with nothing left recorded, even when a
// failed assertion ended the test early.
TEST(DialogService, TestModeIsSwitchedBackWhateverTheTestDid)
{
    // Without this precondition, a mode left on by an earlier test would make the check after the
    // failure prove nothing.
    ASSERT_FALSE(DialogService::testMode());
    // EXPECT_FATAL_FAILURE expects the function to fail fatally with this text and keeps that
    // failure from failing this test.
    EXPECT_FATAL_FAILURE(NieudanyWTrybieTestowym(), "an assertion failed");
    EXPECT_FALSE(DialogService::testMode());
    EXPECT_TRUE(DialogService::shown().isEmpty());
}

TEST(DialogService, TestModeRecordsMessagesAndAnswersFromScript)
{
    const TrybTestowyDialogow trybTestowy;

    DialogService::warning(nullptr, QStringLiteral("Brak pliku"), QStringLiteral("Uwaga"));
    // The scripted No overrides the Yes default of the next ask.
    DialogService::scriptAnswers({DialogService::No});
    EXPECT_EQ(DialogService::ask(nullptr,
                                 QStringLiteral("Uwaga"),
                                 QStringLiteral("Usunąć?"),
                                 DialogService::Yes | DialogService::No,
                                 DialogService::Yes),
              DialogService::No);
    // With nothing scripted the default button answers.
    EXPECT_TRUE(DialogService::askYesNo(nullptr, QStringLiteral("Uwaga"), QStringLiteral("Zapisać?")));
    // Only one name is queued, so the second openFileName below finds the queue empty and returns
    // an empty string as a cancel.
    DialogService::scriptFileNames({QStringLiteral("/tmp/a.rec")});
    EXPECT_EQ(DialogService::openFileName(nullptr, {}, {}, {}), QStringLiteral("/tmp/a.rec"));
    EXPECT_EQ(DialogService::openFileName(nullptr, {}, {}, {}), QString());

    // Only the warning, ask and askYesNo are recorded. The two file dialogs add nothing to
    // shown().
    ASSERT_EQ(DialogService::shown().size(), 3);
    EXPECT_EQ(DialogService::shown().at(0).icon, DialogService::Icon::Warning);
    EXPECT_EQ(DialogService::shownTexts(),
              (QStringList{QStringLiteral("Brak pliku"), QStringLiteral("Usunąć?"), QStringLiteral("Zapisać?")}));
}

TEST(DialogService, YesNoQuestionCountsOnlyYes)
{
    const TrybTestowyDialogow trybTestowy;
    const QList<QPair<QList<DialogService::Button>, bool>> przypadki = {
        {{DialogService::Yes}, true}, {{DialogService::No}, false}, {{DialogService::Cancel}, false}, {{}, false}};
    for (const auto &[odpowiedzi, wynik] : przypadki) {
        // reset clears both the records and the queues, so each case sees exactly one message. In
        // the {} case nothing is scripted, and with flag 1 that gives false, unlike flag 0 at the
        // end.
        DialogService::reset();
        DialogService::scriptAnswers(odpowiedzi);
        EXPECT_EQ(DialogService::ZapytajTakNie(QStringLiteral("Usunąć?"), 1), wynik);
        ASSERT_EQ(DialogService::shown().size(), 1);
        // The title is always "Uwaga" although only the text is passed.
        EXPECT_EQ(DialogService::shown().first().title, QStringLiteral("Uwaga"));
        EXPECT_EQ(DialogService::shown().first().text, QStringLiteral("Usunąć?"));
    }
    DialogService::reset();
    EXPECT_TRUE(DialogService::ZapytajTakNie(QStringLiteral("Dalej?"), 0)) << "default button is Tak with flag 0";
}

TEST(DialogService, ColourAndFontDialogsTakeScriptedAnswers)
{
    const TrybTestowyDialogow trybTestowy;
    QColor kolor(Qt::black);
    // With no colour scripted the dialog counts as cancelled and the colour keeps its value.
    EXPECT_FALSE(DialogService::chooseColor(nullptr, kolor));
    EXPECT_EQ(kolor, QColor(Qt::black));
    DialogService::scriptColors({QColor(Qt::red)});
    EXPECT_TRUE(DialogService::chooseColor(nullptr, kolor));
    EXPECT_EQ(kolor, QColor(Qt::red));

    QFont czcionka(QStringLiteral("DejaVu Sans"), 10);
    EXPECT_FALSE(DialogService::chooseFont(nullptr, czcionka));
    QFont duza(QStringLiteral("DejaVu Serif"), 100);
    DialogService::scriptFonts({duza});
    EXPECT_TRUE(DialogService::chooseFont(nullptr, czcionka));
    EXPECT_EQ(czcionka.family(), QStringLiteral("DejaVu Serif"));
    // A scripted 100-point font comes back at 72 points, so chooseFont limits the size.
    EXPECT_EQ(czcionka.pointSize(), 72);
}

TEST(DialogService, PrinterSetupTakesTheScriptedPrinterWithItsOwnSettings)
{
    DrukarkiFake &fake = DrukarkiFake::Zainstaluj();
    fake.drukarki[1].domyslne.rozdzielczosc = 600;
    // Landscape is set before the choice, so the Portrait check below shows that the chosen
    // printer brings its own settings rather than keeping the old ones.
    DrukarkaProgramu().orientacja = QPageLayout::Landscape;
    const TrybTestowyDialogow trybTestowy;
    DialogService::scriptPrinters({QStringLiteral("Gabinet")});
    EXPECT_TRUE(DialogService::printerSetup(nullptr));
    EXPECT_EQ(DrukarkaProgramu().nazwa, QStringLiteral("Gabinet"));
    EXPECT_EQ(DrukarkaProgramu().rozdzielczosc, 600);
    EXPECT_EQ(DrukarkaProgramu().orientacja, QPageLayout::Portrait);
    // The queue is now empty, so this is a cancel and the earlier choice stays.
    EXPECT_FALSE(DialogService::printerSetup(nullptr)); // nothing scripted: cancelled
    EXPECT_EQ(DrukarkaProgramu().nazwa, QStringLiteral("Gabinet"));
}

TEST(DialogService, PrinterSetupListsTheQueuesAndTheFileEntry)
{
    // In both cases the file entry comes last in the list. With no queues it is the only entry and
    // is selected; otherwise the first queue is selected.
    const QStringList pdf{QStringLiteral("Drukuj do pliku PDF")};
    const struct {
        QStringList kolejki;
        QStringList lista;
        QString wybrana;
    } przypadki[] = {
        {{}, pdf, pdf.first()},
        {{QStringLiteral("Biuro"), QStringLiteral("Gabinet")},
         {QStringLiteral("Biuro"), QStringLiteral("Gabinet"), pdf.first()},
         QStringLiteral("Biuro")},
    };
    // The real dialog appears only with test mode off.
    ASSERT_FALSE(DialogService::testMode()) << "the real dialog is what this test drives";
    for (const auto &p : przypadki) {
        DrukarkiFake::Zainstaluj(p.kolejki);
        bool widziany = false;
        // The lambda runs only once printerSetup's modal loop has started, so activeModalWidget
        // finds the dialog. An ASSERT in the lambda only leaves the lambda, and widziany shows
        // afterwards that the lambda ran.
        QTimer::singleShot(0, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), QStringLiteral("DialogDrukarki"));
            auto *drukarki = dialog->findChild<QComboBox *>(QStringLiteral("Drukarka"));
            ASSERT_NE(drukarki, nullptr);
            QStringList lista;
            for (int i = 0; i < drukarki->count(); ++i)
                lista << drukarki->itemText(i);
            EXPECT_EQ(lista, p.lista);
            EXPECT_EQ(drukarki->currentText(), p.wybrana);
            // Choosing the file entry and landscape, then OK.
            drukarki->setCurrentText(pdf.first());
            dialog->findChild<QRadioButton *>(QStringLiteral("Pozioma"))->setChecked(true);
            widziany = true;
            qobject_cast<QDialog *>(dialog)->accept();
        });
        EXPECT_TRUE(DialogService::printerSetup(nullptr));
        EXPECT_TRUE(widziany);
        EXPECT_EQ(DrukarkaProgramu().nazwa, pdf.first());
        EXPECT_EQ(DrukarkaProgramu().orientacja, QPageLayout::Landscape);
        EXPECT_TRUE(DrukarkaProgramu().papier.isEquivalentTo(QPageSize(QPageSize::A4)));
    }
}

TEST(DialogService, PrinterSetupCancelledKeepsTheProgramsPrinter)
{
    // The default fake makes Biuro the program's printer. The dialog is then changed to Gabinet
    // and rejected, and Biuro must remain.
    DrukarkiFake::Zainstaluj();
    ASSERT_FALSE(DialogService::testMode()) << "the real dialog is what this test drives";
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QComboBox *>(QStringLiteral("Drukarka"))->setCurrentText(QStringLiteral("Gabinet"));
        qobject_cast<QDialog *>(dialog)->reject();
    });
    EXPECT_FALSE(DialogService::printerSetup(nullptr));
    EXPECT_EQ(DrukarkaProgramu().nazwa, QStringLiteral("Biuro"));
}

TEST(DialogService, PrintToFileAsksForTheFileInTheDocumentsFolderOncePerJob)
{
    DrukarkiFake::Zainstaluj({});
    // Wyczysc clears the remembered folders, so the first file dialog opens in Dokumenty.
    FolderyPlikow::Wyczysc();
    const TrybTestowyDialogow trybTestowy;
    DialogService::connectPrintToFile();
    // The guard puts back WybierzPlik, which connectPrintToFile set, and clears the folders again,
    // so later tests print without the dialog.
    const auto sprzatanie = qScopeGuard([] {
        DrukDoPliku::WybierzPlik = nullptr;
        FolderyPlikow::Wyczysc();
    });
    QTemporaryDir katalog;
    const QString strony = katalog.filePath(QStringLiteral("strony.pdf"));
    ASSERT_TRUE(TestSupport::writeAll(strony, "%PDF-1.4 strony"));
    const QString cel = katalog.filePath(QStringLiteral("recepta.pdf"));
    DialogService::scriptFileNames({cel});
    const ZadanieDruku zadanie{DrukarkaProgramu().nazwa, QStringLiteral("Recepta"), 0, strony};
    // The printed job is the pages file copied to the chosen name, as the byte comparison below
    // shows.
    EXPECT_TRUE(Udany(DrukarkiBackend::Biezacy().Drukuj(zadanie)));
    EXPECT_EQ(TestSupport::readAll(cel), QByteArray("%PDF-1.4 strony"));
    // The next job asks again, in the folder of the last file; a cancel prints nothing.
    const Rezultat<> anulowany = DrukarkiBackend::Biezacy().Drukuj(zadanie);
    EXPECT_FALSE(anulowany);
    EXPECT_EQ(DrukarkiBackend::NieWydrukowano(anulowany.blad()),
              QStringLiteral("Nie wydrukowano.\n\nNie wybrano pliku PDF."));
    // These are the folders the two dialogs opened in: first Dokumenty, then the folder of the
    // first chosen file.
    EXPECT_EQ(DialogService::fileDialogFolders(), (QStringList{FolderyPlikow::Dokumenty(), katalog.path()}));
    EXPECT_EQ(TestSupport::FiltryZPowtorzonymWzorcem(DialogService::fileDialogFilters()), QStringList());
}

// The real save dialog gives back the entry the person chose, however many blanks its text holds
// (the dialog shows runs of them as one), and a name typed without an extension gets its extension.
TEST(DialogService, SaveDialogGivesTheEntryChosenAndItsExtension)
{
    // The real dialog appears only with test mode off.
    ASSERT_FALSE(DialogService::testMode()) << "the real dialog is what this test drives";
    QTemporaryDir katalog;
    const QStringList wpisy = {QStringLiteral("Plik CSV  (UTF-8, średnik) (*.csv)"),
                               QStringLiteral("Plik (*.doc)"),
                               QStringLiteral("Wszystkie pliki (*)")};
    // Entries 0 and 1 add their extension to the typed name. Entry 2, "(*)", has none, so "2-dane"
    // stays as typed.
    const QStringList nazwy = {QStringLiteral("0-dane.csv"), QStringLiteral("1-dane.doc"), QStringLiteral("2-dane")};
    for (int wpis = 0; wpis < wpisy.size(); ++wpis) {
        SCOPED_TRACE(wpisy.at(wpis).toStdString());
        // It is given the entry's position and the name to type before the dialog opens.
        // Afterwards Wybrany gives the entry text the dialog showed.
        const ZapisNaEkranie zapis(wpis, QStringLiteral("%1-dane").arg(wpis));
        const Rezultat<DialogService::SavedFile> plik =
            DialogService::saveFileNameWithEntry(nullptr, QStringLiteral("Zapis"), katalog.path(), wpisy);
        ASSERT_FALSE(zapis.Porzucone());
        ASSERT_TRUE(Udany(plik));
        EXPECT_EQ(plik->entry, wpis);
        EXPECT_EQ(plik->name, katalog.filePath(nazwy.at(wpis)));
        // The double blank of entry 0 shows as one in the dialog, yet position 0 still comes back
        // as the entry.
        EXPECT_EQ(zapis.Wybrany(), QString(wpisy.at(wpis)).replace(QStringLiteral("  "), QStringLiteral(" ")));
    }
}

// An answer that is none of the entries (here a scripted position past them) writes nothing in a
// type the person did not choose: it is a failure that names the file; a cancel is none.
TEST(DialogService, SaveDialogAnswerOutsideTheEntriesIsAFailure)
{
    const TrybTestowyDialogow trybTestowy;
    const QStringList wpisy = {QStringLiteral("Pliki (*.pdf)"), QStringLiteral("Plik (*.doc)")};
    DialogService::scriptFileNames({QStringLiteral("/tmp/raport.doc"), QString()});
    // Position 2 lies past the two entries. The second call has an empty name, which is a cancel
    // even though it also has position 2 queued.
    DialogService::scriptFilterEntries({2, 2});
    const Rezultat<DialogService::SavedFile> poza = DialogService::saveFileNameWithEntry(nullptr, {}, {}, wpisy);
    ASSERT_FALSE(poza);
    EXPECT_EQ(poza.blad(),
              QStringLiteral("Nie zapisano pliku [/tmp/raport.doc].\n\n"
                             "Wybrany rodzaj pliku nie jest żadnym z rodzajów do wyboru."));
    const Rezultat<DialogService::SavedFile> anulowany = DialogService::saveFileNameWithEntry(nullptr, {}, {}, wpisy);
    ASSERT_TRUE(Udany(anulowany));
    EXPECT_TRUE(anulowany->name.isEmpty());
    // Each call records its filter as the entries joined by ";;", the separator of Qt file dialog
    // filters.
    EXPECT_EQ(
        DialogService::fileDialogFilters(),
        (QStringList{QStringLiteral("Pliki (*.pdf);;Plik (*.doc)"), QStringLiteral("Pliki (*.pdf);;Plik (*.doc)")}));
}

TEST(DialogService, PickListTakesScriptedPositions)
{
    const TrybTestowyDialogow trybTestowy;
    const QStringList pozycje = {QStringLiteral("Gabinet"), QStringLiteral("Poradnia")};
    // -1 comes back as a cancel. 5 is past the two items, so it is a cancel too, and the fourth
    // call finds nothing queued.
    DialogService::scriptChoices({1, -1, 5});
    EXPECT_EQ(
        DialogService::chooseItem(nullptr, QStringLiteral("Wybierz profil"), QStringLiteral("Lista profili"), pozycje),
        1);
    EXPECT_EQ(
        DialogService::chooseItem(nullptr, QStringLiteral("Wybierz profil"), QStringLiteral("Lista profili"), pozycje),
        -1);
    // A position past the list, or none scripted, is a cancel.
    EXPECT_EQ(
        DialogService::chooseItem(nullptr, QStringLiteral("Wybierz profil"), QStringLiteral("Lista profili"), pozycje),
        -1);
    EXPECT_EQ(
        DialogService::chooseItem(nullptr, QStringLiteral("Wybierz profil"), QStringLiteral("Lista profili"), pozycje),
        -1);
}

// A window that takes no input, up before a question or shown while it is open, stays away until the
// question is answered, so the keys reach the question; then it is back.
TEST(DialogService, QuestionTakesTheKeysWhileNoInputWindowsWaitBehindIt)
{
    // No test mode guard is made here, so ask shows the real question. One no-input window is up
    // before it and the other is shown while it is open.
    OknoZajetosci przedPytaniem;
    przedPytaniem.show();
    OknoZajetosci wTrakcie;
    bool widocznePrzed = true;
    bool widoczneWTrakcie = true;
    // This runs inside the question's loop. It records both windows' visibility right after the
    // second show, then Escape answers Cancel.
    QTimer::singleShot(0, [&] {
        wTrakcie.show();
        widocznePrzed = przedPytaniem.isVisible();
        widoczneWTrakcie = wTrakcie.isVisible();
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(DialogService::ask(nullptr,
                                 QStringLiteral("Pytanie"),
                                 QStringLiteral("Dalej?"),
                                 DialogService::Ok | DialogService::Cancel,
                                 DialogService::Ok),
              DialogService::Cancel);
    EXPECT_FALSE(widocznePrzed);
    EXPECT_FALSE(widoczneWTrakcie);
    // Pending events run here before the windows are checked again.
    QCoreApplication::processEvents();
    EXPECT_TRUE(przedPytaniem.isVisible());
    EXPECT_TRUE(wTrakcie.isVisible());
    // Both windows are hidden before they are destroyed at the end of the test.
    przedPytaniem.hide();
    wTrakcie.hide();
}
