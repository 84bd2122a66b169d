/*
 * Tests for the report generator form, where the chosen document kind builds that kind's fields
 * and dictionary buttons inside a scroll area. The fixture connects a data module to an empty
 * database file in a temporary folder and creates the dictionary picker and editor. It also
 * creates the print form that generation writes into. Dictionary buttons are driven through the
 * picker's modal loop with zero-delay shots. Printing is observed by replacing
 * TFormCreateWydruk::PokazPodglad, which TearDown clears along with the other globals.
 */
#include "printouts/forms/TFormRaportGen.h"
#include "data/Globals.h"
#include "data/SL_SlownikList.h"
#include "data/TDataModuleFak.h"
#include "data/forms/TFormSlownikEdycja.h"
#include "data/forms/TFormSlownikWybor.h"
#include "platform/widgets/DialogService.h"
#include "printouts/TFormCreateWydruk.h"
#include "support/OknaTestowe.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"
#include "support/WpisanieDaty.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A full dictionary entry. Only its code, the part before the first space ("I10"), reaches the
// code edit.
const QString kI10 = QStringLiteral("I10 Nadciśnienie tętnicze (samoistne)");

class TFormRaportGenTest : public ::testing::Test
{
protected:
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        const QString plik = katalog.filePath(QStringLiteral("praktyka.rec"));
        // An empty file is written first, and the data module is then connected to it.
        ASSERT_TRUE(TestSupport::writeAll(plik, QByteArray()));
        ASSERT_TRUE(Udany(modul.PolaczBaze(plik, QStringLiteral("klucz"))));
        // The global points at this fixture's module, and TearDown clears it before the module
        // itself is destroyed.
        DataModuleFak = &modul;
        // The settings folder is pointed inside the temporary folder, ending with a slash.
        gKonfiguracja.Foldery.FolderUstawien = katalog.path() + QLatin1Char('/');
        okna.Osobne(FormSlownikWybor);
        FormSlownikEdycja = new TFormSlownikEdycja(FormSlownikWybor);
        okna.Zeruj(FormSlownikEdycja);
        FormCreateWydruk = new TFormCreateWydruk;
        okno = std::make_unique<TFormRaportGen>();
    }
    void TearDown() override
    {
        // The generator is destroyed before the print form it writes into, and the globals are
        // reset afterwards so later tests start with defaults.
        okno.reset();
        delete FormCreateWydruk;
        FormCreateWydruk = nullptr;
        okna.Zamknij();
        DataModuleFak = nullptr;
        gSlownikList.Wyczysc();
        gKonfiguracja.Foldery.FolderUstawien.clear();
        TFormCreateWydruk::PokazPodglad = nullptr;
        DialogService::reset();
    }

    // Fields are looked up only inside the scroll area's content widget, which a change of kind
    // rebuilds.
    QWidget *tresc() const { return okno->findChild<QScrollArea *>(QStringLiteral("ScrollBoxCont"))->widget(); }
    template <typename T>
    T *pole(const QString &nazwa) const
    {
        return tresc()->findChild<T *>(nazwa);
    }
    QList<QToolButton *> przyciski() const { return tresc()->findChildren<QToolButton *>(); }
    // Dictionary buttons are told apart by their "Tag" property. The result is null when no button
    // carries that number.
    QToolButton *przycisk(int numer) const
    {
        for (QToolButton *p : przyciski()) {
            if (p->property("Tag").toInt() == numer)
                return p;
        }
        return nullptr;
    }

    // Clicks a dictionary button and runs kroki inside the picker's modal loop.
    void wybierz(int numer, const std::function<void()> &kroki)
    {
        // The shot is queued before the click, so it runs inside the picker's modal loop. If the
        // steps leave the picker open, it is rejected, which is how an empty step list acts as a
        // cancel.
        QTimer::singleShot(0, FormSlownikWybor, [kroki] {
            kroki();
            if (FormSlownikWybor->isVisible())
                FormSlownikWybor->reject();
        });
        QToolButton *p = przycisk(numer);
        // An ASSERT inside a helper only returns from the helper, and the caller's test goes on.
        ASSERT_NE(p, nullptr);
        p->click();
    }

    // Clicks the dictionary rows with these texts (marking them) and "Wybierz".
    static void zaznaczIWybierz(const QStringList &teksty)
    {
        auto *lista = FormSlownikWybor->findChild<QTreeView *>(QStringLiteral("ListViewWizyty"));
        for (int r = 0; r < lista->model()->rowCount(); ++r) {
            const QModelIndex index = lista->model()->index(r, 0);
            if (teksty.contains(index.data().toString())) {
                // Scrolling first keeps the row's visual rectangle inside the viewport, so the
                // click lands on it.
                lista->scrollTo(index);
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(index).center());
            }
        }
        QTest::mouseClick(FormSlownikWybor->findChild<QPushButton *>(QStringLiteral("BitBtnWybierz")), Qt::LeftButton);
    }

    void dodajICD10(const QString &nazwa)
    {
        SL_Item pozycja;
        pozycja.typ = QStringLiteral("ICD10");
        pozycja.nazwa = nazwa;
        // Saves a dictionary item of type ICD10 into the connected database so the picker can list
        // it.
        ASSERT_TRUE(modul.ZapiszPozycjeSlownika(pozycja, 0));
    }

    QTemporaryDir katalog;
    TDataModuleFak modul{gKonfiguracja.Ustawienia};
    OknaTestowe okna;
    std::unique_ptr<TFormRaportGen> okno;
};

} // namespace

TEST_F(TFormRaportGenTest, AnotherKindLeavesNothingOfThePreviousOne)
{
    // Kind 4 has a PD_RB field and the title below. Kind 5 must remove both the field and its
    // label, and bring its own five buttons and its defaults.
    okno->UstawRodzajDokumentu(4);
    EXPECT_NE(pole<QLineEdit>(QStringLiteral("PD_RB")), nullptr);
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Skierowanie do pracowni diagnostycznej"));
    okno->UstawRodzajDokumentu(5);
    EXPECT_EQ(pole<QWidget>(QStringLiteral("PD_RB")), nullptr);
    for (QLabel *etykieta : tresc()->findChildren<QLabel *>())
        EXPECT_NE(etykieta->text(), QStringLiteral("Rodzaj badania:"));
    QList<int> numery;
    for (QToolButton *p : przyciski())
        numery << p->property("Tag").toInt();
    std::sort(numery.begin(), numery.end());
    EXPECT_EQ(numery, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(pole<QComboBox>(QStringLiteral("PS_PO"))->currentText(), QStringLiteral("poradę specjalistyczną"));
    EXPECT_EQ(pole<QLineEdit>(QStringLiteral("TYT"))->text(),
              QStringLiteral("Skierowanie do poradni specjalistycznej"));
    okno->UstawRodzajDokumentu(11);
    // Kind 11 builds no widgets at all.
    EXPECT_TRUE(tresc()->findChildren<QWidget *>().isEmpty());
}

TEST_F(TFormRaportGenTest, PresetsFillEditsAndMemosOnly)
{
    okno->UstawRodzajDokumentu(10);
    okno->UstawPole(QStringLiteral("TYT"), QStringLiteral("Informacja dla pacjenta"));
    // Preset line breaks given as CR LF are shown in the memo as plain LF.
    okno->UstawPole(QStringLiteral("DD_TRESC"), QStringLiteral("NFZ nie potwierdza.\r\n\r\nProszę wyjaśnić."));
    // A preset for a field the kind lacks is ignored, and TekstPola returns an empty string for
    // it.
    okno->UstawPole(QStringLiteral("BRAK"), QStringLiteral("x"));
    EXPECT_EQ(pole<QPlainTextEdit>(QStringLiteral("DD_TRESC"))->toPlainText(),
              QStringLiteral("NFZ nie potwierdza.\n\nProszę wyjaśnić."));
    EXPECT_EQ(okno->TekstPola(QStringLiteral("TYT")), QStringLiteral("Informacja dla pacjenta"));
    EXPECT_EQ(okno->TekstPola(QStringLiteral("BRAK")), QString());

    okno->UstawRodzajDokumentu(9);
    // A preset cannot move the date off today's date, and the combo box SS_GDZIE keeps "szpitala",
    // since presets reach only edits and memos.
    okno->UstawPole(QStringLiteral("ZNZ_DATA"), QStringLiteral("01-01-2000"));
    EXPECT_EQ(okno->TekstPola(QStringLiteral("ZNZ_DATA")), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    okno->UstawRodzajDokumentu(8);
    okno->UstawPole(QStringLiteral("SS_GDZIE"), QStringLiteral("instytutu"));
    EXPECT_EQ(okno->TekstPola(QStringLiteral("SS_GDZIE")), QStringLiteral("szpitala"));
}

TEST_F(TFormRaportGenTest, AnIcd10PickFillsTheMemoAndTheCodeEditWhereTheKindHasOne)
{
    dodajICD10(kI10);
    dodajICD10(QStringLiteral("J00 Ostre zapalenie nosogardła"));
    okno->UstawRodzajDokumentu(4);
    const int numer = 3; // PD_ROZK 1, PD_RB 2, ROZ 3
    wybierz(numer, [] { zaznaczIWybierz({kI10}); });
    EXPECT_TRUE(pole<QPlainTextEdit>(QStringLiteral("ROZ"))->toPlainText().contains(kI10));
    EXPECT_EQ(pole<QLineEdit>(QStringLiteral("ROZICD10"))->text(), QStringLiteral("I10"));

    // Empty steps make the picker reject, so the code edit keeps "I10".
    wybierz(numer, [] {});
    EXPECT_EQ(pole<QLineEdit>(QStringLiteral("ROZICD10"))->text(), QStringLiteral("I10")) << "a cancel changes nothing";

    // Kind 1 has the diagnosis memo under button 1 but no code edit.
    okno->UstawRodzajDokumentu(1);
    wybierz(1, [] { zaznaczIWybierz({kI10}); });
    EXPECT_TRUE(pole<QPlainTextEdit>(QStringLiteral("ROZ"))->toPlainText().contains(kI10));
    EXPECT_EQ(pole<QWidget>(QStringLiteral("ROZICD10")), nullptr);
}

TEST_F(TFormRaportGenTest, GuidelineListShowsOrHidesTheSpecialty)
{
    okno->UstawRodzajDokumentu(3);
    // The window must be shown for isVisible to report the specialty field.
    okno->show();
    auto *wytyczne = pole<QComboBox>(QStringLiteral("LK_WY"));
    auto *specjalnosc = pole<QLineEdit>(QStringLiteral("LK_SPEC"));
    auto *przyciskSpecjalnosci = pole<QToolButton>(QStringLiteral("LK_SPEC_SB"));
    EXPECT_EQ(wytyczne->currentIndex(), -1);
    EXPECT_FALSE(specjalnosc->isVisible());
    wytyczne->setCurrentIndex(0);
    EXPECT_TRUE(specjalnosc->isVisible());
    EXPECT_TRUE(przyciskSpecjalnosci->isVisible());
    specjalnosc->setText(QStringLiteral("kardiologia"));
    // Index 2 hides the field and its button and also empties the text, which stays empty when
    // index 0 shows them again.
    wytyczne->setCurrentIndex(2);
    EXPECT_FALSE(specjalnosc->isVisible());
    EXPECT_FALSE(przyciskSpecjalnosci->isVisible());
    EXPECT_EQ(specjalnosc->text(), QString());
    wytyczne->setCurrentIndex(0);
    EXPECT_TRUE(specjalnosc->isVisible());
    EXPECT_EQ(specjalnosc->text(), QString());
}

// The dates typed into the generator's date fields, each reached by Tab and left by a click on
// "Generuj raport", are the ones the document prints.
TEST_F(TFormRaportGenTest, TheDatesTypedAreTheOnesPrinted)
{
    // The preview is replaced by a lambda that returns false, so generating only fills the print
    // form.
    TFormCreateWydruk::PokazPodglad = [](const ZrodloStron &, QTextDocument *, QTextDocument *, const QMarginsF &) {
        return false;
    };
    // Each case gives a kind, the date fields typed in with their text, and a line expected in the
    // printed text. "20.3.2027" prints as 20-03-2027, and "25/03/2027" prints as 25-03-2027.
    const struct {
        int rodzaj;
        QList<QPair<const char *, const char *>> daty;
        const char *wydruk;
    } przypadki[] = {
        {2, {{"KI_LOD", "15-03-2027"}, {"KI_LDO", "20.3.2027"}}, "Leczony w dniach: od 15-03-2027 do 20-03-2027"},
        {9, {{"ZNZ_DATA", "25/03/2027"}}, "Data: 25-03-2027"},
    };
    okno->show();
    // Activation is needed for Tab and typed keys to reach the date fields.
    QApplication::setActiveWindow(okno.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get(), TestSupport::kCzekanieMs));
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.rodzaj);
        okno->UstawRodzajDokumentu(p.rodzaj);
        for (const auto &[klucz, tekst] : p.daty) {
            WpisanieDaty::Wejdz(pole<PoleDaty>(QString::fromLatin1(klucz)), WpisanieDaty::Wejscie::Tab);
            WpisanieDaty::Wpisz(tekst);
        }
        // The click on "Generuj raport" both leaves the last date field and generates the
        // document. No message may be shown on the way.
        QTest::mouseClick(okno->findChild<QPushButton *>(QStringLiteral("ButtonZapisz")), Qt::LeftButton);
        EXPECT_TRUE(DialogService::shownTexts().isEmpty()) << DialogService::shownTexts().join(u'|').toStdString();
        EXPECT_TRUE(FormCreateWydruk->RichViewEdit1.toPlainText().contains(QString::fromUtf8(p.wydruk)))
            << FormCreateWydruk->RichViewEdit1.toPlainText().toStdString();
    }
}

TEST_F(TFormRaportGenTest, GenerateComposesTheDocumentAndTheHeightFitsTheScreen)
{
    // Counts the calls made to the replaced preview lambda.
    int pokazane = 0;
    TFormCreateWydruk::PokazPodglad = [&](const ZrodloStron &, QTextDocument *, QTextDocument *, const QMarginsF &) {
        ++pokazane;
        return false;
    };
    okno->UstawRodzajDokumentu(6);
    // The SL_NAZWA text reaches both the printed text and the recipient name of the print form.
    okno->UstawPole(QStringLiteral("SL_NAZWA"), QStringLiteral("Laboratorium Centralne"));
    QTest::mouseClick(okno->findChild<QPushButton *>(QStringLiteral("ButtonZapisz")), Qt::LeftButton);
    EXPECT_EQ(pokazane, 1);
    EXPECT_TRUE(FormCreateWydruk->RichViewEdit1.toPlainText().contains(QStringLiteral("Laboratorium Centralne")));
    EXPECT_EQ(FormCreateWydruk->NazwaOdbiorcy, QStringLiteral("Laboratorium Centralne"));

    const QRect obszar = okno->screen()->availableGeometry();
    okno->UstawRodzajDokumentu(10);
    okno->show();
    // The height is PozycjaY plus 156, capped at the screen's usable height. For example, a
    // PozycjaY of 300 gives 456 unless the screen is shorter.
    EXPECT_EQ(okno->height(), qMin(okno->PozycjaY + 4 * 39, obszar.height()));
}
