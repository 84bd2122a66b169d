/*
 * Drives the CSV import and export windows through their widgets as a person would. DialogService
 * is scripted with the file names, answers and filter entries to use, and records the texts,
 * titles, folders and filters it showed. OknaCSVTest holds TrybTestowyDialogow for its whole life
 * and opens the patient editor, the import and the patients list. The other two fixtures open one
 * window without it, so the program's own dialogs come up and the tests press keys in them from
 * timers. Results are checked in the written file's bytes, the list's query and the patient count.
 */
#include "registers/forms/TFormBazaPacjentow.h"
#include "registers/forms/TFormImportCSV.h"
#include "registers/forms/TFormPacjentDodaj.h"

#include "../PacjenciTestowi.h"
#include "common/Cp1250.h"
#include "platform/FolderyPlikow.h"
#include "platform/widgets/DialogService.h"
#include "support/OczekiwaneOkno.h"
#include "support/OknaTestowe.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"
#include "support/ZapisNaEkranie.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class OknaCSVTest : public BazaPacjentowTestowa
{
protected:
    // As a member it is in force from the fixture's construction to its destruction, so it covers
    // SetUp, the test body and TearDown.
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        BazaPacjentowTestowa::SetUp();
        edytor = okna.Osobne(FormPacjentDodaj);
        import = okna.Osobne(FormImportCSV);
        lista = okna.Osobne(FormBazaPacjentow);
        // Every test of this fixture reads or writes this one path in the base fixture's folder.
        plik = katalog.filePath(QStringLiteral("pacjenci.csv"));
    }

    void TearDown() override
    {
        // The windows are closed before the base fixture's own teardown runs.
        okna.Zamknij();
        BazaPacjentowTestowa::TearDown();
    }

    // Finds a child by its object name. EXPECT rather than ASSERT is used because gtest's ASSERT
    // macros only work in functions returning void. The name is added to the failure message.
    template <typename T>
    T *w(QWidget *okno, const char *nazwa)
    {
        T *kontrolka = okno->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(kontrolka, nullptr) << nazwa;
        return kontrolka;
    }

    void kliknij(QWidget *okno, const char *przycisk)
    {
        // With no position given, QTest clicks the middle of the button.
        QTest::mouseClick(w<QPushButton>(okno, przycisk), Qt::LeftButton);
    }

    OknaTestowe okna;
    TFormPacjentDodaj *edytor = nullptr;
    TFormImportCSV *import = nullptr;
    TFormBazaPacjentow *lista = nullptr;
    QString plik;
};

// The import's window with the program's own dialogs, not their test mode.
class PodgladImportuNaEkranieTest : public BazaPacjentowTestowa
{
protected:
    void SetUp() override
    {
        BazaPacjentowTestowa::SetUp();
        import = okna.Osobne(FormImportCSV);
    }

    void TearDown() override
    {
        okna.Zamknij();
        BazaPacjentowTestowa::TearDown();
    }

    OknaTestowe okna;
    TFormImportCSV *import = nullptr;
};

// The patients list with the program's own dialogs, not their test mode.
class EksportNaEkranieTest : public BazaPacjentowTestowa
{
protected:
    void SetUp() override
    {
        BazaPacjentowTestowa::SetUp();
        lista = okna.Osobne(FormBazaPacjentow);
    }

    void TearDown() override
    {
        okna.Zamknij();
        // Forgets the folder the test stored with FolderyPlikow::Zapamietaj, so a later test's
        // first export starts from none.
        FolderyPlikow::Wyczysc();
        BazaPacjentowTestowa::TearDown();
    }

    OknaTestowe okna;
    TFormBazaPacjentow *lista = nullptr;
};

// Counts how often the import's progress window came up.
class PokazaniaPostepu final : public QObject
{
public:
    // Installed on the application, the filter sees events of every object, including windows
    // created after it.
    PokazaniaPostepu() { qApp->installEventFilter(this); }
    ~PokazaniaPostepu() override { qApp->removeEventFilter(this); }

    int liczba = 0;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        // Counts only Show events of the object named OknoPostepuImportu.
        if (zdarzenie->type() == QEvent::Show && obiekt->objectName() == QStringLiteral("OknoPostepuImportu"))
            ++liczba;
        // Returning false lets every event go on to its target unchanged.
        return false;
    }
};

} // namespace

TEST_F(OknaCSVTest, ImportFromTheListReadsHeaderPreviewsImportsAndRefreshesTheList)
{
    ASSERT_TRUE(TestSupport::writeAll(
        plik,
        Cp1250::encode(QStringLiteral("Imię;Nazwisko;PESEL\r\nZofia;Żółkiewska;%1\r\nJan;Nowak;%2\r\n")
                           .arg(PacjenciTestowi::Pesel(QDate(1985, 1, 1), 1, 4),
                                PacjenciTestowi::Pesel(QDate(1986, 1, 1), 2, 5)))));
    // The list is read before the import, so the row count checked at the end shows that the list
    // was read again.
    ASSERT_TRUE(DataModuleFak->ADOQueryPacjenci.odswiez());
    const auto &rejestr = DataModuleFak->ADOQueryPacjenci;

    // Queued with the import window as its context, these steps run once the event loop turns,
    // which happens inside the list's click on the next statement. They act on the import window
    // while that click is still under way.
    QTimer::singleShot(0, import, [&] {
        EXPECT_TRUE(w<QLineEdit>(import, "CSVFileName")->text().isEmpty());
        EXPECT_EQ(w<QComboBox>(import, "AdvComboBoxPoleImie")->count(), 1);
        DialogService::scriptFileNames({plik});
        kliknij(import, "ButtonWybierzPlik");
        EXPECT_EQ(w<QLineEdit>(import, "CSVFileName")->text(), plik);
        // Choosing a file only fills the name field; the combo still holds its single entry.
        EXPECT_EQ(w<QComboBox>(import, "AdvComboBoxPoleImie")->count(), 1) << "choosing reads no header";
        // Reading the header gives "* pomiń *" plus one entry per column (Imię, Nazwisko, PESEL),
        // 4 in all, with none chosen. Entries 1 to 3 are then mapped to the three fields.
        kliknij(import, "Button2");
        auto *imie = w<QComboBox>(import, "AdvComboBoxPoleImie");
        EXPECT_EQ(imie->count(), 4);
        EXPECT_EQ(imie->itemText(0), QStringLiteral("* pomiń *"));
        EXPECT_EQ(imie->currentIndex(), -1);
        imie->setCurrentIndex(1);
        w<QComboBox>(import, "AdvComboBoxPoleNazwisko")->setCurrentIndex(2);
        w<QComboBox>(import, "AdvComboBoxPolePESEL")->setCurrentIndex(3);

        // Cancel answers the first preview question, so the preview stops after one dialog.
        DialogService::scriptAnswers({DialogService::Cancel});
        kliknij(import, "Button1");
        EXPECT_EQ(DialogService::shown().size(), 1);
        EXPECT_EQ(DialogService::shown().value(0).title, QStringLiteral("Podgląd danych"));
        kliknij(import, "Button3");
        EXPECT_TRUE(DialogService::shownTexts().last().startsWith(QStringLiteral("Dane zostały wczytane:")));
        EXPECT_TRUE(DialogService::shownTexts().last().contains(QStringLiteral("Wstawiono: 2")));
        // The helper must return an empty list for every filter list the file dialogs were given
        // during these steps.
        EXPECT_EQ(TestSupport::FiltryZPowtorzonymWzorcem(DialogService::fileDialogFilters()), QStringList());
        kliknij(import, "Button4");
    });
    kliknij(lista, "AdvGlowButton7");
    EXPECT_EQ(rejestr.rowCount(), 2) << "the list is read again";

    import->Przygotuj();
    ASSERT_TRUE(TestSupport::writeAll(plik, QByteArray()));
    w<QLineEdit>(import, "CSVFileName")->setText(plik);
    // Clears the record of earlier dialogs, so the comparison below sees only this read's message.
    DialogService::reset();
    kliknij(import, "Button2");
    EXPECT_EQ(DialogService::shownTexts(), QStringList({"Plik jest pusty!"}));
}

TEST_F(OknaCSVTest, ExportFromTheListWritesTheChosenEntryAndReportsIt)
{
    // Starts with no remembered folder. The test clears it again at its end, because this
    // fixture's TearDown does not.
    FolderyPlikow::Wyczysc();
    dodaj(QStringLiteral("Łukasz"), QStringLiteral("Anna"));
    ASSERT_TRUE(DataModuleFak->ADOQueryPacjenci.odswiez());
    DialogService::scriptFileNames({plik});
    // Entry 3 is the fourth file type, UTF-8 with commas (see the table in the last test). That is
    // why the file starts with comma-separated quoted names and holds the UTF-8 bytes of "Łukasz".
    DialogService::scriptFilterEntries({3});
    kliknij(lista, "AdvGlowButton8");
    EXPECT_EQ(DialogService::shownTexts(), QStringList({"Operacja została zakończona. Plik został utworzony."}));
    const QByteArray tresc = TestSupport::readAll(plik);
    EXPECT_TRUE(tresc.startsWith("\"LP\",\"imie\","));
    EXPECT_TRUE(tresc.contains(QStringLiteral("\"Łukasz\"").toUtf8()));

    DialogService::reset();
    // No file name is scripted after the reset, so this save dialog returns none.
    kliknij(lista, "AdvGlowButton8");
    EXPECT_TRUE(DialogService::shownTexts().isEmpty()) << "a cancelled dialog writes nothing";
    // The next export starts where the last file went.
    EXPECT_EQ(DialogService::fileDialogFolders(), QStringList{katalog.path()});
    EXPECT_EQ(TestSupport::FiltryZPowtorzonymWzorcem(DialogService::fileDialogFilters()), QStringList());
    FolderyPlikow::Wyczysc();
}

TEST_F(OknaCSVTest, FirstExportStartsInTheDocumentsFolder)
{
    FolderyPlikow::Wyczysc();
    kliknij(lista, "AdvGlowButton8");
    EXPECT_EQ(DialogService::fileDialogFolders(), QStringList{FolderyPlikow::Dokumenty()});
    // Guards against the documents folder falling back to the program's own folder.
    EXPECT_NE(FolderyPlikow::Dokumenty(), QCoreApplication::applicationDirPath());
}

TEST_F(OknaCSVTest, AnsiExportOfANameOutsideCp1250WarnsOnceBeforeTheCompletion)
{
    dodaj(QStringLiteral("Иванов"), QStringLiteral("Иван"));
    dodaj(QStringLiteral("Петров"), QStringLiteral("Пётр"));
    ASSERT_TRUE(DataModuleFak->ADOQueryPacjenci.odswiez());
    DialogService::scriptFileNames({plik});
    // Entry 0 is the ANSI, semicolon type, so Cyrillic letters cannot be encoded.
    DialogService::scriptFilterEntries({0});
    kliknij(lista, "AdvGlowButton8");
    // Each patient's line lists every character that cannot be encoded once, in the order first
    // met. For Петров Пётр, reading Пётр first gives П, ё, т, р, and Петров then adds е, о, в. The
    // warning comes once, before the completion message.
    EXPECT_EQ(DialogService::shownTexts().join(u'|').toStdString(),
              QStringList({"Niektórych znaków nie można zapisać w wybranym kodowaniu\n\n"
                           "W pliku zastąpiono je znakiem „?” u pacjentów:\n"
                           "Иванов Иван (LP 1): И, в, а, н, о\n"
                           "Петров Пётр (LP 2): П, ё, т, р, е, о, в",
                           "Operacja została zakończona. Plik został utworzony."})
                  .join(u'|')
                  .toStdString());
    // Each letter that cannot be encoded becomes one '?', so the six letters of Иванов give six
    // marks.
    EXPECT_TRUE(TestSupport::readAll(plik).contains("\"??????\""));
}

TEST_F(OknaCSVTest, RefusedFileShowsWhyAndNoSummary)
{
    // UTF-16 without its mark.
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    // Without a byte order mark, the UTF-16 bytes cannot be told apart from a single-byte file.
    ASSERT_TRUE(TestSupport::writeAll(plik, utf16(QStringLiteral("Imie;Nazwisko;PESEL\r\nJan;Nowak;85010112345\r\n"))));
    w<QLineEdit>(import, "CSVFileName")->setText(plik);
    kliknij(import, "Button2");
    kliknij(import, "Button3");
    const QStringList teksty = DialogService::shownTexts();
    // One refusal for the header read (Button2) and one for the import (Button3), with no summary;
    // no patient is stored.
    ASSERT_EQ(teksty.size(), 2);
    for (const QString &tekst : teksty) {
        EXPECT_TRUE(tekst.startsWith(QStringLiteral("Nie można odczytać pliku"))) << qPrintable(tekst);
        EXPECT_FALSE(tekst.contains(QStringLiteral("Dane zostały wczytane")));
    }
    EXPECT_EQ(liczbaPacjentow(), 0);
}

// Each question of the preview is answered by a key on the window that holds the keyboard, once the
// import's progress window has been up, as a person would: Enter, Enter, then Esc stops the preview
// before the fourth record.
TEST_F(PodgladImportuNaEkranieTest, PreviewQuestionsTakeTheKeysWhileTheProgressWindowWaitsBehindThem)
{
    const QString plik = katalog.filePath(QStringLiteral("pacjenci.csv"));
    QString csv = QStringLiteral("Imię;Nazwisko;PESEL\r\n");
    const QStringList imiona = {QStringLiteral("Zofia"), QStringLiteral("Jan"), QStringLiteral("Ewa"),
                                QStringLiteral("Piotr")};
    for (int i = 0; i < imiona.size(); ++i)
        csv += QStringLiteral("%1;Nowak;%2\r\n").arg(imiona.at(i), PacjenciTestowi::Pesel(QDate(1980 + i, 1, 1), 1, 4));
    ASSERT_TRUE(TestSupport::writeAll(plik, Cp1250::encode(csv)));
    import->findChild<QLineEdit *>(QStringLiteral("CSVFileName"))->setText(plik);
    QTest::mouseClick(import->findChild<QPushButton *>(QStringLiteral("Button2")), Qt::LeftButton);
    // Maps the name, surname and PESEL fields to header entries 1, 2 and 3.
    const char *pola[] = {"AdvComboBoxPoleImie", "AdvComboBoxPoleNazwisko", "AdvComboBoxPolePESEL"};
    for (int i = 0; i < 3; ++i)
        import->findChild<QComboBox *>(QString::fromLatin1(pola[i]))->setCurrentIndex(i + 1);

    const PokazaniaPostepu pokazania;
    const OczekiwaneOkno pytanie(QMessageBox::staticMetaObject);
    const QList<Qt::Key> klawisze = {Qt::Key_Return, Qt::Key_Return, Qt::Key_Escape};
    QStringList zadane;
    bool postepNadPytaniem = false;
    bool porzucone = false;
    // Bounds the wait for questions to TestSupport::kCzekanieMs.
    const QDeadlineTimer koniec(TestSupport::kCzekanieMs);
    QTimer krok;
    krok.setInterval(10);
    // Polls every 10 ms from the event loop of the modal preview, which the Button1 click below
    // starts and runs until the preview ends.
    QObject::connect(&krok, &QTimer::timeout, import, [&] {
        QWidget *aktywne = QApplication::activeModalWidget();
        // Once the time is up, hiding the active modal window ends its loop, so the click returns
        // and the test fails instead of hanging.
        if (koniec.hasExpired()) {
            porzucone = true;
            if (aktywne)
                aktywne->hide();
            return;
        }
        auto *okno = qobject_cast<QMessageBox *>(aktywne);
        // A key is pressed only when a message box holds the keyboard, the progress window has
        // been shown at least once, and keys remain.
        if (!okno || pokazania.liczba == 0 || zadane.size() >= klawisze.size())
            return;
        // Keeps the title and the first text line, e.g. "Podgląd danych: Imię: Zofia".
        zadane << okno->windowTitle() + QStringLiteral(": ") + okno->text().section(QLatin1Char('\n'), 0, 0);
        const QWidget *postep = import->findChild<QWidget *>(QStringLiteral("OknoPostepuImportu"));
        // Notes whether the progress window was visible while any question was up; the test
        // expects it never was.
        postepNadPytaniem = postepNadPytaniem || (postep && postep->isVisible());
        // The n-th question gets the n-th key: Return, Return, then Escape on Ewa, so Piotr is
        // never asked.
        QTest::keyClick(okno, klawisze.at(zadane.size() - 1));
    });
    krok.start();
    QTest::mouseClick(import->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    krok.stop();

    EXPECT_FALSE(porzucone) << "a question took no keys";
    EXPECT_EQ(zadane,
              QStringList({QStringLiteral("Podgląd danych: Imię: Zofia"), QStringLiteral("Podgląd danych: Imię: Jan"),
                           QStringLiteral("Podgląd danych: Imię: Ewa")}));
    EXPECT_FALSE(postepNadPytaniem);
    // No modal window may be left open once the preview has ended.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(liczbaPacjentow(), 0) << "a preview writes nothing";
}

// Each file type of the export's save dialog, chosen there as a person would, writes its own encoding
// and separator. The dialog shows the four types, each run of blanks in their texts as one.
TEST_F(EksportNaEkranieTest, EachFileTypeChosenInTheSaveDialogWritesItsEncodingAndSeparator)
{
    dodaj(QStringLiteral("Żółkiewska"), QStringLiteral("Łucja"));
    ASSERT_TRUE(DataModuleFak->ADOQueryPacjenci.odswiez());
    // The dialog opens in the test's folder, where the last export went.
    FolderyPlikow::Zapamietaj(FolderyPlikow::Rodzaj::Csv, katalog.filePath(QStringLiteral("ostatni.csv")));
    const QString nazwisko = QStringLiteral("\"Żółkiewska\"");
    const struct {
        QString rodzaj;
        QByteArray nazwisko;
        QByteArray poczatek;
    } wiersze[] = {
        {QStringLiteral("Plik CSV (ANSI, średnik) Excel Format (*.csv)"), Cp1250::encode(nazwisko), "\"LP\";\"imie\";"},
        {QStringLiteral("Plik CSV (ANSI, przecinek) (*.csv)"), Cp1250::encode(nazwisko), "\"LP\",\"imie\","},
        {QStringLiteral("Plik CSV (UTF-8, średnik) (*.csv)"), nazwisko.toUtf8(), "\"LP\";\"imie\";"},
        {QStringLiteral("Plik CSV (UTF-8, przecinek) (*.csv)"), nazwisko.toUtf8(), "\"LP\",\"imie\","},
    };
    QStringList rodzaje;
    for (const auto &w : wiersze)
        rodzaje << w.rodzaj;
    // The index is also the file type chosen in the save dialog, so it must follow the order of
    // the rows above.
    for (int wpis = 0; wpis < 4; ++wpis) {
        const auto &w = wiersze[wpis];
        SCOPED_TRACE(w.rodzaj.toStdString());
        // A name of its own from the first letter on, so the dialog completes none.
        const QString nazwa = QStringLiteral("%1-pacjenci").arg(wpis);
        // Created before the click, so it is in place when the save dialog opens. Its accessors
        // report the chosen type, the offered types and the messages shown.
        const ZapisNaEkranie zapis(wpis, nazwa);
        QTest::mouseClick(lista->findChild<QPushButton *>(QStringLiteral("AdvGlowButton8")), Qt::LeftButton);
        ASSERT_FALSE(zapis.Porzucone());
        EXPECT_EQ(zapis.Wybrany(), w.rodzaj);
        EXPECT_EQ(zapis.Rodzaje(), rodzaje);
        EXPECT_EQ(zapis.Komunikaty(), QStringList{"Operacja została zakończona. Plik został utworzony."});
        // The dialog adds the .csv extension to the typed name, e.g. "0-pacjenci" is saved as
        // "0-pacjenci.csv".
        const QByteArray tresc = TestSupport::readAll(katalog.filePath(nazwa + QStringLiteral(".csv")));
        EXPECT_TRUE(tresc.startsWith(w.poczatek)) << tresc.left(40).toStdString();
        EXPECT_TRUE(tresc.contains(w.nazwisko));
    }
}
