/*
 * Tests of TForm2 in its two modes, driven through its widgets by object name. Developer
 * (workbench) mode needs the access code both as the first argument and in
 * UstawieniaNadawcy::kodDewelopera; it loads the request file into "MemoDane" and the templates
 * into editable memos, and sends only when "Button3" (test host) or "Button2" (production host) is
 * pressed. Client mode starts building and sending when the form is constructed, on a thread of
 * its own; FormActivate only waits for that run and writes the "<name>.out" result file beside the
 * request. Local FakeP1Serwer instances answer the sends with canned responses, and Warsztat holds
 * the setup shared by the workbench tests.
 */
#include "ZapytanieTestowe.h"
#include "support/FakeP1Serwer.h"
#include "support/TestSupport.h"

#include "sender/Szablony.h"
#include "sender/TForm2.h"

#include "common/Cp1250.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The access code; it only selects developer mode when the settings carry the same string, as the
// test without a code setting shows.
const QString kKod = QStringLiteral("abcdeF12345");

// Dereferences the findChild result directly, so the form must own a QPlainTextEdit with exactly
// this object name.
QString memo(TForm2 &form, const char *nazwa)
{
    return form.findChild<QPlainTextEdit *>(QString::fromLatin1(nazwa))->toPlainText();
}

// Activation alone must send nothing (zero requests on the server), and the request tab must show
// the certificate password masked rather than in the clear.
TEST(DriverDeweloper, AccessCodeOpensTheWorkbenchThatSendsOnlyOnAButton)
{
    // An empty folder means the test certificates are not available, and every send here would
    // fail.
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    // Each request to this path is answered with the contents of zapis_ok.xml, whose package key
    // the checks below look for.
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"),
                           TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/zapis_ok.xml"))}}});
    ASSERT_TRUE(serwer.dziala());
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("{D}.txt"));
    // Two prescriptions, written in Cp1250 as the form reads its request files.
    TestSupport::writeAll(sciezka, Cp1250::encode(ZapytanieTestowe::recepty(2).text()));
    UstawieniaNadawcy u;
    u.kodDewelopera = kKod;
    u.hostTestowy = serwer.host();
    // The production host is an address the exchange cannot reach, so only a send to the test host
    // can succeed.
    u.hostProdukcyjny = QStringLiteral("127.0.0.1:1");
    u.plikCA = TestowePki::plik(QStringLiteral("ca.pem"));
    TForm2 form({kKod, sciezka}, u);
    ASSERT_TRUE(form.FormActivate());
    EXPECT_TRUE(form.trybDeweloperski());
    EXPECT_TRUE(form.findChild<QWidget *>(QStringLiteral("PanelTop"))->isVisible());
    EXPECT_EQ(serwer.liczbaZapytan(), 0);
    EXPECT_FALSE(memo(form, "MemoDane").contains(TestowePki::haslo()));
    EXPECT_TRUE(memo(form, "MemoDane").contains(QStringLiteral("_CertUserPass=********")));
    // A picture of every tab, "<prefix>-<tab>.png", with the window filling the screen.
    if (qEnvironmentVariableIsSet("VESPERIN_ZRZUT_DEWELOPERA")) {
        form.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        auto *zakladki = form.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        for (int i = 0; i < zakladki->count(); ++i) {
            zakladki->setCurrentIndex(i);
            // Lets the newly current tab lay itself out and paint before the window is grabbed.
            QCoreApplication::processEvents();
            form.grab().save(
                QStringLiteral("%1-%2.png")
                    .arg(qEnvironmentVariable("VESPERIN_ZRZUT_DEWELOPERA"), zakladki->widget(i)->objectName()));
        }
    }

    // An edit of the request tab decides the next send.
    auto *dane = form.findChild<QPlainTextEdit *>(QStringLiteral("MemoDane"));
    // With the count cut from 2 to 1, the envelope carries exactly one "<v202:tresc>" element,
    // which shows the send read the edited memo and not the file.
    dane->setPlainText(
        dane->toPlainText().replace(QStringLiteral("recepty_ilosc=2"), QStringLiteral("recepty_ilosc=1")));
    auto *koperta = form.findChild<QPlainTextEdit *>(QStringLiteral("MemoXMLZapisRecept"));
    koperta->setPlainText(koperta->toPlainText().replace(QStringLiteral("kontekst:rolaBiznesowa"),
                                                         QStringLiteral("kontekst:rolaZmieniona")));
    // Button3 sends to the test host, which is why host() then equals the server's host.
    form.Button3Click();
    EXPECT_EQ(form.host(), serwer.host());
    EXPECT_EQ(form.wynik().Status, QStringLiteral("OK")) << form.wynik().StatusInfo.toStdString();
    // zakoncz returns how many requests arrived; the envelopes are then numbered from 1.
    ASSERT_EQ(serwer.zakoncz(), 1);
    EXPECT_EQ(serwer.koperta(1).count("<v202:tresc>"), 1);
    EXPECT_TRUE(serwer.koperta(1).contains("kontekst:rolaZmieniona"));
    // The raw reply goes to "MemoOutputFromServer" and the signed envelope to "MemoOutput".
    EXPECT_TRUE(memo(form, "MemoOutputFromServer").contains(QStringLiteral("KLUCZPAKIETU123")));
    EXPECT_TRUE(memo(form, "MemoOutput").contains(QStringLiteral("wsse:BinarySecurityToken")));
    // A workbench send writes no result file next to the request.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("{D}.out"))));
    // The developer copy of the built document lands beside the program.
    const QString kopia = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("recepta_valid.xml"));
    EXPECT_TRUE(QFileInfo::exists(kopia));
    QFile::remove(kopia);
}

// The workbench as entered with its access code, its request "{D}.txt" in a folder of its own; the test
// service unreachable unless set.
struct Warsztat {
    // Declared before `form`, so the form is destroyed first and the folder with its request file
    // outlives it.
    QTemporaryDir dir;
    UstawieniaNadawcy u;
    std::unique_ptr<TForm2> form;

    // The test host defaults to an unreachable address; `zmiany` are applied to a request with one
    // prescription. FormActivate is left to each test.
    explicit Warsztat(const QString &hostProdukcyjny, const QString &hostTestowy = QStringLiteral("127.0.0.1:1"),
                      const DokumentyFixture::Zmiany &zmiany = {})
    {
        TestSupport::writeAll(dir.filePath(QStringLiteral("{D}.txt")),
                              Cp1250::encode(ZapytanieTestowe::recepty(1, zmiany).text()));
        u.kodDewelopera = kKod;
        u.hostTestowy = hostTestowy;
        u.hostProdukcyjny = hostProdukcyjny;
        u.plikCA = TestowePki::plik(QStringLiteral("ca.pem"));
        form = std::make_unique<TForm2>(QStringList{kKod, dir.filePath(QStringLiteral("{D}.txt"))}, u);
    }
    // The developer copy lands beside the program, shared by all tests, so each workbench removes
    // it on the way out.
    ~Warsztat()
    {
        QFile::remove(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("recepta_valid.xml")));
    }

    QPlainTextEdit *memo(const char *nazwa) const
    {
        return form->findChild<QPlainTextEdit *>(QString::fromLatin1(nazwa));
    }
    // The ASSERT only returns from zmien, not from the calling test: the memo is then left
    // unchanged and the test goes on with a fatal failure already recorded.
    void zmien(const char *nazwa, const QString &co, const QString &na) const
    {
        QPlainTextEdit *pole = memo(nazwa);
        ASSERT_TRUE(pole->toPlainText().contains(co)) << nazwa;
        pole->setPlainText(pole->toPlainText().replace(co, na));
    }
    // Clicks the button itself rather than calling the slot, so the button's connection is
    // exercised too.
    void kliknij(const char *przycisk) const { form->findChild<QPushButton *>(QString::fromLatin1(przycisk))->click(); }
};

// "Button2" sends to the production service, whatever the request says and whichever service was chosen.
TEST(DriverDeweloper, Button2SendsToTheProductionService)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"),
                           TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/zapis_ok.xml"))}}});
    ASSERT_TRUE(serwer.dziala());
    Warsztat w(serwer.host());
    ASSERT_TRUE(w.form->FormActivate());
    // Until Button2 is pressed, host() reports the test host from the settings.
    EXPECT_EQ(w.form->host(), QStringLiteral("127.0.0.1:1"));
    auto *button2 = w.form->findChild<QPushButton *>(QStringLiteral("Button2"));
    // The button label names the production host it will send to.
    EXPECT_EQ(button2->text(), QStringLiteral("Sign and send [platforma %1]").arg(serwer.host()));
    EXPECT_TRUE(button2->isEnabled());
    w.kliknij("Button2");
    EXPECT_EQ(w.form->host(), serwer.host());
    EXPECT_EQ(w.form->wynik().Status, QStringLiteral("OK")) << w.form->wynik().StatusInfo.toStdString();
    EXPECT_EQ(w.form->wynik().KluczPakietuRecept, QStringLiteral("KLUCZPAKIETU123"));
    ASSERT_EQ(serwer.zakoncz(), 1);
    // The request reached the service path the canned response was registered for.
    EXPECT_EQ(serwer.meta(1).value(QStringLiteral("path")).toString(), QStringLiteral("/services/ObslugaReceptyWS"));
    EXPECT_FALSE(QFileInfo::exists(w.dir.filePath(QStringLiteral("{D}.out"))));
}

// Every template memo can be edited, and the next document is built from what it holds: the document
// template itself and a piece template alike. The passwords stay masked.
TEST(DriverDeweloper, EditedTemplatesAreWhatTheNextDocumentIsBuiltFrom)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"),
                           TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/zapis_ok.xml"))}}});
    ASSERT_TRUE(serwer.dziala());
    Warsztat w(QStringLiteral("127.0.0.1:1"), serwer.host());
    ASSERT_TRUE(w.form->FormActivate());
    // Every memo on the form, output memos included, must accept edits.
    for (QPlainTextEdit *pole : w.form->findChildren<QPlainTextEdit *>()) {
        EXPECT_FALSE(pole->isReadOnly()) << pole->objectName().toStdString();
    }
    EXPECT_TRUE(w.memo("MemoDane")->toPlainText().contains(QStringLiteral("_CertTLSPass=********")));
    w.zmien("MemoReceptaGRS",
            QStringLiteral("<title>Recepta</title>"),
            QStringLiteral("<title>Recepta z warsztatu</title>"));
    // A dictionary line maps the request's value "30%" to the label written into the document;
    // editing the label changes the built document.
    w.zmien("MemoDaneSlownik", QStringLiteral("30%=30% limitu"), QStringLiteral("30%=30% limitu z warsztatu"));
    w.kliknij("Button3");
    EXPECT_EQ(w.form->wynik().Status, QStringLiteral("OK")) << w.form->wynik().StatusInfo.toStdString();
    ASSERT_EQ(serwer.zakoncz(), 1);
    const QString dokument = w.memo("MemoReceptaPodpisana")->toPlainText();
    EXPECT_TRUE(dokument.contains(QStringLiteral("<title>Recepta z warsztatu</title>")));
    EXPECT_TRUE(dokument.contains(QStringLiteral("30% limitu z warsztatu")));
    // The edits hold for the workbench's sends only: the templates as shipped are untouched.
    EXPECT_TRUE(
        Szablony::tekst(QStringLiteral("MemoReceptaGRS.xml")).contains(QStringLiteral("<title>Recepta</title>")));
}

// A template edit that breaks the document stops the send before anything goes out.
TEST(DriverDeweloper, BrokenTemplateEditSendsNothing)
{
    // Dropping the closing tag leaves the built document malformed.
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"),
                           TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/zapis_ok.xml"))}}});
    ASSERT_TRUE(serwer.dziala());
    Warsztat w(QStringLiteral("127.0.0.1:1"), serwer.host());
    ASSERT_TRUE(w.form->FormActivate());
    w.zmien("MemoReceptaGRS", QStringLiteral("<title>Recepta</title>"), QStringLiteral("<title>Recepta"));
    w.kliknij("Button3");
    EXPECT_EQ(w.form->wynik().Status, QStringLiteral("ERROR"));
    // The message names the prescription by number and the line of the XML error.
    EXPECT_TRUE(w.form->wynik().StatusInfo.startsWith(
        QStringLiteral("Nie można zbudować dokumentu (recepta nr 1): błąd XML w wierszu")))
        << w.form->wynik().StatusInfo.toStdString();
    // No request reached the server and no envelope was signed, since "MemoOutput" stays empty.
    EXPECT_EQ(serwer.liczbaZapytan(), 0);
    EXPECT_TRUE(w.memo("MemoOutput")->toPlainText().isEmpty());
}

// A template memo broken by an edit, and a request that builds from it.
struct ZepsutySzablon {
    const char *memo;
    DokumentyFixture::Zmiany zmiany;
    // Chooses where the reason is read: envelope failures put it in Informacje, document failures
    // in StatusInfo.
    bool koperta; // the envelope, not the document, cannot be built
};

// Request changes that lead the build to the cancellation templates of a prescription.
const DokumentyFixture::Zmiany kZmianyAnulowania{
    {QStringLiteral("anulowanieRecepty"), QStringLiteral("Tak")},
    {QStringLiteral("anulowanaReceptaKlucz"), QStringLiteral("KLUCZ-ANUL")},
    {QStringLiteral("anulowanaReceptaNumer"), QStringLiteral("NUMER-ANUL")},
    {QStringLiteral("anulowanaReceptaData"), QStringLiteral("20260301")}};
// Request changes that lead the build to the referral templates.
const DokumentyFixture::Zmiany kZmianySkierowania{
    {QStringLiteral("skierowanie"), QStringLiteral("Tak")},
    {QStringLiteral("Code"), QStringLiteral("1100 Poradnia kardiologiczna")}};

// Every template memo but two: the labels of "MemoDaneSlownik" go into the document escaped, and the
// stylesheet of "MemoCDA_PL_IG_131" is written out as it stands, so no edit of theirs breaks a build.
const ZepsutySzablon kZepsuteSzablony[] = {
    {"MemoReceptaGRS", {}, false},
    {"MemoReceptaW", {{QStringLiteral("1_receptaRodzaj"), QStringLiteral("W")}}, false},
    {"MemoReceptaAnulacjaPFPA", kZmianyAnulowania, false},
    {"MemoXMLZapisRecept", {}, true},
    {"MemoXMLWeryfikacjaRecept", {{QStringLiteral("weryfikacja"), QStringLiteral("Tak")}}, true},
    {"MemoXMLAnulowanieRecepty", kZmianyAnulowania, true},
    {"MemoXMLSkierowanie", kZmianySkierowania, true},
    {"MemoXMLSkierowanieAnulowanie",
     {{QStringLiteral("skierowanie"), QStringLiteral("Tak")},
      {QStringLiteral("skierowanieAnulowanie"), QStringLiteral("Tak")},
      {QStringLiteral("anulowanaReceptaNumer"), QStringLiteral("SKIER-77")},
      {QStringLiteral("anulowanaReceptaData"), QStringLiteral("20260301")}},
     true},
    {"MemoJP", {}, false},
    {"MemoPM", {{QStringLiteral("_TypWystawcyDokumentu"), QStringLiteral("1")}}, false},
    {"MemoJP_Komorka", {{QStringLiteral("_TypWystawcyDokumentu"), QStringLiteral("3")}}, false},
    {"MemoJPSkierowanie",
     {{QStringLiteral("skierowanie"), QStringLiteral("Tak")},
      {QStringLiteral("Code"), QStringLiteral("1100 Poradnia kardiologiczna")},
      {QStringLiteral("_TypWystawcyDokumentu"), QStringLiteral("1")}},
     false},
    {"MemoRpwSubstancjaCzynna", {{QStringLiteral("1_lek_psychotropowy"), QStringLiteral("T")}}, false},
    {"MemoDaneProduktu", {}, false},
    {"MemoRefundacjaAutorDane", {}, false},
    {"MemoRefundacjaOdplatnosc", {}, false},
    {"MemoRecepta365", {{QStringLiteral("1_data_realizacji_do"), QStringLiteral("20260415")}}, false},
    {"MemoInformacjaDlaOsobyWydajacej", {}, false},
    {"MemoStosowanie", {}, false},
    {"MemoNieZamieniac", {{QStringLiteral("1_lek_NZ"), QStringLiteral("T")}}, false},
    {"MemoReceptaRodzajReceptyProFProAcure", {{QStringLiteral("1_receptaZWPAPF"), QStringLiteral("1")}}, false},
    {"MemoRefundacjaUprawnieniaDodatkowe",
     {{QStringLiteral("1_lek_refundacja_uprawnienia"), QStringLiteral("S")}},
     false},
    {"MemoRefundacjaUprawnieniaUEiKP", {{QStringLiteral("1_lek_refundacja_powod"), QStringLiteral("KP")}}, false},
    {"MemoRefundacjaTylkoUbezieczenie", {}, false},
};

// The workbench writes no result file: a document or envelope that cannot be built is told in the run
// log, with the reason, and nothing is sent.
TEST(DriverDeweloper, BrokenTemplateInAnyMemoIsToldInTheRunLog)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    // A fresh workbench for each row, so one row's broken memo cannot leak into the next.
    for (const ZepsutySzablon &z : kZepsuteSzablony) {
        SCOPED_TRACE(z.memo);
        // Both hosts are unreachable, as no row may get as far as a send.
        Warsztat w(QStringLiteral("127.0.0.1:1"), QStringLiteral("127.0.0.1:1"), z.zmiany);
        ASSERT_TRUE(w.form->FormActivate());
        QPlainTextEdit *pole = w.memo(z.memo);
        ASSERT_NE(pole, nullptr);
        // Prefixing an open tag that is never closed breaks the memo as XML, whatever it held.
        pole->setPlainText(QStringLiteral("<zepsuty>") + pole->toPlainText());
        w.kliknij("Button3");
        const WynikWymiany &wynik = w.form->wynik();
        EXPECT_EQ(wynik.Status, QStringLiteral("ERROR"));
        // Envelope failures must start with "Niepoprawny dokument XML: "; document failures must
        // name the prescription and an XML line.
        const QString powod = z.koperta ? wynik.Informacje : wynik.StatusInfo;
        EXPECT_TRUE(z.koperta ? powod.startsWith(QStringLiteral("Niepoprawny dokument XML: "))
                              : powod.startsWith(QStringLiteral("Nie można zbudować dokumentu ("))
                                    && powod.contains(QStringLiteral("): błąd XML w wierszu ")))
            << powod.toStdString();
        const QString log = w.memo("MemoResponse")->toPlainText();
        // The run log must carry both the status text and the detailed reason.
        EXPECT_TRUE(log.contains(wynik.StatusInfo)) << log.toStdString();
        EXPECT_TRUE(log.contains(powod)) << log.toStdString();
        EXPECT_TRUE(w.memo("MemoOutput")->toPlainText().isEmpty());
    }
}

// A request the send refuses is told in the run log too; each press is a send of its own, so the reason of
// the one before is not told again.
TEST(DriverDeweloper, RefusedRequestIsToldInTheRunLogWithoutTheLastSendsReason)
{
    // The first press fails on the envelope and leaves a reason in Informacje; the second press,
    // with the envelope restored, is refused while the request is read.
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    Warsztat w(QStringLiteral("127.0.0.1:1"));
    ASSERT_TRUE(w.form->FormActivate());
    const QString koperta = w.memo("MemoXMLZapisRecept")->toPlainText();
    w.memo("MemoXMLZapisRecept")->setPlainText(QStringLiteral("<zepsuty>") + koperta);
    w.kliknij("Button3");
    const QString powodKoperty = w.form->wynik().Informacje;
    ASSERT_FALSE(powodKoperty.isEmpty());
    w.memo("MemoXMLZapisRecept")->setPlainText(koperta);
    w.zmien("MemoDane", QStringLiteral("birthPacjent=19800101"), QStringLiteral("birthPacjent="));
    w.kliknij("Button3");
    // The birth date is checked before anything is built, so this is the whole status text.
    EXPECT_EQ(w.form->wynik().StatusInfo, QStringLiteral("Dane pacjenta [Niepoprawna lub brak daty urodzenia]"));
    const QString log = w.memo("MemoResponse")->toPlainText();
    // The log holds exactly this press's error, so it is replaced on each press rather than
    // appended to.
    EXPECT_EQ(log, QStringLiteral("---> Błąd: \nDane pacjenta [Niepoprawna lub brak daty urodzenia]"));
    EXPECT_FALSE(log.contains(powodKoperty));
}

// The workbench opens also without its request, and its run log says why the request tab is empty.
TEST(DriverDeweloper, WorkbenchWithoutItsRequestSaysWhy)
{
    // The request file is never created, yet activation still succeeds in developer mode.
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("{brak}.txt"));
    UstawieniaNadawcy u;
    u.kodDewelopera = kKod;
    TForm2 form({kKod, sciezka}, u);
    ASSERT_TRUE(form.FormActivate());
    EXPECT_TRUE(memo(form, "MemoDane").isEmpty());
    // The log names the path that could not be opened, followed by the reason.
    EXPECT_TRUE(memo(form, "MemoResponse").startsWith(QStringLiteral("Nie można otworzyć pliku %1: ").arg(sciezka)))
        << memo(form, "MemoResponse").toStdString();
}

// Without kodDewelopera the code argument selects no mode: activation fails and nothing, not even
// a result file, is written into the folder.
TEST(DriverDeweloper, WithoutACodeSettingTheCodeIsJustAnUnknownMode)
{
    QTemporaryDir dir;
    TForm2 form({kKod, dir.filePath(QStringLiteral("{E}.txt"))}, UstawieniaNadawcy{});
    EXPECT_FALSE(form.FormActivate());
    EXPECT_FALSE(form.trybDeweloperski());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Client mode with the production platform chosen and a missing birth date, so the run ends in a
// refusal.
TEST(DriverDeweloper, ClientModeShowsTheCompactWindowWithTheHost)
{
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("{F}.txt"));
    TestSupport::writeAll(
        sciezka,
        Cp1250::encode(ZapytanieTestowe::recepty(1,
                                                 {{QStringLiteral("birthPacjent"), QString()},
                                                  {QStringLiteral("platforma_testowa"), QStringLiteral("Nie")}})
                           .text()));
    UstawieniaNadawcy u;
    u.hostProdukcyjny = QStringLiteral("p1.produkcja.test");
    TForm2 form({QStringLiteral("client"), sciezka}, u);
    EXPECT_FALSE(form.FormActivate());
    // The compact window hides the tab control and shows the version and the host in use.
    EXPECT_EQ(form.size(), QSize(350, 200));
    EXPECT_FALSE(form.findChild<QWidget *>(QStringLiteral("PageControl1"))->isVisible());
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Label2"))->text(),
              QStringLiteral("Wersja 5.3.3.0 [p1.produkcja.test]"));
    EXPECT_EQ(form.wynik().StatusInfo, QStringLiteral("Dane pacjenta [Niepoprawna lub brak daty urodzenia]"));
    // The result file is written even when the request is refused.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("{F}.out"))));
    if (qEnvironmentVariableIsSet("VESPERIN_ZRZUT")) {
        form.grab().save(qEnvironmentVariable("VESPERIN_ZRZUT"));
    }
}

// A client run begins with the window itself: the documents are built before the window is shown, and
// the activation only waits for the exchange and writes its result.
TEST(DriverDeweloper, ClientRunBeginsBeforeTheWindowIsShown)
{
    // Two prescriptions with preview generation on, which writes "recepta_valid.xml" into the
    // request's folder.
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("{G}.txt"));
    TestSupport::writeAll(
        sciezka,
        Cp1250::encode(
            ZapytanieTestowe::recepty(2, {{QStringLiteral("GenerowaniePodglad"), QStringLiteral("Tak")}}).text()));
    UstawieniaNadawcy u;
    u.hostProdukcyjny = QStringLiteral("p1.produkcja.test");
    u.hostTestowy = QStringLiteral("p1.test");
    TForm2 form({QStringLiteral("client"), sciezka}, u);
    const QString dokument = dir.filePath(QStringLiteral("recepta_valid.xml"));
    // Waits for the exchange's own thread, whatever the machine's load; no window has been shown.
    const QDeadlineTimer koniec(TestSupport::kCzekanieMs);
    while (!QFileInfo::exists(dokument) && !koniec.hasExpired()) {
        QThread::msleep(10);
    }
    EXPECT_TRUE(QFileInfo::exists(dokument));
    EXPECT_FALSE(form.isVisible());
    // In client mode activation returns false; here it waits for the run and writes "{G}.out".
    EXPECT_FALSE(form.FormActivate());
    EXPECT_EQ(form.wynik().Status, QStringLiteral("OK"));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Wersja 5.3.3.0 [p1.test]"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("{G}.out"))));
}

// A window dropped while its exchange still runs waits for it and leaves nothing running.
TEST(DriverDeweloper, WindowDroppedDuringTheClientRun)
{
    // Five prescriptions against an unreachable test host, so the run is still going when the form
    // is dropped.
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("{H}.txt"));
    TestSupport::writeAll(sciezka, Cp1250::encode(ZapytanieTestowe::recepty(5).text()));
    UstawieniaNadawcy u;
    u.hostTestowy = QStringLiteral("127.0.0.1:1");
    {
        // Destroyed without activation or show; the result file existing afterwards shows the
        // destructor waited for the run to finish and write it.
        TForm2 form({QStringLiteral("client"), sciezka}, u);
    }
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("{H}.out"))));
}

} // namespace
