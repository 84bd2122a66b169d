/*
 * Tests the profile window TFormSwiadczeniodawca against the BazaTestowa database: loading
 * e-prescription settings, switching the issuer type, refusing a save with its reason and moving
 * to the field named, passwords, picture copying, modes and Tab order. Each test loads a new
 * profile "nowy profil" and copies it into the window with przygotuj. Where the window must run
 * modally, pokaz queues steps that act inside exec and closes the window with Button4 if the steps
 * left it open. Saved values are read back from D_SWIAD with kolumna, and messages from
 * DialogService; pictures are copied into a temporary documents folder set in SetUp.
 */
#include "registers/forms/TFormSwiadczeniodawca.h"

#include "support/BazaTestowa.h"
#include "data/Globals.h"
#include "data/ReceptaParamZestawy.h"
#include "platform/widgets/DialogService.h"
#include "registers/HasloProfilu.h"
#include "registers/ZapisProfilu.h"
#include "support/KolkoMyszy.h"
#include "support/TrybTestowyDialogow.h"
#include "support/ZachowanaWartosc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <iterator>
#include <string>

namespace {

// A type-1 record that passes every check.
UstawieniaERecepty jednostka()
{
    UstawieniaERecepty u;
    u.typ = 1;
    // Several keys are the object names of the widgets they load into, such as "zawodMedyczny";
    // the OID is the fixed prefix followed by "77".
    u.pola = {
        {"idLokalnePodmiotu", ZapisProfilu::PrefiksOid() + "77"},
        {"nrKsiegiRejestrowej", "000000001234"},
        {"nrKsiegiRejestrowejNumer", "001"},
        {"idRolaBiznesowa", "LEKARZ_LEK_DENTYSTA_FELCZER"},
        {"idPracownikaExt", "1234567"},
        {"imie1Pracownik", "Anna"},
        {"nazwiskoPracownik", "Nowak"},
        {"zawodMedyczny", "LEK-Lekarz"},
        {"AdvComboBoxAutorRefundacja", "X - brak refundacji (wszystkie recepty nierefundowane)"},
        {"nazwa_p", "Szpital"},
        {"numerRegon_p", "12345678901234"},
        {"tel_p", "221234567"},
        {"AdvEditNazwaJedKom", "Poradnia"},
        {"miasto", "Łódź"},
        {"kod_pocztowy", "90-001"},
        {"ulica", "Piotrkowska"},
        {"numerDomu", "1"},
    };
    return u;
}

} // namespace

class SwiadczeniodawcaFormTest : public BazaTestowa
{
protected:
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        BazaTestowa::SetUp();
        ASSERT_TRUE(dokumenty.isValid());
        // Trailing slash, since the tests join file names to the folder by plain concatenation.
        gKonfiguracja.Foldery.FolderDokumentow = dokumenty.path() + QLatin1Char('/');
        okno = std::make_unique<TFormSwiadczeniodawca>();
        // The window takes its set names from this function rather than from the program's sets;
        // the last test builds its own window without it.
        okno->NazwyZestawow = [] { return QStringList{QStringLiteral("Zestaw B"), QStringLiteral("Domyślny")}; };
        profil.PROFIL_NAZWA = QStringLiteral("nowy profil");
        EXPECT_TRUE(modul->WczytajProfil(profil, -1, true));
        // The loaded profile must have an id, which kolumna uses to find its row.
        ASSERT_NE(profil.ids, -1);
    }
    void TearDown() override
    {
        okno.reset();
        // Cleared, so that nothing later copies into the removed temporary folder.
        gKonfiguracja.Foldery.FolderDokumentow.clear();
        BazaTestowa::TearDown();
    }

    template <typename T>
    T *w(const char *nazwa)
    {
        T *k = okno->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }
    void przygotuj(int tryb = 1, bool naPuli = false)
    {
        // The fixture's profil is copied in at each call, so a test changes profil first and then
        // calls przygotuj.
        okno->Logika().Profil = profil;
        okno->Przygotuj(false, false, naPuli, tryb);
    }
    // Runs the steps inside the modal loop; a step that does not close the window ends with "Zamknij".
    int pokaz(const std::function<void()> &kroki)
    {
        // With okno as the timer's context, the steps are dropped if the window is destroyed
        // first.
        QTimer::singleShot(0, okno.get(), [this, kroki] {
            kroki();
            if (okno->isVisible())
                QTest::mouseClick(w<QPushButton>("Button4"), Qt::LeftButton);
        });
        // Accepted only if a save in the steps closed the window; closing with Button4 gives
        // Rejected.
        return okno->exec();
    }
    // isHidden is used rather than isVisible, so the check also works before the window is shown.
    bool widoczna(const char *nazwa) { return !w<QWidget>(nazwa)->isHidden(); }
    QString kolumna(const char *nazwa)
    {
        Zapytanie q(&modul->ADOBaza);
        // Reads the saved row, not the window, so it shows what a save stored.
        EXPECT_TRUE(q.wykonaj(QStringLiteral("select * from D_SWIAD where ids=?"), {profil.ids}));
        return q.tekst(QString::fromLatin1(nazwa));
    }

    QTemporaryDir dokumenty;
    std::unique_ptr<TFormSwiadczeniodawca> okno;
    _ReceptaWystawcaInfo profil;
};

TEST_F(SwiadczeniodawcaFormTest, StoredTextThatIsNoItemIsShownAsTyped)
{
    UstawieniaERecepty u = jednostka();
    // A stored profession that is not one of the drop-down's items still shows as the stored text.
    u.pola[QStringLiteral("zawodMedyczny")] = QStringLiteral("Lekarz weterynarii");
    profil.ereceptadane = u.Zbuduj();
    przygotuj();
    EXPECT_EQ(okno->Logika().TypWystawcy, 1);
    EXPECT_EQ(w<QComboBox>("zawodMedyczny")->currentText(), QStringLiteral("Lekarz weterynarii"));
    EXPECT_EQ(w<QComboBox>("AdvComboBoxAutorRefundacja")->currentText(),
              QStringLiteral("X - brak refundacji (wszystkie recepty nierefundowane)"));
    // The specialisation list keeps all of its 85 entries.
    EXPECT_EQ(w<QComboBox>("specjalizacja_1")->count(), 85);
}

TEST_F(SwiadczeniodawcaFormTest, EmptySettingsShowNoTypeAndOnlyCertificates)
{
    przygotuj();
    // Without settings no issuer type is chosen, so the practice tab is hidden and only the
    // certificate tab shows.
    EXPECT_EQ(w<QComboBox>("AdvComboBoxTypUzytkownika")->currentIndex(), -1);
    EXPECT_EQ(okno->Logika().TypWystawcy, -1);
    auto *strony = w<QTabWidget>("PageControlDaneWystawcy");
    EXPECT_FALSE(strony->isTabVisible(strony->indexOf(w<QWidget>("TabSheetDanePraktyki"))));
    EXPECT_TRUE(strony->isTabVisible(strony->indexOf(w<QWidget>("TabSheet1"))));
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("nowy profil"));
    w<QLineEdit>("AdvEditProfil")->setText(QStringLiteral("Gabinet"));
    // The title follows the profile name as it is typed.
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Gabinet"));
}

TEST_F(SwiadczeniodawcaFormTest, TypeSwitchKeepsTheAddressAndSwapsTheGroups)
{
    przygotuj();
    auto *typ = w<QComboBox>("AdvComboBoxTypUzytkownika");
    // Index 0 is the practice and index 1 the entity; each shows its own groups and labels, while
    // the address fields are shared.
    typ->setCurrentIndex(0);
    EXPECT_EQ(typ->currentText(), QStringLiteral("Praktyka lekarska"));
    auto *strony = w<QTabWidget>("PageControlDaneWystawcy");
    EXPECT_EQ(strony->tabText(strony->indexOf(w<QWidget>("TabSheetDanePraktyki"))),
              QStringLiteral("Dane praktyki medycznej"));
    EXPECT_TRUE(widoczna("izba_praktyki"));
    EXPECT_TRUE(widoczna("ulica_praktyki_miejsce_pracy"));
    EXPECT_FALSE(widoczna("AdvEditNazwaJedKom"));
    EXPECT_EQ(w<QLabel>("LabelRegonHint")->text(), QStringLiteral("należy podać 9 cyfr"));
    // Typed under the practice and read again under the entity, to show that the switch keeps it.
    w<QLineEdit>("miasto")->setText(QStringLiteral("Kraków"));

    typ->setCurrentIndex(1);
    EXPECT_EQ(strony->tabText(strony->indexOf(w<QWidget>("TabSheetDanePraktyki"))), QStringLiteral("Dane podmiotu"));
    EXPECT_FALSE(widoczna("izba_praktyki"));
    EXPECT_FALSE(widoczna("LabelMp"));
    EXPECT_FALSE(widoczna("ulica_praktyki_miejsce_pracy"));
    EXPECT_TRUE(widoczna("AdvEditNazwaJedKom"));
    EXPECT_TRUE(widoczna("AdvEditKomorkaKod"));
    EXPECT_EQ(w<QLabel>("LabelAdresRejPodmiotu")->text(), QStringLiteral("Adres podmiotu:"));
    EXPECT_EQ(w<QLabel>("lbl_nazwa_p")->text(), QStringLiteral("Nazwa podmiotu"));
    EXPECT_EQ(w<QLabel>("LabelRegonHint")->text(), QStringLiteral("należy podać 14 cyfr"));
    EXPECT_EQ(w<QLineEdit>("miasto")->text(), QStringLiteral("Kraków"));
}

TEST_F(SwiadczeniodawcaFormTest, MissingLayoutSetIsSavedAsDefault)
{
    // A profile on a set the window does not list is shown on "Domyślny" and saved with it.
    profil.receptaDrukZestaw = QStringLiteral("Usunięty");
    profil.receptaDrukWymiary = QStringLiteral("2");
    przygotuj();
    auto *parametry = w<QComboBox>("AdvOfficeComboBoxParametry");
    // "Domyślny" comes first although the names function gives it second.
    EXPECT_EQ(parametry->itemText(0), QStringLiteral("Domyślny"));
    EXPECT_EQ(parametry->currentText(), QStringLiteral("Domyślny"));
    // Dimension "2" selects item index 2, whose text is "Zestaw 3".
    EXPECT_EQ(w<QComboBox>("AdvOfficeComboBoxZestaw")->currentText(), QStringLiteral("Zestaw 3"));
    const int wynik = pokaz([&] {
        w<QLineEdit>("AdvEditNazwa1")->setText(QStringLiteral("Przychodnia"));
        QTest::mouseClick(w<QPushButton>("Button3"), Qt::LeftButton);
    });
    EXPECT_EQ(wynik, QDialog::Accepted);
    // The save replaces the missing set with "Domyślny" but keeps the dimension.
    EXPECT_EQ(kolumna("receptaDrukZestaw"), QStringLiteral("Domyślny"));
    EXPECT_EQ(kolumna("receptaDrukWymiary"), QStringLiteral("2"));
    EXPECT_EQ(kolumna("nazwa1"), QStringLiteral("Przychodnia"));
    // Even empty settings are written as a full record, here holding 16 line breaks.
    EXPECT_EQ(kolumna("ereceptadane").count(QStringLiteral("\r\n")), 16);
    EXPECT_EQ(okno->Logika().Profil.nazwa1, QStringLiteral("Przychodnia"));
}

TEST_F(SwiadczeniodawcaFormTest, RequiredFieldOnAHiddenTabStillRefusesTheSave)
{
    UstawieniaERecepty u = jednostka();
    u.pola.remove(QStringLiteral("tel_p"));
    profil.ereceptadane = u.Zbuduj();
    przygotuj();
    const int wynik = pokaz([&] {
        // The required telephone lies on a page that is not shown, and the check still reaches it.
        EXPECT_EQ(w<QTabWidget>("AdvOfficePager1")->currentWidget(), w<QWidget>("AdvOfficePagerOgolne"));
        QTest::mouseClick(w<QPushButton>("Button3"), Qt::LeftButton);
        // Refused, the window stays open; Button4 then closes it, hence Rejected.
        EXPECT_TRUE(okno->isVisible());
    });
    EXPECT_EQ(wynik, QDialog::Rejected);
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral("Ustawienia E-Recepty: Pole [Telefon] musi być wypełnione!")});
    // Nothing was stored.
    EXPECT_TRUE(kolumna("ereceptadane").isEmpty());
}

TEST_F(SwiadczeniodawcaFormTest, OidFailurePutsThePrefixAndAValidSaveWritesAHash)
{
    UstawieniaERecepty u = jednostka();
    u.pola[QStringLiteral("idLokalnePodmiotu")] = QStringLiteral("123");
    profil.ereceptadane = u.Zbuduj();
    // Mode 10 opens the window on the e-prescription page.
    przygotuj(10);
    const int wynik = pokaz([&] {
        // Ticking the box brings in the password pair, typed equal here.
        w<QCheckBox>("AdvOfficeCheckBoxKD")->click();
        w<QLineEdit>("AdvEditPass1KD")->setText(QStringLiteral("tajne"));
        w<QLineEdit>("AdvEditPass2KD")->setText(QStringLiteral("tajne"));
        // The first save is refused because "123" lacks the fixed prefix: the field is set to the
        // prefix, with the caret at its end and the focus in it.
        QTest::mouseClick(w<QPushButton>("Button3"), Qt::LeftButton);
        auto *oid = w<QLineEdit>("idLokalnePodmiotu");
        EXPECT_EQ(oid->text(), ZapisProfilu::PrefiksOid());
        EXPECT_EQ(oid->cursorPosition(), oid->text().size());
        EXPECT_EQ(okno->focusWidget(), oid);
        // Typed at the caret, "77" completes the OID to the one in jednostka.
        oid->insert(QStringLiteral("77"));
        QTest::mouseClick(w<QPushButton>("Button3"), Qt::LeftButton);
    });
    EXPECT_EQ(wynik, QDialog::Accepted);
    // The stored record equals the valid one exactly.
    EXPECT_EQ(kolumna("ereceptadane"), jednostka().Zbuduj());
    // The password column is checked through HasloProfilu::Zgodne, not compared as plain text.
    EXPECT_TRUE(HasloProfilu::Zgodne(QStringLiteral("tajne"), kolumna("pass")));
}

// A refused save moves to the field it names, also where the page's scroll left it out of view: the
// OID at the top of the practice's data, the street near the bottom.
TEST_F(SwiadczeniodawcaFormTest, RefusedSaveBringsTheFieldItNamesIntoView)
{
    const struct {
        const char *pole;
        const char *wartosc;
        bool przewinDoKonca; // the page scrolled away from the field
    } przypadki[] = {{"idLokalnePodmiotu", "123", true}, {"ulica", "", false}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.pole);
        UstawieniaERecepty u = jednostka();
        u.pola[QString::fromLatin1(p.pole)] = QString::fromLatin1(p.wartosc);
        profil.ereceptadane = u.Zbuduj();
        przygotuj(10);
        // A short window makes the practice page scroll, which the first check asserts.
        okno->resize(1200, 600);
        pokaz([&] {
            auto *przewijanie = w<QScrollArea>("ScrollAreaDanePraktyki")->verticalScrollBar();
            ASSERT_GT(przewijanie->maximum(), 0);
            przewijanie->setValue(p.przewinDoKonca ? przewijanie->maximum() : 0);
            auto *pole = w<QWidget>(p.pole);
            // Before the save the field is out of view.
            ASSERT_TRUE(pole->visibleRegion().isEmpty());
            QTest::mouseClick(w<QPushButton>("Button3"), Qt::LeftButton);
            EXPECT_EQ(okno->focusWidget(), pole);
            EXPECT_FALSE(pole->visibleRegion().isEmpty());
        });
        // Cleared for each case, so messages from the first case do not carry over.
        DialogService::reset();
    }
}

// A save refused for a field on a tab not shown brings that tab forward and focuses the field. The
// OID the refusal gives its fixed beginning back says what became of the number typed.
TEST_F(SwiadczeniodawcaFormTest, RefusedFieldOnAnotherTabShowsItsTabAndTakesTheFocus)
{
    UstawieniaERecepty u = jednostka();
    // "1.2.3" lacks the fixed prefix, so the refusal replaces it.
    u.pola[QStringLiteral("idLokalnePodmiotu")] = QStringLiteral("1.2.3");
    profil.ereceptadane = u.Zbuduj();
    przygotuj();
    pokaz([&] {
        auto *strony = w<QTabWidget>("AdvOfficePager1");
        ASSERT_EQ(strony->currentWidget(), w<QWidget>("AdvOfficePagerOgolne"));
        auto *daneWystawcy = w<QTabWidget>("PageControlDaneWystawcy");
        // Choosing the certificate tab hides the tab that holds the OID.
        daneWystawcy->setCurrentWidget(w<QWidget>("TabSheet1"));
        QTest::mouseClick(w<QPushButton>("Button3"), Qt::LeftButton);
        auto *oid = w<QLineEdit>("idLokalnePodmiotu");
        // The refusal brings forward both the outer page and the inner tab holding the OID.
        EXPECT_EQ(strony->currentWidget(), w<QWidget>("AdvOfficePageERecepty"));
        EXPECT_EQ(daneWystawcy->currentWidget(), w<QWidget>("TabSheetDanePraktyki"));
        EXPECT_EQ(okno->focusWidget(), oid);
        EXPECT_FALSE(oid->visibleRegion().isEmpty());
        EXPECT_EQ(oid->text(), ZapisProfilu::PrefiksOid());
    });
    ASSERT_EQ(DialogService::shownTexts().size(), 1);
    // The message ends with a note naming the number typed and the field; the whole message is
    // printed if the check fails.
    EXPECT_TRUE(DialogService::shownTexts().first().endsWith(
        QStringLiteral("\r\n\r\nWpisany numer „1.2.3” zastąpiono w polu [OID] stałym początkiem numeru – dopisz "
                       "do niego X.")))
        << qPrintable(DialogService::shownTexts().first());
}

// The profile's name and its password are refused on pages other than the one the user is on:
// each refusal brings its pages forward and focuses its field.
TEST_F(SwiadczeniodawcaFormTest, RefusedNameOrPasswordShowsItsPageAndTakesTheFocus)
{
    // The password cases name the inner page holding their field; the name case sets none, so only
    // the outer page and the focus are checked for it.
    const struct {
        const char *nazwa;
        const char *haslo1;
        const char *haslo2;
        const char *stronaUzytkownika; // the page of "Dane lekarza"'s pager the user left shown
        const char *komunikat;
        const char *pole;
        const char *strona; // the page of the inner pager the field lies on
    } przypadki[] = {
        {"", nullptr, nullptr, "AdvOfficePagePule", "Nazwa profilu nie może być pusta!", "AdvEditProfil", nullptr},
        {"Gabinet",
         "ab",
         "ab",
         "AdvOfficePageDaneLekarza",
         "Hasło powinno zawierać przynajmniej 3 znaki!",
         "AdvEditPass1KD",
         "AdvOfficePage1"},
        {"Gabinet",
         "tajne",
         "tajna",
         "AdvOfficePageDaneLekarza",
         "Błędne potwierdzenie hasła!",
         "AdvEditPass2KD",
         "AdvOfficePage1"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.pole);
        przygotuj();
        pokaz([&] {
            w<QLineEdit>("AdvEditProfil")->setText(QString::fromUtf8(p.nazwa));
            if (p.haslo1) {
                // Ticking the box brings in the password pair.
                w<QCheckBox>("AdvOfficeCheckBoxKD")->click();
                w<QLineEdit>("AdvEditPass1KD")->setText(QString::fromLatin1(p.haslo1));
                w<QLineEdit>("AdvEditPass2KD")->setText(QString::fromLatin1(p.haslo2));
            }
            auto *strony = w<QTabWidget>("AdvOfficePager1");
            auto *stronyLekarza = w<QTabWidget>("AdvOfficePager2");
            stronyLekarza->setCurrentWidget(w<QWidget>(p.stronaUzytkownika));
            // The user is left on the documents page, away from every field checked.
            strony->setCurrentWidget(w<QWidget>("AdvOfficePageDokumenty"));
            QTest::mouseClick(w<QPushButton>("Button3"), Qt::LeftButton);
            EXPECT_TRUE(okno->isVisible());
            // Every refusal brings the general page forward.
            EXPECT_EQ(strony->currentWidget(), w<QWidget>("AdvOfficePagerOgolne"));
            if (p.strona) {
                EXPECT_EQ(stronyLekarza->currentWidget(), w<QWidget>(p.strona));
            }
            EXPECT_EQ(okno->focusWidget(), w<QWidget>(p.pole));
        });
        EXPECT_EQ(DialogService::shownTexts(), QStringList{QString::fromUtf8(p.komunikat)});
        DialogService::reset();
    }
}

// Wheeled past while the focus is in another field, the drop-downs keep what was loaded, and
// "Zapisz" stores that.
TEST_F(SwiadczeniodawcaFormTest, WheelPastTheDropDownsKeepsWhatWasLoaded)
{
    profil.ereceptadane = jednostka().Zbuduj();
    // Mode 10, in a window short enough to scroll.
    przygotuj(10);
    okno->resize(1200, 600);
    const int wynik = pokaz([&] {
        auto *przewijanie = w<QScrollArea>("ScrollAreaDanePraktyki")->verticalScrollBar();
        ASSERT_GT(przewijanie->maximum(), 0);
        // The focus sits in the street field, so the drop-downs being wheeled over have no focus.
        w<QLineEdit>("ulica")->setFocus();
        const int polozenie = przewijanie->value();
        for (const char *nazwa : {"AdvComboBoxAutorRefundacja", "zawodMedyczny", "AdvComboBoxTypUzytkownika"}) {
            auto *lista = w<QComboBox>(nazwa);
            // Three wheel steps over each drop-down.
            for (int i = 0; i < 3; ++i)
                ObrotKolka(lista);
        }
        // The wheel moved the page, not the drop-downs.
        EXPECT_NE(przewijanie->value(), polozenie) << "the wheel scrolled the page";
        QTest::mouseClick(w<QPushButton>("Button3"), Qt::LeftButton);
    });
    EXPECT_EQ(wynik, QDialog::Accepted);
    // The saved record equals what was loaded.
    EXPECT_EQ(kolumna("ereceptadane"), jednostka().Zbuduj());
}

// "Refundacja Oddział NFZ" takes only an entry of its list: a code typed and left with Tab becomes its
// branch, which "Zapisz" stores; a start of several branches, or of none, is told as the field is
// left, naming the field, and stays for the user to mend.
TEST_F(SwiadczeniodawcaFormTest, ABranchTypedIsTheEntryItBeginsOrIsToldAsTheFieldIsLeft)
{
    UstawieniaERecepty u = jednostka();
    // The branch starts empty, so the typed cases set it.
    u.pola[QStringLiteral("AdvComboBoxAutorRefundacja")] = QString();
    profil.ereceptadane = u.Zbuduj();
    // Every message begins with this common part naming the field.
    const QString pole = QStringLiteral("Dla pola [Refundacja Oddział NFZ ] należy wybrać wartość z listy: ");
    const struct {
        const char *wpisany;
        const char *wartosc;
        QString powod; // told as the field is left
    } przypadki[] = {
        {"0", "0", pole + QStringLiteral("od „0” zaczyna się więcej niż jedna z nich.")},
        {"Z", "Z", pole + QStringLiteral("żadna z nich nie zaczyna się od „Z”.")},
        {"07", "07 - Mazowiecki", QString()},
    };
    przygotuj(10);
    const int wynik = pokaz([&] {
        // The window is made active so that clicks and Tab move the focus.
        QApplication::setActiveWindow(okno.get());
        auto *lista = w<QComboBox>("AdvComboBoxAutorRefundacja");
        for (const auto &p : przypadki) {
            SCOPED_TRACE(p.wpisany);
            DialogService::reset();
            // As the user scrolls to the field and clicks into it.
            w<QScrollArea>("ScrollAreaDanePraktyki")->ensureWidgetVisible(lista);
            QTest::mouseClick(lista->lineEdit(), Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), lista);
            // Ctrl+A selects what the box holds, so the typed text replaces it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(p.wpisany));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Lets the handling of leaving the field run before the checks.
            QCoreApplication::processEvents();
            // The focus moves on even when the entry is refused.
            EXPECT_NE(QApplication::focusWidget(), lista);
            EXPECT_EQ(lista->currentText(), QString::fromUtf8(p.wartosc));
            // A message, when there is one, comes as the field is left, not at the save.
            EXPECT_EQ(DialogService::shownTexts(), p.powod.isEmpty() ? QStringList() : QStringList{p.powod});
        }
        QTest::mouseClick(w<QPushButton>("Button3"), Qt::LeftButton);
    });
    // The last case left a valid branch, so the save succeeds; if it does not, the messages shown
    // are printed.
    EXPECT_EQ(wynik, QDialog::Accepted) << DialogService::shownTexts().join(u'|').toStdString();
    u.pola[QStringLiteral("AdvComboBoxAutorRefundacja")] = QStringLiteral("07 - Mazowiecki");
    EXPECT_EQ(kolumna("ereceptadane"), u.Zbuduj());
}

TEST_F(SwiadczeniodawcaFormTest, ShowPasswordsTwiceMasksAllAgain)
{
    przygotuj();
    const QStringList hasla = {
        QStringLiteral("CertTLSPass"), QStringLiteral("CertWSSPass"), QStringLiteral("CertUserPass")};
    // Button7 switches the three certificate password fields between shown and masked.
    auto *pokaz = w<QPushButton>("Button7");
    pokaz->click();
    for (const QString &n : hasla)
        EXPECT_EQ(okno->findChild<QLineEdit *>(n)->echoMode(), QLineEdit::Normal);
    pokaz->click();
    for (const QString &n : hasla)
        EXPECT_EQ(okno->findChild<QLineEdit *>(n)->echoMode(), QLineEdit::Password);
    // The third click shows them again; preparing the window must mask them once more.
    pokaz->click();
    przygotuj();
    for (const QString &n : hasla)
        EXPECT_EQ(okno->findChild<QLineEdit *>(n)->echoMode(), QLineEdit::Password);
}

TEST_F(SwiadczeniodawcaFormTest, PictureIsCopiedButNeverOverANonPicture)
{
    // The picture buttons copy the chosen file into the documents folder and show its bare name.
    przygotuj();
    QTemporaryDir inny;
    QImage obraz(4, 4, QImage::Format_RGB32);
    obraz.fill(Qt::red);
    const QString pieczatka = inny.filePath(QStringLiteral("pieczatka.jpg"));
    ASSERT_TRUE(obraz.save(pieczatka, "JPG"));
    // The open-file dialog returns this path.
    DialogService::scriptFileNames({pieczatka});
    w<QPushButton>("Button1")->click();
    EXPECT_EQ(w<QLineEdit>("AdvEditLog")->text(), QStringLiteral("pieczatka.jpg"));
    EXPECT_TRUE(QFile::exists(gKonfiguracja.Foldery.FolderDokumentow + QStringLiteral("pieczatka.jpg")));

    // A picture replaces a picture of that name.
    ASSERT_TRUE(obraz.save(inny.filePath(QStringLiteral("logo.png")), "PNG"));
    // A picture of the same name already in the folder is replaced.
    ASSERT_TRUE(obraz.save(gKonfiguracja.Foldery.FolderDokumentow + QStringLiteral("logo.png"), "PNG"));
    DialogService::scriptFileNames({inny.filePath(QStringLiteral("logo.png"))});
    w<QPushButton>("Button5")->click();
    EXPECT_EQ(w<QLineEdit>("AdvEditLogo")->text(), QStringLiteral("logo.png"));

    // A file named like the practice database is never replaced.
    const QString baza = gKonfiguracja.Foldery.FolderDokumentow + QStringLiteral("recepty.rec");
    // The folder's recepty.rec holds text, not a picture.
    ASSERT_TRUE(TestSupport::writeAll(baza, "dane praktyki"));
    ASSERT_TRUE(obraz.save(inny.filePath(QStringLiteral("recepty.rec")), "PNG"));
    DialogService::reset();
    DialogService::scriptFileNames({inny.filePath(QStringLiteral("recepty.rec"))});
    // Refused: the file keeps its content, the field keeps the last picture, and the message names
    // the source and the folder.
    w<QPushButton>("Button1")->click();
    EXPECT_EQ(TestSupport::readAll(baza), QByteArray("dane praktyki"));
    EXPECT_EQ(w<QLineEdit>("AdvEditLog")->text(), QStringLiteral("pieczatka.jpg"));
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral("Nie można skopiować pliku\n[") + inny.filePath(QStringLiteral("recepty.rec"))
                          + QStringLiteral("]\ndo folderu\n[") + gKonfiguracja.Foldery.FolderDokumentow + QStringLiteral("]")});

    // Button2 clears the picture field.
    w<QPushButton>("Button2")->click();
    EXPECT_TRUE(w<QLineEdit>("AdvEditLog")->text().isEmpty());
    // The filters of every file dialog opened go to FiltryZPowtorzonymWzorcem, which must return
    // none.
    EXPECT_EQ(TestSupport::FiltryZPowtorzonymWzorcem(DialogService::fileDialogFilters()), QStringList());
}

TEST_F(SwiadczeniodawcaFormTest, ModesSetThePagesOnActivation)
{
    // Przygotuj sets the mode's flags; the page shown is checked once the window is up.
    przygotuj(10);
    // Mode 10 sets OtworzERecepty and leaves Tryb at 1.
    EXPECT_TRUE(okno->Logika().OtworzERecepty);
    EXPECT_EQ(okno->Logika().Tryb, 1);
    pokaz([&] { EXPECT_EQ(w<QTabWidget>("AdvOfficePager1")->currentWidget(), w<QWidget>("AdvOfficePageERecepty")); });
    // Mode 4 on a pool: the first tab is titled "Recepty", the examinations and first doctor tabs
    // are hidden, the pools page shows and the name field is hidden.
    przygotuj(4, true);
    pokaz([&] {
        auto *p1 = w<QTabWidget>("AdvOfficePager1");
        auto *p2 = w<QTabWidget>("AdvOfficePager2");
        EXPECT_EQ(p1->currentWidget(), w<QWidget>("AdvOfficePagerOgolne"));
        EXPECT_EQ(p1->tabText(0), QStringLiteral("Recepty"));
        EXPECT_FALSE(p1->isTabVisible(p1->indexOf(w<QWidget>("AdvOfficePageBadania"))));
        EXPECT_FALSE(p2->isTabVisible(p2->indexOf(w<QWidget>("AdvOfficePage1"))));
        EXPECT_EQ(p2->currentWidget(), w<QWidget>("AdvOfficePagePule"));
        EXPECT_FALSE(w<QWidget>("AdvEditProfil")->isVisible());
    });
    przygotuj(3);
    // Mode 3 leaves no save button; isVisibleTo works without showing the window.
    EXPECT_FALSE(w<QWidget>("Button3")->isVisibleTo(okno.get()));
}

// An address typed with Tab from its first field lands in its own column: Tab goes down
// "Adres rejestrowy", then down "Adres miejsca pracy", then down the prescriber's home address.
TEST_F(SwiadczeniodawcaFormTest, TabGoesDownOneAddressColumnThenTheNext)
{
    const char *const pola[] = {"panstwo",
                                "kod_pocztowy",
                                "miasto",
                                "ulica",
                                "numerDomu",
                                "numerLokalu",
                                "panstwo_praktyki_miejsce_pracy",
                                "kod_pocztowy_praktyki_miejsce_pracy",
                                "miasto_praktyki_miejsce_pracy",
                                "ulica_praktyki_miejsce_pracy",
                                "numerDomu_praktyki_miejsce_pracy",
                                "numerLokalu_praktyki_miejsce_pracy",
                                "miasto_zamieszkania_wystawcy",
                                "kod_pocztowy_zamieszkania_wystawcy",
                                "ulica_zamieszkania_wystawcy",
                                "numerDomu_zamieszkania_wystawcy",
                                "numerLokalu_zamieszkania_wystawcy",
                                "numerTelefonu_zamieszkania_wystawcy"};
    przygotuj(10);
    pokaz([&] {
        QApplication::setActiveWindow(okno.get());
        // Keyboard focus needs the window active, and the wait is bounded by kCzekanieMs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get(), TestSupport::kCzekanieMs));
        // The practice type shows the work-place address column.
        w<QComboBox>("AdvComboBoxTypUzytkownika")->setCurrentIndex(0);
        // Clicking the first field starts the Tab chain there.
        QTest::mouseClick(w<QLineEdit>("panstwo"), Qt::LeftButton);
        for (int i = 0; i < static_cast<int>(std::size(pola)); ++i) {
            QWidget *fokus = QApplication::focusWidget();
            ASSERT_NE(fokus, nullptr);
            // Each field gets "w" and its index, so a jump out of order shows up as a value in the
            // wrong field.
            QTest::keyClicks(fokus, QStringLiteral("w%1").arg(i));
            QTest::keyClick(fokus, Qt::Key_Tab);
        }
        for (int i = 0; i < static_cast<int>(std::size(pola)); ++i)
            EXPECT_EQ(w<QLineEdit>(pola[i])->text().toStdString(), "w" + std::to_string(i)) << pola[i];
    });
}

TEST_F(SwiadczeniodawcaFormTest, LayoutSetNamesComeFromTheProgramsSets)
{
    // The global sets are replaced by an empty list for this test and restored when zachowane is
    // destroyed.
    const TestSupport::ZachowanaWartosc zachowane(gReceptaParamZestawy, _ReceptaParamZestawy());
    for (const char *nazwa : {"Zestaw Ż", "Domyślny", "Apteka"}) {
        _ReceptaParamSet zestaw;
        zestaw.Name = QString::fromUtf8(nazwa);
        gReceptaParamZestawy.Dodaj(zestaw);
    }
    // A window of its own, without NazwyZestawow, so its names come from gReceptaParamZestawy.
    TFormSwiadczeniodawca edytor;
    profil.receptaDrukZestaw = QStringLiteral("Zestaw Ż");
    edytor.Logika().Profil = profil;
    edytor.Przygotuj(false, false, false, 1);
    auto *parametry = edytor.findChild<QComboBox *>(QStringLiteral("AdvOfficeComboBoxParametry"));
    ASSERT_EQ(parametry->count(), 3);
    // The items are not in the order added: "Apteka", added last, comes first.
    EXPECT_EQ(parametry->itemText(0), QStringLiteral("Apteka"));
    EXPECT_EQ(parametry->currentText(), QStringLiteral("Zestaw Ż"));
}
