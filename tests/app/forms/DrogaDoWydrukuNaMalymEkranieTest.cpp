// The way to a printed prescription on the smallest laptop's screen: 910 x 512 px of available
// area, as 1 366 x 768 at a scale of 1.5 gives (the ctest entry of this file starts the tests on
// such a screen). The main window, the patient list, the prescription window, the prescription's
// and the drug line's editors and "Podgląd wydruku" each have every button in reach.
#include "OknaLaptopa.h"

#include "app/forms/TFormPanelGlownyWystawianie.h"

#include <QAbstractScrollArea>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace NaEkranieLaptopa;

const QSize kEkranMalegoLaptopa(910, 512);

std::vector<Otwarcie> OknaDrogiDoWydruku()
{
    return {Pokazane<TFormPanelGlownyWystawianie>("TFormPanelGlownyWystawianie"),
            ZTabeli("TFormBazaPacjentow"),
            OknoRecepty(),
            ZTabeli("TFormDaneRecepty"),
            Lek("LekGotowy", "G"),
            PodgladWydruku()};
}

class DrogaDoWydrukuNaMalymEkranie : public OknaLaptopa
{};

TEST_P(DrogaDoWydrukuNaMalymEkranie, WindowAndItsButtonsLieOnTheScreen)
{
    SprawdzNaEkranie(kEkranMalegoLaptopa);
}

// "Drukuj" and "Zamknij" stay below the options that scroll, in view as the window opens.
TEST_F(DrogaDoWydrukuNaMalymEkranie, PrintAndCloseAreInViewBelowTheScrolledOptions)
{
    bool sprawdzone = false;
    PodgladWydruku().otworz([&sprawdzone](QWidget *okno) {
        SprawdzOkno(okno, kEkranMalegoLaptopa);
        const QRect ekran = okno->screen()->availableGeometry();
        for (const char *nazwa : {"ButtonDrukuj", "Button3"}) {
            const auto *przycisk = okno->findChild<QPushButton *>(QString::fromLatin1(nazwa));
            ASSERT_NE(przycisk, nullptr) << nazwa;
            EXPECT_EQ(przycisk->window(), okno);
            EXPECT_TRUE(przycisk->isVisible()) << nazwa;
            for (const QWidget *w = przycisk->parentWidget(); w != okno; w = w->parentWidget())
                EXPECT_EQ(qobject_cast<const QAbstractScrollArea *>(w), nullptr)
                    << nazwa << " scrolls with the options";
            EXPECT_TRUE(ekran.contains(QRect(przycisk->mapToGlobal(QPoint(0, 0)), przycisk->size()))) << nazwa;
        }
        sprawdzone = true;
    });
    EXPECT_TRUE(sprawdzone);
}

INSTANTIATE_TEST_SUITE_P(OknoDrogi, DrogaDoWydrukuNaMalymEkranie, ::testing::ValuesIn(OknaDrogiDoWydruku()),
                         [](const ::testing::TestParamInfo<Otwarcie> &i) { return i.param.nazwa; });

} // namespace
