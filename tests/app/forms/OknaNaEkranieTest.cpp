// Every top-level window of the program fits a 1 280 x 800 screen at the default font: its
// smallest size and the size it opens at leave room for the window's title bar and borders, and
// no tool button is squeezed below its caption.
#include "app/forms/TFormPanelGlownyWystawianie.h"
#include "app/forms/TFormUstawieniaProgramu.h"
#include "app/forms/TFormoprogramie.h"
#include "blanks/forms/TFormDrukRecept.h"
#include "blanks/forms/TFormReceptyZakres.h"
#include "data/Globals.h"
#include "data/TDataModuleFak.h"
#include "data/forms/TFormSlownikEdycja.h"
#include "data/forms/TFormSlownikWybor.h"
#include "edocs/forms/TFormSkierowanie.h"
#include "edocs/forms/TFormaEmpty.h"
#include "issuing/forms/TFormBazaLekow.h"
#include "issuing/forms/TFormDaneLeku.h"
#include "issuing/forms/TFormDaneRecepty.h"
#include "issuing/forms/TFormWystawRecepte.h"
#include "issuing/forms/TFormZalecenia.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/OknoKomunikacjiP1.h"
#include "platform/widgets/OknoZajetosci.h"
#include "printouts/forms/TFormDrukowanieRecept.h"
#include "printouts/forms/TFormPostepWydruku.h"
#include "printouts/forms/TFormPytanie.h"
#include "printouts/forms/TFormRaportGen.h"
#include "printouts/forms/TFormReceptyEdytor.h"
#include "printouts/forms/TfrmPreview.h"
#include "registers/forms/TFormBadanieTyp.h"
#include "registers/forms/TFormBazaLekarzy.h"
#include "registers/forms/TFormBazaPacjentow.h"
#include "registers/forms/TFormBazaSwiadczeniodawcow.h"
#include "registers/forms/TFormImportCSV.h"
#include "registers/forms/TFormLekDodaj.h"
#include "registers/forms/TFormLekarzDodaj.h"
#include "registers/forms/TFormLogin.h"
#include "registers/forms/TFormObliczSubChemiczna.h"
#include "registers/forms/TFormPacjentDodaj.h"
#include "registers/forms/TFormPodsumowanieW.h"
#include "registers/forms/TFormPulaDodaj.h"
#include "registers/forms/TFormSwiadczeniodawca.h"
#include "registers/forms/TFormSwiadczeniodawcaDodaj.h"

#include <QApplication>
#include <QLayout>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

const Okno kOkna[] = {
    okno<TFormPanelGlownyWystawianie>("TFormPanelGlownyWystawianie"),
    okno<TFormLogin>("TFormLogin"),
    okno<TFormUstawieniaProgramu>("TFormUstawieniaProgramu"),
    okno<TFormoprogramie>("TFormoprogramie"),
    okno<TFormDrukRecept>("TFormDrukRecept"),
    okno<TFormPodsumowanieW>("TFormPodsumowanieW"),
    okno<TFormPostepWydruku>("TFormPostepWydruku"),
    okno<TFormReceptyZakres>("TFormReceptyZakres"),
    okno<TFormSlownikEdycja>("TFormSlownikEdycja"),
    okno<TFormSlownikWybor>("TFormSlownikWybor"),
    okno<TFormSkierowanie>("TFormSkierowanie"),
    okno<TFormaEmpty>("TFormaEmpty"),
    okno<TFormBazaLekow>("TFormBazaLekow"),
    okno<TFormDaneLeku>("TFormDaneLeku"),
    okno<TFormDaneRecepty>("TFormDaneRecepty"),
    okno<TFormWystawRecepte>("TFormWystawRecepte"),
    okno<TFormZalecenia>("TFormZalecenia"),
    okno<TFormDrukowanieRecept>("TFormDrukowanieRecept"),
    okno<TFormPytanie>("TFormPytanie"),
    okno<TFormRaportGen>("TFormRaportGen"),
    okno<TFormReceptyEdytor>("TFormReceptyEdytor"),
    okno<TfrmPreview>("TfrmPreview"),
    okno<TFormBadanieTyp>("TFormBadanieTyp"),
    okno<TFormBazaLekarzy>("TFormBazaLekarzy"),
    okno<TFormBazaPacjentow>("TFormBazaPacjentow"),
    okno<TFormBazaSwiadczeniodawcow>("TFormBazaSwiadczeniodawcow"),
    okno<TFormImportCSV>("TFormImportCSV"),
    okno<TFormLekDodaj>("TFormLekDodaj"),
    okno<TFormLekarzDodaj>("TFormLekarzDodaj"),
    okno<TFormObliczSubChemiczna>("TFormObliczSubChemiczna"),
    okno<TFormPacjentDodaj>("TFormPacjentDodaj"),
    okno<TFormPulaDodaj>("TFormPulaDodaj"),
    okno<TFormSwiadczeniodawca>("TFormSwiadczeniodawca"),
    okno<TFormSwiadczeniodawcaDodaj>("TFormSwiadczeniodawcaDodaj"),
    okno<OknoKomunikacjiP1>("OknoKomunikacjiP1"),
    okno<OknoZajetosci>("OknoZajetosci"),
};

class OknaNaEkranie : public ::testing::TestWithParam<Okno>
{
protected:
    void SetUp() override
    {
        DialogService::setTestMode(true);
        DialogService::reset();
        gKonfiguracja.UstawDomyslne();
        DataModuleFak = new TDataModuleFak;
    }
    void TearDown() override
    {
        delete DataModuleFak;
        DataModuleFak = nullptr;
        DialogService::reset();
        DialogService::setTestMode(false);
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
    for (const QToolButton *b : w->findChildren<QToolButton *>())
        if (b->isVisible() && !b->text().isEmpty())
            EXPECT_GE(b->width(), b->sizeHint().width()) << qPrintable(b->text()) << " is cut";
    w->hide();
}

INSTANTIATE_TEST_SUITE_P(KazdeOkno, OknaNaEkranie, ::testing::ValuesIn(kOkna),
                         [](const ::testing::TestParamInfo<Okno> &i) { return std::string(i.param.nazwa); });

} // namespace
