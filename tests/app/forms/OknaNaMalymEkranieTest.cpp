// Every window of the program opens whole on a laptop's screen: 1 280 x 720 px of available area,
// as 1 920 x 1 080 at a scale of 1.5 gives (the ctest entry of this file starts the tests on such a
// screen). The window's frame, counted with a title bar and borders, and every button it shows lie
// on the screen, a button inside a scrolled area being reachable where that area is.
#include "OknaLaptopa.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace NaEkranieLaptopa;

// The screen's available area in the program's pixels.
const QSize kEkran(1280, 720);

class OknaNaMalymEkranie : public OknaLaptopa
{};

TEST_P(OknaNaMalymEkranie, WindowAndItsButtonsLieOnTheScreen)
{
    SprawdzNaEkranie(kEkran);
}

// A window whose contents scroll on this screen opens with the focus in the field its design gives
// it, else in its first field, as it does on a large screen: the first key typed lands there.
TEST_F(OknaNaMalymEkranie, WindowOpensWithTheFocusInItsField)
{
    const struct {
        Otwarcie okno;
        const char *pole;
    } okna[] = {
        {Lek("LekGotowy", "G"), "AdvEditNazwa"},
        {ZTabeli("TFormBazaLekow"), "AdvOfficeComboBoxNazwa"},
        {ZTabeli("TFormPacjentDodaj"), "AdvEditNazwaPesel"},
        {ZTabeli("TFormPulaDodaj"), "AdvEditNazwaNumer1"},
        {EdytorProfilu(), "AdvEditProfil"},
    };
    for (const auto &[okno, pole] : okna) {
        SCOPED_TRACE(okno.nazwa);
        okno.otworz([pole = pole](QWidget *w) {
            const QWidget *fokus = w->focusWidget();
            ASSERT_NE(fokus, nullptr);
            EXPECT_EQ(fokus->objectName().toStdString(), pole) << fokus->metaObject()->className();
        });
    }
}

INSTANTIATE_TEST_SUITE_P(KazdeOkno, OknaNaMalymEkranie, ::testing::ValuesIn(WszystkieOkna()),
                         [](const ::testing::TestParamInfo<Otwarcie> &i) { return i.param.nazwa; });

} // namespace
