/*
 * Checks TFormDaneLeku for the kinds "G", "W", "S" and "R": which controls each kind shows, the
 * refund panel, the Rpw and psychotropic boxes, the calculator, the realisation-date menu, the
 * keypad keys, the drug-base and dictionary pickers, the pack-size field, and what a save writes
 * or refuses. The fixture installs a fixed clock, writes the raw-material list into a temporary
 * folder and builds a fresh window for each test. Otworz opens a new line, and Edytuj loads a
 * stored record into the controls; both wait until the window is exposed. Windows opened modally
 * by the form are driven by zero-delay timers queued before the call that opens them, because that
 * call runs a nested event loop until they close. Global form pointers are set for a test and set
 * back to null at its end.
 */
#include "issuing/forms/TFormDaneLeku.h"
#include "../GeneratorBazLekow.h"
#include "../RecepturaTest.h"
#include "common/Clock.h"
#include "data/Globals.h"
#include "data/SL_SlownikList.h"
#include "data/TDataModuleFak.h"
#include "data/forms/TFormSlownikWybor.h"
#include "issuing/RekordLeku.h"
#include "issuing/WynikModalny.h"
#include "issuing/forms/TFormBazaLekow.h"
#include "issuing/forms/TFormZalecenia.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/DopasowanieDoEkranu.h"
#include "platform/widgets/OknoKalkulatora.h"
#include "platform/widgets/PoleDaty.h"
#include "platform/widgets/PoleKalkulatora.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"
#include "support/WpisanieDaty.h"
#include "support/ZachowanaWartosc.h"
#include "support/ZapisTestowy.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The fixed "now" for every test in this file; the default realisation date and the month menu
// count from it.
const QDateTime kTerazLeku(QDate(2025, 1, 31), QTime(10, 0));

class TFormDaneLekuTest : public ::testing::Test
{
protected:
    // Declared first, so it is built before and destroyed after every other member, the window
    // included.
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        Clock::setInstance(&m_zegar);
        QFile plik(m_katalog.filePath(QStringLiteral("surowce.txt")));
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
        plik.write(ListaSurowcow());
        plik.close();
        // Built after the clock is set and reset in TearDown before the clock is cleared, so the
        // window never outlives the fixed time.
        m_okno = std::make_unique<TFormDaneLeku>();
        m_okno->UstawPlikSurowcow(plik.fileName());
        m_okno->resize(900, 700);
    }
    void TearDown() override
    {
        m_okno.reset();
        Clock::setInstance(nullptr);
    }

    template <typename T>
    T *K(const char *nazwa)
    {
        T *k = m_okno->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }
    // Visibility relative to the window: a control counts as shown when it and its parents inside
    // the window are set visible, whatever the window's own state.
    bool Widoczna(const char *nazwa) { return K<QWidget>(nazwa)->isVisibleTo(m_okno.get()); }

    // NowaPozycja takes the prescription type first and the kind second; the type defaults to Rp.
    void Otworz(const QString &rodzaj, const QString &typ = QStringLiteral("Rp"))
    {
        m_okno->NowaPozycja(typ, rodzaj, ZapisBezBazy<DaneLeku::Linia>());
        m_okno->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_okno.get(), TestSupport::kCzekanieMs));
    }

    // The record is written into DaneLeku first, and EdytujPozycje then loads the controls from
    // it.
    void Edytuj(const NameValueList &rekord)
    {
        m_okno->DaneLeku() = rekord;
        m_okno->EdytujPozycje(ZapisBezBazy<DaneLeku::Linia>());
        m_okno->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_okno.get(), TestSupport::kCzekanieMs));
    }

    // A ready drug with a refund through NFZ and a future realisation date.
    static PozycjaLeku LekGotowy()
    {
        PozycjaLeku p;
        p.nazwa = QStringLiteral("Amotaks");
        p.postac = QStringLiteral("kaps.");
        p.dawka = QStringLiteral("500 mg");
        p.opakWielkosc = QStringLiteral("16");
        p.opakJedWielkosc = QStringLiteral("szt.");
        p.ilosc = QStringLiteral("2");
        p.dawkowanie = QStringLiteral("3x1");
        p.ean = QStringLiteral("5909990000028");
        p.odplatnosc = QStringLiteral("30%");
        // Index 0 comes back as the payer NFZ and index 11 as the entitlement index, as the
        // stored-line test checks.
        p.powod = 0;
        p.uprawnienia = 11;
        p.wazna365 = true;
        p.nieZamieniac = true;
        p.dataRealizacji = true;
        p.data = QDate(2025, 3, 1);
        p.informacjaDlaOsobyWydajacej = QStringLiteral("pilne");
        return p;
    }

    FixedClock m_zegar{kTerazLeku};
    QTemporaryDir m_katalog;
    std::unique_ptr<TFormDaneLeku> m_okno;
};

TEST_F(TFormDaneLekuTest, KindsCaptionAndVisibleControls)
{
    // One row per kind: the caption, then whether the dictionary button, the ready-drug tab, the
    // dose, the two tick boxes, Rpw, psychotropic and the information field are shown.
    struct Przypadek {
        const char *rodzaj;
        const char *tytul;
        bool slownik, dane, dawka, wazna365, nieZamieniac, rpw, psychotrop, informacja;
    };
    const Przypadek przypadki[] = {
        {"G", "Lek gotowy", true, true, true, true, true, true, true, true},
        {"W", "Wyrób medyczny", true, true, false, false, false, false, false, false},
        {"S",
         "Środek spożywczy specjalnego przeznaczenia żywieniowego",
         true,
         true,
         true,
         true,
         false,
         true,
         false,
         true},
        {"R", "Lek recepturowy", false, false, true, true, true, true, false, true},
    };
    // Before any line is opened the window carries the general caption.
    EXPECT_EQ(m_okno->windowTitle(), "Dane leku lub SSSPŻ");
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.rodzaj);
        Otworz(QString::fromLatin1(p.rodzaj));
        EXPECT_TRUE(m_okno->JestRodzaj(QLatin1Char(p.rodzaj[0])));
        EXPECT_EQ(m_okno->windowTitle(), QString::fromUtf8(p.tytul));
        auto *strony = K<QTabWidget>("PageControlDaneRecepty");
        // The two tabs exclude each other: a kind with dane shows TabSheetLekWyrob, any other
        // shows TabSheetReceptura, and the shown tab is also made current.
        EXPECT_EQ(strony->isTabVisible(strony->indexOf(K<QWidget>("TabSheetLekWyrob"))), p.dane);
        EXPECT_EQ(strony->isTabVisible(strony->indexOf(K<QWidget>("TabSheetReceptura"))), !p.dane);
        EXPECT_EQ(strony->currentWidget()->objectName(), p.dane ? "TabSheetLekWyrob" : "TabSheetReceptura");
        EXPECT_EQ(Widoczna("ButtonSlownikLekow"), p.slownik);
        // The dose field sits on the ready-drug tab, so for "R" it is hidden even though its dawka
        // is true.
        EXPECT_EQ(Widoczna("AdvEditDawka"), p.dawka && p.dane);
        EXPECT_EQ(Widoczna("AdvOfficeCheckBoxWazna365"), p.wazna365);
        EXPECT_EQ(Widoczna("AdvOfficeCheckBoxNieZamieniac"), p.nieZamieniac);
        EXPECT_EQ(Widoczna("AdvOfficeCheckBoxRpw"), p.rpw);
        EXPECT_EQ(Widoczna("AdvOfficeCheckBoxPsychotrop"), p.psychotrop);
        EXPECT_EQ(Widoczna("AdvEditInformacjaDlaOsobyWydajacej"), p.informacja);
        // RpwMozliwa must agree with the Rpw box's visibility for every kind.
        EXPECT_EQ(m_okno->RpwMozliwa(), p.rpw);
        EXPECT_FALSE(m_okno->DoPrzygotowania());
        // On a new line the payer and date fields start hidden.
        EXPECT_FALSE(Widoczna("AdvOfficeComboBoxPowod"));
        EXPECT_FALSE(Widoczna("AdvDateTimePickerDataRealizacji"));
        // Hidden before the next kind, so Otworz shows and exposes the window again.
        m_okno->hide();
    }
}

TEST_F(TFormDaneLekuTest, ListsAndLabels)
{
    auto *powod = K<QComboBox>("AdvOfficeComboBoxPowod");
    auto *uprawnienia = K<QComboBox>("AdvOfficeComboBoxUprawnienia");
    // The combos are filled when the window is built, before any line is opened, and match
    // RekordLeku's lists entry for entry.
    ASSERT_EQ(powod->count(), 32);
    ASSERT_EQ(uprawnienia->count(), 13);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(powod->itemText(i), RekordLeku::Platnicy().at(i));
    }
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(uprawnienia->itemText(i), RekordLeku::Uprawnienia().at(i));
    }
    EXPECT_EQ(uprawnienia->itemText(2), "BW - decyzji wójta (burmistrza, prezydenta) ");
    EXPECT_EQ(uprawnienia->itemText(12), "C - ciąża");
    EXPECT_EQ(K<QLabel>("LabelTylkoCyfry")->text(), "Tylko cyfry !!!!");
    EXPECT_EQ(K<QPushButton>("ButtonZapisz")->text(), "Zapisz [F5]");
    EXPECT_EQ(K<QPushButton>("Button6")->text(), "Anuluj");
    QStringList pozycje;
    // The menu's actions in order, so action 0 is one month and action 2 is three months, the
    // indexes the date test triggers.
    for (QAction *a : K<QMenu>("PopupMenuDaty")->actions()) {
        pozycje.append(a->text());
    }
    EXPECT_EQ(pozycje,
              (QStringList{"1 miesiąć", "2 miesiące", "3 miesiące", "4 miesiące", "5 miesięcy", "6 miesięcy"}));
}

TEST_F(TFormDaneLekuTest, NewCompoundedDrugOpensEmptyAtFullPrice)
{
    // A new "R" line: full price, an empty grid, one pack, no message and focus in the name.
    Otworz(QStringLiteral("R"));
    EXPECT_EQ(K<QComboBox>("AdvOfficeComboBoxOdplatnosc")->currentText(), "100%");
    EXPECT_EQ(K<QTableView>("AdvStringGridDane")->model()->rowCount(), 0);
    EXPECT_EQ(K<QComboBox>("AdvComboBoxRecepturaOpakowanieLiczba")->currentText(), "1");
    EXPECT_TRUE(DialogService::shownTexts().isEmpty());
    EXPECT_TRUE(K<QLineEdit>("AdvEditNazwa")->hasFocus());
}

TEST_F(TFormDaneLekuTest, RefundPanelFollowsLevelPayerAndEntitlement)
{
    Otworz(QStringLiteral("G"));
    auto *odplatnosc = K<QComboBox>("AdvOfficeComboBoxOdplatnosc");
    auto *powod = K<QComboBox>("AdvOfficeComboBoxPowod");
    auto *uprawnienia = K<QComboBox>("AdvOfficeComboBoxUprawnienia");
    auto *numer = K<QLineEdit>("AdvEditNumerDokumentu");

    // A refund below 100% shows the payer, which defaults to NFZ, and the entitlement at X, while
    // the document number stays hidden.
    odplatnosc->setCurrentText(QStringLiteral("30%"));
    EXPECT_TRUE(Widoczna("AdvOfficeComboBoxPowod"));
    EXPECT_EQ(powod->currentText(), "NFZ");
    EXPECT_EQ(uprawnienia->currentText(), "X");
    EXPECT_TRUE(Widoczna("AdvOfficeComboBoxUprawnienia"));
    EXPECT_FALSE(Widoczna("AdvEditNumerDokumentu"));

    // Entitlement index 11 brings the document number into view.
    uprawnienia->setCurrentIndex(11);
    EXPECT_TRUE(Widoczna("AdvEditNumerDokumentu"));
    numer->setText(QStringLiteral("ABC"));

    // A payer other than NFZ hides the entitlement; this one shows the number without the
    // document-type box, so the number panel moves into grid column 1.
    powod->setCurrentText(QStringLiteral("KP - Karta Polaka"));
    EXPECT_FALSE(Widoczna("AdvOfficeComboBoxUprawnienia"));
    EXPECT_FALSE(Widoczna("AdvComboBoxTypDokumetu"));
    EXPECT_TRUE(Widoczna("AdvEditNumerDokumentu"));
    auto *siatka = K<QGridLayout>("GridLayoutRefundacja");
    // activate places the widgets at once, so x() already reflects the new arrangement.
    siatka->activate();
    EXPECT_EQ(K<QWidget>("PanelNumerDokumentu")->x(), siatka->cellRect(0, 1).x());

    // With the document-type box shown, the number panel sits one column further on, in column 2.
    powod->setCurrentText(QStringLiteral("DE - Niemcy"));
    EXPECT_TRUE(Widoczna("AdvEditNumerDokumentu"));
    EXPECT_TRUE(Widoczna("AdvComboBoxTypDokumetu"));
    siatka->activate();
    EXPECT_EQ(K<QWidget>("PanelNumerDokumentu")->x(), siatka->cellRect(0, 2).x());

    // Back at 100%: payer and number are hidden, the typed number is cleared, the entitlement
    // returns to X and no payer is chosen (index -1).
    odplatnosc->setCurrentText(QStringLiteral("100%"));
    EXPECT_FALSE(Widoczna("AdvOfficeComboBoxPowod"));
    EXPECT_FALSE(Widoczna("AdvEditNumerDokumentu"));
    EXPECT_EQ(numer->text(), "");
    EXPECT_EQ(uprawnienia->currentText(), "X");
    EXPECT_EQ(powod->currentIndex(), -1);
}

TEST_F(TFormDaneLekuTest, RpwAndPsychotropicClicks)
{
    Otworz(QStringLiteral("G"), QStringLiteral("Rpw"));
    auto *rpw = K<QCheckBox>("AdvOfficeCheckBoxRpw");
    auto *psychotrop = K<QCheckBox>("AdvOfficeCheckBoxPsychotrop");
    // Opened as type Rpw, the Rpw box starts ticked with the total-quantity field shown.
    EXPECT_TRUE(rpw->isChecked());
    EXPECT_TRUE(Widoczna("AdvEditIloscSubChemT"));
    // Ticking psychotropic unticks Rpw and shows the quantity, the digits-only label, the unit and
    // the calculator field.
    psychotrop->click();
    EXPECT_FALSE(rpw->isChecked());
    EXPECT_TRUE(psychotrop->isChecked());
    EXPECT_TRUE(Widoczna("AdvEditIloscSubChemT"));
    EXPECT_TRUE(Widoczna("LabelTylkoCyfry"));
    EXPECT_TRUE(Widoczna("AdvOfficeComboBoxJednostka"));
    EXPECT_TRUE(Widoczna("AdvEditIloscSubChem"));
    rpw->click();
    EXPECT_TRUE(rpw->isChecked());
    EXPECT_FALSE(psychotrop->isChecked());
    // Unticking Rpw while psychotropic is off hides the total quantity again.
    rpw->click();
    EXPECT_FALSE(Widoczna("AdvEditIloscSubChemT"));
}

TEST_F(TFormDaneLekuTest, CalculatorCopiesIntoTheTotalQuantity)
{
    Otworz(QStringLiteral("G"), QStringLiteral("Rpw"));
    auto *kalkulator = K<QLineEdit>("AdvEditIloscSubChem");
    auto *ilosc = K<QLineEdit>("AdvEditIloscSubChemT");
    // The calculator field starts at 0 and the total quantity empty.
    EXPECT_EQ(kalkulator->text(), "0");
    EXPECT_EQ(ilosc->text(), "");
    kalkulator->clear();
    // The x is not taken, and the digits are copied into the total quantity as they are typed;
    // Enter then evaluates and trims the trailing zeros, 12,50000 to 12,5, in both fields.
    QTest::keyClicks(kalkulator, QStringLiteral("12,50000x"));
    EXPECT_EQ(kalkulator->text(), "12,50000");
    EXPECT_EQ(ilosc->text(), "12,50000");
    kalkulator->setFocus();
    QTest::keyClick(kalkulator, Qt::Key_Return);
    EXPECT_EQ(kalkulator->text(), "12,5");
    EXPECT_EQ(ilosc->text(), "12,5");
    EXPECT_FALSE(m_okno->Wypelnianie());
}

TEST_F(TFormDaneLekuTest, CalculatorPopUpResultReachesTheTotalQuantity)
{
    Otworz(QStringLiteral("G"), QStringLiteral("Rpw"));
    auto *kalkulator = K<PoleKalkulatora>("AdvEditIloscSubChem");
    // Re-queues itself on each pass of the event loop until the calculator is the active modal
    // window, then types 10/3 and Enter; if it stays open, the failure is recorded and the window
    // closed so trigger can return.
    std::function<void()> kroki = [&kroki] {
        auto *okno = qobject_cast<OknoKalkulatora *>(QApplication::activeModalWidget());
        if (!okno || !okno->isVisible()) {
            QTimer::singleShot(0, kroki);
            return;
        }
        QTest::keyClicks(okno, QStringLiteral("10/3"));
        QTest::keyClick(okno, Qt::Key_Enter);
        if (okno->isVisible()) {
            ADD_FAILURE() << "the calculator stayed open";
            okno->reject();
        }
    };
    QTimer::singleShot(0, kroki);
    // trigger runs the pop-up's loop, and the steps above run inside it; 10/3 comes back with five
    // decimals, 3,33333, in both fields.
    kalkulator->PrzyciskKalkulatora()->trigger();
    EXPECT_EQ(kalkulator->text(), "3,33333");
    EXPECT_EQ(K<QLineEdit>("AdvEditIloscSubChemT")->text(), "3,33333");
}

TEST_F(TFormDaneLekuTest, RealisationDateAndMonthMenu)
{
    Otworz(QStringLiteral("G"));
    auto *data = K<PoleDaty>("AdvDateTimePickerDataRealizacji");
    // Before the box is ticked, the date already holds today's date from the fixed clock.
    EXPECT_EQ(data->date(), kTerazLeku.date());
    QTest::mouseClick(K<QCheckBox>("AdvOfficeCheckBoxDataRealizacji"), Qt::LeftButton);
    EXPECT_TRUE(Widoczna("AdvDateTimePickerDataRealizacji"));
    EXPECT_TRUE(Widoczna("SpeedButtonDataRealizacjiPrzesun"));
    // Three months from the last day of January gives the last day of April, the month end rather
    // than a day past it.
    K<QMenu>("PopupMenuDaty")->actions().at(2)->trigger();
    EXPECT_EQ(data->date(), QDate(2025, 4, 30));
    // With the clock moved to a leap year, one month from the last day of January gives the 29th
    // of February; the field held an April date, so the menu counts from Clock's now and not from
    // the field.
    m_zegar.set(QDateTime(QDate(2024, 1, 31), QTime(8, 0)));
    K<QMenu>("PopupMenuDaty")->actions().at(0)->trigger();
    EXPECT_EQ(data->date(), QDate(2024, 2, 29));
    QTest::mouseClick(K<QCheckBox>("AdvOfficeCheckBoxDataRealizacji"), Qt::LeftButton);
    EXPECT_FALSE(Widoczna("AdvDateTimePickerDataRealizacji"));
}

// The realisation date typed into its field, reached by Tab from its tick box, is the one the line is
// saved with and P1 is sent, in every way a user writes it and whether the save is asked for by F5 in
// the field or by a click on "Zapisz [F5]".
TEST_F(TFormDaneLekuTest, TheRealisationDateTypedIsTheOneSaved)
{
    PozycjaLeku lek = LekGotowy();
    // Stored without a realisation date, so each round ticks the box itself.
    lek.dataRealizacji = false;
    const NameValueList rekord = RekordLeku::Zapisz(lek);
    m_okno->UstawJestKodPlatnika(true);
    for (const bool klawisz : {true, false}) {
        for (const auto &p : WpisanieDaty::kTeksty) {
            SCOPED_TRACE(std::string(p.tekst) + (klawisz ? ", F5" : ", a click on Zapisz"));
            // Each round reloads the record, so a date typed in one round never carries into the
            // next.
            Edytuj(rekord);
            QApplication::setActiveWindow(m_okno.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(m_okno.get(), TestSupport::kCzekanieMs));
            QTest::mouseClick(K<QCheckBox>("AdvOfficeCheckBoxDataRealizacji"), Qt::LeftButton);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // WpisanieDaty::Wpisz is given no widget, so this assertion guards where its keys go.
            ASSERT_EQ(QApplication::focusWidget(), K<PoleDaty>("AdvDateTimePickerDataRealizacji"));
            WpisanieDaty::Wpisz(p.tekst);
            if (klawisz)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            else
                QTest::mouseClick(K<QPushButton>("ButtonZapisz"), Qt::LeftButton);
            ASSERT_TRUE(m_okno->Zapisano()) << DialogService::shownTexts().join(u'|').toStdString();
            // Saved as yyyyMMdd; each text in WpisanieDaty::kTeksty comes with the date it must
            // give.
            EXPECT_EQ(m_okno->DaneLeku().value(QStringLiteral("data_realizacji")), p.data.toString(u"yyyyMMdd"));
        }
    }
}

TEST_F(TFormDaneLekuTest, KeypadKeysOnThePackCount)
{
    Otworz(QStringLiteral("G"));
    auto *ilosc = K<QLineEdit>("AdvEditIlosc");
    ilosc->setFocus();
    // Keypad minus on a count of 1 leaves it at 1; two pluses then give 3.
    QTest::keyClick(ilosc, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(ilosc->text(), "1");
    QTest::keyClick(ilosc, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(ilosc, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(ilosc->text(), "3");
    // A control that takes no text lets the keys change the count.
    auto *rpw = K<QCheckBox>("AdvOfficeCheckBoxRpw");
    rpw->setFocus();
    QTest::keyClick(rpw, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(ilosc->text(), "2");
    // So does a drop-down the user types nothing into.
    auto *odplatnosc = K<QComboBox>("AdvOfficeComboBoxOdplatnosc");
    ASSERT_FALSE(odplatnosc->isEditable());
    odplatnosc->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), odplatnosc);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(ilosc->text(), "3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(ilosc->text(), "2");
    // In the dosage the minus is typed.
    auto *dawkowanie = K<QLineEdit>("AdvOfficeComboBoxDawkowanie");
    dawkowanie->setFocus();
    QTest::keyClick(dawkowanie, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(dawkowanie->text(), "-");
    EXPECT_EQ(ilosc->text(), "2");
    // Not a whole number: the key passes on.
    ilosc->setText(QStringLiteral("1 op."));
    ilosc->setFocus();
    // Caret at the end, so the passed-on minus lands after the text.
    ilosc->end(false);
    QTest::keyClick(ilosc, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(ilosc->text(), "1 op.-");
}

TEST_F(TFormDaneLekuTest, EnterInTheNameOpensTheDrugBaseAndCancelChangesNothing)
{
    TFormBazaLekow baza;
    // The form opens the base through the global pointer, which is set back to null while baza is
    // still alive.
    FormBazaLekow = &baza;
    Otworz(QStringLiteral("W"));
    auto *nazwa = K<QLineEdit>("AdvEditNazwa");
    nazwa->setText(QStringLiteral("amo"));
    K<QLineEdit>("AdvOfficeComboBoxDawkowanie")->setText(QStringLiteral("1x1"));
    QString szukane;
    bool otwarta = false;
    // Runs inside the base's loop: notes that it is shown and what it searches for, then cancels.
    QTimer::singleShot(0, &baza, [&] {
        otwarta = baza.isVisible();
        szukane = baza.findChild<QComboBox *>(QStringLiteral("AdvOfficeComboBoxNazwa"))->currentText();
        baza.reject();
    });
    nazwa->setFocus();
    // Return in the name opens the base with the name as its search; for a "W" line it offers only
    // medical devices, and a cancel leaves name and dosage as they were.
    QTest::keyClick(nazwa, Qt::Key_Return);
    FormBazaLekow = nullptr;
    EXPECT_TRUE(otwarta);
    EXPECT_EQ(szukane, "amo");
    EXPECT_TRUE(baza.TylkoWyroby());
    EXPECT_EQ(nazwa->text(), "amo");
    EXPECT_EQ(K<QLineEdit>("AdvOfficeComboBoxDawkowanie")->text(), "1x1");
    EXPECT_TRUE(m_okno->isVisible());
}

TEST_F(TFormDaneLekuTest, DosageDictionaryOfTheProfileFillsTheDosage)
{
    // An empty practice database file, connected and held as DataModuleFak for the scope of the
    // test.
    TDataModuleFak modul{gKonfiguracja.Ustawienia};
    const QString plik = m_katalog.filePath(QStringLiteral("praktyka.rec"));
    ASSERT_TRUE(TestSupport::writeAll(plik, QByteArray()));
    ASSERT_TRUE(Udany(modul.PolaczBaze(plik, QStringLiteral("klucz"))));
    const TestSupport::ZachowanaWartosc modulDanych(DataModuleFak, &modul);
    gKonfiguracja.Foldery.FolderUstawien = m_katalog.path() + QLatin1Char('/');
    TFormSlownikWybor slownik;
    FormSlownikWybor = &slownik;
    // Set before the line is opened; the picker then uses the dosage dictionary stored under
    // DAWKOWANIE_7, as checked below.
    m_okno->UstawNumerSlownikaDawkowania(7);
    Otworz(QStringLiteral("G"));
    auto *dawkowanie = K<QLineEdit>("AdvOfficeComboBoxDawkowanie");
    QString wybrany;
    // First Zamknij, which must keep the old text, then Wybierz, which puts the clicked first
    // entry into the dosage.
    for (const bool ok : {false, true}) {
        QTimer::singleShot(0, &slownik, [&] {
            auto *lista = slownik.findChild<QTreeView *>(QStringLiteral("ListViewWizyty"));
            const QModelIndex pierwszy = lista->model()->index(0, 0);
            wybrany = pierwszy.data().toString();
            // A real click on the first row's rectangle selects it before the button is pressed.
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(pierwszy).center());
            slownik.findChild<QPushButton *>(ok ? QStringLiteral("BitBtnWybierz") : QStringLiteral("BitBtnZamknij"))
                ->click();
        });
        dawkowanie->setText(QStringLiteral("stare"));
        K<QToolButton>("SpeedButton1")->click();
        EXPECT_EQ(dawkowanie->text(), ok ? wybrany : QStringLiteral("stare"));
    }
    // The dictionary had an entry, so the Wybierz round compared against real text.
    EXPECT_FALSE(wybrany.isEmpty());
    // The picker opened the profile's dosage dictionary: its defaults were stored under that type.
    EXPECT_TRUE(modul.WczytajSlownik(QStringLiteral("DAWKOWANIE_7")));
    EXPECT_GT(gSlownikList.Liczba(), 0);
    FormSlownikWybor = nullptr;
    gKonfiguracja.Foldery.FolderUstawien.clear();
}

TEST_F(TFormDaneLekuTest, EntryPointsFillFromTheChosenDrugAndReturnOnlyASavedLine)
{
    wrLekDane lek;
    lek.nazwa = QStringLiteral("Apap");
    lek.postac = QStringLiteral("tabl.");
    lek.dawka = QStringLiteral("500 mg");
    lek.ean = QStringLiteral("5900000000001");
    lek.wielkosc = QStringLiteral("10");
    lek.jednostkaWielkosci = QStringLiteral("szt.");
    lek.dostepnosc = QStringLiteral("OTC");
    QString nazwa;
    // Queued before Dodaj, which keeps the window open until it closes: reads the name filled from
    // lek, adds a dosage and saves; reject runs only if the save left the window open.
    QTimer::singleShot(0, m_okno.get(), [&] {
        nazwa = K<QLineEdit>("AdvEditNazwa")->text();
        K<QLineEdit>("AdvOfficeComboBoxDawkowanie")->setText(QStringLiteral("1x1"));
        K<QPushButton>("ButtonZapisz")->click();
        if (m_okno->isVisible())
            m_okno->reject();
    });
    // Dodaj returns a line only for a save; true and 7 come back as JestKodPlatnika and the
    // dictionary number.
    const std::optional<DaneLeku::Linia> linia =
        m_okno->Dodaj(QStringLiteral("Rp"), QStringLiteral("G"), lek, true, 7, ZapisBezBazy<DaneLeku::Linia>());
    EXPECT_EQ(nazwa, "Apap");
    ASSERT_TRUE(linia.has_value()) << DialogService::shownTexts().join(u'|').toStdString();
    EXPECT_EQ(linia->typ, "Rp");
    EXPECT_EQ(linia->rekord.value("lek_nazwa"), "Apap");
    EXPECT_EQ(linia->rekord.value("lek_dawkowanie"), "1x1");
    // The returned record matches what the window holds after the save.
    EXPECT_EQ(linia->rekord.text(), m_okno->DaneLeku().text());
    EXPECT_TRUE(m_okno->JestKodPlatnika());
    EXPECT_EQ(m_okno->NumerSlownikaDawkowania(), 7);

    // The stored line comes back into the controls; closing hands back nothing.
    QTimer::singleShot(0, m_okno.get(), [&] {
        nazwa = K<QLineEdit>("AdvEditNazwa")->text();
        m_okno->reject();
    });
    // Edytuj loads the record's text into the controls; closing without a save returns no line but
    // leaves edit mode on, with false and 3 taken as the payer-code flag and the dictionary
    // number.
    EXPECT_FALSE(m_okno->Edytuj(linia->rekord.text(), false, 3, ZapisBezBazy<DaneLeku::Linia>()).has_value());
    EXPECT_EQ(nazwa, "Apap");
    EXPECT_TRUE(m_okno->TrybEdycji());
    EXPECT_FALSE(m_okno->JestKodPlatnika());
    EXPECT_EQ(m_okno->NumerSlownikaDawkowania(), 3);
}

// Picks the drug of that name in the drug base opened by "&Słownik".
void WybierzZBazy(TFormDaneLeku &okno, TFormBazaLekow &baza, const QString &nazwa)
{
    // Queued before the click that opens the base: filters by name, selects the first row whose
    // column 2 contains it and presses AdvGlowButton2; with no match, the failure is recorded and
    // the base cancelled so the click returns.
    QTimer::singleShot(0, &baza, [&baza, nazwa] {
        baza.UstawNazwe(nazwa);
        baza.ZmianaFiltru();
        auto *siatka = baza.findChild<QTableView *>(QStringLiteral("AdvStringGridLeki"));
        for (int w = 0; w < siatka->model()->rowCount(); ++w) {
            if (siatka->model()->index(w, 2).data().toString().contains(nazwa)) {
                siatka->selectRow(w);
                baza.findChild<QPushButton *>(QStringLiteral("AdvGlowButton2"))->click();
                return;
            }
        }
        ADD_FAILURE() << "not found: " << nazwa.toStdString();
        baza.reject();
    });
    okno.findChild<QPushButton *>(QStringLiteral("ButtonSlownikLekow"))->click();
}

TEST_F(TFormDaneLekuTest, DrugChosenAgainReplacesTheLineAndRpwAvailabilityIsAnnounced)
{
    TDataModuleFak modul{gKonfiguracja.Ustawienia};
    const QString rejestr = m_katalog.filePath(QStringLiteral("rejestr.db"));
    // A register of two drugs, one with OTC availability and one with Rpw, which the two choices
    // below pick.
    ASSERT_TRUE(GeneratorBazLekow::ZapiszRejestr(
        rejestr,
        {{"5900000000001", "Apap", "tabl.", "500 mg", "paracetamolum", "10", "szt.", "10 szt.", "OTC", "P"},
         {"5900000000009", "Morfina", "tabl.", "10 mg", "morphinum", "60", "szt.", "60 szt.", "Rpw", "P"}}));
    ASSERT_TRUE(modul.PolaczLeki(rejestr));
    const TestSupport::ZachowanaWartosc modulDanych(DataModuleFak, &modul);
    gKonfiguracja.Ustawienia.WylaczBLR = true;
    TFormBazaLekow baza;
    FormBazaLekow = &baza;

    Otworz(QStringLiteral("G"));
    K<QLineEdit>("AdvOfficeComboBoxDawkowanie")->setText(QStringLiteral("1x1"));
    // Count 3 and a dosage are set before choosing: the choice resets the count to 1 and the price
    // to 100% but keeps the dosage.
    K<QLineEdit>("AdvEditIlosc")->setText(QStringLiteral("3"));
    WybierzZBazy(*m_okno, baza, QStringLiteral("Apap"));
    EXPECT_EQ(K<QLineEdit>("AdvEditNazwa")->text(), "Apap");
    EXPECT_EQ(K<QLineEdit>("AdvEditPostac")->text(), "tabl.");
    EXPECT_EQ(K<QLineEdit>("AdvEditDawka")->text(), "500 mg");
    EXPECT_EQ(K<QLineEdit>("AdvEditEAN")->text(), "5900000000001");
    EXPECT_EQ(K<QLineEdit>("AdvEditIOpakWielkosc")->text(), "10");
    EXPECT_EQ(K<QLineEdit>("AdvEditIlosc")->text(), "1");
    EXPECT_EQ(K<QLineEdit>("AdvOfficeComboBoxDawkowanie")->text(), "1x1");
    EXPECT_EQ(K<QComboBox>("AdvOfficeComboBoxOdplatnosc")->currentText(), "100%");
    EXPECT_TRUE(DialogService::shownTexts().isEmpty()) << DialogService::shownTexts().join(u'|').toStdString();

    // Choosing again replaces the line; an Rpw drug ticks the box, shows the total quantity, sets
    // the prescription type to Rpw and asks for the quantity.
    WybierzZBazy(*m_okno, baza, QStringLiteral("Morfina"));
    EXPECT_EQ(K<QLineEdit>("AdvEditNazwa")->text(), "Morfina");
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{"Lek ma dostępność Rpw należy wypełnić pole [Całkowita ilość substancji chemicznej]!"});
    EXPECT_TRUE(K<QCheckBox>("AdvOfficeCheckBoxRpw")->isChecked());
    EXPECT_TRUE(Widoczna("AdvEditIloscSubChemT"));
    EXPECT_EQ(m_okno->ReceptaTyp(), "Rpw");

    FormBazaLekow = nullptr;
}

// An own-base drug whose package is a bare number comes in as that size with no unit, and the save
// asks for the unit instead of guessing one.
TEST_F(TFormDaneLekuTest, OwnBaseBareNumberPackageIsTheSizeAndTheSaveAsksForTheUnit)
{
    TDataModuleFak modul{gKonfiguracja.Ustawienia};
    const QString wlasna = m_katalog.filePath(QStringLiteral("wlasna.db"));
    // One own-base row whose package size is the bare number 20, with no unit.
    GeneratorBazLekow::WierszWlasny lek{};
    lek.idbl = 1;
    lek.nazwa = QStringLiteral("Gentamycyna");
    lek.iloscWOpakowaniu = QStringLiteral("20");
    lek.ilosc = QStringLiteral("1");
    ASSERT_TRUE(GeneratorBazLekow::ZapiszWlasna(wlasna, {lek}));
    ASSERT_TRUE(Udany(modul.ADOBaza.otworz(wlasna, QString(), false)));
    const TestSupport::ZachowanaWartosc modulDanych(DataModuleFak, &modul);
    gKonfiguracja.Ustawienia.WylaczBLR = true;
    TFormBazaLekow baza;
    FormBazaLekow = &baza;
    // The own-base box is ticked before the base opens, so the search looks there.
    baza.findChild<QCheckBox *>(QStringLiteral("AdvOfficeCheckBoxWlasna"))->setChecked(true);

    Otworz(QStringLiteral("G"));
    WybierzZBazy(*m_okno, baza, QStringLiteral("Gentamycyna"));
    EXPECT_EQ(K<QLineEdit>("AdvEditIOpakWielkosc")->text(), "20");
    EXPECT_EQ(K<QLineEdit>("AdvEditIOpakJedWielkosc")->text(), "");
    K<QLineEdit>("AdvOfficeComboBoxDawkowanie")->setText(QStringLiteral("1x1"));
    QTest::mouseClick(K<QPushButton>("ButtonZapisz"), Qt::LeftButton);
    // The save stops at the empty unit and puts the focus in it; once ml is typed, the save passes
    // and writes both fields.
    EXPECT_EQ(DialogService::shownTexts(), QStringList{"Wypełnij pole Opakowanie -> [Jednostka wielkości]!"});
    EXPECT_EQ(m_okno->focusWidget(), K<QLineEdit>("AdvEditIOpakJedWielkosc"));
    EXPECT_FALSE(m_okno->Zapisano());
    DialogService::reset();
    QTest::keyClicks(K<QLineEdit>("AdvEditIOpakJedWielkosc"), QStringLiteral("ml"));
    QTest::mouseClick(K<QPushButton>("ButtonZapisz"), Qt::LeftButton);
    EXPECT_TRUE(DialogService::shownTexts().isEmpty()) << DialogService::shownTexts().join(u'|').toStdString();
    ASSERT_TRUE(m_okno->Zapisano());
    EXPECT_EQ(m_okno->DaneLeku().value("lek_opakowanieWielkosc"), "20");
    EXPECT_EQ(m_okno->DaneLeku().value("lek_opakowanieWielkoscJednostka"), "ml");

    FormBazaLekow = nullptr;
}

// The size field takes a positive whole number in digits alone, however it is typed or pasted.
TEST_F(TFormDaneLekuTest, PackSizeFieldTakesDigitsAlone)
{
    Otworz(QStringLiteral("G"));
    QLineEdit *wielkosc = K<QLineEdit>("AdvEditIOpakWielkosc");
    // Keys typed one by one against the text left: signs, letters, blanks and commas are dropped,
    // so "1,5" gives 15; a leading zero is not taken, so 0 and 00 leave nothing; and eleven nines
    // are cut to nine.
    const struct {
        const char *wpisane, *pole;
    } wpisywane[] = {
        {"0", ""},
        {"00", ""},
        {"-5", "5"},
        {"+20", "20"},
        {"dwadziescia", ""},
        {"20 ", "20"},
        {"30 kaps.", "30"},
        {"99999999999", "999999999"},
        {"1,5", "15"},
    };
    for (const auto &p : wpisywane) {
        wielkosc->clear();
        QTest::keyClicks(wielkosc, QString::fromUtf8(p.wpisane));
        EXPECT_EQ(wielkosc->text(), QString::fromUtf8(p.pole)) << p.wpisane;
    }
    // Pasted text is taken whole or not at all.
    const struct {
        const char *wklejone, *pole;
    } wklejane[] = {{"dwadzieścia", ""}, {"30\tkaps.", ""}, {"0", ""}, {"-5", ""}, {"28", "28"}};
    for (const auto &p : wklejane) {
        wielkosc->clear();
        wielkosc->insert(QString::fromUtf8(p.wklejone));
        EXPECT_EQ(wielkosc->text(), QString::fromUtf8(p.pole)) << p.wklejone;
    }
}

// A stored line's size that is no positive whole number is shown as it is, can be corrected in
// place, and is only asked for when the line is saved.
TEST_F(TFormDaneLekuTest, StoredPackSizeThatIsNoSizeIsShownAsItIsAndAskedForOnSave)
{
    NameValueList rekord = RekordLeku::Zapisz(LekGotowy());
    // A size that is not a number comes in from the stored record, past the typing filter.
    rekord.setValue(QStringLiteral("lek_opakowanieWielkosc"), QStringLiteral("dwadzieścia"));
    m_okno->UstawJestKodPlatnika(true);
    Edytuj(rekord);
    QLineEdit *wielkosc = K<QLineEdit>("AdvEditIOpakWielkosc");
    EXPECT_EQ(wielkosc->text(), "dwadzieścia");
    EXPECT_TRUE(DialogService::shownTexts().isEmpty());

    QTest::mouseClick(K<QPushButton>("ButtonZapisz"), Qt::LeftButton);
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{"Wypełnij pole Opakowanie -> [Wielkość] - w to pole można wprowadzić tylko liczbę!"});
    EXPECT_TRUE(wielkosc->hasFocus());
    EXPECT_FALSE(m_okno->Zapisano());
    EXPECT_EQ(wielkosc->text(), "dwadzieścia");

    // The stored text can be edited down, and the field then takes digits again.
    QTest::keyClick(wielkosc, Qt::Key_End);
    QTest::keyClick(wielkosc, Qt::Key_Backspace);
    EXPECT_EQ(wielkosc->text(), "dwadzieści");
    wielkosc->selectAll();
    QTest::keyClicks(wielkosc, QStringLiteral("20"));
    EXPECT_EQ(wielkosc->text(), "20");
    DialogService::reset();
    QTest::mouseClick(K<QPushButton>("ButtonZapisz"), Qt::LeftButton);
    EXPECT_TRUE(DialogService::shownTexts().isEmpty()) << DialogService::shownTexts().join(u'|').toStdString();
    ASSERT_TRUE(m_okno->Zapisano());
    EXPECT_EQ(m_okno->DaneLeku().value("lek_opakowanieWielkosc"), "20");
}

TEST_F(TFormDaneLekuTest, ReactivationKeepsTheFields)
{
    Otworz(QStringLiteral("G"));
    K<QLineEdit>("AdvEditNazwa")->setText(QStringLiteral("Polopiryna"));
    K<QLineEdit>("AdvOfficeComboBoxDawkowanie")->setText(QStringLiteral("2x1"));
    // Hidden and shown again, the window keeps what was typed.
    m_okno->hide();
    m_okno->show();
    EXPECT_EQ(K<QLineEdit>("AdvEditNazwa")->text(), "Polopiryna");
    EXPECT_EQ(K<QLineEdit>("AdvOfficeComboBoxDawkowanie")->text(), "2x1");
}

TEST_F(TFormDaneLekuTest, StoredLineSavedUnchangedGivesTheSameRecord)
{
    PozycjaLeku p = LekGotowy();
    const NameValueList rekord = RekordLeku::Zapisz(p);
    m_okno->UstawJestKodPlatnika(true);
    Edytuj(rekord);
    EXPECT_TRUE(m_okno->TrybEdycji());
    EXPECT_EQ(K<QComboBox>("AdvOfficeComboBoxPowod")->currentText(), "NFZ");
    EXPECT_EQ(K<QComboBox>("AdvOfficeComboBoxUprawnienia")->currentIndex(), 11);
    EXPECT_TRUE(Widoczna("AdvDateTimePickerDataRealizacji"));
    // F5 in the name field saves; unchanged controls must give back exactly the stored record
    // text, with mrOk as the result and Rp as the type.
    QTest::keyClick(K<QLineEdit>("AdvEditNazwa"), Qt::Key_F5);
    EXPECT_TRUE(DialogService::shownTexts().isEmpty()) << DialogService::shownTexts().join(u'|').toStdString();
    EXPECT_TRUE(m_okno->Zapisano());
    EXPECT_EQ(m_okno->result(), mrOk);
    EXPECT_EQ(m_okno->DaneLeku().text(), rekord.text());
    EXPECT_EQ(m_okno->ReceptaTyp(), "Rp");
}

TEST_F(TFormDaneLekuTest, StoredPayerMatchingNoEntryOpensWithoutAPayer)
{
    NameValueList rekord = RekordLeku::Zapisz(LekGotowy());
    // An unknown payer code: the price level still loads and the payer box shows, but with nothing
    // selected.
    rekord.setValue(QStringLiteral("lek_refundacja_powod"), QStringLiteral("ZZ"));
    Edytuj(rekord);
    EXPECT_EQ(K<QComboBox>("AdvOfficeComboBoxOdplatnosc")->currentText(), "30%");
    EXPECT_TRUE(Widoczna("AdvOfficeComboBoxPowod"));
    EXPECT_EQ(K<QComboBox>("AdvOfficeComboBoxPowod")->currentIndex(), -1);
}

TEST_F(TFormDaneLekuTest, FailedCheckShowsItsMessageAndFocusesTheField)
{
    Otworz(QStringLiteral("G"));
    // On an empty new line the name fails first; its message is shown, it gets the focus and the
    // window stays open; Cancel then closes it with mrCancel, unsaved.
    QTest::mouseClick(K<QPushButton>("ButtonZapisz"), Qt::LeftButton);
    EXPECT_EQ(DialogService::shownTexts(), QStringList{"Wypełnij pole: Nazwa"});
    EXPECT_TRUE(K<QLineEdit>("AdvEditNazwa")->hasFocus());
    EXPECT_FALSE(m_okno->Zapisano());
    EXPECT_TRUE(m_okno->isVisible());
    // Cancel leaves it unsaved.
    QTest::mouseClick(K<QPushButton>("Button6"), Qt::LeftButton);
    EXPECT_FALSE(m_okno->Zapisano());
    EXPECT_EQ(m_okno->result(), mrCancel);
}

} // namespace

// The window owned by a main window in the middle of the screen stays whole on the screen each time
// it opens, fitted as the start-up has every window fitted, counting a title bar and borders as the
// 1280 x 800 window check does (40 px in height, 8 px in width), not only the frame this platform
// draws; a screen narrower than the window leaves it narrower.
TEST_F(TFormDaneLekuTest, ReopenedReadyDrugWindowStaysOnTheScreenWithItsFrame)
{
    // The fixture's window goes first, since this test builds its own with a parent main window.
    m_okno.reset();
    DopasowanieDoEkranu::Zainstaluj();
    // The scope guard uninstalls the fitting even when an ASSERT ends the test early.
    const auto odinstaluj = qScopeGuard([] { DopasowanieDoEkranu::Odinstaluj(); });
    QWidget glowne;
    glowne.resize(1000, 600);
    // The main window is centred on its screen's available area.
    glowne.move(glowne.screen()->availableGeometry().center() - glowne.rect().center());
    glowne.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&glowne, TestSupport::kCzekanieMs));
    TFormDaneLeku okno(&glowne);
    const QRect obszar = okno.screen()->availableGeometry();
    // The frame counted around the window's geometry: 4 px on each side and 36 at the top, so 4+4
    // across and 36+4 down.
    const QMargins ramka(4, 36, 4, 4);
    for (int otwarcie = 1; otwarcie <= 2; ++otwarcie) {
        SCOPED_TRACE(otwarcie);
        QRect zRamka;
        // Runs once the window is open: posted layout requests are sent first so the geometry is
        // final, then the framed rectangle is taken and the window rejected.
        QTimer::singleShot(0, &okno, [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            zRamka = okno.geometry().marginsAdded(ramka);
            okno.reject();
        });
        (void)okno.Dodaj(
            QStringLiteral("Rp"), QStringLiteral("G"), std::nullopt, true, 0, ZapisBezBazy<DaneLeku::Linia>());
        // A null rectangle means the timer never ran while the window was open.
        ASSERT_FALSE(zRamka.isNull());
        EXPECT_EQ(okno.windowTitle(), QStringLiteral("Lek gotowy"));
        // On both openings the framed rectangle must lie inside the screen's available area, so
        // the second opening is fitted again as well.
        EXPECT_TRUE(obszar.contains(zRamka))
            << zRamka.x() << "," << zRamka.y() << " " << zRamka.width() << "x" << zRamka.height();
    }
}
