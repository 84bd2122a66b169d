/*
 * Tests the provider list TFormBazaSwiadczeniodawcow and the provider editor
 * TFormSwiadczeniodawcaDodaj against the test database. The list is checked for picking by double
 * click, filtering, commands on an empty list and deletion. The editor is checked for its REGON
 * check, saved columns, formatting keys and toolbar, and picture paths. Rows are created with
 * JednostkiWBazie::Dodaj, and both forms are separate windows from OknaTestowe. Questions, file
 * names, colours and fonts are scripted through DialogService.
 */
#include "support/BazaTestowa.h"
#include "data/JednostkiWBazie.h"
#include "platform/widgets/DialogService.h"
#include "registers/forms/TFormBazaSwiadczeniodawcow.h"
#include "registers/forms/TFormSwiadczeniodawcaDodaj.h"
#include "support/OknaTestowe.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

namespace {

class SwiadczeniodawcyOkna : public BazaTestowa
{
protected:
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        BazaTestowa::SetUp();
        okna.Osobne(FormSwiadczeniodawcaDodaj);
        okna.Osobne(FormBazaSwiadczeniodawcow);
    }

    void TearDown() override
    {
        okna.Zamknij();
        // Scripted answers and recorded dialogs are cleared so they cannot leak into the next
        // test.
        DialogService::reset();
        BazaTestowa::TearDown();
    }

    // Only the short name and the first name line are filled. The id is read from s.idj after
    // Dodaj, so Dodaj must have set it.
    int dodaj(const QString &skrot, const QString &linia)
    {
        DaneSwiadczeniodawcy s;
        s.nazwa_skrot = skrot;
        s.nazwa[0] = linia;
        EXPECT_TRUE(JednostkiWBazie::Dodaj(*modul, s));
        return s.idj;
    }

    template <typename T>
    static T *kontrolka(QWidget *okno, const char *nazwa)
    {
        T *k = okno->findChild<T *>(QString::fromLatin1(nazwa));
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a void function; a missing
        // name is reported and the null is still returned.
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }

    static void aktywuj(QWidget *okno)
    {
        okno->show();
        // Keyboard shortcuts reach a widget only in the active window, so the Ctrl+B test waits
        // for activation.
        QApplication::setActiveWindow(okno);
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno, TestSupport::kCzekanieMs));
    }

    OknaTestowe okna;
};

} // namespace

TEST_F(SwiadczeniodawcyOkna, PickerDoubleClickReturnsYesWithTheRowsId)
{
    dodaj(QStringLiteral("A"), QStringLiteral("Alfa"));
    const int b = dodaj(QStringLiteral("B"), QStringLiteral("Beta"));
    TFormBazaSwiadczeniodawcow *lista = FormBazaSwiadczeniodawcow;
    lista->UstawTrybWyboru(true);
    lista->show();
    EXPECT_TRUE(kontrolka<QPushButton>(lista, "AdvGlowButton2")->isVisible());
    auto *siatka = kontrolka<QTableView>(lista, "DBAdvGridNabywcy");
    ASSERT_EQ(siatka->model()->rowCount(), 2);
    const QRect komorka = siatka->visualRect(siatka->model()->index(1, SwiadczeniodawcyModel::Nazwa));
    // The single click selects the row, and the double click on the Nazwa cell then chooses it.
    // The window closes with mrYes and the chosen row's id and data.
    QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {}, komorka.center());
    QTest::mouseDClick(siatka->viewport(), Qt::LeftButton, {}, komorka.center());
    EXPECT_EQ(lista->result(), TFormBazaSwiadczeniodawcow::mrYes);
    EXPECT_EQ(lista->IdWybranego, b);
    EXPECT_EQ(lista->Wybrany.nazwa_skrot, QStringLiteral("B"));
}

TEST_F(SwiadczeniodawcyOkna, FilterBoxesEnterAndClearing)
{
    dodaj(QStringLiteral("A"), QStringLiteral("Alfa"));
    dodaj(QStringLiteral("B"), QStringLiteral("Beta"));
    TFormBazaSwiadczeniodawcow *lista = FormBazaSwiadczeniodawcow;
    lista->UstawTrybWyboru(false);
    lista->show();
    EXPECT_FALSE(kontrolka<QPushButton>(lista, "AdvGlowButton2")->isVisible());
    auto *nazwa = kontrolka<QComboBox>(lista, "AdvOfficeComboBoxNazwa");
    // Typing bet and pressing Enter leaves only Beta, so the filter ignores case.
    QTest::keyClicks(nazwa->lineEdit(), QStringLiteral("bet"));
    QTest::keyClick(nazwa->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(lista->Logika().Model().rowCount(), 1);
    const int przed = lista->Logika().LiczbaZapytan();
    QTest::mouseClick(kontrolka<QPushButton>(lista, "AdvGlowButton5"), Qt::LeftButton);
    EXPECT_TRUE(nazwa->currentText().isEmpty());
    // Clearing the box must run exactly one new query and show both rows again.
    EXPECT_EQ(lista->Logika().LiczbaZapytan(), przed + 1);
    EXPECT_EQ(lista->Logika().Model().rowCount(), 2);
}

TEST_F(SwiadczeniodawcyOkna, CommandsOnAnEmptyListDoNothing)
{
    TFormBazaSwiadczeniodawcow *lista = FormBazaSwiadczeniodawcow;
    lista->UstawTrybWyboru(true);
    lista->show();
    // On an empty list these three buttons act silently. Setting the default, AdvGlowButton6,
    // instead explains what to select and leaves the window open.
    for (const char *przycisk : {"AdvGlowButton3", "AdvGlowButton4", "AdvGlowButton2"})
        QTest::mouseClick(kontrolka<QPushButton>(lista, przycisk), Qt::LeftButton);
    EXPECT_TRUE(DialogService::shown().isEmpty());
    QTest::mouseClick(kontrolka<QPushButton>(lista, "AdvGlowButton6"), Qt::LeftButton);
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral("Wskaż świadczeniodawcę, który ma być domyślnym.")});
    EXPECT_TRUE(lista->isVisible());
}

TEST_F(SwiadczeniodawcyOkna, EditorUsedBeforeTheListStoresTheRowAndChecksTheRegon)
{
    TFormSwiadczeniodawcaDodaj *edytor = FormSwiadczeniodawcaDodaj;
    // -1 prepares a new row, before the list window has ever been used.
    ASSERT_TRUE(edytor->Przygotuj(-1));
    edytor->UstawRTF(nullptr, QStringLiteral("<b>NZOZ Zdrowie</b>\r\nul. Polna 1"), false);
    edytor->UstawKodMiejsca(QStringLiteral("01"));
    edytor->show();
    auto *regon = kontrolka<QLineEdit>(edytor, "AdvEdittNumerRegon");
    // Ten digits are typed but only nine kept. Under the REGON weights 8 9 2 3 4 5 6 7, 12345678
    // sums to 192, and 192 mod 11 is 5, so 123456786 is red and 123456785 black.
    QTest::keyClicks(regon, QStringLiteral("1234567861"));
    EXPECT_EQ(regon->text(), QStringLiteral("123456786"));
    EXPECT_EQ(regon->palette().color(QPalette::Text), QColor(Qt::red));
    QTest::mouseClick(kontrolka<QPushButton>(edytor, "Button3"), Qt::LeftButton);
    EXPECT_EQ(DialogService::shownTexts(), QStringList{QStringLiteral("Wypełnij poprawnie pole REGON!")});
    EXPECT_TRUE(edytor->isVisible());
    // The refusal must also put focus back on the REGON field.
    EXPECT_EQ(edytor->focusWidget(), regon) << "the refusal goes to its field";

    regon->setText(QStringLiteral("123456785"));
    EXPECT_EQ(regon->palette().color(QPalette::Text), QColor(Qt::black));
    kontrolka<QComboBox>(edytor, "AdvComboBoxDrukujZakres")->setCurrentIndex(2);
    QTest::keyClicks(kontrolka<QLineEdit>(edytor, "AdvEditNazwaSkrot"), QStringLiteral("Zdrowie"));
    QTest::mouseClick(kontrolka<QPushButton>(edytor, "Button3"), Qt::LeftButton);
    EXPECT_EQ(edytor->result(), QDialog::Accepted);
    // The RTF lines become nazwa1 and nazwa2 without markup, and umowa holds the REGON. The
    // combo's index 2 is stored in sw_drukuj_zakres, with kod 0.
    EXPECT_EQ(
        jednaWartosc(QStringLiteral("select nazwa1 || '/' || nazwa2 || '/' || umowa || '/' || kod_miejsca || '/' "
                                    "|| sw_drukuj_zakres || '/' || kod from DANE_JEDNOSTKI where nazwa_skrot = ?"),
                     {QStringLiteral("Zdrowie")})
            .toString(),
        QStringLiteral("NZOZ Zdrowie/ul. Polna 1/123456785/01/2/0"));
}

TEST_F(SwiadczeniodawcyOkna, CtrlBWrapsOnlyTheShortNameSelection)
{
    TFormSwiadczeniodawcaDodaj *edytor = FormSwiadczeniodawcaDodaj;
    ASSERT_TRUE(edytor->Przygotuj(-1));
    edytor->UstawRTF(nullptr, QStringLiteral("abc"), false);
    aktywuj(edytor);
    auto *tekst = kontrolka<QTextEdit>(edytor, "RichEditText");
    const QString rtfPrzed = edytor->PobierzRTF();
    tekst->setFocus();
    tekst->selectAll();
    QTest::keyClick(tekst, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(tekst, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(edytor->PobierzRTF(), rtfPrzed);

    auto *skrot = kontrolka<QLineEdit>(edytor, "AdvEditNazwaSkrot");
    skrot->setText(QStringLiteral("abcdef"));
    skrot->setFocus();
    skrot->setSelection(0, 3);
    QTest::keyClick(skrot, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(skrot->text(), QStringLiteral("<b>abc</b>def"));
    skrot->deselect();
    QTest::keyClick(skrot, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(skrot->text(), QStringLiteral("<b>abc</b>def"));
}

TEST_F(SwiadczeniodawcyOkna, ToolbarFormatsTheSelectionThroughTheDialogs)
{
    TFormSwiadczeniodawcaDodaj *edytor = FormSwiadczeniodawcaDodaj;
    ASSERT_TRUE(edytor->Przygotuj(-1));
    edytor->UstawRTF(nullptr, QStringLiteral("<b>ab</b>cd"), false);
    edytor->show();
    auto *tekst = kontrolka<QTextEdit>(edytor, "RichEditText");
    QTextCursor kursor = tekst->textCursor();
    kursor.setPosition(0);
    kursor.setPosition(1, QTextCursor::KeepAnchor);
    tekst->setTextCursor(kursor);
    // The selection is the first character, inside the bold run, so Bold shows checked; Center
    // shows checked as the block's alignment.
    EXPECT_TRUE(kontrolka<QToolButton>(edytor, "btnBold")->isChecked());
    EXPECT_TRUE(kontrolka<QToolButton>(edytor, "btnCenter")->isChecked());

    // The colour and font answer the next colour and font dialogs, so each must be scripted before
    // its button.
    DialogService::scriptColors({QColor(Qt::blue)});
    QTest::mouseClick(kontrolka<QToolButton>(edytor, "btnFontColor"), Qt::LeftButton);
    QFont czcionka(QStringLiteral("DejaVu Serif"), 14);
    DialogService::scriptFonts({czcionka});
    QTest::mouseClick(kontrolka<QToolButton>(edytor, "btnFont"), Qt::LeftButton);
    QTest::mouseClick(kontrolka<QToolButton>(edytor, "btnRight"), Qt::LeftButton);
    QTest::mouseClick(kontrolka<QToolButton>(edytor, "btnItalic"), Qt::LeftButton);

    // The check reads the first fragment of the first block in Pieczatka, where the selected
    // character lies.
    const QTextCharFormat f = edytor->Logika().Pieczatka.begin().begin().fragment().charFormat();
    EXPECT_EQ(f.foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(f.fontPointSize(), 14);
    EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(f.fontItalic());
    EXPECT_TRUE(edytor->Logika().Pieczatka.begin().blockFormat().alignment() & Qt::AlignRight);
}

TEST_F(SwiadczeniodawcyOkna, PicturePathsAndDeletionAfterTheQuestion)
{
    const int a = dodaj(QStringLiteral("A"), QStringLiteral("Alfa"));
    TFormSwiadczeniodawcaDodaj *edytor = FormSwiadczeniodawcaDodaj;
    ASSERT_TRUE(edytor->Przygotuj(a));
    edytor->show();
    // Button1 and Button6 consume the two scripted names in order. Button7 then clears the logo
    // field, so only the first path is stored, in logo, and logoSW is empty.
    DialogService::scriptFileNames({QStringLiteral("/tmp/pieczątka.jpg"), QStringLiteral("/tmp/logo.png")});
    QTest::mouseClick(kontrolka<QPushButton>(edytor, "Button1"), Qt::LeftButton);
    QTest::mouseClick(kontrolka<QPushButton>(edytor, "Button6"), Qt::LeftButton);
    EXPECT_EQ(kontrolka<QLineEdit>(edytor, "AdvEditPieczatka")->text(), QStringLiteral("/tmp/pieczątka.jpg"));
    EXPECT_EQ(kontrolka<QLineEdit>(edytor, "AdvEditLogo")->text(), QStringLiteral("/tmp/logo.png"));
    QTest::mouseClick(kontrolka<QPushButton>(edytor, "Button7"), Qt::LeftButton);
    EXPECT_TRUE(kontrolka<QLineEdit>(edytor, "AdvEditLogo")->text().isEmpty());
    QTest::mouseClick(kontrolka<QPushButton>(edytor, "Button3"), Qt::LeftButton);
    EXPECT_EQ(
        jednaWartosc(QStringLiteral("select logo || '|' || logoSW from DANE_JEDNOSTKI where idj = ?"), {a}).toString(),
        QStringLiteral("/tmp/pieczątka.jpg|"));

    TFormBazaSwiadczeniodawcow *lista = FormBazaSwiadczeniodawcow;
    lista->UstawTrybWyboru(false);
    lista->show();
    DialogService::reset();
    // With no answer scripted, the delete question is declined and the row stays.
    QTest::mouseClick(kontrolka<QPushButton>(lista, "AdvGlowButton4"), Qt::LeftButton);
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral("Czy chcesz usunąć wybranego świadczeniodawce?")});
    EXPECT_EQ(lista->Logika().Model().rowCount(), 1);
    DialogService::scriptAnswers({DialogService::Yes});
    QTest::mouseClick(kontrolka<QPushButton>(lista, "AdvGlowButton4"), Qt::LeftButton);
    EXPECT_EQ(lista->Logika().Model().rowCount(), 0);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from DANE_JEDNOSTKI")).toInt(), 0);
}
