/*
 * Tests the referral editor window alone, without the referral tab. SetUp connects the data module
 * to an empty database file in a temporary folder, makes it the global DataModuleFak, creates the
 * code picker with its dictionary editor, and gives the editor fixed unit and diagnosis lists.
 * Each test opens the editor through otworz, which prepares a kind and a stored record and shows
 * the window; picker steps are queued with wPickerze before the action that opens the modal
 * picker. The tests check defaults, picking, validation messages, the refund panel and that a
 * loaded record is written back unchanged.
 */
#include "edocs/forms/TFormSkierowanie.h"
#include "data/Globals.h"
#include "data/ICD9List.h"
#include "data/TDataModuleFak.h"
#include "data/forms/TFormSlownikEdycja.h"
#include "data/forms/TFormSlownikWybor.h"
#include "platform/widgets/DialogService.h"
#include "support/OknaTestowe.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"
#include "support/ZapisTestowy.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The unit line expected in the unit field and right after "Code=" in saved records.
const QString kPoradnia = QStringLiteral("1000 Poradnia Chorób Wewnętrznych");

class TFormSkierowanieTest : public ::testing::Test
{
protected:
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        const QString plik = katalog.filePath(QStringLiteral("praktyka.rec"));
        // An empty file is written first, and the module connects to it.
        ASSERT_TRUE(TestSupport::writeAll(plik, QByteArray()));
        ASSERT_TRUE(Udany(modul.PolaczBaze(plik, QStringLiteral("klucz"))));
        // Cleared in TearDown while modul still exists.
        DataModuleFak = &modul;
        gICD9Lista.Wyczysc();
        okna.Osobne(FormSlownikWybor);
        FormSlownikEdycja = new TFormSlownikEdycja(FormSlownikWybor);
        okna.Zeruj(FormSlownikEdycja);
        okno = std::make_unique<TFormSkierowanie>();
        ListyKodowSkierowania listy;
        // The tests rely on kind 10 being offered only kPoradnia from these lists, kind 21 getting
        // 7100 Laboratorium, and the diagnosis picker listing I10 in row 0 and J00 in row 1.
        listy.Ustaw({"1.", kPoradnia, "1160 Poradnia medycyny pracy", "", "7.", "7100 Laboratorium"},
                    {"CHZ.", "1160 Poradnia medycyny pracy", "", "SP.", "4700 Oddział psychiatryczny"},
                    {"I10 Nadciśnienie tętnicze (samoistne)", "J00 Ostre zapalenie nosogardła"});
        okno->UstawListyKodow(listy);
    }

    void TearDown() override
    {
        // The editor is destroyed before the picker windows it uses are closed and the globals are
        // reset.
        okno.reset();
        okna.Zamknij();
        DataModuleFak = nullptr;
        gICD9Lista.Wyczysc();
        DialogService::reset();
    }

    template <typename T>
    T *pole(const char *nazwa)
    {
        T *w = okno->findChild<T *>(QLatin1String(nazwa));
        EXPECT_NE(w, nullptr) << nazwa;
        return w;
    }

    // Sets the editor up and runs its first activation as showing it does.
    void otworz(int rodzaj, int id, const QString &rekord, bool kopia)
    {
        // Each call starts from the given record, so a reopened editor keeps nothing from the
        // previous run.
        okno->Przygotuj(rodzaj, id, 5, rekord, kopia, ZapisBezBazy<EdytorSkierowania::Zapis>());
        okno->show();
    }

    // Runs kroki inside the picker's modal loop once it opens; fails when it stays open.
    void wPickerze(const std::function<void()> &kroki)
    {
        // A zero-delay shot runs when the next event loop turns, normally the picker's modal exec
        // opened right after; rejecting a still-open picker lets that exec return. With no picker,
        // the steps run at the next processEvents.
        QTimer::singleShot(0, FormSlownikWybor, [kroki] {
            kroki();
            if (FormSlownikWybor->isVisible())
                FormSlownikWybor->reject();
        });
    }

    static void wybierzWiersz(int wiersz)
    {
        auto *lista = FormSlownikWybor->findChild<QTableView *>(QStringLiteral("ListViewKody"));
        // An ASSERT here only leaves this helper, not the test.
        ASSERT_NE(lista, nullptr);
        lista->selectRow(wiersz);
        QTest::keyClick(lista, Qt::Key_Return);
    }

    QTemporaryDir katalog;
    TDataModuleFak modul{gKonfiguracja.Ustawienia};
    OknaTestowe okna;
    std::unique_ptr<TFormSkierowanie> okno;
};

} // namespace

TEST_F(TFormSkierowanieTest, NewReferralOpensWithDefaultsAndThenTheUnitPicker)
{
    // The preset diagnosis fills the first diagnosis, which is why its remove button starts
    // enabled.
    okno->UstawPresety(QStringLiteral("I10 Nadciśnienie tętnicze (samoistne)"), QString(), QString());
    otworz(10, -1, QString(), false);
    EXPECT_EQ(pole<QLineEdit>("AdvEdittTytul")->text(), QStringLiteral("Skierowanie do pracowni specjalistycznej"));
    EXPECT_EQ(pole<QPlainTextEdit>("MemoTresc")->toPlainText(), QStringLiteral("Proszę o poradę specjalistyczną."));
    EXPECT_EQ(pole<QTabWidget>("PageControl1")->currentWidget()->objectName(), QStringLiteral("TabSheetCel"));
    EXPECT_EQ(pole<QComboBox>("ComboBoxRozpozanie1Strona")->currentText(), QStringLiteral("-"));
    EXPECT_TRUE(pole<QAbstractButton>("SpeedButtonRozUsun1")->isEnabled()) << "preset diagnosis";
    EXPECT_FALSE(pole<QAbstractButton>("SpeedButtonUsunKodJednostki")->isEnabled());

    QStringList oferowane;
    wPickerze([&] {
        for (int i = 0; i < gICD9Lista.Liczba(); ++i)
            oferowane << gICD9Lista.Pozycja(i).KodINazwa();
        wybierzWiersz(0);
    });
    // The timer handler is called directly; for a new referral it opens the unit picker, where the
    // queued steps record the offer and take row 0.
    okno->Timer1Timer();
    EXPECT_EQ(oferowane, QStringList{kPoradnia}) << "kind 10 without the excluded 1160";
    EXPECT_EQ(pole<QLineEdit>("AdvEditKodMiejsca")->text(), kPoradnia);
    EXPECT_TRUE(pole<QAbstractButton>("SpeedButtonUsunKodJednostki")->isEnabled());
    EXPECT_EQ(gICD9Lista.Liczba(), 0) << "the shared list is emptied after the pick";

    wPickerze([] { wybierzWiersz(1); });
    // A double click on the second diagnosis field opens the diagnosis picker; row 1 is J00.
    QTest::mouseDClick(pole<QLineEdit>("AdvEditRoz2"), Qt::LeftButton);
    EXPECT_EQ(pole<QLineEdit>("AdvEditRoz2")->text(), QStringLiteral("J00 Ostre zapalenie nosogardła"));
    QTest::mouseClick(pole<QAbstractButton>("SpeedButtonRozUsun2"), Qt::LeftButton);
    EXPECT_TRUE(pole<QLineEdit>("AdvEditRoz2")->text().isEmpty());

    QTest::mouseClick(pole<QAbstractButton>("ButtonZapisz"), Qt::LeftButton);
    EXPECT_TRUE(okno->Zapisano());
    // A saved record begins with the Code line, e.g. "Code=1000 Poradnia Chorób Wewnętrznych\r\n".
    EXPECT_TRUE(okno->Rekord().startsWith(QStringLiteral("Code=") + kPoradnia + QStringLiteral("\r\n")));
    EXPECT_EQ(okno->Refundacja(), QStringLiteral("Nie"));
}

TEST_F(TFormSkierowanieTest, CopiesAndEditsOpenNoPickerAndKind21HasTheLaboratory)
{
    const QString zapisany = QStringLiteral("Code=") + kPoradnia + QStringLiteral("\r\nTitle=Mój\r\nTresc=Moja\r\n");
    bool otwarty = false;
    // Runs at the processEvents below; no picker is open then, so otwarty must stay false.
    wPickerze([&] { otwarty = FormSlownikWybor->isVisible(); });
    otworz(10, -1, zapisany, true);
    okno->Timer1Timer();
    // A copy gets the kind's default title back but keeps the stored unit.
    EXPECT_EQ(pole<QLineEdit>("AdvEdittTytul")->text(), QStringLiteral("Skierowanie do pracowni specjalistycznej"));
    EXPECT_EQ(pole<QLineEdit>("AdvEditKodMiejsca")->text(), kPoradnia);
    okno->hide();
    otworz(10, 7, zapisany, false);
    okno->Timer1Timer();
    // Editing an existing referral (id 7, not a copy) keeps the stored title.
    EXPECT_EQ(pole<QLineEdit>("AdvEdittTytul")->text(), QStringLiteral("Mój"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(otwarty);
    okno->hide();

    otworz(21, -1, QString(), false);
    // Kind 21 fills the laboratory unit itself and opens on the tests tab.
    EXPECT_EQ(pole<QLineEdit>("AdvEditKodMiejsca")->text(), QStringLiteral("7100 Laboratorium"));
    EXPECT_EQ(pole<QTabWidget>("PageControl1")->currentWidget()->objectName(), QStringLiteral("TabSheetBadania"));
}

TEST_F(TFormSkierowanieTest, FailedCheckShowsItsMessageAndFocusesTheField)
{
    otworz(32, -1, QString(), false);
    // For kind 32 the first diagnosis is labelled as preliminary.
    EXPECT_EQ(pole<QWidget>("LabelRoz1")->property("text").toString(), QStringLiteral("Rozpoznanie wstępne"));
    pole<QLineEdit>("AdvEditKodMiejsca")->setText(QStringLiteral("4700 Oddział psychiatryczny"));
    pole<QLineEdit>("AdvEditRoz1")->setText(QStringLiteral("F20 Schizofrenia"));
    QTest::mouseClick(pole<QAbstractButton>("ButtonZapisz"), Qt::LeftButton);
    EXPECT_FALSE(okno->Zapisano());
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral(
                  "Popraw treść w polu [Treść skierowania].\r\nTreść nie może zawierać tekstów [za|bez]!")});
    // A failed check moves focus to the field it names and keeps the window open.
    EXPECT_EQ(okno->focusWidget(), pole<QWidget>("MemoTresc"));
    EXPECT_TRUE(okno->isVisible());

    pole<QPlainTextEdit>("MemoTresc")->setPlainText(QStringLiteral("Kieruję pacjenta."));
    DialogService::reset();
    QTest::mouseClick(pole<QAbstractButton>("ButtonZapisz"), Qt::LeftButton);
    // With the text fixed, the next check fails on the birthplace and switches to the psychiatric
    // tab.
    EXPECT_EQ(DialogService::shownTexts(), QStringList{QStringLiteral("Wypełnij pole [Miejsce urodzenia]!")});
    EXPECT_EQ(pole<QTabWidget>("PageControl1")->currentWidget()->objectName(),
              QStringLiteral("TabSheetSkierSzpitalPsych"));
}

TEST_F(TFormSkierowanieTest, EscapeKeepsTheWindowAndTheCloseBoxSavesNothing)
{
    otworz(10, 7, QStringLiteral("Code=1\r\nTitle=T\r\nTresc=x\r\nRozpoznanie1=I10 N\r\n"), false);
    QTest::mouseClick(pole<QAbstractButton>("ButtonZapisz"), Qt::LeftButton);
    ASSERT_TRUE(okno->Zapisano());
    // Reopening resets the saved flag, so the check after close shows only that closing saved
    // nothing.
    otworz(10, 7, okno->Rekord(), false);
    QTest::keyClick(okno.get(), Qt::Key_Escape);
    EXPECT_TRUE(okno->isVisible());
    okno->close();
    EXPECT_FALSE(okno->Zapisano());
}

TEST_F(TFormSkierowanieTest, RefundPanelFollowsPayerAndEntitlement)
{
    otworz(10, 7, QStringLiteral("refundacja=Nie\r\n"), false);
    auto *platnik = pole<QComboBox>("ComboBoxPlatnik");
    auto *numer = pole<QLineEdit>("EditRefundacjaDokument");
    // Without refund the payer box stays hidden.
    EXPECT_TRUE(platnik->isHidden());
    pole<QCheckBox>("CheckBoxRefundacja")->click();
    EXPECT_FALSE(platnik->isHidden());
    EXPECT_EQ(platnik->currentText(), QStringLiteral("NFZ"));
    // Ticking refund shows the payer with NFZ and entitlement X; the document number stays hidden.
    EXPECT_EQ(pole<QComboBox>("ComboBoxUprawnienia")->currentText(), QStringLiteral("X"));
    EXPECT_TRUE(numer->isHidden());

    platnik->setCurrentText(QStringLiteral("BE - Belgia"));
    // A foreign payer hides the entitlement and shows the document type and number.
    EXPECT_TRUE(pole<QComboBox>("ComboBoxUprawnienia")->isHidden());
    EXPECT_FALSE(pole<QComboBox>("ComboBoxTypDokumentu")->isHidden());
    EXPECT_FALSE(numer->isHidden());

    platnik->setCurrentText(QStringLiteral("KP - Karta Polaka"));
    EXPECT_TRUE(pole<QComboBox>("ComboBoxTypDokumentu")->isHidden());
    auto *siatka = pole<QWidget>("GroupBoxRefundacja")->layout();
    const int indeksNumeru = siatka->indexOf(numer);
    int wiersz, kolumna, w, k;
    // Row and column of the number field in the refund grid, compared with the payer's column
    // below.
    static_cast<QGridLayout *>(siatka)->getItemPosition(indeksNumeru, &wiersz, &kolumna, &w, &k);
    const int indeksPlatnika = siatka->indexOf(platnik);
    int wierszP, kolumnaP;
    static_cast<QGridLayout *>(siatka)->getItemPosition(indeksPlatnika, &wierszP, &kolumnaP, &w, &k);
    EXPECT_EQ(kolumna, kolumnaP) << "the number under the payer box";

    // A stored payer survives loading, also after a referral without refund.
    okno->hide();
    // The stored code "AT" is shown as its full line "AT - Austria" even after the previous
    // referral had no refund.
    otworz(10, 8, QStringLiteral("refundacja=Tak\r\nrefundacja_powod=AT\r\nrefundacja_dokument=9\r\n"), false);
    EXPECT_EQ(platnik->currentText(), QStringLiteral("AT - Austria"));
}

TEST_F(TFormSkierowanieTest, TestDeleteButtonFollowsTheCaret)
{
    // Stored tests are joined by "#$#" and load as one line each: "1 A", "2 B", "3 C".
    otworz(20, 7, QStringLiteral("Badania=1 A#$#2 B#$#3 C\r\n"), false);
    auto *badania = pole<QPlainTextEdit>("MemoBadania");
    auto *usun = pole<QAbstractButton>("SpeedButtonBadaniaUsun");
    QTextCursor kursor(badania->document()->findBlockByNumber(1));
    badania->setTextCursor(kursor);
    // The caret starts at block 1 and one step right puts it inside "2 B", which enables the
    // delete button.
    QTest::keyClick(badania, Qt::Key_Right);
    QCoreApplication::processEvents();
    ASSERT_TRUE(usun->isEnabled());
    QTest::mouseClick(usun, Qt::LeftButton);
    // Only the caret's line is removed.
    EXPECT_EQ(badania->toPlainText(), QStringLiteral("1 A\n3 C"));

    okno->hide();
    otworz(20, 7, QString(), false);
    // With no tests loaded, the delete button stays disabled.
    EXPECT_FALSE(usun->isEnabled());
}

TEST_F(TFormSkierowanieTest, StoredReceiverKeysAreSavedBack)
{
    const QString zapisany =
        QStringLiteral("Code=1\r\nTitle=T\r\nRozpoznanie1=I10 N\r\nRozpoznanie2=\r\nRozpoznanie1Strona=2\r\n"
                       "Rozpoznanie2Strona=3\r\nOdbiorcaPodmiotKod=2.3.1-\r\nOdbiorcaPodmiotName=Szpital\r\n"
                       "OdbiorcaPodmiotNumerKsiegi=000000001234\r\nOdbiorcaPodmiotTel=1\r\nOdbiorcaOsobaPrefix=dr\r\n"
                       "OdbiorcaOsobaImie=Jan\r\nOdbiorcaOsobaNazwisko=Nowak\r\nTresc=x#$#y\r\nBadania=\r\n"
                       "CelPorady=\r\nBadaniaWykonane=\r\nWynikiBadan=\r\nZalaczniki=\r\nrefundacja=Nie\r\n"
                       "refundacja_powod=\r\nrefundacja_uprawnienia=\r\nrefundacja_dokument=\r\n"
                       "refundacja_dokument_typ=\r\n");
    otworz(10, 7, zapisany, false);
    // A stored side of 2 shows as "Prawa".
    EXPECT_EQ(pole<QComboBox>("ComboBoxRozpozanie1Strona")->currentText(), QStringLiteral("Prawa"));
    QTest::mouseClick(pole<QAbstractButton>("ButtonZapisz"), Qt::LeftButton);
    ASSERT_TRUE(okno->Zapisano());
    // Every key, the receiver keys included, must come back with the same values and in the same
    // order.
    EXPECT_EQ(okno->Rekord(), zapisany);
}
