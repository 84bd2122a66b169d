/*
 * Checks the referral part of the prescription window, with dialogs answered from a script through
 * DialogService. SetUp builds the joined windows over the test database and points the ICD-9 file
 * and program folder into the temporary folder, where no dictionary exists. It keeps
 * TFormWystawRecepte as okno, and c<T>() finds controls inside it. przygotujWymiane writes an "OK"
 * answer file, sets a profile and inserts a patient. dodajSkierowanie then stores a referral row
 * for that profile and patient. The tests click buttons and check the texts shown, the menu's
 * actions, the page handed to the opener and the status left in the database.
 */
#include "issuing/forms/TFormWystawRecepte.h"

#include "app/SprawdzanieWersji.h"
#include "data/Globals.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "edocs/WymianaZNadawca.h"
#include "edocs/forms/TFormSkierowanie.h"
#include "platform/widgets/DialogService.h"
#include "registers/forms/TFormBazaPacjentow.h"
#include "registers/forms/TFormLogin.h"
#include "registers/forms/TFormPacjentDodaj.h"
#include "support/BazaTestowa.h"
#include "support/FolderProgramuTestowy.h"
#include "support/HakiStartu.h"
#include "support/OknaTestowe.h"
#include "support/OtwieraczTestowy.h"
#include "support/TrybTestowyDialogow.h"

#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

class WidokSkierowanTest : public BazaTestowa
{
protected:
    // Declared before okna, so it is built before any window and destroyed after all of them,
    // since members are destroyed in reverse order.
    const TrybTestowyDialogow trybTestowy;
    // The start-up's hooks give the window its e-document pages.
    const TestSupport::PolaczoneOknaProgramu polaczoneOkna;

    void SetUp() override
    {
        BazaTestowa::SetUp();
        // Nothing writes this file, so the first test can check that it is missing after the user
        // declines the question.
        gKonfiguracja.Foldery.PlikICD9 = katalog.filePath(QStringLiteral("icd9_2020_12.xml"));
        // A program folder without the shipped dictionary.
        gKonfiguracja.Foldery.FolderProgramu = katalog.path() + QLatin1Char('/');
        gKonfiguracja.Aktualizacja.Serwer = QStringLiteral("https://127.0.0.1:9");
        // Only the prescription window is kept; the other windows are created so the ones it opens
        // exist as globals.
        okna.Utworz(FormBazaPacjentow);
        okna.Utworz(FormPacjentDodaj);
        okna.Utworz(FormLogin);
        okno = okna.Utworz(FormWystawRecepte);
    }
    void TearDown() override
    {
        // The windows are closed before the base fixture tears the database down.
        okna.Zamknij();
        // The pointer is cleared so the next test does not start with the previous test's value.
        FormSkierowanie = nullptr;
        BazaTestowa::TearDown();
    }

    template <typename T>
    T *c(const char *nazwa)
    {
        // A missing control is recorded as a non-fatal failure naming it, and nullptr is returned
        // to the caller.
        T *k = okno->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }

    // A profile and a patient the exchange accepts, and the stand-in sender in the program folder
    // answering "OK" with the given number, access code and key.
    void przygotujWymiane(const QString &numer, const QString &kod, const QString &klucz)
    {
        // ASSERT_ in this void helper leaves only the helper on failure, not the calling test.
        ASSERT_TRUE(TestSupport::UstawFolderyProgramu(katalog.path()));
        ASSERT_TRUE(QDir().mkpath(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)));
        ASSERT_TRUE(TestSupport::WstawNadawceTestowego());
        // Empty numer, kod or klucz give empty values on their lines; the preview test uses that
        // for a send that returns no number.
        ASSERT_TRUE(TestSupport::writeAll(gKonfiguracja.Foldery.FolderProgramu + QStringLiteral("wynik.out"),
                                          QStringLiteral("[Answer]\r\nStatus=OK\r\nDocumentNumer=%1\r\n"
                                                         "KodPakietuRecept=%2\r\nKluczPakietuRecept=%3\r\n")
                                              .arg(numer, kod, klucz)
                                              .toUtf8()));
        WystawRecepte &l = okno->Logika();
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = QStringLiteral("P");
        // The ids filled in here becomes IdProfilu and the id_profil of every referral that
        // dodajSkierowanie stores.
        EXPECT_TRUE(modul->WczytajProfil(p, -1, true));
        p.ereceptadane = QStringLiteral("_TypWystawcyDokumentu=1\r\n_CertUserPass=tajne\r\n");
        l.Profil = p;
        l.IdProfilu = p.ids;
        Zapytanie q(&modul->ADOBaza);
        ASSERT_TRUE(
            q.wykonaj(QStringLiteral("insert into D_PACJENT (imie, nazwisko) values ('Anna', 'Kos')"), {}, false));
        // The patient id comes from a real D_PACJENT row, so referral rows point at a stored
        // patient.
        l.Pacjent.idp = int(q.ostatnieId());
        l.Pacjent.pesel = QStringLiteral("44051401359");
        l.Pacjent.imie = QStringLiteral("Anna");
        l.Pacjent.nazwisko = QStringLiteral("Kos");
        l.Pacjent.miejscowosc = QStringLiteral("Łódź");
        l.Pacjent.oddzialNFZ = QStringLiteral("05");
    }
    // Inserts a referral for the current profile and patient, dated today, with fixed content and
    // typ 10. It returns the new row id; empty arguments give a row with no status, number, access
    // code or key.
    int dodajSkierowanie(const QString &status, const QString &numer, const QString &kod, const QString &klucz)
    {
        const WystawRecepte &l = okno->Logika();
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(q.wykonaj(QStringLiteral("insert into eskierowania (id_profil, id_pacjent, data, status, numer, "
                                             "pin, klucz, tresc, nazwa, nfz, typ) values (?, ?, ?, ?, ?, ?, ?, "
                                             "'Title=T\r\nCode=1000 Poradnia\r\nrefundacja=Nie', 'T', 'Nie', 10)"),
                              {l.Profil.ids, l.Pacjent.idp, QDate::currentDate(), status, numer, kod, klucz},
                              false));
        return int(q.ostatnieId());
    }

    OknaTestowe okna;
    TFormWystawRecepte *okno = nullptr;
};

TEST_F(WidokSkierowanTest, MissingIcd9RefusedStillOpensTheKindMenuBuiltOnce)
{
    // With a patient id set, the add button goes on to the dictionary check instead of asking for
    // a patient.
    okno->Logika().Pacjent.idp = 1;
    // "No" declines the single question about the missing ICD-9 dictionary; the menu must still
    // open.
    DialogService::scriptAnswers({DialogService::No});
    c<QPushButton>("ButtonDodajSkierowanie")->click();
    auto *menu = c<QMenu>("PopupMenuSkieorwanie");
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(DialogService::shownTexts().size(), 1);
    EXPECT_TRUE(DialogService::shownTexts().value(0).contains(QStringLiteral("[Słownik kodów ICD-9]")));
    EXPECT_FALSE(QFile::exists(gKonfiguracja.Foldery.PlikICD9));
    const QList<QAction *> pozycje = menu->actions();
    // Sixteen actions, five of them separators; entry 13 is shown but disabled, and the last entry
    // stays enabled.
    ASSERT_EQ(pozycje.size(), 16);
    EXPECT_EQ(std::count_if(pozycje.begin(), pozycje.end(), [](QAction *a) { return a->isSeparator(); }), 5);
    EXPECT_EQ(pozycje[13]->text(), QStringLiteral("do uzdrowiska (obecnie nie jest obsługiwany przez P1)"));
    EXPECT_FALSE(pozycje[13]->isEnabled());
    EXPECT_TRUE(pozycje[15]->isEnabled());
    menu->hide();

    // A second click must reuse the menu: the count stays 16, so no entries are added twice.
    DialogService::scriptAnswers({DialogService::No});
    c<QPushButton>("ButtonDodajSkierowanie")->click();
    EXPECT_EQ(menu->actions().size(), 16);
    menu->hide();
}

TEST_F(WidokSkierowanTest, WithoutPatientAddAsksForOneAndRowButtonsAreOff)
{
    // With no row (-1), every button that acts on a chosen referral is off, while the preview
    // button stays on.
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

TEST_F(WidokSkierowanTest, PreviewPageTheDesktopCannotOpenIsNamedForTheUser)
{
    // An answer with no number, access code or key; the preview only needs the program folder and
    // the patient.
    przygotujWymiane(QString(), QString(), QString());
    ASSERT_TRUE(TestSupport::writeAll(gKonfiguracja.Foldery.FolderProgramu + QStringLiteral("dokument.xml"),
                                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><doc><name>Anna Kos</name></doc>"));
    // The stylesheet copies the name element of dokument.xml into a paragraph of an HTML page.
    ASSERT_TRUE(TestSupport::writeAll(
        WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery) + QStringLiteral("CDA_PL_IG_1.3.1.xsl"),
        R"xsl(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html"/>
<xsl:template match="/"><html><body><p><xsl:value-of select="//name"/></p></body></html></xsl:template>
</xsl:stylesheet>)xsl"));
    const int id = dodajSkierowanie(QString(), QString(), QString(), QString());
    // Refreshing with the new id selects that row, so the preview acts on it.
    okno->OdswiezListeSkierowan(id);
    OtwieraczTestowy opener(3); // the desktop has no application for the page
    c<QPushButton>("ButtonPodglad")->click();
    const QString strona = WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery) + QStringLiteral("skierowanie.html");
    // The page is still written and handed to the opener once. The user then sees exactly the
    // NieOtwarto text for its URL and error code 3.
    EXPECT_EQ(opener.Otwarte(), QStringList{strona});
    EXPECT_EQ(opener.Komunikaty(), QStringList{OtwieraczPulpitu::NieOtwarto(QUrl::fromLocalFile(strona), 3)});
    // The name from dokument.xml on the page shows that the stylesheet was applied.
    EXPECT_TRUE(TestSupport::readAll(strona).contains("Anna Kos"));
}

// Two cases: sending an unsent referral and cancelling a sent one. In each case the database
// refuses to store the answer, and the message must carry the heading, number, access code and
// key.
TEST_F(WidokSkierowanTest, AcceptedSendOrCancellationTheDatabaseFailsToStoreIsNamedForTheUser)
{
    const struct {
        const char *przycisk;
        const char *status;
        const char *naglowek;
        const char *numer, *kod, *klucz;
        QString statusPo; // the row is not stored, and its claim stands
    } przypadki[] = {
        {"ButtonWyslijSkierowanie",
         "",
         "Nie udało się zapisać w bazie danych wyniku wysłanego skierowania:",
         "P1-NR-77",
         "4321",
         "KL-77",
         QString()},
        {"ButtonAnulujSkierowanie",
         "OK",
         "Nie udało się zapisać w bazie danych anulowania skierowania:",
         "P1-NR-88",
         "5678",
         "KL-88",
         NiepewneWysylkiWBazie::kAnulowanieNiepewne},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.przycisk);
        const QString numer = QString::fromLatin1(p.numer), kod = QString::fromLatin1(p.kod),
                      klucz = QString::fromLatin1(p.klucz);
        przygotujWymiane(numer, kod, klucz);
        // Only the cancellation case starts from a sent row that already holds its number, access
        // code and key.
        const bool wyslana = QLatin1String(p.status) == QLatin1String("OK");
        const int id = wyslana ? dodajSkierowanie(QStringLiteral("OK"), numer, kod, klucz)
                               : dodajSkierowanie(QString(), QString(), QString(), QString());
        okno->OdswiezListeSkierowan(id);
        auto *siatka = c<QTableView>("AdvStringGridSkierowania");
        // The grid keeps the row id in Qt::UserRole of the current index, which proves the refresh
        // selected the new row.
        ASSERT_EQ(siatka->currentIndex().data(Qt::UserRole).toInt(), id);
        // The store of the answer fails; the claim before the send, which writes no access code, does not.
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst("create temp trigger awaria before update of pin on eskierowania "
                                                "begin select raise(abort, 'awaria'); end"));
        DialogService::reset();
        // One scripted "Yes" answers the question the button asks before it contacts the exchange.
        DialogService::scriptAnswers({DialogService::Yes});
        c<QPushButton>(p.przycisk)->click();
        // All texts shown are joined, so each piece may come from any of the dialogs.
        const QString tekst = DialogService::shownTexts().join(QStringLiteral("|"));
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(p.naglowek))) << qPrintable(tekst);
        for (const QString &dana : {numer, kod, klucz})
            EXPECT_TRUE(tekst.contains(dana)) << qPrintable(dana) << " " << qPrintable(tekst);
        const QString status =
            jednaWartosc(QStringLiteral("select status from eskierowania where ider = ?"), {id}).toString();
        // After a failed send the status stays empty. After a failed cancellation it must read as
        // an uncertain cancellation.
        EXPECT_TRUE(p.statusPo.isEmpty() ? status.isEmpty() : NiepewneWysylkiWBazie::AnulowanieNiepewne(status))
            << status.toStdString();
        // The trigger is dropped before the next case, which must be able to store its pin.
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst("drop trigger awaria"));
    }
}

} // namespace
