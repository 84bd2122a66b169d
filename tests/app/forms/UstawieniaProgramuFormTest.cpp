/*
 * Checks the program-settings window against the global gKonfiguracja by driving its controls the
 * way a user would. SetUp backs up every bound setting, the three print-dimension sets and the
 * portable flag, and TearDown writes them all back, so each test may change globals freely. SetUp
 * also swaps the static UstawSzablonyEwus hook for a recorder, so tests can see how the window
 * calls it. A test opens the window on a page (and dimension set) with otworz, finds controls by
 * object name, presses "ButtonZapisz" through zapisz, and then checks the globals, the window's
 * visibility, the dialog texts or the settings file on disk. The wiazania table drives the generic
 * round trip, with helpers that read and write a control according to its widget type.
 */
#include "app/SchowekHasel.h"
#include "app/UstawieniaIni.h"
#include "app/forms/TFormUstawieniaProgramu.h"
#include "common/IniFile.h"
#include "data/Globals.h"
#include "data/ReceptyWymiary.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/PolePoOdmowie.h"
#include "support/RezultatTestu.h"
#include "support/SchowekHaselTestowy.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <variant>

namespace {

using Ustawienie = std::variant<bool *, QString *, int *>;

// One row of the round-trip table: a control's object name and the global it edits. pokaz and
// zapisz must differ, so that a control which never loads or never writes back makes the
// comparison fail.
struct Wiazanie {
    const char *kontrolka;
    // Points straight into gKonfiguracja; the alternative held (bool, QString or int) decides the
    // type that the read and write helpers convert to.
    Ustawienie ustawienie;
    QVariant pokaz;  // value put into the setting before the window opens
    QVariant zapisz; // value put into the control before "Zapisz"
};

// Built once on first call. The pointers refer to globals, so the list stays valid for the whole
// run. SetUp and TearDown index it in the same order, which keeps backup and restore aligned. Each
// QVariant should hold the type that odczytajKontrolke returns for that widget: an int for a
// non-editable combo such as AdvOfficeComboBoxWolneRecepty, and a string for an editable one such
// as AdvOfficeComboBoxOddzialNFZ.
const QList<Wiazanie> &wiazania()
{
    static const QList<Wiazanie> lista = {
        {"AdvOfficeCheckBoxSprawdzWersja", &gKonfiguracja.Ustawienia.NowaWersjaCheck, true, false},
        {"AdvOfficeCheckBoxProponujAaktualizacje", &gKonfiguracja.Foldery.ProponujAktualizacjeLekarzy, true, false},
        {"AdvOfficeCheckBoxWspolnePule", &gKonfiguracja.Ustawienia.WspolnePuleRecept, true, false},
        {"AdvOfficeCheckBoxBlokuj100", &gKonfiguracja.Ustawienia.Blokuj100Proc, true, false},
        {"AdvOfficeCheckBoxWylaczBLR", &gKonfiguracja.Ustawienia.WylaczBLR, true, false},
        {"AdvOfficeCheckBoxLekiRecepturoweAllProfile", &gKonfiguracja.Ustawienia.RecepturyWszystkieProfile, true, false},
        {"AdvOfficeCheckBoxNadrukujBold", &gKonfiguracja.Recepta.NadrukujBold, true, false},
        {"CheckBoxeWus", &gKonfiguracja.Ustawienia.EwusAktive, true, false},
        {"AdvOfficeCheckBoxEwusAutoCheck", &gKonfiguracja.Ustawienia.EwusAutoCheck, true, false},
        {"AdvOfficeCheckBoxEwusWersja3", &gKonfiguracja.Ustawienia.EwusWersja3, true, false},
        {"AdvEditSkala", &gKonfiguracja.Recepta.Skala, 120, 130},
        {"AdvOfficeComboBoxOddzialNFZ", &gKonfiguracja.Ustawienia.DomyslnyOddzialNFZ, QStringLiteral("07"), QStringLiteral("X")},
        {"AdvEditJM", &gKonfiguracja.Ustawienia.DomyslnyJM, QStringLiteral("OP"), QStringLiteral("szt.")},
        {"AdvOfficeComboBoxWolneRecepty", &gKonfiguracja.Ustawienia.KomunikatWolneRecepty, 3, 6},
        {"AdvDirectoryEditFolderLeki", &gKonfiguracja.BazaDanych.FolderLeki, QStringLiteral("/leki/a"), QStringLiteral("/leki/b")},
        {"AdvEditInterlinia", &gKonfiguracja.Ustawienia.Interlinia, 12, 8},
        {"AdvEditUser", &gKonfiguracja.Ustawienia.EwusUser, QStringLiteral("jan"), QStringLiteral("ola")},
        {"AdvEditHaslo", &gKonfiguracja.Ustawienia.EwusHaslo, QStringLiteral("h1"), QStringLiteral("h2")},
        {"AdvEditDomain", &gKonfiguracja.Ustawienia.EwusDomain, QStringLiteral("05"), QStringLiteral("12")},
        {"AdvEditType", &gKonfiguracja.Ustawienia.EwusType, QStringLiteral("SWD"), QStringLiteral("LEK")},
        {"AdvEditIdSWD", &gKonfiguracja.Ustawienia.EwusidWSD, QStringLiteral("123"), QStringLiteral("456")},
        {"AdvDirectoryEditEwusFolder", &gKonfiguracja.Ustawienia.EwusFolder, QStringLiteral("/ewus/a"), QStringLiteral("/ewus/b")},
        {"EditSMTPSerwer", &gKonfiguracja.Poczta.SMTPSerwer, QStringLiteral("smtp.a"), QStringLiteral("smtp.b")},
        {"EditSMTPPort", &gKonfiguracja.Poczta.SMTPPort, 25, 587},
        {"EditSMTPUser", &gKonfiguracja.Poczta.SMTPUser, QStringLiteral("u1"), QStringLiteral("u2")},
        {"EditSMTPPass", &gKonfiguracja.Poczta.SMTPPass, QStringLiteral("p1"), QStringLiteral("p2")},
        {"EditSMTPOd", &gKonfiguracja.Poczta.SMTPOd, QStringLiteral("od1"), QStringLiteral("od2")},
        {"EditSMTPEmail", &gKonfiguracja.Poczta.SMTPEmail, QStringLiteral("a@b"), QStringLiteral("c@d")},
    };
    return lista;
}

// std::visit dereferences whichever pointer the variant holds, so the QVariant comes back with the
// pointee's own type.
QVariant odczytajUstawienie(const Ustawienie &u)
{
    return std::visit([](auto *p) { return QVariant::fromValue(*p); }, u);
}

// The target type is taken from the pointer with remove_pointer_t, so one generic lambda serves
// all three alternatives and converts v with QVariant::value.
void wpiszUstawienie(const Ustawienie &u, const QVariant &v)
{
    std::visit([&v](auto *p) { *p = v.value<std::remove_pointer_t<decltype(p)>>(); }, u);
}

// Checkbox, line edit and spin box are tried in turn; anything else is read as a combo box. An
// editable combo reports its text and a fixed one reports its index, matching whether the bound
// setting is a string or an int.
QVariant odczytajKontrolke(QWidget *w)
{
    if (auto *c = qobject_cast<QCheckBox *>(w))
        return c->isChecked();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *s = qobject_cast<QSpinBox *>(w))
        return s->value();
    auto *c = qobject_cast<QComboBox *>(w);
    return c->isEditable() ? QVariant(c->currentText()) : QVariant(c->currentIndex());
}

// Mirrors odczytajKontrolke with the same type order and the same editable split, so a value
// written here reads back unchanged.
void wpiszKontrolke(QWidget *w, const QVariant &v)
{
    if (auto *c = qobject_cast<QCheckBox *>(w))
        c->setChecked(v.toBool());
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(v.toString());
    else if (auto *s = qobject_cast<QSpinBox *>(w))
        s->setValue(v.toInt());
    else if (auto *c = qobject_cast<QComboBox *>(w); c->isEditable())
        c->setEditText(v.toString());
    else
        c->setCurrentIndex(v.toInt());
}

// One window per test, reused across every otworz call in that test; globals are shared with the
// rest of the program, hence the backup and restore.
class UstawieniaProgramuFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // m_kopia is filled in wiazania() order; TearDown relies on that order to restore each
        // entry by index.
        for (const Wiazanie &w : wiazania())
            m_kopia << odczytajUstawienie(w.ustawienie);
        m_zestawy = {gKonfiguracja.ReceptyWymiary1, gKonfiguracja.ReceptyWymiary2, gKonfiguracja.ReceptyWymiary3};
        m_przenosna = gKonfiguracja.Foldery.WersjaPrzenosna;
        // The original hook is kept, because the replacement captures this and must not outlive
        // the fixture.
        m_ustawSzablony = TFormUstawieniaProgramu::UstawSzablonyEwus;
        // Records each call's two flags in call order, so a test can count the calls and check
        // their arguments.
        TFormUstawieniaProgramu::UstawSzablonyEwus = [this](bool test, bool odnow) {
            m_szablony << std::make_pair(test, odnow);
        };
    }
    void TearDown() override
    {
        // Each saved value is put back through the same pointer it was read from.
        for (int i = 0; i < wiazania().size(); ++i)
            wpiszUstawienie(wiazania()[i].ustawienie, m_kopia[i]);
        gKonfiguracja.ReceptyWymiary1 = m_zestawy[0];
        gKonfiguracja.ReceptyWymiary2 = m_zestawy[1];
        gKonfiguracja.ReceptyWymiary3 = m_zestawy[2];
        gKonfiguracja.Foldery.WersjaPrzenosna = m_przenosna;
        // Restoring the static hook stops later tests from calling a lambda that points at a
        // destroyed fixture.
        TFormUstawieniaProgramu::UstawSzablonyEwus = m_ustawSzablony;
    }

    // findChild searches the whole window tree by object name, hidden tabs included, and returns
    // null when nothing matches or the match is not a W.
    template <typename W = QWidget>
    W *kontrolka(const char *nazwa)
    {
        return m_okno.findChild<W *>(QString::fromLatin1(nazwa));
    }
    // The page and set index are set before show, so the window is first drawn on the requested
    // page with the requested set loaded.
    void otworz(int strona, int zestaw = 0)
    {
        m_okno.UstawStrone(strona);
        m_okno.UstawIndeksZestawu(zestaw);
        m_okno.show();
    }
    // A real mouse click, so the button's clicked signal runs as it would for a user.
    void zapisz() { QTest::mouseClick(kontrolka<QPushButton>("ButtonZapisz"), Qt::LeftButton); }
    // The widget of the tab currently selected in PageControl1.
    QWidget *strona() { return kontrolka<QTabWidget>("PageControl1")->currentWidget(); }

    TFormUstawieniaProgramu m_okno;
    QList<QVariant> m_kopia;
    QList<_ReceptyWymiary> m_zestawy;
    bool m_przenosna = false;
    // Calls to UstawSzablonyEwus, as (first, second) argument pairs in call order.
    QList<std::pair<bool, bool>> m_szablony;
    std::function<void(bool, bool)> m_ustawSzablony;
    // Dialog test mode for the tests that read the messages; the fixture's end switches it back.
    std::optional<TrybTestowyDialogow> m_dialogi;
};

TEST_F(UstawieniaProgramuFormTest, EveryControlRoundTripsItsSetting)
{
    // Every setting is given its pokaz value before the window opens, so the first loop checks
    // loading and the second checks saving.
    for (const Wiazanie &w : wiazania())
        wpiszUstawienie(w.ustawienie, w.pokaz);
    otworz(1);
    for (const Wiazanie &w : wiazania()) {
        SCOPED_TRACE(w.kontrolka);
        QWidget *k = kontrolka(w.kontrolka);
        // ASSERT stops here, because a missing control would otherwise be dereferenced by the
        // helpers.
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(odczytajKontrolke(k), w.pokaz);
        wpiszKontrolke(k, w.zapisz);
    }
    zapisz();
    // A save from page 1 accepts the dialog.
    EXPECT_EQ(m_okno.result(), QDialog::Accepted);
    for (const Wiazanie &w : wiazania()) {
        SCOPED_TRACE(w.kontrolka);
        EXPECT_EQ(odczytajUstawienie(w.ustawienie), w.zapisz);
    }
}

// Unticking AdvOfficeCheckBoxLokal and saving leaves WersjaPrzenosna true, so the checkbox only
// shows the flag. With the flag on, AdvOfficeCheckBoxBezNumerow is disabled.
TEST_F(UstawieniaProgramuFormTest, PortableFlagIsOnlyMirrored)
{
    gKonfiguracja.Foldery.WersjaPrzenosna = true;
    otworz(1);
    auto *lokal = kontrolka<QCheckBox>("AdvOfficeCheckBoxLokal");
    EXPECT_TRUE(lokal->isChecked());
    lokal->setChecked(false);
    zapisz();
    EXPECT_TRUE(gKonfiguracja.Foldery.WersjaPrzenosna);
    EXPECT_FALSE(kontrolka<QCheckBox>("AdvOfficeCheckBoxBezNumerow")->isEnabled());
}

TEST_F(UstawieniaProgramuFormTest, BarcodeScaleIsClampedOnSave)
{
    // Pairs of (value loaded, value saved): 200 becomes 150 and 20 becomes 50, while 50, 150 and
    // 99 are kept. The saved scale is therefore held to 50..150. The same window is reopened for
    // each pair.
    for (const auto &[wczytana, zapisana] : {std::pair{200, 150}, {20, 50}, {50, 50}, {150, 150}, {99, 99}}) {
        gKonfiguracja.Recepta.Skala = wczytana;
        otworz(1);
        zapisz();
        EXPECT_EQ(gKonfiguracja.Recepta.Skala, zapisana) << wczytana;
    }
}

// Page 2 with set index 1 edits ReceptyWymiary2. Index 2 edits ReceptyWymiary3.
TEST_F(UstawieniaProgramuFormTest, SaveOnTheOverprintPageKeepsTheWindowOpen)
{
    otworz(2, 1);
    EXPECT_EQ(strona()->objectName(), QStringLiteral("TabSheetNadruk"));
    EXPECT_EQ(kontrolka<QComboBox>("AdvOfficeComboBoxZestaw")->currentIndex(), 1);
    kontrolka<QSpinBox>("AdvEditMargX")->setValue(5);
    zapisz();
    // Unlike a save from page 1, a save from the overprint page leaves the window open, so several
    // sets can be saved in a row.
    EXPECT_TRUE(m_okno.isVisible());
    EXPECT_EQ(gKonfiguracja.ReceptyWymiary2.cMargX, 5);
    kontrolka<QComboBox>("AdvOfficeComboBoxZestaw")->setCurrentIndex(2);
    kontrolka<QSpinBox>("AdvEditMargY")->setValue(6);
    zapisz();
    EXPECT_EQ(gKonfiguracja.ReceptyWymiary3.cMargY, 6);
    kontrolka<QPushButton>("ButtonZamknij")->click();
    EXPECT_FALSE(m_okno.isVisible());
    // Closing with ButtonZamknij leaves the values already saved in place.
    EXPECT_EQ(gKonfiguracja.ReceptyWymiary2.cMargX, 5);
}

TEST_F(UstawieniaProgramuFormTest, EveryFieldOfTheSetIsSavedAndTheBranchWidthComputed)
{
    // Maps each spin box to the _ReceptyWymiary member it edits, so one loop covers all thirteen
    // fields.
    const struct {
        const char *kontrolka;
        int _ReceptyWymiary::*pole;
    } pola[] = {
        {"AdvEditMargX", &_ReceptyWymiary::cMargX},
        {"AdvEditMargY", &_ReceptyWymiary::cMargY},
        {"AdvEditWysRamkaSw", &_ReceptyWymiary::cWysRamkaSw},
        {"AdvEditSzerRamkaPacjent", &_ReceptyWymiary::cSzerRamkaPacjent},
        {"AdvEditWysRamkaDataW", &_ReceptyWymiary::cWysRamkaDataW},
        {"AdvEditWysRamkaDataR", &_ReceptyWymiary::cWysRamkaDataR},
        {"AdvEditWysRamkaPac", &_ReceptyWymiary::cWysRamkaPac},
        {"AdvEditRecSzerokosc", &_ReceptyWymiary::cRecSzerokosc},
        {"AdvEditRecWysokosc", &_ReceptyWymiary::cRecWysokosc},
        {"AdvEditWysRamkaOddzial", &_ReceptyWymiary::cWysRamkaOddzial},
        {"AdvEditOdstepLiniaLekiPLek", &_ReceptyWymiary::cOdstepLiniaLekiPLek},
        {"AdvEditWysLekiPoz", &_ReceptyWymiary::cWysLekiPoz},
        {"AdvEditOdstepStopka", &_ReceptyWymiary::cOdstepStopka},
    };
    // A fresh set built by _ReceptyWymiary(3) gives known starting values, and each spin box must
    // first show its field.
    gKonfiguracja.ReceptyWymiary3 = _ReceptyWymiary(3);
    otworz(2, 2);
    // Values 101..113 are given in table order; distinct values expose two controls that write to
    // each other's field.
    int wartosc = 101;
    for (const auto &p : pola) {
        SCOPED_TRACE(p.kontrolka);
        EXPECT_EQ(kontrolka<QSpinBox>(p.kontrolka)->value(), gKonfiguracja.ReceptyWymiary3.*p.pole);
        kontrolka<QSpinBox>(p.kontrolka)->setValue(wartosc++);
    }
    kontrolka<QLineEdit>("AdvEditNazwa")->setText(QStringLiteral("mój zestaw"));
    kontrolka<QCheckBox>("AdvOfficeCheckBoxUkryjDate")->setChecked(true);
    zapisz();
    wartosc = 101;
    for (const auto &p : pola)
        EXPECT_EQ(gKonfiguracja.ReceptyWymiary3.*p.pole, wartosc++) << p.kontrolka;
    EXPECT_EQ(gKonfiguracja.ReceptyWymiary3.cNazwa, QStringLiteral("mój zestaw"));
    EXPECT_TRUE(gKonfiguracja.ReceptyWymiary3.cUkryjDateWystawienia);
    // The branch frame width has no control of its own. It is derived on save as width minus
    // patient frame width: AdvEditSzerRamkaPacjent gets 104 and AdvEditRecSzerokosc gets 108,
    // giving 4.
    EXPECT_EQ(gKonfiguracja.ReceptyWymiary3.cSzerRamkaOddzial, gKonfiguracja.ReceptyWymiary3.cRecSzerokosc - gKonfiguracja.ReceptyWymiary3.cSzerRamkaPacjent);
}

// An edit on set index 1 is lost once the combo moves to another set and back. The spin box
// reloads 4 from ReceptyWymiary2, and the global is never written.
TEST_F(UstawieniaProgramuFormTest, SwitchingSetsDropsUnsavedEdits)
{
    gKonfiguracja.ReceptyWymiary2.cMargX = 4;
    otworz(2);
    auto *zestaw = kontrolka<QComboBox>("AdvOfficeComboBoxZestaw");
    zestaw->setCurrentIndex(1);
    kontrolka<QSpinBox>("AdvEditMargX")->setValue(9);
    zestaw->setCurrentIndex(2);
    zestaw->setCurrentIndex(1);
    EXPECT_EQ(kontrolka<QSpinBox>("AdvEditMargX")->value(), 4);
    EXPECT_EQ(gKonfiguracja.ReceptyWymiary2.cMargX, 4);
}

// Button1 restores the defaults of a default-constructed _ReceptyWymiary for the current set. Only
// ButtonZamknij follows, with no zapisz, yet the global holds the defaults and the name typed
// before the restore. The derived branch width follows the same width-minus-patient rule.
TEST_F(UstawieniaProgramuFormTest, RestoringDefaultsTakesEffectAtOnceAndKeepsTheName)
{
    gKonfiguracja.ReceptyWymiary1.cMargX = 7;
    gKonfiguracja.ReceptyWymiary1.cRecSzerokosc = 120;
    gKonfiguracja.ReceptyWymiary1.cUkryjDateWystawienia = true;
    otworz(2, 0);
    kontrolka<QLineEdit>("AdvEditNazwa")->setText(QStringLiteral("nowa nazwa"));
    kontrolka<QPushButton>("Button1")->click();
    kontrolka<QPushButton>("ButtonZamknij")->click();
    _ReceptyWymiary oczekiwany;
    EXPECT_EQ(gKonfiguracja.ReceptyWymiary1.cNazwa, QStringLiteral("nowa nazwa"));
    EXPECT_EQ(gKonfiguracja.ReceptyWymiary1.cMargX, oczekiwany.cMargX);
    EXPECT_EQ(gKonfiguracja.ReceptyWymiary1.cRecSzerokosc, oczekiwany.cRecSzerokosc);
    EXPECT_EQ(gKonfiguracja.ReceptyWymiary1.cWysRamkaDataW, oczekiwany.cWysRamkaDataW);
    EXPECT_FALSE(gKonfiguracja.ReceptyWymiary1.cUkryjDateWystawienia);
    EXPECT_EQ(gKonfiguracja.ReceptyWymiary1.cSzerRamkaOddzial, oczekiwany.cRecSzerokosc - oczekiwany.cSzerRamkaPacjent);
    EXPECT_EQ(kontrolka<QSpinBox>("AdvEditMargX")->value(), oczekiwany.cMargX);
}

// After each setEditText, AdvEditType and AdvEditIdSWD are shown for "12", "01", "04" and "99" and
// hidden for "15", "02", "16" and empty text. isHidden reads each widget's own flag, so the result
// does not depend on which tab is current.
TEST_F(UstawieniaProgramuFormTest, BranchRuleShowsTypeAndIdentifier)
{
    gKonfiguracja.Ustawienia.EwusAktive = true;
    otworz(1);
    auto *oddzial = kontrolka<QComboBox>("AdvEditDomain");
    const std::pair<const char *, bool> przypadki[] = {{"15", false},
                                                       {"12", true},
                                                       {"", false},
                                                       {"01", true},
                                                       {"02", false},
                                                       {"16", false},
                                                       {"04", true},
                                                       {"99", true}};
    for (const auto &[tekst, widoczne] : przypadki) {
        oddzial->setEditText(QString::fromLatin1(tekst));
        EXPECT_EQ(!kontrolka("AdvEditType")->isHidden(), widoczne) << tekst;
        EXPECT_EQ(!kontrolka("AdvEditIdSWD")->isHidden(), widoczne) << tekst;
    }
}

// A branch typed into a drop-down and left with Enter is the one saved, not the longer entry that
// starts with it ("0" would become "01").
TEST_F(UstawieniaProgramuFormTest, ABranchTypedWithEnterIsTheOneSaved)
{
    gKonfiguracja.Ustawienia.EwusAktive = true;
    otworz(1);
    // Focus and key events reach widgets only in the active window; the ASSERT keeps the key
    // clicks from going elsewhere.
    QApplication::setActiveWindow(&m_okno);
    ASSERT_TRUE(m_okno.isActiveWindow());
    for (const char *nazwa : {"AdvOfficeComboBoxOddzialNFZ", "AdvEditDomain"}) {
        // PolePoOdmowie::Pokaz must put focus on the named control. Ctrl+A then selects the
        // current text so that the typed "0" replaces it, and Return commits it.
        PolePoOdmowie::Pokaz(&m_okno, QString::fromLatin1(nazwa));
        ASSERT_EQ(QApplication::focusWidget(), kontrolka(nazwa)) << nazwa;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    zapisz();
    EXPECT_EQ(gKonfiguracja.Ustawienia.DomyslnyOddzialNFZ, QStringLiteral("0"));
    EXPECT_EQ(gKonfiguracja.Ustawienia.EwusDomain, QStringLiteral("0"));
}

TEST_F(UstawieniaProgramuFormTest, EwusCheckBoxShowsThePanel)
{
    // With eWUŚ off the panel starts hidden; clicking the checkbox shows it without any save.
    gKonfiguracja.Ustawienia.EwusAktive = false;
    otworz(1);
    EXPECT_TRUE(kontrolka("PanelEwus")->isHidden());
    kontrolka<QCheckBox>("CheckBoxeWus")->click();
    EXPECT_FALSE(kontrolka("PanelEwus")->isHidden());
}

TEST_F(UstawieniaProgramuFormTest, PasswordsShowStars)
{
    // The five letters of "tajne" display as five stars, so the password field uses password echo.
    gKonfiguracja.Ustawienia.EwusHaslo = QStringLiteral("tajne");
    otworz(1);
    EXPECT_EQ(kontrolka<QLineEdit>("AdvEditHaslo")->displayText(), QStringLiteral("*****"));
}

// Three saves give three hook calls. Changing the folder and the auto check gives (false, false).
// Changing the user gives (true, true), and so does toggling version 3.
TEST_F(UstawieniaProgramuFormTest, EwusClientIsResetOnlyWhenALogInValueChanges)
{
    gKonfiguracja.Ustawienia.EwusUser = QStringLiteral("jan");
    otworz(1);
    kontrolka<QLineEdit>("AdvDirectoryEditEwusFolder")->setText(QStringLiteral("/inny"));
    kontrolka<QCheckBox>("AdvOfficeCheckBoxEwusAutoCheck")->click();
    zapisz();
    otworz(1);
    kontrolka<QLineEdit>("AdvEditUser")->setText(QStringLiteral("QWRZ8"));
    zapisz();
    otworz(1);
    kontrolka<QCheckBox>("AdvOfficeCheckBoxEwusWersja3")->click();
    zapisz();
    EXPECT_EQ(m_szablony, (QList<std::pair<bool, bool>>{{false, false}, {true, true}, {true, true}}));
}

// Each row gives the combo position, the free number count, the expected result and the expected
// threshold. Position 0 sets no threshold and returns true. Otherwise the result is true only when
// the count is above the threshold: with position 2 the threshold is 20, so 21 gives true and 20
// gives false.
TEST_F(UstawieniaProgramuFormTest, FreeNumberThreshold)
{
    const struct {
        int pozycja;
        int wolne;
        bool wynik;
        int prog;
    } przypadki[] = {
        {0, 0, true, -1},
        {0, 5, true, -1},
        {2, 21, true, 20},
        {2, 20, false, 20},
        {1, 10, false, 10},
        {6, 101, true, 100},
        {9, 11, true, 10},
        {9, 10, false, 10},
    };
    const int zapamietany = gKonfiguracja.Ustawienia.KomunikatWolneRecepty;
    for (const auto &p : przypadki) {
        gKonfiguracja.Ustawienia.KomunikatWolneRecepty = p.pozycja;
        // prog is an output parameter, reset to -1 before each call so that an untouched value
        // shows as -1.
        int prog = -1;
        // SprawdzProgWolnychNumerow reads KomunikatWolneRecepty from the global, so no window has
        // to be shown.
        EXPECT_EQ(m_okno.SprawdzProgWolnychNumerow(p.wolne, prog), p.wynik) << p.pozycja << " " << p.wolne;
        EXPECT_EQ(prog, p.prog);
    }
    gKonfiguracja.Ustawienia.KomunikatWolneRecepty = zapamietany;
}

// The mail tab is hidden in the tab bar and is selected only by otworz(3). Unlike a save from page
// 2, a save from there closes the window.
TEST_F(UstawieniaProgramuFormTest, MailPageIsReachedOnlyThroughPageThree)
{
    auto *strony = kontrolka<QTabWidget>("PageControl1");
    EXPECT_FALSE(strony->isTabVisible(strony->indexOf(kontrolka("TabSheetPoczta"))));
    otworz(3);
    EXPECT_EQ(strona()->objectName(), QStringLiteral("TabSheetPoczta"));
    zapisz();
    EXPECT_FALSE(m_okno.isVisible());
}

} // namespace

// The stub keyring finds no stored password and reports every write and delete as done. The first
// pass keeps passwords in memory only, the second uses the stub.
TEST_F(UstawieniaProgramuFormTest, WithoutAKeyringThePasswordsAreSaidToLastThisRunOnly)
{
    SchowekHasel::Keyring keyring;
    keyring.odczytaj = [](const QString &) { return std::optional<QString>(); };
    keyring.zapisz = [](const QString &, const QString &) { return true; };
    keyring.usun = [](const QString &) { return true; };
    SchowekHaselTestowy schowekHasel;
    for (const bool jestKeyring : {false, true}) {
        if (jestKeyring) {
            schowekHasel.UstawKeyring(keyring);
        } else {
            schowekHasel.TylkoPamiec();
        }
        gKonfiguracja.Ustawienia.EwusAktive = true;
        otworz(1);
        for (const char *nazwa : {"LabelHasloSesji", "LabelHasloSesjiPoczta"}) {
            auto *etykieta = kontrolka<QLabel>(nazwa);
            ASSERT_NE(etykieta, nullptr);
            // isVisibleTo(parent) checks the label's own visibility, whatever tab is current. The
            // labels show only without a keyring, though their text always carries the same
            // warning.
            EXPECT_EQ(etykieta->isVisibleTo(etykieta->parentWidget()), !jestKeyring) << nazwa;
            EXPECT_TRUE(etykieta->text().contains(QStringLiteral("tylko do zamknięcia programu")));
        }
        // Hidden so the next otworz shows the window again with the new password store.
        m_okno.hide();
    }
}

// A settings file the start could not read, and which still cannot be read, is left as it was: "Zapisz"
// says the settings last for this run only, on every page it saves from. One that reads now is written.
TEST_F(UstawieniaProgramuFormTest, SavingWhileTheSettingsFileIsUnreadableSaysItLastsThisRunOnly)
{
    // Messages are collected by DialogService for the comparison below; reset clears them at the
    // start of each case.
    m_dialogi.emplace();
    QTemporaryDir katalog;
    gKonfiguracja.Foldery.PlikUstawien = katalog.filePath(QStringLiteral("kardelo.ini"));
    const QString ostrzezenie = QStringLiteral("Zmienione ustawienia będą obowiązywać tylko do zamknięcia programu: "
                                               "pliku ustawień [")
                                + gKonfiguracja.Foldery.PlikUstawien
                                + QStringLiteral("] nie udało się odczytać przy uruchomieniu, dlatego program go nie "
                                                 "zmienia.");
    // The explicit size of 29 keeps the embedded NUL as the last byte: 14 bytes for the section
    // line, 14 for the key line and 1 for the NUL. A plain C-string constructor would stop before
    // the NUL.
    const QByteArray nieczytelny("[Ustawienia]\r\ngInterlinia=13\0\r\n", 29);
    const QByteArray czytelny("[Ustawienia]\r\ngInterlinia=13\r\n");
    // Cases: flag off and readable file, saved silently; flag on and still unreadable, from page 1
    // or page 2, warned and left alone; flag on but now readable, saved silently.
    const struct {
        bool nieodczytane;
        QByteArray tresc;
        int strona;
        bool zapisany;
    } przypadki[] = {{false, czytelny, 1, true},
                     {true, nieczytelny, 1, false},
                     {true, nieczytelny, 2, false},
                     {true, czytelny, 1, true}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.strona);
        SCOPED_TRACE(p.nieodczytane);
        DialogService::reset();
        ASSERT_TRUE(TestSupport::writeAll(gKonfiguracja.Foldery.PlikUstawien, p.tresc));
        gKonfiguracja.Foldery.UstawieniaNieodczytane = p.nieodczytane;
        otworz(p.strona);
        zapisz();
        EXPECT_EQ(DialogService::shownTexts(), p.zapisany ? QStringList() : QStringList{ostrzezenie});
        // The file still holding its original bytes means it was not written; a save always
        // changes them.
        EXPECT_EQ(TestSupport::readAll(gKonfiguracja.Foldery.PlikUstawien) == p.tresc, !p.zapisany);
        m_okno.hide();
    }
}

// "Zapisz" writes the settings file at once, as the close would, readable by its owner only and
// keeping the keys it does not know: a program killed afterwards keeps what was saved, from every
// page.
TEST_F(UstawieniaProgramuFormTest, SaveWritesTheSettingsFileAtOnce)
{
    m_dialogi.emplace();
    QTemporaryDir katalog;
    gKonfiguracja.Foldery.PlikUstawien = katalog.filePath(QStringLiteral("kardelo.ini"));
    // An unknown [Inne] section in the file must survive the rewrite.
    ASSERT_TRUE(TestSupport::writeAll(gKonfiguracja.Foldery.PlikUstawien, "[Inne]\r\nklucz=zostaje\r\n"));
    otworz(1);
    kontrolka<QCheckBox>("AdvOfficeCheckBoxWylaczBLR")->setChecked(true);
    zapisz();
    EXPECT_FALSE(m_okno.isVisible());
    // The page 1 save closed the window, so a second otworz reopens it on the overprint page with
    // set index 1, which is stored as [Nadruk2].
    otworz(2, 1);
    kontrolka<QSpinBox>("AdvEditMargX")->setValue(7);
    zapisz();
    IniFile ini(gKonfiguracja.Foldery.PlikUstawien);
    ASSERT_TRUE(Udany(ini.load()));
    EXPECT_TRUE(ini.readBool(QStringLiteral("Ustawienia"), QStringLiteral("gWylaczBLR"), false));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Nadruk2"), QStringLiteral("cMargX"), 0), 7);
    EXPECT_EQ(ini.readString(QStringLiteral("Inne"), QStringLiteral("klucz")), QStringLiteral("zostaje"));
    // After the save the file carries owner read and write permission only.
    EXPECT_EQ(TestSupport::mode(gKonfiguracja.Foldery.PlikUstawien), 0600);
    // No dialog may appear; on failure, the texts shown are printed joined by "|".
    EXPECT_TRUE(DialogService::shownTexts().isEmpty())
        << qPrintable(DialogService::shownTexts().join(QLatin1Char('|')));
    m_okno.hide();
}

// A settings file that cannot be written (here past a per-file size limit, as on a full disk) is
// named with the reason, stays as it was, and the window stays open for another "Zapisz".
TEST_F(UstawieniaProgramuFormTest, SettingsFileThatCannotBeWrittenIsToldAndKeepsTheWindowOpen)
{
    m_dialogi.emplace();
    QTemporaryDir katalog;
    gKonfiguracja.Foldery.PlikUstawien = katalog.filePath(QStringLiteral("kardelo.ini"));
    const QByteArray przed("[Ustawienia]\r\ngWylaczBLR=0\r\n");
    ASSERT_TRUE(TestSupport::writeAll(gKonfiguracja.Foldery.PlikUstawien, przed));
    otworz(1);
    kontrolka<QCheckBox>("AdvOfficeCheckBoxWylaczBLR")->setChecked(true);
    {
        // Caps file size at the current contents, so any larger rewrite fails. The scope ends
        // right after zapisz, so the checks below read the file without the cap.
        TestSupport::LimitRozmiaruPlikow pelnyDysk(przed.size());
        zapisz();
    }
    // The expected message is built by UstawieniaIni::KomunikatNiezapisanych from the path and the
    // write error.
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{UstawieniaIni::KomunikatNiezapisanych(gKonfiguracja.Foldery.PlikUstawien,
                                                                QStringLiteral("Nie można zapisać pliku ")
                                                                    + gKonfiguracja.Foldery.PlikUstawien
                                                                    + QStringLiteral(": Plik zbyt duży"))});
    EXPECT_EQ(TestSupport::readAll(gKonfiguracja.Foldery.PlikUstawien), przed);
    EXPECT_TRUE(m_okno.isVisible());
    m_okno.hide();
}
