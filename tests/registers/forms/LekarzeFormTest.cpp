/*
 * Exercises the doctor list, the doctor editor and the drug template editor against the
 * BazaTestowa database. SetUp registers the three global forms with OknaTestowe, and TearDown
 * closes them before resetting the dialog script and the database. Rows are inserted straight
 * through LekarzeWBazie with dodaj, which returns the new id. The tests then drive the forms by
 * widget name through kontrolka. Any window that a call keeps open is driven from a zero-delay
 * timer queued before that call, which runs inside the event loop the call leaves running. Dialog
 * answers are scripted in DialogService, and the texts of the dialogs shown are compared
 * afterwards.
 */
#include "data/Globals.h"
#include "data/JednostkiWBazie.h"
#include "data/KomunikatBazy.h"
#include "data/LekarzeWBazie.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/RozwijanaLista.h"
#include "registers/forms/TFormBazaLekarzy.h"
#include "registers/forms/TFormLekDodaj.h"
#include "registers/forms/TFormLekarzDodaj.h"
#include "support/BazaTestowa.h"
#include "support/OknaTestowe.h"
#include "support/TrybTestowyDialogow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

class LekarzeOkna : public BazaTestowa
{
protected:
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        // The base database must be ready before the forms are handed to okna.
        BazaTestowa::SetUp();
        okna.Osobne(FormLekarzDodaj);
        okna.Osobne(FormBazaLekarzy);
        okna.Osobne(FormLekDodaj);
    }

    // Teardown runs in the reverse order of SetUp: windows first, then the dialog script, and the
    // database last.
    void TearDown() override
    {
        okna.Zamknij();
        DialogService::reset();
        BazaTestowa::TearDown();
    }

    int dodaj(const QString &pesel, const QString &nazwa)
    {
        DaneLekarza l;
        l.kodLekarza = pesel;
        l.nazwa1 = nazwa;
        EXPECT_TRUE(LekarzeWBazie::Dodaj(*modul, l));
        // The id is read from l after Dodaj. The picker test compares it with the id the list
        // reports for the chosen row.
        return l.idl;
    }

    template <typename T>
    static T *kontrolka(QWidget *okno, const char *nazwa)
    {
        T *k = okno->findChild<T *>(QString::fromLatin1(nazwa));
        // EXPECT is used because ASSERT cannot return a pointer. A missing control records a
        // failure naming the widget and yields null.
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }

    OknaTestowe okna;
};

} // namespace

TEST_F(LekarzeOkna, PickerDoubleClickReturnsYesWithTheId)
{
    dodaj(QStringLiteral("75010112345"), QStringLiteral("Anna Kowalska"));
    const int b = dodaj(QStringLiteral("80010112345"), QStringLiteral("Jan Nowak"));
    TFormBazaLekarzy *lista = FormBazaLekarzy;
    lista->UstawTrybWyboru(true);
    lista->show();
    auto *przycisk = kontrolka<QPushButton>(lista, "AdvGlowButton2");
    EXPECT_TRUE(przycisk->isVisible());
    EXPECT_EQ(przycisk->text(), QStringLiteral("Wybierz losobę z listy"));
    auto *siatka = kontrolka<QTableView>(lista, "DBAdvGridNabywcy");
    // Row 1 is the second doctor added, "Jan Nowak". Clicking the centre of its name cell selects
    // the row before the double click.
    const QRect komorka = siatka->visualRect(siatka->model()->index(1, LekarzeModel::Nazwa));
    QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {}, komorka.center());
    QTest::mouseDClick(siatka->viewport(), Qt::LeftButton, {}, komorka.center());
    EXPECT_EQ(lista->result(), TFormBazaLekarzy::mrYes);
    EXPECT_EQ(lista->IdWybranego, b);
    EXPECT_EQ(lista->Wybrany.nazwa1, QStringLiteral("Jan Nowak"));
}

TEST_F(LekarzeOkna, FilterOnEnterClearAndEmptyListCommands)
{
    TFormBazaLekarzy *lista = FormBazaLekarzy;
    lista->UstawTrybWyboru(true);
    lista->show();
    // On an empty list these buttons must neither show a dialog nor close the window.
    for (const char *przycisk : {"AdvGlowButton3", "AdvGlowButton4", "AdvGlowButton2"})
        QTest::mouseClick(kontrolka<QPushButton>(lista, przycisk), Qt::LeftButton);
    EXPECT_TRUE(DialogService::shown().isEmpty());
    EXPECT_TRUE(lista->isVisible());

    dodaj(QStringLiteral("75010112345"), QStringLiteral("Anna Kowalska"));
    dodaj(QStringLiteral("80010112345"), QStringLiteral("Jan Nowak"));
    auto *pesel = kontrolka<QComboBox>(lista, "AdvOfficeComboBoxKod");
    // Typing "7" and pressing Return keeps one row. "75010112345" contains a 7 and "80010112345"
    // contains none.
    QTest::keyClicks(pesel->lineEdit(), QStringLiteral("7"));
    QTest::keyClick(pesel->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(lista->Logika().Model().rowCount(), 1);
    QTest::mouseClick(kontrolka<QPushButton>(lista, "AdvGlowButton5"), Qt::LeftButton);
    EXPECT_TRUE(pesel->currentText().isEmpty());
    EXPECT_EQ(lista->Logika().Model().rowCount(), 2);

    // The Yes answer is scripted before the delete click, because the confirmation question
    // consumes it.
    DialogService::scriptAnswers({DialogService::Yes});
    QTest::mouseClick(kontrolka<QPushButton>(lista, "AdvGlowButton4"), Qt::LeftButton);
    EXPECT_EQ(DialogService::shownTexts(), QStringList{QStringLiteral("Czy chcesz usunąć wybranego lekarza?")});
    EXPECT_EQ(lista->Logika().Model().rowCount(), 1);
}

// A delete the database refuses is told as not done, above the program's database message and its
// reason, and the row stays listed.
TEST_F(LekarzeOkna, ARefusedDeleteIsToldWithTheDatabaseMessage)
{
    dodaj(QStringLiteral("75010112345"), QStringLiteral("Anna Kowalska"));
    // The trigger aborts every delete on LEKARZE with its own message, so the form's delete must
    // fail at the database.
    ASSERT_TRUE(Udany(modul->ADOBaza.wykonajTekst("create trigger bez_usuwania before delete on LEKARZE "
                                                  "begin select raise(abort, 'usuwanie zablokowane'); end")));
    TFormBazaLekarzy *lista = FormBazaLekarzy;
    lista->UstawTrybWyboru(false);
    lista->show();
    DialogService::scriptAnswers({DialogService::Yes});
    QTest::mouseClick(kontrolka<QPushButton>(lista, "AdvGlowButton4"), Qt::LeftButton);
    const QStringList teksty = DialogService::shownTexts();
    // The expected two dialogs are the confirmation question followed by the failure report.
    ASSERT_EQ(teksty.size(), 2);
    EXPECT_EQ(teksty.first(), QStringLiteral("Czy chcesz usunąć wybranego lekarza?"));
    // The report must begin with the program's message built with an empty reason, then a newline,
    // and go on to include the trigger's text.
    EXPECT_TRUE(teksty.last().startsWith(KomunikatZPowodem(QStringLiteral("Nie udało się usunąć lekarza."), QString())
                                         + QLatin1Char('\n')))
        << qPrintable(teksty.last());
    EXPECT_TRUE(teksty.last().contains(QStringLiteral("usuwanie zablokowane"))) << qPrintable(teksty.last());
    EXPECT_EQ(lista->Logika().Model().rowCount(), 1);
}

TEST_F(LekarzeOkna, AddFromTheListOpensANewEntryWithoutTheProviderBox)
{
    TFormBazaLekarzy *lista = FormBazaLekarzy;
    lista->UstawTrybWyboru(false);
    lista->show();
    // A leftover surname is planted before opening, so the check of Nazwa1 shows that a new entry
    // does not carry it over.
    FormLekarzDodaj->Logika().Nazwisko = QStringLiteral("stare");
    bool sprawdzone = false;
    // The lambda is queued before the click, runs while the editor is open, and sets sprawdzone so
    // that the test can tell it ran at all.
    QTimer::singleShot(0, FormLekarzDodaj, [&] {
        TFormLekarzDodaj *e = FormLekarzDodaj;
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Nowy lekarz"));
        // A new entry is expected to show a single space here, not the planted surname.
        EXPECT_EQ(kontrolka<QLineEdit>(e, "AdvEditNazwa1")->text(), QStringLiteral(" "));
        EXPECT_FALSE(kontrolka<QComboBox>(e, "AdvComboBoxDomyslnySw")->isVisible());
        EXPECT_EQ(kontrolka<QComboBox>(e, "AdvComboBoxDrukujZakres")->currentText(), QStringLiteral("wszystko"));
        EXPECT_FALSE(kontrolka<QLineEdit>(e, "AdvEditOpis")->isVisible());
        EXPECT_EQ(e->focusWidget(), kontrolka<QLineEdit>(e, "AdvEditNazwaPesel"));
        sprawdzone = true;
        QTest::mouseClick(kontrolka<QPushButton>(e, "Button3"), Qt::LeftButton);
    });
    QTest::mouseClick(kontrolka<QPushButton>(lista, "AdvGlowButton1"), Qt::LeftButton);
    EXPECT_TRUE(sprawdzone);
    EXPECT_EQ(lista->Logika().Model().rowCount(), 1);
}

TEST_F(LekarzeOkna, EditorFromANumberFileShowsPresetsOffersNewProvidersAndStoresTheRow)
{
    TFormLekarzDodaj *e = FormLekarzDodaj;
    e->UstawDane(
        QStringLiteral("Kowalska"), QStringLiteral("Anna"), QStringLiteral("75010112345"), QStringLiteral("1234567"));
    // -1 prepares a new row. Przygotuj must succeed before the preset fields can be read.
    ASSERT_TRUE(e->Przygotuj(-1, false));
    e->show();
    // The surname and first name passed to UstawDane appear as first name then surname, giving
    // "Anna Kowalska".
    EXPECT_EQ(kontrolka<QLineEdit>(e, "AdvEditNazwa1")->text(), QStringLiteral("Anna Kowalska"));
    EXPECT_EQ(kontrolka<QLineEdit>(e, "AdvEditNazwaPesel")->text(), QStringLiteral("75010112345"));
    EXPECT_EQ(kontrolka<QLineEdit>(e, "AdvEdittPWZ")->text(), QStringLiteral("1234567"));
    auto *swiad = kontrolka<RozwijanaLista>(e, "AdvComboBoxDomyslnySw");
    EXPECT_TRUE(swiad->isVisible());

    DaneSwiadczeniodawcy s;
    // The quote and the non-ASCII letter must survive storing and reading back unchanged.
    s.nazwa_skrot = QStringLiteral("Poradnia 'Ł'");
    ASSERT_TRUE(JednostkiWBazie::Dodaj(*modul, s));
    swiad->setEditText(QStringLiteral("wpisany"));
    // The provider is added after Przygotuj, so the list holds it only if opening the popup
    // reloads it. The typed text must survive that reload.
    swiad->showPopup();
    swiad->hidePopup();
    ASSERT_EQ(swiad->count(), 1);
    EXPECT_EQ(swiad->itemText(0), QStringLiteral("Poradnia 'Ł'"));
    EXPECT_EQ(swiad->currentText(), QStringLiteral("wpisany"));
    swiad->setCurrentIndex(0);

    QTest::mouseClick(kontrolka<QPushButton>(e, "Button3"), Qt::LeftButton);
    EXPECT_EQ(e->result(), QDialog::Accepted);
    // The chosen provider's name is read back from the domyslnySwiad column of the saved row.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select domyslnySwiad from LEKARZE where kodLekarza = ?"),
                           {QStringLiteral("75010112345")})
                  .toString(),
              QStringLiteral("Poradnia 'Ł'"));
}

TEST_F(LekarzeOkna, DrugTemplateEditorKindsAndSave)
{
    TFormLekDodaj *e = FormLekDodaj;
    ASSERT_TRUE(e->Przygotuj(-1));
    e->show();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Nowy lek"));
    EXPECT_EQ(kontrolka<QComboBox>(e, "AdvComboBoxOdplatnosc")->currentText(), QStringLiteral("100%"));
    EXPECT_EQ(kontrolka<QLineEdit>(e, "AdvEditIlosc")->text(), QStringLiteral("1"));
    EXPECT_EQ(kontrolka<QLineEdit>(e, "AdvEditJM")->text(), gKonfiguracja.Ustawienia.DomyslnyJM);
    EXPECT_FALSE(kontrolka<QLineEdit>(e, "AdvEditJM")->isVisible());
    EXPECT_FALSE(kontrolka<QPlainTextEdit>(e, "MemoReceptura")->isVisible());

    // The first save has an empty drug name, so it is refused with one message, nothing is saved
    // and focus moves to the name field.
    QTest::mouseClick(kontrolka<QPushButton>(e, "Button3"), Qt::LeftButton);
    EXPECT_EQ(DialogService::shownTexts(), QStringList{QStringLiteral("Wypełnij pole [Nazwa leku]")});
    EXPECT_FALSE(e->Zapisano());
    EXPECT_EQ(e->focusWidget(), kontrolka<QLineEdit>(e, "AdvEditNazwa")) << "the refusal goes to its field";

    kontrolka<QLineEdit>(e, "AdvEditNazwa")->setText(QStringLiteral("Maść 'A'"));
    // Checking the compounded option shows the compounding memo and hides the EAN and remarks
    // fields.
    kontrolka<QCheckBox>(e, "AdvOfficeCheckBoxReceptura")->setChecked(true);
    EXPECT_TRUE(kontrolka<QPlainTextEdit>(e, "MemoReceptura")->isVisible());
    EXPECT_FALSE(kontrolka<QLineEdit>(e, "AdvEditEAN")->isVisible());
    EXPECT_FALSE(kontrolka<QPlainTextEdit>(e, "MemoUwagi")->isVisible());
    kontrolka<QPlainTextEdit>(e, "MemoReceptura")->setPlainText(QStringLiteral("Rp. Vaselini 100,0"));
    kontrolka<RozwijanaLista>(e, "AdvEditSzablon")->setEditText(QStringLiteral("Maści"));
    QTest::mouseClick(kontrolka<QPushButton>(e, "Button3"), Qt::LeftButton);
    ASSERT_TRUE(e->Zapisano());
    EXPECT_EQ(e->result(), QDialog::Accepted);
    // The new row is the one with the highest idbl in D_LEKI_BAZA.
    EXPECT_EQ(e->IdLeku(), jednaWartosc(QStringLiteral("select max(idbl) from D_LEKI_BAZA")).toInt());

    ASSERT_TRUE(e->Przygotuj(-1));
    auto *szablon = kontrolka<RozwijanaLista>(e, "AdvEditSzablon");
    // Opening the popup loads the saved template names, and "Maści", saved just above, must be the
    // first entry.
    szablon->showPopup();
    szablon->hidePopup();
    EXPECT_EQ(szablon->findText(QStringLiteral("Maści")), 0);
    // Button4 closes without saving, so Zapisano stays false.
    QTest::mouseClick(kontrolka<QPushButton>(e, "Button4"), Qt::LeftButton);
    EXPECT_FALSE(e->Zapisano());

    wrLekDane apap;
    apap.nazwa = QStringLiteral("Apap");
    apap.postac = QStringLiteral("tabl.");
    apap.dawka = QStringLiteral("500 mg");
    apap.opakowanie = QStringLiteral("10 szt.");
    apap.ean = QStringLiteral("5909990000000");
    apap.odplatnosc = QStringLiteral("50%");
    // Copying from the register retitles the window, selects the given payment, and places the
    // package text in AdvEditIloscOpak.
    e->PrzepiszZRejestru(apap);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Przepisanie leku do własnej bazy"));
    EXPECT_EQ(kontrolka<QComboBox>(e, "AdvComboBoxOdplatnosc")->currentText(), QStringLiteral("50%"));
    EXPECT_EQ(kontrolka<QLineEdit>(e, "AdvEditIloscOpak")->text(), QStringLiteral("10 szt."));
}

TEST_F(LekarzeOkna, PickerEntryPointGivesTheChosenPersonOrNothingAndLeavesThePickerMode)
{
    dodaj(QStringLiteral("75010112345"), QStringLiteral("Anna Kowalska"));
    TFormBazaLekarzy *lista = FormBazaLekarzy;
    auto *przycisk = kontrolka<QPushButton>(lista, "AdvGlowButton2");
    bool widoczny = false;
    // WybierzLekarza does not return until the list closes, so the double click is queued to run
    // inside it. widoczny records the picker button's state at that moment.
    QTimer::singleShot(0, lista, [&] {
        widoczny = przycisk->isVisible();
        auto *siatka = kontrolka<QTableView>(lista, "DBAdvGridNabywcy");
        const QRect komorka = siatka->visualRect(siatka->model()->index(0, LekarzeModel::Nazwa));
        QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {}, komorka.center());
        QTest::mouseDClick(siatka->viewport(), Qt::LeftButton, {}, komorka.center());
    });
    const std::optional<DaneLekarza> wybrany = lista->WybierzLekarza();
    EXPECT_TRUE(widoczny);
    ASSERT_TRUE(wybrany.has_value());
    EXPECT_EQ(wybrany->nazwa1, QStringLiteral("Anna Kowalska"));
    // Once the call returns, the picker button is hidden again.
    EXPECT_TRUE(przycisk->isHidden()) << "the list is no picker afterwards";

    // Rejecting the list yields no doctor at all.
    QTimer::singleShot(0, lista, [&] { lista->reject(); });
    EXPECT_FALSE(lista->WybierzLekarza().has_value());
}

TEST_F(LekarzeOkna, EditorEntryPointsSayWhetherTheRowWasSavedOrIsMissing)
{
    const int id = dodaj(QStringLiteral("75010112345"), QStringLiteral("Anna Kowalska"));
    TFormLekarzDodaj *e = FormLekarzDodaj;
    // An id 100 past the only row has no match, so Edytuj returns no value and leaves the editor
    // hidden.
    EXPECT_FALSE(e->Edytuj(id + 100, true).has_value()) << "a missing row opens nothing";
    EXPECT_FALSE(e->isVisible());

    QTimer::singleShot(0, e, [&] { e->reject(); });
    // An existing row closed by reject gives a value of false, meaning the row is found but not
    // saved.
    EXPECT_EQ(e->Edytuj(id, true), std::optional<bool>(false));

    QTimer::singleShot(0, e, [&] {
        EXPECT_EQ(kontrolka<QLineEdit>(e, "AdvEditNazwa1")->text(), QStringLiteral("Jan Nowak"));
        QTest::mouseClick(kontrolka<QPushButton>(e, "Button3"), Qt::LeftButton);
    });
    // With a save click queued, DodajZDanymi returns true. Its fourth argument is expected in the
    // numer_umowy column of the new row.
    EXPECT_TRUE(e->DodajZDanymi(QStringLiteral("Nowak"),
                                QStringLiteral("Jan"),
                                QStringLiteral("80010112345"),
                                QStringLiteral("7654321"),
                                true));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select numer_umowy from LEKARZE where kodLekarza = ?"),
                           {QStringLiteral("80010112345")})
                  .toString(),
              QStringLiteral("7654321"));
}
