// The way to a printed prescription on the smallest laptop's screen: 910 x 512 px of available
// area, as 1 366 x 768 at a scale of 1.5 gives (the ctest entry of this file starts the tests on
// such a screen). The main window, the patient list, the prescription window, the prescription's
// and the drug line's editors and "Podgląd wydruku" each have every button in reach. The
// prescription window keeps its main buttons in view, and the profile editor it opens shows its
// hints whole. The profile editor on its pools, "Recepty - zestaw" and the print settings of
// "Druki recept" need no sideways scrolling.
#include "OknaLaptopa.h"

#include "app/forms/TFormPanelGlownyWystawianie.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"
#include "registers/forms/TFormBazaPacjentow.h"
#include "support/RezultatTestu.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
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
{
protected:
    // The main window's first activation, queued as it showed, would open the data file its
    // settings name in place of the fresh database: it counts as done, so patients come from there.
    void ZBazaTestu() { static_cast<TFormPanelGlownyWystawianie *>(glowne)->UstawPierwszaAktywacje(false); }
};

TEST_P(DrogaDoWydrukuNaMalymEkranie, WindowAndItsButtonsLieOnTheScreen)
{
    SprawdzNaEkranie(kEkranMalegoLaptopa);
}

// Turns to the page of the tab widget by a click on its tab, as a person does.
void KliknijZakladke(QWidget *okno, const char *zakladki, const char *strona)
{
    auto *z = okno->findChild<QTabWidget *>(QString::fromLatin1(zakladki));
    ASSERT_NE(z, nullptr) << zakladki;
    const int indeks = z->indexOf(okno->findChild<QWidget *>(QString::fromLatin1(strona)));
    ASSERT_TRUE(z->isTabVisible(indeks)) << strona;
    QTest::mouseClick(z->tabBar(), Qt::LeftButton, {}, z->tabBar()->tabRect(indeks).center());
    ASSERT_EQ(z->currentIndex(), indeks) << strona;
    Uloz();
}

// Picks the list's first patient as a person does: "Wybierz z bazy", then a double click on the
// patient in the list the button opens.
void WybierzPacjenta(QWidget *okno)
{
    bool wybrany = false;
    // Runs in the list's own loop, once it shows; gone with this step if the list never came.
    const QObject krok;
    QTimer::singleShot(0, &krok, [&wybrany] {
        QWidget *lista = QApplication::activeModalWidget();
        ASSERT_TRUE(lista && lista == FormBazaPacjentow.Istniejace()) << "the patient list is not up";
        auto *siatka = lista->findChild<QTableView *>(QStringLiteral("DBAdvGridNabywcy"));
        const QRect komorka = siatka->visualRect(siatka->model()->index(0, 3));
        QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {}, komorka.center());
        QTest::mouseDClick(siatka->viewport(), Qt::LeftButton, {}, komorka.center());
        wybrany = true;
    });
    QTest::mouseClick(okno->findChild<QPushButton *>(QStringLiteral("ButtonWybierzZBazy")), Qt::LeftButton);
    EXPECT_TRUE(wybrany);
    Uloz();
}

// The prescription window opens with its main buttons in view across the screen, and keeps them
// there after each patient picked: the patient's picker and the column of the paper prescriptions,
// "Nowa recepta Rp" at its top to "Zamknij" at its foot. Its contents scroll down at most, and the
// buttons at the top of the window are in view whole.
TEST_F(DrogaDoWydrukuNaMalymEkranie, PrescriptionWindowKeepsItsMainButtonsInViewAcrossPatientPicks)
{
    ZBazaTestu();
    Zapytanie pacjent(&DataModuleFak->ADOBaza);
    ASSERT_TRUE(Udany(pacjent.wykonaj(
        QStringLiteral("insert into D_PACJENT (imie, nazwisko, pesel, miejscowosc, ulica, numerDomu) values "
                       "('Anna', 'Kos', '44010112345', 'Łódź', 'Aleja Marszałka Józefa Piłsudskiego', '12')"),
        {},
        false)));
    ASSERT_TRUE(DataModuleFak->ADOQueryPacjenci.odswiez());
    const struct {
        const char *nazwa;
        bool calkiem;
    } przyciski[] = {{"ButtonWybierzZBazy", true},
                     {"AdvGlowButtonNowaRecepta", true},
                     {"AdvGlowButtonDrukuj", false},
                     {"AdvGlowButtonDokumenty", false},
                     {"AdvGlowButton3", false},
                     {"AdvGlowButton1", false}};
    Otworz(OknoRecepty(), [&](QWidget *okno) {
        Uloz();
        for (int wybor = 0; wybor <= 2; ++wybor) {
            SCOPED_TRACE(wybor == 0 ? std::string("as the window opens") : "after pick " + std::to_string(wybor));
            if (wybor > 0)
                WybierzPacjenta(okno);
            for (const auto &[nazwa, calkiem] : przyciski) {
                const auto *przycisk = okno->findChild<QPushButton *>(QString::fromLatin1(nazwa));
                ASSERT_NE(przycisk, nullptr) << nazwa;
                EXPECT_EQ(PozaWidokiem(przycisk, calkiem), "");
            }
        }
    });
}

// On "e-Skierowania" every button of the page lies in view across the screen: "Dodaj skierowanie"
// needs no sideways scrolling, only the one down.
TEST_F(DrogaDoWydrukuNaMalymEkranie, ReferralButtonsNeedNoSidewaysScrolling)
{
    Otworz(OknoRecepty(), [](QWidget *okno) {
        Uloz();
        KliknijZakladke(okno, "PageControlRecepty", "TabSheetSkierowanie");
        const auto przyciski =
            okno->findChild<QWidget *>(QStringLiteral("TabSheetSkierowanie"))->findChildren<QPushButton *>();
        ASSERT_GE(przyciski.size(), 11);
        for (const QPushButton *przycisk : przyciski)
            EXPECT_EQ(PozaWidokiem(przycisk, false), "");
    });
}

// The profile editor's "Dane praktyki medycznej", shown once the kind of issuer is chosen, has the
// hints beside "Numer księgi rejestrowej" and "Kod miejsca" whole: in view across the screen and as
// tall as their wrapped text.
TEST_F(DrogaDoWydrukuNaMalymEkranie, ProfileEditorShowsThePracticeHintsWhole)
{
    Otworz(EdytorProfilu(), [](QWidget *okno) {
        Uloz();
        KliknijZakladke(okno, "AdvOfficePager1", "AdvOfficePageERecepty");
        okno->findChild<QComboBox *>(QStringLiteral("AdvComboBoxTypUzytkownika"))->setCurrentIndex(0);
        Uloz();
        for (const char *nazwa : {"LabelKsiegaHint", "LabelKodMiejscaHint"}) {
            const auto *podpowiedz = okno->findChild<QLabel *>(QString::fromLatin1(nazwa));
            ASSERT_NE(podpowiedz, nullptr) << nazwa;
            EXPECT_EQ(PozaWidokiem(podpowiedz, false), "");
            EXPECT_GE(podpowiedz->height(), podpowiedz->heightForWidth(podpowiedz->width())) << nazwa;
        }
    });
}

// The window as it shows now needs no sideways scrolling: none of its scrolled areas scrolls across,
// and every button it shows lies in view across the screen.
void BezPrzewijaniaNaBoki(const QWidget *okno)
{
    EXPECT_EQ(PrzewijaNaBoki(okno), "");
    for (const QAbstractButton *przycisk : okno->findChildren<QAbstractButton *>()) {
        if (przycisk->isVisible() && !qobject_cast<const QTabBar *>(przycisk->parentWidget())) {
            EXPECT_EQ(PozaWidokiem(przycisk, false), "") << przycisk->text().toStdString();
        }
    }
}

// The profile editor with its pools page shown has "Dodaj ręcznie" and "Importuj z pliku" in view.
TEST_F(DrogaDoWydrukuNaMalymEkranie, ProfileEditorOnItsPoolsNeedsNoSidewaysScrolling)
{
    Otworz(EdytorProfilu(), [](QWidget *okno) {
        Uloz();
        KliknijZakladke(okno, "AdvOfficePager2", "AdvOfficePagePule");
        BezPrzewijaniaNaBoki(okno);
    });
}

// "Recepty - zestaw" over coded blanks, on each of its pages: the "(22 cyfr)" hints beside the
// numbers below the pages are whole in view.
TEST_F(DrogaDoWydrukuNaMalymEkranie, SetEditorNeedsNoSidewaysScrollingAndShowsItsDigitHintsWhole)
{
    Otworz(ZestawRecept(), [](QWidget *okno) {
        Uloz();
        for (const char *strona : {"TabSheetSwiadczeniodawca", "TabSheetLekarz", "TabSheetPacjent"}) {
            SCOPED_TRACE(strona);
            KliknijZakladke(okno, "PageControl1", strona);
            BezPrzewijaniaNaBoki(okno);
            for (const char *nazwa : {"Label22Od", "Label22Do"}) {
                const auto *podpowiedz = okno->findChild<QLabel *>(QString::fromLatin1(nazwa));
                ASSERT_NE(podpowiedz, nullptr) << nazwa;
                EXPECT_EQ(PozaWidokiem(podpowiedz, false), "");
                EXPECT_GE(podpowiedz->width(), podpowiedz->minimumSizeHint().width()) << nazwa;
            }
        }
    });
}

// "Ustawienia wydruku recept...." of "Druki recept" shows the print settings, which need no
// sideways scrolling either.
TEST_F(DrogaDoWydrukuNaMalymEkranie, PrintSettingsNeedNoSidewaysScrolling)
{
    Otworz(ZTabeli("TFormDrukRecept"), [](QWidget *okno) {
        Uloz();
        QTest::mouseClick(okno->findChild<QPushButton *>(QStringLiteral("Button10")), Qt::LeftButton);
        Uloz();
        EXPECT_EQ(okno->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->currentWidget(),
                  okno->findChild<QWidget *>(QStringLiteral("TabSheetUstawienia")));
        BezPrzewijaniaNaBoki(okno);
    });
}

// "Drukuj" and "Zamknij" stay below the options that scroll, in view as the window opens.
TEST_F(DrogaDoWydrukuNaMalymEkranie, PrintAndCloseAreInViewBelowTheScrolledOptions)
{
    Otworz(PodgladWydruku(), [](QWidget *okno) {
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
    });
}

INSTANTIATE_TEST_SUITE_P(OknoDrogi, DrogaDoWydrukuNaMalymEkranie, ::testing::ValuesIn(OknaDrogiDoWydruku()),
                         [](const ::testing::TestParamInfo<Otwarcie> &i) { return i.param.nazwa; });

} // namespace
