#include "issuing/forms/TFormWystawRecepte.h"

#include "app/forms/TFormLogin.h"
#include "data/BazaTestowa.h"
#include "data/Globals.h"
#include "platform/widgets/DialogService.h"
#include "registers/forms/TFormBazaPacjentow.h"
#include "registers/forms/TFormPacjentDodaj.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class TFormWystawRecepteTest : public BazaTestowa
{
protected:
    void SetUp() override
    {
        BazaTestowa::SetUp();
        DialogService::setTestMode(true);
        DialogService::reset();
        gWersjaProgramu = QStringLiteral("5.3.3.0");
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
        FormWystawRecepte = nullptr;
        FormLogin = nullptr;
        FormPacjentDodaj = nullptr;
        FormBazaPacjentow = nullptr;
        DialogService::reset();
        DialogService::setTestMode(false);
        BazaTestowa::TearDown();
    }

    int dodajProfil(const QString &ustawienia = QString())
    {
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = QStringLiteral("P");
        modul->WczytajProfil(p, -1, true);
        jednaWartosc(
            QStringLiteral("update D_SWIAD set LekarzImie='Jan', LekarzaNaz='Nowak', ereceptadane=? where ids=?"),
            {ustawienia, p.ids});
        return p.ids;
    }
    int dodajPacjenta(const QString &pesel)
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(q.wykonaj(QStringLiteral("insert into D_PACJENT (imie, nazwisko, pesel, miejscowosc) values "
                                             "('Anna', 'Kos', ?, 'Łódź')"),
                              {pesel},
                              false));
        return int(q.ostatnieId());
    }

    template <typename T>
    T *c(const char *nazwa, QWidget *w = nullptr)
    {
        T *k = (w ? w : okno)->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }
    QString etykieta() { return c<QLabel>("HTMLabelPacjent")->text(); }

    // Runs the steps inside the dialog's modal loop; a guard closes a dialog left open.
    static int pokazZ(QDialog &d, const std::function<void()> &kroki)
    {
        QTimer::singleShot(0, &d, kroki);
        QTimer straznik;
        straznik.setSingleShot(true);
        QObject::connect(&straznik, &QTimer::timeout, &d, [&d] {
            ADD_FAILURE() << "the window stayed open";
            d.done(-1);
        });
        straznik.start(20000);
        return d.exec();
    }
    // The nested dialog is handled by kroki once it is shown.
    static void gdyPokazany(QDialog *d, const std::function<void()> &kroki)
    {
        QTimer::singleShot(0, d, [d, kroki] {
            if (!d->isVisible()) {
                gdyPokazany(d, kroki);
                return;
            }
            kroki();
        });
    }

    std::unique_ptr<QWidget> wlasciciel;
    TFormWystawRecepte *okno = nullptr;
};

TEST_F(TFormWystawRecepteTest, OpeningShowsProfileTabAndNoPatient)
{
    for (const bool eRecepty : {true, false}) {
        const int id = dodajProfil(eRecepty ? QStringLiteral("pokazErecepty=Tak\r\n") : QString());
        okno->PrzygotujOtwarcie(id);
        okno->Logika().HistoriaReceptur.Add(QStringLiteral("a"), QStringLiteral("b"));
        pokazZ(*okno, [&] {
            EXPECT_EQ(okno->windowTitle(), QStringLiteral("Profil: P [Jan Nowak] ID: %1 v. 5.3.3.0").arg(id));
            auto *zakladki = c<QTabWidget>("PageControlRecepty");
            EXPECT_EQ(zakladki->currentWidget()->objectName(),
                      eRecepty ? QStringLiteral("TabSheetERecepty") : QStringLiteral("TabSheetReceptyNormalne"));
            EXPECT_EQ(c<QTabWidget>("AdvOfficePager2")->currentWidget()->objectName(),
                      QStringLiteral("AdvOfficePage1"));
            // The first activation ran again for this opening.
            EXPECT_EQ(okno->Logika().HistoriaReceptur.Count(), 0);
            EXPECT_TRUE(etykieta().contains(QStringLiteral("Nie wybrano pacjenta!")));
            EXPECT_FALSE(c<QPushButton>("ButtonEdytujDanePacjenta")->isEnabled());
            EXPECT_FALSE(c<QPushButton>("AdvGlowButtonNowaRecepta")->isEnabled());
            EXPECT_FALSE(c<QPushButton>("AdvGlowButtonNowaReceptaRpw")->isEnabled());
            EXPECT_TRUE(c<QPushButton>("ButtonWybierzZBazy")->isEnabled());
            QTest::mouseClick(c<QPushButton>("AdvGlowButton1"), Qt::LeftButton);
        });
        EXPECT_FALSE(okno->isVisible());
    }
    EXPECT_TRUE(DialogService::shownTexts().isEmpty());
}

TEST_F(TFormWystawRecepteTest, PickerAnswerOrCloseByKeyW)
{
    const int id = dodajProfil();
    const int pierwszy = dodajPacjenta(QStringLiteral("80010112345"));
    okno->Logika().Pacjent.idp = pierwszy;
    okno->PrzygotujOtwarcie(id);
    const int drugi = dodajPacjenta(QStringLiteral("75020254321"));
    ASSERT_TRUE(DataModuleFak->ADOQueryPacjenci.odswiez());
    pokazZ(*okno, [&] {
        EXPECT_TRUE(etykieta().contains(QStringLiteral("80010112345")));
        // A letter typed into an editable field stays there.
        auto *status = c<QLineEdit>("AdvEditeWusStatus");
        status->setFocus();
        QTest::keyClick(status, Qt::Key_W);
        EXPECT_EQ(status->text(), QStringLiteral("w"));
        EXPECT_FALSE(FormBazaPacjentow->isVisible());

        // The picker answers: the chosen patient.
        gdyPokazany(FormBazaPacjentow, [] {
            auto *siatka = FormBazaPacjentow->findChild<QTableView *>(QStringLiteral("DBAdvGridNabywcy"));
            const QRect komorka = siatka->visualRect(siatka->model()->index(1, 3));
            QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {}, komorka.center());
            QTest::mouseDClick(siatka->viewport(), Qt::LeftButton, {}, komorka.center());
        });
        QTest::keyClick(c<QPushButton>("AdvGlowButtonDrukuj"), Qt::Key_W);
        EXPECT_EQ(okno->Logika().Pacjent.idp, drugi);
        EXPECT_TRUE(etykieta().contains(QStringLiteral("75020254321")));

        // The picker is closed: the current patient is reloaded.
        jednaWartosc(QStringLiteral("update D_PACJENT set nazwisko='Zmieniona' where idp=?"), {drugi});
        gdyPokazany(FormBazaPacjentow, [] { FormBazaPacjentow->reject(); });
        QTest::keyClick(okno, Qt::Key_W);
        EXPECT_EQ(okno->Logika().Pacjent.idp, drugi);
        EXPECT_TRUE(etykieta().contains(QStringLiteral("Zmieniona")));
        okno->reject();
    });
}

TEST_F(TFormWystawRecepteTest, LetterKeysWithAndWithoutProfile)
{
    okno->PrzygotujOtwarcie(4242);
    EXPECT_EQ(DialogService::shownTexts(), QStringList{QStringLiteral("Brak profilu o tym ID")});
    pokazZ(*okno, [&] {
        EXPECT_FALSE(c<QPushButton>("ButtonWybierzZBazy")->isEnabled());
        QTest::keyClick(okno, Qt::Key_W);
        EXPECT_FALSE(FormBazaPacjentow->isVisible());
        // Z clicks the recommendations, not "&Zamknij".
        int zalecenia = 0;
        QObject::connect(c<QPushButton>("AdvGlowButtonZalecenia"), &QPushButton::clicked, [&] { ++zalecenia; });
        QTest::keyClick(okno, Qt::Key_Z);
        EXPECT_EQ(zalecenia, 1);
        EXPECT_TRUE(okno->isVisible());
        QTest::mouseClick(c<QPushButton>("AdvGlowButton3"), Qt::LeftButton);
        EXPECT_EQ(DialogService::shownTexts().last(), QStringLiteral("Błędny identyfikator Profilu!"));
        QTest::keyClick(okno, Qt::Key_Escape);
    });
    EXPECT_FALSE(okno->isVisible());
}

TEST_F(TFormWystawRecepteTest, DeletedPatientIsDroppedAtReopening)
{
    const int id = dodajProfil();
    okno->Logika().Pacjent.idp = dodajPacjenta(QStringLiteral("80010112345"));
    okno->PrzygotujOtwarcie(id);
    EXPECT_TRUE(etykieta().contains(QStringLiteral("80010112345")));
    jednaWartosc(QStringLiteral("delete from D_PACJENT"));
    okno->PrzygotujOtwarcie(id);
    EXPECT_TRUE(etykieta().contains(QStringLiteral("Nie wybrano pacjenta!")));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_PACJENT")).toInt(), 0);
}

} // namespace
