// Every window of the program opens whole on a laptop's screen: 1 280 x 720 px of available area,
// as 1 920 x 1 080 at a scale of 1.5 gives (the ctest entry of this file starts the tests on such a
// screen). The window's frame, counted with a title bar and borders, and every button it shows lie
// on the screen, a button inside a scrolled area being reachable where that area is.
#include "OknaLaptopa.h"

#include "app/forms/StartProgramu.h"
#include "app/forms/TFormPanelGlownyWystawianie.h"
#include "platform/widgets/OknoKomunikacjiP1.h"
#include "platform/widgets/OknoZajetosci.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace NaEkranieLaptopa;

// The screen's available area in the program's pixels.
const QSize kEkran(1280, 720);

// Every window of the start-up table, the main panel and the busy windows as they first open,
// then the windows that grow with what they are opened for: the drug-line editor of each kind,
// the prescription window and the profile editor opened on a profile.
std::vector<Otwarcie> WszystkieOkna()
{
    std::vector<Otwarcie> okna;
    for (const StartProgramu::OknoTabeli &o : StartProgramu::OknaTabeli()) {
        // The prescription window shows only over a profile: it opens so below.
        if (std::string(o.klasa) == "TFormWystawRecepte")
            continue;
        okna.push_back(ZTabeli(o.klasa));
    }
    okna.push_back(Pokazane<TFormPanelGlownyWystawianie>("TFormPanelGlownyWystawianie"));
    okna.push_back(Pokazane<OknoKomunikacjiP1>("OknoKomunikacjiP1"));
    okna.push_back(Pokazane<OknoZajetosci>("OknoZajetosci"));
    okna.push_back(Lek("LekGotowy", "G"));
    okna.push_back(Lek("LekRecepturowy", "R"));
    okna.push_back(Lek("SrodekSpozywczy", "S"));
    okna.push_back(Lek("WyrobMedyczny", "W"));
    okna.push_back(OknoRecepty());
    okna.push_back(EdytorProfilu());
    return okna;
}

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
