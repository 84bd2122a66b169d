/*
 * Tests the paper-prescription part of the prescription window against a test database, driving it
 * through its buttons and the modal prescription editor. SetUp seeds a patient and two number
 * pools (serials 1 to 9, rodzaj '8' and '9') and loads them into the window's logic. Because the
 * editor runs its own event loop, Kliknij schedules its steps on a zero-delay timer before
 * clicking. The steps then run inside that loop, while the editor is open. Results are checked
 * through the database, the window's list and logic, and the dialogs DialogService recorded.
 */
#include "issuing/forms/TFormWystawRecepte.h"
#include "support/RezultatTestu.h"

#include "data/Globals.h"
#include "data/NumeryRecept.h"
#include "issuing/forms/TFormDaneRecepty.h"
#include "platform/widgets/DialogService.h"
#include "support/BazaTestowa.h"
#include "support/HakiStartu.h"
#include "support/OknaTestowe.h"
#include "support/TrybTestowyDialogow.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds the pool-format number for a serial. For seryjny 1 and rodzaj '8', NumerZCyfraKontrolna
// gets "01123456", then "000000000001", then "8" and "0". The tests expect Rp numbers from rodzaj
// '8' and Rpw numbers from '9'.
QString Numer(qint64 seryjny, char rodzaj = '8')
{
    return NumerZCyfraKontrolna(QStringLiteral("01123456") + QStringLiteral("%1").arg(seryjny, 12, 10, QLatin1Char('0'))
                                + QLatin1Char(rodzaj) + QLatin1Char('0'));
}

class TFormWystawReceptePapieroweTest : public BazaTestowa
{
protected:
    const TrybTestowyDialogow trybTestowy;
    // The start-up's hooks give the window its e-document pages.
    const TestSupport::PolaczoneOknaProgramu polaczoneOkna;

    // Each test starts from the same state: one patient (idp 1) and, for each rodzaj, an active
    // pool from Numer(1) to Numer(9) under profile 1.
    void SetUp() override
    {
        BazaTestowa::SetUp();
        // The editor form must exist before the window is built, since Kliknij's timers and steps
        // address the global FormDaneRecepty.
        okna.Utworz(FormDaneRecepty);
        okno = new TFormWystawRecepte(okna.Wlasciciel());
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst("insert into D_SWIAD (ids) values (1); insert into D_PACJENT (idp, "
                                                "imie, nazwisko) values (1, 'Anna', 'Kos')"));
        // Rp and Rpw are numbered from separate pools, so the Rpw test can get serial 1 as well.
        for (const char rodzaj : {'8', '9'}) {
            ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("insert into D_PULE (id_profil, numerP, numerO, numerB, "
                                                         "aktywna) values (1, ?, ?, '', 1)"),
                                          false,
                                          {Numer(1, rodzaj), Numer(9, rodzaj)}));
        }
        WystawRecepte &l = okno->Logika();
        EXPECT_TRUE(modul->WczytajProfil(l.Profil, 1, false));
        l.Pacjent.idp = 1;
        // WartoscRezultatu unwraps the loaded pools into the logic, which later hands out numbers
        // such as Numer(1) and then Numer(2).
        l.Pule = WartoscRezultatu(modul->WczytajPule(1));
        okno->PokazDanePacjenta();
    }
    void TearDown() override
    {
        okna.Zamknij();
        BazaTestowa::TearDown();
    }

    // Looks up a child widget by object name. A missing widget fails the test with its name but
    // still returns null.
    template <typename T>
    T *c(const char *nazwa, QWidget *w)
    {
        T *k = w->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }

    // Clicks the window's button; kroki run in the editor once it is shown.
    void Kliknij(const char *przycisk, const std::function<void(TFormDaneRecepty &)> &kroki)
    {
        // Reset first, so a button that opens no editor leaves the flag false.
        edytorPokazany = false;
        // With FormDaneRecepty as the context, the call is dropped if the form is destroyed. The
        // timer fires in the editor's modal loop when the click opens it, otherwise during
        // processEvents after the click, when the form is hidden.
        QTimer::singleShot(0, FormDaneRecepty, [this, kroki] {
            edytorPokazany = FormDaneRecepty->isVisible();
            kroki(*FormDaneRecepty);
        });
        c<QPushButton>(przycisk, okno)->click();
        // Runs any timer still pending, so the steps always run once per call.
        QCoreApplication::processEvents();
        // Every step list must leave the editor closed, by saving, rejecting or closing it.
        EXPECT_FALSE(FormDaneRecepty->isVisible());
    }
    static void DodajLekIZapisz(TFormDaneRecepty &e, const QString &nazwa)
    {
        e.findChild<QLineEdit *>(QStringLiteral("AdvEditNazwa"))->setText(nazwa);
        e.findChild<QLineEdit *>(QStringLiteral("AdvOfficeComboBoxDawkowanie"))->setText(QStringLiteral("1x1"));
        e.findChild<QLineEdit *>(QStringLiteral("AdvEditIloscSubChemT"))->setText(QStringLiteral("dwa gramy"));
        // Dodaj adds the typed drug as a line. F5 on the name field then stores the prescription,
        // which the tests read back from D_RECEPTA.
        e.findChild<QPushButton *>(QStringLiteral("BitBtnDodaj"))->click();
        QTest::keyClick(e.findChild<QLineEdit *>(QStringLiteral("AdvEditNazwa")), Qt::Key_F5);
    }
    // Refreshes the paper list and selects row wiersz.
    void Wybierz(int wiersz)
    {
        // The list is read again from the database first, so it shows rows stored through the
        // editor. An ASSERT here returns only from Wybierz.
        okno->OdswiezListeRecept(-1);
        auto *lista = c<QAbstractItemView>("ListViewRecepty", okno);
        ASSERT_GT(lista->model()->rowCount(), wiersz);
        lista->selectionModel()->select(lista->model()->index(wiersz, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Reads a single value with bound parameters, used to check what the window stored.
    QVariant Wartosc(const QString &sql, const QVariantList &parametry = {}) { return jednaWartosc(sql, parametry); }

    OknaTestowe okna;
    TFormWystawRecepte *okno = nullptr;
    bool edytorPokazany = false;
};

TEST_F(TFormWystawReceptePapieroweTest, UnreadablePrescriptionsAreToldAndListNothing)
{
    // One prescription row for patient 1 is enough to show the list reads D_RECEPTA.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("insert into D_RECEPTA (id_pacjent, numer) values (1, 'r')"));
    okno->OdswiezListeRecept(-1);
    auto *lista = c<QAbstractItemView>("ListViewRecepty", okno);
    ASSERT_EQ(lista->model()->rowCount(), 1);
    ASSERT_TRUE(DialogService::shown().isEmpty());
    // Renaming the table makes the next read fail without touching the window's code path.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("alter table D_RECEPTA rename to D_RECEPTA_brak"));
    okno->OdswiezListeRecept(-1);
    EXPECT_EQ(lista->model()->rowCount(), 0);
    // The failed read clears the list and reports one error, whose text names the table that could
    // not be queried.
    ASSERT_EQ(DialogService::shown().size(), 1);
    EXPECT_EQ(DialogService::shown().first().icon, DialogService::Icon::Error);
    EXPECT_TRUE(DialogService::shown().first().text.startsWith(
        QStringLiteral("Nie można wykonać zapytania do bazy danych!\n")));
    EXPECT_TRUE(DialogService::shown().first().text.contains(QLatin1String("D_RECEPTA")));
}

TEST_F(TFormWystawReceptePapieroweTest, NewRpAndRpwButtonsStoreNumberedPrescriptions)
{
    Kliknij("AdvGlowButtonNowaRecepta", [](TFormDaneRecepty &e) {
        EXPECT_EQ(e.windowTitle(), "Recepta [nowa]");
        // A new Rp takes the first number of the '8' pool, Numer(1).
        DodajLekIZapisz(e, QStringLiteral("Apap"));
    });
    EXPECT_TRUE(edytorPokazany);
    EXPECT_EQ(Wartosc("select numer from D_RECEPTA where typRecepty='Rp'").toString(), Numer(1));

    Kliknij("AdvGlowButtonNowaReceptaRpw", [](TFormDaneRecepty &e) { DodajLekIZapisz(e, QStringLiteral("Morfina")); });
    EXPECT_EQ(Wartosc("select numer from D_RECEPTA where typRecepty='Rpw'").toString(), Numer(1, '9'));
    // A drug on an Rpw prescription is stored with psychotrop set.
    EXPECT_EQ(Wartosc("select psychotrop from D_LEKI where nazwa='Morfina'").toInt(), 1);

    // Rejecting a new prescription stores nothing, so only the two saved ones remain.
    Kliknij("AdvGlowButtonNowaRecepta", [](TFormDaneRecepty &e) { e.reject(); });
    EXPECT_EQ(Wartosc("select count(*) from D_RECEPTA").toInt(), 2);
    EXPECT_TRUE(DialogService::shownTexts().isEmpty()) << qPrintable(DialogService::shownTexts().join('|'));
}

TEST_F(TFormWystawReceptePapieroweTest, EditAndCopyButtonsWorkOnTheSelectedRow)
{
    Kliknij("AdvGlowButtonNowaRecepta", [](TFormDaneRecepty &e) { DodajLekIZapisz(e, QStringLiteral("Apap")); });
    Wybierz(0);
    Kliknij("AdvGlowButtonEdytuj", [](TFormDaneRecepty &e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Recepta [") + Numer(1) + QLatin1Char(']'));
        // Editing adds a second drug to the same prescription rather than creating another one.
        DodajLekIZapisz(e, QStringLiteral("Ibuprom"));
    });
    EXPECT_EQ(Wartosc("select count(*) from D_LEKI").toInt(), 2);
    EXPECT_EQ(Wartosc("select count(*) from D_RECEPTA").toInt(), 1);

    Wybierz(0);
    Kliknij("AdvGlowButtonKopiuj", [](TFormDaneRecepty &e) {
        // The copy takes the next number from the pool, Numer(2).
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Recepta [") + Numer(2) + QLatin1Char(']'));
        e.reject();
    });
    // The copy is stored before the editor opens, so it survives the reject. D_LEKI then holds 4
    // lines: the 2 originals and the 2 copied.
    EXPECT_TRUE(okno->Logika().KopiaUtworzona);
    EXPECT_EQ(Wartosc("select count(*) from D_RECEPTA where numer=?", {Numer(2)}).toInt(), 1);
    EXPECT_EQ(Wartosc("select count(*) from D_LEKI").toInt(), 4);
}

// Another program deleted the selected prescription: "Edytuj" says so once and refills the list,
// which no longer holds it.
TEST_F(TFormWystawReceptePapieroweTest, EditOfAPrescriptionAnotherProgramDeletedRefillsTheList)
{
    Kliknij("AdvGlowButtonNowaRecepta", [](TFormDaneRecepty &e) { DodajLekIZapisz(e, QStringLiteral("Apap")); });
    Wybierz(0);
    // A second connection to the same file plays the other program.
    TDataModuleFak inny{gKonfiguracja.Ustawienia};
    ASSERT_TRUE(Udany(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy())));
    ASSERT_TRUE(Udany(inny.WykonajSQL(QStringLiteral("delete from D_RECEPTA"), false, {})));
    // Only dialogs caused by the edit click are counted.
    DialogService::reset();
    Kliknij("AdvGlowButtonEdytuj", [](TFormDaneRecepty &e) {
        // Rejects only if the editor did open, so Kliknij's closing check tests the window, not
        // these steps.
        if (e.isVisible())
            e.reject();
    });
    EXPECT_FALSE(edytorPokazany) << "the editor opened";
    EXPECT_EQ(DialogService::shownTexts(), QStringList{QStringLiteral("Recepta została usunięta z bazy danych.")});
    EXPECT_EQ(c<QAbstractItemView>("ListViewRecepty", okno)->model()->rowCount(), 0);
}

// Two programs on one data file: the other changes the dose of the line being changed here. "Nie"
// shows its prescription in the editor with the line's controls empty, "Zapisz" stays off with
// nothing typed since, and the list, read again after "Zamknij", holds the prescription as stored.
TEST_F(TFormWystawReceptePapieroweTest, EditAnsweredNoToAnotherProgramsChangeShowsTheStoredPrescription)
{
    Kliknij("AdvGlowButtonNowaRecepta", [](TFormDaneRecepty &e) { DodajLekIZapisz(e, QStringLiteral("Apap")); });
    Wybierz(0);
    TDataModuleFak inny{gKonfiguracja.Ustawienia};
    ASSERT_TRUE(Udany(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy())));
    DialogService::reset();
    // Captures by reference so the steps can use the second connection while the editor is open.
    Kliknij("AdvGlowButtonEdytuj", [&](TFormDaneRecepty &e) {
        auto *leki = e.findChild<QAbstractItemView *>(QStringLiteral("ListViewLeki"));
        leki->selectionModel()->select(leki->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        e.findChild<QLineEdit *>(QStringLiteral("AdvEditDawka"))->setText(QStringLiteral("250 mg"));
        e.findChild<QLineEdit *>(QStringLiteral("AdvOfficeComboBoxDawkowanie"))->setText(QStringLiteral("1 x 3"));
        // Zmien applies the new dose and dosage to the selected line in the editor only. The
        // database still holds the old values until Zapisz.
        e.findChild<QPushButton *>(QStringLiteral("BitBtnZmien"))->click();
        ASSERT_TRUE(Udany(inny.WykonajSQL(QStringLiteral("update D_LEKI set Dawka='500 mg'"), false, {})));
        // The scripted No answers the question Zapisz raises about the other program's change.
        DialogService::scriptAnswers({DialogService::No});
        e.findChild<QPushButton *>(QStringLiteral("ButtonZapisz"))->click();
        ASSERT_TRUE(e.isVisible());
        EXPECT_EQ(e.findChild<QLineEdit *>(QStringLiteral("AdvEditDawka"))->text(), "");
        EXPECT_EQ(e.findChild<QLineEdit *>(QStringLiteral("AdvOfficeComboBoxDawkowanie"))->text(), "");
        EXPECT_FALSE(e.findChild<QPushButton *>(QStringLiteral("ButtonZapisz"))->isEnabled());
        // Closes the editor without a further dialog, as the count below checks.
        e.findChild<QPushButton *>(QStringLiteral("Button6"))->click();
    });
    EXPECT_EQ(DialogService::shownTexts().size(), 1) << "the question, and none on closing";
    EXPECT_EQ(Wartosc("select Dawka from D_LEKI").toString(), "500 mg");
    // The logic's list holds the dose the other program stored, not the one typed here.
    ASSERT_EQ(okno->Logika().ReceptyPapierowe.Liczba(), 1);
    ASSERT_EQ(okno->Logika().ReceptyPapierowe[0].LiczbaLekow(), 1);
    EXPECT_EQ(okno->Logika().ReceptyPapierowe[0].Lek(0).Dawka, "500 mg");
}

TEST_F(TFormWystawReceptePapieroweTest, AutoCopiesTheNewestWithoutTheEditorThenEditsTheCopy)
{
    Kliknij("AdvGlowButtonNowaRecepta", [](TFormDaneRecepty &e) { DodajLekIZapisz(e, QStringLiteral("Apap")); });
    okno->OdswiezListeRecept(-1);
    // TrybAuto is set after the list is refreshed, so KopiaAutomatyczna works on the listed
    // prescription.
    okno->Logika().TrybAuto = true;

    QString tytul;
    // Records the editor's title only if it is shown when the timer fires, then rejects it. If no
    // editor opens, processEvents runs this with the form hidden and tytul stays empty.
    QTimer::singleShot(0, FormDaneRecepty, [&tytul] {
        tytul = FormDaneRecepty->isVisible() ? FormDaneRecepty->windowTitle() : QString();
        FormDaneRecepty->reject();
    });
    // Any editor this opens is modal, so the pending timer runs inside it.
    okno->KopiaAutomatyczna(false);
    QCoreApplication::processEvents();

    EXPECT_TRUE(okno->Logika().KopiaUtworzona);
    // The copy under Numer(2) carries the original's single drug line.
    EXPECT_EQ(
        Wartosc("select count(*) from D_LEKI where id_recepta = (select idr from D_RECEPTA where numer=?)", {Numer(2)})
            .toInt(),
        1);
    // Only the edit of the copy shows the editor, on the copy.
    EXPECT_EQ(tytul, QStringLiteral("Recepta [") + Numer(2) + QLatin1Char(']'));
}

} // namespace
