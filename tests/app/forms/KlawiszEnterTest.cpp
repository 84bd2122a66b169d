// Enter in a field of any window presses the button the window shows as its main action, or nothing:
// never a button Qt would make the default by itself (the first auto-default one, a file picker as
// often as not). A window with a main action lets every other button take Enter while it has the
// focus. Enter in an editable drop-down leaves the text typed as the field's value and never adds it
// to the list, where the next record would be offered it; leaving the field keeps that text too.
#include "OknaLaptopa.h"

#include "platform/widgets/PolePoOdmowie.h"
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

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

// Text to type into the drop-down that some longer entry starts with and that is no entry itself,
// so a completion would lengthen it; empty when no entry has such a start the tests can type.
QString PoczatekDluzszegoWpisu(const QComboBox *lista)
{
    for (int i = 0; i < lista->count(); ++i) {
        const QString wpis = lista->itemText(i);
        for (qsizetype n = 1; n < wpis.size(); ++n) {
            const QString poczatek = wpis.left(n);
            const bool doWpisania = std::all_of(
                poczatek.begin(), poczatek.end(), [](QChar z) { return z.unicode() > u' ' && z.unicode() < 0x7f; });
            if (doWpisania && lista->findText(poczatek, Qt::MatchFixedString) < 0)
                return poczatek;
        }
    }
    return {};
}

// What the user types into an editable drop-down is its value as they leave it: the start of a longer
// entry is not completed to that entry. The preview's scale box is left out: leaving it applies the
// text typed as the zoom, and it then shows the zoom applied (its own tests check what it took).
TEST_P(KlawiszEnter, TypedTextIsTheValueAsTheFieldIsLeft)
{
    if (GetParam().nazwa == "TfrmPreview")
        GTEST_SKIP() << "the scale box shows the zoom it applied";
    Otworz(GetParam(), [&](QWidget *okno) {
        QApplication::setActiveWindow(okno);
        ASSERT_TRUE(okno->isActiveWindow());
        for (QComboBox *lista : okno->findChildren<QComboBox *>()) {
            const QString wpisany = PoczatekDluzszegoWpisu(lista);
            if (!lista->isEditable() || wpisany.isEmpty())
                continue;
            PolePoOdmowie::Pokaz(lista);
            if (QApplication::focusWidget() != lista)
                continue; // hidden or disabled in this window's state
            QTest::keyClick(lista, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(lista, wpisany);
            QTest::keyClick(lista, Qt::Key_Tab);
            EXPECT_EQ(lista->currentText().toStdString(), wpisany.toStdString()) << lista->objectName().toStdString();
        }
    });
}

INSTANTIATE_TEST_SUITE_P(KazdeOkno, KlawiszEnter, ::testing::ValuesIn(WszystkieOkna()),
                         [](const ::testing::TestParamInfo<Otwarcie> &i) { return i.param.nazwa; });

} // namespace
