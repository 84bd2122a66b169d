// Enter in a field of any window presses the button the window shows as its main action, or nothing:
// never a button Qt would make the default by itself (the first auto-default one, a file picker as
// often as not). A window with a main action lets every other button take Enter while it has the
// focus. Enter in an editable drop-down leaves the text typed as the field's value and never adds it
// to the list, where the next record would be offered it; leaving the field keeps that text too, or
// in a drop-down that takes only its entries gives the one entry it begins.
#include "OknaLaptopa.h"

#include "platform/widgets/DialogService.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace NaEkranieLaptopa;

// The windows with a main action, by the name they open under, and its button; every other window
// has none.
const std::map<std::string, std::string> kGlowne = {
    {"TFormaEmpty", "Button2"},
    {"TFormBadanieTyp", "Button3"},
    {"TFormLogin", "ButtonZapisz"},
    {"TFormPulaDodaj", "Button3"},
    {"TFormoprogramie", "Button4"},
    {"TFormPodsumowanieW", "Button3"},
    {"TFormPostepWydruku", "Button3"},
    {"TFormPytanie", "BitBtn2"},
    {"TFormReceptyZakres", "Button5"},
    {"TFormDrukowanieRecept", "ButtonDrukuj"},
    {"TFormSwiadczeniodawca", "Button3"},
    {"EdytorProfilu", "Button3"},
};

class KlawiszEnter : public OknaLaptopa
{};

TEST_P(KlawiszEnter, PressesTheMainActionOrNothing)
{
    const auto glowny = kGlowne.find(GetParam().nazwa);
    const std::string oczekiwany = glowny == kGlowne.end() ? std::string() : glowny->second;
    Otworz(GetParam(), [&](QWidget *okno) {
        std::string domyslne;
        for (const QPushButton *b : okno->findChildren<QPushButton *>()) {
            if (b->isDefault()) {
                domyslne += (domyslne.empty() ? "" : ", ") + b->objectName().toStdString();
            } else if (!oczekiwany.empty()) {
                EXPECT_TRUE(b->autoDefault()) << b->objectName().toStdString() << " takes no Enter while focused";
            }
        }
        EXPECT_EQ(domyslne, oczekiwany);
    });
}

TEST_P(KlawiszEnter, TypedTextNeverBecomesAListEntry)
{
    Otworz(GetParam(), [&](QWidget *okno) {
        for (const QComboBox *lista : okno->findChildren<QComboBox *>()) {
            if (lista->isEditable()) {
                EXPECT_EQ(lista->insertPolicy(), QComboBox::NoInsert) << lista->objectName().toStdString();
            }
        }
    });
}

// A text QTest can type: printable ASCII.
bool DoWpisania(const QString &tekst)
{
    return std::all_of(tekst.begin(), tekst.end(), [](QChar z) { return z.unicode() > u' ' && z.unicode() < 0x7f; });
}

// How many entries begin with the text, letter case aside; an entry listed twice counts once.
int Zaczynajace(const QComboBox *lista, const QString &poczatek)
{
    QSet<QString> wpisy;
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->itemText(i).startsWith(poczatek, Qt::CaseInsensitive))
            wpisy.insert(lista->itemText(i).toLower());
    }
    return int(wpisy.size());
}

// Text to type into the drop-down that some longer entry starts with and that is no entry itself,
// so a completion would lengthen it, paired with the value the field is to keep; with only one
// entry beginning so, that entry is the value of a drop-down that takes only its entries. Empty when
// no entry has such a start the tests can type.
std::pair<QString, QString> PoczatekWpisu(const QComboBox *lista, bool jednego)
{
    for (int i = 0; i < lista->count(); ++i) {
        const QString wpis = lista->itemText(i);
        for (qsizetype n = 1; n < wpis.size(); ++n) {
            const QString poczatek = wpis.left(n);
            if (!DoWpisania(poczatek) || lista->findText(poczatek, Qt::MatchFixedString) >= 0)
                continue;
            if (!jednego)
                return {poczatek, poczatek};
            if (Zaczynajace(lista, poczatek) == 1)
                return {poczatek, wpis};
        }
    }
    return {};
}

// The value read from a table by the window's name; none for a window the table lacks.
template <class T>
T DlaOkna(const std::map<std::string, T> &tabela, const std::string &okno)
{
    const auto w = tabela.find(okno);
    return w == tabela.end() ? T() : w->second;
}

// The drop-downs that take only the entries of their lists, by the window they are in: the profile
// editor's and the patient's branch.
const std::set<std::string> kListyProfilu = {"idRolaBiznesowa",
                                             "specjalizacja_1",
                                             "specjalizacja_2",
                                             "specjalizacja_3",
                                             "izba_praktyki",
                                             "zawodMedyczny",
                                             "AdvComboBoxAutorRefundacja"};
const std::map<std::string, std::set<std::string>> kTylkoZListy = {
    {"EdytorProfilu", kListyProfilu},
    {"TFormSwiadczeniodawca", kListyProfilu},
    {"TFormPacjentDodaj", {"AdvOfficeComboBoxOdzial"}},
};

// What a user does first in some windows to show the drop-downs they hide until then: the profile's
// issuer type shows its data tab; "Rpw" (the paper prescription's "psychotropowy") the amount in
// words and its unit; the own drug base its groups; a branch the patient's rights and "Inny
// identyfikator" the identifier's country; "eWUŚ" its domain and type. A step is a click on a check
// box, or "name=entry" for an entry chosen from a list.
const std::map<std::string, std::vector<std::string>> kOdsloniecie = {
    {"EdytorProfilu", {"AdvComboBoxTypUzytkownika=Praktyka lekarska"}},
    {"LekGotowy", {"AdvOfficeCheckBoxRpw"}},
    {"LekRecepturowy", {"AdvOfficeCheckBoxRpw"}},
    {"SrodekSpozywczy", {"AdvOfficeCheckBoxRpw"}},
    {"TFormBazaLekow", {"AdvOfficeCheckBoxWlasna"}},
    {"TFormDaneRecepty", {"AdvOfficeCheckBoxLekPsychotropowy"}},
    {"TFormPacjentDodaj", {"AdvOfficeComboBoxOdzial=07 - Mazowiecki", "CheckBoxInnyIdentyfikator"}},
    {"TFormUstawieniaProgramu", {"CheckBoxeWus"}},
};

// The editable drop-downs no user reaches in that window: the compounded drug's, on a tab the
// drug-line editor shows for that kind only; a medical device's unit of the amount in words (it has
// no "Rpw"); the referral's executor group, which the referral window never shows.
const std::set<std::string> kReceptura = {"AdvComboBoxRecepturaIlosc",
                                          "AdvComboBoxRecepturaIloscJednostka",
                                          "AdvComboBoxRecepturaPodsumowanie",
                                          "ComboBoxRecepturaOpakowaniePostac",
                                          "AdvComboBoxRecepturaOpakowanieLiczba"};
const std::map<std::string, std::set<std::string>> kNieosiagalne = {
    {"LekGotowy", kReceptura},
    {"SrodekSpozywczy", kReceptura},
    {"WyrobMedyczny",
     {"AdvComboBoxRecepturaIlosc",
      "AdvComboBoxRecepturaIloscJednostka",
      "AdvComboBoxRecepturaPodsumowanie",
      "ComboBoxRecepturaOpakowaniePostac",
      "AdvComboBoxRecepturaOpakowanieLiczba",
      "AdvOfficeComboBoxJednostka"}},
    {"TFormSkierowanie", {"ComboBoxIzba"}},
};

// How many editable drop-downs the test types into in each window, 53 in all; none in any other.
// With the 17 above, every one of the 70 the windows hold (the preview's scale box aside).
const std::map<std::string, int> kWpisywane = {
    {"EdytorProfilu", 7},
    {"LekGotowy", 1},
    {"LekRecepturowy", 6},
    {"SrodekSpozywczy", 1},
    {"TFormBazaLekarzy", 4},
    {"TFormBazaLekow", 2},
    {"TFormBazaSwiadczeniodawcow", 3},
    {"TFormDaneLeku", 6},
    {"TFormDaneRecepty", 3},
    {"TFormDrukowanieRecept", 1},
    {"TFormLekDodaj", 1},
    {"TFormLekarzDodaj", 1},
    {"TFormPacjentDodaj", 4},
    {"TFormReceptyZakres", 1},
    {"TFormSkierowanie", 1},
    {"TFormSlownikEdycja", 1},
    {"TFormSwiadczeniodawca", 7},
    {"TFormUstawieniaProgramu", 3},
};

// The window active, as the window system makes it once the windows shown and the lists closed have
// been dealt with (the offscreen platform gives a window back nothing as a list over it closes).
void Aktywuj(QWidget *okno)
{
    Uloz();
    QApplication::setActiveWindow(okno);
    ASSERT_TRUE(okno->isActiveWindow());
}

// Where the user's keys go: into a list that is open, else to the focused widget.
QWidget *Klawiatura()
{
    if (QWidget *otwarta = QApplication::activePopupWidget())
        return otwarta->focusWidget() ? otwarta->focusWidget() : otwarta;
    return QApplication::focusWidget();
}

// The control brought into view as a user does it: a click on the tab of every page it lies on, the
// outer ones first, then each scrolled area around it scrolled to it.
void Odslon(QWidget *kontrolka)
{
    std::vector<std::pair<QTabWidget *, int>> strony;
    for (QWidget *rodzic = kontrolka->parentWidget(); rodzic; rodzic = rodzic->parentWidget()) {
        auto *zakladki = qobject_cast<QTabWidget *>(rodzic);
        for (int i = 0; zakladki && i < zakladki->count(); ++i) {
            if (zakladki->widget(i)->isAncestorOf(kontrolka))
                strony.insert(strony.begin(), {zakladki, i});
        }
    }
    for (const auto &[zakladki, i] : strony) {
        if (zakladki->currentIndex() != i && zakladki->isTabVisible(i) && zakladki->tabBar()->isVisible())
            QTest::mouseClick(zakladki->tabBar(), Qt::LeftButton, {}, zakladki->tabBar()->tabRect(i).center());
    }
    Uloz();
    for (QWidget *rodzic = kontrolka->parentWidget(); rodzic; rodzic = rodzic->parentWidget()) {
        if (auto *obszar = qobject_cast<QScrollArea *>(rodzic))
            obszar->ensureWidgetVisible(kontrolka);
    }
}

// Clicks into the field, once it is in view; true when the field then has the focus.
bool Kliknij(QWidget *pole)
{
    Odslon(pole);
    if (!pole->isVisible() || !pole->isEnabled())
        return false;
    if (auto *lista = qobject_cast<QComboBox *>(pole); lista && lista->isEditable())
        QTest::mouseClick(lista->lineEdit(), Qt::LeftButton);
    else if (auto *pudelko = qobject_cast<QCheckBox *>(pole))
        // A wide check box takes clicks on its box and its text only.
        QTest::mouseClick(pudelko, Qt::LeftButton, {}, QPoint(6, pudelko->height() / 2));
    else
        QTest::mouseClick(pole, Qt::LeftButton);
    return QApplication::focusWidget() == pole;
}

// A user's step of kOdsloniecie.
void Krok(QWidget *okno, const std::string &krok)
{
    SCOPED_TRACE(krok);
    const QString tekst = QString::fromStdString(krok);
    const QString nazwa = tekst.section(u'=', 0, 0);
    auto *kontrolka = okno->findChild<QWidget *>(nazwa);
    ASSERT_NE(kontrolka, nullptr);
    auto *lista = qobject_cast<QComboBox *>(kontrolka);
    if (!lista) {
        ASSERT_TRUE(Kliknij(kontrolka));
        return;
    }
    const int wpis = lista->findText(tekst.section(u'=', 1));
    ASSERT_GE(wpis, 0);
    Kliknij(lista);
    if (!lista->view()->isVisible())
        QTest::keyClick(Klawiatura(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(lista->view()->isVisible());
    for (int i = 0; i < lista->count() && lista->view()->currentIndex().row() < wpis; ++i)
        QTest::keyClick(Klawiatura(), Qt::Key_Down);
    QTest::keyClick(Klawiatura(), Qt::Key_Return);
    ASSERT_EQ(lista->currentIndex(), wpis);
    Aktywuj(okno);
}

// What the user types into an editable drop-down is its value as they leave it: the start of a longer
// entry is not completed to that entry, except in a drop-down that takes only its entries, where the
// start of one entry becomes that entry, told nothing. Each drop-down is reached as a user reaches it, with its page
// shown and a click into its field, and the keys go to the focused widget; the windows that hide some
// drop-downs until the user does something are first shown them so. The preview's scale box is left
// out: leaving it applies the text typed as the zoom, and it then shows the zoom applied (its own tests
// check what it took).
TEST_P(KlawiszEnter, TypedTextIsTheValueAsTheFieldIsLeft)
{
    const std::string &nazwa = GetParam().nazwa;
    if (nazwa == "TfrmPreview")
        GTEST_SKIP() << "the scale box shows the zoom it applied";
    Otworz(GetParam(), [&](QWidget *okno) {
        Aktywuj(okno);
        for (const std::string &krok : DlaOkna(kOdsloniecie, nazwa))
            Krok(okno, krok);
        const std::set<std::string> nieosiagalne = DlaOkna(kNieosiagalne, nazwa);
        const std::set<std::string> tylkoZListy = DlaOkna(kTylkoZListy, nazwa);
        int wpisane = 0;
        for (QComboBox *lista : okno->findChildren<QComboBox *>()) {
            const std::string pole = lista->objectName().toStdString();
            if (!lista->isEditable())
                continue;
            SCOPED_TRACE(pole);
            const bool osiagalna = Kliknij(lista);
            EXPECT_EQ(osiagalna, !nieosiagalne.contains(pole));
            if (!osiagalna)
                continue;
            ++wpisane;
            // A list with no start to type (empty until it drops down) is typed "1".
            auto [wpisany, wartosc] = PoczatekWpisu(lista, tylkoZListy.contains(pole));
            if (wpisany.isEmpty() && !tylkoZListy.contains(pole))
                wpisany = wartosc = QStringLiteral("1");
            ASSERT_FALSE(wpisany.isEmpty());
            DialogService::reset();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), wpisany);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_NE(QApplication::focusWidget(), lista) << "Tab left the field";
            EXPECT_EQ(lista->currentText().toStdString(), wartosc.toStdString()) << "typed " << wpisany.toStdString();
            EXPECT_EQ(DialogService::shownTexts().join(u'|').toStdString(), "");
        }
        EXPECT_EQ(wpisane, DlaOkna(kWpisywane, nazwa));
    });
}

INSTANTIATE_TEST_SUITE_P(KazdeOkno, KlawiszEnter, ::testing::ValuesIn(WszystkieOkna()),
                         [](const ::testing::TestParamInfo<Otwarcie> &i) { return i.param.nazwa; });

} // namespace
