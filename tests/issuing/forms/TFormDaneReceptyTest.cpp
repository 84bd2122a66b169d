/*
 * Drives the prescription editor dialog the way a user would and checks what it shows, asks and
 * saves. Each test gets a fresh editor from SetUp, under a fixed clock and a test database. It
 * fills a _ReceptaInfo and opens it through Otworz, which passes a save callback to Przygotuj. It
 * then clicks and types into child widgets found by object name, and reads back the dialog result,
 * the texts DialogService recorded and the prescription from Recepta(). Sub-dialogs that run their
 * own modal loop are driven by zero-delay timers queued before the call that opens them. A model
 * tester checks the line list's model throughout.
 */
#include "issuing/forms/TFormDaneRecepty.h"
#include "../GeneratorBazLekow.h"
#include "common/Clock.h"
#include "data/Globals.h"
#include "data/LekiWlasneWBazie.h"
#include "data/SL_SlownikList.h"
#include "data/SzablonLeku.h"
#include "data/TDataModuleFak.h"
#include "data/forms/TFormSlownikWybor.h"
#include "issuing/LekiReceptyModel.h"
#include "issuing/WynikModalny.h"
#include "issuing/forms/TFormBazaLekow.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/OknoKalkulatora.h"
#include "platform/widgets/PoleDaty.h"
#include "platform/widgets/PoleKalkulatora.h"
#include "support/BazaTestowa.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"
#include "support/WpisanieDaty.h"
#include "support/ZapisTestowy.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The clock's fixed "now", 31-01-2025 10:00; ControlsAtCreation expects the realisation date
// picker to start on this date.
const QDateTime kTeraz(QDate(2025, 1, 31), QTime(10, 0));

// Each test gets a new fixture, so the editor, clock and tester are built again for every test.
class TFormDaneReceptyTest : public BazaTestowa
{
protected:
    // Constructed with the fixture, before SetUp runs, and destroyed only after TearDown, so it
    // spans each whole test.
    const TrybTestowyDialogow trybTestowy;

    // The base setup comes first because later steps and tests use its modul and katalog. The
    // clock and the default unit are set before the editor is built, so its date pickers start at
    // kTeraz and a cleared line gets "op." as its unit.
    void SetUp() override
    {
        BazaTestowa::SetUp();
        Clock::setInstance(&m_zegar);
        gKonfiguracja.Ustawienia.DomyslnyJM = QStringLiteral("op.");
        m_okno = std::make_unique<TFormDaneRecepty>();
        m_okno->resize(760, 820);
        // The tester needs the list's model, so it can only be made once the editor exists. In
        // Fatal mode, any model inconsistency aborts the test at once.
        m_tester = std::make_unique<QAbstractItemModelTester>(Lista()->model(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
        // The tester goes before the editor that owns the model it watches, and the clock is unset
        // only once nothing built on it remains.
        m_tester.reset();
        m_okno.reset();
        Clock::setInstance(nullptr);
        gKonfiguracja.Ustawienia.DomyslnyJM.clear();
        BazaTestowa::TearDown();
    }

    // Finds a child of the editor by object name. A missing widget records a failure naming it,
    // and the null result is returned as found.
    template <typename T>
    T *K(const char *nazwa)
    {
        T *k = m_okno->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }
    // Visibility is judged relative to the editor, so the answer does not depend on the editor
    // itself being shown; ControlsAtCreation uses this before any Otworz.
    bool Widoczna(const char *nazwa) { return K<QWidget>(nazwa)->isVisibleTo(m_okno.get()); }
    QTreeView *Lista() { return K<QTreeView>("ListViewLeki"); }

    // Prepares the editor for the prescription and shows it without a modal loop.
    void Otworz(const _ReceptaInfo &recepta, bool brakUprawnien = false,
                DaneRecepty::ZapisRecepty zapis = ZapisBezBazy<_ReceptaInfo>())
    {
        // The prescription is assigned before Przygotuj so that preparation reads the new data,
        // including when the same editor is reopened in a loop.
        m_okno->Recepta() = recepta;
        // The 7 passed here reappears in the dictionary name DAWKOWANIE_7 that
        // DosageDictionaryOfTheProfile checks.
        m_okno->Przygotuj(7, brakUprawnien, std::move(zapis));
        m_okno->show();
        // Waits until the window is exposed, so later focus changes and key clicks reach a shown
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_okno.get(), TestSupport::kCzekanieMs));
    }
    // Opens the prescription as loaded; its save meets zapisana, which another program stored meanwhile.
    void OtworzZmienionaWMiedzyczasie(const _ReceptaInfo &otwarta, const _ReceptaInfo &zapisana)
    {
        // The callback ignores what the editor sends. It overwrites the prescription with zapisana
        // and reports ZmienionaWMiedzyczasie, so each save attempt leads the editor into its
        // concurrent-change handling.
        Otworz(otwarta,
               false,
               DaneRecepty::ZapisRecepty(
                   [zapisana](_ReceptaInfo &r, SposobZapisu) {
                       // zapisana was captured by value, so it outlives the caller's local.
                       r = zapisana;
                       return Rezultat<ZmianaWiersza>(ZmianaWiersza::ZmienionaWMiedzyczasie);
                   },
                   QStringLiteral("Nie udało się zapisać recepty.")));
    }

    // Fills the three fields the line tests set on every line, with the dosage fixed at "1x1".
    // setCurrentText picks the payment item whose text matches, such as "30%" or "R".
    void WpiszLek(const QString &nazwa, const QString &odplatnosc = QStringLiteral("100%"))
    {
        K<QLineEdit>("AdvEditNazwa")->setText(nazwa);
        K<QLineEdit>("AdvOfficeComboBoxDawkowanie")->setText(QStringLiteral("1x1"));
        K<QComboBox>("AdvOfficeComboBoxOdplatnosc")->setCurrentText(odplatnosc);
    }

    // Collects column 0 of each row, the "Nazwa leku" column, so tests can compare the list by
    // drug names in order.
    QStringList Wiersze()
    {
        QStringList w;
        for (int i = 0; i < Lista()->model()->rowCount(); ++i) {
            w << Lista()->model()->index(i, 0).data().toString();
        }
        return w;
    }

    // Stores an own-drug template through the database module under a group, so the editor's
    // template menu can offer that group. Quantity "1" and payment "30%" are fixed, and a failed
    // store ends only this helper with its error text.
    void DodajDoGrupy(const QString &grupa, const QString &nazwa)
    {
        SzablonLeku lek;
        lek.grupa = grupa;
        lek.nazwa = nazwa;
        lek.Ilosc = QStringLiteral("1");
        lek.odplatnosc = QStringLiteral("30%");
        const Rezultat<> zapisano = LekiWlasneWBazie::Dodaj(*modul, lek, true);
        ASSERT_TRUE(zapisano) << qPrintable(zapisano.blad());
    }

    // The steps run in the calculator pop-up once it is shown; they must close it.
    static void WKalkulatorze(const std::function<void(OknoKalkulatora *)> &kroki)
    {
        // The timer fires once the caller has entered a modal loop. Until the calculator is the
        // visible active modal widget, it re-queues itself, so it polls until the pop-up appears.
        // If the steps leave it open, the failure is recorded and the pop-up is rejected, so the
        // caller's blocking call still returns.
        QTimer::singleShot(0, [kroki] {
            auto *okno = qobject_cast<OknoKalkulatora *>(QApplication::activeModalWidget());
            if (!okno || !okno->isVisible()) {
                WKalkulatorze(kroki);
                return;
            }
            kroki(okno);
            if (okno->isVisible()) {
                ADD_FAILURE() << "the calculator stayed open";
                okno->reject();
            }
        });
    }

    // Built with the fixture; SetUp hands its address to Clock, and TearDown takes it back before
    // the fixture is destroyed.
    FixedClock m_zegar{kTeraz};
    std::unique_ptr<TFormDaneRecepty> m_okno;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(TFormDaneReceptyTest, ControlsAtCreation)
{
    // The defaults checked here come from construction alone, since no Otworz has run yet.
    EXPECT_EQ(m_okno->windowTitle(), "Dane recepty");
    EXPECT_EQ(K<QComboBox>("AdvOfficeComboBoxUpr")->count(), 13);
    EXPECT_TRUE(K<QComboBox>("AdvOfficeComboBoxUpr")->isEditable());
    EXPECT_EQ(K<QComboBox>("AdvOfficeComboBoxOdzial")->count(), 49);
    EXPECT_TRUE(K<QComboBox>("AdvOfficeComboBoxOdzial")->isEditable());
    EXPECT_EQ(K<QComboBox>("AdvOfficeComboBoxOdplatnosc")->currentText(), "100%");
    EXPECT_EQ(K<QComboBox>("AdvOfficeComboBoxJednostka")->currentText(), "gramów");
    EXPECT_EQ(K<QLineEdit>("AdvEditIloscSubChem")->text(), "0");
    EXPECT_EQ(K<PoleDaty>("AdvDateTimePickerDataRealizacji")->date(), kTeraz.date());
    EXPECT_EQ(Lista()->model()->headerData(0, Qt::Horizontal).toString(), "Nazwa leku");
    EXPECT_EQ(Lista()->model()->headerData(1, Qt::Horizontal).toString(), "Ilość");
    // Before any prescription is loaded, these controls are hidden.
    for (const char *ukryta : {"MemoReceptura",
                               "AdvEditIloscSubChemT",
                               "AdvEditIloscSubChem",
                               "AdvOfficeComboBoxJednostka",
                               "AdvDateTimePickerDataRealizacji",
                               "PanelReceptaRpw"}) {
        EXPECT_FALSE(Widoczna(ukryta)) << ukryta;
    }
    EXPECT_EQ(K<QPushButton>("ButtonZapisz")->text(), "Zapisz zmiany i zamknij [F5]");
    EXPECT_EQ(K<QPushButton>("Button6")->text(), "Zamknij");
}

TEST_F(TFormDaneReceptyTest, CaptionAndHeaderShownAsStored)
{
    _ReceptaInfo r;
    Otworz(r);
    // An empty number shows "[nowa]" in the caption, and with nothing changed, saving is disabled.
    EXPECT_EQ(m_okno->windowTitle(), "Recepta [nowa]");
    EXPECT_FALSE(K<QPushButton>("ButtonZapisz")->isEnabled());
    // The same editor is hidden and then reopened with a filled prescription.
    m_okno->hide();

    r.numer = QStringLiteral("0200000000000000000182");
    r.uprawnienia = QStringLiteral("x");
    r.oddzialNFZ = QStringLiteral("ES- Hiszpania");
    // proA and a realisation date are loaded, so the matching tick box and the date picker must
    // come out checked and shown.
    r.proA = true;
    r.Realizacja = true;
    r.data_realizacji = QDate(2025, 2, 10);
    Otworz(r);
    EXPECT_EQ(m_okno->windowTitle(), "Recepta [0200000000000000000182]");
    EXPECT_EQ(K<QComboBox>("AdvOfficeComboBoxUpr")->currentText(), "x");
    EXPECT_EQ(K<QComboBox>("AdvOfficeComboBoxOdzial")->currentText(), "ES- Hiszpania");
    EXPECT_TRUE(K<QCheckBox>("AdvOfficeCheckBoxProAuc")->isChecked());
    EXPECT_TRUE(Widoczna("AdvDateTimePickerDataRealizacji"));
    // Loading a prescription counts as no change.
    EXPECT_FALSE(m_okno->Zmieniono());
    EXPECT_FALSE(K<QPushButton>("ButtonZapisz")->isEnabled());

    // Ticking ProFa unticks ProAuc, and that change is what enables saving.
    K<QCheckBox>("AdvOfficeCheckBoxProFa")->click();
    EXPECT_TRUE(K<QCheckBox>("AdvOfficeCheckBoxProFa")->isChecked());
    EXPECT_FALSE(K<QCheckBox>("AdvOfficeCheckBoxProAuc")->isChecked());
    EXPECT_TRUE(K<QPushButton>("ButtonZapisz")->isEnabled());

    // -1 marks "not finished"; the finished signal overwrites it with the dialog's result.
    int wynik = -1;
    QObject::connect(m_okno.get(), &QDialog::finished, m_okno.get(), [&](int w) { wynik = w; });
    // F5 pressed inside a text field saves and closes with mrOk, and no message is shown.
    QTest::keyClick(K<QLineEdit>("AdvEditNazwa"), Qt::Key_F5);
    EXPECT_EQ(wynik, mrOk);
    EXPECT_TRUE(DialogService::shownTexts().isEmpty());
    // After the save, Recepta() holds what was written, including the new ProFa/ProAuc pair and
    // the loaded values left untouched.
    const _ReceptaInfo &zapisana = m_okno->Recepta();
    EXPECT_TRUE(zapisana.proF);
    EXPECT_FALSE(zapisana.proA);
    EXPECT_EQ(zapisana.uprawnienia, "x");
    EXPECT_EQ(zapisana.oddzialNFZ, "ES- Hiszpania");
    EXPECT_EQ(zapisana.data_realizacji, QDate(2025, 2, 10));
}

// The dates typed into "Data wystawienia" and "data realizacji", each reached as a user reaches it, are
// the ones the prescription is saved (and printed) with, whether the save is asked for by F5 in the
// field, by a click on the save button or after the field was left with Tab; the realisation date's
// field is reached by Tab from its tick box.
TEST_F(TFormDaneReceptyTest, TheDatesTypedAreTheOnesSaved)
{
    using namespace WpisanieDaty;
    // The three ways of asking to save, each combined with every date-entry path from kWejscia.
    enum class Zapis { F5WPolu, Klik, TabIF5 };
    for (const Zapis zapis : {Zapis::F5WPolu, Zapis::Klik, Zapis::TabIF5}) {
        for (const Wejscie wejscie : kWejscia) {
            // The save way appears in the trace as its enum position: 0, 1 or 2.
            SCOPED_TRACE(std::string(Opis(wejscie)) + ", save " + std::to_string(static_cast<int>(zapis)));
            // The same editor is reopened for each combination and hidden at the end of the loop
            // body.
            Otworz(_ReceptaInfo());
            // The window must be active for keyboard focus to land in it, and the test reads
            // focusWidget throughout.
            QApplication::setActiveWindow(m_okno.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(m_okno.get(), TestSupport::kCzekanieMs));
            auto *wystawienie = K<PoleDaty>("AdvDateTimePickerDataWystawienia");
            Wejdz(wystawienie, wejscie);
            // Two spellings are saved: "25-03-2027" with dashes and "1.3.2027" with dots and no
            // leading zeros.
            Wpisz("25-03-2027");
            // The tick box turns the realisation date on. Tab from it must reach the realisation
            // picker, checked before typing there.
            QTest::mouseClick(K<QCheckBox>("AdvOfficeCheckBoxDataRealizacji"), Qt::LeftButton);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), K<PoleDaty>("AdvDateTimePickerDataRealizacji"));
            Wpisz("1.3.2027");
            int wynik = -1;
            QObject::connect(m_okno.get(), &QDialog::finished, m_okno.get(), [&](int w) { wynik = w; });
            switch (zapis) {
            case Zapis::F5WPolu:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
                break;
            case Zapis::Klik:
                QTest::mouseClick(K<QPushButton>("ButtonZapisz"), Qt::LeftButton);
                break;
            case Zapis::TabIF5:
                // Tab first leaves the realisation field, so F5 arrives at whichever widget gets
                // focus next, after the field was left.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
                break;
            }
            EXPECT_EQ(wynik, mrOk);
            // On failure, the message prints any texts shown, joined with "|".
            EXPECT_TRUE(DialogService::shownTexts().isEmpty()) << DialogService::shownTexts().join(u'|').toStdString();
            EXPECT_EQ(m_okno->Recepta().data, QDate(2027, 3, 25));
            EXPECT_TRUE(m_okno->Recepta().Realizacja);
            EXPECT_EQ(m_okno->Recepta().data_realizacji, QDate(2027, 3, 1));
            m_okno->hide();
        }
    }
}

// A text that is no date stops the save with a message naming the field, which shows its date again.
TEST_F(TFormDaneReceptyTest, ANonDateStopsTheSave)
{
    Otworz(_ReceptaInfo());
    QApplication::setActiveWindow(m_okno.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_okno.get(), TestSupport::kCzekanieMs));
    auto *wystawienie = K<PoleDaty>("AdvDateTimePickerDataWystawienia");
    // A known date is set first, so the message can name what the field still holds.
    wystawienie->setDate(QDate(2025, 1, 31));
    WpisanieDaty::Wejdz(wystawienie, WpisanieDaty::Wejscie::Tab);
    // "31.02.2027" has the shape of a date but no such day exists, so it must be refused.
    WpisanieDaty::Wpisz("31.02.2027");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    // The save is refused and the editor stays open.
    EXPECT_TRUE(m_okno->isVisible());
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{"Tekst „31.02.2027” w polu [Data wystawienia] nie jest datą. Wpisz dzień, miesiąc i rok "
                          "(dd-mm-rrrr).\nPole ma nadal datę 31-01-2025."});
    // The field shows its kept date again, in dd-mm-yyyy form, and focus returns to it for
    // correction.
    EXPECT_EQ(wystawienie->text(), QStringLiteral("31-01-2025"));
    EXPECT_EQ(QApplication::focusWidget(), wystawienie);
}

TEST_F(TFormDaneReceptyTest, CloseAsksOnlyAfterAnUnsavedChange)
{
    Otworz(_ReceptaInfo());
    // With nothing changed, "Zamknij" closes without a question.
    K<QPushButton>("Button6")->click();
    EXPECT_FALSE(m_okno->isVisible());
    EXPECT_TRUE(DialogService::shownTexts().isEmpty());

    Otworz(_ReceptaInfo());
    K<QCheckBox>("AdvOfficeCheckBoxCykliczna")->click();
    // Both "No" and "Cancel" keep the editor open, and each asks once, so two questions are
    // recorded here.
    for (const DialogService::Button odpowiedz : {DialogService::No, DialogService::Cancel}) {
        DialogService::scriptAnswers({odpowiedz});
        K<QPushButton>("Button6")->click();
        EXPECT_TRUE(m_okno->isVisible());
    }
    EXPECT_EQ(DialogService::shownTexts().first(), "Wprowadzono zmiany do recepty!\n\nCzy na pewno zamknąć?");
    DialogService::scriptAnswers({DialogService::Yes});
    // close() asks the same question as the button, and "Yes" closes. With the two earlier
    // answers, that makes three recorded texts.
    m_okno->close();
    EXPECT_FALSE(m_okno->isVisible());
    EXPECT_EQ(DialogService::shownTexts().size(), 3);
}

// "Nie" to a change another program made meanwhile loads the stored prescription: with nothing typed
// since, "Zamknij" closes without asking.
TEST_F(TFormDaneReceptyTest, CloseAfterLoadingTheStoredPrescriptionAsksNothing)
{
    _ReceptaInfo otwarta;
    otwarta.idr = 5;
    otwarta.numer = QStringLiteral("0112345600000000000180");
    otwarta.uprawnienia = QStringLiteral("IB");
    _ReceptaInfo zapisana = otwarta;
    zapisana.cykliczna = true;
    OtworzZmienionaWMiedzyczasie(otwarta, zapisana);
    // A typed change enables saving and makes the save ask about the concurrent change.
    K<QComboBox>("AdvOfficeComboBoxUpr")->setEditText(QStringLiteral("S"));
    DialogService::scriptAnswers({DialogService::No});
    // The callback swaps in zapisana, which differs from otwarta only in cykliczna; "No" then
    // shows it.
    K<QPushButton>("ButtonZapisz")->click();
    ASSERT_TRUE(m_okno->isVisible());
    EXPECT_TRUE(K<QCheckBox>("AdvOfficeCheckBoxCykliczna")->isChecked()) << "the stored prescription is shown";
    EXPECT_EQ(K<QComboBox>("AdvOfficeComboBoxUpr")->currentText(), QStringLiteral("IB"));
    // The typed "S" is discarded, the stored "IB" returns, and with nothing changed since loading,
    // saving is disabled again.
    EXPECT_FALSE(K<QPushButton>("ButtonZapisz")->isEnabled());
    ASSERT_EQ(DialogService::shownTexts().size(), 1) << "the question about the change";

    // Loading the stored prescription also reset the change flag, so no second question is asked.
    K<QPushButton>("Button6")->click();
    EXPECT_FALSE(m_okno->isVisible());
    EXPECT_EQ(DialogService::shownTexts().size(), 1) << qPrintable(DialogService::shownTexts().join('|'));
}

// "Nie" shows the stored prescription in every control: its lines, and, as on opening, no line
// selected with the line's controls empty, not the discarded "250 mg" and "1 x 3" of the line changed.
TEST_F(TFormDaneReceptyTest, NoToAChangeMeanwhileShowsTheStoredPrescriptionInEveryControl)
{
    _LekInfo lek;
    lek.nazwa = QStringLiteral("Amotaks");
    lek.Dawka = QStringLiteral("500 mg");
    lek.Dawakowanie = QStringLiteral("1 x 2");
    lek.Ilosc = QStringLiteral("1");
    _ReceptaInfo otwarta;
    otwarta.idr = 5;
    otwarta.numer = QStringLiteral("0112345600000000000180");
    otwarta.DodajLek(lek);
    _ReceptaInfo zapisana = otwarta;
    // The stored copy differs in the dose only, so the dosage "1 x 2" is the same in both.
    zapisana.Lek(0).Dawka = QStringLiteral("1000 mg");
    OtworzZmienionaWMiedzyczasie(otwarta, zapisana);
    // Selects the whole first row, the way a click on the line would.
    const auto wybierzWiersz = [this] {
        Lista()->selectionModel()->select(Lista()->model()->index(0, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    wybierzWiersz();
    K<QLineEdit>("AdvEditDawka")->setText(QStringLiteral("250 mg"));
    K<QLineEdit>("AdvOfficeComboBoxDawkowanie")->setText(QStringLiteral("1 x 3"));
    // "Zmien" writes the edited dose and dosage into the line before the save, so they reach the
    // save as part of the prescription.
    K<QPushButton>("BitBtnZmien")->click();
    DialogService::scriptAnswers({DialogService::No});
    K<QPushButton>("ButtonZapisz")->click();

    ASSERT_TRUE(m_okno->isVisible());
    // The editor's prescription now carries the stored dose, not the one typed or the one opened.
    EXPECT_EQ(m_okno->Recepta().Lek(0).Dawka, "1000 mg");
    EXPECT_EQ(Wiersze(), QStringList{"Amotaks"});
    EXPECT_TRUE(Lista()->selectionModel()->selectedRows().isEmpty());
    for (const char *pole : {"AdvEditNazwa", "AdvEditDawka", "AdvOfficeComboBoxDawkowanie"})
        EXPECT_EQ(K<QLineEdit>(pole)->text(), "") << pole;
    EXPECT_FALSE(K<QPushButton>("BitBtnZmien")->isEnabled());
    EXPECT_FALSE(K<QPushButton>("BitBtnUsunLek")->isEnabled());

    // Selecting the line again fills its controls from the stored prescription.
    wybierzWiersz();
    EXPECT_EQ(K<QLineEdit>("AdvEditDawka")->text(), "1000 mg");
    EXPECT_EQ(K<QLineEdit>("AdvOfficeComboBoxDawkowanie")->text(), "1 x 2");
}

TEST_F(TFormDaneReceptyTest, KeypadKeysChangeTheQuantity)
{
    Otworz(_ReceptaInfo());
    auto *ilosc = K<QLineEdit>("AdvEditIlosc");
    auto *dawkowanie = K<QLineEdit>("AdvOfficeComboBoxDawkowanie");
    ilosc->setFocus();
    // Keypad plus raises the quantity by one: 1 becomes 2.
    QTest::keyClick(ilosc, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(ilosc->text(), "2");
    QTest::keyClick(ilosc, Qt::Key_Minus, Qt::KeypadModifier);
    // Two keypad minuses from 2 give 1, not 0: the first takes 2 to 1 and the second leaves 1 as
    // it is.
    QTest::keyClick(ilosc, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(ilosc->text(), "1");

    // A non-number is not stepped. With the cursor at the end, the plus is typed as text, giving
    // "abc+".
    ilosc->setText(QStringLiteral("abc"));
    ilosc->end(false);
    QTest::keyClick(ilosc, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(ilosc->text(), "abc+");

    ilosc->setText(QStringLiteral("3"));
    dawkowanie->setFocus();
    // In the dosage field, the keypad minus is typed as text and the quantity stays 3.
    QTest::keyClick(dawkowanie, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(dawkowanie->text(), "-");
    EXPECT_EQ(ilosc->text(), "3");

    auto *cito = K<QCheckBox>("AdvOfficeCheckBoxNieZamieniac");
    cito->setFocus();
    // With focus on a tick box, the keypad plus still steps the quantity: 3 becomes 4.
    QTest::keyClick(cito, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(ilosc->text(), "4");

    // F5 with the save button disabled does nothing.
    QTest::keyClick(cito, Qt::Key_F5);
    // The editor is still shown, since nothing has changed and saving is disabled.
    EXPECT_TRUE(m_okno->isVisible());
}

TEST_F(TFormDaneReceptyTest, AddSelectChangeAndRemoveLines)
{
    Otworz(_ReceptaInfo());
    WpiszLek(QStringLiteral("Apap"));
    // The first line takes the default "100%" from WpiszLek; the second line has "30%" and
    // quantity 2.
    K<QPushButton>("BitBtnDodaj")->click();
    WpiszLek(QStringLiteral("Ibuprom"), QStringLiteral("30%"));
    K<QLineEdit>("AdvEditIlosc")->setText(QStringLiteral("2"));
    K<QPushButton>("BitBtnDodaj")->click();
    EXPECT_EQ(Wiersze(), (QStringList{"Apap", "Ibuprom"}));
    // Column 1 holds the quantity of each line.
    EXPECT_EQ(Lista()->model()->index(1, 1).data().toString(), "2");
    // After adding, the line's fields are cleared, the unit returns to the default "op." from
    // SetUp, and focus goes back to the name field for the next drug.
    EXPECT_EQ(K<QLineEdit>("AdvEditNazwa")->text(), "");
    EXPECT_EQ(K<QLineEdit>("AdvEditJM")->text(), "op.");
    EXPECT_TRUE(K<QLineEdit>("AdvEditNazwa")->hasFocus());
    EXPECT_TRUE(K<QPushButton>("ButtonZapisz")->isEnabled());
    // "Zmien" needs a selected line, and none is selected after adding.
    EXPECT_FALSE(K<QPushButton>("BitBtnZmien")->isEnabled());

    // Selecting a line copies its values back into the line's controls and enables changing and
    // removing it.
    Lista()->selectionModel()->select(Lista()->model()->index(1, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(K<QLineEdit>("AdvEditNazwa")->text(), "Ibuprom");
    EXPECT_EQ(K<QComboBox>("AdvOfficeComboBoxOdplatnosc")->currentText(), "30%");
    EXPECT_TRUE(K<QPushButton>("BitBtnZmien")->isEnabled());
    EXPECT_TRUE(K<QPushButton>("BitBtnUsunLek")->isEnabled());
    K<QLineEdit>("AdvEditNazwa")->setText(QStringLiteral("Ibuprom Max"));
    K<QPushButton>("BitBtnZmien")->click();
    EXPECT_EQ(Wiersze(), (QStringList{"Apap", "Ibuprom Max"}));
    // After "Zmien", the changed line stays selected in place, at row 1.
    EXPECT_EQ(Lista()->selectionModel()->selectedRows().value(0).row(), 1);

    // Each removal asks the same question; "No" keeps both lines and "Yes" removes the selected
    // one.
    DialogService::scriptAnswers({DialogService::No});
    K<QPushButton>("BitBtnUsunLek")->click();
    EXPECT_EQ(Wiersze().size(), 2);
    DialogService::scriptAnswers({DialogService::Yes});
    K<QPushButton>("BitBtnUsunLek")->click();
    EXPECT_EQ(Wiersze(), QStringList{"Apap"});
    EXPECT_EQ(DialogService::shownTexts(),
              (QStringList{"Czy chcesz usunąć wybrany lek?", "Czy chcesz usunąć wybrany lek?"}));

    WpiszLek(QString());
    // Focus is moved away on purpose, so that the refusal visibly returns it to the name field.
    K<QLineEdit>("AdvEditIlosc")->setFocus();
    K<QPushButton>("BitBtnDodaj")->click();
    EXPECT_EQ(DialogService::shownTexts().last(), "Wypełnij pole [Nazwa leku]");
    EXPECT_EQ(m_okno->focusWidget(), K<QLineEdit>("AdvEditNazwa")) << "the refusal goes to its field";
    // "Wyczysc" clears the line's fields, here the dosage that WpiszLek set.
    K<QPushButton>("BitBtnWyczysc")->click();
    EXPECT_EQ(K<QLineEdit>("AdvOfficeComboBoxDawkowanie")->text(), "");
}

TEST_F(TFormDaneReceptyTest, PatientWithoutRefundRightsIsAskedFor100Percent)
{
    for (const auto odpowiedz : {DialogService::No, DialogService::Yes}) {
        // The true argument marks the patient as lacking refund rights for this opening.
        Otworz(_ReceptaInfo(), true);
        // Clears the texts and answers left by the previous pass, so each pass sees only its own
        // question.
        DialogService::reset();
        DialogService::scriptAnswers({odpowiedz});
        WpiszLek(QStringLiteral("Apap"), QStringLiteral("R"));
        K<QPushButton>("BitBtnDodaj")->click();
        EXPECT_EQ(DialogService::shownTexts(),
                  QStringList{"Pacjent nie ma uprawnień do refundacji. Czy zmienić odpłatność na 100%!"});
        ASSERT_EQ(m_okno->Recepta().LiczbaLekow(), 1);
        // In both passes the line is added. "Yes" changes its payment to "100%", while "No" keeps
        // the "R" that was entered.
        EXPECT_EQ(m_okno->Recepta().Lek(0).odplatnosc, odpowiedz == DialogService::Yes ? "100%" : "R");
        m_okno->hide();
    }
}

TEST_F(TFormDaneReceptyTest, TemplateMenuAddsAllSevenDrugs)
{
    // Seven templates share one group, and an eighth in another group must not be added by the
    // first group's item.
    for (int i = 1; i <= 7; ++i) {
        DodajDoGrupy(QStringLiteral("Siedem"), QStringLiteral("Lek %1").arg(i));
    }
    DodajDoGrupy(QStringLiteral("Inny"), QStringLiteral("Obcy"));
    Otworz(_ReceptaInfo());
    auto *menu = K<QMenu>("PopupMenuSzablony");
    // Emitting aboutToShow builds the menu's items without showing it on screen.
    emit menu->aboutToShow();
    QStringList pozycje;
    for (QAction *a : menu->actions()) {
        pozycje << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    // The menu lists "Inny" before "Siedem", even though the "Siedem" templates were stored first,
    // and ends with a separator and a help item.
    EXPECT_EQ(pozycje, (QStringList{"Inny", "Siedem", "-", "Jak utworzyć szablon?"}));
    // Item 1 is "Siedem", so exactly its seven drugs are added, and this counts as a change.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(Wiersze().size(), 7);
    EXPECT_TRUE(K<QPushButton>("ButtonZapisz")->isEnabled());
    EXPECT_TRUE(DialogService::shownTexts().isEmpty());

    // The help item shows one message, matched by its opening words only.
    menu->actions().last()->trigger();
    ASSERT_EQ(DialogService::shown().size(), 1);
    EXPECT_TRUE(DialogService::shown().first().text.startsWith("Aby utworzyć szablon(y):"));
}

TEST_F(TFormDaneReceptyTest, RpwPrescriptionShowsItsPanelAndTheAmountInWords)
{
    _ReceptaInfo r;
    // The prescription type "Rpw" alone is what shows the Rpw panel and its fields.
    r.typRecepty = QStringLiteral("Rpw");
    Otworz(r);
    EXPECT_TRUE(Widoczna("PanelReceptaRpw"));
    EXPECT_TRUE(K<QLabel>("PanelReceptaRpw")->text().contains("<b>Recepta Rpw</b>"));
    for (const char *nazwa : {"AdvEditIloscSubChemT",
                              "AdvEditIloscSubChem",
                              "AdvOfficeComboBoxJednostka",
                              "AdvOfficeCheckBoxPrzekroczonaDJ",
                              "AdvOfficeCheckBoxPrzekroczonaDD"}) {
        EXPECT_TRUE(Widoczna(nazwa)) << nazwa;
    }
    // The psychotropic tick box stays hidden on an Rpw prescription.
    EXPECT_FALSE(Widoczna("AdvOfficeCheckBoxLekPsychotropowy"));
    K<QComboBox>("AdvOfficeComboBoxJednostka")->setEditText(QStringLiteral("gramów"));
    // A decimal comma is read as such, so "2,25" becomes two and twenty-five hundredths in words,
    // followed by the unit.
    K<QLineEdit>("AdvEditIloscSubChem")->setText(QStringLiteral("2,25"));
    EXPECT_EQ(K<QLineEdit>("AdvEditIloscSubChemT")->text(), "dwa i dwadzieścia pięć setnych gramów");

    // Turning on Receptura swaps the quantity fields for the memo, while Cito becomes visible.
    K<QCheckBox>("AdvOfficeCheckBoxReceptura")->click();
    EXPECT_TRUE(Widoczna("MemoReceptura"));
    EXPECT_FALSE(Widoczna("AdvEditIloscSubChemT"));
    EXPECT_FALSE(Widoczna("AdvEditIlosc"));
    EXPECT_TRUE(Widoczna("AdvOfficeCheckBoxCito"));
    m_okno->hide();

    // A fresh prescription without the Rpw type hides the panel again, so no Rpw state carries
    // over on reopening.
    Otworz(_ReceptaInfo());
    EXPECT_FALSE(Widoczna("PanelReceptaRpw"));
}

TEST_F(TFormDaneReceptyTest, CalculatorResultReachesTheAmountInWords)
{
    _ReceptaInfo r;
    r.typRecepty = QStringLiteral("Rpw");
    Otworz(r);
    K<QComboBox>("AdvOfficeComboBoxJednostka")->setEditText(QStringLiteral("gramów"));
    auto *pole = K<PoleKalkulatora>("AdvEditIloscSubChem");
    // Setting the text fills the words at once; this is the starting value the calculator gets.
    pole->setText(QStringLiteral("1,5"));
    ASSERT_EQ(K<QLineEdit>("AdvEditIloscSubChemT")->text(), "jeden i pięć dziesiętnych gramów");

    // 1,5 × 3 by the buttons; OK writes 4,5 and the words follow.
    WKalkulatorze([](OknoKalkulatora *o) {
        for (const char *przycisk : {"PrzyciskMnoz", "Przycisk3", "ButtonOK"})
            o->findChild<QAbstractButton *>(QString::fromLatin1(przycisk))->click();
    });
    // OK makes PokazKalkulator return true and write 1,5 × 3 = 4,5 into the field.
    EXPECT_TRUE(pole->PokazKalkulator());
    EXPECT_EQ(pole->text(), "4,5");
    EXPECT_EQ(K<QLineEdit>("AdvEditIloscSubChemT")->text(), "cztery i pięć dziesiętnych gramów");

    // F4 opens it too; a division by zero gives no result and leaves the edit as it was.
    WKalkulatorze([](OknoKalkulatora *o) {
        QTest::keyClicks(o, QStringLiteral("/0"));
        EXPECT_FALSE(o->findChild<QPushButton *>(QStringLiteral("ButtonOK"))->isEnabled());
        QTest::keyClick(o, Qt::Key_Return);
        EXPECT_TRUE(o->isVisible()) << "Enter without a result";
        o->reject();
    });
    // F4 opens the same pop-up. The steps reject it, so the key click returns with the field and
    // the words unchanged.
    QTest::keyClick(pole, Qt::Key_F4);
    EXPECT_EQ(pole->text(), "4,5");
    EXPECT_EQ(K<QLineEdit>("AdvEditIloscSubChemT")->text(), "cztery i pięć dziesiętnych gramów");
}

TEST_F(TFormDaneReceptyTest, DrugChosenInTheDrugBaseFillsTheLine)
{
    // Writes a register file with a single drug into the test folder and connects the database
    // module to it, so the search has exactly one match.
    const QString rejestr = katalog.filePath(QStringLiteral("rejestr.db"));
    ASSERT_TRUE(GeneratorBazLekow::ZapiszRejestr(
        rejestr, {{"5900000000001", "Apap", "tabl.", "500 mg", "paracetamolum", "10", "szt.", "10 szt.", "OTC", "P"}}));
    ASSERT_TRUE(modul->PolaczLeki(rejestr));
    // Switched on for this test only and switched back off right after the blocking call returns.
    gKonfiguracja.Ustawienia.WylaczBLR = true;
    // The editor reaches the drug base through the global pointer, so a local form is installed
    // there for this test.
    TFormBazaLekow baza;
    FormBazaLekow = &baza;
    Otworz(_ReceptaInfo());
    auto *nazwa = K<QLineEdit>("AdvEditNazwa");
    nazwa->setText(QStringLiteral("Apa"));
    K<QLineEdit>("AdvOfficeComboBoxDawkowanie")->setText(QStringLiteral("3x1"));
    QString szukane;
    // Runs once the drug base's modal loop starts. It records the search text it was given,
    // filters, selects the first row and confirms, which closes the base.
    QTimer::singleShot(0, &baza, [&] {
        szukane = baza.findChild<QComboBox *>(QStringLiteral("AdvOfficeComboBoxNazwa"))->currentText();
        baza.ZmianaFiltru();
        auto *siatka = baza.findChild<QTableView *>(QStringLiteral("AdvStringGridLeki"));
        ASSERT_GT(siatka->model()->rowCount(), 0);
        siatka->selectRow(0);
        baza.findChild<QPushButton *>(QStringLiteral("AdvGlowButton2"))->click();
    });
    nazwa->setFocus();
    // Return in the name field opens the drug base, searching for the text typed so far, "Apa".
    QTest::keyClick(nazwa, Qt::Key_Return);
    FormBazaLekow = nullptr;
    gKonfiguracja.Ustawienia.WylaczBLR = false;
    EXPECT_EQ(szukane, "Apa");
    EXPECT_EQ(nazwa->text(), "Apap");
    EXPECT_EQ(K<QLineEdit>("AdvEditPostac")->text(), "tabl.");
    EXPECT_EQ(K<QLineEdit>("AdvEditDawka")->text(), "500 mg");
    EXPECT_EQ(K<QLineEdit>("AdvEditJM")->text(), "op.");
    EXPECT_EQ(K<QComboBox>("AdvOfficeComboBoxOdplatnosc")->currentText(), "100%");
    // Choosing a drug fills the line's fields and moves focus to "Dodaj", but adds no line yet.
    EXPECT_EQ(m_okno->focusWidget(), K<QPushButton>("BitBtnDodaj"));
    EXPECT_EQ(Wiersze().size(), 0);
}

TEST_F(TFormDaneReceptyTest, DosageDictionaryOfTheProfile)
{
    // The settings folder points into the test folder, with a trailing slash, for the profile's
    // dictionary files.
    gKonfiguracja.Foldery.FolderUstawien = katalog.path() + QLatin1Char('/');
    TFormSlownikWybor slownik;
    FormSlownikWybor = &slownik;
    Otworz(_ReceptaInfo());
    QString tytul;
    // Runs inside the dictionary's modal loop: it records the open tab's title and closes the
    // dialog.
    QTimer::singleShot(0, &slownik, [&] {
        auto *strony = slownik.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        tytul = strony->tabText(strony->currentIndex());
        slownik.findChild<QPushButton *>(QStringLiteral("BitBtnZamknij"))->click();
    });
    // This button opens the dictionary on its dosage tab.
    K<QToolButton>("SpeedButton1")->click();
    FormSlownikWybor = nullptr;
    gKonfiguracja.Foldery.FolderUstawien.clear();
    EXPECT_EQ(tytul, "Dawkowanie");
    // The profile's dosage dictionary was opened: the defaults it offered went there.
    EXPECT_TRUE(DataModuleFak->WczytajSlownik(QStringLiteral("DAWKOWANIE_7")));
    EXPECT_GT(gSlownikList.Liczba(), 0);
}

} // namespace
