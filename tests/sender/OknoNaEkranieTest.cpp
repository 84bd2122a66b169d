// The sender's window, in both its shapes, fits a 1 280 x 800 screen at the default font, with
// room for the window's title bar and borders, and has no main action for Enter to press.
#include "ZapytanieTestowe.h"

#include "sender/TForm2.h"

#include "common/Cp1250.h"

#include <QLayout>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kSzerokosc = 1280 - 8;
constexpr int kWysokosc = 800 - 40;

void sprawdzRozmiar(TForm2 &form)
{
    form.show();
    if (form.layout())
        form.layout()->activate();
    const QSize najmniejszy = form.minimumSize().expandedTo(form.minimumSizeHint());
    EXPECT_LE(najmniejszy.width(), kSzerokosc);
    EXPECT_LE(najmniejszy.height(), kWysokosc);
    EXPECT_LE(form.width(), kSzerokosc);
    EXPECT_LE(form.height(), kWysokosc);
    form.hide();
}

// A request file of one prescription and the settings of a run that reaches no platform.
class OknoNaEkranie : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(TestowePki::folder().isEmpty());
        TestSupport::writeAll(sciezka, Cp1250::encode(ZapytanieTestowe::recepty(1).text()));
        u.kodDewelopera = QStringLiteral("abcdeF12345");
        u.hostTestowy = QStringLiteral("127.0.0.1:1");
        u.hostProdukcyjny = QStringLiteral("127.0.0.1:1");
        u.plikCA = TestowePki::plik(QStringLiteral("ca.pem"));
    }

    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("{R}.txt"));
    UstawieniaNadawcy u;
};

TEST_F(OknoNaEkranie, ClientWindowAndWorkbenchFitTheSmallScreen)
{
    TForm2 klient({QStringLiteral("client"), sciezka}, u);
    sprawdzRozmiar(klient);

    TForm2 warsztat({u.kodDewelopera, sciezka}, u);
    ASSERT_TRUE(warsztat.FormActivate());
    sprawdzRozmiar(warsztat);
}

// Qt would make the first button that presses on Enter the window's default as it shows.
TEST_F(OknoNaEkranie, EnterPressesNoButtonOfTheWorkbench)
{
    TForm2 warsztat({u.kodDewelopera, sciezka}, u);
    ASSERT_TRUE(warsztat.FormActivate());
    warsztat.show();
    for (const QPushButton *b : warsztat.findChildren<QPushButton *>())
        EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
}

} // namespace
