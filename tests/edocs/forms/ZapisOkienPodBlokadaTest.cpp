/*
 * Checks that the windows opened from the prescription window keep their input when a save fails,
 * and that they react correctly when the row is changed from outside. The fixture pins the clock
 * to kDzienZapisow and creates every window. It also stores a profile, patient, own-base drug,
 * e-prescription line, referral, active pool and paper prescription. Each case opens its window
 * through a blocking call. gdyPokazany queues zero-delay timers that poll until the dialog is
 * visible, then run the steps inside that dialog's own event loop. The first test holds
 * BlokadaZapisu during a save and then releases it; the second changes or deletes the row through
 * a second connection before saving.
 */
#include "blanks/forms/TFormDrukRecept.h"
#include "blanks/forms/TFormReceptyZakres.h"
#include "common/Clock.h"
#include "data/KomunikatBazy.h"
#include "data/NumeryRecept.h"
#include "data/ReceptyWBazie.h"
#include "data/ZestawyReceptWBazie.h"
#include "data/ZmianaWiersza.h"
#include "data/forms/TFormSlownikEdycja.h"
#include "data/forms/TFormSlownikWybor.h"
#include "edocs/forms/TFormSkierowanie.h"
#include "issuing/forms/TFormBazaLekow.h"
#include "issuing/forms/TFormDaneLeku.h"
#include "issuing/forms/TFormDaneRecepty.h"
#include "issuing/forms/TFormWystawRecepte.h"
#include "platform/widgets/DialogService.h"
#include "registers/forms/TFormBadanieTyp.h"
#include "registers/forms/TFormBazaLekarzy.h"
#include "registers/forms/TFormBazaPacjentow.h"
#include "registers/forms/TFormBazaSwiadczeniodawcow.h"
#include "registers/forms/TFormLekDodaj.h"
#include "registers/forms/TFormLekarzDodaj.h"
#include "registers/forms/TFormLogin.h"
#include "registers/forms/TFormPacjentDodaj.h"
#include "registers/forms/TFormPodsumowanieW.h"
#include "registers/forms/TFormPulaDodaj.h"
#include "registers/forms/TFormSwiadczeniodawca.h"
#include "registers/forms/TFormSwiadczeniodawcaDodaj.h"
#include "support/BazaTestowa.h"
#include "support/BlokadaZapisu.h"
#include "support/HakiStartu.h"
#include "support/OknaTestowe.h"
#include "support/TrybTestowyDialogow.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Shared by the clock, every stored row and the paper prescription, so the date filters show the
// stored rows.
const QDate kDzienZapisow(2027, 3, 10);

// A stored ready-drug line that passes the editor's checks.
const QString kLiniaLeku = QStringLiteral("receptaTyp=Rp\r\nreceptaRodzaj=G\r\nlek_nazwa=Apap\r\nlek_liczba=1\r\n"
                                          "lek_dawkowanie=1x1\r\nlek_opakowanieWielkosc=30\r\n"
                                          "lek_opakowanieWielkoscJednostka=kaps.\r\nlek_odplatnosc=100%\r\n");

// A blank-form number with its check digit.
QString numerBlankietu(qint64 seryjny)
{
    // The body is the fixed prefix, the serial padded to 12 digits and a trailing "8". For serial
    // 150 that is "01123456", then "000000000150", then "8": 21 characters, to which
    // CyfraKontrolna adds its digit.
    const QString cialo = QStringLiteral("01123456") + QString::number(seryjny).rightJustified(12, QLatin1Char('0'))
                          + QStringLiteral("8");
    return cialo + CyfraKontrolna(cialo);
}

// Every window that stores what was typed when "Zapisz" closes it, opened the way the program
// opens it, with the database held by another program.
class ZapisOkienPodBlokadaTest : public BazaTestowa
{
protected:
    const TrybTestowyDialogow trybTestowy;
    // The start-up's hooks join the windows.
    const TestSupport::PolaczoneOknaProgramu polaczoneOkna;

    void SetUp() override
    {
        BazaTestowa::SetUp();
        // The clock is reset to nullptr in TearDown, before the member zegar is destroyed.
        Clock::setInstance(&zegar);
        // The settings file goes into the temporary folder, so saved window settings stay in this
        // test.
        gKonfiguracja.Foldery.PlikUstawien = katalog.filePath(QStringLiteral("kardelo.ini"));
        okna.Utworz(FormBazaPacjentow);
        okna.Utworz(FormPacjentDodaj);
        okna.Utworz(FormLogin);
        okna.Utworz(FormBazaLekow);
        okna.Utworz(FormDaneLeku);
        okna.Utworz(FormDaneRecepty);
        okna.Utworz(FormLekDodaj);
        okna.Utworz(FormLekarzDodaj);
        okna.Utworz(FormSwiadczeniodawca);
        okna.Utworz(FormSwiadczeniodawcaDodaj);
        okna.Utworz(FormBazaSwiadczeniodawcow);
        okna.Utworz(FormBazaLekarzy);
        okna.Utworz(FormPodsumowanieW);
        okna.Utworz(FormReceptyZakres);
        okna.Utworz(FormDrukRecept);
        okna.Utworz(FormPulaDodaj);
        okna.Utworz(FormBadanieTyp);
        okna.Utworz(FormSlownikWybor);
        // Built by hand with FormSlownikWybor as its parent, not through okna.Utworz.
        FormSlownikEdycja = new TFormSlownikEdycja(FormSlownikWybor);
        okna.Zeruj(FormSlownikEdycja);
        // A one-entry code list is enough for the referral editor to accept the stored clinic
        // code.
        ListyKodowSkierowania listy;
        listy.Ustaw({"1.", "1000 Poradnia Chorób Wewnętrznych"}, {}, {});
        okna.Utworz(FormSkierowanie)->UstawListyKodow(listy);
        recepta = okna.Utworz(FormWystawRecepte);

        profil.PROFIL_NAZWA = QStringLiteral("Gabinet");
        ASSERT_TRUE(modul->WczytajProfil(profil, -1, true));
        // Every row inserted below needs a stored profile id.
        ASSERT_NE(profil.ids, -1);
        Zapytanie q(&modul->ADOBaza);
        ASSERT_TRUE(Udany(
            q.wykonaj(QStringLiteral("insert into D_PACJENT (imie, nazwisko) values ('Anna', 'Kos')"), {}, false)));
        const int pacjent = int(q.ostatnieId());
        ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into D_LEKI_BAZA (receptura, nazwa, Postac, Dawka, "
                                                   "IloscWOpakowaniu, Dawakowanie, Ilosc, odplatnosc) values "
                                                   "(0, 'Ibuprom', 'tabl.', '200 mg', '30 kaps.', '2x1', '1', '100%')"),
                                    {},
                                    false)));
        // The stored line is kLiniaLeku; its id is kept as linia for the edited-line case.
        ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, data, status, typ, "
                                                   "rodzaj, nazwa, tresc, pin) values (?, ?, ?, '', 'Rp', 'G', "
                                                   "'Apap', ?, '')"),
                                    {profil.ids, pacjent, kDzienZapisow, kLiniaLeku},
                                    false)));
        linia = int(q.ostatnieId());
        ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into eskierowania (id_profil, id_pacjent, data, status, "
                                                   "tresc, nazwa, nfz, typ) values (?, ?, ?, '', "
                                                   "'Title=T\r\nCode=1000 Poradnia\r\nrefundacja=Nie', 'T', 'Nie', "
                                                   "10)"),
                                    {profil.ids, pacjent, kDzienZapisow},
                                    false)));
        skierowanie = int(q.ostatnieId());
        // An active pool from serial 1 to 9 for the profile, which the new paper prescription
        // draws its number from.
        ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into D_PULE (id_profil, numerP, numerO, numerB, aktywna) "
                                                   "values (?, ?, ?, '', 1)"),
                                    {profil.ids, numerBlankietu(1), numerBlankietu(9)},
                                    false)));
        _ReceptaInfo papierowa;
        papierowa.typRecepty = QStringLiteral("Rp");
        _LekInfo lek;
        lek.nazwa = QStringLiteral("Witamina C");
        lek.Dawakowanie = QStringLiteral("1x1");
        papierowa.DodajLek(lek);
        // A stored paper prescription gives the list a first row for the edited-prescription case.
        ASSERT_TRUE(Udany(ReceptyWBazie::Zapisz(*modul, pacjent, papierowa)));
        recepta->PrzygotujOtwarcie(profil.ids);
        // Patient and pools are set directly on the window's logic, so the commands below can open
        // their editors.
        recepta->Logika().Pacjent.idp = pacjent;
        recepta->Logika().Pule = WartoscRezultatu(modul->WczytajPule(profil.ids));
        c<QComboBox>(recepta, "AdvComboBoxFiltrData")->setCurrentIndex(2);
    }

    void TearDown() override
    {
        // Set before the windows close, so any queued gdyPokazany poll ends instead of queuing
        // itself again.
        koniec = true;
        okna.Zamknij();
        Clock::setInstance(nullptr);
        BazaTestowa::TearDown();
    }

    template <typename T>
    static T *c(QWidget *okno, const char *nazwa)
    {
        T *k = okno->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }

    // kroki runs once the window is shown; polling stops at the end of the test.
    void gdyPokazany(const std::function<QDialog *()> &okno, const std::function<void(QDialog *)> &kroki)
    {
        // The lambda copies okno and kroki, so it does not depend on the caller's frame. It runs
        // from whichever event loop is spinning, including a modal dialog's.
        QTimer::singleShot(0, qApp, [this, okno, kroki] {
            if (koniec)
                return;
            QDialog *d = okno();
            // The window is not created or not shown yet, so another poll is queued on the next
            // pass of the event loop.
            if (!d || !d->isVisible()) {
                gdyPokazany(okno, kroki);
                return;
            }
            kroki(d);
        });
    }

    // A double click on the row of that id in the grid.
    void dwuklik(const char *siatka, int id)
    {
        // Finds the row whose column 0 holds the id in Qt::UserRole. It makes column 1 of that row
        // current and emits doubleClicked, as a double click would. If no row matches, a failure
        // naming the grid is recorded.
        auto *widok = c<QTableView>(recepta, siatka);
        for (int w = 0; w < widok->model()->rowCount(); ++w) {
            const QModelIndex i = widok->model()->index(w, 1);
            if (i.siblingAtColumn(0).data(Qt::UserRole).toInt() == id) {
                widok->setCurrentIndex(i);
                emit widok->doubleClicked(i);
                return;
            }
        }
        ADD_FAILURE() << siatka << " has no row " << id;
    }

    // A drug line added to the paper prescription editor, and its branch typed.
    static void liniaRecepty(QDialog *d, const QString &nazwa)
    {
        // The name and dosage are typed before the add button turns them into a line; the NFZ
        // branch is set afterwards as edit text.
        c<QLineEdit>(d, "AdvEditNazwa")->setText(nazwa);
        c<QLineEdit>(d, "AdvOfficeComboBoxDawkowanie")->setText(QStringLiteral("1x1"));
        c<QPushButton>(d, "BitBtnDodaj")->click();
        c<QComboBox>(d, "AdvOfficeComboBoxOdzial")->setEditText(QStringLiteral("12 - Śląski"));
    }

    // What the window's controls hold, control by control.
    static QStringList stan(QDialog *d)
    {
        // Lists each control as objectName=value, grouped by control type. Check boxes show 0 or
        // 1, so comparing two lists reveals any control that changed.
        QStringList s;
        for (const QLineEdit *e : d->findChildren<QLineEdit *>())
            s << e->objectName() + QLatin1Char('=') + e->text();
        for (const QPlainTextEdit *e : d->findChildren<QPlainTextEdit *>())
            s << e->objectName() + QLatin1Char('=') + e->toPlainText();
        for (const QComboBox *e : d->findChildren<QComboBox *>())
            s << e->objectName() + QLatin1Char('=') + e->currentText();
        for (const QAbstractButton *e : d->findChildren<QCheckBox *>())
            s << e->objectName() + QLatin1Char('=') + QString::number(e->isChecked());
        return s;
    }

    int liczba(const char *sql, const QVariantList &parametry = {})
    {
        // The first column of the first row, as an int.
        return jednaWartosc(QString::fromLatin1(sql), parametry).toInt();
    }

    // The clock reads kDzienZapisow at 09:00 for the whole test.
    FixedClock zegar{QDateTime(kDzienZapisow, QTime(9, 0))};
    OknaTestowe okna;
    TFormWystawRecepte *recepta = nullptr;
    _ReceptaWystawcaInfo profil;
    int linia = -1;
    int skierowanie = -1;
    // Read by every queued poll; once true, no further steps run.
    bool koniec = false;
};

} // namespace

// "Zapisz" while another program holds the database: the window stays open with what was typed and
// says what was not saved and why; once the other program lets go, "Zapisz" stores it.
TEST_F(ZapisOkienPodBlokadaTest, FailedSaveKeepsTheWindowAndItsInputAndSavesOnceTheLockIsGone)
{
    // One row per window. It says how to reach the window, what to type, which button saves, and
    // how to count the rows holding the typed value.
    struct Okno {
        const char *opis;
        std::function<QDialog *()> okno;
        // The user's command that opens the window; it returns once the window is closed.
        std::function<void()> otworz;
        std::function<void(QDialog *)> wpisz;
        const char *zapisz;    // the button
        QString wpisane;       // a control holding what was typed, as stan() shows it
        QString coNieZapisano; // what the message names first
        // Must give 0 before the case and 1 after the second save.
        std::function<int()> zapisane;
        // Answers to the questions the save asks before it writes.
        QList<DialogService::Button> odpowiedzi;
    };
    // Types t into the named line edit of the dialog.
    auto tekst = [](QDialog *d, const char *pole, const QString &t) { c<QLineEdit>(d, pole)->setText(t); };
    const Okno okna_[] = {
        {"patient editor",
         []() -> QDialog * { return FormPacjentDodaj; },
         [] { (void)FormPacjentDodaj->Edytuj(true); },
         [&](QDialog *d) {
             tekst(d, "AdvEditImie", QStringLiteral("Ewa"));
             tekst(d, "AdvEditNazwisko", QStringLiteral("Kowalska"));
             tekst(d, "AdvEditDataUr", QStringLiteral("01-02-1980"));
             tekst(d, "AdvEditMiejscowosc", QStringLiteral("Łódź"));
             c<QComboBox>(d, "AdvOfficeComboBoxOdzial")->setCurrentIndex(5);
         },
         "Button3",
         QStringLiteral("AdvEditNazwisko=Kowalska"),
         QStringLiteral("Nie udało się zapisać danych pacjenta."),
         [&] { return liczba("select count(*) from D_PACJENT where nazwisko = 'Kowalska'"); },
         {}},
        {"profile editor",
         []() -> QDialog * { return FormSwiadczeniodawca; },
         [&] {
             // The editor gets a copy, so the fixture's profil keeps its values for later cases.
             _ReceptaWystawcaInfo p = profil;
             (void)EdytujProfil(p, 1, okna.Wlasciciel());
         },
         [&](QDialog *d) { tekst(d, "AdvEditNazwa1", QStringLiteral("Przychodnia Zdrowie")); },
         "Button3",
         QStringLiteral("AdvEditNazwa1=Przychodnia Zdrowie"),
         QStringLiteral("Nie można zapisać profilu w bazie danych."),
         [&] { return liczba("select count(*) from D_SWIAD where nazwa1 = 'Przychodnia Zdrowie'"); },
         {}},
        {"doctor editor",
         []() -> QDialog * { return FormLekarzDodaj; },
         [] { (void)FormLekarzDodaj->Edytuj(-1, true); },
         [&](QDialog *d) { tekst(d, "AdvEditNazwa1", QStringLiteral("Jan Lekarz")); },
         "Button3",
         QStringLiteral("AdvEditNazwa1=Jan Lekarz"),
         QStringLiteral("Nie udało się zapisać danych lekarza."),
         [&] { return liczba("select count(*) from LEKARZE where nazwa1 = 'Jan Lekarz'"); },
         {}},
        {"own-base drug editor",
         []() -> QDialog * { return FormLekDodaj; },
         [] { (void)FormLekDodaj->Edytuj(-1); },
         [&](QDialog *d) { tekst(d, "AdvEditNazwa", QStringLiteral("Bromek")); },
         "Button3",
         QStringLiteral("AdvEditNazwa=Bromek"),
         QStringLiteral("Nie udało się zapisać leku w bazie własnej."),
         [&] { return liczba("select count(*) from D_LEKI_BAZA where nazwa = 'Bromek'"); },
         {}},
        {"new e-prescription line of a ready drug",
         []() -> QDialog * { return FormDaneLeku; },
         [&] {
             // The drug base opens before the line editor. This poll picks the Ibuprom row from
             // SetUp in the own-base list, and its button then leads to FormDaneLeku. The poll is
             // queued before BitBtn2 is clicked because that click blocks.
             gdyPokazany(
                 []() -> QDialog * { return FormBazaLekow; },
                 [](QDialog *d) {
                     c<QCheckBox>(d, "AdvOfficeCheckBoxWlasna")->click();
                     auto *leki = c<QTableView>(d, "AdvStringGridLeki");
                     const QModelIndexList ibuprom = leki->model()->match(
                         leki->model()->index(0, 2), Qt::DisplayRole, QStringLiteral("Ibuprom"), 1, Qt::MatchContains);
                     // On failure, ASSERT_ here leaves only this lambda.
                     ASSERT_EQ(ibuprom.size(), 1);
                     leki->setCurrentIndex(ibuprom.first());
                     c<QPushButton>(d, "AdvGlowButton2")->click();
                 });
             c<QPushButton>(recepta, "BitBtn2")->click();
         },
         [&](QDialog *d) { tekst(d, "AdvOfficeComboBoxDawkowanie", QStringLiteral("3x1")); },
         "ButtonZapisz",
         QStringLiteral("AdvOfficeComboBoxDawkowanie=3x1"),
         QStringLiteral("Nie udało się zapisać pozycji e-recepty."),
         [&] { return liczba("select count(*) from erecepty3 where nazwa = 'Ibuprom'"); },
         {}},
        {"edited e-prescription line",
         []() -> QDialog * { return FormDaneLeku; },
         [&] {
             // Refreshing with linia makes the stored line available for dwuklik.
             recepta->OdswiezListeRecept(linia);
             dwuklik("AdvStringGridRecepty", linia);
         },
         [&](QDialog *d) { tekst(d, "AdvEditNazwa", QStringLiteral("Apap forte")); },
         "ButtonZapisz",
         QStringLiteral("AdvEditNazwa=Apap forte"),
         QStringLiteral("Nie udało się zapisać pozycji e-recepty."),
         [&] { return liczba("select count(*) from erecepty3 where nazwa = 'Apap forte'"); },
         {}},
        {"edited paper prescription",
         []() -> QDialog * { return FormDaneRecepty; },
         [&] {
             // With -1 nothing is chosen by the refresh, so the first row is selected by hand
             // before "Edytuj".
             recepta->OdswiezListeRecept(-1);
             auto *lista = c<QAbstractItemView>(recepta, "ListViewRecepty");
             lista->selectionModel()->select(lista->model()->index(0, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
             c<QPushButton>(recepta, "AdvGlowButtonEdytuj")->click();
         },
         [&](QDialog *d) { liniaRecepty(d, QStringLiteral("Rutinoscorbin")); },
         "ButtonZapisz",
         QStringLiteral("AdvOfficeComboBoxOdzial=12 - Śląski"),
         QStringLiteral("Nie udało się zapisać recepty."),
         [&] { return liczba("select count(*) from D_LEKI where nazwa = 'Rutinoscorbin'"); },
         {}},
        {"new paper prescription",
         []() -> QDialog * { return FormDaneRecepty; },
         [&] { c<QPushButton>(recepta, "AdvGlowButtonNowaRecepta")->click(); },
         [&](QDialog *d) { liniaRecepty(d, QStringLiteral("Apap")); },
         "ButtonZapisz",
         QStringLiteral("AdvOfficeComboBoxOdzial=12 - Śląski"),
         QStringLiteral("Nie można zaktualizować bieżącego numeru recepty w Puli numerów!\nRecepta nie została "
                        "dodana!"),
         [&] { return liczba("select count(*) from D_LEKI where nazwa = 'Apap'"); },
         {}},
        {"referral copied",
         []() -> QDialog * { return FormSkierowanie; },
         [&] {
             // The referral stored in SetUp is selected, then copied into a new editor.
             recepta->OdswiezListeSkierowan(skierowanie);
             c<QPushButton>(recepta, "ButtonSkierowanieKopiuj")->click();
         },
         [&](QDialog *d) {
             tekst(d, "AdvEdittTytul", QStringLiteral("Skierowanie kopia"));
             c<QPlainTextEdit>(d, "MemoTresc")->setPlainText(QStringLiteral("Proszę o konsultację."));
             tekst(d, "AdvEditRoz1", QStringLiteral("I10 Nadciśnienie tętnicze (samoistne)"));
         },
         "ButtonZapisz",
         QStringLiteral("AdvEdittTytul=Skierowanie kopia"),
         QStringLiteral("Nie udało się zapisać skierowania."),
         [&] { return liczba("select count(*) from eskierowania where nazwa = 'Skierowanie kopia'"); },
         {}},
        {"edited referral",
         []() -> QDialog * { return FormSkierowanie; },
         [&] {
             recepta->OdswiezListeSkierowan(skierowanie);
             dwuklik("AdvStringGridSkierowania", skierowanie);
         },
         [&](QDialog *d) {
             tekst(d, "AdvEdittTytul", QStringLiteral("Skierowanie zmienione"));
             c<QPlainTextEdit>(d, "MemoTresc")->setPlainText(QStringLiteral("Proszę o konsultację."));
             tekst(d, "AdvEditRoz1", QStringLiteral("I10 Nadciśnienie tętnicze (samoistne)"));
         },
         "ButtonZapisz",
         QStringLiteral("AdvEdittTytul=Skierowanie zmienione"),
         QStringLiteral("Nie udało się zapisać skierowania."),
         [&] { return liczba("select count(*) from eskierowania where nazwa = 'Skierowanie zmienione'"); },
         {}},
        {"blank-form set editor",
         []() -> QDialog * { return FormReceptyZakres; },
         [&] { c<QPushButton>(FormDrukRecept, "AdvGlowButton1")->click(); },
         [&](QDialog *d) {
             // Serials 150 and 151 lie outside the pool of 1 to 9 stored in SetUp.
             tekst(d, "AdvEditReceptaStart", numerBlankietu(150));
             tekst(d, "AdvEditReceptaEnd", numerBlankietu(151));
         },
         "Button5",
         QStringLiteral("AdvEditReceptaStart=") + numerBlankietu(150),
         ZestawyReceptWBazie::NiezapisanyZestaw(),
         [&] { return liczba("select count(*) from ZESTAWY_RECEPT where recepty_start = ?", {numerBlankietu(150)}); },
         {DialogService::Yes}},
        {"provider editor",
         []() -> QDialog * { return FormSwiadczeniodawcaDodaj; },
         [] { (void)FormSwiadczeniodawcaDodaj->Edytuj(-1); },
         [&](QDialog *d) { tekst(d, "AdvEditNazwaSkrot", QStringLiteral("Zdrowie")); },
         "Button3",
         QStringLiteral("AdvEditNazwaSkrot=Zdrowie"),
         QStringLiteral("Nie udało się zapisać danych świadczeniodawcy."),
         [&] { return liczba("select count(*) from DANE_JEDNOSTKI where nazwa_skrot = 'Zdrowie'"); },
         {}},
        {"pool editor",
         []() -> QDialog * { return FormPulaDodaj; },
         [&] { (void)FormPulaDodaj->Edytuj(profil.ids, -1); },
         [&](QDialog *d) {
             tekst(d, "AdvEditNazwaNumer1", numerBlankietu(500));
             tekst(d, "AdvEditNazwaNumerO", numerBlankietu(520));
         },
         "Button3",
         QStringLiteral("AdvEditNazwaNumer1=") + numerBlankietu(500),
         QStringLiteral("Nie udało się zapisać puli numerów."),
         [&] { return liczba("select count(*) from D_PULE where numerP = ?", {numerBlankietu(500)}); },
         {}},
        {"examination template editor",
         []() -> QDialog * { return FormBadanieTyp; },
         [&] { (void)FormBadanieTyp->Edytuj(profil.ids, -1, true); },
         [&](QDialog *d) { tekst(d, "AdvEditSkrot", QStringLiteral("Morfologia")); },
         "Button3",
         QStringLiteral("AdvEditSkrot=Morfologia"),
         QStringLiteral("Nie udało się zapisać szablonu badania."),
         [&] { return liczba("select count(*) from D_BADANIA_TYP where nazwaSkrot = 'Morfologia'"); },
         {}},
        {"dictionary entry editor",
         []() -> QDialog * { return FormSlownikEdycja; },
         [&] {
             // Inside the picker, the add button opens the entry editor. When that editor closes,
             // reject() closes the picker, so WybierzDoKontrolki returns.
             gdyPokazany([]() -> QDialog * { return FormSlownikWybor; },
                         [](QDialog *d) {
                             c<QToolButton>(d, "BitBtnDodaj")->click();
                             d->reject();
                         });
             // The target lives on this frame for as long as the blocking call runs.
             QLineEdit cel;
             FormSlownikWybor->WybierzDoKontrolki(false, QStringLiteral("UWAGI"), QStringLiteral("Uwagi"), &cel);
         },
         [&](QDialog *d) { c<QPlainTextEdit>(d, "MemoNazwa")->setPlainText(QStringLiteral("Ból głowy")); },
         "Button2",
         QStringLiteral("MemoNazwa=Ból głowy"),
         QStringLiteral("Nie udało się zapisać pozycji słownika."),
         [&] { return liczba("select count(*) from sl_opisy_form where nazwa = ?", {QStringLiteral("Ból głowy")}); },
         {}},
    };
    for (const Okno &o : okna_) {
        SCOPED_TRACE(o.opis);
        DialogService::reset();
        // No row may hold the typed value before the save, or the count of 1 afterwards would
        // prove nothing.
        ASSERT_EQ(o.zapisane(), 0);
        // The lock exists only between the first and second click on the save button.
        std::optional<BlokadaZapisu> blokada;
        bool pokazane = false;
        bool otwartePoBledzie = false;
        bool zamknietePoZapisie = false;
        QStringList przed;
        QStringList poBledzie;
        QString komunikat;
        // Armed before otworz, which blocks until the window closes. The steps therefore run while
        // the window is open.
        gdyPokazany(o.okno, [&](QDialog *d) {
            pokazane = true;
            o.wpisz(d);
            // Recorded after typing and before any save, as the reference for what must survive
            // the failed save.
            przed = stan(d);
            blokada.emplace(modul->ADOBaza, plik);
            DialogService::reset();
            // Answers are scripted again for each click, since a save may ask before it writes.
            DialogService::scriptAnswers(o.odpowiedzi);
            QTest::mouseClick(c<QPushButton>(d, o.zapisz), Qt::LeftButton);
            otwartePoBledzie = d->isVisible();
            poBledzie = stan(d);
            // This is the last text shown. With no text, value(-1) gives an empty string, and the
            // startsWith check below fails.
            komunikat = DialogService::shownTexts().value(DialogService::shownTexts().size() - 1);
            // Releasing the lock lets the second click store the same input.
            blokada.reset();
            // If the window closed despite the lock, the second save is skipped and
            // zamknietePoZapisie stays false.
            if (!otwartePoBledzie)
                return;
            DialogService::scriptAnswers(o.odpowiedzi);
            QTest::mouseClick(c<QPushButton>(d, o.zapisz), Qt::LeftButton);
            zamknietePoZapisie = !d->isVisible();
            // A window that is still open is closed so otworz can return and the loop can go on.
            if (d->isVisible())
                d->reject();
        });
        o.otworz();
        ASSERT_TRUE(pokazane);
        EXPECT_TRUE(otwartePoBledzie) << "a failed save keeps the window";
        EXPECT_TRUE(przed.contains(o.wpisane)) << qPrintable(przed.join(QLatin1Char('|')));
        EXPECT_EQ(poBledzie, przed) << "everything typed stays";
        EXPECT_TRUE(komunikat.startsWith(o.coNieZapisano)) << qPrintable(komunikat);
        EXPECT_TRUE(komunikat.contains(KomunikatBazyZajetej())) << qPrintable(komunikat);
        EXPECT_TRUE(zamknietePoZapisie) << qPrintable(DialogService::shownTexts().join(QStringLiteral("\n---\n")));
        EXPECT_EQ(o.zapisane(), 1);
    }
}

// "Zapisz" after another program changed the row, also only to another type or to a value the
// editor reads the same: nothing is written over it, the window stays with what was typed and asks; "Tak" writes what was typed, "Nie" loads the other program's row,
// "Anuluj" goes back to the typing. After a deletion it says so and offers to save what was typed
// as a new row: "Tak" does, "Nie" keeps the window as it was.
TEST_F(ZapisOkienPodBlokadaTest, ASaveMeetsTheRowAsAnotherProgramLeftIt)
{
    // Another program: a connection of its own to the same file.
    Polaczenie inny;
    // A second connection to the same file, so its writes come from outside modul's connection.
    ASSERT_TRUE(Udany(inny.otworz(plik, TDataModuleFak::DomyslneHasloBazy(), false)));
    auto innyProgram = [&](const char *sql, const QVariantList &parametry) {
        Zapytanie q(&inny);
        EXPECT_TRUE(Udany(q.wykonaj(QString::fromLatin1(sql), parametry, false))) << sql;
    };
    // Inserts through the program's own connection and gives the new row id.
    auto wstaw = [&](const char *sql, const QVariantList &parametry) {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(Udany(q.wykonaj(QString::fromLatin1(sql), parametry, false)));
        return int(q.ostatnieId());
    };
    // Each case starts from its own row alone.
    auto wyczysc = [&] {
        // Rows are emptied through the other connection before the first case and after each case,
        // so counts start from zero.
        for (const char *sql : {"delete from erecepty3", "delete from eskierowania", "delete from D_LEKI",
                                "delete from D_RECEPTA"})
            innyProgram(sql, {});
    };
    wyczysc();
    const int idProfilu = profil.ids;
    const int pacjent = recepta->Logika().Pacjent.idp;
    struct Edytor {
        const char *opis;
        std::function<QDialog *()> okno;
        // Puts the row in, as stored before the editor opens; gives its id.
        std::function<int()> wstawWiersz;
        // The user's command that opens the editor on the row; it returns once the window is closed.
        std::function<void(int)> otworz;
        std::function<void(QDialog *)> wpisz;
        const char *zapisz;
        QString coNieZapisano;
        // The other program's change of the row, and the control that then shows it once loaded.
        std::function<void(int)> zmien;
        const char *poleZmiany;
        QString wartoscZmiany;
        std::function<void(int)> usun;
        // Rows holding what was typed; those holding the other program's change.
        std::function<int()> wpisane;
        std::function<int()> zmienione;
        // The other program's change to another type or to a value the editor reads the same, and
        // the rows holding it.
        std::function<void(int)> zmienNaToSamo;
        std::function<int()> zmienioneNaToSamo;
    };
    const Edytor edytory[] = {
        {"drug line",
         []() -> QDialog * { return FormDaneLeku; },
         [&] {
             return wstaw("insert into erecepty3 (id_profil, id_pacjent, data, status, typ, rodzaj, nazwa, tresc, "
                          "pin) values (?, ?, ?, '', 'Rp', 'G', 'Apap', ?, '')",
                          {idProfilu,
                           pacjent,
                           kDzienZapisow,
                           QStringLiteral("receptaTyp=Rp\r\nreceptaRodzaj=G\r\nlek_nazwa=Apap\r\nlek_dawkowanie=1x1\r\n"
                                          "lek_opakowanieWielkosc=30\r\nlek_opakowanieWielkoscJednostka=kaps.\r\n"
                                          "lek_liczba=1\r\n"
                                          "lek_odplatnosc=100%\r\n")});
         },
         [&](int id) {
             recepta->OdswiezListeRecept(id);
             dwuklik("AdvStringGridRecepty", id);
         },
         [](QDialog *d) { c<QLineEdit>(d, "AdvEditNazwa")->setText(QStringLiteral("Apap forte")); },
         "ButtonZapisz",
         QStringLiteral("Nie udało się zapisać pozycji e-recepty."),
         [&](int id) {
             // Both the stored name and lek_nazwa inside tresc change, so a reload shows "Apap
             // extra" in AdvEditNazwa.
             innyProgram("update erecepty3 set nazwa = 'Apap extra', tresc = replace(tresc, "
                                        "'lek_nazwa=Apap', 'lek_nazwa=Apap extra') where ider = ?",
                         {id});
         },
         "AdvEditNazwa",
         QStringLiteral("Apap extra"),
         [&](int id) { innyProgram("delete from erecepty3 where ider = ?", {id}); },
         [&] { return liczba("select count(*) from erecepty3 where nazwa = 'Apap forte'"); },
         [&] { return liczba("select count(*) from erecepty3 where nazwa = 'Apap extra'"); },
         [&](int id) { innyProgram("update erecepty3 set status = null where ider = ?", {id}); },
         [&] { return liczba("select count(*) from erecepty3 where status is null"); }},
        {"referral",
         []() -> QDialog * { return FormSkierowanie; },
         [&] {
             return wstaw("insert into eskierowania (id_profil, id_pacjent, data, status, tresc, nazwa, nfz, typ) "
                          "values (?, ?, ?, '', ?, 'Konsultacja', 'Nie', 10)",
                          {idProfilu,
                           pacjent,
                           kDzienZapisow,
                           QStringLiteral("Title=Konsultacja\r\nCode=1000 Poradnia Chorób Wewnętrznych\r\n"
                                          "Rozpoznanie1=I10 Nadciśnienie tętnicze (samoistne)\r\n"
                                          "Tresc=Proszę o konsultację.\r\nrefundacja=Nie\r\n")});
         },
         [&](int id) {
             recepta->OdswiezListeSkierowan(id);
             dwuklik("AdvStringGridSkierowania", id);
         },
         [](QDialog *d) { c<QLineEdit>(d, "AdvEdittTytul")->setText(QStringLiteral("Konsultacja pilna")); },
         "ButtonZapisz",
         QStringLiteral("Nie udało się zapisać skierowania."),
         [&](int id) {
             // Title inside tresc changes along with nazwa, so a reload shows "Kontrola" in the
             // title field.
             innyProgram("update eskierowania set nazwa = 'Kontrola', tresc = replace(tresc, "
                                        "'Title=Konsultacja', 'Title=Kontrola') where ider = ?",
                         {id});
         },
         "AdvEdittTytul",
         QStringLiteral("Kontrola"),
         [&](int id) { innyProgram("delete from eskierowania where ider = ?", {id}); },
         [&] { return liczba("select count(*) from eskierowania where nazwa = 'Konsultacja pilna'"); },
         [&] { return liczba("select count(*) from eskierowania where nazwa = 'Kontrola'"); },
         [&](int id) { innyProgram("update eskierowania set typ = 10.4 where ider = ?", {id}); },
         [&] { return liczba("select count(*) from eskierowania where typeof(typ) = 'real'"); }},
        {"paper prescription",
         []() -> QDialog * { return FormDaneRecepty; },
         [&] {
             _ReceptaInfo papierowa;
             papierowa.typRecepty = QStringLiteral("Rp");
             papierowa.numer = numerBlankietu(50);
             papierowa.data = kDzienZapisow;
             papierowa.oddzialNFZ = QStringLiteral("12 - Śląski");
             _LekInfo lek;
             lek.nazwa = QStringLiteral("Witamina C");
             lek.Dawakowanie = QStringLiteral("1x1");
             papierowa.DodajLek(lek);
             EXPECT_TRUE(Udany(ReceptyWBazie::Zapisz(*modul, pacjent, papierowa)));
             // Saving fills idr, which is the id that the change and delete functions act on.
             return papierowa.idr;
         },
         [&](int) {
             // Only this paper prescription exists after wyczysc, so the first row is the one just
             // stored.
             recepta->OdswiezListeRecept(-1);
             auto *lista = c<QAbstractItemView>(recepta, "ListViewRecepty");
             lista->selectionModel()->select(lista->model()->index(0, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
             c<QPushButton>(recepta, "AdvGlowButtonEdytuj")->click();
         },
         [](QDialog *d) {
             c<QLineEdit>(d, "AdvEditNazwa")->setText(QStringLiteral("Rutinoscorbin"));
             c<QLineEdit>(d, "AdvOfficeComboBoxDawkowanie")->setText(QStringLiteral("2x1"));
             c<QPushButton>(d, "BitBtnDodaj")->click();
         },
         "ButtonZapisz",
         QStringLiteral("Nie udało się zapisać recepty."),
         [&](int id) {
             // The branch is the control whose reload the "Nie" case checks.
             innyProgram("update D_RECEPTA set oddzialNFZ = '07 - Mazowiecki' where idr = ?", {id});
         },
         "AdvOfficeComboBoxOdzial",
         QStringLiteral("07 - Mazowiecki"),
         [&](int id) {
             // Drug rows are deleted first, then the prescription they point to.
             innyProgram("delete from D_LEKI where id_recepta = ?", {id});
             innyProgram("delete from D_RECEPTA where idr = ?", {id});
         },
         [&] { return liczba("select count(*) from D_LEKI where nazwa = 'Rutinoscorbin'"); },
         [&] { return liczba("select count(*) from D_RECEPTA where oddzialNFZ = '07 - Mazowiecki'"); },
         [&](int id) { innyProgram("update D_RECEPTA set proF = '0x' where idr = ?", {id}); },
         [&] { return liczba("select count(*) from D_RECEPTA where proF = '0x'"); }},
    };
    struct Przypadek {
        const char *opis;
        bool usunieta; // else changed
        DialogService::Button odpowiedz;
        // Whether the window is closed after the last answer.
        bool zamkniete;
        int wpisane;    // rows holding what was typed afterwards
        int zmienione;  // rows holding the other program's change afterwards
        bool wczytane;  // the window shows the other program's row
        bool naToSamo = false; // the change is one the editor reads as the value it loaded
        int klikniecia = 1;    // "Zapisz" pressed again after each answer, the window still open
    };
    // For "changed, Tak", the window closes, one row holds "Apap forte" and none holds "Apap
    // extra", because the typed value was written over the change.
    const Przypadek przypadki[] = {
        {"changed, Anuluj", false, DialogService::Cancel, false, 0, 1, false},
        {"changed, Nie", false, DialogService::No, false, 0, 1, true},
        {"changed, Tak", false, DialogService::Yes, true, 1, 0, false},
        {"changed to a value read the same, Anuluj", false, DialogService::Cancel, false, 0, 1, false, true},
        {"changed, Anuluj, Zapisz again", false, DialogService::Cancel, false, 0, 1, false, false, 2},
        {"deleted, Nie", true, DialogService::No, false, 0, 0, false},
        {"deleted, Tak", true, DialogService::Yes, true, 1, 0, false},
    };
    // Three editors times seven cases gives 21 runs, each starting from its own fresh row.
    for (const Edytor &e : edytory) {
        for (const Przypadek &p : przypadki) {
            SCOPED_TRACE(e.opis);
            SCOPED_TRACE(p.opis);
            DialogService::reset();
            const int id = e.wstawWiersz();
            bool pokazane = false;
            bool otwarte = false;
            QStringList przed;
            QStringList po;
            QString pole;
            gdyPokazany(e.okno, [&](QDialog *d) {
                pokazane = true;
                e.wpisz(d);
                przed = stan(d);
                // The change is made after the window loaded the row and the input was typed, so
                // the save meets it.
                if (p.usunieta)
                    e.usun(id);
                else if (p.naToSamo)
                    e.zmienNaToSamo(id);
                else
                    e.zmien(id);
                DialogService::reset();
                // Each click gets one scripted answer. Clicking stops early once the window
                // closes.
                for (int i = 0; i < p.klikniecia && d->isVisible(); ++i) {
                    DialogService::scriptAnswers({p.odpowiedz});
                    QTest::mouseClick(c<QPushButton>(d, e.zapisz), Qt::LeftButton);
                }
                otwarte = d->isVisible();
                po = stan(d);
                // Line edits carry a "text" property; QComboBox has none, so the value is empty
                // and its current text is read instead.
                pole = c<QWidget>(d, e.poleZmiany)->property("text").toString();
                if (pole.isEmpty())
                    pole = c<QComboBox>(d, e.poleZmiany)->currentText();
                // Closing the window lets otworz return.
                if (d->isVisible())
                    d->done(QDialog::Rejected);
            });
            e.otworz(id);
            ASSERT_TRUE(pokazane);
            EXPECT_EQ(otwarte, !p.zamkniete);
            const QStringList pokazaneTeksty = DialogService::shownTexts();
            ASSERT_FALSE(pokazaneTeksty.isEmpty());
            if (p.klikniecia > 1) {
                // With two clicks, each click shows the same question again instead of saving
                // silently.
                EXPECT_EQ(pokazaneTeksty, QStringList(p.klikniecia, PytanieOZmianieWMiedzyczasie(e.coNieZapisano)))
                    << "every save asks again";
            }
            // The first text depends on the case: a deleted row gives the deletion message, and a
            // changed row gives the question about the change.
            EXPECT_EQ(pokazaneTeksty.first(),
                      p.usunieta ? KomunikatUsunieciaWMiedzyczasie(e.coNieZapisano, true)
                                 : PytanieOZmianieWMiedzyczasie(e.coNieZapisano));
            // The input must be unchanged unless the window closed or the other program's row was
            // loaded.
            if (!p.zamkniete && !p.wczytane) {
                EXPECT_EQ(po, przed) << "everything typed stays";
            }
            if (p.wczytane) {
                EXPECT_EQ(pole, e.wartoscZmiany) << "the other program's row is loaded";
            }
            EXPECT_EQ(e.wpisane(), p.wpisane);
            // Cases with a change read the same count only the rows holding that change.
            EXPECT_EQ(p.naToSamo ? e.zmienioneNaToSamo() : e.zmienione(), p.zmienione);
            // Clearing the rows here keeps the next case's counts free of this case's rows.
            wyczysc();
        }
    }
}
