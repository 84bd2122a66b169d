// Enter in a field of any window presses the button the window shows as its main action, or nothing:
// never a button Qt would make the default by itself (the first auto-default one, a file picker as
// often as not). A window with a main action lets every other button take Enter while it has the
// focus. Enter in an editable drop-down leaves the text typed as the field's value and never adds it
// to the list, where the next record would be offered it.
#include "OknaLaptopa.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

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
    bool sprawdzone = false;
    GetParam().otworz([&](QWidget *okno) {
        sprawdzone = true;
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
    EXPECT_TRUE(sprawdzone);
}

TEST_P(KlawiszEnter, TypedTextNeverBecomesAListEntry)
{
    bool sprawdzone = false;
    GetParam().otworz([&](QWidget *okno) {
        sprawdzone = true;
        for (const QComboBox *lista : okno->findChildren<QComboBox *>()) {
            if (lista->isEditable()) {
                EXPECT_EQ(lista->insertPolicy(), QComboBox::NoInsert) << lista->objectName().toStdString();
            }
        }
    });
    EXPECT_TRUE(sprawdzone);
}

INSTANTIATE_TEST_SUITE_P(KazdeOkno, KlawiszEnter, ::testing::ValuesIn(WszystkieOkna()),
                         [](const ::testing::TestParamInfo<Otwarcie> &i) { return i.param.nazwa; });

} // namespace
