/*
 * Tests the pool page of TFormSwiadczeniodawca: the newest-first list and its columns, deleting
 * after a question, adding through the TFormPulaDodaj editor, importing ticked booklets through
 * TFormPodsumowanieW, and the warning when a range overlaps a saved blank form set. The fixture
 * uses the BazaTestowa database and a FixedClock. It makes both modal forms separate windows with
 * OknaTestowe and loads profile A before each test. Steps inside a modal form are queued with
 * gdyOtwartePule before the click that opens it.
 */
#include "common/Clock.h"
#include "support/BazaTestowa.h"
#include "data/DaneRecepty.h"
#include "data/Globals.h"
#include "data/NumeryRecept.h"
#include "data/PuleWBazie.h"
#include "platform/widgets/DialogService.h"
#include "registers/ModelPul.h"
#include "registers/forms/TFormPodsumowanieW.h"
#include "registers/forms/TFormPulaDodaj.h"
#include "registers/forms/TFormSwiadczeniodawca.h"
#include "support/OknaTestowe.h"
#include "support/RezultatTestu.h"
#include "support/TrybTestowyDialogow.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

QString numer(qint64 seryjny)
{
    // Joins 01123456, the serial padded to 12 digits, and 80, then hands the result to
    // NumerZCyfraKontrolna. For example, 1 becomes 01123456 000000000001 80. Pools are counted by
    // serial, so numer(1) to numer(10) shows a count of 10.
    return NumerZCyfraKontrolna(QStringLiteral("01123456%1").arg(seryjny, 12, 10, QLatin1Char('0'))
                                + QStringLiteral("80"));
}

// Runs the steps once the next modal window is up.
void gdyOtwartePule(const std::function<void()> &kroki)
{
    // A zero-delay timer runs only when the event loop turns. The button click blocks inside the
    // modal form's own loop, and that loop runs the steps, so this call must come before the
    // click.
    QTimer::singleShot(0, kroki);
}

} // namespace

class PulePageTest : public BazaTestowa
{
protected:
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        BazaTestowa::SetUp();
        // Pool dates and the date in the overlap question come from this clock.
        Clock::setInstance(&zegar);
        // OknaTestowe.Osobne is called on both forms so the tests can reach their controls while
        // they are modal; Zamknij in TearDown closes them.
        okna.Osobne(FormPulaDodaj);
        okna.Osobne(FormPodsumowanieW);
        okno = std::make_unique<TFormSwiadczeniodawca>();
        okno->Logika().Profil.PROFIL_NAZWA = QStringLiteral("A");
        // WczytajProfil fills Profil.ids, which dodaj passes to DodajPule.
        EXPECT_TRUE(modul->WczytajProfil(okno->Logika().Profil, -1, true));
        lista = okno->findChild<QTableView *>(QStringLiteral("ListViewPule"));
    }
    void TearDown() override
    {
        okno.reset();
        okna.Zamknij();
        Clock::setInstance(nullptr);
        BazaTestowa::TearDown();
    }
    void dodaj(const QString &p, const QString &o, const QString &listaNumerow = QString())
    {
        PuleWBazie::WierszPuli w;
        w.numerP = p;
        w.numerO = o;
        w.REC_LISTA = listaNumerow;
        // Each pool gets the current time, and the clock then moves 60 s on. Later pools are
        // therefore strictly newer, which the newest-first order relies on: the first pool keeps
        // 09:30 and ends up in the last row.
        w.data = zegar.now();
        zegar.set(zegar.now().addSecs(60));
        const Rezultat<PuleWBazie::Wynik> dodano = PuleWBazie::DodajPule(*modul, okno->Logika().Profil.ids, w);
        ASSERT_TRUE(dodano) << qPrintable(dodano.blad());
        // Zapisano is required, so a pool that was not stored fails the setup step at once.
        ASSERT_EQ(*dodano, PuleWBazie::Wynik::Zapisano);
    }
    QString komorka(int w, int k) { return lista->model()->index(w, k).data().toString(); }
    QPushButton *przycisk(const char *n) { return okno->findChild<QPushButton *>(QString::fromLatin1(n)); }

    FixedClock zegar{QDateTime(QDate(2026, 12, 13), QTime(9, 30))};
    OknaTestowe okna;
    std::unique_ptr<TFormSwiadczeniodawca> okno;
    QTableView *lista = nullptr;
};

// The pools are a numbered range, an explicit list of three numbers, and a pair that is not pool
// numbers. The last is newest, so it is row 0, with count ?. The list's count comes from its three
// entries, and the range's from its serials, 1 to 10.
TEST_F(PulePageTest, ListShowsNewestFirstAndMalformedPoolsCanBeDeleted)
{
    dodaj(numer(1), numer(10));
    dodaj(numer(20), numer(40), QStringList{numer(20), numer(30), numer(40)}.join(','));
    dodaj(QStringLiteral("12345"), QStringLiteral("67890"));
    okno->Przygotuj(false, false, true, 1);
    // Warning mode reports model inconsistencies during the deletes as warnings instead of
    // aborting the test.
    QAbstractItemModelTester tester(lista->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(lista->model()->rowCount(), 3);
    EXPECT_EQ(komorka(0, 1), QStringLiteral("12345"));
    EXPECT_EQ(komorka(0, 3), QStringLiteral("?"));
    EXPECT_EQ(komorka(1, 3), QStringLiteral("3"));
    EXPECT_EQ(komorka(2, 0), QStringLiteral("13-12-2026 09:30"));
    EXPECT_EQ(komorka(2, 3), QStringLiteral("10"));
    EXPECT_EQ(komorka(2, 5), QStringLiteral("+"));
    EXPECT_EQ(lista->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Ilość"));
    // Delete stays disabled until a row is selected.
    EXPECT_FALSE(przycisk("ButtonUsun")->isEnabled());

    lista->selectRow(0);
    EXPECT_TRUE(przycisk("ButtonUsun")->isEnabled());
    // Answering No must leave both the rows and the PuleZmienione flag unchanged.
    DialogService::scriptAnswers({DialogService::No});
    przycisk("ButtonUsun")->click();
    EXPECT_EQ(lista->model()->rowCount(), 3);
    EXPECT_FALSE(okno->Logika().PuleZmienione);
    DialogService::scriptAnswers({DialogService::Yes});
    przycisk("ButtonUsun")->click();
    // Both clicks asked the same question, so it appears twice.
    EXPECT_EQ(DialogService::shownTexts(), QStringList(2, QStringLiteral("Czy chcesz usunąć wybraną pulę?")));
    ASSERT_EQ(lista->model()->rowCount(), 2);
    // After the malformed pool is removed, the three-number list moves up to row 0.
    EXPECT_EQ(komorka(0, 3), QStringLiteral("3"));
    EXPECT_TRUE(okno->Logika().PuleZmienione);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_PULE")).toInt(), 2);
}

TEST_F(PulePageTest, EveryColumnShowsItsHeaderAndWholeValuesWithoutScrolling)
{
    // Serial 999999 gives the widest count, so every column is tested with its longest likely
    // value.
    dodaj(numer(1), numer(999999));
    okno->Przygotuj(false, false, true, 1);
    // Widths come from layout, so the window must be shown and the pool tab current before
    // processEvents applies the sizes.
    okno->show();
    auto *strony = okno->findChild<QTabWidget *>(QStringLiteral("AdvOfficePager2"));
    strony->setCurrentWidget(okno->findChild<QWidget *>(QStringLiteral("AdvOfficePagePule")));
    QApplication::processEvents();
    ASSERT_EQ(lista->model()->rowCount(), 1);
    int suma = 0;
    for (int k = 0; k < lista->model()->columnCount(); ++k) {
        const QString naglowek = lista->model()->headerData(k, Qt::Horizontal).toString();
        EXPECT_GE(lista->columnWidth(k), lista->horizontalHeader()->sectionSizeHint(k)) << qPrintable(naglowek);
        // QTableView makes sizeHintForColumn protected; calling it through the public
        // QAbstractItemView declaration still dispatches to the table's override.
        EXPECT_GE(lista->columnWidth(k), static_cast<QAbstractItemView *>(lista)->sizeHintForColumn(k)) << qPrintable(komorka(0, k));
        suma += lista->columnWidth(k);
    }
    EXPECT_LE(suma, lista->viewport()->width()) << "the last columns hide behind a scroll";
    okno->hide();
}

TEST_F(PulePageTest, AddByHandThroughThePoolEditor)
{
    okno->Przygotuj(false, false, true, 1);
    gdyOtwartePule([&] {
        EXPECT_EQ(FormPulaDodaj->windowTitle(), QStringLiteral("Nowa pula"));
        FormPulaDodaj->findChild<QLineEdit *>(QStringLiteral("AdvEditNazwaNumer1"))->setText(numer(1));
        // keyClicks types key by key like a user, and the count must follow the typed end number:
        // 1 to 5 gives 5.
        QTest::keyClicks(FormPulaDodaj->findChild<QLineEdit *>(QStringLiteral("AdvEditNazwaNumerO")), numer(5));
        EXPECT_EQ(FormPulaDodaj->findChild<QLineEdit *>(QStringLiteral("AdvEditLiczbaRecept"))->text(),
                  QStringLiteral("5"));
        FormPulaDodaj->findChild<QToolButton *>(QStringLiteral("SpeedButtonNext"))->click();
        // Next steps into the numbers, starting at the first one, with Prev disabled there.
        EXPECT_EQ(FormPulaDodaj->findChild<QLineEdit *>(QStringLiteral("AdvEditNumerB"))->text(), numer(1));
        EXPECT_FALSE(FormPulaDodaj->findChild<QToolButton *>(QStringLiteral("SpeedButtonPrev"))->isEnabled());
        EXPECT_TRUE(FormPulaDodaj->findChild<QWidget *>(QStringLiteral("SpeedButton1"))->isHidden());
        // Button3 accepts the editor, and the click on ButtonDodaj returns with the pool stored.
        QTest::mouseClick(FormPulaDodaj->findChild<QPushButton *>(QStringLiteral("Button3")), Qt::LeftButton);
    });
    przycisk("ButtonDodaj")->click();
    ASSERT_EQ(lista->model()->rowCount(), 1);
    EXPECT_EQ(komorka(0, 4), QStringLiteral("4"));
    EXPECT_TRUE(okno->Logika().PuleZmienione);
}

// "Edytuj" shows the pool's numbers read-only, as its other read-only fields, and typing leaves
// them; "Dodaj ręcznie" shows them as fields to type into.
TEST_F(PulePageTest, EditedPoolShowsItsNumbersReadOnly)
{
    dodaj(numer(1), numer(5));
    okno->Przygotuj(false, false, true, 1);
    // Edytuj needs a current pool, so row 0 is made current first.
    lista->setCurrentIndex(lista->model()->index(0, 0));
    auto pole = [](const char *nazwa) { return FormPulaDodaj->findChild<QLineEdit *>(QString::fromLatin1(nazwa)); };
    auto tlo = [](const QLineEdit *e) { return e->palette().color(QPalette::Base); };
    const struct {
        const char *przycisk;
        bool tylkoDoOdczytu;
    } przypadki[] = {{"ButtonEdytuj", true}, {"ButtonDodaj", false}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.przycisk);
        gdyOtwartePule([&] {
            // AdvEditLiczbaRecept serves as the reference read-only field: its background must
            // equal the form's window colour.
            const QColor odczyt = tlo(pole("AdvEditLiczbaRecept"));
            EXPECT_EQ(odczyt, FormPulaDodaj->palette().color(QPalette::Window));
            for (const char *nazwa : {"AdvEditNazwaNumer1", "AdvEditNazwaNumerO"}) {
                QLineEdit *e = pole(nazwa);
                // The two number fields must be read-only and share that background only for
                // Edytuj.
                EXPECT_EQ(e->isReadOnly(), p.tylkoDoOdczytu) << nazwa;
                EXPECT_EQ(tlo(e) == odczyt, p.tylkoDoOdczytu) << nazwa;
                const QString przed = e->text();
                QTest::keyClicks(e, QStringLiteral("7"));
                // A typed 7 must leave the text unchanged exactly when the field is read-only.
                EXPECT_EQ(e->text() == przed, p.tylkoDoOdczytu) << nazwa;
            }
            // Rejecting closes the editor so the loop can click the next button.
            FormPulaDodaj->reject();
        });
        przycisk(p.przycisk)->click();
    }
}

TEST_F(PulePageTest, ImportOfTickedBooklets)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("numery.xml"));
    // Each lekarz element becomes one booklet, so the list must offer two. Ticking the first
    // imports one pool holding numbers 1 and 2, which is shown with count 2.
    TestSupport::writeAll(plik,
                          QStringLiteral("<recepty><lekarz><n>%1</n><n>%2</n></lekarz>"
                                         "<lekarz><n>%3</n></lekarz></recepty>")
                              .arg(numer(1), numer(2), numer(9))
                              .toUtf8());
    okno->Przygotuj(false, false, true, 1);
    // The scripted name answers the file dialog opened by ButtonImportuj.
    DialogService::scriptFileNames({plik});
    gdyOtwartePule([] {
        auto *bloczki = FormPodsumowanieW->findChild<QListWidget *>(QStringLiteral("CheckListBoxBloczki"));
        EXPECT_EQ(bloczki->count(), 2);
        bloczki->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(FormPodsumowanieW->findChild<QPushButton *>(QStringLiteral("Button3")), Qt::LeftButton);
    });
    przycisk("ButtonImportuj")->click();
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral("Wczytano do bazy danych następującą liczbę puli recept: 1")});
    ASSERT_EQ(lista->model()->rowCount(), 1);
    EXPECT_EQ(komorka(0, 3), QStringLiteral("2"));
    // The import remembers the file's folder with a trailing slash, which becomes the start folder
    // of the next number dialog.
    EXPECT_EQ(gKonfiguracja.Recepta.ReceptyPath, dir.path() + QLatin1Char('/'));
    EXPECT_TRUE(okno->Logika().PuleZmienione);
}

TEST_F(PulePageTest, NumbersABlankFormSetHoldsAreAskedAboutWithNoPreselected)
{
    _DaneRecepty z;
    z.data_wpr = zegar.now();
    z.recepty_zakres = true;
    z.recepty_start = numer(2);
    z.recepty_end = numer(3);
    z.lek_nazwa = QStringLiteral("Jan Nowak");
    // The saved set covers numbers 2 to 3. The booklet covers 1 to 2 and the typed range later
    // covers 3 to 8, so each overlaps it.
    ASSERT_TRUE(Udany(modul->ZapiszZestawRecept(-1, z, true, true, true, true)));
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("numery.xml"));
    TestSupport::writeAll(
        plik,
        QStringLiteral("<recepty><lekarz><n>%1</n><n>%2</n></lekarz></recepty>").arg(numer(1), numer(2)).toUtf8());
    // The question names the booklet's or the typed range's own ends, not the overlap, together
    // with the set's date from the fixed clock and the doctor's name.
    const QString pytanie = QStringLiteral("Numery %1 - %2 są już w zestawie z dnia 13-12-2026 [Jan Nowak].\n\nTen "
                                           "sam numer recepty mógłby zostać wydrukowany dwa razy.\nCzy mimo to "
                                           "kontynuować?")
                                .arg(numer(1), numer(2));
    okno->Przygotuj(false, false, true, 1);
    const auto zaznaczIZatwierdz = [] {
        auto *bloczki = FormPodsumowanieW->findChild<QListWidget *>(QStringLiteral("CheckListBoxBloczki"));
        bloczki->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(FormPodsumowanieW->findChild<QPushButton *>(QStringLiteral("Button3")), Qt::LeftButton);
    };

    // The preselected "Nie" stops the import.
    DialogService::scriptFileNames({plik});
    gdyOtwartePule(zaznaczIZatwierdz);
    przycisk("ButtonImportuj")->click();
    // No answer is scripted here, so the question is answered by its default, and nothing is
    // imported.
    EXPECT_EQ(DialogService::shownTexts(), QStringList{pytanie});
    EXPECT_EQ(lista->model()->rowCount(), 0);

    DialogService::reset();
    DialogService::scriptFileNames({plik});
    DialogService::scriptAnswers({DialogService::Yes});
    gdyOtwartePule(zaznaczIZatwierdz);
    przycisk("ButtonImportuj")->click();
    EXPECT_EQ(DialogService::shownTexts(),
              (QStringList{pytanie, QStringLiteral("Wczytano do bazy danych następującą liczbę puli recept: 1")}));
    EXPECT_EQ(lista->model()->rowCount(), 1);

    // A range typed by hand: "Nie" leaves the pool editor open with nothing written.
    DialogService::reset();
    gdyOtwartePule([&] {
        FormPulaDodaj->findChild<QLineEdit *>(QStringLiteral("AdvEditNazwaNumer1"))->setText(numer(3));
        FormPulaDodaj->findChild<QLineEdit *>(QStringLiteral("AdvEditNazwaNumerO"))->setText(numer(8));
        QTest::mouseClick(FormPulaDodaj->findChild<QPushButton *>(QStringLiteral("Button3")), Qt::LeftButton);
        EXPECT_TRUE(FormPulaDodaj->isVisible());
        // Only the first line of the question is compared, since the ends differ from the import
        // case.
        EXPECT_EQ(
            DialogService::shownTexts().value(0).section(QLatin1Char('\n'), 0, 0),
            QStringLiteral("Numery %1 - %2 są już w zestawie z dnia 13-12-2026 [Jan Nowak].").arg(numer(3), numer(8)));
        FormPulaDodaj->reject();
    });
    przycisk("ButtonDodaj")->click();
    // Only the pool imported after Yes is stored.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_PULE")).toInt(), 1);
}
