/*
 * Tests the prescription-issuing window through its own widgets. Each test saves a profile, and
 * often a patient, in the test database and calls PrzygotujOtwarcie with the profile's id. It then
 * either inspects the widgets directly or shows the window modally with pokazZ and runs its checks
 * inside that modal loop. Nested dialogs such as the patient picker, the report generator and the
 * drug base are handled by gdyPokazany, which waits until they are visible. Messages are checked
 * through DialogService::shownTexts, and questions are answered with DialogService::scriptAnswers.
 */
#include "issuing/forms/TFormWystawRecepte.h"

#include "data/Globals.h"
#include "data/forms/TFormSlownikEdycja.h"
#include "data/forms/TFormSlownikWybor.h"
#include "edocs/SerwerEwus.h"
#include "issuing/eWUS.h"
#include "issuing/forms/TFormBazaLekow.h"
#include "platform/widgets/DialogService.h"
#include "printouts/TFormCreateWydruk.h"
#include "printouts/forms/TFormRaportGen.h"
#include "registers/forms/TFormBazaPacjentow.h"
#include "registers/forms/TFormLogin.h"
#include "registers/forms/TFormPacjentDodaj.h"
#include "support/BazaTestowa.h"
#include "support/HakiStartu.h"
#include "support/OknaTestowe.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"
#include "support/ZachowanaWartosc.h"
#include "support/ZegarTestowy.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fixture shared by the window's tests: SetUp creates the global forms that the window opens, and
// the helpers build database rows and find widgets by object name.
class TFormWystawRecepteTest : public BazaTestowa
{
protected:
    // As a member it is built before SetUp and destroyed after TearDown, so the dialog test mode
    // covers every step of each test.
    const TrybTestowyDialogow trybTestowy;
    // The start-up's hooks give the window its e-document pages.
    const TestSupport::PolaczoneOknaProgramu polaczoneOkna;

    void SetUp() override
    {
        BazaTestowa::SetUp();
        // The title check in OpeningShowsProfileTabAndNoPatient expects this string after "v. ".
        gKonfiguracja.Foldery.WersjaProgramu = QStringLiteral("5.3.3.0");
        // The picker, patient-entry, login and drug-base forms are created before the window,
        // because its key and button handlers open them through their global pointers.
        okna.Utworz(FormBazaPacjentow);
        okna.Utworz(FormPacjentDodaj);
        okna.Utworz(FormLogin);
        okna.Utworz(FormBazaLekow);
        okno = okna.Utworz(FormWystawRecepte);
    }
    void TearDown() override
    {
        // Closes the windows before the base fixture tears down, which is the reverse of the order
        // in SetUp.
        okna.Zamknij();
        BazaTestowa::TearDown();
    }

    // WczytajProfil, called with -1 and true, is expected to succeed and fill p.ids. The update
    // then gives that row the doctor "Jan Nowak" and the settings text. For example,
    // "pokazErecepty=Tak\r\n" makes the e-prescription tab the current one when the window opens.
    // The new id is returned for PrzygotujOtwarcie.
    int dodajProfil(const QString &ustawienia = QString())
    {
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = QStringLiteral("P");
        EXPECT_TRUE(modul->WczytajProfil(p, -1, true));
        jednaWartosc(
            QStringLiteral("update D_SWIAD set LekarzImie='Jan', LekarzaNaz='Nowak', ereceptadane=? where ids=?"),
            {ustawienia, p.ids});
        return p.ids;
    }
    // Inserts "Anna Kos" with the given PESEL and returns the new row's id. Callers assign that id
    // to Logika().Pacjent.idp before opening the window.
    int dodajPacjenta(const QString &pesel)
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(q.wykonaj(QStringLiteral("insert into D_PACJENT (imie, nazwisko, pesel, miejscowosc) values "
                                             "('Anna', 'Kos', ?, 'Łódź')"),
                              {pesel},
                              false));
        return int(q.ostatnieId());
    }

    // Saves a one-drug prescription numbered "N-" plus the drug name for the window's current
    // patient, so Pacjent.idp must be set first. Because it uses ASSERT_TRUE, it must return void.
    void dodajRecepte(const QString &typ, bool wydrukowana, const QString &lek)
    {
        _ReceptaInfo r;
        r.typRecepty = typ;
        r.numer = QStringLiteral("N-") + lek;
        _LekInfo l;
        l.nazwa = lek;
        r.DodajLek(l);
        ASSERT_TRUE(modul->ZapiszRecepte(okno->Logika().Pacjent.idp, r));
        if (wydrukowana) {
            // Marks the row with the largest idr, which is the one just saved when ids grow, as
            // printed (druk=1).
            jednaWartosc(QStringLiteral("update D_RECEPTA set druk=1 where idr=(select max(idr) from D_RECEPTA)"));
        }
    }
    // Adds an active pool for the profile with an empty numerB, so none of its numbers count as
    // used yet.
    void dodajPule(int idProfilu, const QString &pierwszy, const QString &ostatni)
    {
        jednaWartosc(QStringLiteral("insert into D_PULE (id_profil, numerP, numerO, numerB, aktywna) values (?, ?, ?, "
                                    "'', 1)"),
                     {idProfilu, pierwszy, ostatni});
    }

    // Looks up a child by object name, in w or else in the window. A missing child fails the test
    // without stopping it and names the object, but the caller still receives nullptr.
    template <typename T>
    T *c(const char *nazwa, QWidget *w = nullptr)
    {
        T *k = (w ? w : okno)->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }
    // The label holds HTML, so contains() checks match the markup as well as the visible text.
    QString etykieta() { return c<QLabel>("HTMLabelPacjent")->text(); }

    // Runs the steps inside the dialog's modal loop; a guard closes a dialog left open.
    static int pokazZ(QDialog &d, const std::function<void()> &kroki)
    {
        // A zero-delay timer tied to d fires only once exec() below is running its event loop, so
        // kroki runs while the dialog is modal.
        QTimer::singleShot(0, &d, kroki);
        QTimer straznik;
        straznik.setSingleShot(true);
        // If the steps leave the dialog open past kCzekanieMs, the guard reports a failure and
        // ends exec() with -1, so the test cannot hang.
        QObject::connect(&straznik, &QTimer::timeout, &d, [&d] {
            ADD_FAILURE() << "the window stayed open";
            d.done(-1);
        });
        straznik.start(TestSupport::kCzekanieMs);
        // Returns exec()'s result. The guard is stopped when it goes out of scope here.
        return d.exec();
    }
    // The nested dialog is handled by kroki once it is shown.
    static void gdyPokazany(QDialog *d, const std::function<void()> &kroki)
    {
        // The check is re-posted on every pass of the event loop until d is visible. Callers arm
        // it before the action that opens d, because that action blocks in d's own modal loop, and
        // the steps run inside that loop.
        QTimer::singleShot(0, d, [d, kroki] {
            if (!d->isVisible()) {
                gdyPokazany(d, kroki);
                return;
            }
            kroki();
        });
    }

    // Owns the forms created in SetUp and closes them in TearDown.
    OknaTestowe okna;
    TFormWystawRecepte *okno = nullptr;
};

TEST_F(TFormWystawRecepteTest, OpeningShowsProfileTabAndNoPatient)
{
    // The loop runs the opening once with e-prescriptions shown and once without. Each pass adds a
    // new profile, so the id in the title differs between passes.
    for (const bool eRecepty : {true, false}) {
        const int id = dodajProfil(eRecepty ? QStringLiteral("pokazErecepty=Tak\r\n") : QString());
        okno->PrzygotujOtwarcie(id);
        // The history entry is added after preparation, so finding it gone inside the modal loop
        // shows that the window's first-activation step runs again at each showing.
        okno->Logika().HistoriaReceptur.Add(QStringLiteral("a"), QStringLiteral("b"));
        pokazZ(*okno, [&] {
            EXPECT_EQ(okno->windowTitle(), QStringLiteral("Profil: P [Jan Nowak] ID: %1 v. 5.3.3.0").arg(id));
            auto *zakladki = c<QTabWidget>("PageControlRecepty");
            EXPECT_EQ(zakladki->currentWidget()->objectName(),
                      eRecepty ? QStringLiteral("TabSheetERecepty") : QStringLiteral("TabSheetReceptyNormalne"));
            EXPECT_EQ(c<QTabWidget>("AdvOfficePager2")->currentWidget()->objectName(),
                      QStringLiteral("AdvOfficePage1"));
            // The first activation ran again for this opening.
            EXPECT_EQ(okno->Logika().HistoriaReceptur.Count(), 0);
            EXPECT_TRUE(etykieta().contains(QStringLiteral("Nie wybrano pacjenta!")));
            EXPECT_FALSE(c<QPushButton>("ButtonEdytujDanePacjenta")->isEnabled());
            EXPECT_FALSE(c<QPushButton>("AdvGlowButtonNowaRecepta")->isEnabled());
            EXPECT_FALSE(c<QPushButton>("AdvGlowButtonNowaReceptaRpw")->isEnabled());
            EXPECT_TRUE(c<QPushButton>("ButtonWybierzZBazy")->isEnabled());
            // AdvGlowButton1 ends the modal loop. The check after pokazZ confirms that the window
            // is hidden.
            QTest::mouseClick(c<QPushButton>("AdvGlowButton1"), Qt::LeftButton);
        });
        EXPECT_FALSE(okno->isVisible());
    }
    // Neither opening showed any message.
    EXPECT_TRUE(DialogService::shownTexts().isEmpty());
}

TEST_F(TFormWystawRecepteTest, PickerAnswerOrCloseByKeyW)
{
    const int id = dodajProfil();
    // The first patient is chosen before opening. The second is added afterwards, so only the
    // refreshed patients query lists it.
    const int pierwszy = dodajPacjenta(QStringLiteral("80010112345"));
    okno->Logika().Pacjent.idp = pierwszy;
    okno->PrzygotujOtwarcie(id);
    const int drugi = dodajPacjenta(QStringLiteral("75020254321"));
    // Without this refresh the picker's grid would hold only the first patient, and row 1 below
    // would not exist.
    ASSERT_TRUE(DataModuleFak->ADOQueryPacjenci.odswiez());
    pokazZ(*okno, [&] {
        EXPECT_TRUE(etykieta().contains(QStringLiteral("80010112345")));
        // A letter typed into an editable field stays there.
        auto *status = c<QLineEdit>("AdvEditeWusStatus");
        status->setFocus();
        QTest::keyClick(status, Qt::Key_W);
        EXPECT_EQ(status->text(), QStringLiteral("w"));
        EXPECT_FALSE(FormBazaPacjentow->isVisible());

        // The picker answers: the chosen patient.
        gdyPokazany(FormBazaPacjentow, [] {
            auto *siatka = FormBazaPacjentow->findChild<QTableView *>(QStringLiteral("DBAdvGridNabywcy"));
            const QRect komorka = siatka->visualRect(siatka->model()->index(1, 3));
            QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {}, komorka.center());
            QTest::mouseDClick(siatka->viewport(), Qt::LeftButton, {}, komorka.center());
        });
        // W sent to a push button, which is not an editable field, opens the picker. When the
        // picker answers, the window switches to the chosen patient.
        QTest::keyClick(c<QPushButton>("AdvGlowButtonDrukuj"), Qt::Key_W);
        EXPECT_EQ(okno->Logika().Pacjent.idp, drugi);
        EXPECT_TRUE(etykieta().contains(QStringLiteral("75020254321")));

        // The picker is closed: the current patient is reloaded.
        jednaWartosc(QStringLiteral("update D_PACJENT set nazwisko='Zmieniona' where idp=?"), {drugi});
        gdyPokazany(FormBazaPacjentow, [] { FormBazaPacjentow->reject(); });
        QTest::keyClick(okno, Qt::Key_W);
        EXPECT_EQ(okno->Logika().Pacjent.idp, drugi);
        EXPECT_TRUE(etykieta().contains(QStringLiteral("Zmieniona")));
        okno->reject();
    });
}

TEST_F(TFormWystawRecepteTest, LetterKeysWithAndWithoutProfile)
{
    // Profile 4242 is never created, so preparation reports the missing profile and leaves the
    // window without a profile.
    okno->PrzygotujOtwarcie(4242);
    EXPECT_EQ(DialogService::shownTexts(), QStringList{QStringLiteral("Brak profilu o tym ID")});
    pokazZ(*okno, [&] {
        EXPECT_FALSE(c<QPushButton>("ButtonWybierzZBazy")->isEnabled());
        // Without a profile, W opens nothing, because the patient selection is disabled.
        QTest::keyClick(okno, Qt::Key_W);
        EXPECT_FALSE(FormBazaPacjentow->isVisible());
        // Without a patient the recommendations are disabled and Z passes on; it never closes.
        EXPECT_FALSE(c<QPushButton>("AdvGlowButtonZalecenia")->isEnabled());
        QTest::keyClick(okno, Qt::Key_Z);
        EXPECT_TRUE(okno->isVisible());
        // AdvGlowButton3 checks the profile id and reports it as wrong. Escape then ends the modal
        // loop.
        QTest::mouseClick(c<QPushButton>("AdvGlowButton3"), Qt::LeftButton);
        EXPECT_EQ(DialogService::shownTexts().last(), QStringLiteral("Błędny identyfikator Profilu!"));
        QTest::keyClick(okno, Qt::Key_Escape);
    });
    EXPECT_FALSE(okno->isVisible());
}

TEST_F(TFormWystawRecepteTest, LetterZClicksRecommendationsNotClose)
{
    const int id = dodajProfil();
    okno->Logika().Pacjent.idp = dodajPacjenta(QStringLiteral("80010112345"));
    okno->PrzygotujOtwarcie(id);
    pokazZ(*okno, [&] {
        int zalecenia = 0;
        // Counts clicks on the recommendations button, so the test can show that Z clicks it
        // exactly once instead of closing the window.
        QObject::connect(c<QPushButton>("AdvGlowButtonZalecenia"), &QPushButton::clicked, [&] { ++zalecenia; });
        QTest::keyClick(okno, Qt::Key_Z);
        EXPECT_EQ(zalecenia, 1);
        EXPECT_TRUE(okno->isVisible());
        okno->reject();
    });
}

TEST_F(TFormWystawRecepteTest, PaperListSelectionButtonsAndDeletion)
{
    const int id = dodajProfil();
    okno->Logika().Pacjent.idp = dodajPacjenta(QStringLiteral("80010112345"));
    // Three prescriptions are saved in this order: a printed Rp, an unprinted Rpw and an unprinted
    // Rp. Row 1 is therefore the Rpw.
    dodajRecepte(QStringLiteral("Rp"), true, QStringLiteral("Apap"));
    dodajRecepte(QStringLiteral("Rpw"), false, QStringLiteral("Morfina"));
    dodajRecepte(QStringLiteral("Rp"), false, QStringLiteral("Ibuprom"));
    okno->PrzygotujOtwarcie(id);
    auto *lista = c<QTreeView>("ListViewRecepty");
    auto *usun = c<QPushButton>("AdvGlowButtonUsun");
    // With wlaczone false, this checks that copy, edit and delete are all disabled, as they are
    // while nothing is selected.
    auto przyciskiWyboru = [&](bool wlaczone) {
        for (const char *nazwa : {"AdvGlowButtonKopiuj", "AdvGlowButtonEdytuj", "AdvGlowButtonUsun"}) {
            EXPECT_EQ(c<QPushButton>(nazwa)->isEnabled(), wlaczone) << nazwa;
        }
    };
    // The Fatal mode aborts the test on any model-contract breach during the refills that follow.
    QAbstractItemModelTester tester(lista->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(lista->model()->rowCount(), 3);
    EXPECT_EQ(lista->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Typ"));
    EXPECT_EQ(lista->model()->index(1, 5).data().toString(), QStringLiteral("Rpw"));
    // Only the two unprinted prescriptions are counted. After Morfina is deleted, the label reads
    // "(1)".
    EXPECT_EQ(c<QPushButton>("AdvGlowButtonDrukuj")->text(), QStringLiteral("&Drukuj (2)"));
    EXPECT_TRUE(c<QPushButton>("AdvGlowButtonDrukuj")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("AdvGlowButtonZalecenia")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("Button4")->isHidden());
    przyciskiWyboru(false);

    lista->setCurrentIndex(lista->model()->index(1, 0));
    przyciskiWyboru(true);
    // Selecting the Rpw row fills the content memo, which starts with its drug's name.
    EXPECT_TRUE(c<QPlainTextEdit>("MemoTrescRecepty")->toPlainText().startsWith(QStringLiteral("Morfina")));

    // The default answer keeps it; "Tak" removes it with its lines, and the refill selects nothing.
    QTest::mouseClick(usun, Qt::LeftButton);
    // No answer is scripted for the first click, so the default answer applies and the row stays.
    EXPECT_EQ(DialogService::shownTexts(), QStringList{QStringLiteral("Czy chcesz usunąć wybraną receptę?")});
    EXPECT_EQ(lista->model()->rowCount(), 3);
    DialogService::scriptAnswers({DialogService::Yes});
    QTest::mouseClick(usun, Qt::LeftButton);
    EXPECT_EQ(lista->model()->rowCount(), 2);
    // The deletion also removed the prescription's drug rows from D_LEKI.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_LEKI where nazwa='Morfina'")).toInt(), 0);
    EXPECT_EQ(c<QPushButton>("AdvGlowButtonDrukuj")->text(), QStringLiteral("&Drukuj (1)"));
    przyciskiWyboru(false);
    EXPECT_TRUE(c<QPlainTextEdit>("MemoTrescRecepty")->toPlainText().isEmpty());

    // Without a patient everything is off and the eWUŚ check hidden.
    okno->Logika().Pacjent.idp = -1;
    okno->PrzygotujOtwarcie(id);
    EXPECT_EQ(lista->model()->rowCount(), 0);
    EXPECT_TRUE(c<QPushButton>("Button4")->isHidden());
    EXPECT_TRUE(c<QLineEdit>("AdvEditeWusStatus")->isHidden());
    for (const char *nazwa :
         {"AdvGlowButtonSzablon", "AdvGlowButtonDrukuj", "AdvGlowButtonZalecenia", "AdvGlowButtonDokumenty"}) {
        EXPECT_FALSE(c<QPushButton>(nazwa)->isEnabled()) << nazwa;
    }
}

// With no pools, the low-numbers warning reports 0 free numbers. It is shown once by the time the
// window is on screen and once more when the window closes.
TEST_F(TFormWystawRecepteTest, PoolWarningAtOpeningAndClosingAndPoolsCombo)
{
    const int id = dodajProfil();
    gKonfiguracja.Ustawienia.KomunikatWolneRecepty = 2; // "20"
    const QString ostrzezenie = QStringLiteral(
        "Uwaga!\n\nW dostępnych pulach powoli brakuje wolnych numerów recept. Pozostało wolnych numerów [%1]!");
    okno->PrzygotujOtwarcie(id);
    pokazZ(*okno, [&] {
        EXPECT_EQ(DialogService::shownTexts(), QStringList{ostrzezenie.arg(0)});
        okno->reject();
    });
    EXPECT_EQ(DialogService::shownTexts(), (QStringList{ostrzezenie.arg(0), ostrzezenie.arg(0)}));

    DialogService::reset();
    // The pool added here leaves 21 free numbers. The combo lists it without selecting it, and no
    // warning appears at opening or at closing.
    dodajPule(id, QStringLiteral("0112345600000000000185"), QStringLiteral("0112345600000000002187"));
    okno->PrzygotujOtwarcie(id);
    auto *pule = c<QComboBox>("AdvOfficeComboBoxPula");
    ASSERT_EQ(pule->count(), 1);
    EXPECT_EQ(pule->currentIndex(), -1);
    EXPECT_TRUE(pule->itemText(0).endsWith(QStringLiteral("21 z 21")));
    pokazZ(*okno, [&] { okno->reject(); });
    EXPECT_TRUE(DialogService::shownTexts().isEmpty());
    // Switched off before the checkbox part so that later steps cannot raise the warning again.
    gKonfiguracja.Ustawienia.KomunikatWolneRecepty = 0;

    // The checkbox for "no number" hides the pool label, the combo and the count. Clearing it
    // shows the combo again.
    c<QCheckBox>("AdvOfficeCheckBoxBezNumeru")->setChecked(true);
    for (const char *nazwa : {"Label1", "AdvOfficeComboBoxPula", "Label3"}) {
        EXPECT_TRUE(c<QWidget>(nazwa)->isHidden()) << nazwa;
    }
    c<QCheckBox>("AdvOfficeCheckBoxBezNumeru")->setChecked(false);
    EXPECT_FALSE(pule->isHidden());
}

TEST_F(TFormWystawRecepteTest, TemplatesMenuRebuiltAtEachOpeningAndItsHelp)
{
    okno->PrzygotujOtwarcie(dodajProfil());
    auto *menu = c<QMenu>("PopupMenuSzablony");
    EXPECT_EQ(c<QPushButton>("AdvGlowButtonSzablon")->menu(), menu);
    auto teksty = [&] {
        QStringList t;
        for (const QAction *a : menu->actions()) {
            t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        }
        return t;
    };
    const QStringList stale = {QStringLiteral("-"),
                               QStringLiteral("Jak utworzyć szablon?"),
                               QStringLiteral("-"),
                               QStringLiteral("Pusta recepta (bez leków)")};
    // The menu is rebuilt on aboutToShow, so the signal is emitted by hand before each read. With
    // no drug groups, only the fixed tail remains.
    emit menu->aboutToShow();
    EXPECT_EQ(teksty(), stale);
    jednaWartosc(QStringLiteral("insert into D_LEKI_BAZA (nazwa, grupa) values ('Lek', 'A&B')"));
    emit menu->aboutToShow();
    // A group named "A&B" appears with its ampersand doubled, so the menu shows it literally
    // instead of as a shortcut marker. The action's data keeps the raw name.
    EXPECT_EQ(teksty(), QStringList{QStringLiteral("A&&B")} + stale);
    EXPECT_EQ(menu->actions().first()->data().toString(), QStringLiteral("A&B"));

    menu->actions().first()->trigger();
    EXPECT_EQ(okno->Logika().NazwaSzablonu, QStringLiteral("A&B"));
    // The last item, the empty prescription, sets this literal name instead of a group's name.
    menu->actions().last()->trigger();
    EXPECT_EQ(okno->Logika().NazwaSzablonu, QStringLiteral("!@#$_$#@!"));

    // Both items started a new prescription, which the profile without pools refused.
    const QString bezPul = QStringLiteral("Brak zdefiniowanych puli numerów dla danego Profilu!\nPrzejdź do edycji "
                                          "profilu i dodaj nowe pule numerów!");
    EXPECT_EQ(DialogService::shownTexts(), (QStringList{bezPul, bezPul}));
    // Index 2 is "Jak utworzyć szablon?", because the group item sits at 0 and a separator at 1.
    // It shows the help text as a fourth message.
    menu->actions().at(2)->trigger();
    ASSERT_EQ(DialogService::shown().size(), 3);
    EXPECT_EQ(DialogService::shown().last().text, WystawRecepte::PomocSzablonow());
}

TEST_F(TFormWystawRecepteTest, DocumentItemsHandTheGeneratorKindProfileAndPatient)
{
    const int id = dodajProfil();
    const int idp = dodajPacjenta(QStringLiteral("85010112345"));
    okno->Logika().Pacjent.idp = idp;
    okno->PrzygotujOtwarcie(id);
    // The report generator and the dictionary forms it may use are created only for this test. The
    // edit form is parented to the selection form.
    okna.Utworz(FormSlownikWybor);
    FormSlownikEdycja = new TFormSlownikEdycja(FormSlownikWybor);
    okna.Zeruj(FormSlownikEdycja);
    okna.Utworz(FormCreateWydruk);
    okna.Utworz(FormRaportGen);
    struct Pokazany {
        int rodzaj;
        QString tytul;
        QString tresc;
    };
    QList<Pokazany> pokazane;
    auto *menu = c<QMenu>("PopupMenuDokumenty");
    EXPECT_EQ(c<QPushButton>("AdvGlowButtonDokumenty")->menu(), menu);
    QStringList teksty;
    // Each item records its menu path and arms the check before triggering. The trigger blocks in
    // FormRaportGen's modal loop, where the generator's profile and patient are read and it is
    // closed.
    auto wybierz = [&](QAction *a, const QString &tekst) {
        teksty << tekst;
        gdyPokazany(FormRaportGen, [&] {
            EXPECT_EQ(FormRaportGen->Profil.ids, id);
            EXPECT_EQ(FormRaportGen->Profil.LekarzaNaz, QStringLiteral("Nowak"));
            EXPECT_EQ(FormRaportGen->Pacjent.idp, idp);
            EXPECT_EQ(FormRaportGen->Pacjent.pesel, QStringLiteral("85010112345"));
            pokazane << Pokazany{FormRaportGen->Rodzaj,
                                 FormRaportGen->TekstPola(QStringLiteral("TYT")),
                                 FormRaportGen->TekstPola(QStringLiteral("DD_TRESC"))};
            FormRaportGen->reject();
        });
        a->trigger();
    };
    // Submenus are walked one level deep, and their items are recorded as "parent/child".
    for (QAction *a : menu->actions()) {
        if (QMenu *podmenu = a->menu()) {
            for (QAction *b : podmenu->actions()) {
                wybierz(b, a->text() + QStringLiteral("/") + b->text());
            }
        } else {
            wybierz(a, a->text());
        }
    }
    EXPECT_EQ(teksty.size(), 11);
    EXPECT_EQ(teksty[3], QStringLiteral("Skierowanie/do pracowni diagnostycznej"));
    EXPECT_EQ(teksty.last(), QStringLiteral("Informacja dla pacjenta [brak uprawnień]"));
    ASSERT_EQ(pokazane.size(), 11);
    // The first ten items hand over kinds 1 to 10 in menu order. The tenth leaves the title empty.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(pokazane[i].rodzaj, i + 1);
    }
    EXPECT_TRUE(pokazane[9].tytul.isEmpty());
    // The eleventh item reuses kind 10 but presets the title and the content memo.
    EXPECT_EQ(pokazane[10].rodzaj, 10);
    EXPECT_EQ(pokazane[10].tytul, QStringLiteral("Informacja dla pacjenta"));
    // The memo holds the notice with its line breaks.
    QString tresc = WystawRecepte::InformacjaBrakUprawnien().pola[1].second;
    // The notice is stored with CRLF breaks, and the memo shows them as plain newlines.
    EXPECT_EQ(pokazane[10].tresc, tresc.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

TEST_F(TFormWystawRecepteTest, DrugBaseOpensForBrowsing)
{
    okno->PrzygotujOtwarcie(dodajProfil());
    // A selection mode is set beforehand. Opening the base from the window must not keep it, so
    // AdvGlowButton2 is hidden and the title carries no mode text.
    FormBazaLekow->UstawTrybWyboru(true, 1);
    gdyPokazany(FormBazaLekow, [] {
        EXPECT_FALSE(FormBazaLekow->findChild<QPushButton *>(QStringLiteral("AdvGlowButton2"))->isVisible());
        EXPECT_EQ(FormBazaLekow->windowTitle(), QStringLiteral("Baza leków"));
        FormBazaLekow->reject();
    });
    // The click blocks in the drug base's modal loop until the armed steps reject it.
    QTest::mouseClick(c<QPushButton>("AdvGlowButton4"), Qt::LeftButton);
    EXPECT_FALSE(FormBazaLekow->isVisible());
}

// Every status of the eWUŚ client shows whole at the window's own size and at 1280 x 800: the
// edit does not scroll its start away (as in "nienie do świadczeń").
TEST_F(TFormWystawRecepteTest, EwusStatusShowsTheWholeText)
{
    const int id = dodajProfil();
    okno->Logika().Pacjent.idp = dodajPacjenta(QStringLiteral("85010112345"));
    okno->PrzygotujOtwarcie(id);
    pokazZ(*okno, [&] {
        auto *status = c<QLineEdit>("AdvEditeWusStatus");
        // Checks at the size the window opens with, and again at 1280 x 800.
        for (const QSize rozmiar : {okno->size(), QSize(1280, 800)}) {
            okno->resize(rozmiar);
            for (const QString &tekst : eWUS::Statusy()) {
                SCOPED_TRACE(qPrintable(tekst));
                status->setText(tekst);
                status->grab(); // lays the text out as it is painted
                // A point 3 pixels inside the text's left margin, at half height. Position 0 there
                // means the first character is still at the left edge.
                const QPoint poczatek(status->contentsRect().left() + status->textMargins().left() + 3,
                                      status->height() / 2);
                EXPECT_EQ(status->cursorPositionAt(poczatek), 0) << status->width();
                // setText leaves the caret at the end, so a whole text that fits keeps both its
                // start and its end in view.
                EXPECT_EQ(status->cursorPosition(), tekst.size());
            }
        }
        QTest::mouseClick(c<QPushButton>("AdvGlowButton1"), Qt::LeftButton);
    });
}

TEST_F(TFormWystawRecepteTest, EwusCheckFillsAndColoursTheEdits)
{
    const int id = dodajProfil();
    okno->Logika().Pacjent.idp = dodajPacjenta(QStringLiteral("85010112345"));
    okno->PrzygotujOtwarcie(id);
    auto *status = c<QLineEdit>("AdvEditeWusStatus");
    auto *operacja = c<QLineEdit>("AdvEditeWusOperacja");
    auto *sprawdz = c<QPushButton>("Button4");

    // With the integration off, the click only shows the message and leaves the status edit as it
    // was.
    gKonfiguracja.Ustawienia.EwusAktive = false;
    status->setText(QStringLiteral("stary"));
    QTest::mouseClick(sprawdz, Qt::LeftButton);
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral("Integracja z systemem eWUŚ jest wyłączona. Integrację można włączć w "
                                         "ustawieniach programu.")});
    EXPECT_EQ(status->text(), QStringLiteral("stary"));

    QTemporaryDir folder;
    SerwerEwus serwer;
    // The local server answers first the login request and then the status request, in that order.
    const QString adres =
        serwer.uruchom({EwusTestowy::odpowiedzLogowania(), EwusTestowy::odpowiedzSprawdzenia("1", "1", "")});
    ASSERT_FALSE(adres.isEmpty());
    // Restores gEwus when the test ends. The login, domain, hosts and CA file are set only for
    // this test.
    const TestSupport::ZachowanaWartosc zapas(gEwus);
    gEwus.login = QStringLiteral("jan");
    gEwus.domena = QStringLiteral("01");
    gEwus.hostTestowy = gEwus.hostProdukcyjny = adres;
    gEwus.plikCA = serwer.plikCA();
    gEwus.UstawSzablony(false, true);
    gKonfiguracja.Ustawienia.EwusAktive = true;
    gKonfiguracja.Ustawienia.EwusFolder = folder.path();
    DialogService::reset();
    QTest::mouseClick(sprawdz, Qt::LeftButton);
    EXPECT_EQ(status->text(), QStringLiteral("uprawnienie do świadczeń"));
    EXPECT_EQ(operacja->text(), QStringLiteral("2OP-77"));
    for (const QLineEdit *pole : {status, operacja}) {
        EXPECT_EQ(pole->palette().color(QPalette::Base), QColor(0xDD, 0xFF, 0xEE));
    }
    EXPECT_TRUE(DialogService::shownTexts().contains(
        QStringLiteral("Status osoby został sprawdzony:\n\nuprawnienie do świadczeń")));
    // The click saved exactly one file in the eWUŚ folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(okno->BrakUprawnienEwus());

    // A patient without PESEL: the message only, the edits emptied.
    jednaWartosc(QStringLiteral("update D_PACJENT set pesel=''"));
    okno->PrzygotujOtwarcie(id);
    DialogService::reset();
    QTest::mouseClick(sprawdz, Qt::LeftButton);
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral(
                  "Osoba nie została automatycznie sprawdzona w systemie eWUŚ.\n\nBrak lub błędny numer PESEL")});
    EXPECT_TRUE(status->text().isEmpty());
    EXPECT_TRUE(operacja->text().isEmpty());
    EXPECT_EQ(status->palette().color(QPalette::Base), eWUS::StatusKolor(QString()));
    EXPECT_FALSE(okno->BrakUprawnienEwus());
    status->setText(QStringLiteral("osoba bez uprawnień"));
    // Calling the handler directly with "osoba bez uprawnień" in the status edit colours the
    // operation edit red and makes BrakUprawnienEwus report true.
    okno->Button4Click(nullptr);
    EXPECT_EQ(operacja->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_TRUE(okno->BrakUprawnienEwus());
}

TEST_F(TFormWystawRecepteTest, SeniorLabelShowsNoMarkupAndWrapsBesideTheButtons)
{
    {
        // The clock is fixed only while the window is prepared. The label's text, computed then,
        // keeps the age 82 that follows from the stored birth date.
        const TestSupport::ZegarTestowy zegar(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        const int id = dodajProfil();
        const int idp = dodajPacjenta(QStringLiteral("44010112345"));
        jednaWartosc(QStringLiteral("update D_PACJENT set data_ur='01-01-1944', ulica=?, numerDomu='12' where idp=?"),
                     {QStringLiteral("Aleja Marszałka Józefa Piłsudskiego i Generała Władysława Andersa"), idp});
        okno->Logika().Pacjent.idp = idp;
        okno->PrzygotujOtwarcie(id);
    }

    QLabel *l = c<QLabel>("HTMLabelPacjent");
    QTextDocument widoczny;
    // Parsing the label's HTML gives what the user sees. A '<' there would mean markup is shown as
    // text.
    widoczny.setHtml(l->text());
    EXPECT_FALSE(widoczny.toPlainText().contains(QLatin1Char('<'))) << qPrintable(widoczny.toPlainText());
    EXPECT_TRUE(widoczny.toPlainText().contains(QStringLiteral("(82 lata) | SENIOR")));

    // A long text wraps inside the label instead of running under the buttons.
    EXPECT_TRUE(l->wordWrap());
    // Shown at 1100 x 720, the long street name must wrap inside the label. The label's right edge
    // must stay left of the button, and the window must not grow wider.
    okno->resize(1100, 720);
    okno->show();
    QCoreApplication::processEvents();
    QWidget *przycisk = c<QPushButton>("ButtonWybierzZBazy");
    const int prawaKrawedz = l->mapTo(okno, QPoint(l->width(), 0)).x();
    EXPECT_LE(prawaKrawedz, przycisk->mapTo(okno, QPoint(0, 0)).x());
    EXPECT_LE(okno->width(), 1100);
    okno->hide();
}

TEST_F(TFormWystawRecepteTest, DeletedPatientIsDroppedAtReopening)
{
    const int id = dodajProfil();
    okno->Logika().Pacjent.idp = dodajPacjenta(QStringLiteral("80010112345"));
    okno->PrzygotujOtwarcie(id);
    EXPECT_TRUE(etykieta().contains(QStringLiteral("80010112345")));
    jednaWartosc(QStringLiteral("delete from D_PACJENT"));
    // The patient id still set in the window no longer exists, so reopening shows no patient and
    // creates no new row.
    okno->PrzygotujOtwarcie(id);
    EXPECT_TRUE(etykieta().contains(QStringLiteral("Nie wybrano pacjenta!")));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_PACJENT")).toInt(), 0);
}

} // namespace
