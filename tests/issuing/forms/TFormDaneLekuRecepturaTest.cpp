/*
 * Drives the compounded-drug ("R") page of TFormDaneLeku through its widgets, found by object
 * name, to check the raw-material search, the ingredient grid, the delete questions, in-place cell
 * edits and what a save writes into the record. Each test gets a fresh window from the fixture. A
 * fixed clock is installed, a raw-material list is written into a temporary folder and handed to
 * the window, and NowaPozycja then opens an empty line. A QAbstractItemModelTester watches the
 * grid's model for the whole test. Questions and messages are read back through
 * DialogService::shownTexts, and scripted answers stand in for the user's clicks.
 */
#include "../RecepturaTest.h"
#include "common/Clock.h"
#include "issuing/SkladnikiModel.h"
#include "issuing/WynikModalny.h"
#include "issuing/forms/TFormDaneLeku.h"
#include "issuing/forms/TFormZalecenia.h"
#include "platform/widgets/DialogService.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"
#include "support/ZapisTestowy.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

class TFormDaneLekuRecepturaTest : public ::testing::Test
{
protected:
    // Declared first, so it is constructed before the clock, the folder and the window, and
    // destroyed after all of them.
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        // Installed before NowaPozycja, so anything the new line takes from Clock sees the fixed
        // time; TearDown clears it again.
        Clock::setInstance(&m_zegar);
        // The list is written anew into the temporary folder for every test, so each test starts
        // from the same raw materials; the ASSERT stops the test if the file cannot be opened.
        QFile plik(m_katalog.filePath(QStringLiteral("surowce.txt")));
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
        plik.write(ListaSurowcow());
        plik.close();
        // The list file is given before the line is opened, the order every test here keeps.
        m_okno.UstawPlikSurowcow(plik.fileName());
        m_okno.resize(900, 700);
        m_okno.NowaPozycja(QStringLiteral("Rp"), QStringLiteral("R"), ZapisBezBazy<DaneLeku::Linia>());
        m_okno.show();
        // The focus and visibility checks in the tests rely on the window being really on screen,
        // so the test waits for it to be exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_okno, TestSupport::kCzekanieMs));
        // Fatal mode stops the test at the first broken model rule, so a grid change that breaks
        // the model's contract fails right where it happens; it is built after NowaPozycja, on the
        // model the view then holds.
        m_tester = std::make_unique<QAbstractItemModelTester>(Siatka()->model(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
        // The tester is dropped first, so it never watches a model that is already torn down, and
        // the clock is cleared last so no later test sees this fixed time.
        m_tester.reset();
        Clock::setInstance(nullptr);
    }

    // Looks a child up by object name; a miss is recorded as a non-fatal failure that names the
    // widget, and the null pointer is still returned to the caller.
    template <typename T>
    T *K(const char *nazwa)
    {
        T *k = m_okno.findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }
    // Short names for the search field, the lookup list and the ingredient grid, the three widgets
    // most tests work with.
    QLineEdit *Szukaj() { return K<QLineEdit>("AdvEditSurowiecSzukaj"); }
    QListWidget *Lista() { return K<QListWidget>("ListBoxLookup"); }
    QTableView *Siatka() { return K<QTableView>("AdvStringGridDane"); }
    int Wiersze() { return Siatka()->model()->rowCount(); }
    // Display text of the cell at row w, column k, read straight from the grid's model.
    QString Komorka(int w, int k) { return Siatka()->model()->index(w, k).data().toString(); }

    // Adds an ingredient as a user would: text in the search field, then the add button, which
    // takes the current list entry or, if there is none, the text as typed.
    void Dodaj(const QString &tekst)
    {
        Szukaj()->setText(tekst);
        K<QPushButton>("Button2")->click();
    }

    // Fills every field of the drug itself that a save asks for, under the given name.
    void WypelnijLek(const QString &nazwa)
    {
        K<QLineEdit>("AdvEditNazwa")->setText(nazwa);
        K<QComboBox>("AdvComboBoxRecepturaIlosc")->setEditText(QStringLiteral("100"));
        K<QComboBox>("AdvComboBoxRecepturaIloscJednostka")->setEditText(QStringLiteral("g"));
        K<QComboBox>("ComboBoxRecepturaOpakowaniePostac")->setEditText(QStringLiteral("słoik"));
        K<QComboBox>("AdvComboBoxRecepturaPodsumowanie")->setEditText(QStringLiteral("M.f.ung"));
        // The dosage is used as a QLineEdit here, whatever its object name says.
        K<QLineEdit>("AdvOfficeComboBoxDawkowanie")->setText(QStringLiteral("na noc"));
    }

    // Fixed time, so anything the window takes from Clock is the same on every run.
    FixedClock m_zegar{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    QTemporaryDir m_katalog;
    TFormDaneLeku m_okno;
    // Held by pointer so it can be created after the window is shown and reset before the clock is
    // cleared.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(TFormDaneLekuRecepturaTest, GridHeaderAndColumnWidths)
{
    // Header labels are read from the model and widths from the view; column 0's width is left to
    // the view and not checked.
    QAbstractItemModel *model = Siatka()->model();
    QStringList naglowek;
    for (int k = 0; k < model->columnCount(); ++k) {
        naglowek.append(model->headerData(k, Qt::Horizontal).toString());
    }
    EXPECT_EQ(naglowek, (QStringList{"Nazwa surowca", "Ilość tekst", "Ilość", "Jed.", "ID"}));
    EXPECT_EQ(Siatka()->columnWidth(1), 80);
    EXPECT_EQ(Siatka()->columnWidth(2), 50);
    EXPECT_EQ(Siatka()->columnWidth(3), 50);
    EXPECT_EQ(Siatka()->columnWidth(4), 80);
    // The lookup list stays hidden until something is typed into the search.
    EXPECT_FALSE(Lista()->isVisible());
}

TEST_F(TFormDaneLekuRecepturaTest, SearchListsMatchesAndAddTakesTheFirst)
{
    // keyClicks sends real key events, so the list fills as a user types; both entries contain the
    // text when case is ignored, and in one of them it is not at the start.
    QTest::keyClicks(Szukaj(), QStringLiteral("ureum"));
    ASSERT_TRUE(Lista()->isVisible());
    ASSERT_EQ(Lista()->count(), 2);
    EXPECT_EQ(Lista()->item(0)->text(), "Mocznik - Ureum");
    EXPECT_EQ(Lista()->item(1)->text(), "Ureum pro receptura");
    // The first match is made current, and that is the entry the add button takes.
    EXPECT_EQ(Lista()->currentRow(), 0);

    K<QPushButton>("Button2")->click();
    ASSERT_EQ(Wiersze(), 1);
    EXPECT_EQ(Komorka(0, 0), "Mocznik - Ureum");
    // Column 4 holds the ID that the list file gives this raw material.
    EXPECT_EQ(Komorka(0, 4), "100020991");
    // After an add the search is cleared, the list hidden and focus put back in the search, ready
    // for the next ingredient.
    EXPECT_EQ(Szukaj()->text(), "");
    EXPECT_FALSE(Lista()->isVisible());
    EXPECT_TRUE(Szukaj()->hasFocus());
}

TEST_F(TFormDaneLekuRecepturaTest, FreeTextAndBlanks)
{
    // Text added as typed, with an empty ID, is a free-text ingredient.
    Dodaj(QStringLiteral("Aqua purificata ad 100,0"));
    ASSERT_EQ(Wiersze(), 1);
    EXPECT_EQ(Komorka(0, 0), "Aqua purificata ad 100,0");
    EXPECT_EQ(Komorka(0, 4), "");

    // Blanks only: the add is refused with a message, no row is made and focus goes back to the
    // search.
    Dodaj(QStringLiteral("   "));
    EXPECT_EQ(DialogService::shownTexts(), QStringList{"Wpisz prawidłową nazwę surowca farmaceutycznego!"});
    EXPECT_EQ(Wiersze(), 1);
    EXPECT_TRUE(Szukaj()->hasFocus());
}

TEST_F(TFormDaneLekuRecepturaTest, EnterAndDoubleClickInTheListTakeTheEntry)
{
    // Focus must be in the search for Down to be handled there; setText fills the list that the
    // key then moves into.
    Szukaj()->setFocus();
    Szukaj()->setText(QStringLiteral("żelaza"));
    QTest::keyClick(Szukaj(), Qt::Key_Down);
    EXPECT_TRUE(Lista()->hasFocus());
    // Return in the list adds its current entry, the first match.
    QTest::keyClick(Lista(), Qt::Key_Return);
    ASSERT_EQ(Wiersze(), 1);
    EXPECT_EQ(Komorka(0, 4), "100310001");

    // The search is empty after the first add, so these keys start a new search; a double click on
    // an entry adds it too and leaves the window open.
    QTest::keyClicks(Szukaj(), QStringLiteral("jodo"));
    emit Lista()->itemDoubleClicked(Lista()->item(0));
    ASSERT_EQ(Wiersze(), 2);
    EXPECT_EQ(Komorka(1, 4), "100022926");
    EXPECT_TRUE(m_okno.isVisible());
}

TEST_F(TFormDaneLekuRecepturaTest, DownIntoTheListAndUpBackWithTheCaretAtTheEnd)
{
    Szukaj()->setFocus();
    QTest::keyClicks(Szukaj(), QStringLiteral("ureum"));
    QTest::keyClick(Szukaj(), Qt::Key_Down);
    EXPECT_TRUE(Lista()->hasFocus());
    // Down inside the list moves within it, from row 0 to row 1.
    QTest::keyClick(Lista(), Qt::Key_Down);
    EXPECT_EQ(Lista()->currentRow(), 1);
    QTest::keyClick(Lista(), Qt::Key_Up);
    EXPECT_TRUE(Lista()->hasFocus());
    // Up on row 0 leaves the list for the search, with nothing selected and the caret after the
    // five typed characters.
    QTest::keyClick(Lista(), Qt::Key_Up);
    EXPECT_TRUE(Szukaj()->hasFocus());
    EXPECT_FALSE(Szukaj()->hasSelectedText());
    EXPECT_EQ(Szukaj()->cursorPosition(), 5);
}

TEST_F(TFormDaneLekuRecepturaTest, FreeTextThroughTheMemoWindow)
{
    TFormZalecenia zalecenia;
    // The form opens the memo window through the global FormZalecenia, so it points at this
    // instance and is set back to null before the instance goes out of scope.
    FormZalecenia = &zalecenia;
    // Queued so it runs inside the event loop that the Button1 click enters while the memo window
    // is open.
    QTimer::singleShot(0, &zalecenia, [&] {
        // Mixed \n and \r\n breaks and a blank line: the test expects the Rp. line and the blank
        // to be dropped, the two middle lines to become two rows and the closing M.f.ung. line to
        // go to the summary box.
        zalecenia.MemoNazwa()->setPlainText(
            QStringLiteral("Rp.\nAcidi borici 3,0\r\n\nVaselini albi ad 100,0\nM.f.ung."));
        // The click on ButtonDrukuj hands the memo text back to the form.
        zalecenia.findChild<QPushButton *>(QStringLiteral("ButtonDrukuj"))->click();
    });
    K<QPushButton>("Button1")->click();
    FormZalecenia = nullptr;
    ASSERT_EQ(Wiersze(), 2);
    EXPECT_EQ(Komorka(0, 0), "Acidi borici 3,0");
    EXPECT_EQ(Komorka(1, 0), "Vaselini albi ad 100,0");
    EXPECT_EQ(K<QComboBox>("AdvComboBoxRecepturaPodsumowanie")->currentText(), "M.f.ung.");
}

TEST_F(TFormDaneLekuRecepturaTest, DeleteAsksOnlyWithRows)
{
    // With no rows both delete buttons do nothing and ask nothing.
    K<QPushButton>("Button3")->click();
    K<QPushButton>("ButtonUsunZlisty")->click();
    EXPECT_TRUE(DialogService::shownTexts().isEmpty());

    for (const char *nazwa : {"Mocznik - Ureum", "Aqua", "Glicerol"}) {
        Dodaj(QString::fromLatin1(nazwa));
    }
    Siatka()->setFocus();
    // The Delete key in the grid asks about all rows, the same question as ButtonUsunZlisty;
    // answered No, all three rows stay.
    DialogService::scriptAnswers({DialogService::No});
    QTest::keyClick(Siatka(), Qt::Key_Delete);
    EXPECT_EQ(DialogService::shownTexts(), QStringList{"Czy chcesz usunąć wszystkie pozycję receptury?"});
    EXPECT_EQ(Wiersze(), 3);

    // reset clears the texts shown so far, so the next check sees only the new question.
    DialogService::reset();
    // Row 1 is made current: Button3 asks about the chosen row and removes only it, so Glicerol
    // moves up into row 1.
    Siatka()->setCurrentIndex(Siatka()->model()->index(1, 0));
    DialogService::scriptAnswers({DialogService::Yes});
    K<QPushButton>("Button3")->click();
    EXPECT_EQ(DialogService::shownTexts(), QStringList{"Czy chcesz usunąć wybraną pozycję receptury?"});
    ASSERT_EQ(Wiersze(), 2);
    EXPECT_EQ(Komorka(1, 0), "Glicerol");

    // Yes to the question about all rows empties the grid.
    DialogService::scriptAnswers({DialogService::Yes});
    K<QPushButton>("ButtonUsunZlisty")->click();
    EXPECT_EQ(Wiersze(), 0);
}

// Ingredients added through the search, the grid never clicked: the row just added is the current,
// selected one, and "Tak" removes the row the question was about; so too once the list was emptied
// and filled again.
TEST_F(TFormDaneLekuRecepturaTest, DeleteRowRemovesTheSelectedRowOfAGridNeverClicked)
{
    // Names the row only when exactly one row is selected and it is also the current row; any
    // other state reads as "(none)", so selection and current index falling apart fails the check.
    auto wybrany = [&] {
        const QModelIndexList wybrane = Siatka()->selectionModel()->selectedRows();
        return wybrane.size() == 1 && wybrane.first().row() == Siatka()->currentIndex().row()
                   ? Komorka(wybrane.first().row(), 0).toStdString()
                   : std::string("(none)");
    };
    // Each delete starts from cleared texts, answers Yes and checks that the question was about
    // one row.
    auto usunWiersz = [&] {
        DialogService::reset();
        DialogService::scriptAnswers({DialogService::Yes});
        K<QPushButton>("Button3")->click();
        EXPECT_EQ(DialogService::shownTexts(), QStringList{"Czy chcesz usunąć wybraną pozycję receptury?"});
    };
    // Two rounds: the second starts from a grid emptied by ButtonUsunZlisty, so selection that
    // carries across emptying is tested too.
    for (int runda = 0; runda < 2; ++runda) {
        SCOPED_TRACE(runda == 0 ? "first filled" : "emptied and filled again");
        for (const char *nazwa : {"Mocznik - Ureum", "Aqua", "Glicerol"}) {
            Dodaj(QString::fromLatin1(nazwa));
            // After each add the new last row is both selected and current.
            EXPECT_EQ(wybrany(), nazwa);
        }
        EXPECT_TRUE(Szukaj()->hasFocus());

        // Removing the selected last row, Glicerol, leaves Aqua selected as the new last row; the
        // next removal leaves Mocznik - Ureum as the only row.
        usunWiersz();
        ASSERT_EQ(Wiersze(), 2);
        EXPECT_EQ(Komorka(0, 0), "Mocznik - Ureum");
        EXPECT_EQ(Komorka(1, 0), "Aqua");
        EXPECT_EQ(wybrany(), "Aqua");
        usunWiersz();
        ASSERT_EQ(Wiersze(), 1);
        EXPECT_EQ(wybrany(), "Mocznik - Ureum");

        // Yes to the question about all rows, so the next round starts from an empty grid.
        DialogService::scriptAnswers({DialogService::Yes});
        K<QPushButton>("ButtonUsunZlisty")->click();
        ASSERT_EQ(Wiersze(), 0);
    }
}

// A saved compounded drug opened again, its grid never clicked: the first ingredient is the current,
// selected row, and "Usuń wiersz" answered "Tak" removes it.
TEST_F(TFormDaneLekuRecepturaTest, DeleteRowOfASavedDrugOpenedAgainRemovesTheFirstRow)
{
    for (const char *nazwa : {"Mocznik - Ureum", "Aqua", "Glicerol"}) {
        Dodaj(QString::fromLatin1(nazwa));
    }
    WypelnijLek(QStringLiteral("Maść mocznikowa"));
    // The save comes first, so EdytujPozycje reopens the record it left; if the save is refused,
    // the shown texts are printed.
    K<QPushButton>("ButtonZapisz")->click();
    ASSERT_TRUE(m_okno.Zapisano()) << DialogService::shownTexts().join(u'|').toStdString();

    // Reopened on the record the save left in the window: the grid must show its three rows with
    // row 0 selected and current, though the grid was never clicked.
    m_okno.EdytujPozycje(ZapisBezBazy<DaneLeku::Linia>());
    m_okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_okno, TestSupport::kCzekanieMs));
    ASSERT_EQ(Wiersze(), 3);
    const QModelIndexList wybrane = Siatka()->selectionModel()->selectedRows();
    ASSERT_EQ(wybrane.size(), 1);
    EXPECT_EQ(wybrane.first().row(), 0);
    EXPECT_EQ(Siatka()->currentIndex().row(), 0);

    DialogService::reset();
    DialogService::scriptAnswers({DialogService::Yes});
    // Yes removes row 0, so the other two move up.
    K<QPushButton>("Button3")->click();
    EXPECT_EQ(DialogService::shownTexts(), QStringList{"Czy chcesz usunąć wybraną pozycję receptury?"});
    ASSERT_EQ(Wiersze(), 2);
    EXPECT_EQ(Komorka(0, 0), "Aqua");
    EXPECT_EQ(Komorka(1, 0), "Glicerol");
}

TEST_F(TFormDaneLekuRecepturaTest, InPlaceEditingFollowsTheCellRuleAndIsSaved)
{
    Dodaj(QStringLiteral("Mocznik - Ureum"));
    Dodaj(QStringLiteral("Vaselinum"));
    QAbstractItemModel *model = Siatka()->model();
    // Editability read from the flags: the row that the list gave an ID has its name locked, the
    // Vaselinum row's name stays editable, the three middle columns are editable, and the ID is
    // never editable; setData on it is refused.
    auto edytowalna = [&](int w, int k) { return model->flags(model->index(w, k)).testFlag(Qt::ItemIsEditable); };
    EXPECT_FALSE(edytowalna(0, 0));
    EXPECT_TRUE(edytowalna(1, 0));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(edytowalna(0, k));
    }
    EXPECT_FALSE(edytowalna(0, 4));
    EXPECT_FALSE(model->setData(model->index(0, 4), QStringLiteral("1")));

    // Typed into the cell editor.
    Siatka()->setFocus();
    Siatka()->setCurrentIndex(model->index(0, 2));
    // F2 opens the delegate's editor in the current cell; it is found as a QLineEdit child of the
    // viewport.
    QTest::keyClick(Siatka(), Qt::Key_F2);
    auto *edytor = Siatka()->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(edytor, nullptr);
    QTest::keyClicks(edytor, QStringLiteral("10"));
    QTest::keyClick(edytor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on Return through a queued call
    EXPECT_EQ(Komorka(0, 2), "10");
    // The other cells are set through the model; a quantity without a unit would stop the save, as
    // a later test shows.
    model->setData(model->index(0, 3), QStringLiteral("g"));
    model->setData(model->index(1, 2), QStringLiteral("90"));
    model->setData(model->index(1, 3), QStringLiteral("g"));

    WypelnijLek(QStringLiteral("Maść mocznikowa 10%"));
    K<QPushButton>("ButtonZapisz")->click();
    ASSERT_TRUE(m_okno.Zapisano()) << DialogService::shownTexts().join(u'|').toStdString();
    const NameValueList &rekord = m_okno.DaneLeku();
    // Rows become numbered fields counted from 1: row 0 is sub_1, row 1 is sub_2.
    EXPECT_EQ(rekord.value(QStringLiteral("lek_receptura_sub_1_ilosc")), "10");
    EXPECT_EQ(rekord.value(QStringLiteral("lek_receptura_sub_1_jednostka")), "g");
    EXPECT_EQ(rekord.value(QStringLiteral("lek_receptura_sub_1_id")), "100020991");
    EXPECT_EQ(rekord.value(QStringLiteral("lek_receptura_sub_2_ilosc")), "90");
    EXPECT_EQ(rekord.value(QStringLiteral("lek_receptura_sub_2_nazwa")), "Vaselinum");
}

// What the user types into "Ilość" and leaves with Tab or Enter is the amount, never the longer entry
// of the list that starts with it ("15" would become "150"); the last one typed is the one saved.
TEST_F(TFormDaneLekuRecepturaTest, TheAmountTypedIsTheOneSaved)
{
    Dodaj(QStringLiteral("Mocznik - Ureum"));
    WypelnijLek(QStringLiteral("Maść"));
    // Made active so Tab and Enter move focus as for a user; keys then go to
    // QApplication::focusWidget, whichever widget inside the combo holds the focus.
    QApplication::setActiveWindow(&m_okno);
    ASSERT_TRUE(m_okno.isActiveWindow());
    QComboBox *ilosc = K<QComboBox>("AdvComboBoxRecepturaIlosc");
    // Both keys are tried for each amount, so each way out of the field is checked; the loop ends
    // on 7, the value the save must hold.
    for (const char *wpisana : {"15", "25", "5", "1", "2", "7"}) {
        for (const Qt::Key klawisz : {Qt::Key_Tab, Qt::Key_Return}) {
            SCOPED_TRACE(std::string(wpisana) + (klawisz == Qt::Key_Tab ? " + Tab" : " + Enter"));
            ilosc->setFocus(Qt::MouseFocusReason);
            // Ctrl+A selects the previous amount so the typed one replaces it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(wpisana));
            QTest::keyClick(QApplication::focusWidget(), klawisz);
            EXPECT_EQ(ilosc->currentText().toStdString(), wpisana);
        }
    }
    K<QPushButton>("ButtonZapisz")->click();
    ASSERT_TRUE(m_okno.Zapisano()) << DialogService::shownTexts().join(u'|').toStdString();
    EXPECT_EQ(m_okno.DaneLeku().value(QStringLiteral("lek_receptura_ilosc")), QStringLiteral("7"));
}

// A quantity typed into a raw material's cell and not yet left is the one saved, whether the save is
// asked for by F5, which leaves the focus in the cell, or by a click on "Zapisz [F5]".
TEST_F(TFormDaneLekuRecepturaTest, TheQuantityTypedIntoACellIsTheOneSaved)
{
    for (const bool klawisz : {true, false}) {
        SCOPED_TRACE(klawisz ? "F5" : "a click on Zapisz");
        // Each round opens a fresh line on the same window, so the second round does not inherit
        // the first one's rows.
        m_okno.NowaPozycja(QStringLiteral("Rp"), QStringLiteral("R"), ZapisBezBazy<DaneLeku::Linia>());
        m_okno.show();
        QApplication::setActiveWindow(&m_okno);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_okno, TestSupport::kCzekanieMs));
        Dodaj(QStringLiteral("Mocznik - Ureum"));
        QAbstractItemModel *model = Siatka()->model();
        // Quantity 1 and unit g are set first, so the cell holds a value the typing must replace,
        // and the save is not stopped by a missing unit.
        model->setData(model->index(0, 2), QStringLiteral("1"));
        model->setData(model->index(0, 3), QStringLiteral("g"));
        WypelnijLek(QStringLiteral("Maść"));
        Siatka()->setFocus();
        Siatka()->setCurrentIndex(model->index(0, 2));
        // The literal's range holds its three characters and no closing zero, so three keys are
        // sent: 2, comma, 5; the first opens the editor over the old 1.
        for (const char znak : QByteArrayLiteral("2,5"))
            QTest::keyClick(QApplication::focusWidget(), znak);
        ASSERT_NE(QApplication::focusWidget(), Siatka()) << "the first key opens the cell's editor";
        if (klawisz)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        else
            QTest::mouseClick(K<QPushButton>("ButtonZapisz"), Qt::LeftButton);
        ASSERT_TRUE(m_okno.Zapisano()) << DialogService::shownTexts().join(u'|').toStdString();
        // The editor's text, not yet committed, must reach the record: 2,5 rather than the earlier
        // 1.
        EXPECT_EQ(m_okno.DaneLeku().value(QStringLiteral("lek_receptura_sub_1_ilosc")).toStdString(), "2,5");
    }
}

TEST_F(TFormDaneLekuRecepturaTest, QuantityWithoutItsUnitStopsTheSave)
{
    Dodaj(QStringLiteral("Mocznik - Ureum"));
    // Only the quantity is set: the save stops and the message names the raw material whose unit
    // is missing.
    Siatka()->model()->setData(Siatka()->model()->index(0, 2), QStringLiteral("10"));
    WypelnijLek(QStringLiteral("Maść"));
    K<QPushButton>("ButtonZapisz")->click();
    EXPECT_FALSE(m_okno.Zapisano());
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{"Dla surowca Mocznik - Ureum podano tylko ilość. Należy podać także jednostkę!"});
}

TEST_F(TFormDaneLekuRecepturaTest, MissingListLeavesTheSearchEmptyAndAddsFreeText)
{
    // A second window pointed at a file that is not in the folder: the search lists nothing, and
    // the add takes the typed text as a free-text row with no ID.
    TFormDaneLeku okno;
    okno.UstawPlikSurowcow(m_katalog.filePath(QStringLiteral("brak.txt")));
    okno.NowaPozycja(QStringLiteral("Rp"), QStringLiteral("R"), ZapisBezBazy<DaneLeku::Linia>());
    okno.show();
    auto *szukaj = okno.findChild<QLineEdit *>(QStringLiteral("AdvEditSurowiecSzukaj"));
    auto *lista = okno.findChild<QListWidget *>(QStringLiteral("ListBoxLookup"));
    QTest::keyClicks(szukaj, QStringLiteral("ureum"));
    EXPECT_EQ(lista->count(), 0);
    okno.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    auto *model = okno.findChild<QTableView *>(QStringLiteral("AdvStringGridDane"))->model();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 0).data().toString(), "ureum");
    EXPECT_EQ(model->index(0, 4).data().toString(), "");
}

} // namespace
