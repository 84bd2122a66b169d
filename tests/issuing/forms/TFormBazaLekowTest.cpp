/*
 * Tests the drug-base window and its table model against small databases that GeneratorBazLekow
 * writes into a temporary directory: a drug register, a refund list and, in the derived fixture,
 * an own base. The fixture connects them through a TDataModuleFak and publishes it in the global
 * DataModuleFak pointer, which TearDown clears again. Tests drive the window through its public
 * calls (UstawTrybWyboru, UstawNazwe, ZmianaFiltru, Wybierz, Przegladaj) and through clicks and
 * keys on child widgets found by object name, and they count refreshes with a QSignalSpy on the
 * model's modelReset. Because Wybierz, Przegladaj and the editor run modal loops, the steps meant
 * to run inside them are queued in advance with QTimer::singleShot(0, ...).
 */
#include "issuing/forms/TFormBazaLekow.h"
#include "../GeneratorBazLekow.h"
#include "data/Globals.h"
#include "data/TDataModuleFak.h"
#include "issuing/LekiModel.h"
#include "issuing/WynikModalny.h"
#include "platform/widgets/DialogService.h"
#include "registers/forms/TFormLekDodaj.h"
#include "support/OknaTestowe.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace GeneratorBazLekow;

QList<wrLekDane> WierszeTrzechBaz()
{
    // Builds one row from each base. The own row is a recipe whose name holds <, > and &, the
    // register row carries a producer, and the refund row belongs to the RW base; CellsAndTester
    // derives its expected cells from these values.
    wrLekDane wlasny;
    wlasny.id = 3;
    wlasny.baza = QStringLiteral("Własna");
    wlasny.ean = QStringLiteral("5909990000011");
    wlasny.nazwa = QStringLiteral("Maść <cynkowa> & co");
    wlasny.grupa = QStringLiteral("dzieci");
    wlasny.tresc = QStringLiteral("Zinci oxydum 10,0");
    wlasny.receptura = true;
    wrLekDane rejestr;
    rejestr.baza = QStringLiteral("Rejestr leków");
    rejestr.ean = QStringLiteral("5909990000028");
    rejestr.nazwa = QStringLiteral("Łagodin");
    rejestr.substancja = QStringLiteral("paracetamolum");
    rejestr.dawka = QStringLiteral("500 mg");
    rejestr.opakowanie = QStringLiteral("30 szt.");
    rejestr.postac = QStringLiteral("tabl. powl.");
    rejestr.dostepnosc = QStringLiteral("OTC");
    rejestr.odplatnosc = QStringLiteral("-");
    rejestr.podmiot = QStringLiteral("Zakłady Żółwia");
    wrLekDane refundacja;
    refundacja.baza = QStringLiteral("RW");
    refundacja.ean = QStringLiteral("5909990000035");
    refundacja.nazwa = QStringLiteral("Igła do pena");
    refundacja.substancja = QStringLiteral("-");
    refundacja.dawka = QStringLiteral("0,25 mm");
    refundacja.opakowanie = QStringLiteral("100 szt.");
    refundacja.postac = QStringLiteral("szt.");
    refundacja.odplatnosc = QStringLiteral("30%");
    refundacja.doplata = QStringLiteral("12,40");
    return {wlasny, rejestr, refundacja};
}

TEST(LekiModel, CellsAndTester)
{
    LekiModel model;
    // In Fatal mode the tester aborts the test on the first inconsistency it finds in the model's
    // answers, including during the resets done by Ustaw.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    model.Ustaw(WierszeTrzechBaz());
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 7);
    auto komorka = [&](int w, int k) { return model.data(model.index(w, k)).toString(); };
    EXPECT_EQ(komorka(0, 0), "Własna");
    // Cells are HTML fragments with a bold first line and an optional italic second line; an own
    // row shows its group under the code, and a register row shows its producer there.
    EXPECT_EQ(komorka(0, 1), "<b>5909990000011</b><br><i>dzieci</i>");
    // Text from the row is HTML-escaped: "Maść <cynkowa> & co" becomes "Maść &lt;cynkowa&gt; &amp;
    // co".
    EXPECT_EQ(komorka(0, 2), "<b>Maść &lt;cynkowa&gt; &amp; co</b><br><i>Zinci oxydum 10,0</i>");
    EXPECT_EQ(komorka(0, 3), "");
    EXPECT_EQ(komorka(0, 4), "Receptura");
    EXPECT_EQ(komorka(1, 1), "<b>5909990000028</b><br><i>Zakłady Żółwia</i>");
    EXPECT_EQ(komorka(1, 2), "<b>Łagodin</b><br><i>paracetamolum</i>");
    EXPECT_EQ(komorka(1, 3), "<b>500 mg</b><br>30 szt.");
    // The RW base is shown as a two-line label, and column 6 puts the refund level above the bold
    // surcharge.
    EXPECT_EQ(komorka(2, 0), "Ref.<br>Wyroby med.");
    EXPECT_EQ(komorka(2, 6), "30%<br><b>12,40</b>");
    EXPECT_EQ(model.headerData(6, Qt::Horizontal).toString(), "Odpłatność\nDopłata");
    // An empty list resets the model back to zero rows.
    model.Ustaw({});
    EXPECT_EQ(model.rowCount(), 0);
}

class TFormBazaLekowTest : public ::testing::Test
{
protected:
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        const QString rejestr = m_katalog.filePath(QStringLiteral("rejestr.db"));
        const QString refundacja = m_katalog.filePath(QStringLiteral("refundacja.db"));
        // The register holds Apap and Witamina C, and the refund list holds one RW row named "Apap
        // plaster", so a search for "apap" finds two rows and a search for "witamina" finds one.
        ASSERT_TRUE(ZapiszRejestr(
            rejestr,
            {{"5900000000001",
              "Apap",
              "tabl.",
              "500 mg",
              "paracetamolum",
              "10",
              "szt.",
              "10 szt.",
              "OTC",
              "US Pharmacia"},
             {"5900000000002", "Witamina C", "tabl.", "200 mg", "acidum", "30", "szt.", "30 szt.", "OTC", "P"}}));
        ASSERT_TRUE(ZapiszRefundacje(
            refundacja,
            {{"RW", "5900000000003", "Apap plaster, szt., 1 szt.", "-", "1 szt.", "30%", "P", "1,00", "1", ""}}));
        ASSERT_TRUE(m_dm.PolaczLeki(rejestr));
        ASSERT_TRUE(m_dm.PolaczLekiRefundacja(refundacja));
        // The window reaches its data through this global, which is why TearDown nulls it before
        // m_dm is destroyed.
        DataModuleFak = &m_dm;
        // Cleared in every SetUp because the configuration is global.
        gKonfiguracja.Ustawienia.WylaczBLR = false;
    }

    void TearDown() override { DataModuleFak = nullptr; }

    template <typename T>
    T *Kontrolka(const char *nazwa)
    {
        // Returns nullptr when no child has that name and type, so callers dereference only names
        // the window is known to have.
        return m_okno.findChild<T *>(QString::fromLatin1(nazwa));
    }

    QTemporaryDir m_katalog;
    // m_dm is declared before m_okno, so it is built first and destroyed after the window.
    TDataModuleFak m_dm{gKonfiguracja.Ustawienia};
    TFormBazaLekow m_okno;
};

TEST_F(TFormBazaLekowTest, PickerReturnsACopyOfTheChosenDrug)
{
    // The choose button appears only in picking mode.
    EXPECT_FALSE(Kontrolka<QPushButton>("AdvGlowButton2")->isVisibleTo(&m_okno));
    m_okno.UstawTrybWyboru(true, 0);
    EXPECT_TRUE(Kontrolka<QPushButton>("AdvGlowButton2")->isVisibleTo(&m_okno));
    EXPECT_EQ(m_okno.windowTitle(), "Baza leków");
    m_okno.UstawNazwe(QStringLiteral("apap"));
    m_okno.open(); // the first activation searches
    auto *siatka = Kontrolka<QTableView>("AdvStringGridLeki");
    ASSERT_EQ(siatka->model()->rowCount(), 2);
    // The name column is 314 wide and rows are 44 high.
    EXPECT_EQ(siatka->columnWidth(2), 314);
    EXPECT_EQ(siatka->verticalHeader()->defaultSectionSize(), 44);
    EXPECT_FALSE(Kontrolka<QWidget>("AdvOfficeComboBoxOdplatnosc")->isVisibleTo(&m_okno));
    EXPECT_FALSE(Kontrolka<QPushButton>("AdvGlowButtonDodaj")->isEnabled());
    siatka->selectRow(1);
    QTest::mouseClick(Kontrolka<QPushButton>("AdvGlowButton2"), Qt::LeftButton);
    // Clicking choose with row 1 selected closes the window with mrYes and stores that row.
    EXPECT_EQ(m_okno.result(), mrYes);
    ASSERT_TRUE(m_okno.WybranyLek().has_value());
    const wrLekDane wybrany = *m_okno.WybranyLek();

    // A later search keeps the chosen copy.
    m_okno.UstawNazwe(QStringLiteral("witamina"));
    // The new search replaces the grid's rows, yet WybranyLek still equals the saved copy.
    m_okno.ZmianaFiltru();
    EXPECT_EQ(siatka->model()->rowCount(), 1);
    EXPECT_EQ(*m_okno.WybranyLek(), wybrany);
}

TEST_F(TFormBazaLekowTest, DevicesOnlyAndAMissingRegister)
{
    // Mode 1 lists medical devices only, so just the RW plaster row remains, and the refund-level
    // combo box becomes visible.
    m_okno.UstawTrybWyboru(true, 1);
    EXPECT_EQ(m_okno.windowTitle(), "Baza leków - [tylko wyroby medyczne]");
    EXPECT_TRUE(m_okno.TylkoWyroby());
    m_okno.ZmianaFiltru();
    EXPECT_EQ(Kontrolka<QTableView>("AdvStringGridLeki")->model()->rowCount(), 1);
    EXPECT_TRUE(Kontrolka<QWidget>("AdvOfficeComboBoxOdplatnosc")->isVisibleTo(&m_okno));

    // After the register is closed, a search names the missing base in a message and still lists
    // the refund row.
    m_dm.ADOLeki.zamknij();
    m_okno.UstawTrybWyboru(false, 0);
    m_okno.ZmianaFiltru();
    EXPECT_EQ(DialogService::shownTexts(), QStringList{"Brak aktualnej bazy: Rejestr leków."});
    EXPECT_EQ(Kontrolka<QTableView>("AdvStringGridLeki")->model()->rowCount(), 1);
}

TEST_F(TFormBazaLekowTest, PickerEntryPointSearchesAgainOnANameOrAnotherTypeAndReturnsTheChoice)
{
    auto *siatka = Kontrolka<QTableView>("AdvStringGridLeki");
    auto *nazwa = Kontrolka<QComboBox>("AdvOfficeComboBoxNazwa");
    int wiersze = -1;
    QString wybranyEan;
    // Queued before Wybierz so that it runs inside that call's modal loop: it records the row
    // count, selects row 1 and clicks choose.
    QTimer::singleShot(0, &m_okno, [&] {
        wiersze = siatka->model()->rowCount();
        siatka->selectRow(1);
        wybranyEan = siatka->model()->index(1, 1).data().toString();
        QTest::mouseClick(Kontrolka<QPushButton>("AdvGlowButton2"), Qt::LeftButton);
    });
    const std::optional<wrLekDane> lek = m_okno.Wybierz(0, QStringLiteral("apap"), true);
    EXPECT_EQ(wiersze, 2);
    ASSERT_TRUE(lek.has_value());
    // Column 1 holds HTML around the code, so the check is contains rather than equality.
    EXPECT_TRUE(wybranyEan.contains(lek->ean)) << qPrintable(wybranyEan);
    EXPECT_EQ(m_okno.windowTitle(), "Baza leków");

    // The same type without a name keeps the box and the list; closing chooses nothing.
    bool przycisk = false;
    QString tekst;
    QTimer::singleShot(0, &m_okno, [&] {
        przycisk = Kontrolka<QPushButton>("AdvGlowButton2")->isVisible();
        tekst = nazwa->currentText();
        wiersze = siatka->model()->rowCount();
        m_okno.reject();
    });
    // If Wybierz searched again, the refund row would be gone and two rows could not be seen, so a
    // count of 2 shows that no new search ran.
    m_dm.ADOLekiRefundacja.zamknij(); // a search now would lose the refund row
    EXPECT_FALSE(m_okno.Wybierz(0, std::nullopt, false).has_value());
    EXPECT_TRUE(przycisk);
    EXPECT_EQ(tekst, "apap");
    EXPECT_EQ(wiersze, 2);

    // Another type searches again: medical devices only, none left in the closed refund list.
    QTimer::singleShot(0, &m_okno, [&] {
        wiersze = siatka->model()->rowCount();
        m_okno.reject();
    });
    // Type 1 searches again; with the refund list closed, no device rows are left.
    EXPECT_FALSE(m_okno.Wybierz(1, std::nullopt, false).has_value());
    EXPECT_EQ(wiersze, 0);
    EXPECT_TRUE(m_okno.TylkoWyroby());
    EXPECT_EQ(m_okno.windowTitle(), "Baza leków - [tylko wyroby medyczne]");
}

TEST_F(TFormBazaLekowTest, BrowsingOffersNoChoice)
{
    // Browsing afterwards drops the picking mode set here: the choose button is hidden and the
    // title is the plain one.
    m_okno.UstawTrybWyboru(true, 2);
    bool przycisk = true;
    QTimer::singleShot(0, &m_okno, [&] {
        przycisk = Kontrolka<QPushButton>("AdvGlowButton2")->isVisible();
        m_okno.reject();
    });
    m_okno.Przegladaj();
    EXPECT_FALSE(przycisk);
    EXPECT_FALSE(m_okno.TylkoSrodkiSpozywcze());
    EXPECT_EQ(m_okno.windowTitle(), "Baza leków");
}

// The same window with an own drug base and the drug-template editor it opens.
class TFormBazaLekowWlasnaTest : public TFormBazaLekowTest
{
protected:
    void SetUp() override
    {
        TFormBazaLekowTest::SetUp();
        const QString plik = m_katalog.filePath(QStringLiteral("wlasna.db"));
        // The own base holds Amol, Betadine and Cerutin, and the second refund list holds a single
        // RL insulin row at the "bezpłatny" level.
        ASSERT_TRUE(ZapiszWlasna(plik,
                                 {{1, "Amol", "", "krople", "", "", "", "1", "", "100%", ""},
                                  {2, "Betadine", "", "płyn", "", "", "", "1", "", "100%", ""},
                                  {3, "Cerutin", "", "tabl.", "", "", "", "1", "", "100%", ""}}));
        ASSERT_TRUE(m_dm.ADOBaza.otworz(plik, QString(), false));
        const QString refundacja = m_katalog.filePath(QStringLiteral("refundacja2.db"));
        ASSERT_TRUE(ZapiszRefundacje(refundacja,
                                     {{"RL",
                                       "5900000000004",
                                       "Insulina, roztw., 100 j.m./ml",
                                       "insulinum",
                                       "10 ml",
                                       "bezpłatny",
                                       "P",
                                       "0,00",
                                       "12.3, Insuliny",
                                       "Cukrzyca"}}));
        ASSERT_TRUE(m_dm.PolaczLekiRefundacja(refundacja));
        // The editor window is kept as a separate test window and closed again in TearDown.
        okna.Osobne(FormLekDodaj);
    }

    void TearDown() override
    {
        okna.Zamknij();
        TFormBazaLekowTest::TearDown();
    }

    // Runs akcja inside the editor's modal loop once the editor is shown.
    static void WEdytorze(std::function<void(TFormLekDodaj *)> akcja)
    {
        // FormLekDodaj is the timer's context object. Queued before the click that opens the
        // editor modally, the action runs inside the editor's loop once control reaches it.
        QTimer::singleShot(0, FormLekDodaj, [akcja] { akcja(FormLekDodaj); });
    }

    static void ZapiszNazwe(const QString &nazwa)
    {
        WEdytorze([nazwa](TFormLekDodaj *e) {
            e->findChild<QLineEdit *>(QStringLiteral("AdvEditNazwa"))->setText(nazwa);
            // Button3 saves: the tests check Zapisano afterwards.
            QTest::mouseClick(e->findChild<QPushButton *>(QStringLiteral("Button3")), Qt::LeftButton);
        });
    }

    QString NazwaWiersza(int wiersz)
    {
        // Column 2 holds the name wrapped in HTML, so callers compare with contains.
        return Kontrolka<QTableView>("AdvStringGridLeki")->model()->index(wiersz, 2).data().toString();
    }

    int BiezacyWiersz() { return Kontrolka<QTableView>("AdvStringGridLeki")->currentIndex().row(); }

    void PokazWlasna()
    {
        // Refreshing on activation is turned off first, and clicking the own-base box then lists
        // only the own base.
        m_okno.UstawOdswiezPrzyAktywacji(false);
        m_okno.show();
        Kontrolka<QCheckBox>("AdvOfficeCheckBoxWlasna")->click();
    }

    OknaTestowe okna;
};

// Waits until the debounce timer has fired.
void CzekajNaTimer(QTimer *timer)
{
    // Fails the test if the timer is still running after kCzekanieMs.
    ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, TestSupport::kCzekanieMs));
}

TEST_F(TFormBazaLekowTest, TypingRefreshesOnceAfterTheLastKeyAndEnterAtOnce)
{
    m_okno.show();
    auto *timer = m_okno.findChild<QTimer *>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    QSignalSpy odswiezenia(Kontrolka<QTableView>("AdvStringGridLeki")->model(), &QAbstractItemModel::modelReset);
    QLineEdit *nazwa = Kontrolka<QComboBox>("AdvOfficeComboBoxNazwa")->lineEdit();
    // Three typed characters only start the debounce timer; the single refresh comes when it
    // fires.
    QTest::keyClicks(nazwa, QStringLiteral("amo"));
    EXPECT_EQ(odswiezenia.count(), 0);
    EXPECT_TRUE(timer->isActive());
    CzekajNaTimer(timer);
    EXPECT_EQ(odswiezenia.count(), 1);

    QTest::keyClick(nazwa, Qt::Key_Backspace);
    // Backspace restarts the timer and Enter refreshes at once (count 2) without stopping it, so
    // its later firing refreshes again (count 3).
    QTest::keyClick(nazwa, Qt::Key_Return);
    EXPECT_EQ(odswiezenia.count(), 2);
    CzekajNaTimer(timer);
    EXPECT_EQ(odswiezenia.count(), 3);
}

TEST_F(TFormBazaLekowTest, F5ChoosesTheCurrentRowOnlyWhenThereIsOne)
{
    m_okno.UstawTrybWyboru(true, 0);
    m_okno.UstawNazwe(QStringLiteral("zzz"));
    m_okno.show();
    auto *siatka = Kontrolka<QTableView>("AdvStringGridLeki");
    ASSERT_EQ(siatka->model()->rowCount(), 0);
    // With no rows, neither F5 in the name field nor Return in the grid chooses anything, so the
    // window stays open.
    QTest::keyClick(Kontrolka<QComboBox>("AdvOfficeComboBoxNazwa")->lineEdit(), Qt::Key_F5);
    QTest::keyClick(siatka, Qt::Key_Return);
    EXPECT_TRUE(m_okno.isVisible());
    EXPECT_FALSE(m_okno.WybranyLek().has_value());

    m_okno.UstawNazwe(QStringLiteral("apap"));
    m_okno.ZmianaFiltru();
    ASSERT_EQ(siatka->model()->rowCount(), 2);
    siatka->selectRow(1);
    // With row 1 current, F5 chooses it, closes the window with mrYes and stops the debounce
    // timer.
    QTest::keyClick(Kontrolka<QComboBox>("AdvOfficeComboBoxNazwa")->lineEdit(), Qt::Key_F5);
    EXPECT_FALSE(m_okno.isVisible());
    EXPECT_EQ(m_okno.result(), mrYes);
    ASSERT_TRUE(m_okno.WybranyLek().has_value());
    EXPECT_TRUE(siatka->model()->index(1, 1).data().toString().contains(m_okno.WybranyLek()->ean));
    EXPECT_FALSE(m_okno.findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
}

TEST_F(TFormBazaLekowTest, DetailsPanelFollowsTheCurrentRow)
{
    m_okno.UstawNazwe(QStringLiteral("apap"));
    m_okno.show();
    auto *siatka = Kontrolka<QTableView>("AdvStringGridLeki");
    ASSERT_EQ(siatka->model()->rowCount(), 2);
    for (int wiersz = 0; wiersz < 2; ++wiersz) {
        siatka->selectRow(wiersz);
        // The details panel is visible only for refund rows, whose base cell starts with "Ref.".
        // For the plaster row it shows group "1" and the range "Odpłatność: 30%\n\n".
        const bool rw = siatka->model()->index(wiersz, 0).data().toString().startsWith("Ref.");
        EXPECT_EQ(Kontrolka<QWidget>("Panel1")->isVisible(), rw);
        if (rw) {
            EXPECT_EQ(Kontrolka<QPlainTextEdit>("MemoGrupa")->toPlainText(), "1");
            EXPECT_EQ(Kontrolka<QPlainTextEdit>("MemoZakres")->toPlainText(), "Odpłatność: 30%\n\n");
        }
    }
    // The help button shows BazaLekow::TekstPomocy as the only dialog.
    QTest::mouseClick(Kontrolka<QToolButton>("SpeedButton1"), Qt::LeftButton);
    EXPECT_EQ(DialogService::shownTexts(), QStringList{BazaLekow::TekstPomocy()});
}

TEST_F(TFormBazaLekowTest, ResetEmptiesTheFilterAndRefreshesOnce)
{
    m_okno.show();
    auto *timer = m_okno.findChild<QTimer *>(QStringLiteral("Timer1"));
    m_okno.UstawNazwe(QStringLiteral("apap"));
    Kontrolka<QComboBox>("AdvOfficeComboBoxOdplatnosc")->setCurrentIndex(2);
    Kontrolka<QComboBox>("ComboBoxPokazRekordy")->setCurrentIndex(3);
    Kontrolka<QCheckBox>("AdvOfficeCheckBoxTylkoRefundacja")->click();
    // A checked filter box is shown in bold.
    EXPECT_TRUE(Kontrolka<QCheckBox>("AdvOfficeCheckBoxTylkoRefundacja")->font().bold());
    QSignalSpy odswiezenia(Kontrolka<QTableView>("AdvStringGridLeki")->model(), &QAbstractItemModel::modelReset);
    // Reset clears the name, the group and the refund level and refreshes once with the timer
    // stopped, but keeps the record count and the refund-only box.
    QTest::mouseClick(Kontrolka<QPushButton>("AdvGlowButton5"), Qt::LeftButton);
    EXPECT_EQ(odswiezenia.count(), 1);
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(Kontrolka<QComboBox>("AdvOfficeComboBoxNazwa")->currentText().isEmpty());
    EXPECT_TRUE(Kontrolka<QComboBox>("AdvOfficeComboBoxGrupa")->currentText().isEmpty());
    EXPECT_EQ(Kontrolka<QComboBox>("AdvOfficeComboBoxOdplatnosc")->currentIndex(), 0);
    EXPECT_EQ(Kontrolka<QComboBox>("ComboBoxPokazRekordy")->currentIndex(), 3);
    EXPECT_TRUE(Kontrolka<QCheckBox>("AdvOfficeCheckBoxTylkoRefundacja")->isChecked());
}

TEST_F(TFormBazaLekowWlasnaTest, AddOutsideTheOwnBaseIsRefused)
{
    m_okno.show();
    QTest::mouseClick(Kontrolka<QPushButton>("AdvGlowButtonDodaj"), Qt::LeftButton); // disabled: no effect
    // A disabled button ignores the click; once forced on, it shows a refusal outside the own base
    // and the editor stays hidden.
    Kontrolka<QPushButton>("AdvGlowButtonDodaj")->setEnabled(true);
    QTest::mouseClick(Kontrolka<QPushButton>("AdvGlowButtonDodaj"), Qt::LeftButton);
    EXPECT_EQ(DialogService::shownTexts(), QStringList{"Modyfikować można tylko własną bazę leków!"});
    EXPECT_FALSE(FormLekDodaj->isVisible());
}

TEST_F(TFormBazaLekowWlasnaTest, AddEditAndDeleteKeepTheRightRowCurrent)
{
    PokazWlasna();
    // In the own base the copy button and the refund-only box are hidden, and the group filter is
    // enabled.
    EXPECT_FALSE(Kontrolka<QPushButton>("AdvGlowButtonPrzeiszDoBazyWlasnej")->isVisible());
    EXPECT_FALSE(Kontrolka<QCheckBox>("AdvOfficeCheckBoxTylkoRefundacja")->isVisible());
    EXPECT_TRUE(Kontrolka<QComboBox>("AdvOfficeComboBoxGrupa")->isEnabled());
    EXPECT_TRUE(Kontrolka<QCheckBox>("AdvOfficeCheckBoxWlasna")->font().bold());
    ASSERT_EQ(Kontrolka<QTableView>("AdvStringGridLeki")->model()->rowCount(), 3);

    ZapiszNazwe(QStringLiteral("Bromek"));
    // Adding through the editor gives four rows and makes the new row current.
    QTest::mouseClick(Kontrolka<QPushButton>("AdvGlowButtonDodaj"), Qt::LeftButton);
    ASSERT_TRUE(FormLekDodaj->Zapisano());
    EXPECT_EQ(Kontrolka<QTableView>("AdvStringGridLeki")->model()->rowCount(), 4);
    EXPECT_TRUE(NazwaWiersza(BiezacyWiersz()).contains("Bromek"));

    ZapiszNazwe(QStringLiteral("Bromek forte"));
    // Editing saves over the current row, keeping four rows with the renamed one current.
    QTest::mouseClick(Kontrolka<QPushButton>("AdvGlowButtonEdytuj"), Qt::LeftButton);
    ASSERT_TRUE(FormLekDodaj->Zapisano());
    EXPECT_EQ(Kontrolka<QTableView>("AdvStringGridLeki")->model()->rowCount(), 4);
    EXPECT_TRUE(NazwaWiersza(BiezacyWiersz()).contains("Bromek forte"));

    Kontrolka<QTableView>("AdvStringGridLeki")->selectRow(0);
    const QString pierwszy = NazwaWiersza(0);
    const QString drugi = NazwaWiersza(1);
    DialogService::reset();
    // The answers are used in order: the first deletion is declined and changes nothing, and the
    // second one is confirmed.
    DialogService::scriptAnswers({DialogService::No, DialogService::Yes});
    QTest::mouseClick(Kontrolka<QPushButton>("AdvGlowButtonUsun"), Qt::LeftButton);
    EXPECT_EQ(Kontrolka<QTableView>("AdvStringGridLeki")->model()->rowCount(), 4);
    QTest::mouseClick(Kontrolka<QPushButton>("AdvGlowButtonUsun"), Qt::LeftButton);
    ASSERT_EQ(DialogService::shownTexts().size(), 2);
    EXPECT_TRUE(DialogService::shownTexts().at(1).startsWith("Czy chcesz usunąć wybrany lek ["));
    EXPECT_EQ(Kontrolka<QTableView>("AdvStringGridLeki")->model()->rowCount(), 3);
    // After row 0 is deleted, the row that was second moves up to row 0 and becomes current.
    EXPECT_EQ(BiezacyWiersz(), 0);
    EXPECT_EQ(NazwaWiersza(0), drugi);
    EXPECT_NE(NazwaWiersza(0), pierwszy);
}

TEST_F(TFormBazaLekowWlasnaTest, DeletingTheOnlyDrugLeavesNoCurrentRow)
{
    PokazWlasna();
    m_okno.UstawNazwe(QStringLiteral("amol"));
    m_okno.ZmianaFiltru();
    ASSERT_EQ(Kontrolka<QTableView>("AdvStringGridLeki")->model()->rowCount(), 1);
    DialogService::scriptAnswers({DialogService::Yes});
    QTest::mouseClick(Kontrolka<QPushButton>("AdvGlowButtonUsun"), Qt::LeftButton);
    EXPECT_EQ(DialogService::shownTexts(), QStringList{"Czy chcesz usunąć wybrany lek [Amol]?"});
    EXPECT_EQ(Kontrolka<QTableView>("AdvStringGridLeki")->model()->rowCount(), 0);
    // With no rows left, the current index is invalid, so its row is -1.
    EXPECT_EQ(BiezacyWiersz(), -1);
}

TEST_F(TFormBazaLekowWlasnaTest, CopyIntoTheOwnBaseFromARefundRow)
{
    m_okno.UstawNazwe(QStringLiteral("insulina"));
    m_okno.show();
    ASSERT_EQ(Kontrolka<QTableView>("AdvStringGridLeki")->model()->rowCount(), 1);
    // The typed name refreshes once more after its pause: that refresh is not the copy's.
    CzekajNaTimer(m_okno.findChild<QTimer *>(QStringLiteral("Timer1")));
    QString tytul;
    QString poziom;
    QString nazwa;
    WEdytorze([&](TFormLekDodaj *e) {
        tytul = e->windowTitle();
        poziom = e->findChild<QComboBox *>(QStringLiteral("AdvComboBoxOdplatnosc"))->currentText();
        nazwa = e->findChild<QLineEdit *>(QStringLiteral("AdvEditNazwa"))->text();
        e->reject();
    });
    QSignalSpy odswiezenia(Kontrolka<QTableView>("AdvStringGridLeki")->model(), &QAbstractItemModel::modelReset);
    // Copying a refund row opens the editor titled for copying, with the level "bezpłatny" shown
    // as "B" and the name cut at its first comma ("Insulina, roztw., ..." gives "Insulina").
    // Rejecting the editor leaves the grid without a refresh.
    QTest::mouseClick(Kontrolka<QPushButton>("AdvGlowButtonPrzeiszDoBazyWlasnej"), Qt::LeftButton);
    EXPECT_EQ(tytul, "Przepisanie leku do własnej bazy");
    EXPECT_EQ(poziom, "B");
    EXPECT_EQ(nazwa, "Insulina");
    EXPECT_EQ(odswiezenia.count(), 0);
}

TEST_F(TFormBazaLekowWlasnaTest, EnterInTheGridEditsOnlyOwnRowsAndDownFocusesTheGrid)
{
    m_okno.UstawNazwe(QStringLiteral("insulina"));
    m_okno.show();
    auto *siatka = Kontrolka<QTableView>("AdvStringGridLeki");
    ASSERT_EQ(siatka->model()->rowCount(), 1);
    QString tytul;
    auto zapamietajTytul = [&tytul](TFormLekDodaj *e) {
        tytul = e->isVisible() ? e->windowTitle() : QString();
        e->reject();
    };
    WEdytorze(zapamietajTytul);
    // Return on a refund row opens no editor.
    QTest::keyClick(siatka, Qt::Key_Return);
    // The queued action runs here instead, sees the editor hidden and leaves the title empty, so
    // it cannot fire later inside the second editor.
    QCoreApplication::processEvents();
    EXPECT_TRUE(tytul.isEmpty());
    EXPECT_TRUE(m_okno.isVisible());

    m_okno.UstawNazwe(QString());
    Kontrolka<QCheckBox>("AdvOfficeCheckBoxWlasna")->click();
    ASSERT_EQ(siatka->model()->rowCount(), 3);
    siatka->selectRow(0);
    WEdytorze(zapamietajTytul);
    // On an own row, Return opens the editor for editing.
    QTest::keyClick(siatka, Qt::Key_Return);
    EXPECT_EQ(tytul, "Edycja leku");

    m_okno.activateWindow();
    // The window must be active again before focus can move between its widgets.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_okno, TestSupport::kCzekanieMs));
    QLineEdit *nazwa = Kontrolka<QComboBox>("AdvOfficeComboBoxNazwa")->lineEdit();
    nazwa->setFocus();
    // Down in the name field moves the focus to the grid.
    QTest::keyClick(nazwa, Qt::Key_Down);
    EXPECT_TRUE(siatka->hasFocus());
}

} // namespace
