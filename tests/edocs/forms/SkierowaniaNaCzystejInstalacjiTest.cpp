/*
 * Drives the e-referral tab end to end on a fresh temporary home: for each referral kind it
 * creates a referral through the tab's menu, saves it, sends it to a fake P1 server and cancels
 * it. SetUp points the program's folders at the installed layout inside that home, builds the
 * windows and gives the prescription window a profile and a patient stored in the database;
 * TearDown closes the windows and restores the folders. The code picker and the editor are modal,
 * so every helper first queues its steps with gdy and clicks last; gdy polls from whichever event
 * loop is running. The test counts the server's requests and checks each referral's status in the
 * database after saving, sending and cancelling.
 */
#include "issuing/forms/TFormWystawRecepte.h"

#include "app/SprawdzanieWersji.h"
#include "app/UkladFolderow.h"
#include "data/Globals.h"
#include "data/ICD9List.h"
#include "data/forms/TFormSlownikEdycja.h"
#include "data/forms/TFormSlownikWybor.h"
#include "edocs/NadawcaTestowy.h"
#include "edocs/ZakladkaSkierowan.h"
#include "edocs/forms/TFormSkierowanie.h"
#include "edocs/forms/WidokSkierowan.h"
#include "platform/widgets/DialogService.h"
#include "registers/forms/TFormBazaPacjentow.h"
#include "registers/forms/TFormLogin.h"
#include "registers/forms/TFormPacjentDodaj.h"
#include "support/BazaTestowa.h"
#include "support/FakeP1Serwer.h"
#include "support/HakiStartu.h"
#include "support/OczekiwaneOkno.h"
#include "support/OknaTestowe.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"
#include "support/ZmiennaSrodowiska.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

namespace {

using namespace NadawcaTestowy;

// Joins the bare file name onto the sender fixtures folder in the source tree.
QString fixture(const char *nazwa)
{
    return TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/") + QLatin1String(nazwa));
}

// A new user's road through the e-referral tab on a fresh home: only the files the build puts
// beside the program, the real sender and the fake P1.
class SkierowaniaNaCzystejInstalacjiTest : public BazaTestowa
{
protected:
    const TrybTestowyDialogow trybTestowy;
    // The start-up's hooks give the window its e-document pages.
    const TestSupport::PolaczoneOknaProgramu polaczoneOkna;

    void SetUp() override
    {
        // The base class runs first because modul and its database, used below, come from it.
        BazaTestowa::SetUp();
        // Kept in this order because TearDown restores them by index 0 to 3.
        m_foldery = {gKonfiguracja.Foldery.FolderProgramu, gKonfiguracja.Foldery.FolderUstawien, gKonfiguracja.Foldery.FolderDokumentow, gKonfiguracja.Foldery.PlikUstawien};
        // Paths the program derives from HOME now land in the temporary directory.
        qputenv("HOME", dom.path().toLocal8Bit());
        // The program folder is the directory of the built binary, where the build places the
        // files shipped beside the program.
        const QString program = QFileInfo(TestSupport::binPath(QStringLiteral("Vesperin"))).absolutePath();
        // The returned folder is where a downloaded ICD-9 file would go; the test checks that no
        // file ever appears there.
        folderLekow = UkladFolderow::UstawZainstalowany(gKonfiguracja,
                                                        program,
                                                        dom.filePath(QStringLiteral(".local/share")),
                                                        dom.filePath(QStringLiteral("Dokumenty")));
        gKonfiguracja.Foldery.PlikICD9 = folderLekow + QStringLiteral("icd9_2020_12.xml");
        // A loopback address on port 9, so any update request stays on this machine.
        gKonfiguracja.Aktualizacja.Serwer = QStringLiteral("https://127.0.0.1:9");
        // Empties the shared list so codes left by an earlier test are not offered in the picker.
        gICD9Lista.Wyczysc();

        okna.Utworz(FormBazaPacjentow);
        okna.Utworz(FormPacjentDodaj);
        okna.Utworz(FormLogin);
        okna.Utworz(FormSlownikWybor);
        // Created with the picker as its parent, so the picker must already exist.
        FormSlownikEdycja = new TFormSlownikEdycja(FormSlownikWybor);
        okno = okna.Utworz(FormWystawRecepte);

        WystawRecepte &l = okno->Logika();
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = QStringLiteral("P");
        // Only expected, so a failed load still lets the rest of SetUp run.
        EXPECT_TRUE(modul->WczytajProfil(p, -1, true));
        p.ereceptadane = profilTestowy();
        l.Profil = p;
        l.IdProfilu = p.ids;
        l.Pacjent = pacjent();
        l.Pacjent.telefon = QStringLiteral("600100200");
        Zapytanie q(&modul->ADOBaza);
        ASSERT_TRUE(
            q.wykonaj(QStringLiteral("insert into D_PACJENT (imie, nazwisko) values ('Jan', 'Kowalski')"), {}, false));
        // The patient's id is the row just inserted, so the referrals saved later refer to an
        // existing D_PACJENT row.
        l.Pacjent.idp = int(q.ostatnieId());
    }
    void TearDown() override
    {
        // Windows are closed before the globals and folders they may still read are reset.
        okna.Zamknij();
        // Window globals are cleared so a later test cannot reach a closed window through them.
        FormSkierowanie = nullptr;
        FormSlownikEdycja = nullptr;
        gICD9Lista.Wyczysc();
        gKonfiguracja.Foldery.FolderProgramu = m_foldery[0];
        gKonfiguracja.Foldery.FolderUstawien = m_foldery[1];
        gKonfiguracja.Foldery.FolderDokumentow = m_foldery[2];
        gKonfiguracja.Foldery.PlikUstawien = m_foldery[3];
        BazaTestowa::TearDown();
    }

    template <typename T>
    static T *c(QWidget *w, const char *nazwa)
    {
        // A missing child is recorded as a failure that names it, and the null is still returned
        // to the caller.
        T *k = w->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }

    // Runs kroki once warunek holds, checking from the event loop of whatever modal window is open; a
    // condition that does not hold within the suite's wait fails the test and the steps never run.
    void gdy(const std::function<bool()> &warunek, const std::function<void()> &kroki,
             const QDeadlineTimer &termin = QDeadlineTimer(TestSupport::kCzekanieMs))
    {
        // The timer is owned by okna.Wlasciciel() and fires from any running event loop, including
        // a modal dialog's exec. Each failed check re-arms a new 5 ms shot with the same deadline,
        // so with a deadline of kCzekanieMs the condition is tried about every 5 ms until it holds
        // or the deadline passes.
        QTimer::singleShot(5, okna.Wlasciciel(), [this, warunek, kroki, termin] {
            if (warunek())
                kroki();
            else if (termin.hasExpired())
                ADD_FAILURE() << "the awaited window did not show";
            else
                gdy(warunek, kroki, termin);
        });
    }
    static bool pickerOtwarty() { return FormSlownikWybor->isVisible(); }
    static QTableView *kody() { return c<QTableView>(FormSlownikWybor, "ListViewKody"); }

    // Opens the code picker with the button and, inside it, takes row wiersz of a single choice.
    void wybierzKod(QToolButton *przycisk, int wiersz, QString *wybrany = nullptr)
    {
        // Queued before the click, since the click opens the modal picker and returns only after
        // it closes.
        gdy(pickerOtwarty, [wiersz, wybrany] {
            QTableView *lista = kody();
            const QModelIndex i = lista->model()->index(wiersz, 0);
            if (wybrany)
                *wybrany = i.data().toString() + QLatin1Char(' ') + i.siblingAtColumn(1).data().toString();
            lista->selectRow(wiersz);
            // Return in the list accepts the selected row and closes the picker.
            QTest::keyClick(lista, Qt::Key_Return);
        });
        przycisk->click();
    }

    // The ICD-9 picker (several choices): the first two listed tests.
    void wybierzBadania(QToolButton *przycisk)
    {
        gdy(pickerOtwarty, [] {
            QTableView *lista = kody();
            // Rejecting ends the picker's modal loop, so the click below returns even when the
            // list is short.
            if (lista->model()->rowCount() < 2) {
                ADD_FAILURE() << "too few ICD-9 tests listed";
                FormSlownikWybor->reject();
                return;
            }
            // Emits clicked for rows 0 and 1 as a user's clicks would, then the ICD-9 button
            // confirms both.
            for (int wiersz : {0, 1})
                emit lista->clicked(lista->model()->index(wiersz, 0));
            c<QPushButton>(FormSlownikWybor, "BitBtnICD9Wybierz")->click();
        });
        przycisk->click();
    }

    // What the kind's checks ask for beyond the unit, the title, the text and the diagnosis.
    void wypelnijPola(int rodzaj)
    {
        TFormSkierowanie *e = FormSkierowanie;
        // Kinds 20, 21 and 30 need tests; 32 needs its text, a birthplace and an insurance entry;
        // 51, 52 and 53 need their own memos; any other kind needs nothing more.
        switch (rodzaj) {
        case 20:
        case 21:
        case 30:
            wybierzBadania(c<QToolButton>(e, "SpeedButton1"));
            // The picked tests must be in MemoBadania as soon as the picker closes.
            EXPECT_FALSE(c<QPlainTextEdit>(e, "MemoBadania")->toPlainText().isEmpty());
            break;
        case 32:
            c<QPlainTextEdit>(e, "MemoTresc")
                ->setPlainText(QStringLiteral("Po osobistym zbadaniu bez zgody kieruję pacjenta do szpitala "
                                              "psychiatrycznego."));
            c<QLineEdit>(e, "EditPsychMiejsceUrodzenia")->setText(QStringLiteral("Łódź"));
            c<QComboBox>(e, "ComboBoxPsychUbez")->setCurrentIndex(0);
            break;
        case 51:
            c<QPlainTextEdit>(e, "MemoUzdrWywiad")->setPlainText(QStringLiteral("Bóle stawów"));
            c<QPlainTextEdit>(e, "MemoUzdroBadPrzed")->setPlainText(QStringLiteral("Ograniczona ruchomość"));
            break;
        case 52:
            c<QPlainTextEdit>(e, "MemoOpieDotLecz")->setPlainText(QStringLiteral("Leczenie domowe"));
            c<QLineEdit>(e, "EditOpieDotSkalaBarthel")->setText(QStringLiteral("35"));
            c<QPlainTextEdit>(e, "MemoOpieInfoDodatk")->setPlainText(QStringLiteral("Brak opiekuna"));
            break;
        case 53:
            c<QPlainTextEdit>(e, "MemoOpDlugWywiad")->setPlainText(QStringLiteral("Po udarze"));
            c<QPlainTextEdit>(e, "MemoOpDlugBadaniePrzed")->setPlainText(QStringLiteral("Niedowład"));
            break;
        default:
            break;
        }
    }

    // A new referral of the kind as the user makes it: the kind chosen, the unit picked in the
    // picker that opens by itself (its last line), the main diagnosis picked, the kind's fields
    // filled, saved. Returns the unit line picked and the units offered.
    QString nowe(int rodzaj, QStringList &oferowane)
    {
        // The lambdas below capture this and oferowane by reference; that holds because they run
        // inside the modal loops started by trigger(), before nowe returns.
        QString jednostka;
        // Whatever stays open longer than any step takes is closed, so a failure cannot hang the run.
        QTimer straznik;
        // The guard rejects any dialog still open after kCzekanieMs, which ends its modal loop and
        // lets nowe return.
        straznik.setSingleShot(true);
        QObject::connect(&straznik, &QTimer::timeout, [] {
            for (QDialog *d : {static_cast<QDialog *>(FormSlownikWybor), static_cast<QDialog *>(FormSkierowanie)}) {
                if (d && d->isVisible()) {
                    ADD_FAILURE() << "still open: " << qPrintable(d->objectName());
                    d->reject();
                }
            }
        });
        straznik.start(TestSupport::kCzekanieMs);
        // For a new referral the unit picker opens by itself once the editor shows, so this wait
        // is armed before the menu action.
        gdy(pickerOtwarty, [&] {
            // The shared list holds the offered units only while the picker is open, so they are
            // read here.
            for (int i = 0; i < gICD9Lista.Liczba(); ++i)
                oferowane << gICD9Lista.Pozycja(i).KodINazwa();
            QTableView *lista = kody();
            // The last row is picked; its line is returned so the saved record can be checked
            // against it.
            const int ostatni = lista->model()->rowCount() - 1;
            const QModelIndex i = lista->model()->index(ostatni, 0);
            jednostka = i.data().toString() + QLatin1Char(' ') + i.siblingAtColumn(1).data().toString();
            lista->selectRow(ostatni);
            QTest::keyClick(lista, Qt::Key_Return);
            // Back in the editor once the unit stands in its field.
            gdy(
                [&] {
                    // The editor fills the unit field only after the picker returns, so both
                    // conditions must hold before the next steps.
                    return !pickerOtwarty() && c<QLineEdit>(FormSkierowanie, "AdvEditKodMiejsca")->text() == jednostka;
                },
                [&, rodzaj] {
                    TFormSkierowanie *e = FormSkierowanie;
                    // When the environment variable is set, the kind-10 editor is saved as an
                    // image to the path it names.
                    if (rodzaj == 10 && qEnvironmentVariableIsSet("KARDELO_ZRZUT_SKIEROWANIA"))
                        e->grab().save(qEnvironmentVariable("KARDELO_ZRZUT_SKIEROWANIA"));
                    // Row 0 of the diagnosis picker becomes the main diagnosis.
                    wybierzKod(c<QToolButton>(e, "SpeedButtonRoz1"), 0);
                    wypelnijPola(rodzaj);
                    c<QPushButton>(e, "ButtonZapisz")->click();
                    // A window still visible after the click means the check refused to save; the
                    // shown dialog texts go into the failure, and reject ends the loop.
                    if (e->isVisible()) {
                        ADD_FAILURE() << "not saved: " << qPrintable(DialogService::shownTexts().join('|'));
                        e->reject();
                    }
                });
        });
        // akcja returns null for a disabled entry, so kind 51 is opened on the tab's view
        // directly.
        if (rodzaj == 51) {
            // The menu offers it disabled, as the platform does not take it yet.
            okno->findChild<WidokSkierowan *>()->NoweSkierowanie(rodzaj, okno->Logika().IdProfilu, QString(), false);
        } else {
            QAction *pozycja = nullptr;
            // Finds the caption for the kind, then the menu entry with that caption; if a kind is
            // listed twice, the last match wins.
            for (const ZakladkaSkierowan::PozycjaRodzaju &p : ZakladkaSkierowan::RodzajeSkierowan()) {
                if (p.rodzaj == rodzaj)
                    pozycja = akcja(p.podpis);
            }
            EXPECT_NE(pozycja, nullptr);
            if (pozycja)
                pozycja->trigger();
        }
        return jednostka;
    }

    QAction *akcja(const QString &podpis)
    {
        // A disabled entry is returned as null, the same as a missing one.
        auto *menu = c<QMenu>(okno, "PopupMenuSkieorwanie");
        for (QAction *a : menu->actions()) {
            if (a->text() == podpis)
                return a->isEnabled() ? a : nullptr;
        }
        return nullptr;
    }

    QTemporaryDir dom;
    const TestSupport::ZmiennaSrodowiska m_dom{"HOME"};
    QStringList m_foldery;
    QString folderLekow;
    OknaTestowe okna;
    TFormWystawRecepte *okno = nullptr;
    // The steps in the picker and in the editor wait until their window shows.
    const OczekiwaneOkno picker{TFormSlownikWybor::staticMetaObject};
    const OczekiwaneOkno edytor{TFormSkierowanie::staticMetaObject};
};

TEST_F(SkierowaniaNaCzystejInstalacjiTest, EveryKindIsSavedWithAPickedUnitSentAndCancelled)
{
    // Checked before any step, so a file found later can only come from this test.
    EXPECT_FALSE(QFile::exists(gKonfiguracja.Foldery.PlikICD9)) << "no drug-base download on a fresh home";
    // Each kind with the number of units its picker must offer.
    const struct {
        int rodzaj;
        int liczbaJednostek;
    } rodzaje[] = {
        {10, 117}, {11, 117}, {20, 31}, {21, 31}, {30, 85}, {31, 85}, {32, 31}, {40, 31}, {51, 8}, {52, 2}, {53, 1}};
    // Each kind makes one save and one cancel request, 2 × 11 = 22 in all.
    const int zapytania = 2 * int(std::size(rodzaje));
    // Replies are chosen by path and action, joined by "|", each answered with its fixture file.
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaSkierowaniaWS|urn:zapisDokumentuSkierowania"),
                           fixture("skierowanie_ok.xml")},
                          {QStringLiteral("/services/ObslugaSkierowaniaWS|urn:zapisDokumentuAnulowaniaSkierowania"),
                           fixture("anulowanie_skierowania_ok.xml")}},
                         zapytania,
                         false});
    ASSERT_TRUE(serwer.dziala());
    KonfiguracjaNadawcy konfiguracja(serwer.host());

    // The shipped ICD-9 dictionary stands beside the program: adding asks for no download.
    c<QPushButton>(okno, "ButtonDodajSkierowanie")->click();
    // Hides the menu the button opened so it does not stay over the window.
    c<QMenu>(okno, "PopupMenuSkieorwanie")->hide();
    // No dialog at all, so neither a download question nor an error was shown.
    EXPECT_EQ(DialogService::shownTexts(), QStringList());

    auto *siatka = c<QTableView>(okno, "AdvStringGridSkierowania");
    for (const auto &r : rodzaje) {
        SCOPED_TRACE(r.rodzaj);
        // Reset per kind, so the shown-texts check below sees only this kind's dialogs.
        DialogService::reset();
        QStringList oferowane;
        const QString jednostka = nowe(r.rodzaj, oferowane);
        EXPECT_EQ(oferowane.size(), r.liczbaJednostek);
        ASSERT_FALSE(jednostka.isEmpty());
        // After saving, the grid's current row carries the new referral's id in UserRole.
        const int id = siatka->currentIndex().data(Qt::UserRole).toInt();
        ASSERT_EQ(jednaWartosc(QStringLiteral("select typ from eskierowania where ider = ?"), {id}).toInt(), r.rodzaj);
        EXPECT_TRUE(jednaWartosc(QStringLiteral("select tresc from eskierowania where ider = ?"), {id})
                        .toString()
                        .startsWith(QStringLiteral("Code=") + jednostka + QStringLiteral("\r\n")));

        c<QPushButton>(okno, "ButtonWyslijSkierowanie")->click();
        EXPECT_EQ(jednaWartosc(QStringLiteral("select status from eskierowania where ider = ?"), {id}).toString(),
                  QStringLiteral("OK"));
        // The cancel button acts on the current row, so sending must leave the same referral
        // selected.
        ASSERT_EQ(siatka->currentIndex().data(Qt::UserRole).toInt(), id);
        EXPECT_TRUE(c<QPushButton>(okno, "ButtonAnulujSkierowanie")->isEnabled());

        // The scripted Yes answers the cancel confirmation checked below.
        DialogService::scriptAnswers({DialogService::Yes});
        c<QPushButton>(okno, "ButtonAnulujSkierowanie")->click();
        EXPECT_EQ(jednaWartosc(QStringLiteral("select status from eskierowania where ider = ?"), {id}).toString(),
                  QStringLiteral("Anulowana"));
        EXPECT_EQ(
            DialogService::shownTexts(),
            QStringList{QStringLiteral("Czy chcesz anulować skierowanie, które zostało już wysłane do systemu P1?")});
    }
    // The count of requests served must match the 22 requests the server was set up for.
    EXPECT_EQ(serwer.zakoncz(), zapytania);
    EXPECT_FALSE(QFile::exists(gKonfiguracja.Foldery.PlikICD9));
}

} // namespace
