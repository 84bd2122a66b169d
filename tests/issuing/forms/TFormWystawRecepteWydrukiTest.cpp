/*
 * Tests printing from the prescription window against a fake printer system. Prescriptions are
 * saved for patient 1 of profile 1, the list is read with OdswiezListeRecept, and Drukuj opens
 * FormDrukowanieRecept. The dialog is then driven from a zero-delay timer, which clicks its print
 * button and scripts the answer to the question after printing. D_RECEPTA.druk is read as 0 for
 * unprinted and 1 for printed, and the tests count any other value as taken by a print job still
 * awaiting an answer. Some tests open a second data module on the same database file to act as
 * another program, or as a killed one.
 */
#include "issuing/forms/TFormWystawRecepte.h"
#include "support/RezultatTestu.h"

#include "app/forms/TFormUstawieniaProgramu.h"
#include "common/BladSystemu.h"
#include "common/Clock.h"
#include "data/Globals.h"
#include "data/NumeryRecept.h"
#include "data/ReceptyWBazie.h"
#include "fakes/DrukarkiFake.h"
#include "issuing/DrukReceptPacjenta.h"
#include "issuing/forms/TFormZalecenia.h"
#include "platform/DrukDoPliku.h"
#include "platform/widgets/DialogService.h"
#include "printouts/Rendery.h"
#include "printouts/forms/TFormDrukowanieRecept.h"
#include "support/BazaTestowa.h"
#include "support/HakiStartu.h"
#include "support/OknaTestowe.h"
#include "support/TrybTestowyDialogow.h"
#include "support/ZachowanaWartosc.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Builds a printable number from a fixed prefix, the serial zero-padded to 12 digits and the
// suffix "80", then passes it to NumerZCyfraKontrolna. For example, serial 7 becomes "01123456" +
// "000000000007" + "80" before the check digit is applied.
QString NumerWydruku(qint64 seryjny)
{
    return NumerZCyfraKontrolna(QStringLiteral("01123456") + QStringLiteral("%1").arg(seryjny, 12, 10, QLatin1Char('0'))
                                + QStringLiteral("80"));
}

// Fixture holding the fake printers, the forms the window opens, and a window for profile 1 and
// patient 1.
class TFormWystawRecepteWydrukiTest : public BazaTestowa
{
protected:
    const TrybTestowyDialogow trybTestowy;
    // The start-up's hooks give the window its e-document pages.
    const TestSupport::PolaczoneOknaProgramu polaczoneOkna;

    void SetUp() override
    {
        BazaTestowa::SetUp();
        // The fake records each job sent in zadania. Setting odrzucaj makes it refuse jobs.
        fake = &DrukarkiFake::Zainstaluj();
        gKonfiguracja.UstawDomyslne();
        okna.Utworz(FormUstawieniaProgramu);
        okna.Utworz(FormDrukowanieRecept);
        okna.Utworz(FormZalecenia);
        // The window is built directly under okna's owner, not through okna.Utworz.
        okno = new TFormWystawRecepte(okna.Wlasciciel());
        // Profile 1 and patient 1 are inserted in one batch. The profile is then loaded into the
        // window's logic and the patient id is set, so prescriptions saved for patient 1 appear in
        // the list.
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst("insert into D_SWIAD (ids) values (1); insert into D_PACJENT (idp, "
                                                "imie, nazwisko) values (1, 'Anna', 'Kos')"));
        WystawRecepte &l = okno->Logika();
        EXPECT_TRUE(modul->WczytajProfil(l.Profil, 1, false));
        l.Pacjent.idp = 1;
    }
    void TearDown() override
    {
        okna.Zamknij();
        BazaTestowa::TearDown();
    }

    template <typename T>
    T *c(const char *nazwa, QWidget *w)
    {
        T *k = w->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }
    // Prints from the print dialog once it is shown, answering the question.
    void DrukujWDialogu(DialogService::Button odpowiedz)
    {
        QTimer::singleShot(0, FormDrukowanieRecept, [this, odpowiedz] {
            ASSERT_TRUE(FormDrukowanieRecept->isVisible());
            DialogService::scriptAnswers({odpowiedz});
            c<QPushButton>("ButtonDrukuj", FormDrukowanieRecept)->click();
            // After "Nie" the dialog stays open for another try; the user then closes it.
            if (FormDrukowanieRecept->isVisible()) {
                FormDrukowanieRecept->reject();
            }
        });
    }

    // The patient's prescriptions of Apap and of Ibuprom, by their idr.
    QList<int> DwieRecepty()
    {
        QList<int> idr;
        // Saves Apap with serial 88 and then Ibuprom with serial 181. Zapisz fills r.idr, which is
        // collected in that order.
        for (const auto &[numer, lek] : {std::pair{88, "Apap"}, std::pair{181, "Ibuprom"}}) {
            _ReceptaInfo r;
            r.numer = NumerWydruku(numer);
            _LekInfo l;
            l.nazwa = QString::fromLatin1(lek);
            r.DodajLek(l);
            EXPECT_TRUE(ReceptyWBazie::Zapisz(*modul, 1, r));
            idr << r.idr;
        }
        return idr;
    }

    DrukarkiFake *fake = nullptr;
    OknaTestowe okna;
    TFormWystawRecepte *okno = nullptr;
};

TEST_F(TFormWystawRecepteWydrukiTest, PrintButtonMarksThePrescriptionsAfterYes)
{
    // Both prescriptions get the number for serial 1.
    for (const char *lek : {"Apap", "Ibuprom"}) {
        _ReceptaInfo r;
        r.numer = NumerWydruku(1);
        _LekInfo l;
        l.nazwa = QString::fromLatin1(lek);
        r.DodajLek(l);
        ASSERT_TRUE(ReceptyWBazie::Zapisz(*modul, 1, r));
    }
    okno->OdswiezListeRecept(-1);
    ASSERT_EQ(okno->Logika().ReceptyPapierowe.Liczba(), 2);

    // "Nie" still sends one job but marks nothing. "Tak" sends a second job and marks both
    // prescriptions as printed.
    DrukujWDialogu(DialogService::No);
    c<QPushButton>("AdvGlowButtonDrukuj", okno)->click();
    EXPECT_EQ(fake->zadania.size(), 1);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_RECEPTA where druk")).toInt(), 0);

    DrukujWDialogu(DialogService::Yes);
    c<QPushButton>("AdvGlowButtonDrukuj", okno)->click();
    EXPECT_EQ(fake->zadania.size(), 2);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_RECEPTA where druk")).toInt(), 2);
    // After the confirmed print, the drug summary holds one entry for each printed prescription.
    EXPECT_EQ(okno->Logika().PodsumowanieLekow.size(), 2);
}

TEST_F(TFormWystawRecepteWydrukiTest, PrintTheDatabaseFailsToMarkNamesThePrintedPrescriptions)
{
    _ReceptaInfo r;
    r.numer = NumerWydruku(7);
    _LekInfo l;
    l.nazwa = QStringLiteral("Apap");
    r.DodajLek(l);
    ASSERT_TRUE(ReceptyWBazie::Zapisz(*modul, 1, r));
    okno->OdswiezListeRecept(-1);
    // The print job takes the prescription; only the mark after "Tak" fails.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("create temp trigger awaria before update on D_RECEPTA when new.druk=1 "
                                            "begin select raise(abort, 'awaria'); end"));

    DrukujWDialogu(DialogService::Yes);
    c<QPushButton>("AdvGlowButtonDrukuj", okno)->click();
    EXPECT_EQ(fake->zadania.size(), 1);
    // The row still holds the job's non-zero value, so it counts as not 0.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_RECEPTA where druk")).toInt(), 1)
        << "still taken by the print, so read as printed";
    const QString tekst = DialogService::shownTexts().join(QStringLiteral("|"));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Nie udało się zapisać w bazie danych, że recepty zostały wydrukowane")))
        << qPrintable(tekst);
    // The failure message names each prescription as "number: drug".
    EXPECT_TRUE(tekst.contains(NumerWydruku(7) + QStringLiteral(": Apap"))) << qPrintable(tekst);
}

// Two programs on one data file: the other program sent its print job of the patient's two
// prescriptions after this window's print dialog read them, and its question is still open. This
// job prints nothing and names them; the other program's "Nie" gives them back, a job the printer
// refuses gives them back too, and "Tak" to a printed job keeps them printed.
TEST_F(TFormWystawRecepteWydrukiTest, PrintJobOfPrescriptionsAnotherProgramIsPrintingPrintsNothing)
{
    const QList<int> idr = DwieRecepty();
    ASSERT_EQ(idr.size(), 2);
    okno->OdswiezListeRecept(-1);
    auto *drukuj = c<QPushButton>("AdvGlowButtonDrukuj", okno);
    ASSERT_EQ(drukuj->text(), QStringLiteral("&Drukuj (2)"));
    const auto wydrukowane = [this] {
        return jednaWartosc(QStringLiteral("select count(*) from D_RECEPTA where druk")).toInt();
    };

    // Opens the same database file through a second module with the default password, as another
    // program would.
    TDataModuleFak inny{gKonfiguracja.Ustawienia};
    ASSERT_TRUE(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
    DrukReceptPacjenta drugi(inny);
    ASSERT_EQ(WartoscRezultatu(drugi.Wczytaj(idr)).Liczba(), 2);
    const ZajecieWydruku zajecieDrugiego = drugi.Zajecie();
    // The other program takes the prescriptions inside the print dialog, after this window's
    // dialog has read them free. The clash is found only when ButtonDrukuj is pressed.
    QTimer::singleShot(0, FormDrukowanieRecept, [&] {
        ASSERT_TRUE(zajecieDrugiego.zajmij());
        c<QPushButton>("ButtonDrukuj", FormDrukowanieRecept)->click();
        EXPECT_TRUE(FormDrukowanieRecept->isVisible()) << "the dialog stays";
        FormDrukowanieRecept->reject();
    });
    drukuj->click();
    EXPECT_TRUE(fake->zadania.isEmpty());
    const QString opis = QStringLiteral("\n\nInny program wydrukował tę receptę lub drukuje ją w międzyczasie.");
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral("Nic nie wydrukowano. Recepty zmieniły się w bazie danych, odkąd otwarto "
                                         "podgląd wydruku:\r\n\r\n")
                          + NumerWydruku(181) + QStringLiteral(": Ibuprom") + opis + QStringLiteral("\r\n\r\n")
                          + NumerWydruku(88) + QStringLiteral(": Apap") + opis
                          + QStringLiteral("\r\n\r\nZamknij podgląd i kliknij ponownie Drukuj: recepty już "
                                           "wydrukowane zostaną pominięte.")});
    // After the refusal the list is read again. Taken prescriptions are not counted as printable,
    // so the label reads "(0)".
    EXPECT_EQ(drukuj->text(), QStringLiteral("&Drukuj (0)")) << "the list is read again";

    // The other program's "Nie".
    zajecieDrugiego.oddaj();
    EXPECT_EQ(wydrukowane(), 0);
    okno->OdswiezListeRecept(-1);
    ASSERT_EQ(drukuj->text(), QStringLiteral("&Drukuj (2)"));

    // A refused job returns the prescriptions to unprinted even after "Tak". Once refusal is
    // switched off, the next print marks both.
    fake->odrzucaj = true;
    DrukujWDialogu(DialogService::Yes);
    drukuj->click();
    EXPECT_EQ(wydrukowane(), 0) << "a refused job gives them back";
    fake->odrzucaj = false;
    DrukujWDialogu(DialogService::Yes);
    drukuj->click();
    EXPECT_EQ(fake->zadania.size(), 1);
    EXPECT_EQ(wydrukowane(), 2);
    EXPECT_EQ(drukuj->text(), QStringLiteral("&Drukuj (0)"));
}

// A program killed while its print question was open left the patient's two prescriptions taken.
// The list shows "?" for them and "Drukuj" is there for them alone; it asks about them first, and
// Enter ("Anuluj") changes and prints nothing. "Usuń receptę" on one says that a print job holds it,
// and Enter keeps it. "Nie" gives them back and they print.
TEST_F(TFormWystawRecepteWydrukiTest, PrescriptionsAKilledProgramTookAreAskedAboutBeforeAnythingPrints)
{
    const QList<int> idr = DwieRecepty();
    ASSERT_EQ(idr.size(), 2);
    {
        TDataModuleFak zabity{gKonfiguracja.Ustawienia};
        ASSERT_TRUE(zabity.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
        DrukReceptPacjenta wydruk(zabity);
        ASSERT_EQ(WartoscRezultatu(wydruk.Wczytaj(idr)).Liczba(), 2);
        ASSERT_TRUE(wydruk.Zajecie().zajmij());
    }
    okno->OdswiezListeRecept(-1);
    auto *lista = c<QAbstractItemView>("ListViewRecepty", okno);
    ASSERT_EQ(lista->model()->rowCount(), 2);
    // Column 3 shows "?" for a taken prescription. Drukuj counts none as printable, yet stays
    // enabled so the user can be asked about the taken ones.
    EXPECT_EQ(lista->model()->index(0, 3).data().toString(), QStringLiteral("?"));
    auto *drukuj = c<QPushButton>("AdvGlowButtonDrukuj", okno);
    EXPECT_EQ(drukuj->text(), QStringLiteral("&Drukuj (0)"));
    EXPECT_TRUE(drukuj->isEnabled());
    const auto zajete = [this] {
        return jednaWartosc(QStringLiteral("select count(*) from D_RECEPTA where druk not in (0, 1)")).toInt();
    };

    // With no scripted answer, the warning is answered by default. Nothing is sent and both rows
    // stay taken.
    drukuj->click();
    ASSERT_EQ(DialogService::shown().size(), 1);
    EXPECT_EQ(DialogService::shown().first().icon, DialogService::Icon::Warning);
    EXPECT_TRUE(DialogService::shownTexts().first().startsWith(QStringLiteral("Nie potwierdzono wydruku recept:")))
        << qPrintable(DialogService::shownTexts().first());
    EXPECT_TRUE(fake->zadania.isEmpty());
    EXPECT_EQ(zajete(), 2);

    DialogService::reset();
    lista->setCurrentIndex(lista->model()->index(0, 0));
    // Deleting a taken prescription adds a notice before the usual delete question, and the
    // default answer keeps the row.
    c<QPushButton>("AdvGlowButtonUsun", okno)->click();
    ASSERT_EQ(DialogService::shownTexts().size(), 1);
    EXPECT_TRUE(DialogService::shownTexts().first().startsWith(QStringLiteral("Nie potwierdzono wydruku recepty:")));
    EXPECT_TRUE(DialogService::shownTexts().first().endsWith(QStringLiteral("Czy chcesz usunąć wybraną receptę?")));
    EXPECT_EQ(lista->model()->rowCount(), 2) << "Enter keeps it";

    DialogService::reset();
    // "Nie" answers the question about the taken prescriptions, asked before the dialog opens.
    // DrukujWDialogu scripts "Tak" once the dialog is shown, so both prescriptions end printed.
    DialogService::scriptAnswers({DialogService::No});
    DrukujWDialogu(DialogService::Yes);
    drukuj->click();
    EXPECT_EQ(fake->zadania.size(), 1);
    EXPECT_EQ(zajete(), 0);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_RECEPTA where druk = 1")).toInt(), 2);
    // Column 3 now shows "-". With nothing left unprinted, Drukuj is disabled.
    EXPECT_EQ(lista->model()->index(0, 3).data().toString(), QStringLiteral("-"));
    EXPECT_FALSE(drukuj->isEnabled());
}

// "Anuluj" at the question after the print, as closing the question, decides nothing: the
// prescriptions stay taken and the list shows "?" for them. Once the print dialog is closed, "Drukuj"
// asks about them, and Enter ("Anuluj") prints nothing.
TEST_F(TFormWystawRecepteWydrukiTest, AnulujAtThePrintQuestionKeepsThePrescriptionsTaken)
{
    ASSERT_EQ(DwieRecepty().size(), 2);
    okno->OdswiezListeRecept(-1);
    const auto zajete = [this] {
        return jednaWartosc(QStringLiteral("select count(*) from D_RECEPTA where druk not in (0, 1)")).toInt();
    };
    auto *drukuj = c<QPushButton>("AdvGlowButtonDrukuj", okno);

    // "Anuluj" after the job leaves both rows taken, so the list shows "?" for each.
    DrukujWDialogu(DialogService::Cancel);
    drukuj->click();
    EXPECT_EQ(fake->zadania.size(), 1);
    EXPECT_EQ(zajete(), 2);
    ASSERT_EQ(DialogService::shownTexts().size(), 1);
    EXPECT_TRUE(DialogService::shownTexts().first().endsWith(QStringLiteral("Czy wszystkie recepty zostały poprawnie "
                                                                            "wydrukowane?")));
    auto *lista = c<QAbstractItemView>("ListViewRecepty", okno);
    ASSERT_EQ(lista->model()->rowCount(), 2);
    EXPECT_EQ(lista->model()->index(0, 3).data().toString(), QStringLiteral("?"));
    EXPECT_EQ(lista->model()->index(1, 3).data().toString(), QStringLiteral("?"));

    DialogService::reset();
    // The next Drukuj asks about the taken prescriptions first. With the default answer, no second
    // job is sent.
    drukuj->click();
    ASSERT_EQ(DialogService::shownTexts().size(), 1);
    EXPECT_TRUE(DialogService::shownTexts().first().startsWith(QStringLiteral("Nie potwierdzono wydruku recept:")))
        << qPrintable(DialogService::shownTexts().first());
    EXPECT_EQ(fake->zadania.size(), 1);
    EXPECT_EQ(zajete(), 2);
}

// "Drukuj ponownie wybraną receptę" on a prescription a killed program took asks first, saying that
// another program may be printing it: Enter ("Nie") prints nothing, "Tak" prints it, and the take stays.
TEST_F(TFormWystawRecepteWydrukiTest, AReprintOfAPrescriptionAKilledProgramTookAsksFirst)
{
    const QList<int> idr = DwieRecepty();
    ASSERT_EQ(idr.size(), 2);
    {
        TDataModuleFak zabity{gKonfiguracja.Ustawienia};
        ASSERT_TRUE(zabity.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
        DrukReceptPacjenta wydruk(zabity);
        ASSERT_EQ(WartoscRezultatu(wydruk.Wczytaj(idr)).Liczba(), 2);
        ASSERT_TRUE(wydruk.Zajecie().zajmij());
    }
    okno->OdswiezListeRecept(-1);
    auto *lista = c<QAbstractItemView>("ListViewRecepty", okno);
    ASSERT_EQ(lista->model()->rowCount(), 2);
    lista->setCurrentIndex(lista->model()->index(0, 0));
    // Found by its object name. Row 0 is selected first, so the action targets that prescription.
    auto *ponownie = okno->findChild<QAction *>(QStringLiteral("Drukujponowniewybranrecept1"));
    ASSERT_NE(ponownie, nullptr);

    // With no scripted answer, the question is answered by default and nothing is printed.
    ponownie->trigger();
    ASSERT_EQ(DialogService::shownTexts().size(), 1);
    EXPECT_TRUE(DialogService::shownTexts().first().startsWith(QStringLiteral("Nie potwierdzono wydruku recepty:")))
        << qPrintable(DialogService::shownTexts().first());
    EXPECT_TRUE(DialogService::shownTexts().first().endsWith(QStringLiteral("Czy mimo to wydrukować ją ponownie?")));
    EXPECT_TRUE(fake->zadania.isEmpty());

    DialogService::reset();
    // "Tak" to the question lets the reprint open the dialog, where "Tak" is scripted again. The
    // job is sent and both rows stay taken.
    DialogService::scriptAnswers({DialogService::Yes});
    DrukujWDialogu(DialogService::Yes);
    ponownie->trigger();
    EXPECT_EQ(fake->zadania.size(), 1);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_RECEPTA where druk not in (0, 1)")).toInt(), 2);
}

TEST_F(TFormWystawRecepteWydrukiTest, BlanksButtonTakesNumbersOnlyOnAConfirmedPrint)
{
    // One active pool for profile 1 covers serials 1 to 30. Its id is kept so the combo item can
    // be found by its data.
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("insert into D_PULE (id_profil, numerP, numerO, numerB, aktywna) "
                                                 "values (1, ?, ?, '', 1)"),
                                  false,
                                  {NumerWydruku(1), NumerWydruku(30)}));
    const int pula = int(modul->ADOQuery.ostatnieId());
    // The pools are loaded into the logic and the combo is filled, as an opening would do.
    okno->Logika().Pule = WartoscRezultatu(modul->WczytajPule(1));
    okno->WypelnijListePul();
    auto *pule = c<QComboBox>("AdvOfficeComboBoxPula", okno);
    // The count combo sets how many blank prescriptions one print uses.
    c<QComboBox>("AdvOfficeComboBoxLiczbaRecept", okno)->setCurrentText(QStringLiteral("20"));

    // The pool is selected again before each print.
    pule->setCurrentIndex(pule->findData(pula));
    DrukujWDialogu(DialogService::No);
    c<QPushButton>("AdvGlowButton2", okno)->click();
    EXPECT_EQ(fake->zadania.size(), 1);
    // After "Nie", numerB stays empty, so none of the pool's numbers count as used.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select numerB from D_PULE")).toString(), "");

    pule->setCurrentIndex(pule->findData(pula));
    DrukujWDialogu(DialogService::Yes);
    c<QPushButton>("AdvGlowButton2", okno)->click();
    EXPECT_EQ(fake->zadania.size(), 2);
    // After "Tak", the last number used is the 20th, and blanks save no prescriptions.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select numerB from D_PULE")).toString(), NumerWydruku(20));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_RECEPTA")).toInt(), 0);
    EXPECT_TRUE(DialogService::shownTexts().last().contains(QStringLiteral("Czy wszystkie recepty")));
}

// "Anuluj" at the blanks' print question keeps their numbers spent: closing the dialog says which,
// over the pool still chosen and counted as it stands, and the next "Drukuj recepty" prints the
// numbers after them.
TEST_F(TFormWystawRecepteWydrukiTest, AnulujAtTheBlanksPrintQuestionKeepsTheirNumbersUsed)
{
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("insert into D_PULE (id_profil, numerP, numerO, numerB, aktywna) "
                                                 "values (1, ?, ?, '', 1)"),
                                  false,
                                  {NumerWydruku(1), NumerWydruku(30)}));
    const int pula = int(modul->ADOQuery.ostatnieId());
    okno->Logika().Pule = WartoscRezultatu(modul->WczytajPule(1));
    okno->WypelnijListePul();
    auto *pule = c<QComboBox>("AdvOfficeComboBoxPula", okno);
    c<QComboBox>("AdvOfficeComboBoxLiczbaRecept", okno)->setCurrentText(QStringLiteral("10"));

    pule->setCurrentIndex(pule->findData(pula));
    // All 30 numbers are free before printing.
    ASSERT_TRUE(pule->currentText().endsWith(QStringLiteral("30 z 30")));
    // What the drop-down read as each message came.
    QStringList przyKomunikacie;
    // Entry n holds the combo's latest text while n messages had been shown. Entry n is therefore
    // what the drop-down read when message n+1 appeared.
    QObject::connect(pule, &QComboBox::currentTextChanged, okno, [&](const QString &tekst) {
        przyKomunikacie.resize(DialogService::shown().size() + 1);
        przyKomunikacie.last() = tekst;
    });
    DrukujWDialogu(DialogService::Cancel);
    c<QPushButton>("AdvGlowButton2", okno)->click();
    EXPECT_EQ(fake->zadania.size(), 1);
    // "Anuluj" keeps serials 1 to 10 spent. numerB points at the 10th number, and the message
    // names the range 1 to 10.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select numerB from D_PULE")).toString(), NumerWydruku(10));
    EXPECT_EQ(DialogService::shownTexts().last(),
              QStringLiteral("Nie potwierdzono wydruku recept: numery recept %1 - %2 pozostają wykorzystane.")
                  .arg(NumerWydruku(1), NumerWydruku(10)));
    const qsizetype komunikat = DialogService::shown().size() - 1;
    ASSERT_GT(przyKomunikacie.size(), komunikat);
    // When the message appeared, the combo already counted 20 free numbers out of 30, and the same
    // pool stayed selected.
    EXPECT_TRUE(przyKomunikacie.at(komunikat).endsWith(QStringLiteral("20 z 30")))
        << qPrintable(przyKomunikacie.join(u'|'));
    EXPECT_EQ(pule->currentData().toInt(), pula);
    EXPECT_TRUE(pule->currentText().endsWith(QStringLiteral("20 z 30"))) << qPrintable(pule->currentText());

    pule->setCurrentIndex(pule->findData(pula));
    DrukujWDialogu(DialogService::Yes);
    c<QPushButton>("AdvGlowButton2", okno)->click();
    EXPECT_EQ(fake->zadania.size(), 2);
    // The next confirmed print uses serials 11 to 20, so numerB moves to the 20th number.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select numerB from D_PULE")).toString(), NumerWydruku(20));
}

TEST_F(TFormWystawRecepteWydrukiTest, WithoutAPrintQueueThePrescriptionGoesToAPdfFileThenIsMarked)
{
    // Installs no printers, so the print goes to a PDF file. The file chooser is saved and
    // restored, and its answers come from scriptFileNames.
    fake = &DrukarkiFake::Zainstaluj({});
    const TestSupport::ZachowanaWartosc wybierzPlik(DrukDoPliku::WybierzPlik);
    DialogService::connectPrintToFile();
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
        "update D_SWIAD set Nazwa1 = 'Przychodnia Zdrowie', ID_OU_SW = '123456785', LekarzImie = 'Ewa', "
        "LekarzaNaz = 'Lis', LekarzPWZ = '1234567' where ids = 1"));
    WystawRecepte &l = okno->Logika();
    EXPECT_TRUE(modul->WczytajProfil(l.Profil, 1, false));
    l.Pacjent.imie = QStringLiteral("Anna");
    l.Pacjent.nazwisko = QStringLiteral("Kos");
    l.Pacjent.pesel = QStringLiteral("44051401359");
    _ReceptaInfo r;
    r.numer = NumerWydruku(7);
    _LekInfo lek;
    lek.nazwa = QStringLiteral("Apap");
    r.DodajLek(lek);
    ASSERT_TRUE(ReceptyWBazie::Zapisz(*modul, 1, r));
    okno->OdswiezListeRecept(-1);
    QTemporaryDir katalog;
    // The "brak" folder does not exist, so writing there fails with ENOENT.
    const QString brak = katalog.filePath(QStringLiteral("brak/recepta.pdf"));
    const QString plik = katalog.filePath(QStringLiteral("recepta.pdf"));

    // A file that cannot be written: the user is told, nothing is asked and nothing marked.
    DialogService::scriptFileNames({brak});
    DrukujWDialogu(DialogService::Yes);
    c<QPushButton>("AdvGlowButtonDrukuj", okno)->click();
    // The write failure is the only message. No print question is asked and nothing is marked.
    EXPECT_EQ(
        DialogService::shownTexts(),
        QStringList{
            QStringLiteral("Nie wydrukowano.\n\nNie można zapisać pliku %1: %2.").arg(brak, BladSystemu::opis(ENOENT))});
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_RECEPTA where druk")).toInt(), 0);

    // The file is written before the question, and "Tak" marks the prescription as a printer's job would.
    DialogService::reset();
    DialogService::scriptFileNames({plik});
    // Unlike DrukujWDialogu, no reject follows. The outer click returns, so the dialog has closed
    // after "Tak".
    QTimer::singleShot(0, FormDrukowanieRecept, [&] {
        DialogService::scriptAnswers({DialogService::Yes});
        c<QPushButton>("ButtonDrukuj", FormDrukowanieRecept)->click();
    });
    c<QPushButton>("AdvGlowButtonDrukuj", okno)->click();
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_RECEPTA where druk")).toInt(), 1);
    ASSERT_EQ(DialogService::shownTexts().size(), 1);
    EXPECT_TRUE(DialogService::shownTexts().first().contains(QStringLiteral("Czy wszystkie recepty")));

    // The PDF's text shows the patient, the provider and the prescription number.
    const QString tekst = Rendery::TekstPdf(plik);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Kos"))) << qPrintable(tekst);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Przychodnia Zdrowie")));
    EXPECT_TRUE(tekst.contains(NumerWydruku(7)));
    // Every barcode reads back: the number, the provider's REGON, the PWZ and the PESEL (made even
    // for Interleaved 2 of 5).
    EXPECT_EQ(Rendery::Zbar(Rendery::StronaPdf(plik, 300)),
              (QStringList{NumerWydruku(7),
                           QStringLiteral("21234567850005"),
                           QStringLiteral("3012345677"),
                           QStringLiteral("440514013590")}));
    // Nothing reached the printer queue. The prescription went only to the file.
    EXPECT_TRUE(fake->zadania.isEmpty());
}

TEST_F(TFormWystawRecepteWydrukiTest, RecommendationsPrintWithoutTheQuestion)
{
    int pokazania = 0;
    // krok is captured by reference so it can schedule itself again for the window's second
    // showing.
    std::function<void()> krok = [&] {
        ++pokazania;
        auto *memo = c<QPlainTextEdit>("MemoNazwa", FormZalecenia);
        // The first showing fills the memo and closes the window with 1, which opens the print
        // dialog. The timer for that dialog is armed first, because the dialog runs its own modal
        // loop.
        if (pokazania == 1) {
            memo->setPlainText(QStringLiteral("Odpoczynek"));
            QTimer::singleShot(0, FormDrukowanieRecept, [this, &krok] {
                c<QPushButton>("ButtonDrukuj", FormDrukowanieRecept)->click();
                // After printing, the recommendations window is shown again and krok runs a second
                // time, checking the text and rejecting.
                QTimer::singleShot(0, FormZalecenia, krok);
            });
            FormZalecenia->done(1);
        } else {
            EXPECT_EQ(memo->toPlainText(), "Odpoczynek");
            FormZalecenia->reject();
        }
    };
    okno->OdswiezListeRecept(-1);
    QTimer::singleShot(0, FormZalecenia, krok);
    c<QPushButton>("AdvGlowButtonZalecenia", okno)->click();
    EXPECT_EQ(pokazania, 2);
    EXPECT_EQ(fake->zadania.size(), 1);
    // Recommendations print without the question asked after prescriptions print.
    EXPECT_TRUE(DialogService::shownTexts().isEmpty()) << qPrintable(DialogService::shownTexts().join('|'));
}

// "Drukuj" prints the trimmed text, and the window comes back as the user left it: the line typed
// after today's prescription, its line break and the caret where typing stopped.
TEST_F(TFormWystawRecepteWydrukiTest, RecommendationsWindowComesBackAsTheUserLeftIt)
{
    _ReceptaInfo r;
    r.numer = NumerWydruku(5);
    // Dated today, so the recommendations window opens prefilled with its drug and dosage line.
    r.data = Clock::today();
    _LekInfo l;
    l.nazwa = QStringLiteral("Apap 500mg");
    l.Dawakowanie = QStringLiteral("x");
    r.DodajLek(l);
    ASSERT_TRUE(ReceptyWBazie::Zapisz(*modul, 1, r));
    okno->OdswiezListeRecept(-1);

    const QString wpisany = QStringLiteral("Apap 500mg  |  x\n  Odpoczynek 3 dni.\n");
    QList<std::pair<QString, int>> pokazane; // the memo's text and caret at each showing
    std::function<void()> krok = [&] {
        auto *memo = c<QPlainTextEdit>("MemoNazwa", FormZalecenia);
        pokazane.append({memo->toPlainText(), memo->textCursor().position()});
        // The second showing only records what it shows and closes the window.
        if (pokazane.size() > 1) {
            FormZalecenia->reject();
            return;
        }
        QTest::keyClicks(memo, QStringLiteral("  Odpoczynek 3 dni."));
        QTest::keyClick(memo, Qt::Key_Return);
        QTimer::singleShot(0, FormDrukowanieRecept, [this, &krok] {
            c<QPushButton>("ButtonDrukuj", FormDrukowanieRecept)->click();
            QTimer::singleShot(0, FormZalecenia, krok);
        });
        // ButtonDrukuj in the recommendations window leads to the print dialog, whose timer above
        // prints and then waits for the window to be shown again.
        c<QPushButton>("ButtonDrukuj", FormZalecenia)->click();
    };
    QTimer::singleShot(0, FormZalecenia, krok);
    c<QPushButton>("AdvGlowButtonZalecenia", okno)->click();

    ASSERT_EQ(pokazane.size(), 2);
    // The caret sits after "Apap 500mg  |  x\n": 10 characters, plus 5 for the separator, plus the
    // dosage and the newline, which gives 17.
    EXPECT_EQ(pokazane[0], std::make_pair(QStringLiteral("Apap 500mg  |  x\n"), 17));
    // The second showing holds the typed line with its line break, and the caret at the end of the
    // text.
    EXPECT_EQ(pokazane[1], std::make_pair(wpisany, int(wpisany.size())));
    ASSERT_EQ(fake->zadania.size(), 1);
    // PobierzTresc drops the trailing newline, giving the trimmed text that was printed.
    EXPECT_EQ(FormZalecenia->PobierzTresc(), QStringLiteral("Apap 500mg  |  x\n  Odpoczynek 3 dni."));
}

} // namespace
