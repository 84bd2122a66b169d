/*
 * Drives the prescription-blank print window and its set editor through their real widgets, found
 * by object name with QTest, and checks the results in the test database. Messages go through
 * DialogService, whose scripted answers are used in order and whose shownTexts record each message
 * shown, so a test scripts its answers before the click that asks and reads the texts after it.
 * Modal child windows are handled with QTimer::singleShot(0, ...) callbacks queued before the
 * click that opens them, so they run inside the child's own event loop. DrukZestawowOkno adds a
 * scripted printer and a preview hook that records the page count and reports a print or none
 * without any preview window.
 */
#include "blanks/TFormPrzelew.h"
#include "blanks/ZestawyTestowe.h"
#include "blanks/forms/PodgladPrzelewu.h"
#include "blanks/forms/TFormDrukRecept.h"
#include "blanks/forms/TFormReceptyZakres.h"
#include "data/Globals.h"
#include "data/KomunikatBazy.h"
#include "data/LekarzeWBazie.h"
#include "data/OznaczeniaZestawowWBazie.h"
#include "data/PuleWBazie.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/ZestawyReceptWBazie.h"
#include "fakes/DrukarkiFake.h"
#include "platform/FolderyPlikow.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/DopasowanieDoEkranu.h"
#include "printouts/PodgladStron.h"
#include "printouts/forms/TfrmPreview.h"
#include "registers/TekstPieczatki.h"
#include "registers/forms/TFormBazaLekarzy.h"
#include "registers/forms/TFormBazaSwiadczeniodawcow.h"
#include "registers/forms/TFormLekarzDodaj.h"
#include "registers/forms/TFormPodsumowanieW.h"
#include "registers/forms/TFormSwiadczeniodawcaDodaj.h"
#include "support/BlokadaZapisu.h"
#include "support/OknaTestowe.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"
#include "support/ZachowanaWartosc.h"
#include "support/ZapisTestowy.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegion>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <zip.h>

namespace {

class DrukReceptOkno : public ZestawyTestowe
{
protected:
    // Kept for the whole fixture's lifetime, so it is in force before SetUp runs and until after
    // TearDown.
    const TrybTestowyDialogow trybTestowy;
    // Keeps gOpcjeDrukuBlankietow for the fixture's lifetime and starts each test from a
    // default-constructed OpcjeDrukuBlankietow, so edits of the global print options do not reach
    // the next test.
    const TestSupport::ZachowanaWartosc<OpcjeDrukuBlankietow> opcjeDruku{gOpcjeDrukuBlankietow, OpcjeDrukuBlankietow()};

    void SetUp() override
    {
        ZestawyTestowe::SetUp();
        gKonfiguracja.UstawDomyslne();
        // Each global form these tests open is handed to okna, so TearDown can close it with
        // okna.Zamknij.
        okna.Osobne(FormSwiadczeniodawcaDodaj);
        okna.Osobne(FormBazaSwiadczeniodawcow);
        okna.Osobne(FormBazaLekarzy);
        okna.Osobne(FormReceptyZakres);
        okna.Osobne(FormLekarzDodaj);
        okna.Osobne(FormPodsumowanieW);
        okna.Osobne(FormDrukRecept);
    }

    void TearDown() override
    {
        okna.Zamknij();
        // Clears the scripted answers and recorded texts a test may have left before the next one
        // starts.
        DialogService::reset();
        ZestawyTestowe::TearDown();
    }

    // A control not found is reported with its name, but nullptr is still returned to the caller.
    template <typename T>
    static T *kontrolka(QWidget *okno, const char *nazwa)
    {
        T *k = okno->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }

    // A real mouse click at the button's centre: a disabled button ignores it, and a button that
    // opens a modal window returns only when that window closes.
    static void klik(QWidget *okno, const char *przycisk)
    {
        QTest::mouseClick(kontrolka<QPushButton>(okno, przycisk), Qt::LeftButton);
    }

    // Opens the set editor on the set as the user meets it: shown and active.
    static bool otworzEdytor(_DaneRecepty &zestaw)
    {
        // The set is passed by reference, so a test reads what the editor accepted from zestaw
        // after it closes, as EnterInTheShortNameSavesTheSet does.
        FormReceptyZakres->WczytajZestaw(zestaw, ZapisBezBazy<_DaneRecepty>());
        FormReceptyZakres->show();
        // Keyboard and focus checks need the window active; false comes back when it is not active
        // within kCzekanieMs.
        QApplication::setActiveWindow(FormReceptyZakres);
        return QTest::qWaitForWindowActive(FormReceptyZakres, TestSupport::kCzekanieMs);
    }

    // Selects the given rows of the list with Ctrl clicks.
    void zaznacz(const QList<int> &wiersze)
    {
        // Clears the selection first, so each call leaves exactly the listed rows selected; Ctrl
        // keeps the earlier rows when the later ones are clicked, each in its Nazwisko cell.
        auto *lista = kontrolka<QTableView>(FormDrukRecept, "ListViewZestawy");
        lista->clearSelection();
        for (const int w : wiersze) {
            const QRect r = lista->visualRect(lista->model()->index(w, ZestawyModel::Nazwisko));
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
        }
    }

    // Reads one column of one set straight from the table, past the window's model, so a test sees
    // what was stored; the column name is put into the SQL text while idz is bound.
    QVariant pole(int idz, const char *kolumna)
    {
        return jednaWartosc(QStringLiteral("select %1 from ZESTAWY_RECEPT where idz=?").arg(QLatin1String(kolumna)),
                            {idz});
    }

    OknaTestowe okna;
};

} // namespace

TEST_F(DrukReceptOkno, SettingsPageLoadsAtEveryOpeningAndClosingKeepsOnlyItsColumn)
{
    // Graphics off, so the line-drawing box starts unchecked and the bold-lines box disabled until
    // it is ticked.
    gKonfiguracja.Recepta.ReceptyElementyGraf = false;
    gOpcjeDrukuBlankietow.RecSzer = 68.5;
    TFormDrukRecept *okno = FormDrukRecept;
    okno->show();
    auto *pogrubione = kontrolka<QCheckBox>(okno, "AdvOfficeCheckBoxPogrubioneLinie");
    auto *linie = kontrolka<QCheckBox>(okno, "AdvOfficeCheckBoxRysujLinie");
    EXPECT_FALSE(pogrubione->isEnabled());
    QTest::mouseClick(linie, Qt::LeftButton);
    EXPECT_TRUE(pogrubione->isEnabled());
    auto *szerokosc = kontrolka<QDoubleSpinBox>(okno, "AdvEditRecSzer");
    EXPECT_DOUBLE_EQ(szerokosc->value(), 68.5);
    szerokosc->setValue(70);
    auto *data = kontrolka<QComboBox>(okno, "AdvComboBoxData");
    EXPECT_EQ(data->currentText(), QStringLiteral("dzisiaj"));
    data->setCurrentIndex(ZestawyListaWBazie::Ostatnie30Dni);
    // Rejecting keeps the ticked line drawing in the configuration but drops the typed width,
    // which stays 68.5.
    okno->reject();
    EXPECT_TRUE(gKonfiguracja.Recepta.ReceptyElementyGraf);
    EXPECT_DOUBLE_EQ(gOpcjeDrukuBlankietow.RecSzer, 68.5);

    // Reopening reloads the width from gOpcjeDrukuBlankietow, while the date filter keeps the last
    // choice made.
    okno->show();
    EXPECT_DOUBLE_EQ(szerokosc->value(), 68.5);
    EXPECT_EQ(data->currentIndex(), ZestawyListaWBazie::Ostatnie30Dni);
    QTest::mouseClick(linie, Qt::LeftButton);
    EXPECT_FALSE(pogrubione->isEnabled());
    klik(okno, "BitBtn3");
    EXPECT_EQ(data->currentText(), QStringLiteral("ostatnie 7 dni"));
}

// "Szerokość", "Odstęp pierwszej recepty od lewej strony" and "Odstęp pomiędzy receptami" show their
// values in the shortest form, their two decimals only where they count.
TEST_F(DrukReceptOkno, DecimalFieldsShowTheirShortestForm)
{
    TFormDrukRecept *okno = FormDrukRecept;
    for (const char *nazwa : {"AdvEditRecSzer", "AdvEditRecMargX", "AdvEditOdstep"}) {
        SCOPED_TRACE(nazwa);
        auto *pole = kontrolka<QDoubleSpinBox>(okno, nazwa);
        // A Polish locale fixes the decimal comma whatever the machine's own locale is.
        pole->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
        const struct {
            double wartosc;
            const char *tekst;
        } przypadki[] = {{0, "0"}, {87, "87"}, {68.5, "68,5"}, {70.25, "70,25"}, {-2.5, "-2,5"}, {999.999, "1000"}};
        for (const auto &p : przypadki) {
            pole->setValue(p.wartosc);
            EXPECT_EQ(pole->text().toStdString(), p.tekst) << p.wartosc;
        }
        // Ctrl+A selects the field's text so the typed value replaces it, and "80,75" is read with
        // its comma.
        QTest::keyClick(pole, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(pole, QStringLiteral("80,75"));
        EXPECT_DOUBLE_EQ(pole->value(), 80.75);
    }
}

TEST_F(DrukReceptOkno, MarkingAMixedSelectionAsksAboutTheUnprintedOnly)
{
    // The printed set was entered 60 seconds ago and the new one 120, so the printed set is row 0
    // and the new one row 1.
    const int wydrukowany = zestaw(zegar.now().addSecs(-60), 1000, 500, QStringLiteral("A"), 0, true);
    const int nowy = zestaw(zegar.now().addSecs(-120), 2000, 301, QStringLiteral("B"));
    TFormDrukRecept *okno = FormDrukRecept;
    okno->show();
    auto *podziel = kontrolka<QPushButton>(okno, "ButtonPodziel");
    EXPECT_EQ(okno->Logika().IdBiezacegoZestawu, wydrukowany); // the first row is selected on opening
    // Podziel is off while the printed row is current and turns on once row 1 is selected.
    EXPECT_FALSE(podziel->isEnabled());
    EXPECT_FALSE(kontrolka<QPushButton>(okno, "ButtonWydrukowany")->isEnabled());
    zaznacz({1});
    EXPECT_TRUE(podziel->isEnabled());
    // With a printed and an unprinted row selected, Wydrukowany and Odblokuj both apply, while
    // Edytuj is off for two rows.
    zaznacz({0, 1});
    EXPECT_TRUE(kontrolka<QPushButton>(okno, "ButtonWydrukowany")->isEnabled());
    EXPECT_TRUE(kontrolka<QPushButton>(okno, "ButtonOdblokuj")->isEnabled());
    EXPECT_FALSE(kontrolka<QPushButton>(okno, "ButtonEdytuj")->isEnabled());
    DialogService::scriptAnswers({DialogService::Yes});
    klik(okno, "ButtonWydrukowany");
    ASSERT_EQ(DialogService::shownTexts().size(), 1);
    // The question counts only the unprinted set, 1, although two rows are selected.
    EXPECT_TRUE(DialogService::shownTexts().first().endsWith(QStringLiteral("Liczba zestawów: 1")));
    EXPECT_EQ(pole(nowy, "druk").toInt(), 1);
    // After marking, the set just marked becomes the current one.
    EXPECT_EQ(okno->Logika().IdBiezacegoZestawu, nowy);
}

TEST_F(DrukReceptOkno, MarkingOrDeletingThatTheDatabaseRefusesIsTold)
{
    struct Przypadek {
        const char *przycisk;
        const char *zdarzenie;
        QString komunikat;
    } przypadki[] = {
        {"ButtonWydrukowany",
         "update",
         KomunikatZPowodem(
             QStringLiteral("Nie udało się zapisać w bazie danych, że zestawy zostały wydrukowane:\r\n\r\n")
                 + numer(3000) + QStringLiteral(" - ") + numer(3300)
                 + QStringLiteral(": B\r\n\r\nNie drukuj ich ponownie."),
             QStringLiteral("zapis narusza więzy spójności bazy danych (zablokowane)"))},
        {"ButtonUsun",
         "delete",
         QStringLiteral("Nie można usunąć zestawów z bazy danych. Liczba zestawów nieusuniętych: 1 z 1.\n\n")
             + numer(3000) + QStringLiteral(" - ") + numer(3300)
             + QStringLiteral(": B\n\nNie można wykonać zapytania do bazy danych!\n"
                              "zapis narusza więzy spójności bazy danych (zablokowane)")},
    };
    const int idz = zestaw(zegar.now().addSecs(-60), 3000, 301, QStringLiteral("B"));
    TFormDrukRecept *okno = FormDrukRecept;
    okno->show();
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.przycisk);
        // A trigger that aborts each update or delete on ZESTAWY_RECEPT makes the database refuse
        // the button's write, and its 'zablokowane' text reaches the message.
        ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("create trigger blokada before %1 on ZESTAWY_RECEPT "
                                                     "begin select raise(abort, 'zablokowane'); end")
                                          .arg(QLatin1String(p.zdarzenie)),
                                      false));
        zaznacz({0});
        DialogService::reset();
        DialogService::scriptAnswers({DialogService::Yes});
        klik(okno, p.przycisk);
        // Two texts: the confirmation answered Yes, then the refusal.
        ASSERT_EQ(DialogService::shownTexts().size(), 2);
        EXPECT_EQ(DialogService::shownTexts().last(), p.komunikat);
        // Dropped each round so the next case can create a trigger of the same name.
        ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("drop trigger blokada"), false));
    }
    // Neither refused action changed the set, which stays unprinted.
    EXPECT_EQ(pole(idz, "druk").toInt(), 0);
}

TEST_F(DrukReceptOkno, NewCodedSetThroughTheEditorAndAnOverlapKeepsItOpen)
{
    // A stored set of 50 numbers from 100 to 149, which the typed 120 to 130 overlaps.
    zestaw(zegar.now(), 100, 50);
    TFormDrukRecept *okno = FormDrukRecept;
    okno->show();
    bool sprawdzone = false;
    // Queued before the click that opens the editor, so it runs inside the editor's modal loop.
    QTimer::singleShot(0, FormReceptyZakres, [&] {
        TFormReceptyZakres *e = FormReceptyZakres;
        EXPECT_EQ(kontrolka<QLabel>(e, "LabelTypRecept")->text(), QStringLiteral("Recepty kodowane - zakres numerów"));
        EXPECT_FALSE(kontrolka<QLineEdit>(e, "AdvEditLiczbaRecept")->isVisible());
        auto *od = kontrolka<QLineEdit>(e, "AdvEditReceptaStart");
        auto *doNumeru = kontrolka<QLineEdit>(e, "AdvEditReceptaEnd");
        // One character short of 22, which brings the length message and puts the focus back on
        // the start field.
        QTest::keyClicks(od, numer(120).left(21));
        klik(e, "Button5");
        EXPECT_EQ(DialogService::shownTexts().value(0), QStringLiteral("Numer recepty początkowej musi mieć 22 cyfr!"));
        EXPECT_EQ(e->focusWidget(), od);
        od->setText(numer(120));
        doNumeru->setText(numer(130));
        // 120 to 130 lies inside the stored 100 to 149, so the overlap message shows and the
        // editor stays open.
        klik(e, "Button5");
        EXPECT_TRUE(DialogService::shownTexts().value(1).startsWith(QStringLiteral("Zestaw o numerach:")));
        EXPECT_TRUE(e->isVisible());
        // 150 to 151 is clear of the stored set and holds two numbers; the scripted Yes answers
        // the save question.
        od->setText(numer(150));
        doNumeru->setText(numer(151));
        DialogService::scriptAnswers({DialogService::Yes});
        klik(e, "Button5");
        EXPECT_EQ(DialogService::shownTexts().value(2),
                  QStringLiteral("Liczba recept w zestawie: 2\n\nZapisać zestaw recept?"));
        sprawdzone = true;
    });
    klik(okno, "AdvGlowButton1");
    ASSERT_TRUE(sprawdzone);
    // After the save the window makes the new set current.
    const int nowy = okno->Logika().IdBiezacegoZestawu;
    EXPECT_EQ(pole(nowy, "recepty_start").toString(), numer(150));
    EXPECT_EQ(pole(nowy, "recepty_ilosc").toInt(), 2);
}

TEST_F(DrukReceptOkno, NewSetTheDatabaseRefusesIsToldOnceWithItsReason)
{
    TFormDrukRecept *okno = FormDrukRecept;
    okno->show();
    // The lock is held for this test's scope, so the save is refused with the busy-database text
    // checked below.
    BlokadaZapisu blokada(modul->ADOBaza, plik);
    bool sprawdzone = false;
    QTimer::singleShot(0, FormReceptyZakres, [&] {
        TFormReceptyZakres *e = FormReceptyZakres;
        kontrolka<QLineEdit>(e, "AdvEditReceptaStart")->setText(numer(150));
        kontrolka<QLineEdit>(e, "AdvEditReceptaEnd")->setText(numer(151));
        DialogService::scriptAnswers({DialogService::Yes});
        klik(e, "Button5");
        EXPECT_TRUE(e->isVisible()) << "the set stays in its editor";
        // Button6 closes the editor unsaved so the outer click can return.
        klik(e, "Button6");
        sprawdzone = true;
    });
    klik(okno, "AdvGlowButton1");
    ASSERT_TRUE(sprawdzone);
    const QStringList pokazane = DialogService::shownTexts();
    ASSERT_EQ(pokazane.size(), 2) << qPrintable(pokazane.join(QStringLiteral("\n---\n")));
    EXPECT_EQ(pokazane.first(), QStringLiteral("Liczba recept w zestawie: 2\n\nZapisać zestaw recept?"));
    EXPECT_TRUE(pokazane.last().startsWith(QStringLiteral("Zestaw nie został zapisany do bazy danych! \n\n")
                                           + KomunikatBazyZajetej()))
        << qPrintable(pokazane.last());
    // The refusal is told once, not repeated by both the editor and the window.
    EXPECT_EQ(pokazane.last().count(QStringLiteral("Zestaw nie został zapisany")), 1);
    // No set reached the table.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from ZESTAWY_RECEPT")).toInt(), 0);
}

TEST_F(DrukReceptOkno, TypedRangeThatAPoolHoldsIsAskedAboutWithNoPreselected)
{
    // Pool 100 to 200 in profile Gabinet; the typed 190 to 210 is partly inside it.
    ASSERT_NO_FATAL_FAILURE(pulaProfilu(100, 200));
    TFormDrukRecept *okno = FormDrukRecept;
    okno->show();
    bool sprawdzone = false;
    QTimer::singleShot(0, FormReceptyZakres, [&] {
        TFormReceptyZakres *e = FormReceptyZakres;
        kontrolka<QLineEdit>(e, "AdvEditReceptaStart")->setText(numer(190));
        kontrolka<QLineEdit>(e, "AdvEditReceptaEnd")->setText(numer(210));
        // No answer is scripted, so the question's preselected Nie is taken and the editor stays
        // open.
        klik(e, "Button5");
        EXPECT_EQ(DialogService::shownTexts().value(0).section(QLatin1Char('\n'), 0, 0),
                  QStringLiteral("Numery %1 - %2 są już w puli profilu [Gabinet].").arg(numer(190), numer(210)));
        EXPECT_TRUE(e->isVisible()) << "the preselected Nie keeps the editor open";
        // One Yes to the pool question and one to the save question, which becomes the third text:
        // 190 to 210 holds 21 numbers.
        DialogService::scriptAnswers({DialogService::Yes, DialogService::Yes});
        klik(e, "Button5");
        EXPECT_EQ(DialogService::shownTexts().value(2),
                  QStringLiteral("Liczba recept w zestawie: 21\n\nZapisać zestaw recept?"));
        sprawdzone = true;
    });
    klik(okno, "AdvGlowButton1");
    ASSERT_TRUE(sprawdzone);
    EXPECT_EQ(pole(okno->Logika().IdBiezacegoZestawu, "recepty_start").toString(), numer(190));
}

// Another program's print run takes the set while it is open in the editor: "Zapisz" asks about the
// change and says the set stays printed; "Tak" writes what was typed and keeps the printed mark, its
// date and the run's own mark.
TEST_F(DrukReceptOkno, SetPrintedByAnotherProgramWhileEditedStaysPrintedThroughTheOverwrite)
{
    const int idz = zestaw(zegar.now().addSecs(-60), 1000, 101, QStringLiteral("Anna Nowak"));
    // A second connection to the same file acts as the other program.
    TDataModuleFak inny{gKonfiguracja.Ustawienia};
    ASSERT_TRUE(Udany(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy())));
    // Joins druk, data_druk and uwagi into one string, so a single comparison covers all three
    // marks the other run writes.
    const QString znak = QStringLiteral("select druk || '|' || ifnull(data_druk, '') || '|' || ifnull(uwagi, '') "
                                        "from ZESTAWY_RECEPT where idz=?");
    TFormDrukRecept *okno = FormDrukRecept;
    okno->show();
    zaznacz({0});
    QString wydrukowany;
    bool sprawdzone = false;
    QTimer::singleShot(0, FormReceptyZakres, [&] {
        TFormReceptyZakres *e = FormReceptyZakres;
        // The take happens while the editor is already open with the set loaded.
        QList<OznaczeniaZestawowWBazie::Zestaw> zajete{{idz, std::nullopt}};
        EXPECT_TRUE(WartoscRezultatu(OznaczeniaZestawowWBazie::Zajmij(
                                         inny, zajete, QStringLiteral("wydruk-innego"), zegar.now()))
                        .isEmpty());
        // A snapshot of the taken set's marks, compared after the editor's write.
        wydrukowany = jednaWartosc(znak, {idz}).toString();
        kontrolka<QLineEdit>(e, "AdvEditLekarzLinia1")->setText(QStringLiteral("Kardiolog"));
        // Yes to the question about the change made meanwhile and Yes to the save.
        DialogService::scriptAnswers({DialogService::Yes, DialogService::Yes});
        klik(e, "Button5");
        EXPECT_FALSE(e->isVisible());
        sprawdzone = true;
    });
    klik(okno, "ButtonEdytuj");
    ASSERT_TRUE(sprawdzone);
    ASSERT_EQ(DialogService::shownTexts().size(), 2) << qPrintable(DialogService::shownTexts().join('|'));
    EXPECT_EQ(DialogService::shownTexts().last(),
              PytanieOZmianieWMiedzyczasie(ZestawyReceptWBazie::NiezapisanyZestaw().trimmed())
                  + QStringLiteral("\n\nInny program wydrukował ten zestaw w międzyczasie - zostanie on zachowany "
                                   "jako wydrukowany."));
    // The other run left druk at 1.
    EXPECT_TRUE(wydrukowany.startsWith(QStringLiteral("1|"))) << qPrintable(wydrukowany);
    // The editor's write keeps all three marks as the other run left them, while the typed line
    // reaches lek_spec_long below.
    EXPECT_EQ(jednaWartosc(znak, {idz}).toString(), wydrukowany);
    EXPECT_EQ(pole(idz, "lek_spec_long").toString(), QStringLiteral("Kardiolog"));
}

TEST_F(DrukReceptOkno, SplitAndPasteFromTheContextMenu)
{
    // 900 numbers, which the split below leaves as 300 in this set and 600 in the second.
    const int duzy = zestaw(zegar.now().addSecs(-60), 1000, 900, QStringLiteral("Duży"));
    const int inny = zestaw(zegar.now().addSecs(-120), 5000, 10, QStringLiteral("Inny"));
    TFormDrukRecept *okno = FormDrukRecept;
    okno->show();
    zaznacz({0});
    DialogService::scriptAnswers({DialogService::Yes});
    klik(okno, "ButtonPodziel");
    EXPECT_TRUE(DialogService::shownTexts().value(0).endsWith(QStringLiteral("Drugi zestaw: 600 recept")));
    EXPECT_EQ(pole(duzy, "recepty_ilosc").toInt(), 300);
    EXPECT_EQ(okno->Logika().IdBiezacegoZestawu, duzy);
    // Three rows: the two stored sets and the part split off.
    EXPECT_EQ(okno->Logika().Model().rowCount(), 3);

    auto *menu = kontrolka<QMenu>(okno, "PopupMenu1");
    auto *kopiuj = kontrolka<QAction>(menu, "Kopiujdanezestawubeznumerwrecept1");
    auto *wklej = kontrolka<QAction>(menu, "Wklejdanewiadczeniodawcydozaznaczonychzestawwbeznumerwrecept1");
    kopiuj->trigger();
    // Pasting over all three rows reports 2 sets changed, and the other set now carries the copied
    // doctor's name.
    zaznacz({0, 1, 2});
    DialogService::reset();
    wklej->trigger();
    EXPECT_EQ(DialogService::shownTexts(), QStringList{QStringLiteral("Liczba zestawów zmodyfikowanych: 2")});
    EXPECT_EQ(pole(inny, "lek_nazwa").toString(), QStringLiteral("Duży"));
}

TEST_F(DrukReceptOkno, EditorLoadsLongValuesWholeMarksTheShortNameAndColoursTheRegon)
{
    _DaneRecepty z = DrukRecept::NowyZestaw(DrukRecept::NiekodowaneRp);
    // Red marks a REGON the check rejects; "123456785" is accepted and turns the text black.
    z.sw_regon = QStringLiteral("1234567851234X"); // longer than typing allows
    z.sw_skrot = QStringLiteral("Zdrowie");
    TFormReceptyZakres *e = FormReceptyZakres;
    ASSERT_TRUE(otworzEdytor(z));
    auto *regon = kontrolka<QLineEdit>(e, "AdvEdittNumerRegon");
    EXPECT_EQ(regon->text(), QStringLiteral("1234567851234X"));
    EXPECT_EQ(regon->palette().color(QPalette::Text), QColor(Qt::red));
    regon->setText(QStringLiteral("123456785"));
    EXPECT_EQ(regon->palette().color(QPalette::Text), QColor(Qt::black));
    // Typing another character is refused: the field's limit stops keys, not the longer value
    // loaded.
    QTest::keyClick(regon, Qt::Key_1);
    EXPECT_EQ(regon->text(), QStringLiteral("123456785"));
    // A new uncoded set starts at 300 with its count field and the NRL box shown.
    EXPECT_EQ(kontrolka<QLineEdit>(e, "AdvEditLiczbaRecept")->text(), QStringLiteral("300"));
    EXPECT_TRUE(kontrolka<QCheckBox>(e, "AdvOfficeCheckReceptyNRL")->isVisible());

    auto *skrot = kontrolka<QLineEdit>(e, "AdvEditNazSkroc");
    skrot->setFocus();
    skrot->setSelection(0, 3);
    // Ctrl+B wraps the three selected characters in <b> tags within the short name's text.
    QTest::keyClick(e, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(skrot->text(), QStringLiteral("<b>Zdr</b>owie"));
    klik(e, "Button6");
    // Button6 rejects, so z keeps its short name unchanged.
    EXPECT_EQ(e->result(), QDialog::Rejected);
    EXPECT_EQ(z.sw_skrot, QStringLiteral("Zdrowie"));
}

// "Wybierz z bazy ...." puts the provider's stamp in place of the set's, and the stamp's buttons
// show the format of the text put there at once: the set's stamp bold and aligned left, the
// provider's of plain lines, which come centred.
TEST_F(DrukReceptOkno, StampButtonsShowTheFormatOfTheStampPickedFromTheBase)
{
    // One provider row for the picker's grid; its two name lines become the stamp.
    jednaWartosc(QStringLiteral("insert into DANE_JEDNOSTKI (kod, nazwa_skrot, nazwa1, nazwa2, kod_miejsca, "
                                "sw_drukuj_kodnfz, sw_drukuj_zakres) values (0, 'Zdrowie', 'Przychodnia', 'Łódź', "
                                "'01', 1, 0)"));
    QTextDocument pogrubiona;
    QTextCursor tekst(&pogrubiona);
    // A bold stamp stored as rich text, which the editor shows aligned left.
    tekst.insertText(QStringLiteral("Gabinet"), TekstPieczatki::FormatStylu(true, false, false));
    _DaneRecepty z = DrukRecept::NowyZestaw(DrukRecept::NiekodowaneRp);
    z.DANE_SW_RTF = TekstPieczatki::PobierzRTF(pogrubiona);
    TFormReceptyZakres *e = FormReceptyZakres;
    ASSERT_TRUE(otworzEdytor(z));
    const auto wcisniety = [e](const char *nazwa) { return kontrolka<QToolButton>(e, nazwa)->isChecked(); };
    auto *pieczatka = kontrolka<QTextEdit>(e, "RichEditReceptyZakres");
    ASSERT_EQ(pieczatka->toPlainText(), QStringLiteral("Gabinet"));
    QTextCursor wSrodku(pieczatka->document());
    wSrodku.setPosition(3);
    // Clicking inside the word moves the cursor there, so the tool buttons show that position's
    // format.
    QTest::mouseClick(pieczatka->viewport(), Qt::LeftButton, {}, pieczatka->cursorRect(wSrodku).center());
    ASSERT_TRUE(wcisniety("btnLeft"));
    ASSERT_TRUE(wcisniety("btnBold"));

    bool wybrany = false;
    // Runs inside the picker's modal loop: the click selects row 0 and the double click picks it.
    QTimer::singleShot(0, FormBazaSwiadczeniodawcow, [&wybrany] {
        auto *siatka = kontrolka<QTableView>(FormBazaSwiadczeniodawcow, "DBAdvGridNabywcy");
        const QRect komorka = siatka->visualRect(siatka->model()->index(0, 1));
        QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {}, komorka.center());
        QTest::mouseDClick(siatka->viewport(), Qt::LeftButton, {}, komorka.center());
        wybrany = true;
    });
    klik(e, "Button2");
    ASSERT_TRUE(wybrany);
    EXPECT_EQ(pieczatka->toPlainText(), QStringLiteral("Przychodnia\nŁódź"));
    // The picked stamp's format shows at once, centred and not bold, without the cursor being
    // moved.
    EXPECT_TRUE(wcisniety("btnCenter"));
    EXPECT_FALSE(wcisniety("btnLeft"));
    EXPECT_FALSE(wcisniety("btnBold"));
    klik(e, "Button6");
}

// Enter after a name typed in "Nazwa skrócona" presses "Zapisz" of the window, never the stamp
// picture's "Wstaw / Zmień" beside it.
TEST_F(DrukReceptOkno, EnterInTheShortNameSavesTheSet)
{
    _DaneRecepty z = DrukRecept::NowyZestaw(DrukRecept::NiekodowaneRp);
    TFormReceptyZakres *e = FormReceptyZakres;
    ASSERT_TRUE(otworzEdytor(z));
    auto *skrot = kontrolka<QLineEdit>(e, "AdvEditNazSkroc");
    // A new set's editor starts with the focus in the short name.
    ASSERT_EQ(e->focusWidget(), skrot);
    QTest::keyClicks(skrot, QStringLiteral("Apteka"));
    // Return presses the default button Zapisz and opens no file dialog from the picture button
    // beside the field.
    QTest::keyClick(skrot, Qt::Key_Return);
    EXPECT_TRUE(DialogService::fileDialogFolders().isEmpty()) << "a file dialog was opened";
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_EQ(z.sw_skrot, QStringLiteral("Apteka"));
}

// A save refused for a field on a tab the user does not see brings that tab forward and focuses
// the field: the REGON of "Zapisz" and of the provider's own "Zapisz", the patient's PESEL.
TEST_F(DrukReceptOkno, EditorRefusalShowsTheTabOfItsFieldAndFocusesIt)
{
    const struct {
        const char *regon;
        const char *pesel;
        int zakladkaUzytkownika;
        const char *przycisk;
        const char *komunikat;
        const char *zakladka;
        const char *pole;
    } przypadki[] = {
        {"12345678",
         "",
         2,
         "Button5",
         "Wypełnij poprawnie pole REGON!",
         "TabSheetSwiadczeniodawca",
         "AdvEdittNumerRegon"},
        {"",
         "44051401358",
         0,
         "Button5",
         "Wprowadzono błędny PESEL pacjenta.\n\nPrzejdź na kartę Dane pacjenta i wpisz poprawny numer PESEL!",
         "TabSheetPacjent",
         "AdvEditPacjentPESEL"},
        {"",
         "",
         0,
         "ButtonZapiszAkt",
         "Aby zapisać dane do bazy danych wypełnij poprawnie pole z numerem REGON!",
         "TabSheetSwiadczeniodawca",
         "AdvEdittNumerRegon"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.przycisk);
        SCOPED_TRACE(p.pole);
        _DaneRecepty z = DrukRecept::NowyZestaw(DrukRecept::NiekodowaneRp);
        z.sw_regon = QString::fromLatin1(p.regon);
        z.PacjentPESEL = QString::fromLatin1(p.pesel);
        TFormReceptyZakres *e = FormReceptyZakres;
        ASSERT_TRUE(otworzEdytor(z));
        auto *zakladki = kontrolka<QTabWidget>(e, "PageControl1");
        // The user's tab and the focus are set away from the refused field, so the refusal has to
        // move both.
        zakladki->setCurrentIndex(p.zakladkaUzytkownika);
        kontrolka<QLineEdit>(e, "AdvEditNazSkroc")->setFocus();
        klik(e, p.przycisk);
        // Exactly one message per refusal.
        EXPECT_EQ(DialogService::shownTexts(), QStringList{QString::fromUtf8(p.komunikat)});
        EXPECT_EQ(zakladki->currentWidget(), kontrolka<QWidget>(e, p.zakladka));
        EXPECT_EQ(e->focusWidget(), kontrolka<QWidget>(e, p.pole));
        EXPECT_TRUE(e->isVisible());
        // Button6 closes the editor between cases, and reset clears the texts for the next one.
        klik(e, "Button6");
        DialogService::reset();
    }
}

// On a screen narrower than the set editor, its contents scroll sideways: the count of a set without
// numbers stays whole in view, in a field wide enough for the largest count it takes, rather than in
// one stretched past the scrolled edge, where a count aligned to the right loses its last digits.
TEST_F(DrukReceptOkno, EditorShowsTheWholeCountOfASetWithoutNumbersOnANarrowScreen)
{
    // The guard removes the screen fitting at scope end even when an assertion returns early.
    DopasowanieDoEkranu::Zainstaluj();
    const auto odinstaluj = qScopeGuard([] { DopasowanieDoEkranu::Odinstaluj(); });
    _DaneRecepty z = DrukRecept::NowyZestaw(DrukRecept::NiekodowaneRp);
    TFormReceptyZakres *e = FormReceptyZakres;
    // The editor fits this screen across: its provider's page is made as wide as a narrower
    // screen finds it.
    kontrolka<QWidget>(e, "TabSheetSwiadczeniodawca")->setMinimumWidth(e->screen()->availableGeometry().width());
    ASSERT_TRUE(otworzEdytor(z));
    auto *obszar = e->findChild<QScrollArea *>(QStringLiteral("ObszarDopasowaniaDoEkranu"));
    ASSERT_NE(obszar, nullptr) << "the window is larger than the screen";
    ASSERT_GT(obszar->horizontalScrollBar()->maximum(), 0);
    // Down to the numbers below the tabs, as a person scrolls; sideways the area stays at its start.
    obszar->verticalScrollBar()->setValue(obszar->verticalScrollBar()->maximum());
    auto *liczba = kontrolka<QLineEdit>(e, "AdvEditLiczbaRecept");
    EXPECT_EQ(liczba->text(), QStringLiteral("300"));
    // Compared with the full rect, so even one clipped pixel column fails.
    EXPECT_EQ(liczba->visibleRegion(), QRegion(liczba->rect()));

    // The contents rect is worked out as QLineEdit lays its text inside the frame, and must fit
    // eight nines, the widest count taken.
    QStyleOptionFrame opcje;
    opcje.initFrom(liczba);
    opcje.lineWidth = liczba->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcje, liczba);
    const QRect tekst = liczba->style()->subElementRect(QStyle::SE_LineEditContents, &opcje, liczba);
    EXPECT_GE(tekst.width(), liczba->fontMetrics().horizontalAdvance(QStringLiteral("99999999")));
}

TEST_F(DrukReceptOkno, XmzNumberFileBecomesASelectedSetAndTheNextDialogOpensInItsFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Documents point at the temporary folder, where the number file is created.
    gKonfiguracja.Foldery.FolderDokumentow = folder.path() + QLatin1Char('/');
    DaneLekarza l;
    l.kodLekarza = QStringLiteral("80010112345");
    l.nazwa1 = QStringLiteral("Jan Kowalski");
    ASSERT_TRUE(LekarzeWBazie::Dodaj(*modul, l));
    // nr_recepty_do is not a number, so the end follows from the start and liczba_recept: 500 + 3
    // - 1 = 502.
    const QByteArray xml = "<komunikat typ=\"nr_rec\"><wniosek id=\"1\"><umowa_up regon=\"\" nazwa=\"UMOWA\"/>"
                           "<lekarz kod=\"K\" pesel=\"80010112345\" nazwisko=\"KOWALSKI\" imiona=\"JAN\" "
                           "pr_zawod=\"1234567\"/><bloczki lp_bloczka=\"1\" nr_recepty_od=\""
                           + numer(500).toLatin1()
                           + "\" nr_recepty_do=\"x\" liczba_recept=\"3\"/></wniosek></komunikat>";
    const QString xmz = folder.filePath(QStringLiteral("numery.xmz"));
    int kod = 0;
    // ZIP_TRUNCATE rewrites any file left at that path; the buffer is not freed by libzip (freep
    // 0), and xml lives past zip_close, which writes the archive.
    zip_t *zip = zip_open(QFile::encodeName(xmz).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    zip_file_add(zip, "numery.xml", zip_source_buffer(zip, xml.constData(), xml.size(), 0), ZIP_FL_ENC_UTF_8);
    zip_close(zip);

    TFormDrukRecept *okno = FormDrukRecept;
    okno->show();
    // The scripted file name answers the open dialog in place of a user.
    DialogService::scriptFileNames({xmz});
    bool podsumowanie = false;
    QTimer::singleShot(0, FormPodsumowanieW, [&] {
        podsumowanie = true;
        EXPECT_EQ(FormPodsumowanieW->findChild<QListWidget *>(QStringLiteral("CheckListBoxBloczki"))->item(0)->text(),
                  QStringLiteral("pula 1 [3]  Jan Kowalski ")); // given names empty after the match
        klik(FormPodsumowanieW, "Button1");
        klik(FormPodsumowanieW, "Button3");
    });
    klik(okno, "AdvGlowButton2");
    ASSERT_TRUE(podsumowanie);
    const int idz = okno->Logika().IdBiezacegoZestawu;
    EXPECT_EQ(pole(idz, "recepty_start").toString(), numer(500));
    EXPECT_EQ(pole(idz, "recepty_end").toString(), numer(502));
    // The opened file's folder is remembered as ReceptyPath with a trailing slash.
    EXPECT_EQ(gKonfiguracja.Recepta.ReceptyPath, folder.path() + QLatin1Char('/'));
    // Cleared here since the temporary folder is deleted at the test's end.
    gKonfiguracja.Foldery.FolderDokumentow.clear();
}

TEST_F(DrukReceptOkno, NumberFileFolderFallsBackToTheProgramFolderWhenPortableElseToDocuments)
{
    QTemporaryDir program, inny;
    ASSERT_TRUE(program.isValid() && inny.isValid());
    // The folders section is copied so the end of the test can put it back.
    const Konfiguracja::SekcjaFoldery foldery = gKonfiguracja.Foldery;
    gKonfiguracja.Foldery.FolderProgramu = program.path() + QLatin1Char('/');
    const QString dokumenty = FolderyPlikow::Dokumenty() + QLatin1Char('/');
    const struct {
        bool przenosna;
        QString zapamietany;
        QString oczekiwany;
    } przypadki[] = {
        {true, QString(), program.path() + QLatin1Char('/')},
        {true, program.filePath(QStringLiteral("usuniety")), program.path() + QLatin1Char('/')},
        {true, inny.path(), inny.path()},
        {false, QString(), dokumenty},
        {false, program.filePath(QStringLiteral("usuniety")), dokumenty},
        {false, inny.path(), inny.path()},
    };
    // An empty or vanished remembered folder falls back to the program folder when portable, to
    // documents when installed; an existing one is kept.
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.zapamietany.toStdString() + (p.przenosna ? " portable" : " installed"));
        gKonfiguracja.Foldery.WersjaPrzenosna = p.przenosna;
        gKonfiguracja.Recepta.ReceptyPath = p.zapamietany;
        // The fallback is applied on showing, so each case opens and rejects the window.
        FormDrukRecept->show();
        EXPECT_EQ(gKonfiguracja.Recepta.ReceptyPath, p.oczekiwany);
        FormDrukRecept->reject();
    }
    gKonfiguracja.Foldery = foldery;
}

// --- the print run and the sheet geometry of the window

namespace {

class DrukZestawowOkno : public DrukReceptOkno
{
protected:
    void SetUp() override
    {
        DrukReceptOkno::SetUp();
        // The scripted printer goes in first, so the program's printer settings are read from it.
        fake = &DrukarkiFake::Zainstaluj();
        TFormPrzelew::DpiEkranu = [] { return 96.0; };
        // A fresh FormPrzelew for each test, deleted in TearDown.
        FormPrzelew = new TFormPrzelew;
        // Records the pages the run laid out and answers with wydrukowano in place of a preview;
        // tests set their own hook when they need a real print job.
        TFormPrzelew::Podglad = [this](TFormPrzelew &f) {
            strony = f.LiczbaStronWydruku();
            return wydrukowano;
        };
    }
    void TearDown() override
    {
        TFormPrzelew::Podglad = nullptr;
        delete FormPrzelew;
        FormPrzelew = nullptr;
        DrukarkiBackend::Ustaw(nullptr);
        // Clears a printer name a test may have set.
        gKonfiguracja.Wydruk.Drukarka.clear();
        DrukReceptOkno::TearDown();
    }

    // The blank and frame sizes the user enters in each run.
    static void wpiszWymiary(TFormDrukRecept *okno)
    {
        // Fills the sizes the print refuses at zero; the other fields keep what the window loads.
        kontrolka<QDoubleSpinBox>(okno, "AdvEditRecSzer")->setValue(95);
        kontrolka<QSpinBox>(okno, "AdvEditRecWys")->setValue(200);
        kontrolka<QSpinBox>(okno, "AdvEditWysRamkaDaneLekarz")->setValue(42);
        kontrolka<QSpinBox>(okno, "AdvEditWysRamkaDataWystawienia")->setValue(12);
    }

    bool wydrukowano = true;
    int strony = 0;
    // The hook's own value comes back whatever the test does.
    TestSupport::ZachowanaWartosc<std::function<double()>> dpiEkranu{TFormPrzelew::DpiEkranu};
    DrukarkiFake *fake = nullptr;
};

} // namespace

TEST_F(DrukZestawowOkno, SizesLeftAtZeroStopThePrintNamingTheFieldsAndMarkNothing)
{
    const int a = zestaw(zegar.now().addSecs(-60), 1000, 4, QStringLiteral("A"));
    TFormDrukRecept *okno = FormDrukRecept;
    okno->show();
    // Only two of the four sizes are entered, so the width and the date-frame height stay zero and
    // are named.
    kontrolka<QSpinBox>(okno, "AdvEditRecWys")->setValue(200);
    kontrolka<QSpinBox>(okno, "AdvEditWysRamkaDaneLekarz")->setValue(42);
    zaznacz({0});
    DialogService::scriptAnswers({DialogService::Yes});
    klik(okno, "ButtonZestawy");
    // strony stays 0: the preview hook never ran.
    EXPECT_EQ(strony, 0);
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{
                  QStringLiteral("Wpisz wymiary blankietu większe od 0: Szerokość, Wysokość ramki data wystawienia.")});
    EXPECT_EQ(pole(a, "druk").toInt(), 0);
    // The first of them is shown on its page, in view and with the focus.
    auto *szerokosc = kontrolka<QWidget>(okno, "AdvEditRecSzer");
    EXPECT_EQ(kontrolka<QTabWidget>(okno, "PageControl1")->currentWidget(),
              kontrolka<QWidget>(okno, "TabSheetUstawienia"));
    EXPECT_EQ(okno->focusWidget(), szerokosc);
    EXPECT_FALSE(szerokosc->visibleRegion().isEmpty());
}

TEST_F(DrukZestawowOkno, PrintClampsTheSectionsAndOffersToMarkOnlyAfterAPrint)
{
    const int a = zestaw(zegar.now().addSecs(-60), 1000, 4, QStringLiteral("A"));
    const int b = zestaw(zegar.now().addSecs(-120), 2000, 3, QStringLiteral("B"));
    TFormDrukRecept *okno = FormDrukRecept;
    okno->show();
    wpiszWymiary(okno);
    // Out-of-range frames: 80 is brought down to 70 and 5 up to 10, both in the fields and in
    // gOpcjeDrukuBlankietow.
    kontrolka<QSpinBox>(okno, "AdvEditWysRamkaPacjent")->setValue(80);
    kontrolka<QSpinBox>(okno, "AdvEditSzerRamkaOddzial")->setValue(5);
    kontrolka<QCheckBox>(okno, "AdvOfficeCheckBoxPokwitowanie")->setChecked(false);
    kontrolka<QComboBox>(okno, "AdvComboBoxLiczbaRecept")->setCurrentIndex(0);
    kontrolka<QComboBox>(okno, "AdvOfficeCheckBoxStosCombo")->setCurrentIndex(0);
    zaznacz({0, 1});

    // The hook reports no print, so no marking question follows.
    wydrukowano = false;
    klik(okno, "ButtonZestawy");
    // With receipts off and index 0 in both boxes the 4 and 3 numbers lay out 4 + 3 = 7 pages.
    EXPECT_EQ(strony, 7);
    EXPECT_EQ(kontrolka<QSpinBox>(okno, "AdvEditWysRamkaPacjent")->value(), 70);
    EXPECT_EQ(kontrolka<QSpinBox>(okno, "AdvEditSzerRamkaOddzial")->value(), 10);
    EXPECT_EQ(gOpcjeDrukuBlankietow.WysRamkaPacjent, 70);
    EXPECT_TRUE(DialogService::shownTexts().isEmpty()) << "a preview closed unprinted marks nothing";
    EXPECT_EQ(pole(a, "druk").toInt(), 0);

    // Printed from the preview: its job takes the sets.
    TFormPrzelew::Podglad = [](TFormPrzelew &f) {
        PodgladStron podglad;
        podglad.PodlaczWydruk(&f.Strony());
        EXPECT_TRUE(Udany(podglad.Drukuj(1, 1, 1)));
        return podglad.Wydrukowano;
    };
    zaznacz({0, 1});
    DialogService::scriptAnswers({DialogService::Yes});
    klik(okno, "ButtonZestawy");
    ASSERT_EQ(DialogService::shownTexts().size(), 1) << qPrintable(DialogService::shownTexts().join('|'));
    EXPECT_EQ(DialogService::shownTexts().first(),
              QStringLiteral("Czy chcesz zaznaczyć wydrukowane zestawy jako wydrukowane?\r\n\r\nLiczba zestawów: 2"
                             "\r\n\r\nNie - wydruk się nie udał: zestawy zostaną odblokowane, aby można je było "
                             "wydrukować ponownie.\r\nAnuluj - zestawy pozostaną zaznaczone jako wydrukowane."));
    EXPECT_EQ(pole(a, "druk").toInt(), 1);
    EXPECT_EQ(pole(b, "druk").toInt(), 1);
    // Yes ends the take, which clears uwagi once both sets are marked.
    EXPECT_EQ(pole(a, "uwagi").toString(), QString()) << "the take ended";
}

// The print job stored the set printed: "Nie" after the print gives it back to be printed again,
// "Anuluj" leaves it printed.
TEST_F(DrukZestawowOkno, AfterThePrintNoGivesTheSetBackAndCancelLeavesItPrinted)
{
    const int a = zestaw(zegar.now().addSecs(-60), 1000, 4, QStringLiteral("A"));
    TFormDrukRecept *okno = FormDrukRecept;
    okno->show();
    wpiszWymiary(okno);
    // Checks inside the hook that the job itself stored druk 1 before any question is asked.
    TFormPrzelew::Podglad = [this, a](TFormPrzelew &f) {
        PodgladStron podglad;
        podglad.PodlaczWydruk(&f.Strony());
        EXPECT_TRUE(Udany(podglad.Drukuj(1, 1, 1)));
        EXPECT_EQ(pole(a, "druk").toInt(), 1) << "stored printed as the job went out";
        return podglad.Wydrukowano;
    };
    const struct {
        DialogService::Button odpowiedz;
        int druk;
    } przypadki[] = {{DialogService::No, 0}, {DialogService::Cancel, 1}};
    for (const auto &p : przypadki) {
        DialogService::reset();
        zaznacz({0});
        DialogService::scriptAnswers({p.odpowiedz});
        klik(okno, "ButtonZestawy");
        EXPECT_EQ(DialogService::shownTexts().size(), 1) << qPrintable(DialogService::shownTexts().join('|'));
        EXPECT_EQ(pole(a, "druk").toInt(), p.druk);
    }
}

// Fewer pages printed than the run laid out: the question after the print says how many of how
// many, and "Nie", the answer Enter gives then, gives the set back to be printed. A print of every
// page keeps "Tak" the default.
TEST_F(DrukZestawowOkno, PartialPrintSaysHowManyPagesAndNoIsTheDefault)
{
    const int a = zestaw(zegar.now().addSecs(-60), 1000, 4, QStringLiteral("A"));
    TFormDrukRecept *okno = FormDrukRecept;
    okno->show();
    wpiszWymiary(okno);
    kontrolka<QCheckBox>(okno, "AdvOfficeCheckBoxPokwitowanie")->setChecked(false);
    kontrolka<QComboBox>(okno, "AdvComboBoxLiczbaRecept")->setCurrentIndex(0);
    const struct {
        int zakres; // PodgladStron::StronyZakresu's: 2 the current page, 1 all
        const char *strony;
        int druk;
    } przypadki[] = {{2, "\r\n\r\nDo drukarki wysłano tylko 1 z 4 stron.", 0}, {1, "", 1}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.zakres);
        DialogService::reset();
        TFormPrzelew::Podglad = [&p](TFormPrzelew &f) {
            PodgladStron podglad;
            podglad.PodlaczWydruk(&f.Strony());
            EXPECT_TRUE(Udany(podglad.Drukuj(p.zakres, 1, 1)));
            return podglad.Wydrukowano;
        };
        zaznacz({0});
        klik(okno, "ButtonZestawy");
        ASSERT_EQ(DialogService::shownTexts().size(), 1) << qPrintable(DialogService::shownTexts().join('|'));
        EXPECT_EQ(DialogService::shownTexts().first(),
                  QStringLiteral("Czy chcesz zaznaczyć wydrukowane zestawy jako wydrukowane?\r\n\r\nLiczba zestawów: 1")
                      + QString::fromUtf8(p.strony)
                      + QStringLiteral("\r\n\r\nNie - wydruk się nie udał: zestawy zostaną odblokowane, aby można je "
                                       "było wydrukować ponownie.\r\nAnuluj - zestawy pozostaną zaznaczone jako "
                                       "wydrukowane."));
        EXPECT_EQ(pole(a, "druk").toInt(), p.druk);
    }
}

// A second "Drukuj" in one preview asks first through the dialog service, naming the set the first
// job sent; "Nie", also the answer Enter gives, sends no job.
TEST_F(DrukZestawowOkno, SecondPrintOfOnePreviewAsksAndNoSendsNoJob)
{
    TFormDrukRecept *okno = FormDrukRecept;
    okno->show();
    wpiszWymiary(okno);
    QList<bool> wydruki;
    // The hook prints twice from one preview, and the second Drukuj asks first.
    TFormPrzelew::Podglad = [&](TFormPrzelew &f) {
        for (int i = 0; i < 2; ++i) {
            PodgladStron podglad;
            podglad.PodlaczWydruk(&f.Strony());
            EXPECT_TRUE(Udany(podglad.Drukuj(1, 1, 1)));
            wydruki << podglad.Wydrukowano;
        }
        return true;
    };
    const struct {
        const char *opis;
        QList<DialogService::Button> odpowiedzi; // to the second "Drukuj" and to the marking after it
        qint64 od;
        int sekundy; // the set's entry time before now: the newest is the list's first row
    } przypadki[] = {
        {"Nie", {DialogService::No, DialogService::Cancel}, 1000, 60},
        {"Enter to each question", {}, 2000, 30},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Each case adds a newer set, so row 0 holds that case's set.
        zestaw(zegar.now().addSecs(-p.sekundy), p.od, 4, QStringLiteral("A"));
        // Refreshed so the list shows the set just stored.
        okno->OdswiezListeZestawow(-1);
        DialogService::reset();
        wydruki.clear();
        const qsizetype zadania = fake->zadania.size();
        zaznacz({0});
        DialogService::scriptAnswers(p.odpowiedzi);
        klik(okno, "ButtonZestawy");
        // Only the first print went out: one more job on the scripted printer per case.
        EXPECT_EQ(wydruki, QList<bool>({true, false}));
        EXPECT_EQ(fake->zadania.size(), zadania + 1);
        ASSERT_EQ(DialogService::shownTexts().size(), 2) << qPrintable(DialogService::shownTexts().join('|'));
        EXPECT_EQ(DialogService::shownTexts().first(),
                  QStringLiteral("Zestaw z tego podglądu został już wysłany do drukarki:\r\n\r\n") + numer(p.od)
                      + QStringLiteral(" - ") + numer(p.od + 3)
                      + QStringLiteral(": A\r\n\r\nCzy wydrukować go ponownie?"));
    }
}

// A program killed while its print question was open left a set taken: the list reads it "tak?",
// "Drukuj zestawy" names it and prints the other selected sets only, and "Zaznacz jako wydrukowane"
// ends the take once the user has checked the paper.
TEST_F(DrukZestawowOkno, SetTakenByAKilledRunIsNamedAtDrukujAndMarkedWithTheButton)
{
    zestaw(zegar.now().addSecs(-60), 1000, 4, QStringLiteral("A"));
    const int zajety = zestaw(zegar.now().addSecs(-120), 2000, 3, QStringLiteral("B"));
    // Taken by a run marked 'zabity' that never finished.
    QList<OznaczeniaZestawowWBazie::Zestaw> zajete{{zajety, {}}};
    ASSERT_TRUE(
        WartoscRezultatu(OznaczeniaZestawowWBazie::Zajmij(*modul, zajete, QStringLiteral("zabity"), zegar.now()))
            .isEmpty());
    TFormDrukRecept *okno = FormDrukRecept;
    okno->show();
    wpiszWymiary(okno);
    kontrolka<QComboBox>(okno, "AdvComboBoxLiczbaRecept")->setCurrentIndex(0);
    kontrolka<QComboBox>(okno, "AdvOfficeCheckBoxStosCombo")->setCurrentIndex(0);
    kontrolka<QCheckBox>(okno, "AdvOfficeCheckBoxPokwitowanie")->setChecked(false);
    auto *lista = kontrolka<QTableView>(okno, "ListViewZestawy");
    // Row 1 is the taken set, read "tak?" in the Wydruk column.
    EXPECT_EQ(lista->model()->index(1, ZestawyModel::Wydruk).data().toString(), QStringLiteral("tak?"));

    wydrukowano = false;
    zaznacz({0, 1});
    klik(okno, "ButtonZestawy");
    // Only A's 4 pages are laid out; B is named and left taken.
    EXPECT_EQ(strony, 4) << "set A only";
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral("Nie potwierdzono wydruku zestawu, więc nie zostanie on wydrukowany:\r\n\r\n")
                          + numer(2000) + QStringLiteral(" - ") + numer(2002)
                          + QStringLiteral(": B\r\n\r\nZestaw jest zaznaczony jako drukowany przez wydruk, którego "
                                           "nie potwierdzono: program, który go drukuje, może to robić właśnie teraz "
                                           "albo został zamknięty, zanim odpowiedziano na pytanie o wydruk.\r\n\r\n"
                                           "Sprawdź, czy zestaw został wydrukowany: jeśli tak, kliknij Zaznacz jako "
                                           "wydrukowane, a jeśli nie, kliknij Odznacz status [Wydruk], aby można go "
                                           "było wydrukować.")});
    EXPECT_EQ(pole(zajety, "uwagi").toString(), QStringLiteral("zabity"));

    DialogService::reset();
    zaznacz({1});
    auto *wydrukowany = kontrolka<QPushButton>(okno, "ButtonWydrukowany");
    EXPECT_TRUE(wydrukowany->isEnabled());
    EXPECT_TRUE(kontrolka<QPushButton>(okno, "ButtonOdblokuj")->isEnabled());
    DialogService::scriptAnswers({DialogService::Yes});
    klik(okno, "ButtonWydrukowany");
    // Marking ends the take: druk becomes 1, uwagi is cleared and the list reads "tak".
    EXPECT_EQ(pole(zajety, "druk").toInt(), 1);
    EXPECT_EQ(pole(zajety, "uwagi").toString(), QString());
    EXPECT_EQ(lista->model()->index(1, ZestawyModel::Wydruk).data().toString(), QStringLiteral("tak"));
}

TEST_F(DrukZestawowOkno, PreviewHidesItsExportButtonsForBlanksAndReportsThePrint)
{
    // frmPreview is the global preview window this test creates and deletes at its end.
    frmPreview = new TfrmPreview;
    TFormPrzelew &f = *FormPrzelew;
    f.Dane.rodzaj_wydruku = 3;
    f.Pozycje << _DaneRecepty();
    f.ReceptNaKartce = 1;
    // The real preview function replaces the counting hook.
    TFormPrzelew::Podglad = &PokazPodgladPrzelewu;
    auto *pdf = kontrolka<QPushButton>(frmPreview, "PDF");
    auto *drukarka = kontrolka<QPushButton>(frmPreview, "Button6");
    bool ukryte = false;
    QString skala;
    // Checked while the preview is open: both export buttons hidden and the scale at 100%.
    QTimer::singleShot(0, frmPreview, [&] {
        ukryte = pdf->isHidden() && drukarka->isHidden();
        skala = kontrolka<QComboBox>(frmPreview, "cmb")->currentText();
        EXPECT_TRUE(Udany(frmPreview->Logika().Drukuj(1, 1, 1)));
        frmPreview->accept();
    });
    EXPECT_TRUE(f.PrzygotujWydruk(1, false));
    EXPECT_TRUE(ukryte);
    EXPECT_EQ(skala, QStringLiteral("100%"));
    // The buttons come back after closing, so other previews keep them.
    EXPECT_FALSE(pdf->isHidden());
    EXPECT_FALSE(drukarka->isHidden());

    // Rejecting the preview makes PrzygotujWydruk return false.
    QTimer::singleShot(0, frmPreview, [] { frmPreview->reject(); });
    EXPECT_FALSE(f.PrzygotujWydruk(1, false)) << "closed without printing";
    delete frmPreview;
    frmPreview = nullptr;
}

TEST_F(DrukZestawowOkno, MarginMenuFillsTheGeometryAndSixASheetAsksForA3)
{
    TFormDrukRecept *okno = FormDrukRecept;
    okno->show();
    auto *liczba = kontrolka<QComboBox>(okno, "AdvComboBoxLiczbaRecept");
    auto *menu = kontrolka<QMenu>(okno, "PopupMenuAutoParametry");
    auto *szesc = menu->findChild<QAction *>(QStringLiteral("Receptyzmarginesem6mm1"));
    ASSERT_NE(szesc, nullptr);
    liczba->setCurrentIndex(0);
    // Index 0 is refused with the message that parameters apply only at 3 or 6 a sheet.
    szesc->trigger();
    EXPECT_EQ(
        DialogService::shownTexts(),
        QStringList{QStringLiteral("Parametry wyznaczane są tylko gdy na jednej kartce mają być 3 lub 6 recept!")});

    DialogService::reset();
    liczba->setCurrentIndex(1);
    kontrolka<QSpinBox>(okno, "AdvEditRecWys")->setValue(90);
    // Index 1 with height 90 gives a spacing near 12 and a note about the printer margin.
    szesc->trigger();
    EXPECT_NEAR(kontrolka<QDoubleSpinBox>(okno, "AdvEditOdstep")->value(), 12.0, 0.15);
    EXPECT_GT(kontrolka<QDoubleSpinBox>(okno, "AdvEditRecSzer")->value(), 80);
    EXPECT_GT(kontrolka<QSpinBox>(okno, "AdvEditRecMargY")->value(), 50);
    ASSERT_EQ(DialogService::shownTexts().size(), 1);
    EXPECT_TRUE(DialogService::shownTexts().first().contains(QStringLiteral("margines drukarki")));

    DialogService::reset();
    // With this printer named, choosing index 2 asks about A3, and the scripted No puts the box
    // back to index 1.
    gKonfiguracja.Wydruk.Drukarka = QStringLiteral("Biuro");
    DialogService::scriptAnswers({DialogService::No});
    liczba->setCurrentIndex(2);
    // activated is emitted by hand because setCurrentIndex does not emit it, and the A3 check runs
    // on that signal.
    emit liczba->activated(2);
    EXPECT_EQ(liczba->currentIndex(), 1);
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral("Drukarka [Biuro] nie obsługuje papieru A3. Czy mimo to zmienić liczbę "
                                         "recept na 6?")});
}
