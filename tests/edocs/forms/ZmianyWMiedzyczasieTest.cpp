/*
 * Checks how the three editors that open from the issuing window's lists (drug line, referral and
 * paper prescription) react to "Zapisz" after a second connection to the same database file has
 * changed or deleted the row being edited. The fixture builds the windows, a profile, a patient
 * and a number pool, and opens that second connection. `gdyPokazany` queues the typing, the
 * outside change and the click so they run once the modal editor is visible. Each editor is driven
 * through five answer cases, and each case checks the first message shown, whether the window
 * stayed open, what it shows and how many rows hold each version.
 */
#include "app/forms/StartProgramu.h"
#include "common/Clock.h"
#include "data/NumeryRecept.h"
#include "data/ReceptyWBazie.h"
#include "data/ZmianaWiersza.h"
#include "edocs/forms/TFormSkierowanie.h"
#include "issuing/forms/TFormDaneLeku.h"
#include "issuing/forms/TFormDaneRecepty.h"
#include "issuing/forms/TFormWystawRecepte.h"
#include "platform/widgets/DialogService.h"
#include "support/BazaTestowa.h"
#include "support/OknaTestowe.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Both the fixed clock and every inserted row use this day.
const QDate kDzien(2027, 4, 12);

// A paper-prescription number of the test pool, with its check digit.
QString numerPuli(qint64 seryjny)
{
    // The serial is right-justified with zeros to twelve digits, so 50 becomes 000000000050
    // between the fixed prefix and the trailing 8. The check digit computed over that body is
    // appended last.
    const QString cialo = QStringLiteral("01123456") + QString::number(seryjny).rightJustified(12, QLatin1Char('0'))
                          + QStringLiteral("8");
    return cialo + CyfraKontrolna(cialo);
}

// What another program does to the row while its editor is open.
enum class WMiedzyczasie { Zmiana, Usuniecie };

// The editors of a row the list shows, opened as the user opens them, while another program (a
// connection of its own to the same file) changes or deletes that row.
class ZmianyWMiedzyczasieTest : public BazaTestowa
{
protected:
    // The clock and the dialog test mode are installed before any window is created. The settings
    // file goes in the test's directory.
    void SetUp() override
    {
        BazaTestowa::SetUp();
        Clock::setInstance(&zegar);
        DialogService::setTestMode(true);
        DialogService::reset();
        gKonfiguracja.Foldery.PlikUstawien = katalog.filePath(QStringLiteral("kardelo.ini"));
        okna.Utworz(FormDaneLeku);
        okna.Utworz(FormDaneRecepty);
        ListyKodowSkierowania listy;
        // The referral editor gets one clinic code, the same one the stored referral row carries
        // in its text.
        listy.Ustaw({"1.", "1000 Poradnia Chorób Wewnętrznych"}, {}, {});
        okna.Utworz(FormSkierowanie)->UstawListyKodow(listy);
        StartProgramu::PolaczOknaProgramu();
        recepta = okna.Utworz(FormWystawRecepte);
        // The second connection opens the same file with the default password and stands in as the
        // other program. If it cannot open, the fixture stops.
        ASSERT_TRUE(Udany(inny.otworz(plik, TDataModuleFak::DomyslneHasloBazy(), false)));

        _ReceptaWystawcaInfo profil;
        profil.PROFIL_NAZWA = QStringLiteral("Przychodnia");
        // The loaded profile's id keys the pool and every inserted row.
        ASSERT_TRUE(modul->WczytajProfil(profil, -1, true));
        idProfilu = profil.ids;
        pacjent = wstaw("insert into D_PACJENT (imie, nazwisko) values ('Jan', 'Nowak')", {});
        wstaw("insert into D_PULE (id_profil, numerP, numerO, numerB, aktywna) values (?, ?, ?, '', 1)",
              {idProfilu, numerPuli(1), numerPuli(9)});
        // The issuing window is prepared for this profile, patient and pool before any editor
        // opens from it.
        recepta->PrzygotujOtwarcie(idProfilu);
        recepta->Logika().Pacjent.idp = pacjent;
        recepta->Logika().Pule = WartoscRezultatu(modul->WczytajPule(idProfilu));
        c<QComboBox>(recepta, "AdvComboBoxFiltrData")->setCurrentIndex(2);
    }

    void TearDown() override
    {
        // Set first, so a `gdyPokazany` poll still queued on the event loop returns without
        // touching windows being closed.
        koniec = true;
        okna.Zamknij();
        DialogService::reset();
        DialogService::setTestMode(false);
        Clock::setInstance(nullptr);
        BazaTestowa::TearDown();
    }

    template <typename T>
    static T *c(QWidget *okno, const char *nazwa)
    {
        // Looks a control up by object name. A missing control records a non-fatal failure naming
        // it and yields nullptr.
        T *k = okno->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }

    int wstaw(const char *sql, const QVariantList &parametry)
    {
        // Runs on the module's own connection, the one the editors use, and returns the new row's
        // id.
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(Udany(q.wykonaj(QString::fromLatin1(sql), parametry, false)));
        return int(q.ostatnieId());
    }

    // A statement of the other program.
    void innyProgram(const QString &sql, const QVariantList &parametry)
    {
        // Runs on the second connection, so the editor's connection sees the row changed from
        // outside.
        Zapytanie q(&inny);
        EXPECT_TRUE(Udany(q.wykonaj(sql, parametry, false))) << qPrintable(sql);
    }

    int liczba(const QString &sql, const QVariantList &parametry = {})
    {
        return jednaWartosc(sql, parametry).toInt();
    }

    // kroki runs once the window is shown; polling stops at the end of the test.
    void gdyPokazany(const std::function<QDialog *()> &okno, const std::function<void(QDialog *)> &kroki)
    {
        // A zero-delay timer runs on the event loop, so it fires inside the modal loop that
        // `otworz` blocks in. Until the window is visible, it re-queues itself one event-loop turn
        // at a time.
        QTimer::singleShot(0, qApp, [this, okno, kroki] {
            if (koniec)
                return;
            QDialog *d = okno();
            if (!d || !d->isVisible()) {
                gdyPokazany(okno, kroki);
                return;
            }
            kroki(d);
        });
    }

    void dwuklik(const char *siatka, int id)
    {
        // Finds the row whose column 0 carries the id under `Qt::UserRole`, then selects its
        // column 1 cell and emits `doubleClicked` as a user's double click would. Only the first
        // match is used; with no match the test records a failure.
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

    static QStringList stan(QDialog *d)
    {
        // Snapshot of every line edit, plain text edit and combo box as name=value, in
        // `findChildren` order. It is compared before and after the save.
        QStringList s;
        for (const QLineEdit *e : d->findChildren<QLineEdit *>())
            s << e->objectName() + QLatin1Char('=') + e->text();
        for (const QPlainTextEdit *e : d->findChildren<QPlainTextEdit *>())
            s << e->objectName() + QLatin1Char('=') + e->toPlainText();
        for (const QComboBox *e : d->findChildren<QComboBox *>())
            s << e->objectName() + QLatin1Char('=') + e->currentText();
        return s;
    }

    // Every `Clock` reading in the test is 10:00 on `kDzien`.
    FixedClock zegar{QDateTime(kDzien, QTime(10, 0))};
    OknaTestowe okna;
    Polaczenie inny;
    TFormWystawRecepte *recepta = nullptr;
    int idProfilu = -1;
    int pacjent = -1;
    // Set in `TearDown` to stop pending polls.
    bool koniec = false;
};

} // namespace

// "Zapisz" after another program changed the row: nothing is written over it, the window stays
// with what was typed and asks; "Tak" writes what was typed, "Nie" loads the other program's row,
// "Anuluj" goes back to the typing. After a deletion it says so and offers to save what was typed
// as a new row: "Tak" does, "Nie" keeps the window as it was.
TEST_F(ZmianyWMiedzyczasieTest, ASaveMeetsTheRowAsAnotherProgramLeftIt)
{
    // One editor under test: how to store its row, open it, type into it, and change or delete the
    // row from outside. It also says how to count rows afterwards.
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
    };
    const Edytor edytory[] = {
        {"drug line",
         []() -> QDialog * { return FormDaneLeku; },
         [&] {
             // Both the `nazwa` column and the key=value text in `tresc` hold the name. The
             // outside change below rewrites both, so a reloaded editor shows "Apap extra".
             return wstaw("insert into erecepty3 (id_profil, id_pacjent, data, status, typ, rodzaj, nazwa, tresc, "
                          "pin) values (?, ?, ?, '', 'Rp', 'G', 'Apap', ?, '')",
                          {idProfilu,
                           pacjent,
                           kDzien,
                           QStringLiteral("receptaTyp=Rp\r\nreceptaRodzaj=G\r\nlek_nazwa=Apap\r\nlek_dawkowanie=1x1\r\n"
                                          "lek_opakowanieWielkosc=30\r\nlek_opakowanieWielkoscJednostka=kaps.\r\n"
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
             // `replace` turns "lek_nazwa=Apap" into "lek_nazwa=Apap extra", keeping the text in
             // step with the `nazwa` column.
             innyProgram(QStringLiteral("update erecepty3 set nazwa = 'Apap extra', tresc = replace(tresc, "
                                        "'lek_nazwa=Apap', 'lek_nazwa=Apap extra') where ider = ?"),
                         {id});
         },
         "AdvEditNazwa",
         QStringLiteral("Apap extra"),
         [&](int id) { innyProgram(QStringLiteral("delete from erecepty3 where ider = ?"), {id}); },
         [&] { return liczba(QStringLiteral("select count(*) from erecepty3 where nazwa = 'Apap forte'")); },
         [&] { return liczba(QStringLiteral("select count(*) from erecepty3 where nazwa = 'Apap extra'")); }},
        {"referral",
         []() -> QDialog * { return FormSkierowanie; },
         [&] {
             return wstaw("insert into eskierowania (id_profil, id_pacjent, data, status, tresc, nazwa, nfz, typ) "
                          "values (?, ?, ?, '', ?, 'Konsultacja', 'Nie', 10)",
                          {idProfilu,
                           pacjent,
                           kDzien,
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
             // As with the drug line, the title changes both in `nazwa` and in the `Title=` entry
             // of `tresc`.
             innyProgram(QStringLiteral("update eskierowania set nazwa = 'Kontrola', tresc = replace(tresc, "
                                        "'Title=Konsultacja', 'Title=Kontrola') where ider = ?"),
                         {id});
         },
         "AdvEdittTytul",
         QStringLiteral("Kontrola"),
         [&](int id) { innyProgram(QStringLiteral("delete from eskierowania where ider = ?"), {id}); },
         [&] { return liczba(QStringLiteral("select count(*) from eskierowania where nazwa = 'Konsultacja pilna'")); },
         [&] { return liczba(QStringLiteral("select count(*) from eskierowania where nazwa = 'Kontrola'")); }},
        {"paper prescription",
         []() -> QDialog * { return FormDaneRecepty; },
         [&] {
             // Stored through `ReceptyWBazie::Zapisz`, which fills `idr`. The pool number with
             // serial 50 is the prescription's number.
             _ReceptaInfo papierowa;
             papierowa.typRecepty = QStringLiteral("Rp");
             papierowa.numer = numerPuli(50);
             papierowa.data = kDzien;
             papierowa.oddzialNFZ = QStringLiteral("12 - Śląski");
             _LekInfo lek;
             lek.nazwa = QStringLiteral("Witamina C");
             lek.Dawakowanie = QStringLiteral("1x1");
             papierowa.DodajLek(lek);
             EXPECT_TRUE(Udany(ReceptyWBazie::Zapisz(*modul, pacjent, papierowa)));
             return papierowa.idr;
         },
         [&](int) {
             // The list is refreshed without a target id, and its first row is selected before
             // "Edytuj" is clicked. This finds the right prescription only because every case
             // empties `D_RECEPTA` at its end.
             recepta->OdswiezListeRecept(-1);
             auto *lista = c<QAbstractItemView>(recepta, "ListViewRecepty");
             lista->selectionModel()->select(lista->model()->index(0, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
             c<QPushButton>(recepta, "AdvGlowButtonEdytuj")->click();
         },
         [](QDialog *d) {
             c<QLineEdit>(d, "AdvEditNazwa")->setText(QStringLiteral("Rutinoscorbin"));
             c<QLineEdit>(d, "AdvOfficeComboBoxDawkowanie")->setText(QStringLiteral("2x1"));
             // The typed drug is added to the prescription's drug list, so "Rutinoscorbin" can
             // reach `D_LEKI` only through a save.
             c<QPushButton>(d, "BitBtnDodaj")->click();
         },
         "ButtonZapisz",
         QStringLiteral("Nie udało się zapisać recepty."),
         [&](int id) {
             innyProgram(QStringLiteral("update D_RECEPTA set oddzialNFZ = '07 - Mazowiecki' where idr = ?"), {id});
         },
         "AdvOfficeComboBoxOdzial",
         QStringLiteral("07 - Mazowiecki"),
         [&](int id) {
             // The drug rows are removed first, then the prescription they belong to.
             innyProgram(QStringLiteral("delete from D_LEKI where id_recepta = ?"), {id});
             innyProgram(QStringLiteral("delete from D_RECEPTA where idr = ?"), {id});
         },
         [&] { return liczba(QStringLiteral("select count(*) from D_LEKI where nazwa = 'Rutinoscorbin'")); },
         [&] { return liczba(QStringLiteral("select count(*) from D_RECEPTA where oddzialNFZ = '07 - Mazowiecki'")); }},
    };
    struct Przypadek {
        const char *opis;
        WMiedzyczasie co;
        DialogService::Button odpowiedz;
        bool zamkniete;
        int wpisane;    // rows holding what was typed afterwards
        int zmienione;  // rows holding the other program's change afterwards
        bool wczytane;  // the window shows the other program's row
    };
    // For example, "changed, Tak" expects the window closed, one row with the typed text and none
    // with the outside change, since the save wrote over it. "deleted, Nie" expects the window
    // open and neither version stored.
    const Przypadek przypadki[] = {
        {"changed, Anuluj", WMiedzyczasie::Zmiana, DialogService::Cancel, false, 0, 1, false},
        {"changed, Nie", WMiedzyczasie::Zmiana, DialogService::No, false, 0, 1, true},
        {"changed, Tak", WMiedzyczasie::Zmiana, DialogService::Yes, true, 1, 0, false},
        {"deleted, Nie", WMiedzyczasie::Usuniecie, DialogService::No, false, 0, 0, false},
        {"deleted, Tak", WMiedzyczasie::Usuniecie, DialogService::Yes, true, 1, 0, false},
    };
    for (const Edytor &e : edytory) {
        for (const Przypadek &p : przypadki) {
            SCOPED_TRACE(e.opis);
            SCOPED_TRACE(p.opis);
            // Cleared before the row is stored, so messages from earlier cases cannot carry over.
            DialogService::reset();
            const int id = e.wstawWiersz();
            bool pokazane = false;
            bool otwarte = false;
            QStringList przed;
            QStringList po;
            QString pole;
            // These steps run inside the editor's modal loop once it is visible.
            gdyPokazany(e.okno, [&](QDialog *d) {
                pokazane = true;
                e.wpisz(d);
                przed = stan(d);
                if (p.co == WMiedzyczasie::Zmiana)
                    e.zmien(id);
                else
                    e.usun(id);
                // Cleared again after typing, so the save's question is the first shown text. It
                // is answered with this case's button.
                DialogService::reset();
                DialogService::scriptAnswers({p.odpowiedz});
                QTest::mouseClick(c<QPushButton>(d, e.zapisz), Qt::LeftButton);
                // Visibility and contents are read right after the click, before the window is
                // closed below.
                otwarte = d->isVisible();
                po = stan(d);
                // A combo box has no "text" property, so an empty result falls back to its current
                // text. "AdvOfficeComboBoxOdzial" is read that way.
                pole = c<QWidget>(d, e.poleZmiany)->property("text").toString();
                if (pole.isEmpty())
                    pole = c<QComboBox>(d, e.poleZmiany)->currentText();
                // Closing the window lets `otworz` return.
                if (d->isVisible())
                    d->done(QDialog::Rejected);
            });
            // Blocks until the editor closes. The queued steps do their work meanwhile.
            e.otworz(id);
            ASSERT_TRUE(pokazane);
            EXPECT_EQ(otwarte, !p.zamkniete);
            const QStringList pokazaneTeksty = DialogService::shownTexts();
            ASSERT_FALSE(pokazaneTeksty.isEmpty());
            // The expected text is built from the editor's own "could not save" sentence. For a
            // deletion it uses the variant that offers to save as a new row.
            EXPECT_EQ(pokazaneTeksty.first(),
                      p.co == WMiedzyczasie::Zmiana ? PytanieOZmianieWMiedzyczasie(e.coNieZapisano)
                                                    : KomunikatUsunieciaWMiedzyczasie(e.coNieZapisano, true));
            if (!p.zamkniete && !p.wczytane) {
                EXPECT_EQ(po, przed) << "everything typed stays";
            }
            if (p.wczytane) {
                EXPECT_EQ(pole, e.wartoscZmiany) << "the other program's row is loaded";
            }
            EXPECT_EQ(e.wpisane(), p.wpisane);
            EXPECT_EQ(e.zmienione(), p.zmienione);
            // The next case starts from a row of its own.
            e.usun(id);
            innyProgram(QStringLiteral("delete from erecepty3"), {});
            innyProgram(QStringLiteral("delete from eskierowania"), {});
            innyProgram(QStringLiteral("delete from D_LEKI"), {});
            innyProgram(QStringLiteral("delete from D_RECEPTA"), {});
        }
    }
}
