// The previews that show a picture of a page, on a laptop's screen at a scale of 1.5 (the ctest
// entry of this file starts the tests on such a screen): the picture is made in the screen's own
// pixels and shown one to one, not made in the window's pixels and enlarged.
#include "app/forms/StartProgramu.h"
#include "app/forms/TFormUstawieniaProgramu.h"
#include "data/Globals.h"
#include "data/ZestawDomyslny.h"
#include "fakes/DrukarkiFake.h"
#include "printouts/forms/TFormDrukowanieRecept.h"
#include "printouts/forms/TFormPytanie.h"
#include "printouts/forms/TFormReceptyEdytor.h"
#include "support/OknaTestowe.h"
#include "support/TrybTestowyDialogow.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr qreal kPikseleEkranu = 1.5;

// Small print near the slot's corner: what a picture enlarged from the window's pixels blurs.
void DrobnyDruk(QPainter &p, const RysunekSlotu &r)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(int(3 * r.pikseleNaMm));
    p.setFont(f);
    p.drawText(QPointF(r.offsetX + 10 * r.pikseleNaMm, 20 * r.pikseleNaMm), QStringLiteral("Rp. Augmentin 625 mg"));
}

QWidget *PudelkoPodgladu(QWidget &okno)
{
    QWidget *w = okno.findChild<QWidget *>(QStringLiteral("PaintBoxSzer"));
    EXPECT_NE(w, nullptr);
    return w;
}

// What the box shows on the screen, in the screen's pixels.
QImage PokazaneNaEkranie(QWidget *pudelko)
{
    const QPixmap obraz = pudelko->grab();
    EXPECT_DOUBLE_EQ(obraz.devicePixelRatio(), kPikseleEkranu);
    return obraz.toImage().convertToFormat(QImage::Format_RGB32);
}

class PodgladNaEkranieLaptopa : public ::testing::Test
{
protected:
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override { ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), kPikseleEkranu) << "set by the ctest entry"; }

    OknaTestowe okna;
};

TEST_F(PodgladNaEkranieLaptopa, PrintPreviewShowsThePageComposedInTheScreensPixels)
{
    DrukarkiFake::Zainstaluj();
    StartProgramu::PolaczOknaProgramu();
    gKonfiguracja.UstawDomyslne();
    okna.Osobne(FormUstawieniaProgramu);
    TFormDrukowanieRecept okno;
    okno.Logika().Rysuj = DrobnyDruk;
    okno.Recepty.Dodaj(_ReceptaInfo());
    okno.UstawWydruk(false, false, false);
    okno.show();
    QApplication::processEvents();
    QWidget *pudelko = PudelkoPodgladu(okno);
    ASSERT_NE(pudelko, nullptr);

    const QImage obraz = okno.Logika().Podglad(pudelko->size(), nullptr, kPikseleEkranu);
    EXPECT_DOUBLE_EQ(obraz.devicePixelRatio(), kPikseleEkranu);
    EXPECT_EQ(obraz.size(), pudelko->size() * kPikseleEkranu);
    EXPECT_EQ(PokazaneNaEkranie(pudelko), obraz.convertToFormat(QImage::Format_RGB32));
}

TEST_F(PodgladNaEkranieLaptopa, LayoutSetEditorShowsItsRenderingComposedInTheScreensPixels)
{
    const _ReceptaParamZestawy zapisane = gReceptaParamZestawy;
    gReceptaParamZestawy.clear();
    ZestawDomyslny(gReceptaParamZestawy, QStringLiteral("Domyślny"), nullptr);
    okna.Osobne(FormPytanie);
    {
        TFormReceptyEdytor okno;
        okno.WczytajListeZestawow(QStringLiteral("Domyślny"));
        okno.show();
        QApplication::processEvents();
        QWidget *pudelko = PudelkoPodgladu(okno);
        ASSERT_NE(pudelko, nullptr);
        okno.Logika().Timer1Timer();

        const QImage &obraz = okno.Logika().ObrazPodgladu();
        EXPECT_DOUBLE_EQ(obraz.devicePixelRatio(), kPikseleEkranu);
        EXPECT_EQ(obraz.size(), pudelko->size() * kPikseleEkranu);
        EXPECT_EQ(PokazaneNaEkranie(pudelko), obraz.convertToFormat(QImage::Format_RGB32));
    }
    gReceptaParamZestawy = zapisane;
}

} // namespace
