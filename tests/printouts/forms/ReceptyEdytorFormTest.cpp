/*
 * Tests for the recipe-parameter-set editor window and its set-name prompt. Each fixture test
 * saves the global set list and replaces it with two default sets, "Domyślny" at index 0 and
 * "Gabinet" at index 1. It then builds a fresh editor, and TearDown destroys the editor before
 * putting the saved list back. Tests that go through the prompt queue steps in a KrokiPytania,
 * whose timer runs them while the prompt's modal loop is open. Dialog answers are scripted through
 * DialogService, and the messages it was asked to show are read back from it.
 */
#include "data/ZestawDomyslny.h"
#include "platform/widgets/DialogService.h"
#include "printouts/forms/TFormPytanie.h"
#include "printouts/forms/TFormReceptyEdytor.h"
#include "support/OczekiwaneOkno.h"
#include "support/OknaTestowe.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Name of the first set built in SetUp. The editor also falls back to this set when it is asked
// for a set that is not in the list.
const QString kDomyslny = QStringLiteral("Domyślny");

// Looks a child up by object name. A missing child is recorded as a non-fatal failure carrying the
// name, the test goes on, and null is returned.
template <typename T>
T *Kontrolka(QWidget &okno, const char *nazwa)
{
    T *w = okno.findChild<T *>(QString::fromLatin1(nazwa));
    EXPECT_NE(w, nullptr) << nazwa;
    return w;
}

// Runs each step once the name prompt is shown, one step per showing.
class KrokiPytania : public QObject
{
public:
    // Steps are polled every 5 ms rather than tied to a signal, because the prompt runs its own
    // modal loop and a QTimer still fires inside it.
    explicit KrokiPytania(QList<std::function<void()>> kroki)
        : kroki(std::move(kroki))
    {
        connect(&zegar, &QTimer::timeout, this, [this] {
            // Nothing runs while the prompt is hidden or no steps are left. Each tick takes at
            // most one step off the front, so steps run in list order.
            if (!FormPytanie->isVisible() || this->kroki.isEmpty())
                return;
            this->kroki.takeFirst()();
        });
        zegar.start(5);
    }
    // True once every queued step has been taken. A test uses it to prove the prompt really opened
    // as often as expected.
    bool Wykonane() const { return kroki.isEmpty(); }

private:
    const OczekiwaneOkno pytanie{TFormPytanie::staticMetaObject};
    QList<std::function<void()>> kroki;
    QTimer zegar;
};

class ReceptyEdytorForm : public ::testing::Test
{
protected:
    // Held for the whole fixture, so it is already in place before SetUp builds any window.
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        // The real list is copied out before it is cleared so TearDown can restore it. Without
        // this, later tests would inherit the two test sets.
        zapisana = gReceptaParamZestawy;
        gReceptaParamZestawy.clear();
        // The order matters: tests index gReceptaParamZestawy[0] as Domyślny and [1] as Gabinet.
        ZestawDomyslny(gReceptaParamZestawy, kDomyslny, nullptr);
        ZestawDomyslny(gReceptaParamZestawy, QStringLiteral("Gabinet"), nullptr);
        okna.Osobne(FormPytanie);
        // The editor is built only after the sets exist.
        okno = std::make_unique<TFormReceptyEdytor>();
    }
    void TearDown() override
    {
        // The editor goes first, while the global list it edits is still the test's list.
        okno.reset();
        okna.Zamknij();
        gReceptaParamZestawy = zapisana;
    }
    void Pokaz(const QString &nazwa)
    {
        // The flag is cleared before loading, so a test can check that loading and showing alone
        // mark no change.
        okno->Zmieniono = false;
        // An unknown name opens Domyślny, and the match ignores case: "GABINET" selects "Gabinet".
        okno->WczytajListeZestawow(nazwa);
        okno->show();
        // Lets the work queued by showing the window run, including the grid fill that happens at
        // activation.
        QApplication::processEvents();
    }
    QAction *Akcja(const char *nazwa) { return Kontrolka<QAction>(*okno, nazwa); }
    QComboBox *Zestawy() { return Kontrolka<QComboBox>(*okno, "AdvComboBoxZestawy"); }
    QTableView *Siatka() { return Kontrolka<QTableView>(*okno, "AdvStringGrid1"); }
    // Rows of the model do not line up with parameter positions, so the row is found by scanning.
    // The result is -1 when the position has no row.
    int Wiersz(int pozycja)
    {
        ModelZestawuEdytora &m = okno->Logika().Model();
        for (int r = 0; r < m.rowCount(); ++r) {
            if (m.Pozycja(r) == pozycja)
                return r;
        }
        return -1;
    }

    _ReceptaParamZestawy zapisana;
    std::unique_ptr<TFormReceptyEdytor> okno;
    OknaTestowe okna;
};

} // namespace

// OK with an empty or blank name shows a message each time and keeps the prompt open. A real name
// is returned exactly as typed, and Escape returns false while still keeping the typed text.
TEST(Pytanie, OkNeedsATextAndEscapeCancels)
{
    const TrybTestowyDialogow trybTestowy;
    TFormPytanie prompt;
    EXPECT_EQ(prompt.size(), QSize(369, 134));
    QLineEdit *edycja = Kontrolka<QLineEdit>(prompt, "AdvEditText");
    QPushButton *ok = Kontrolka<QPushButton>(prompt, "BitBtn2");
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(Kontrolka<QPushButton>(prompt, "BitBtn1")->text(), QStringLiteral("Anuluj"));

    // A zero-delay shot queued before Zapytaj runs inside Zapytaj's modal loop, which would
    // otherwise block the test.
    QTimer::singleShot(0, &prompt, [&] {
        EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Nowy zestaw"));
        EXPECT_EQ(Kontrolka<QLabel>(prompt, "Label1")->text(), QStringLiteral("Nazwa nowego zestawu"));
        EXPECT_EQ(prompt.focusWidget(), edycja);
        ok->click();
        EXPECT_TRUE(prompt.isVisible());
        // shownTexts accumulates over the test, which is why the second check expects two
        // identical messages.
        EXPECT_EQ(DialogService::shownTexts(), QStringList{"Nazwa nie może być pusta!"});
        // Blanks alone name nothing: a name keeps no blanks at its ends.
        edycja->setText(QStringLiteral("  "));
        QTest::keyClick(edycja, Qt::Key_Return);
        EXPECT_TRUE(prompt.isVisible());
        EXPECT_EQ(DialogService::shownTexts(), QStringList(2, QStringLiteral("Nazwa nie może być pusta!")));
        edycja->setText(QStringLiteral(" C "));
        QTest::keyClick(edycja, Qt::Key_Return);
    });
    EXPECT_TRUE(prompt.Zapytaj(QStringLiteral("Nowy zestaw"), QStringLiteral("Nazwa nowego zestawu"), QString()));
    // The blanks survive: they are ignored only when checking for emptiness, not removed from the
    // answer.
    EXPECT_EQ(prompt.Odpowiedz, QStringLiteral(" C "));

    QTimer::singleShot(0, &prompt, [&] {
        edycja->setText(QStringLiteral("B"));
        QTest::keyClick(edycja, Qt::Key_Escape);
    });
    // The prompt opens with "A", the text is replaced by "B", and Escape cancels. The answer still
    // holds "B".
    EXPECT_FALSE(prompt.Zapytaj(QStringLiteral("Kopia zestawu"), QStringLiteral("Nazwa"), QStringLiteral("A")));
    EXPECT_FALSE(prompt.Zatwierdzono);
    EXPECT_EQ(prompt.Odpowiedz, QStringLiteral("B"));

    // Saves a picture of a filled prompt to the path named by the variable, only when that
    // variable is set.
    if (qEnvironmentVariableIsSet("KARDELO_ZRZUT_PYTANIA")) {
        prompt.setWindowTitle(QStringLiteral("Nowy zestaw"));
        Kontrolka<QLabel>(prompt, "Label1")->setText(QStringLiteral("Nazwa nowego zestawu"));
        edycja->setText(QStringLiteral("Gabinet zabiegowy"));
        prompt.grab().save(qEnvironmentVariable("KARDELO_ZRZUT_PYTANIA"));
    }
}

TEST_F(ReceptyEdytorForm, OpensOnTheSetOrDomyslnyAndFillsAtActivation)
{
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Edytor parametrów graficznych recept"));
    EXPECT_EQ(okno->size(), QSize(998, 606));
    EXPECT_EQ(Kontrolka<QComboBox>(*okno, "AdvComboBoxRecepty")->currentText(), QStringLiteral("Rp"));
    EXPECT_FALSE(Kontrolka<QWidget>(*okno, "GroupBoxLP")->isVisibleTo(okno.get()));
    // Fatal mode stops the test at the first inconsistency the model shows during any of the loads
    // below.
    QAbstractItemModelTester tester(&okno->Logika().Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    Pokaz(QStringLiteral("Nie ma"));
    EXPECT_EQ(Zestawy()->currentText(), kDomyslny);
    // The Domyślny set fills 57 rows. The group column is hidden, and the first row spans 12
    // columns.
    EXPECT_EQ(Siatka()->model()->rowCount(), 57);
    EXPECT_TRUE(Siatka()->isColumnHidden(ModelZestawuEdytora::KolGrupa));
    EXPECT_EQ(Siatka()->columnSpan(0, 0), 12);
    EXPECT_FALSE(okno->Zmieniono);
    okno->hide();

    Pokaz(QStringLiteral("GABINET"));
    EXPECT_EQ(Zestawy()->currentText(), QStringLiteral("Gabinet"));
    EXPECT_EQ(okno->Logika().Model().NazwaZestawu(1), QStringLiteral("Gabinet"));

    // Choosing another set refills without marking a change.
    Zestawy()->setCurrentIndex(Zestawy()->findText(kDomyslny));
    EXPECT_EQ(okno->Logika().Model().NazwaZestawu(1), kDomyslny);
    EXPECT_FALSE(okno->Zmieniono);
    // Switching sets restarts the preview timer, so the preview is redrawn for the new set.
    EXPECT_TRUE(okno->Logika().Timer1.isActive());
}

TEST_F(ReceptyEdytorForm, MenuFollowsTheSetAndTheCurrentColumn)
{
    Pokaz(kDomyslny);
    ModelZestawuEdytora &m = okno->Logika().Model();
    // With the current cell in the X column of Domyślny, rename and delete are off, while restore
    // and add are on. Font-for-all is also off because the current column is not the font column.
    Siatka()->setCurrentIndex(m.index(Wiersz(LabelRp), ModelZestawuEdytora::KolX));
    okno->PopupMenu1Popup();
    EXPECT_FALSE(Akcja("Zmienazw1")->isEnabled());
    EXPECT_FALSE(Akcja("Usu1")->isEnabled());
    EXPECT_TRUE(Akcja("Przywrdomylneustawienia1")->isEnabled());
    EXPECT_TRUE(Akcja("Dodaj1")->isEnabled());
    EXPECT_FALSE(Akcja("Ustawwybranczcionkdowszystkichp1")->isEnabled());
    // The copy action names the current set in square brackets.
    EXPECT_EQ(Akcja("Utwrzkopizestawu1")->text(), QStringLiteral("Nowy na podstawie [Domyślny]"));

    // Font for all under "Czcionka" with Arial in the current row.
    m.UstawTekst(Wiersz(LabelRp), ModelZestawuEdytora::KolCzcionka, QStringLiteral("Arial"));
    Siatka()->setCurrentIndex(m.index(Wiersz(LabelRp), ModelZestawuEdytora::KolCzcionka));
    okno->PopupMenu1Popup();
    EXPECT_TRUE(Akcja("Ustawwybranczcionkdowszystkichp1")->isEnabled());
    // The Yes answers the confirmation that font-for-all asks for. Without it nothing would be
    // applied.
    DialogService::scriptAnswers({DialogService::Yes});
    Akcja("Ustawwybranczcionkdowszystkichp1")->trigger();
    const _ReceptaParamSet &z = gReceptaParamZestawy[0];
    EXPECT_EQ(z[DaneLekarz2].FontName, QStringLiteral("Arial"));
    // The barcode row keeps its own font while the others take Arial.
    EXPECT_NE(z[DanePacjentBarcode].FontName, QStringLiteral("Arial"));
    EXPECT_TRUE(okno->Zmieniono);
}

TEST_F(ReceptyEdytorForm, NowyWithAnExistingNameAsksAgainThenCancelLeavesTheList)
{
    Pokaz(kDomyslny);
    QLineEdit *edycja = nullptr;
    // Step one types an existing name and presses OK. The duplicate message keeps the prompt open,
    // so step two finds the typed name still there and cancels.
    KrokiPytania kroki({[&] {
                            edycja = Kontrolka<QLineEdit>(*FormPytanie, "AdvEditText");
                            edycja->setText(kDomyslny);
                            Kontrolka<QPushButton>(*FormPytanie, "BitBtn2")->click();
                        },
                        [&] {
                            EXPECT_EQ(edycja->text(), kDomyslny);
                            FormPytanie->reject();
                        }});
    Akcja("Dodaj1")->trigger();
    EXPECT_TRUE(kroki.Wykonane());
    EXPECT_EQ(DialogService::shownTexts(), QStringList{"Zestaw o podanej nazwie już jest. Podaj inną nazwę!"});
    EXPECT_EQ(gReceptaParamZestawy.size(), 2u);
    // A cancel after the duplicate message adds no set and marks no change.
    EXPECT_FALSE(okno->Zmieniono);

    // This reuses the line edit found by the first steps, which relies on FormPytanie being the
    // same widget on every showing.
    KrokiPytania nowy({[&] {
        edycja->setText(QStringLiteral("Nowy"));
        QTest::keyClick(edycja, Qt::Key_Return);
    }});
    Akcja("Dodaj1")->trigger();
    // The new set is appended after the two defaults, selected in the combo box, and the editor is
    // marked as changed.
    ASSERT_EQ(gReceptaParamZestawy.size(), 3u);
    EXPECT_EQ(gReceptaParamZestawy[2].Name, QStringLiteral("Nowy"));
    EXPECT_EQ(Zestawy()->currentText(), QStringLiteral("Nowy"));
    EXPECT_EQ(Zestawy()->count(), 3);
    EXPECT_TRUE(okno->Zmieniono);
}

TEST_F(ReceptyEdytorForm, ColoursComeFromTheColourDialog)
{
    Pokaz(QStringLiteral("Gabinet"));
    const int r = Wiersz(DaneSw2);
    // The colour cell of the DaneSw2 row in the Gabinet set, clicked at its centre below.
    const QRect komorka = Siatka()->visualRect(okno->Logika().Model().index(r, ModelZestawuEdytora::KolKolor));
    ASSERT_TRUE(komorka.isValid());

    QTest::mouseClick(Siatka()->viewport(), Qt::LeftButton, {}, komorka.center());
    // Nothing is scripted, so the colour dialog returns a cancel and nothing changes.
    EXPECT_FALSE(okno->Zmieniono); // cancelled: nothing scripted
    DialogService::scriptColors({QColor(0x11, 0x22, 0x33)});
    QTest::mouseClick(Siatka()->viewport(), Qt::LeftButton, {}, komorka.center());
    // The colour is stored with red in the lowest byte. For example, 0x11, 0x22, 0x33 becomes
    // 0x332211, and pure blue at 254 becomes 0xFF0000.
    EXPECT_EQ(gReceptaParamZestawy[1][DaneSw2].FontColor, 0x332211);
    EXPECT_TRUE(okno->Zmieniono);

    DialogService::scriptColors({QColor(0, 0, 0xFF)});
    // Clicking the line-colour frame writes the set-wide CiagaKolor rather than a row's colour.
    QTest::mouseClick(Kontrolka<QFrame>(*okno, "LCKolor"), Qt::LeftButton);
    EXPECT_EQ(gReceptaParamZestawy[1].CiagaKolor, 0xFF0000);
}

TEST_F(ReceptyEdytorForm, TypedValuesAreStoredAndABadNumberIsReported)
{
    Pokaz(kDomyslny);
    QLineEdit *grubosc = Kontrolka<QLineEdit>(*okno, "LCGrubosc");
    grubosc->clear();
    // Keys alone, with no Enter, are enough to store the value. The decimal comma is read, so
    // "0,4" becomes 0.4.
    QTest::keyClicks(grubosc, QStringLiteral("0,4"));
    EXPECT_DOUBLE_EQ(gReceptaParamZestawy[0].CiagaPrzerywana, 0.4);
    EXPECT_TRUE(okno->Zmieniono);

    ModelZestawuEdytora &m = okno->Logika().Model();
    // setData still returns true for "5.5" with a point. The message only appears once events are
    // processed, so it is shown from a queued step.
    EXPECT_TRUE(m.setData(m.index(Wiersz(LabelRp), ModelZestawuEdytora::KolX), QStringLiteral("5.5")));
    QApplication::processEvents();
    EXPECT_EQ(DialogService::shownTexts(), QStringList{"'5.5' nie jest poprawną wartością liczbową"});
}

// A value typed into a cell and not yet left is written into its set as the window is closed (it has
// no other way to close), so its caller saves the set.
TEST_F(ReceptyEdytorForm, AValueTypedIntoACellIsKeptAsTheWindowCloses)
{
    Pokaz(kDomyslny);
    // The window must be active so that the key clicks sent to the focus widget reach the grid.
    QApplication::setActiveWindow(okno.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get(), TestSupport::kCzekanieMs));
    Siatka()->setFocus();
    Siatka()->setCurrentIndex(okno->Logika().Model().index(Wiersz(LabelRp), ModelZestawuEdytora::KolX));
    // Keys go to whatever widget has focus, because the first key moves focus from the grid into
    // the cell editor.
    for (const char znak : QByteArrayLiteral("12,5"))
        QTest::keyClick(QApplication::focusWidget(), znak);
    ASSERT_NE(QApplication::focusWidget(), Siatka()) << "the first key opens the cell's editor";
    // Closing is the only way this test leaves the cell, so the close itself must commit 12.5 into
    // MarginX.
    okno->close();
    EXPECT_FALSE(okno->isVisible());
    EXPECT_DOUBLE_EQ(gReceptaParamZestawy[0][LabelRp].MarginX, 12.5);
    EXPECT_TRUE(okno->Zmieniono);
}

TEST_F(ReceptyEdytorForm, PreviewFillsTheBoxAtTheTimeout)
{
    Pokaz(kDomyslny);
    QWidget *pudelko = Kontrolka<QWidget>(*okno, "PaintBoxSzer");
    // A paint of the box with no image yet starts the preview timer rather than rendering at once.
    pudelko->repaint();
    EXPECT_TRUE(okno->Logika().Timer1.isActive());
    // Calling the timer handler directly renders at once and stops the timer. The image it
    // produces matches the box's size.
    okno->Logika().Timer1Timer();
    EXPECT_FALSE(okno->Logika().Timer1.isActive());
    EXPECT_EQ(okno->Logika().ObrazPodgladu().size(), pudelko->size());
    // The repaint the rendering asks for schedules nothing.
    pudelko->repaint();
    EXPECT_FALSE(okno->Logika().Timer1.isActive());

    // Saves a picture of the editor to the path named by the variable, only when that variable is
    // set.
    if (qEnvironmentVariableIsSet("KARDELO_ZRZUT_EDYTORA")) {
        okno->grab().save(qEnvironmentVariable("KARDELO_ZRZUT_EDYTORA"));
    }
}
