/*
 * Checks how the prescription window starts when another program launches it, either with "remote"
 * followed by key lines encoded to CP1250 and then Base64, or with "showPL" and further arguments.
 * Each test adds issuer profiles to the global list, builds the window through uruchom, then
 * inspects the window's logic, the fixture database and the dialog texts scripted through
 * DialogService. A run's answer is read through OdpowiedzZdalna::Tekst over the logic's summary,
 * or, where it leaves through the external clipboard holder, from a file that a shell script
 * installed by SchowekDoPliku appends to. Tests that loop delete the window and null the pointer
 * before the next start, because TearDown deletes only the last one.
 */
#include "common/Cp1250.h"
#include "data/Globals.h"
#include "issuing/OdpowiedzZdalna.h"
#include "issuing/forms/TFormWystawRecepte.h"
#include "platform/SchowekZewnetrzny.h"
#include "platform/widgets/DialogService.h"
#include "registers/WystawcyLista.h"
#include "registers/forms/TFormLogin.h"
#include "support/BazaTestowa.h"
#include "support/HakiStartu.h"
#include "support/OknaTestowe.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The prescription window as the main window of a start by another program, on a fixture
// database; the main window is not there, so the start goes on with what the test prepared.
class StartZdalnyTest : public BazaTestowa
{
protected:
    const TrybTestowyDialogow trybTestowy;
    // The start-up's hooks give the window its e-document pages.
    const TestSupport::PolaczoneOknaProgramu polaczoneOkna;

    void SetUp() override
    {
        BazaTestowa::SetUp();
        // FormLogin is kept as a separate test window and closed again by okna.Zamknij in
        // TearDown.
        okna.Osobne(FormLogin);
        // The configuration is global, so the setting is cleared again before every test.
        gKonfiguracja.Ustawienia.EwusAktive = false;
    }
    void TearDown() override
    {
        // Deleting nullptr does nothing, so tests that already deleted the window and nulled the
        // pointer still tear down correctly.
        delete okno;
        okna.Zamknij();
        // Empties the global issuer list so profiles added by one test do not reach the next.
        gWystawcyLista.Wyczysc();
        BazaTestowa::TearDown();
    }
    void dodajProfil(const QString &nazwa)
    {
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = nazwa;
        EXPECT_TRUE(modul->WczytajProfil(p, -1, true));
        // The list keeps the order of the calls, which is the position that tests later pass to
        // Element.
        gWystawcyLista.Dodaj(p);
    }
    void uruchom(const QStringList &argumenty)
    {
        okno = new TFormWystawRecepte;
        // The arguments are set before show(); tests read the outcome of the start as soon as
        // uruchom returns.
        okno->UstawStartZdalny(argumenty);
        okno->show();
    }
    // Base64 output is plain ASCII, so reading it back as Latin-1 keeps it unchanged; the key
    // lines therefore reach the window as CP1250 bytes wrapped in Base64.
    static QString dane(const QString &linie) { return QString::fromLatin1(Cp1250::encode(linie).toBase64()); }
    WystawRecepte &logika() { return okno->Logika(); }

    TFormWystawRecepte *okno = nullptr;
    OknaTestowe okna;
};

TEST_F(StartZdalnyTest, RemoteDataCreateThePatient)
{
    dodajProfil(QStringLiteral("Gabinet"));
    // The lines use CRLF, a lower-case key (naz), K for the sex, an unknown document type and a
    // control character after the phone number; the checks below show them stored as F, Żak, 600
    // and type 0.
    uruchom({QStringLiteral("remote"),
             dane(QStringLiteral("PESEL=80010112345\r\nIMIE=Anna\r\nnaz=Żak\r\nplec=K\r\nINNYDOK_TYP=abc\r\n"
                                 "TEL=600\x07\r\nROZPOZNANIE_1=J06\r\nEWUS=ok"))});
    ASSERT_TRUE(logika().TrybZdalny);
    ASSERT_TRUE(logika().JestProfil());
    ASSERT_TRUE(logika().JestPacjent());
    EXPECT_EQ(
        jednaWartosc(QStringLiteral("select plec || '|' || nazwisko || '|' || telefon from D_PACJENT")).toString(),
        QStringLiteral("F|Żak|600"));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select inny_dokument_typ from D_PACJENT")).toInt(), 0);
    EXPECT_EQ(logika().RozpoznanieZdalne1, QStringLiteral("J06"));
    // The memo shows the received lines with LF endings in place of CRLF.
    EXPECT_TRUE(okno->findChild<QPlainTextEdit *>(QStringLiteral("MemoPacjentDane"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("PESEL=80010112345\nIMIE=Anna")));
    EXPECT_EQ(okno->findChild<QLineEdit *>(QStringLiteral("AdvEditeWusStatus"))->text(), QStringLiteral("ok"));
    auto *zakladki = okno->findChild<QTabWidget *>(QStringLiteral("PageControlRecepty"));
    // A prescription start hides the referral tab.
    EXPECT_FALSE(
        zakladki->isTabVisible(zakladki->indexOf(okno->findChild<QWidget *>(QStringLiteral("TabSheetSkierowanie")))));

    okno->reject();
    // Rejecting a prescription start that issued nothing gives an empty answer, while the referral
    // layout tested below gives CRLF.
    EXPECT_EQ(OdpowiedzZdalna::Tekst(logika().PodsumowanieRecept), QString());
}

TEST_F(StartZdalnyTest, TwoProfilesWithoutProfilKeyAskWhichOne)
{
    dodajProfil(QStringLiteral("Alfa"));
    dodajProfil(QStringLiteral("Beta"));
    // With two profiles, PESEL alone brings up the list and choice 1 picks Beta; PROFIL=Alfa picks
    // the first profile with no question; PROFIL=alfa does not match, so the list is offered
    // again; choice -1 leaves no profile and a hidden window.
    const struct {
        QString klucze;
        QList<int> wybory;
        int profil; // position in the list, -1 none
    } przypadki[] = {
        {QStringLiteral("PESEL=80010112345"), {1}, 1},
        {QStringLiteral("PROFIL=Alfa"), {}, 0},
        {QStringLiteral("PROFIL=alfa"), {1}, 1},
        {QStringLiteral("PESEL=80010112345"), {-1}, -1},
    };
    for (const auto &p : przypadki) {
        // Clears the choices and texts left by the previous case.
        DialogService::reset();
        DialogService::scriptChoices(p.wybory);
        uruchom({QStringLiteral("remote"), dane(p.klucze)});
        EXPECT_EQ(logika().IdProfilu, p.profil < 0 ? -1 : gWystawcyLista.Element(p.profil).ids) << qPrintable(p.klucze);
        EXPECT_EQ(okno->isVisible(), p.profil >= 0);
        delete okno;
        okno = nullptr;
    }
}

TEST_F(StartZdalnyTest, ReferralOnlyAndShowPLAnswerInTheReferralLayout)
{
    dodajProfil(QStringLiteral("Gabinet"));
    // The id of the only profile, passed as the third argument of the showPL cases.
    const int ids = gWystawcyLista.Element(0).ids;
    const struct {
        QStringList argumenty;
        bool pacjent;
    } przypadki[] = {
        {{QStringLiteral("remote"), dane(QStringLiteral("SKIEROWANIE=Tak\r\nPESEL=80010112345"))}, true},
        {{QStringLiteral("showPL"), QStringLiteral("x"), QString::number(ids)}, false},
        {{QStringLiteral("showPL"), QStringLiteral("999"), QString::number(ids)}, false},
    };
    for (const auto &p : przypadki) {
        uruchom(p.argumenty);
        ASSERT_TRUE(logika().JestProfil()) << qPrintable(p.argumenty.join(' '));
        EXPECT_EQ(logika().JestPacjent(), p.pacjent);
        EXPECT_TRUE(logika().TylkoSkierowania);
        okno->reject();
        EXPECT_EQ(OdpowiedzZdalna::Tekst(logika().PodsumowanieRecept), QStringLiteral("\r\n"));
        delete okno;
        okno = nullptr;
    }
}

// The clipboard holder the program starts while it lives; its end gives back the one beside the executable,
// whatever the test did meanwhile.
class ProgramSchowka
{
public:
    // The constructor sets the holder for this object's life and the destructor sets an empty
    // path. Copying is deleted, so one setting is undone by exactly one destructor.
    explicit ProgramSchowka(const QString &program) { SchowekZewnetrzny::UstawProgram(program); }
    ~ProgramSchowka() { SchowekZewnetrzny::UstawProgram(QString()); }
    ProgramSchowka(const ProgramSchowka &) = delete;
    ProgramSchowka &operator=(const ProgramSchowka &) = delete;
};

// A clipboard holder that appends what it is handed, followed by "|", to a file.
class SchowekDoPliku
{
public:
    SchowekDoPliku()
    {
        plik_ = katalog_.filePath(QStringLiteral("odpowiedzi"));
        const QString program = katalog_.filePath(QStringLiteral("schowek"));
        // The answers file path is enclosed in single quotes inside the script. Owner read, write
        // and execute are then set so the script can run as a program.
        TestSupport::writeAll(program, "#!/bin/sh\n{ cat; printf '|'; } >> '" + plik_.toUtf8() + "'\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // program_ is the last member, so it is destroyed first and resets the holder before the
        // temporary directory and its script are removed.
        program_.emplace(program);
    }

    // The texts handed so far, waiting a while for the holders still writing.
    QStringList Odpowiedzi(int liczba)
    {
        // The holder runs as a separate process, so the file is reread every 20 ms until it holds
        // liczba '|' marks or kCzekanieMs passes. Each answer ends in '|', so the last split piece
        // is always empty and is dropped; for example, one empty answer gives "|", then ["", ""],
        // then [""].
        const QDeadlineTimer termin(TestSupport::kCzekanieMs);
        QString tekst = QString::fromUtf8(TestSupport::readAll(plik_));
        while (tekst.count(QLatin1Char('|')) < liczba && !termin.hasExpired()) {
            QThread::msleep(20);
            tekst = QString::fromUtf8(TestSupport::readAll(plik_));
        }
        QStringList odpowiedzi = tekst.split(QLatin1Char('|'));
        odpowiedzi.removeLast();
        return odpowiedzi;
    }
    // Removing the file makes each case count only its own answers.
    void Wyczysc() { QFile::remove(plik_); }

private:
    QTemporaryDir katalog_;
    QString plik_;
    std::optional<ProgramSchowka> program_;
};

TEST_F(StartZdalnyTest, RunEndingWithoutThePrescriptionWindowLeavesAnEmptyAnswer)
{
    dodajProfil(QStringLiteral("Alfa"));
    dodajProfil(QStringLiteral("Beta"));
    SchowekDoPliku schowek;
    const struct {
        QStringList argumenty;
        QString odpowiedz; // the answer of a run that issued nothing, in the start's layout
    } przypadki[] = {
        {{QStringLiteral("remote"), dane(QStringLiteral("PESEL=80010112345"))}, QString()},
        {{QStringLiteral("remote"), dane(QStringLiteral("SKIEROWANIE=Tak\r\nPESEL=80010112345"))},
         QStringLiteral("\r\n")},
        {{QStringLiteral("showPL"), QStringLiteral("1"), QStringLiteral("999")}, QStringLiteral("\r\n")},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.argumenty.join(' ').toStdString());
        schowek.Wyczysc();
        DialogService::reset();
        DialogService::scriptChoices({-1}); // the profile list, where it is offered, is cancelled
        uruchom(p.argumenty);
        EXPECT_FALSE(logika().JestProfil());
        EXPECT_FALSE(okno->isVisible());
        // Each start that ends without the window sends exactly one answer: empty for a remote
        // prescription start and CRLF for the referral layout.
        EXPECT_EQ(schowek.Odpowiedzi(1), QStringList{p.odpowiedz});
        delete okno;
        okno = nullptr;
    }
}

TEST_F(StartZdalnyTest, AnswerThatCannotReachTheClipboardIsTold)
{
    dodajProfil(QStringLiteral("Alfa"));
    // The holder path names a missing program, so the answer cannot be passed on. The message
    // shown joins kOdpowiedzNiePrzekazana with the missing path.
    const ProgramSchowka schowek(QStringLiteral("/nonexistent/KardeloSchowek"));
    DialogService::scriptChoices({-1});
    uruchom({QStringLiteral("remote"), dane(QStringLiteral("PESEL=80010112345"))});
    const QString komunikat =
        WystawRecepte::kOdpowiedzNiePrzekazana + QStringLiteral("\n\nBrak programu [/nonexistent/KardeloSchowek].");
    // On failure, every text shown is printed joined by '|'.
    EXPECT_TRUE(DialogService::shownTexts().contains(komunikat))
        << DialogService::shownTexts().join(QLatin1Char('|')).toStdString();
}

class StartZdalnyBezBazyTest : public StartZdalnyTest
{
protected:
    void SetUp() override
    {
        // The flag is set before the base SetUp prepares the fixture database; with it false, the
        // start below fails to connect.
        polaczOdRazu = false;
        StartZdalnyTest::SetUp();
    }
};

TEST_F(StartZdalnyBezBazyTest, NoDatabaseEndsTheProgram)
{
    uruchom({QStringLiteral("remote"), dane(QStringLiteral("PESEL=80010112345"))});
    // The connection error is the only dialog, and the window stays hidden with no profile loaded.
    EXPECT_EQ(DialogService::shownTexts(), QStringList{QStringLiteral("Nie można połączyć się z bazą danych!")});
    EXPECT_FALSE(okno->isVisible());
    EXPECT_FALSE(logika().JestProfil());
}

} // namespace
