/*
 * Drives the patient editor and the patients list through their widgets, and checks both what the
 * windows show and what ends up in D_PACJENT. The fixture keeps the dialogs in test mode, so
 * DialogService records each message instead of showing it, and answers the questions that were
 * scripted. pokazZ runs a test's steps inside a window's own exec, so modal behaviour is real, and
 * a guard timer ends any window left open. Tests that read the list refresh
 * DataModuleFak->ADOQueryPacjenci first. Some tests break the database with raw SQL to check how
 * failures are reported.
 */
#include "registers/forms/TFormBazaPacjentow.h"
#include "registers/forms/TFormPacjentDodaj.h"

#include "registers/PacjentDodaj.h"

#include "../PacjenciTestowi.h"
#include "data/KomunikatBazy.h"
#include "platform/widgets/DialogService.h"
#include "support/OknaTestowe.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class OknaPacjentowTest : public BazaPacjentowTestowa
{
protected:
    // In force for the fixture's whole life, from construction through SetUp, the test body and
    // TearDown.
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        BazaPacjentowTestowa::SetUp();
        edytor = okna.Osobne(FormPacjentDodaj);
        lista = okna.Osobne(FormBazaPacjentow);
    }

    void TearDown() override
    {
        okna.Zamknij();
        BazaPacjentowTestowa::TearDown();
    }

    template <typename T>
    T *w(QWidget *okno, const char *nazwa)
    {
        // EXPECT, not ASSERT, because gtest's ASSERT macros need a function returning void; the
        // control's name goes into the failure message.
        T *kontrolka = okno->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(kontrolka, nullptr) << nazwa;
        return kontrolka;
    }

    // A click on the box itself (a wide check box takes clicks on its box and text only).
    static void zaznacz(QCheckBox *pole) { QTest::mouseClick(pole, Qt::LeftButton, {}, QPoint(6, pole->height() / 2)); }

    // Runs the steps inside the window's modal loop and returns its result.
    static int pokazZ(QDialog &okno, const std::function<void()> &kroki)
    {
        // Queued with the window as its context, the steps run only once exec's event loop is
        // turning.
        QTimer::singleShot(0, &okno, kroki);
        QTimer straznik;
        straznik.setSingleShot(true);
        // If the steps leave the window open, the guard fails the test and ends the loop with -1
        // after TestSupport::kCzekanieMs, instead of hanging. Being local, the guard is destroyed
        // when pokazZ returns.
        QObject::connect(&straznik, &QTimer::timeout, &okno, [&okno] {
            ADD_FAILURE() << "the window stayed open";
            okno.done(-1);
        });
        straznik.start(TestSupport::kCzekanieMs);
        // Returns the code the window was closed with: Accepted, Rejected, a window's own result,
        // or -1 from the guard.
        return okno.exec();
    }

    OknaTestowe okna;
    TFormPacjentDodaj *edytor = nullptr;
    TFormBazaPacjentow *lista = nullptr;
};

} // namespace

TEST_F(OknaPacjentowTest, EditorTakesBirthDateFromPeselAndSavesANewPatient)
{
    const QString pesel = PacjenciTestowi::Pesel(QDate(2003, 4, 9), 77, 1);
    // true prepares the editor for a new patient, titled "Nowy pacjent".
    edytor->Przygotuj(true);
    EXPECT_EQ(edytor->windowTitle(), QStringLiteral("Nowy pacjent"));
    const int wynik = pokazZ(*edytor, [&] {
        // With only five digits typed the PESEL error label is shown. Once all digits are typed it
        // hides, and the birth date (in dd-MM-yyyy form) and the sex are filled from the number.
        QTest::keyClicks(w<QLineEdit>(edytor, "AdvEditNazwaPesel"), pesel.left(5));
        EXPECT_TRUE(w<QLabel>(edytor, "LabelErrorPesel")->isVisible());
        QTest::keyClicks(w<QLineEdit>(edytor, "AdvEditNazwaPesel"), pesel.mid(5));
        EXPECT_FALSE(w<QLabel>(edytor, "LabelErrorPesel")->isVisible());
        EXPECT_EQ(w<QLineEdit>(edytor, "AdvEditDataUr")->text(), QStringLiteral("09-04-2003"));
        EXPECT_EQ(w<QComboBox>(edytor, "AdvEditPlec")->currentText(), QStringLiteral("M"));
        w<QLineEdit>(edytor, "AdvEditNazwisko")->setText(QStringLiteral("Żółć"));
        // The entitlement combo stays hidden until a branch is chosen.
        EXPECT_FALSE(w<QComboBox>(edytor, "AdvOfficeComboBoxUpr")->isVisible());

        // The first save is refused because Miejscowość is empty; the window stays open for the
        // fixes below.
        QTest::mouseClick(w<QPushButton>(edytor, "Button3"), Qt::LeftButton);
        EXPECT_EQ(DialogService::shownTexts(), QStringList({"Wypełnij pole [Miejscowość]!"}));
        w<QLineEdit>(edytor, "AdvEditMiejscowosc")->setText(QStringLiteral("Gdańsk"));
        // Entry 11 is stored as "11 - Pomorski", as the final query shows.
        w<QComboBox>(edytor, "AdvOfficeComboBoxOdzial")->setCurrentIndex(11);
        EXPECT_TRUE(w<QComboBox>(edytor, "AdvOfficeComboBoxUpr")->isVisible());
        w<QComboBox>(edytor, "AdvOfficeComboBoxUpr")->setCurrentIndex(4);
        EXPECT_TRUE(w<QLineEdit>(edytor, "AdvEditNumerDokumentuUprawnien")->isVisible());

        // Checking the other-identifier box shows the country list. Its length depends on the type
        // chosen: entry 4 gives 249 countries, entry 1 gives 33. The second click unchecks the
        // box, so inny_dokument_typ is saved as 0.
        zaznacz(w<QCheckBox>(edytor, "CheckBoxInnyIdentyfikator"));
        EXPECT_TRUE(w<QComboBox>(edytor, "AdvEditInnyPanstwo")->isVisible());
        w<QComboBox>(edytor, "ComboBoxInnyIdentyfikatorTyp")->setCurrentIndex(4);
        EXPECT_EQ(w<QComboBox>(edytor, "AdvEditInnyPanstwo")->count(), 249);
        w<QComboBox>(edytor, "ComboBoxInnyIdentyfikatorTyp")->setCurrentIndex(1);
        EXPECT_EQ(w<QComboBox>(edytor, "AdvEditInnyPanstwo")->count(), 33);
        zaznacz(w<QCheckBox>(edytor, "CheckBoxInnyIdentyfikator"));

        // ProF and ProA exclude each other: checking ProA clears ProF, and proA is saved as 1.
        zaznacz(w<QCheckBox>(edytor, "AdvOfficeCheckBoxProF"));
        zaznacz(w<QCheckBox>(edytor, "AdvOfficeCheckBoxProA"));
        EXPECT_FALSE(w<QCheckBox>(edytor, "AdvOfficeCheckBoxProF")->isChecked());
        QTest::mouseClick(w<QPushButton>(edytor, "Button3"), Qt::LeftButton);
    });
    EXPECT_EQ(wynik, QDialog::Accepted);
    // The columns are joined with '|', so one string checks all five saved values.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select nazwisko || '|' || data_ur || '|' || oddzialNFZ || '|' || proA "
                                          "|| '|' || inny_dokument_typ from D_PACJENT where pesel=?"),
                           {pesel})
                  .toString(),
              QStringLiteral("Żółć|09-04-2003|11 - Pomorski|1|0"));
}

// "Oddział NFZ" opens its list at the entry the field holds, whatever patient the editor showed
// before: none for a new patient (the arrow then starts at the top), the patient's own branch when
// one is edited, none once the user emptied the field.
TEST_F(OknaPacjentowTest, BranchListOpensAtTheEntryItsFieldHolds)
{
    const QStringList &oddzialy = PacjentDodaj::Oddzialy();
    const int mazowiecki = dodaj(QStringLiteral("Nowak"), QStringLiteral("Jan"));
    const int pomorski = dodaj(QStringLiteral("Lis"), QStringLiteral("Ewa"));
    // Stores the branches at list entries 7 and 12 straight in the database, bypassing the editor.
    for (const auto &[idp, oddzial] : {std::pair{mazowiecki, 7}, std::pair{pomorski, 12}}) {
        Zapytanie q(&modul->ADOBaza);
        ASSERT_TRUE(Udany(q.wykonaj(
            QStringLiteral("update D_PACJENT set oddzialNFZ=? where idp=?"), {oddzialy.at(oddzial), idp}, false)));
    }

    struct Otwarcie {
        const char *opis;
        // -1 also makes Przygotuj prepare a new patient (o.idp < 0).
        int idp; // -1: "Nowy"
        bool wyczysc;
        // The popup row expected to be highlighted, -1 for none.
        int wpis;
    };
    const Otwarcie otwarcia[] = {
        {"the first patient", mazowiecki, false, 7},
        {"a new patient after it", -1, false, -1},
        {"another patient", pomorski, false, 12},
        {"the first again", mazowiecki, false, 7},
        {"the first with its branch erased", mazowiecki, true, -1},
    };
    for (const Otwarcie &o : otwarcia) {
        SCOPED_TRACE(o.opis);
        edytor->Przygotuj(o.idp < 0, o.idp);
        pokazZ(*edytor, [&] {
            auto *lista = w<QComboBox>(edytor, "AdvOfficeComboBoxOdzial");
            if (o.wyczysc)
                lista->lineEdit()->clear();
            // Alt+Down opens the combo's popup list.
            QTest::keyClick(lista, Qt::Key_Down, Qt::AltModifier);
            EXPECT_TRUE(lista->view()->isVisible());
            // The highlighted row is read from the popup view's selection; -1 stands for none.
            const QModelIndexList wyroznione = lista->view()->selectionModel()->selectedRows();
            EXPECT_EQ(wyroznione.isEmpty() ? -1 : wyroznione.first().row(), o.wpis);
            lista->hidePopup();
            // With nothing highlighted, Down must pick the first entry, i.e. the list starts at
            // the top.
            if (o.wpis < 0) {
                QTest::keyClick(lista, Qt::Key_Down);
                EXPECT_EQ(lista->currentIndex(), 0);
            }
            // Rejecting ends pokazZ's loop, so the next opening starts from a closed editor.
            edytor->reject();
        });
    }
}

// A branch typed and confirmed with Enter is the field's value, never an entry of its list: the next
// patient is not offered it.
TEST_F(OknaPacjentowTest, ABranchTypedIsNeverOfferedToTheNextPatient)
{
    const QString wpisany = QStringLiteral("99 bzdura");
    for (int otwarcie = 0; otwarcie < 2; ++otwarcie) {
        SCOPED_TRACE(otwarcie);
        edytor->Przygotuj(true);
        pokazZ(*edytor, [&] {
            auto *oddzial = w<QComboBox>(edytor, "AdvOfficeComboBoxOdzial");
            // A plain editable QComboBox adds text confirmed with Return as a new item. The count
            // must stay at the size of PacjentDodaj::Oddzialy on both openings, and the typed text
            // must not be found in the list.
            EXPECT_EQ(oddzial->count(), PacjentDodaj::Oddzialy().size());
            EXPECT_EQ(oddzial->findText(wpisany), -1);
            QTest::keyClicks(oddzial->lineEdit(), wpisany);
            QTest::keyClick(oddzial->lineEdit(), Qt::Key_Return);
            EXPECT_EQ(oddzial->currentText(), wpisany);
            edytor->reject();
        });
    }
}

// "Oddział NFZ" takes a branch of its list: a code typed and left with Tab becomes its branch, which
// is saved; a start of several branches is told as the field is left, naming the field.
TEST_F(OknaPacjentowTest, ABranchCodeTypedBecomesItsBranch)
{
    // The refusal expected for "1", which more than one branch code starts with.
    const QString kilka = QStringLiteral("Dla pola [Oddział NFZ] należy wybrać wartość z listy: od „1” zaczyna się "
                                         "więcej niż jedna z nich.");
    edytor->Przygotuj(true);
    const int wynik = pokazZ(*edytor, [&] {
        // Makes the editor the active window, so focus moves and Tab behave as for a person.
        QApplication::setActiveWindow(edytor);
        w<QLineEdit>(edytor, "AdvEditNazwisko")->setText(QStringLiteral("Nowak"));
        w<QLineEdit>(edytor, "AdvEditDataUr")->setText(QStringLiteral("01-02-1980"));
        w<QLineEdit>(edytor, "AdvEditMiejscowosc")->setText(QStringLiteral("Płock"));
        auto *oddzial = w<QComboBox>(edytor, "AdvOfficeComboBoxOdzial");
        for (const char *wpisany : {"1", "07"}) {
            SCOPED_TRACE(wpisany);
            QTest::mouseClick(oddzial->lineEdit(), Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), oddzial);
            // Ctrl+A selects the previous text, so the typed code replaces it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(wpisany));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Lets the work queued by leaving the field run before the next pass.
            QCoreApplication::processEvents();
        }
        // Only the "1" pass produces a message; "07" is replaced by its branch, "07 - Mazowiecki".
        EXPECT_EQ(DialogService::shownTexts(), QStringList{kilka});
        EXPECT_EQ(oddzial->currentText(), QStringLiteral("07 - Mazowiecki"));
        EXPECT_TRUE(w<QComboBox>(edytor, "AdvOfficeComboBoxUpr")->isVisible());
        QTest::mouseClick(w<QPushButton>(edytor, "Button3"), Qt::LeftButton);
    });
    EXPECT_EQ(wynik, QDialog::Accepted) << DialogService::shownTexts().join(u'|').toStdString();
    EXPECT_EQ(jednaWartosc(QStringLiteral("select oddzialNFZ from D_PACJENT where nazwisko=?"), {QStringLiteral("Nowak")})
                  .toString(),
              QStringLiteral("07 - Mazowiecki"));
}

// Stored values the editor's lists cannot show (another program's, an older version's) stay when the
// patient is saved untouched: a chronic code and an identifier type outside their lists, with the
// identifier's country and number. A type then chosen from the list replaces the stored one.
TEST_F(OknaPacjentowTest, APatientSavedUntouchedKeepsValuesItsListsCannotShow)
{
    const int id = dodaj(QStringLiteral("Obca"), QStringLiteral("Ewa"), QString(), QStringLiteral("01-02-1980"));
    Zapytanie q(&modul->ADOBaza);
    // Values written past the editor: a chronic code and an identifier type of 7 that its lists
    // lack.
    ASSERT_TRUE(
        Udany(q.wykonaj(QStringLiteral("update D_PACJENT set przewlekle='Q', inny_dokument_typ=7, "
                                       "inny_dokument_panstwo='Niemcy', inny_dokument_numer='X123' where idp=?"),
                        {id},
                        false)));
    const QString kolumny =
        QStringLiteral("select przewlekle || '|' || inny_dokument_typ || '|' || inny_dokument_panstwo "
                       "|| '|' || inny_dokument_numer from D_PACJENT where idp=?");
    const struct {
        const char *opis;
        int typ; // the entry chosen, -1 none
        const char *zapisane;
    } przypadki[] = {{"untouched", -1, "Q|7|Niemcy|X123"}, {"a type chosen", 4, "Q|5|Niemcy|X123"}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        edytor->Przygotuj(false, id);
        const int wynik = pokazZ(*edytor, [&] {
            EXPECT_TRUE(w<QCheckBox>(edytor, "CheckBoxInnyIdentyfikator")->isChecked());
            auto *typ = w<QComboBox>(edytor, "ComboBoxInnyIdentyfikatorTyp");
            // -1 because the stored type 7 has no entry; the checkbox is still checked.
            EXPECT_EQ(typ->currentIndex(), -1);
            if (p.typ >= 0)
                typ->setCurrentIndex(p.typ);
            QTest::mouseClick(w<QPushButton>(edytor, "Button3"), Qt::LeftButton);
        });
        EXPECT_EQ(wynik, QDialog::Accepted) << DialogService::shownTexts().join(u'|').toStdString();
        EXPECT_EQ(jednaWartosc(kolumny, {id}).toString().toStdString(), p.zapisane);
    }
}

// A branch the list lacks (a CSV import's) is refused by its name and the rule it breaks, never as if
// the field were empty.
TEST_F(OknaPacjentowTest, ABranchOffTheListIsRefusedByItsName)
{
    const int id = dodaj(QStringLiteral("Obca"), QStringLiteral("Ewa"), QString(), QStringLiteral("01-02-1980"));
    Zapytanie q(&modul->ADOBaza);
    // A branch name that is not one of the list's entries.
    ASSERT_TRUE(
        Udany(q.wykonaj(QStringLiteral("update D_PACJENT set oddzialNFZ='Mazowieckie' where idp=?"), {id}, false)));
    edytor->Przygotuj(false, id);
    pokazZ(*edytor, [&] {
        QTest::mouseClick(w<QPushButton>(edytor, "Button3"), Qt::LeftButton);
        EXPECT_EQ(DialogService::shownTexts(),
                  QStringList{PacjentDodaj::OdmowaOddzialu(QStringLiteral("Mazowieckie"))});
        EXPECT_TRUE(DialogService::shownTexts().value(0).startsWith(QStringLiteral("Oddział NFZ „Mazowieckie”")));
        // After the refusal, focus goes to the branch field.
        EXPECT_EQ(edytor->focusWidget(), w<QComboBox>(edytor, "AdvOfficeComboBoxOdzial"));
        edytor->reject();
    });
}

TEST_F(OknaPacjentowTest, PickerChoosesByDoubleClickAndClosingChoosesNothing)
{
    const int id = dodaj(QStringLiteral("Adamczyk"), QStringLiteral("Ewa"));
    dodaj(QStringLiteral("Nowak"), QStringLiteral("Jan"));
    ASSERT_TRUE(DataModuleFak->ADOQueryPacjenci.odswiez());
    // Qt's model tester checks the list's model for consistency while the test runs.
    QAbstractItemModelTester tester(&DataModuleFak->ADOQueryPacjenci);
    auto *siatka = w<QTableView>(lista, "DBAdvGridNabywcy");

    lista->UstawTrybWyboru(true);
    EXPECT_FALSE(w<QPushButton>(lista, "AdvGlowButton2")->isHidden());
    int wynik = pokazZ(*lista, [&] {
        // The middle of row 0, column 3. Row 0 is Adamczyk, whose id the pick must return.
        const QRect komorka = siatka->visualRect(siatka->model()->index(0, 3));
        QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {}, komorka.center());
        QTest::mouseDClick(siatka->viewport(), Qt::LeftButton, {}, komorka.center());
    });
    EXPECT_EQ(wynik, TFormBazaPacjentow::WynikWybrano);
    EXPECT_EQ(lista->IdWybranego(), id);

    lista->UstawTrybWyboru(true);
    // Closing without a pick leaves no chosen id (-1).
    wynik = pokazZ(*lista, [&] { lista->reject(); });
    EXPECT_NE(wynik, TFormBazaPacjentow::WynikWybrano);
    EXPECT_EQ(lista->IdWybranego(), -1);

    lista->UstawTrybWyboru(false);
    // Outside picker mode the choose button is hidden.
    EXPECT_TRUE(w<QPushButton>(lista, "AdvGlowButton2")->isHidden());
}

TEST_F(OknaPacjentowTest, FilterByEnterHeaderSortAndDeleteWithTak)
{
    dodaj(QStringLiteral("Adamczyk"), QStringLiteral("Ewa"), QStringLiteral("85010112345"));
    dodaj(QStringLiteral("Nowak"), QStringLiteral("Jan"), QStringLiteral("85020212345"));
    dodaj(QStringLiteral("Kowal"), QStringLiteral("Jan"), QStringLiteral("70020212345"));
    ASSERT_TRUE(DataModuleFak->ADOQueryPacjenci.odswiez());
    auto *siatka = w<QTableView>(lista, "DBAdvGridNabywcy");
    const auto &rejestr = DataModuleFak->ADOQueryPacjenci;
    lista->UstawTrybWyboru(false);
    const int wynik = pokazZ(*lista, [&] {
        auto *pesel = w<QLineEdit>(lista, "AdvOfficeComboBoxKod");
        // Filtering by "85" plus Return keeps the two patients whose PESEL starts with 85.
        QTest::keyClicks(pesel, QStringLiteral("85"));
        QTest::keyClick(pesel, Qt::Key_Return);
        EXPECT_EQ(rejestr.rowCount(), 2);
        QTest::keyClick(pesel, Qt::Key_Down);
        EXPECT_EQ(lista->focusWidget(), siatka);

        // Two clicks on column 2's header: the second reverses the order the first set, putting
        // Nowak ahead of Adamczyk.
        QTest::mouseClick(siatka->horizontalHeader()->viewport(),
                          Qt::LeftButton,
                          {},
                          QPoint(siatka->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
        QTest::mouseClick(siatka->horizontalHeader()->viewport(),
                          Qt::LeftButton,
                          {},
                          QPoint(siatka->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
        EXPECT_EQ(rejestr.tekst(0, QStringLiteral("nazwisko")), QStringLiteral("Nowak"));
        // Showing all three rows again keeps that order.
        QTest::mouseClick(w<QPushButton>(lista, "AdvGlowButton5"), Qt::LeftButton);
        EXPECT_EQ(rejestr.rowCount(), 3);
        EXPECT_EQ(rejestr.tekst(0, QStringLiteral("nazwisko")), QStringLiteral("Nowak")) << "sort kept";

        // Answering No to the delete question keeps every row.
        DialogService::scriptAnswers({DialogService::No});
        QTest::mouseClick(w<QPushButton>(lista, "AdvGlowButton4"), Qt::LeftButton);
        EXPECT_EQ(rejestr.rowCount(), 3);
        DialogService::scriptAnswers({DialogService::Yes});
        QTest::mouseClick(w<QPushButton>(lista, "AdvGlowButton4"), Qt::LeftButton);
        EXPECT_EQ(DialogService::shownTexts().last(), QStringLiteral("Czy chcesz usunąć wybranego pacjenta?"));
        EXPECT_EQ(rejestr.rowCount(), 2);
        // Yes deletes the row at the top, Nowak. Kowal then leads under the kept descending order.
        EXPECT_EQ(rejestr.tekst(0, QStringLiteral("nazwisko")), QStringLiteral("Kowal"));
        lista->reject();
    });
    EXPECT_EQ(wynik, QDialog::Rejected);
    EXPECT_EQ(liczbaPacjentow(), 2);
}

TEST_F(OknaPacjentowTest, RowCommandsOnAnEmptyListDoNothingButNew)
{
    ASSERT_TRUE(DataModuleFak->ADOQueryPacjenci.odswiez());
    lista->UstawTrybWyboru(true);
    const int wynik = pokazZ(*lista, [&] {
        // With no rows, edit, delete and choose must neither act nor show any message.
        QTest::mouseClick(w<QPushButton>(lista, "AdvGlowButton3"), Qt::LeftButton);
        QTest::mouseClick(w<QPushButton>(lista, "AdvGlowButton4"), Qt::LeftButton);
        QTest::mouseClick(w<QPushButton>(lista, "AdvGlowButton2"), Qt::LeftButton);
        EXPECT_TRUE(DialogService::shownTexts().isEmpty());
        // Queued before New is clicked, so these steps run inside the editor's modal loop that the
        // click opens.
        QTimer::singleShot(0, edytor, [&] {
            EXPECT_EQ(edytor->windowTitle(), QStringLiteral("Nowy pacjent"));
            QTest::keyClicks(w<QLineEdit>(edytor, "AdvEditNazwisko"), QStringLiteral("Nowy"));
            QTest::keyClicks(w<QLineEdit>(edytor, "AdvEditDataUr"), QStringLiteral("01-01-1950"));
            QTest::keyClicks(w<QLineEdit>(edytor, "AdvEditMiejscowosc"), QStringLiteral("Kalisz"));
            // Entry 15 gives a branch, which the editor needs before it will save.
            w<QComboBox>(edytor, "AdvOfficeComboBoxOdzial")->setCurrentIndex(15);
            QTest::mouseClick(w<QPushButton>(edytor, "Button3"), Qt::LeftButton);
        });
        QTest::mouseClick(w<QPushButton>(lista, "AdvGlowButton1"), Qt::LeftButton);
        EXPECT_EQ(DataModuleFak->ADOQueryPacjenci.rowCount(), 1);
        lista->reject();
    });
    EXPECT_EQ(wynik, QDialog::Rejected);
    EXPECT_EQ(liczbaPacjentow(), 1);
}

// A read or write of the list that the database refuses is told with the program's database
// message and its reason, also when it is the re-read after the editor stored a patient: an empty
// list must not pass for "the patient is not listed".
TEST_F(OknaPacjentowTest, AFailedReadOrWriteOfTheListIsToldNeverAnEmptyList)
{
    // An ASSERT inside a lambda returns from the lambda only, so a failed statement is recorded
    // and the test goes on.
    const auto sql = [this](const char *tekst) { ASSERT_TRUE(Udany(modul->ADOBaza.wykonajTekst(tekst))); };
    // Renaming the table makes every read and write of D_PACJENT fail. The trigger below lets
    // reads work but aborts each delete with its own text.
    const char *zepsujTabele = "alter table D_PACJENT rename to D_PACJENT_ZEPSUTA";
    const char *naprawTabele = "alter table D_PACJENT_ZEPSUTA rename to D_PACJENT";
    const char *zablokujUsuwanie = "create trigger bez_usuwania before delete on D_PACJENT "
                                   "begin select raise(abort, 'usuwanie zablokowane'); end";
    const char *odblokujUsuwanie = "drop trigger bez_usuwania";
    enum class Edytor { Brak, Zmiana, Nowy };
    const struct {
        const char *opis;
        const char *przycisk; // the list's button
        Edytor edytor;        // the button opens the editor, whose save comes first
        bool pytanie;         // the button asks first; the answer is "Tak"
        const char *zepsuj;
        const char *napraw;
        const char *powod; // in the message under the database's text
    } przypadki[] = {
        {"re-read after editing", "AdvGlowButton3", Edytor::Zmiana, false, zepsujTabele, naprawTabele, "D_PACJENT"},
        {"re-read after a new patient", "AdvGlowButton1", Edytor::Nowy, false, zepsujTabele, naprawTabele, "D_PACJENT"},
        {"filter", "AdvGlowButton6", Edytor::Brak, false, zepsujTabele, naprawTabele, "D_PACJENT"},
        {"delete", "AdvGlowButton4", Edytor::Brak, true, zablokujUsuwanie, odblokujUsuwanie, "usuwanie zablokowane"},
    };
    dodaj(QStringLiteral("Nowak"),
          QStringLiteral("Jan"),
          PacjenciTestowi::Pesel(QDate(1970, 3, 4), 12, 3),
          QStringLiteral("04-03-1970"));
    lista->UstawTrybWyboru(false);
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        DialogService::reset();
        // Each case starts from an intact table and a fresh read.
        ASSERT_TRUE(Udany(DataModuleFak->ADOQueryPacjenci.odswiez()));
        pokazZ(*lista, [&] {
            if (p.edytor == Edytor::Brak) {
                sql(p.zepsuj);
            } else {
                // The database fails once the editor has stored the patient and closed.
                QObject::connect(
                    edytor, &QDialog::finished, edytor, [&] { sql(p.zepsuj); }, Qt::SingleShotConnection);
                // Queued before the list's button opens the editor, so the steps run inside the
                // editor's loop.
                QTimer::singleShot(0, edytor, [&] {
                    if (p.edytor == Edytor::Nowy) {
                        QTest::keyClicks(w<QLineEdit>(edytor, "AdvEditNazwisko"), QStringLiteral("Nowy"));
                        QTest::keyClicks(w<QLineEdit>(edytor, "AdvEditDataUr"), QStringLiteral("01-01-1950"));
                        QTest::keyClicks(w<QLineEdit>(edytor, "AdvEditMiejscowosc"), QStringLiteral("Kalisz"));
                        w<QComboBox>(edytor, "AdvOfficeComboBoxOdzial")->setCurrentIndex(15);
                    }
                    QTest::mouseClick(w<QPushButton>(edytor, "Button3"), Qt::LeftButton);
                });
            }
            if (p.pytanie)
                DialogService::scriptAnswers({DialogService::Yes});
            QTest::mouseClick(w<QPushButton>(lista, p.przycisk), Qt::LeftButton);
            // Runs after the click and every dialog it opened have returned, ending the list's
            // loop.
            lista->reject();
        });
        // The database is repaired before the ASSERT below, which would otherwise leave the table
        // broken for later cases and tests.
        sql(p.napraw);
        ASSERT_FALSE(DialogService::shownTexts().isEmpty()) << "the failure was not told";
        const QString komunikat = DialogService::shownTexts().last();
        // The message must start with the program's database message followed by a newline, and
        // contain the reason: the table's name or the trigger's text.
        EXPECT_TRUE(komunikat.startsWith(KomunikatBleduBazy() + QLatin1Char('\n'))) << qPrintable(komunikat);
        EXPECT_TRUE(komunikat.contains(QString::fromUtf8(p.powod))) << qPrintable(komunikat);
    }
}

// A stored postal code longer than its field (older data, another program) is shown whole, never
// cut to the field's six characters, and the save asks for it to be shortened.
TEST_F(OknaPacjentowTest, EditorShowsAStoredValueLongerThanItsFieldWholeAndAsksOnSave)
{
    const int id = dodaj(QStringLiteral("Długa"), QStringLiteral("Ewa"), QString(), QStringLiteral("01-02-1980"));
    // "Ulica Długa 2960" is 16 characters, against the field's 6.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
        QStringLiteral("update D_PACJENT set kod='Ulica Długa 2960' where idp=%1").arg(id).toUtf8().constData()));
    edytor->Przygotuj(false, id);
    QLineEdit *kod = w<QLineEdit>(edytor, "AdvEditKod");
    // The editor shows the stored text whole, even though it is longer than the field.
    EXPECT_EQ(kod->text(), QStringLiteral("Ulica Długa 2960"));
    const int wynik = pokazZ(*edytor, [&] {
        QTest::mouseClick(w<QPushButton>(edytor, "Button3"), Qt::LeftButton);
        // The first save is refused with both counts and leaves the text unchanged. Replacing it
        // with "00-950" lets the second save through.
        EXPECT_EQ(DialogService::shownTexts(),
                  QStringList{"Pole [Kod pocztowy] może mieć najwyżej 6 znaków, a ma 16. Popraw je!"});
        EXPECT_EQ(kod->text(), QStringLiteral("Ulica Długa 2960"));
        kod->selectAll();
        QTest::keyClicks(kod, QStringLiteral("00-950"));
        QTest::mouseClick(w<QPushButton>(edytor, "Button3"), Qt::LeftButton);
    });
    EXPECT_EQ(wynik, QDialog::Accepted);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select kod from D_PACJENT where idp=?"), {id}).toString(),
              QStringLiteral("00-950"));
}
