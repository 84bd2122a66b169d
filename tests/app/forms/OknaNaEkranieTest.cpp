// Every top-level window of the program fits a 1 280 x 800 screen at the default font: its
// smallest size and the size it opens at leave room for the window's title bar and borders, and
// no tool button is squeezed below its caption.
#include "app/forms/StartProgramu.h"
#include "app/forms/TFormPanelGlownyWystawianie.h"
#include "data/Globals.h"
#include "data/TDataModuleFak.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/OknoKomunikacjiP1.h"
#include "platform/widgets/OknoZajetosci.h"
#include "support/TrybTestowyDialogow.h"

#include <QApplication>
#include <QLayout>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The screen's available area less the window's title bar and borders.
constexpr int kSzerokosc = 1280 - 8;
constexpr int kWysokosc = 800 - 40;

struct Okno {
    const char *nazwa;
    std::function<QWidget *()> utworz;
};

void PrintTo(const Okno &o, std::ostream *os)
{
    *os << o.nazwa;
}

template <class T>
Okno okno(const char *nazwa)
{
    return {nazwa, [] { return static_cast<QWidget *>(new T); }};
}

// Every window of the start-up table, and those made outside it: the main panel and the busy windows.
std::vector<Okno> wszystkieOkna()
{
    std::vector<Okno> okna;
    for (const StartProgramu::OknoTabeli &o : StartProgramu::OknaTabeli())
        okna.push_back({o.klasa, o.utworz});
    for (const Okno &o : {okno<TFormPanelGlownyWystawianie>("TFormPanelGlownyWystawianie"),
                          okno<OknoKomunikacjiP1>("OknoKomunikacjiP1"),
                          okno<OknoZajetosci>("OknoZajetosci")})
        okna.push_back(o);
    return okna;
}

class OknaNaEkranie : public ::testing::TestWithParam<Okno>
{
protected:
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        gKonfiguracja.UstawDomyslne();
        DataModuleFak = new TDataModuleFak(gKonfiguracja.Ustawienia);
    }
    void TearDown() override
    {
        delete DataModuleFak;
        DataModuleFak = nullptr;
    }
};

TEST_P(OknaNaEkranie, FitsTheSmallScreen)
{
    std::unique_ptr<QWidget> w(GetParam().utworz());
    w->show();
    QApplication::processEvents();
    if (w->layout())
        w->layout()->activate();
    const QSize najmniejszy = w->minimumSize().expandedTo(w->minimumSizeHint());
    EXPECT_LE(najmniejszy.width(), kSzerokosc);
    EXPECT_LE(najmniejszy.height(), kWysokosc);
    // A maximised window takes the screen's area whatever its own size.
    if (!w->isMaximized()) {
        EXPECT_LE(w->width(), kSzerokosc) << "opens wider than the screen";
        EXPECT_LE(w->height(), kWysokosc) << "opens taller than the screen";
    }
    for (const QToolButton *b : w->findChildren<QToolButton *>()) {
        if (b->isVisible() && !b->text().isEmpty()) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << qPrintable(b->text()) << " is cut";
        }
    }
    w->hide();
}

INSTANTIATE_TEST_SUITE_P(KazdeOkno, OknaNaEkranie, ::testing::ValuesIn(wszystkieOkna()),
                         [](const ::testing::TestParamInfo<Okno> &i) { return std::string(i.param.nazwa); });

} // namespace
