/*
 * Drives the e-prescription and referral pages of TFormWystawRecepte against a test database. Most
 * tests open the window for a profile and a freshly inserted patient, insert rows into erecepty3
 * and eskierowania, refill the grids, and then check what the grids, buttons, menu actions and
 * DialogService messages show. Helper dialogs that the window opens modally are answered by steps
 * queued through gdyPokazany before the click that opens them. Later tests stage another program's
 * send runs through ZajecieWierszy claims, request and result files and locks. They then check how
 * the rows that such runs hold, or leave marked, read in the list and count toward "Wyślij [n]".
 */
#include "issuing/forms/TFormWystawRecepte.h"

#include "../../issuing/RecepturaTest.h"
#include "common/Clock.h"
#include "data/BlokadaPrzyBazie.h"
#include "data/Globals.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "edocs/PlikiPrzebiegu.h"
#include "edocs/WymianaZNadawca.h"
#include "edocs/ZajecieWierszy.h"
#include "edocs/ZakladkaERecept.h"
#include "edocs/ZalegleWyniki.h"
#include "issuing/WynikModalny.h"
#include "issuing/forms/TFormBazaLekow.h"
#include "issuing/forms/TFormDaneLeku.h"
#include "platform/widgets/DialogService.h"
#include "registers/forms/TFormBazaPacjentow.h"
#include "registers/forms/TFormLogin.h"
#include "registers/forms/TFormPacjentDodaj.h"
#include "support/BazaTestowa.h"
#include "support/BlokadaZapisu.h"
#include "support/CzytaDoPierwszegoCzekania.h"
#include "support/FolderProgramuTestowy.h"
#include "support/HakiStartu.h"
#include "support/OknaTestowe.h"
#include "support/OtwieraczTestowy.h"
#include "support/TrybTestowyDialogow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSysInfo>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// The day the fixed clock reports. Rows default to it, and relative days such as kDzis.addDays(-4)
// are measured from it.
const QDate kDzis(2027, 3, 10);

// Each test gets its own database from BazaTestowa, plus a fresh set of forms and a new profile.
class WidokEReceptTest : public BazaTestowa
{
protected:
    // Declared before the forms and the window, so it outlives them by C++ member order.
    const TrybTestowyDialogow trybTestowy;
    // The start-up's hooks give the window its e-document pages.
    const TestSupport::PolaczoneOknaProgramu polaczoneOkna;

    // The helper forms are created before FormWystawRecepte, because the tests reach them through
    // these global pointers when the window opens them. The profile is added last, after the
    // database and the window exist.
    void SetUp() override
    {
        BazaTestowa::SetUp();
        // Installed before any form exists, so everything created afterwards reads kDzis at 9:00
        // as now.
        Clock::setInstance(&zegar);
        // Points the settings file into the test's own folder, so settings written by one test
        // (see FilterChoiceIsStoredForTheProfile) stay within that test.
        gKonfiguracja.Foldery.PlikUstawien = katalog.filePath(QStringLiteral("kardelo.ini"));
        okna.Utworz(FormBazaPacjentow);
        okna.Utworz(FormPacjentDodaj);
        okna.Utworz(FormLogin);
        okna.Utworz(FormBazaLekow);
        okna.Utworz(FormDaneLeku);
        // FormDaneLeku reads its raw-material list from a file, so the list is written to the test
        // folder and handed over before the editor is used.
        const QString surowce = katalog.filePath(QStringLiteral("surowce.txt"));
        TestSupport::writeAll(surowce, ListaSurowcow());
        FormDaneLeku->UstawPlikSurowcow(surowce);
        okno = okna.Utworz(FormWystawRecepte);
        idProfilu = dodajProfil();
    }
    // Runs in the reverse order of SetUp: windows are closed while the clock and database still
    // exist.
    void TearDown() override
    {
        okna.Zamknij();
        Clock::setInstance(nullptr);
        BazaTestowa::TearDown();
    }

    // The id that WczytajProfil fills into p.ids is what otworz passes to the window and what
    // every inserted row carries in id_profil.
    int dodajProfil()
    {
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = QStringLiteral("P");
        EXPECT_TRUE(modul->WczytajProfil(p, -1, true));
        return p.ids;
    }
    // Returns the new patient's id taken from ostatnieId(), for passing to otworz.
    int dodajPacjenta()
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(
            q.wykonaj(QStringLiteral("insert into D_PACJENT (imie, nazwisko) values ('Anna', 'Kos')"), {}, false));
        return int(q.ostatnieId());
    }
    // The patient id is set after PrzygotujOtwarcie, and the buttons are refreshed only after
    // that, so their states reflect this patient. otworz(-1) opens the window with no patient
    // chosen.
    void otworz(int idPacjenta)
    {
        okno->PrzygotujOtwarcie(idProfilu);
        okno->Logika().Pacjent.idp = idPacjenta;
        okno->UstawPrzyciskiERecept(-1);
    }

    // Searches the window, or w when given, by object name. A missing control records a failure
    // naming it and yields null.
    template <typename T>
    T *c(const char *nazwa, QObject *w = nullptr)
    {
        T *k = (w ? w : okno)->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }
    // The row actions are children of the PopupMenu3 menu, not of the window, so they are looked
    // up there.
    QAction *akcja(const char *nazwa) { return c<QAction>(nazwa, c<QMenu>("PopupMenu3")); }

    // kroki runs once the dialog is shown.
    static void gdyPokazany(QDialog *d, const std::function<void()> &kroki)
    {
        // A click that opens a dialog modally does not return until the dialog closes, so these
        // steps are queued before the click and run from the dialog's own event loop. Each pass
        // re-queues itself until the dialog is visible. Because d is the timer's context object,
        // the steps are dropped if d is destroyed first.
        QTimer::singleShot(0, d, [d, kroki] {
            if (!d->isVisible()) {
                gdyPokazany(d, kroki);
                return;
            }
            kroki();
        });
    }

    // Inserts an unsent-or-given-status Rp line of kind G for the current profile and patient,
    // with the fixed body lek_liczba=2. Returns its ider.
    int dodajLinie(const QString &status, const QDate &data = kDzis, const QString &nazwa = QStringLiteral("Lek"))
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(
            q.wykonaj(QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, data, status, typ, rodzaj, "
                                     "nazwa, tresc, pin) values (?, ?, ?, ?, 'Rp', 'G', ?, 'lek_liczba=2', '')"),
                      {idProfilu, okno->Logika().Pacjent.idp, data, status, nazwa},
                      false));
        return int(q.ostatnieId());
    }
    // Inserts a referral for the current profile and patient on kDzis, with a two-field body
    // (Title and Code) and the given status. Returns its ider.
    int dodajSkierowanie(const QString &status)
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(
            q.wykonaj(QStringLiteral("insert into eskierowania (id_profil, id_pacjent, data, status, tresc, "
                                     "nazwa, nfz, typ) values (?, ?, ?, ?, 'Title=T\r\nCode=C', 'T', 'Nie', 10)"),
                      {idProfilu, okno->Logika().Pacjent.idp, kDzis, status},
                      false));
        return int(q.ostatnieId());
    }
    // The lists refilled for the patient, every day shown.
    void odswiez()
    {
        // The combo box index is set before the refills, so both lists are read through that
        // filter.
        c<QComboBox>("AdvComboBoxFiltrData")->setCurrentIndex(2);
        okno->OdswiezListeRecept(-1);
        okno->OdswiezListeSkierowan(-1);
    }
    QTableView *recepty() { return c<QTableView>("AdvStringGridRecepty"); }
    QTableView *skierowania() { return c<QTableView>("AdvStringGridSkierowania"); }
    // The grid row of a line (newest first).
    int wiersz(QTableView *siatka, int ider)
    {
        for (int w = 0; w < siatka->model()->rowCount(); ++w) {
            if (siatka->model()->index(w, 0).data(Qt::UserRole).toInt() == ider)
                return w;
        }
        return -1;
    }
    // Selects column 1 of the line's row. For a line not in the grid the index is invalid, so
    // nothing becomes current.
    void wybierz(QTableView *siatka, int ider)
    {
        siatka->setCurrentIndex(siatka->model()->index(wiersz(siatka, ider), 1));
    }

    // Reads the query's single value as an int. This is used for counts and ids.
    int liczba(const QString &sql, const QVariantList &parametry = {}) { return jednaWartosc(sql, parametry).toInt(); }

    // Fixed at 9:00 on kDzis, so dates the window stamps on new rows compare equal to kDzis.
    FixedClock zegar{QDateTime(kDzis, QTime(9, 0))};
    OknaTestowe okna;
    TFormWystawRecepte *okno = nullptr;
    int idProfilu = -1;
};

// With no patient, BitBtn2 and BitBtn4 each open the patient picker. The test cancels it there,
// which leaves both the message and the table as they were.
TEST_F(WidokEReceptTest, WithoutPatientEveryRowActionIsOffAndAddAsksForOne)
{
    otworz(-1);
    for (const char *nazwa : {"ButtonSendERecepta", "ButtonWeryfikacja", "ButtonAnulujRecepte", "ButtonDrukuj"})
        EXPECT_FALSE(c<QPushButton>(nazwa)->isEnabled()) << nazwa;
    // The send-all button is hidden, yet its text already reads a zero count.
    EXPECT_TRUE(c<QPushButton>("ButtonWszystkie")->isHidden());
    EXPECT_EQ(c<QPushButton>("ButtonWszystkie")->text(), QStringLiteral("Wyślij [0]"));
    for (const char *nazwa : {"MenuEdytuj1", "MenuPowiel1", "Drukujwybranypakietrecept1", "MenuButtonEReceptaUsunLek"})
        EXPECT_FALSE(akcja(nazwa)->isEnabled()) << nazwa;
    EXPECT_FALSE(akcja("Powielreceptyzostatniejwizyty1")->isVisible());

    for (const char *przycisk : {"BitBtn2", "BitBtn4"}) {
        // The shown-texts log is cleared on each pass, so each button's message is checked alone.
        DialogService::reset();
        bool wybor = false;
        gdyPokazany(FormBazaPacjentow, [&] {
            wybor = true;
            FormBazaPacjentow->reject();
        });
        c<QPushButton>(przycisk)->click();
        EXPECT_TRUE(wybor);
        // The two buttons give messages that differ only by the final "!".
        EXPECT_EQ(DialogService::shownTexts(),
                  QStringList{QString::fromLatin1(przycisk) == QLatin1String("BitBtn4")
                                  ? QStringLiteral("Wybierz pacjenta z bazy")
                                  : QStringLiteral("Wybierz pacjenta z bazy!")});
    }
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from erecepty3")), 0);
}

TEST_F(WidokEReceptTest, FilterChoiceIsStoredForTheProfile)
{
    // An existing section is written first to check that storing the filter keeps it intact.
    TestSupport::writeAll(gKonfiguracja.Foldery.PlikUstawien, "[Ustawienia]\r\nLastAkt=3\r\n");
    otworz(dodajPacjenta());
    auto *filtr = c<QComboBox>("AdvComboBoxFiltrData");
    filtr->setCurrentIndex(2);
    // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the test
    // emits it itself to stand in for the user's choice.
    emit filtr->activated(2);
    // The choice is appended under [ReceptyFiltr] with a key made of "Profil_" and the profile id,
    // in CRLF lines after the old section.
    EXPECT_EQ(TestSupport::readAll(gKonfiguracja.Foldery.PlikUstawien),
              QByteArray("[Ustawienia]\r\nLastAkt=3\r\n[ReceptyFiltr]\r\nProfil_") + QByteArray::number(idProfilu)
                  + "=2\r\n");
}

TEST_F(WidokEReceptTest, PickerClosedWithoutChoiceAddsNothing)
{
    otworz(dodajPacjenta());
    // Both buttons open the same picker. BitBtn3 opens it with TylkoWyroby on, which the steps
    // record as 1.
    for (const char *przycisk : {"BitBtn2", "BitBtn3"}) {
        int typ = -1;
        gdyPokazany(FormBazaLekow, [&] {
            // The typ value is read while the picker is shown, because the mode belongs to that
            // opening.
            typ = FormBazaLekow->TylkoWyroby() ? 1 : 0;
            FormBazaLekow->reject();
        });
        c<QPushButton>(przycisk)->click();
        EXPECT_EQ(typ, QString::fromLatin1(przycisk) == QLatin1String("BitBtn3") ? 1 : 0);
    }
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from erecepty3")), 0);
}

TEST_F(WidokEReceptTest, CompoundedLineAndItsRepeatFromTheHistory)
{
    // With this setting off, the history below is expected to list only this profile's compounded
    // lines, so the "Obcy" row of idProfilu+1 must not appear.
    gKonfiguracja.Ustawienia.RecepturyWszystkieProfile = false;
    const int pacjent = dodajPacjenta();
    otworz(pacjent);
    // A compounded line written in the editor.
    gdyPokazany(FormDaneLeku, [&] {
        auto *szukaj = c<QLineEdit>("AdvEditSurowiecSzukaj", FormDaneLeku);
        szukaj->setText(QStringLiteral("Vaselinum"));
        c<QPushButton>("Button2", FormDaneLeku)->click();
        c<QLineEdit>("AdvEditNazwa", FormDaneLeku)->setText(QStringLiteral("Maść A"));
        c<QComboBox>("AdvComboBoxRecepturaIlosc", FormDaneLeku)->setEditText(QStringLiteral("100"));
        c<QComboBox>("AdvComboBoxRecepturaIloscJednostka", FormDaneLeku)->setEditText(QStringLiteral("g"));
        c<QComboBox>("ComboBoxRecepturaOpakowaniePostac", FormDaneLeku)->setEditText(QStringLiteral("słoik"));
        c<QComboBox>("AdvComboBoxRecepturaPodsumowanie", FormDaneLeku)->setEditText(QStringLiteral("M.f.ung"));
        c<QLineEdit>("AdvOfficeComboBoxDawkowanie", FormDaneLeku)->setText(QStringLiteral("na noc"));
        c<QPushButton>("ButtonZapisz", FormDaneLeku)->click();
        // If saving left the editor open, for example after a validation message, rejecting it
        // lets the click at BitBtn5 return. The ASSERT below then reports the messages.
        if (FormDaneLeku->isVisible())
            FormDaneLeku->reject();
    });
    c<QPushButton>("BitBtn5")->click();
    // The shown messages are printed on failure, since a rejected save explains itself only
    // through them.
    ASSERT_EQ(liczba(QStringLiteral("select count(*) from erecepty3 where rodzaj = 'R' and nazwa = 'Maść A'")), 1)
        << DialogService::shownTexts().join(u'|').toStdString();

    // The stored line got a refund meanwhile; another profile has a compounded line too.
    const QString tresc = jednaWartosc(QStringLiteral("select tresc from erecepty3")).toString();
    // A refund and an older date are written into the stored line. This checks that a repeat
    // resets the refund and is dated today.
    NameValueList zRefundacja(tresc);
    zRefundacja.setValue(QStringLiteral("lek_odplatnosc"), QStringLiteral("30%"));
    zRefundacja.setValue(QStringLiteral("lek_refundacja_powod"), QStringLiteral("P"));
    jednaWartosc(QStringLiteral("update erecepty3 set tresc = ?, data = ?"), {zRefundacja.text(), kDzis.addDays(-9)});
    jednaWartosc(QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, rodzaj, nazwa, tresc) values "
                                "(?, ?, 'R', 'Obcy', 'x=1')"),
                 {idProfilu + 1, pacjent});

    auto *historia = c<QMenu>("PopupMenu2");
    // BitBtn6 shows the history as the PopupMenu2 menu. Its single entry is this profile's line.
    c<QPushButton>("BitBtn6")->click();
    ASSERT_TRUE(historia->isVisible());
    ASSERT_EQ(historia->actions().size(), 1);
    EXPECT_EQ(historia->actions().at(0)->text(), QStringLiteral("Maść A"));
    // The menu is hidden before triggering, so the editor's steps do not run beside an open popup.
    historia->hide();

    NameValueList wEdytorze;
    gdyPokazany(FormDaneLeku, [&] {
        wEdytorze = FormDaneLeku->DaneLeku();
        c<QPushButton>("ButtonZapisz", FormDaneLeku)->click();
        if (FormDaneLeku->isVisible())
            FormDaneLeku->reject();
    });
    // Triggering the entry opens the editor, prefilled from the stored body. The queued steps read
    // that data and save it.
    historia->actions().at(0)->trigger();
    // The repeat drops the stored refund: payment back to 100%, the reason removed, and the
    // document type reset to "0".
    EXPECT_EQ(wEdytorze.value(QStringLiteral("lek_odplatnosc")), QStringLiteral("100%"));
    EXPECT_FALSE(wEdytorze.contains(QStringLiteral("lek_refundacja_powod")));
    EXPECT_EQ(wEdytorze.value(QStringLiteral("lek_refundacja_dokument_typ")), QStringLiteral("0"));
    // The repeat is a new unsent line dated today, beside the edited original.
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from erecepty3 where rodzaj = 'R' and nazwa = 'Maść A' and "
                                    "data = ? and status = ''"),
                     {kDzis}),
              1)
        << DialogService::shownTexts().join(u'|').toStdString();
    // The history is no longer marked as loaded after the repeat, so the next BitBtn6 reads it
    // again.
    EXPECT_FALSE(okno->Logika().HistoriaReceptur.Wczytano);
}

TEST_F(WidokEReceptTest, HelpOpensTheMakersPageAndProfileEditNeedsAProfile)
{
    const QString pomoc = gKonfiguracja.Aktualizacja.Serwer + QStringLiteral("/pomoc/e-recepta.html");
    // Each case gives the kod handed to OtwieraczTestowy, the URLs expected to be opened, and the
    // messages expected.
    const struct {
        std::optional<int> kod;
        QStringList otwarte;
        QStringList komunikaty;
    } przypadki[] = {
        {0, {pomoc}, {}},
        {4, {pomoc}, {OtwieraczPulpitu::NieOtwarto(QUrl(pomoc), 4)}},
        {std::nullopt, {}, {OtwieraczPulpitu::NieOtwarto(QUrl(pomoc), std::nullopt)}},
    };
    // Case by case: kod 0 opens the page silently; 4 opens it and still reports through
    // NieOtwarto; nullopt opens nothing and reports.
    for (const auto &p : przypadki) {
        OtwieraczTestowy opener(p.kod);
        c<QPushButton>("Button16")->click();
        EXPECT_EQ(opener.Otwarte(), p.otwarte);
        EXPECT_EQ(opener.Komunikaty(), p.komunikaty);
    }

    // With no valid profile id, Button7 only shows the error message.
    okno->Logika().IdProfilu = -1;
    c<QPushButton>("Button7")->click();
    EXPECT_EQ(DialogService::shownTexts(), QStringList{QStringLiteral("Błędny identyfikator Profilu!")});
}

TEST_F(WidokEReceptTest, RowsOfTheGridDriveTheButtonsAndColours)
{
    otworz(dodajPacjenta());
    const QDate dzien = kDzis.addDays(-4);
    // Two lines four days back (one cancelled, one sent) and three unsent lines today give five
    // rows. Only the three unsent lines count toward "Wyślij [3]".
    const int anulowana = dodajLinie(QStringLiteral("Anulowana"), dzien);
    const int wyslana = dodajLinie(QStringLiteral("OK"), dzien);
    for (int i = 0; i < 3; ++i)
        dodajLinie(QString());
    const int skierowanie = dodajSkierowanie(QString());
    odswiez();
    ASSERT_EQ(recepty()->model()->rowCount(), 5);

    // For a sent line, send and verify are off while cancel and print are on. The copy-day action
    // then names that line's day.
    wybierz(recepty(), wyslana);
    auto *wszystkie = c<QPushButton>("ButtonWszystkie");
    EXPECT_FALSE(c<QPushButton>("ButtonSendERecepta")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("ButtonWeryfikacja")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("ButtonAnulujRecepte")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("ButtonDrukuj")->isEnabled());
    EXPECT_TRUE(akcja("Drukujwybranypakietrecept1")->isEnabled());
    EXPECT_FALSE(wszystkie->isHidden());
    EXPECT_TRUE(wszystkie->isEnabled());
    EXPECT_EQ(wszystkie->text(), QStringLiteral("Wyślij [3]"));
    EXPECT_EQ(akcja("Powielreceptyzostatniejwizyty1")->text(),
              QStringLiteral("Powiel wszystkie recepty z dnia: ") + dzien.toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_TRUE(akcja("Powielreceptyzostatniejwizyty1")->isVisible());

    const QAbstractItemModel *model = recepty()->model();
    const auto kolor = [&](int ider, int kolumna) {
        return model->index(wiersz(recepty(), ider), kolumna).data(Qt::ForegroundRole).value<QColor>();
    };
    // A sent line's column 4 is green; a cancelled line's column 0 is red.
    EXPECT_EQ(kolor(wyslana, 4), QColor(0, 128, 0));
    EXPECT_EQ(kolor(anulowana, 0), QColor(255, 0, 0));
    // Column 3 is centred in the top row.
    EXPECT_EQ(model->index(0, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));

    // A selection in the referral grid leaves these buttons alone, and the reverse.
    wybierz(skierowania(), skierowanie);
    EXPECT_TRUE(c<QPushButton>("ButtonAnulujRecepte")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("ButtonWyslijSkierowanie")->isEnabled());
    // A cancelled line can be repeated but not edited or cancelled again, and the referral button
    // keeps its state.
    wybierz(recepty(), anulowana);
    EXPECT_FALSE(c<QPushButton>("ButtonAnulujRecepte")->isEnabled());
    EXPECT_TRUE(akcja("MenuPowiel1")->isEnabled());
    EXPECT_FALSE(akcja("MenuEdytuj1")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("ButtonWyslijSkierowanie")->isEnabled());

    // A double click on a sent row edits nothing.
    bool edytor = false;
    gdyPokazany(FormDaneLeku, [&] {
        edytor = true;
        FormDaneLeku->reject();
    });
    // The signal is emitted directly and pending events are processed, so a queued editor opening
    // would have run before the check.
    emit recepty()->doubleClicked(model->index(wiersz(recepty(), wyslana), 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(edytor);
}

// A line whose last send may have been taken shows "Wysyłka niepewna" in dark orange and can be sent again;
// deleting it names the risk first, and the question left to its default, "Nie", keeps it. A referral likewise.
TEST_F(WidokEReceptTest, RowWhoseSendMayHaveBeenTakenShowsSoAndItsDeleteNamesTheRisk)
{
    otworz(dodajPacjenta());
    const int niepewna = dodajLinie(QString());
    const int skierowanie = dodajSkierowanie(QString());
    // The key is set to WYSYLKA_NIEPEWNA to make an unsent line read as one whose send may have
    // been taken.
    jednaWartosc(QStringLiteral("update erecepty3 set kluczPakiet = 'WYSYLKA_NIEPEWNA' where ider = ?"), {niepewna});
    // The referral's Title and Code carry "&" and "<>", so the question below shows whether the
    // text is given as plain text.
    jednaWartosc(
        QStringLiteral("update eskierowania set klucz = 'WYSYLKA_NIEPEWNA', tresc = 'Title=A & B\r\nCode=<10>' "
                       "where ider = ?"),
        {skierowanie});
    odswiez();

    const QAbstractItemModel *model = recepty()->model();
    const int w = wiersz(recepty(), niepewna);
    EXPECT_EQ(model->index(w, EReceptyModel::KolumnaStatus).data().toString(), QStringLiteral("Wysyłka niepewna"));
    EXPECT_EQ(model->index(w, EReceptyModel::KolumnaNazwa).data(Qt::ForegroundRole).value<QColor>(),
              QColor(204, 102, 0));
    wybierz(recepty(), niepewna);
    EXPECT_TRUE(c<QPushButton>("ButtonSendERecepta")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("ButtonWeryfikacja")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("ButtonAnulujRecepte")->isEnabled());
    EXPECT_TRUE(akcja("MenuButtonEReceptaUsunLek")->isEnabled());

    // Both the menu's delete and the Delete key ask the same question. With no answer scripted,
    // both take the default, so the line remains and the grid still has one row.
    akcja("MenuButtonEReceptaUsunLek")->trigger();
    QTest::keyClick(recepty(), Qt::Key_Delete);
    const QString pytanieRecepty = ZakladkaERecept::kRyzykoUsunieciaRecepty
                                   + QStringLiteral("\r\n\r\nCzy mimo to chcesz usunąć wybraną pozycję z listy [2]?");
    EXPECT_EQ(DialogService::shownTexts(), (QStringList{pytanieRecepty, pytanieRecepty}));
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from erecepty3 where ider = ?"), {niepewna}), 1);
    EXPECT_EQ(model->rowCount(), 1);

    // The log is cleared so the referral's question is checked alone.
    DialogService::reset();
    const int s = wiersz(skierowania(), skierowanie);
    EXPECT_EQ(skierowania()->model()->index(s, SkierowaniaModel::KolumnaStatus).data().toString(),
              QStringLiteral("Wysyłka niepewna"));
    wybierz(skierowania(), skierowanie);
    EXPECT_TRUE(c<QPushButton>("ButtonWyslijSkierowanie")->isEnabled());
    // The question names the referral as the user reads it, without the cell's markup.
    QTest::keyClick(skierowania(), Qt::Key_Delete);
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{ZakladkaERecept::kRyzykoUsunieciaSkierowania
                          + QStringLiteral("\r\n\r\nCzy mimo to chcesz usunąć skierowanie?\r\n\r\nA & B\r\n<10>")});
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from eskierowania where ider = ?"), {skierowanie}), 1);
}

// The status cell of a row whose send may have been taken is too narrow for the numbers of its documents:
// its tooltip shows them whole, in both grids.
TEST_F(WidokEReceptTest, TheNumbersOfARowWhoseSendMayHaveBeenTakenAreReadWholeInItsTooltip)
{
    otworz(dodajPacjenta());
    const int niepewna = dodajLinie(QString());
    const int skierowanie = dodajSkierowanie(QString());
    // The numbers are written into the rows so the tooltip has something to show beyond the status
    // text.
    const QString numeryLinii = QStringLiteral("0200000000000000123456, 0200000000000000123457");
    const QString numerSkierowania = QStringLiteral("0200000000000000654321");
    jednaWartosc(QStringLiteral("update erecepty3 set kluczPakiet = 'WYSYLKA_NIEPEWNA', idrecepty = ? where ider = ?"),
                 {numeryLinii, niepewna});
    jednaWartosc(QStringLiteral("update eskierowania set klucz = 'WYSYLKA_NIEPEWNA', numer = ? where ider = ?"),
                 {numerSkierowania, skierowanie});
    // A sent line is the control case: its status cell has no tooltip.
    const int wyslana = dodajLinie(QStringLiteral("OK"));
    odswiez();

    // In this order: a tooltip once shown stays until its own timer hides it.
    const struct {
        QTableView *siatka;
        int ider;
        int kolumna;
        QString podpowiedz; // empty: none
    } przypadki[] = {
        {recepty(), wyslana, EReceptyModel::KolumnaStatus, QString()},
        {recepty(), niepewna, EReceptyModel::KolumnaStatus, QStringLiteral("Wysyłka niepewna<br>") + numeryLinii},
        {skierowania(),
         skierowanie,
         SkierowaniaModel::KolumnaStatus,
         QStringLiteral("Wysyłka niepewna<br>") + numerSkierowania},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.ider);
        // The cell must be laid out for its rect to be valid. An invalid rect would send the help
        // event to no cell.
        const QRect komorka = p.siatka->visualRect(p.siatka->model()->index(wiersz(p.siatka, p.ider), p.kolumna));
        ASSERT_TRUE(komorka.isValid());
        // A ToolTip help event sent straight to the viewport shows the tooltip at once, without
        // hovering.
        QHelpEvent pomoc(QEvent::ToolTip, komorka.center(), p.siatka->viewport()->mapToGlobal(komorka.center()));
        QApplication::sendEvent(p.siatka->viewport(), &pomoc);
        // The sent line's case comes first, while no tooltip is up, so its empty expected text is
        // meaningful.
        EXPECT_EQ(QToolTip::text().toStdString(), p.podpowiedz.toStdString());
    }
    // Hidden at the end so the last tooltip does not carry into later tests.
    QToolTip::hideText();
}

TEST_F(WidokEReceptTest, DeleteKeyInTheReferralGridDeletesOnlyTheReferral)
{
    otworz(dodajPacjenta());
    const int linia = dodajLinie(QString());
    const int drugie = dodajSkierowanie(QString());
    // The first referral is given the same ider as the line. A delete that ignored the table would
    // then remove the line too.
    jednaWartosc(QStringLiteral("update eskierowania set ider = ? where ider = ?"), {linia, drugie});
    // A second referral keeps the referral grid non-empty after the delete.
    dodajSkierowanie(QString());
    odswiez();
    wybierz(skierowania(), linia);
    // Yes is scripted so the delete question is accepted.
    DialogService::scriptAnswers({DialogService::Yes});
    QTest::keyClick(skierowania(), Qt::Key_Delete);
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from eskierowania where ider = ?"), {linia}), 0);
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from erecepty3 where ider = ?"), {linia}), 1);
    EXPECT_EQ(skierowania()->model()->rowCount(), 1);
    EXPECT_EQ(recepty()->model()->rowCount(), 1);
}

TEST_F(WidokEReceptTest, RefillKeepsTheCurrentRowByItsKeyElseTheFirstAndNoRowTurnsRowActionsOff)
{
    otworz(dodajPacjenta());
    // Each entry describes one page: its table, grid, row adder, refill, send and cancel buttons,
    // and every row action it has.
    const struct {
        const char *tabela;
        QTableView *siatka;
        std::function<int()> dodaj;
        std::function<void()> odswiez;
        const char *wyslij;
        const char *anuluj;
        QStringList przyciski; // every row action that is a button
        QStringList akcje;     // every row action of the grid's menu
    } zakladki[] = {
        {"erecepty3",
         recepty(),
         [this] { return dodajLinie(QString()); },
         [this] { okno->OdswiezListeRecept(-1); },
         "ButtonSendERecepta",
         "ButtonAnulujRecepte",
         {"ButtonSendERecepta", "ButtonWeryfikacja", "ButtonAnulujRecepte", "ButtonDrukuj"},
         {"MenuEdytuj1", "MenuButtonEReceptaUsunLek", "MenuPowiel1", "Drukujwybranypakietrecept1"}},
        {"eskierowania",
         skierowania(),
         [this] { return dodajSkierowanie(QString()); },
         [this] { okno->OdswiezListeSkierowan(-1); },
         "ButtonWyslijSkierowanie",
         "ButtonAnulujSkierowanie",
         {"ButtonWyslijSkierowanie",
          "ButtonEdytujSkierowanie",
          "ButtonUsunSkierowanie",
          "ButtonAnulujSkierowanie",
          "ButtonDrukujSkierowanie",
          "ButtonSkierowanieKopiuj"},
         {}},
    };
    for (const auto &z : zakladki) {
        SCOPED_TRACE(z.tabela);
        const QString tabela = QString::fromLatin1(z.tabela);
        // The current row's ider, read from UserRole as the grid stores it.
        const auto biezaceId = [&] { return z.siatka->currentIndex().data(Qt::UserRole).toInt(); };
        // Collects the names of enabled row actions. An empty list means every row action is off.
        const auto wlaczone = [&] {
            QStringList w;
            for (const QString &n : z.przyciski) {
                if (c<QPushButton>(qPrintable(n))->isEnabled())
                    w << n;
            }
            for (const QString &n : z.akcje) {
                if (akcja(qPrintable(n))->isEnabled())
                    w << n;
            }
            return w;
        };
        // Three rows are added and the middle one is selected, so "first row" and "same row" are
        // different rows.
        z.dodaj();
        const int srodkowy = z.dodaj();
        z.dodaj();
        odswiez();
        wybierz(z.siatka, srodkowy);

        // Sent meanwhile (as a send refills): the same row stays current and its buttons follow it.
        jednaWartosc(QStringLiteral("update %1 set status = 'OK' where ider = ?").arg(tabela), {srodkowy});
        z.odswiez();
        // After the refill, the current row is found again by its ider, not by its position.
        EXPECT_EQ(biezaceId(), srodkowy);
        EXPECT_FALSE(c<QPushButton>(z.wyslij)->isEnabled());
        EXPECT_TRUE(c<QPushButton>(z.anuluj)->isEnabled());

        // Gone: the first row becomes current.
        jednaWartosc(QStringLiteral("delete from %1 where ider = ?").arg(tabela), {srodkowy});
        z.odswiez();
        // When the current row has gone, the first row is chosen, and the send button follows that
        // unsent row.
        EXPECT_EQ(z.siatka->currentIndex().row(), 0);
        EXPECT_TRUE(c<QPushButton>(z.wyslij)->isEnabled());

        // No row: no current row and every row action off.
        jednaWartosc(QStringLiteral("delete from %1").arg(tabela));
        z.odswiez();
        EXPECT_FALSE(z.siatka->currentIndex().isValid());
        EXPECT_EQ(wlaczone(), QStringList());
    }
}

// A send whose keys could not be stored is kept beside its claim; once its failed store was told, every refill
// of either list tries it again without a word and without waiting for another program's lock: a program that
// lets go of the data file as soon as a refill is kept waiting does not get it stored by that refill. Once the
// file is free, the next refill stores it and tells it.
// A line or referral another program sends now (its run lives and holds the claim) reads so in the list, in its
// own colour, not as one whose send may have been taken; the line is left out of "Wyślij [n]". Once that run has
// ended with the row left marked, the row reads "Wysyłka niepewna" and counts again.
TEST_F(WidokEReceptTest, ARowAnotherProgramSendsNowReadsSoAndIsNotCountedToSend)
{
    ASSERT_TRUE(TestSupport::UstawFolderyProgramu(katalog.path()));
    const QString folder = WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery);
    ASSERT_TRUE(QDir().mkpath(folder));
    otworz(dodajPacjenta());
    const int wysylana = dodajLinie(QString());
    for (int i = 0; i < 2; ++i)
        dodajLinie(QString());
    const int skierowanie = dodajSkierowanie(QString());
    // The other program's runs, alive until they go; each sender's post has begun.
    const auto trwajaca = [&](ZajecieWierszy::Rodzaj rodzaj, int id) {
        auto z = std::make_unique<ZajecieWierszy>(*modul, rodzaj);
        z->Dodaj(id, QString(), QStringLiteral("Dokument"));
        const QString zapytanie = folder + z->Przebieg() + QStringLiteral(".txt");
        EXPECT_TRUE(Udany(z->Zglos(zapytanie)));
        EXPECT_TRUE(WartoscRezultatu(z->Zajmij()));
        EXPECT_TRUE(TestSupport::writeAll(zapytanie, "PESEL=44051401359\r\n"));
        EXPECT_TRUE(Udany(z->Zachowaj(zapytanie)));
        EXPECT_TRUE(TestSupport::writeAll(PlikiPrzebiegu::SciezkaWyniku(zapytanie),
                                          "[Answer]\r\nStatus=INIT\r\nWysylanie=Tak\r\n"));
        return z;
    };
    // One of the three unsent lines and the referral are held by runs, so the send-all count is 2.
    std::unique_ptr<ZajecieWierszy> liniaTrwa = trwajaca(ZajecieWierszy::Rodzaj::WysylkaLinii, wysylana);
    std::unique_ptr<ZajecieWierszy> skierowanieTrwa = trwajaca(ZajecieWierszy::Rodzaj::WysylkaSkierowania, skierowanie);
    odswiez();

    const auto status = [this](QTableView *siatka, int kolumna, int id) {
        return siatka->model()->index(wiersz(siatka, id), kolumna).data().toString();
    };
    const auto kolor = [this](QTableView *siatka, int id) {
        return siatka->model()->index(wiersz(siatka, id), 1).data(Qt::ForegroundRole).value<QColor>();
    };
    EXPECT_EQ(status(recepty(), EReceptyModel::KolumnaStatus, wysylana), QStringLiteral("Wysyła inny program"));
    EXPECT_EQ(status(skierowania(), SkierowaniaModel::KolumnaStatus, skierowanie),
              QStringLiteral("Wysyła inny program"));
    EXPECT_EQ(kolor(recepty(), wysylana), QColor(0, 0, 160));
    EXPECT_EQ(kolor(skierowania(), skierowanie), QColor(0, 0, 160));
    EXPECT_EQ(c<QPushButton>("ButtonWszystkie")->text(), QStringLiteral("Wyślij [2]"));

    // Both programs ended while their senders ran: the page the user turns to is refilled, naming the rows left
    // marked.
    liniaTrwa.reset();
    skierowanieTrwa.reset();
    auto *zakladki = c<QTabWidget>("PageControlRecepty");
    // Turning to another page and back triggers the refill of the page turned to.
    zakladki->setCurrentWidget(c<QWidget>("TabSheetReceptyNormalne"));
    zakladki->setCurrentWidget(recepty()->parentWidget());
    EXPECT_EQ(status(recepty(), EReceptyModel::KolumnaStatus, wysylana), QStringLiteral("Wysyłka niepewna"));
    EXPECT_EQ(status(skierowania(), SkierowaniaModel::KolumnaStatus, skierowanie),
              QStringLiteral("Wysyła inny program"))
        << "a page not turned to is not refilled";
    zakladki->setCurrentWidget(skierowania()->parentWidget());
    EXPECT_EQ(status(skierowania(), SkierowaniaModel::KolumnaStatus, skierowanie), QStringLiteral("Wysyłka niepewna"));
    EXPECT_EQ(kolor(recepty(), wysylana), QColor(204, 102, 0));
    // The line, no longer held, counts again: "Wyślij [3]".
    EXPECT_EQ(c<QPushButton>("ButtonWszystkie")->text(), QStringLiteral("Wyślij [3]"));
}

// A line or referral whose run lies in another exchange folder and whose lock beside the data file cannot be tested
// (here a folder stands under its name) is held as a live run's: in the list it says that its send (or, of a sent
// line, its cancellation) cannot be checked, not that another program sends it, in the colour of a row another
// program holds, and the line is left out of "Wyślij [n]".
TEST_F(WidokEReceptTest, ARowWhoseRunCannotBeCheckedReadsSoNotAsSentByAnotherProgram)
{
    ASSERT_TRUE(TestSupport::UstawFolderyProgramu(katalog.path()));
    ASSERT_TRUE(QDir().mkpath(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)));
    const QString innyFolder = katalog.filePath(QStringLiteral("inne-konto/"));
    ASSERT_TRUE(QDir().mkpath(innyFolder));
    otworz(dodajPacjenta());
    const int wysylana = dodajLinie(QString());
    dodajLinie(QString());
    const int anulowana = dodajLinie(QStringLiteral("OK"));
    const int skierowanie = dodajSkierowanie(QString());
    QStringList blokady;
    // Registers a run in another folder, takes its claim, then replaces that run's lock file
    // beside the database with a directory, so the lock cannot be tested. Each path is kept for
    // removal at the end.
    const auto niesprawdzalna = [&](ZajecieWierszy::Rodzaj rodzaj, int id, const QString &status = QString()) {
        auto z = std::make_unique<ZajecieWierszy>(*modul, rodzaj);
        z->Dodaj(id, status, QStringLiteral("Dokument"));
        EXPECT_TRUE(Udany(z->Zglos(innyFolder + z->Przebieg() + QStringLiteral(".txt"))));
        EXPECT_TRUE(WartoscRezultatu(z->Zajmij()));
        blokady << BlokadaPrzyBazie::Sciezka(*modul, NiepewneWysylkiWBazie::NazwaBlokadyPrzebiegu(z->Przebieg()));
        EXPECT_TRUE(QFile::remove(blokady.last()));
        EXPECT_TRUE(QDir().mkdir(blokady.last()));
        return z;
    };
    const std::unique_ptr<ZajecieWierszy> linia = niesprawdzalna(ZajecieWierszy::Rodzaj::WysylkaLinii, wysylana);
    const std::unique_ptr<ZajecieWierszy> referral =
        niesprawdzalna(ZajecieWierszy::Rodzaj::WysylkaSkierowania, skierowanie);
    const std::unique_ptr<ZajecieWierszy> anulowanie =
        niesprawdzalna(ZajecieWierszy::Rodzaj::AnulowanieLinii, anulowana, QStringLiteral("OK"));
    odswiez();

    const auto status = [this](QTableView *siatka, int kolumna, int id) {
        return siatka->model()->index(wiersz(siatka, id), kolumna).data().toString();
    };
    EXPECT_EQ(status(recepty(), EReceptyModel::KolumnaStatus, wysylana), QStringLiteral("Nie można sprawdzić wysyłki"));
    EXPECT_EQ(status(skierowania(), SkierowaniaModel::KolumnaStatus, skierowanie),
              QStringLiteral("Nie można sprawdzić wysyłki"));
    EXPECT_EQ(status(recepty(), EReceptyModel::KolumnaStatus, anulowana),
              QStringLiteral("Nie można sprawdzić anulowania"));
    EXPECT_EQ(recepty()->model()->index(wiersz(recepty(), wysylana), 1).data(Qt::ForegroundRole).value<QColor>(),
              QColor(0, 0, 160));
    // Of the two unsent lines, one is held, so only one counts.
    EXPECT_EQ(c<QPushButton>("ButtonWszystkie")->text(), QStringLiteral("Wyślij [1]"));
    // The directories standing in for locks are removed so the test folder can be cleaned.
    for (const QString &blokada : std::as_const(blokady))
        EXPECT_TRUE(QDir().rmdir(blokada));
}

TEST_F(WidokEReceptTest, RefillTriesAToldResultAgainWithoutWaitingForAnotherProgram)
{
    ASSERT_TRUE(TestSupport::UstawFolderyProgramu(katalog.path()));
    const QString folder = WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery);
    ASSERT_TRUE(QDir().mkpath(folder));
    otworz(dodajPacjenta());
    const int id = dodajLinie(QString());
    QString zapytanie;
    {
        // The run is claimed and saved inside its own scope, so its object is gone before the
        // result files are written and the refills run.
        ZajecieWierszy z(*modul, ZajecieWierszy::Rodzaj::WysylkaLinii);
        z.Dodaj(id, QString(), QStringLiteral("Lek"));
        ASSERT_TRUE(WartoscRezultatu(z.Zajmij()));
        // The run's files carry its name, as its claims do.
        zapytanie = folder + z.Przebieg() + QStringLiteral(".txt");
        ASSERT_TRUE(Udany(z.Zachowaj(zapytanie)));
    }
    ASSERT_TRUE(TestSupport::writeAll(zapytanie, "PESEL=44051401359\r\n"));
    // The result reports Status=OK with a package key and one prescription's number and key, so
    // storing it makes the line sent.
    ASSERT_TRUE(TestSupport::writeAll(PlikiPrzebiegu::SciezkaWyniku(zapytanie),
                                      "[Answer]\r\nStatus=OK\r\nKluczPakietuRecept=PAK\r\nKodPakietuRecept=987654\r\n"
                                      "[Answer_1]\r\nNumerRecepty=N1\r\nKluczRecepty=K1\r\n"));
    // The program of that run ended: its lock names a process that is gone.
    ASSERT_TRUE(TestSupport::writeAll(ZajecieWierszy::SciezkaZajecia(zapytanie) + QStringLiteral(".lock"),
                                      "2147480000\nKardelo\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
    const auto wyslana = [this, id] {
        return liczba(QStringLiteral("select count(*) from erecepty3 where ider = ? and status = 'OK'"), {id}) == 1;
    };
    {
        // While this write lock is held, the first refill cannot store the result and tells it
        // once with kNieZapisano.
        BlokadaZapisu blokada(modul->ADOBaza, plik, BlokadaZapisu::Tryb::CzytaWlasneCzekanie);
        odswiez();
    }
    ASSERT_EQ(DialogService::shownTexts().size(), 1) << DialogService::shownTexts().join(u'|').toStdString();
    EXPECT_TRUE(DialogService::shownTexts()[0].startsWith(ZalegleWyniki::kNieZapisano));
    for (const auto &odswiezListe : std::initializer_list<std::function<void()>>{
             [this] { okno->OdswiezListeRecept(-1); }, [this] { okno->OdswiezListeSkierowan(-1); }}) {
        // For each of the two refills, another reader holds the file. The single wait it counts,
        // together with the line staying unsent and no new message, shows that the refill retried
        // without waiting.
        CzytaDoPierwszegoCzekania inny(modul->ADOBaza, plik);
        odswiezListe();
        EXPECT_EQ(inny.czekania(), 1);
        EXPECT_FALSE(wyslana());
    }
    EXPECT_EQ(DialogService::shownTexts().size(), 1) << DialogService::shownTexts().join(u'|').toStdString();

    // With the file free, this refill stores the result, marks the line OK, and tells it with
    // kZapisanoWysylke.
    okno->OdswiezListeRecept(-1);
    EXPECT_TRUE(wyslana());
    ASSERT_EQ(DialogService::shownTexts().size(), 2);
    EXPECT_TRUE(DialogService::shownTexts()[1].startsWith(ZalegleWyniki::kZapisanoWysylke));
    // Storing clears the run's files from the exchange folder, hidden ones included.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(WidokEReceptTest, SentDayIsCopiedThroughTheMenu)
{
    otworz(dodajPacjenta());
    const QDate dzien = kDzis.addDays(-7);
    int wyslana = -1;
    // Three sent lines and one cancelled line share the day. wyslana keeps the last sent one for
    // selection.
    for (int i = 0; i < 3; ++i)
        wyslana = dodajLinie(QStringLiteral("OK"), dzien);
    dodajLinie(QStringLiteral("Anulowana"), dzien);
    odswiez();
    wybierz(recepty(), wyslana);
    DialogService::scriptAnswers({DialogService::Yes});
    akcja("Powielreceptyzostatniejwizyty1")->trigger();
    // The question counts three, so the cancelled line on that day is not copied.
    EXPECT_TRUE(DialogService::shownTexts().join(u'|').contains(QStringLiteral("Liczba recept do powielenia [3]")));
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from erecepty3 where data = ? and status = ''"), {kDzis}), 3);
    // The grid shows the four old rows and the three new ones.
    EXPECT_EQ(recepty()->model()->rowCount(), 7);

    // "Usuń" on one of them: the row leaves the grid without a refill.
    wybierz(recepty(), liczba(QStringLiteral("select max(ider) from erecepty3")));
    DialogService::scriptAnswers({DialogService::Yes});
    akcja("MenuButtonEReceptaUsunLek")->trigger();
    EXPECT_EQ(recepty()->model()->rowCount(), 6);
    // Of the three copies, two unsent lines remain to count.
    EXPECT_EQ(c<QPushButton>("ButtonWszystkie")->text(), QStringLiteral("Wyślij [2]"));
}

} // namespace
