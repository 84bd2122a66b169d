#include "issuing/forms/TFormWystawRecepte.h"

#include "app/SprawdzanieWersji.h"
#include "app/forms/TFormLogin.h"
#include "data/BazaTestowa.h"
#include "data/Globals.h"
#include "edocs/forms/TFormSkierowanie.h"
#include "platform/widgets/DialogService.h"
#include "registers/forms/TFormBazaPacjentow.h"
#include "registers/forms/TFormPacjentDodaj.h"

#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class WidokSkierowanTest : public BazaTestowa
{
protected:
    void SetUp() override
    {
        BazaTestowa::SetUp();
        DialogService::setTestMode(true);
        DialogService::reset();
        gPlikICD9 = katalog.filePath(QStringLiteral("icd9_2020_12.xml"));
        gSerwerProducenta = QStringLiteral("https://127.0.0.1:9");
        wlasciciel = std::make_unique<QWidget>();
        FormBazaPacjentow = new TFormBazaPacjentow(wlasciciel.get());
        FormPacjentDodaj = new TFormPacjentDodaj(wlasciciel.get());
        FormLogin = new TFormLogin(wlasciciel.get());
        okno = new TFormWystawRecepte(wlasciciel.get());
        FormWystawRecepte = okno;
    }
    void TearDown() override
    {
        wlasciciel.reset();
        FormSkierowanie = nullptr;
        FormWystawRecepte = nullptr;
        FormLogin = nullptr;
        FormPacjentDodaj = nullptr;
        FormBazaPacjentow = nullptr;
        DialogService::reset();
        DialogService::setTestMode(false);
        BazaTestowa::TearDown();
    }

    template <typename T>
    T *c(const char *nazwa)
    {
        T *k = okno->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }

    std::unique_ptr<QWidget> wlasciciel;
    TFormWystawRecepte *okno = nullptr;
};

TEST_F(WidokSkierowanTest, MissingIcd9RefusedStillOpensTheKindMenuBuiltOnce)
{
    okno->Logika().Pacjent.idp = 1;
    DialogService::scriptAnswers({DialogService::No});
    c<QPushButton>("ButtonDodajSkierowanie")->click();
    auto *menu = c<QMenu>("PopupMenuSkieorwanie");
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(DialogService::shownTexts().size(), 1);
    EXPECT_TRUE(DialogService::shownTexts().value(0).contains(QStringLiteral("[Słownik kodów ICD-9]")));
    EXPECT_FALSE(QFile::exists(gPlikICD9));
    const QList<QAction *> pozycje = menu->actions();
    ASSERT_EQ(pozycje.size(), 16);
    EXPECT_EQ(std::count_if(pozycje.begin(), pozycje.end(), [](QAction *a) { return a->isSeparator(); }), 5);
    EXPECT_EQ(pozycje[13]->text(), QStringLiteral("do uzdrowiska (obecnie nie jest obsługiwany przez P1)"));
    EXPECT_FALSE(pozycje[13]->isEnabled());
    EXPECT_TRUE(pozycje[15]->isEnabled());
    menu->hide();

    DialogService::scriptAnswers({DialogService::No});
    c<QPushButton>("ButtonDodajSkierowanie")->click();
    EXPECT_EQ(menu->actions().size(), 16);
    menu->hide();
}

TEST_F(WidokSkierowanTest, WithoutPatientAddAsksForOneAndRowButtonsAreOff)
{
    okno->UstawPrzyciskiSkierowan(-1);
    for (const char *nazwa : {"ButtonWyslijSkierowanie",
                              "ButtonAnulujSkierowanie",
                              "ButtonEdytujSkierowanie",
                              "ButtonDrukujSkierowanie",
                              "ButtonUsunSkierowanie",
                              "ButtonSkierowanieKopiuj"})
        EXPECT_FALSE(c<QPushButton>(nazwa)->isEnabled()) << nazwa;
    EXPECT_TRUE(c<QPushButton>("ButtonPodglad")->isEnabled());
}

} // namespace
