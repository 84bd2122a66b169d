/*
 * Tests the eWUŚ client: how the log-in request depends on domain and operator type, XML escaping,
 * the version templates, status texts and colours, twice-escaped texts, faults and retries, the
 * test platform paths, the saved answer file and forgetting a session when settings change.
 * eWUSTest replaces the client's Wyslij with a lambda that records each URL and request body,
 * checks the body is well-formed XML and hands back the next queued answer from the EwusTestowy
 * builders. eWUSSerwerTest instead sends real HTTPS requests to SerwerEwus and reads back the
 * requests it logged as JSON objects.
 */
#include "issuing/eWUS.h"

#include "data/Globals.h"
#include "edocs/SerwerEwus.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"
#include "support/ZegarTestowy.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPalette>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using namespace EwusTestowy;

// The service: answers in order, every request kept; an empty answer is a transport failure.
class eWUSTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        e.login = QStringLiteral("jan");
        e.domena = QStringLiteral("01");
        e.typOperatora = QStringLiteral("SWD");
        e.identyfikator = QStringLiteral("123");
        e.haslo = QStringLiteral("tajne");
        e.hostTestowy = QStringLiteral("https://127.0.0.1:1");
        e.hostProdukcyjny = QStringLiteral("https://127.0.0.1:2");
        // Every request is kept, including ones that get no answer, so tests can count and inspect
        // requests even on failure.
        e.Wyslij = [this](const QString &url, const QByteArray &tresc, QByteArray &odpowiedz) {
            adresy << url;
            zadania << QString::fromUtf8(tresc);
            QXmlStreamReader xml(tresc);
            while (!xml.atEnd())
                xml.readNext();
            EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
            // Each call consumes one queued answer; once the queue is empty every later call
            // fails, so the number of queued answers limits how far a check gets.
            odpowiedz = odpowiedzi.isEmpty() ? QByteArray() : odpowiedzi.takeFirst();
            return !odpowiedz.isEmpty();
        };
        e.Ostrzezenie = [this](const QString &tekst) { ostrzezenia << tekst; };
        // Builds the request templates from the fields set above; the first argument false keeps
        // the production paths, as the test-platform test with true shows.
        e.UstawSzablony(false, true);
    }

    // Counts the recorded URLs ending in the given suffix, e.g. "/Auth" for log-ins and
    // "/ServiceBroker" for checks.
    int ile(const char *koncowka) const
    {
        return int(std::count_if(adresy.begin(), adresy.end(), [&](const QString &a) { return a.endsWith(koncowka); }));
    }

    eWUS e;
    QList<QByteArray> odpowiedzi;
    QStringList adresy;
    QStringList zadania;
    QStringList ostrzezenia;
};

} // namespace

TEST_F(eWUSTest, LoginItemsFollowDomainAndOperatorType)
{
    struct Przypadek {
        QString domena, typ, id;
        QStringList sa, brak;
    };
    // Domain "07" sends neither type nor either id; "01" sends the type and, for SWD, an idntSwd
    // element even when the id is empty; "04" with LEK sends idntLek holding the id.
    const QList<Przypadek> przypadki = {
        {"07", "SWD", "123", {}, {"<name>type</name>", "idntSwd", "idntLek"}},
        {"01",
         "SWD",
         "",
         {"<stringValue>SWD</stringValue>", "<name>idntSwd</name><value><stringValue></stringValue>"},
         {"idntLek"}},
        {"01", "LEK", "", {"<stringValue>LEK</stringValue>"}, {"idntLek", "idntSwd"}},
        {"04", "LEK", "9", {"<name>idntLek</name><value><stringValue>9</stringValue>"}, {"idntSwd"}},
    };
    for (const Przypadek &p : przypadki) {
        e.domena = p.domena;
        e.typOperatora = p.typ;
        e.identyfikator = p.id;
        // Cleared per case so first() is this case's log-in request.
        zadania.clear();
        // No answer is queued, so the log-in sends exactly one request and fails; only the request
        // body is checked.
        e.ZalogujDoEwus();
        ASSERT_EQ(zadania.size(), 1);
        for (const QString &s : p.sa)
            EXPECT_TRUE(zadania.first().contains(s)) << qPrintable(p.domena + p.typ + " " + s);
        for (const QString &s : p.brak)
            EXPECT_FALSE(zadania.first().contains(s)) << qPrintable(p.domena + p.typ + " " + s);
    }
}

TEST_F(eWUSTest, ValuesAreEscapedAndTheMessageParses)
{
    // Values with &, < and > must reach the request escaped, or the well-formedness check in
    // Wyslij fails.
    e.haslo = QStringLiteral("a&<b>");
    e.login = QStringLiteral("jan<kowal");
    odpowiedzi << odpowiedzLogowania();
    e.ZalogujDoEwus();
    ASSERT_EQ(zadania.size(), 1);
    EXPECT_TRUE(zadania.first().contains(QLatin1String("<password>a&amp;&lt;b&gt;</password>")));
    EXPECT_TRUE(zadania.first().contains(QLatin1String("jan&lt;kowal")));
    EXPECT_TRUE(adresy.first().endsWith(QLatin1String("/ws-broker-server-ewus/services/Auth")));
    EXPECT_FALSE(e.blad) << qPrintable(e.bladTekst);
    EXPECT_EQ(e.sesja, kSesja);
    EXPECT_EQ(e.token, kToken);
    EXPECT_EQ(e.loginTekst, QStringLiteral("Użytkownik został zalogowany."));
}

TEST_F(eWUSTest, VersionChoosesNumberAndPayloadNamespace)
{
    for (const bool v3 : {true, false}) {
        e.wersja3 = v3;
        // Templates are built by UstawSzablony, so changing wersja3 has no effect until they are
        // rebuilt.
        e.UstawSzablony(false, false);
        EXPECT_EQ(e.szablonSprawdzenia.contains(QLatin1String("<com:version>3.0</com:version>")), v3);
        EXPECT_EQ(e.szablonSprawdzenia.contains(QLatin1String("<com:version>5.0</com:version>")), !v3);
        EXPECT_EQ(e.szablonSprawdzenia.contains(QLatin1String("/ws/broker/ewus/status_cwu/v3\"")), v3);
        EXPECT_EQ(e.szablonSprawdzenia.contains(QLatin1String("/ws/broker/ewus/status_cwu/v5\"")), !v3);
    }
    // The broker namespace does not depend on the version.
    EXPECT_TRUE(
        e.szablonSprawdzenia.contains(QLatin1String("<com:namespace>nfz.gov.pl/ws/broker/cwu</com:namespace>")));
}

TEST_F(eWUSTest, StatusTextsColoursNamesAndAdditionalInformation)
{
    struct Przypadek {
        QString cwu, ubezp, ozn, status;
        QColor kolor;
    };
    const QList<Przypadek> przypadki = {
        {"1", "1", "ozn_rec=\"DN\"", "uprawnienie do świadczeń DN", QColor(221, 255, 238)},
        {"1", "1", "", "uprawnienie do świadczeń", QColor(221, 255, 238)},
        {"1", "0", "", "osoba bez uprawnień", QColor(255, 0, 0)},
        {"0", "0", "", "brak osoby w CWU", QColor(255, 0, 0)},
    };
    // Only one log-in answer is queued for all cases; each later check reuses the session, so only
    // check answers are queued per case.
    odpowiedzi << odpowiedzLogowania();
    for (const Przypadek &p : przypadki) {
        odpowiedzi << odpowiedzSprawdzenia(p.cwu, p.ubezp, p.ozn);
        e.SprawdzCWU(QStringLiteral("85010112345"));
        ASSERT_FALSE(e.blad) << qPrintable(e.bladTekst);
        EXPECT_EQ(e.StatusTekst(), p.status);
        // Status "1"/"1" with ozn_rec DN adds " DN" to the text; both texts with rights share the
        // light green colour, and the two without rights are red.
        EXPECT_EQ(eWUS::StatusKolor(e.StatusTekst()), p.kolor);
    }
    EXPECT_EQ(ile("/Auth"), 1) << "later checks reuse the session";
    EXPECT_EQ(e.idOperacji, QStringLiteral("2OP-77"));
    EXPECT_EQ(e.imie, QStringLiteral("Jan"));
    EXPECT_EQ(e.nazwisko, QStringLiteral("Koźla"));
    // Fields from the answer stay after the loop; each additional-information entry is a CRLF
    // followed by its key and value.
    EXPECT_EQ(e.informacjeDodatkowe, QStringLiteral("\r\nUBEZP: Ubezpieczony\r\nDN: Do 18 lat"));
    EXPECT_TRUE(zadania.last().contains(QStringLiteral("<ewus:numer_pesel>85010112345</ewus:numer_pesel>")));
    EXPECT_TRUE(zadania.last().contains(QStringLiteral("<com:session id=\"%1\"").arg(kSesja)));
    // Any unknown status text falls back to the palette's tooltip background colour.
    EXPECT_EQ(eWUS::StatusKolor(QStringLiteral("inny")), QGuiApplication::palette().color(QPalette::ToolTipBase));
    // An end marker before the start marker yields an empty string.
    EXPECT_EQ(eWUS::WytnijMiedzyZnacznikami("x</a>y", "<a>", "</a>"), QString());
}

// The service escapes its texts twice; the log-in message, the names, the notes and a fault show
// them as text, while the saved answer stays well-formed XML.
TEST_F(eWUSTest, TwiceEscapedTextsAreShownAsText)
{
    // Builds a log-in answer whose message is replaced by the given service text.
    const auto logowanie = [](const QString &tekst) {
        return QString::fromUtf8(odpowiedzLogowania())
            .replace(QStringLiteral("[000] U&amp;#380;ytkownik zosta&amp;#322; zalogowany."), tekst)
            .toUtf8();
    };
    // Each case is decoded twice: "&amp;#380;" becomes ż; "Z&#322;e", escaped once, also decodes;
    // "&amp;#0;" and "&amp;nbsp;" end as the literal "&#0;" and "&nbsp;".
    const struct {
        QString odpowiedz, tekst;
    } logowania[] = {
        {"[000] U&amp;#380;ytkownik zosta&amp;#322; prawid&amp;#322;owo zalogowany.",
         "Użytkownik został prawidłowo zalogowany."},
        {"[000] Konto &amp;quot;jan&amp;quot; &amp;amp; M&amp;#xFC;ller &#8211; OK", "Konto \"jan\" & Müller – OK"},
        {"[000] Z&#322;e &amp;lt;dane&amp;gt; &amp;#0; &amp;nbsp;", "Złe <dane> &#0; &nbsp;"},
    };
    for (const auto &l : logowania) {
        SCOPED_TRACE(qPrintable(l.odpowiedz));
        // One answer per log-in, replacing any unused ones.
        odpowiedzi = {logowanie(l.odpowiedz)};
        e.ZalogujDoEwus();
        ASSERT_FALSE(e.blad) << qPrintable(e.bladTekst);
        EXPECT_EQ(e.loginTekst, l.tekst);
    }

    const QByteArray sprawdzenie =
        QString::fromUtf8(odpowiedzSprawdzenia("1", "1", ""))
            .replace(QStringLiteral("<ns2:imie>Jan</ns2:imie>"), QStringLiteral("<ns2:imie>J&amp;#252;rgen</ns2:imie>"))
            .replace(QStringLiteral("Ko&amp;#378;la"), QStringLiteral("O&amp;#8217;Brien-Ko&amp;#378;la &amp;amp; Syn"))
            .replace(QStringLiteral("wartosc=\"Do 18 lat\""),
                     QStringLiteral("wartosc=\"Do 18 lat &amp;quot;DN&amp;quot; &amp;lt;18&amp;gt;\""))
            .toUtf8();
    // The first answer serves the check below; the fault serves the second check, since the
    // session from the log-ins above is reused and no log-in answer is needed.
    odpowiedzi = {sprawdzenie, usterka("ServiceException", "b&amp;#322;&amp;#x119;dny &amp;quot;PESEL&amp;quot;")};
    e.SprawdzCWU(QStringLiteral("85010112345"));
    ASSERT_FALSE(e.blad) << qPrintable(e.bladTekst);
    EXPECT_EQ(e.imie, QStringLiteral("Jürgen"));
    EXPECT_EQ(e.nazwisko, QStringLiteral("O’Brien-Koźla & Syn"));
    EXPECT_EQ(e.informacjeDodatkowe, QStringLiteral("\r\nUBEZP: Ubezpieczony\r\nDN: Do 18 lat \"DN\" <18>"));

    QTemporaryDir katalog;
    ASSERT_TRUE(Udany(e.ZapiszOdpowiedz(katalog.path())));
    const QStringList pliki = QDir(katalog.path()).entryList(QDir::Files);
    ASSERT_EQ(pliki.size(), 1);
    QFile plik(katalog.filePath(pliki.first()));
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    const QByteArray zapisany = plik.readAll();
    // The saved file keeps the service's own escaping, so it remains parseable XML rather than
    // holding the decoded "&".
    EXPECT_TRUE(QString::fromUtf8(zapisany).contains(QStringLiteral("O’Brien-Koźla &amp;amp; Syn")));
    QXmlStreamReader xml(zapisany);
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());

    e.SprawdzCWU(QStringLiteral("85010112345"));
    // The fault description is decoded the same way and follows the fault's text after a newline.
    EXPECT_EQ(e.bladTekst, QStringLiteral("ServiceException – błąd generowany przez serwis\nbłędny \"PESEL\""));
}

TEST_F(eWUSTest, FaultsRetriesAndTheirTexts)
{
    struct Przypadek {
        const char *nazwa;
        QList<QByteArray> odpowiedzi;
        int auth, broker;
        QString tekst;
    };
    // A session fault leads to one new log-in and one retried check; when the retry also fails its
    // text is reported, giving 2 Auth and 2 ServiceBroker requests.
    const QString sesji = QStringLiteral("SessionException – błąd sesji - wymagane ponowne logowanie do systemu. "
                                         "Kliknij ponownie przycisk Sprawdź.\nopis błędu");
    // "two names": the class field holds two names, the later one's text is used, and an empty
    // description adds no newline. Cases with broker 0 never get past the log-in; "server down"
    // queues nothing, so the log-in itself fails.
    const QList<Przypadek> przypadki = {
        {"session fault, retried",
         {odpowiedzLogowania(), usterka("SessionException"), odpowiedzLogowania(), usterka("SessionException")},
         2,
         2,
         sesji},
        {"service fault, not retried",
         {odpowiedzLogowania(), usterka("ServiceException")},
         1,
         1,
         QStringLiteral("ServiceException – błąd generowany przez serwis\nopis błędu")},
        {"two names, the later wins",
         {odpowiedzLogowania(), usterka("ServiceException InputException", "")},
         1,
         1,
         QStringLiteral(
             "InputException – błąd w parametrach wejściowych dla komunikatu (brak lub błędny numer PESEL)")},
        {"no id_operacji",
         {odpowiedzLogowania(), odpowiedzSprawdzenia("1", "1", "", "")},
         1,
         1,
         "Brak pola: [id_operacji]"},
        {"login without session",
         {QByteArray("<a>authToken id=\"x\"</a>")},
         1,
         0,
         "Brak informacji o Sesji oraz Tokenie!"},
        {"login with fault text",
         {QByteArray("<faultstring>Z&amp;#322;e has&amp;#322;o</faultstring>")},
         1,
         0,
         "Błąd: Złe hasło"},
        {"server down", {}, 1, 0, "Błąd komunikacja z serwerem eWUŚ. Sprawdź działanie sieci Internet!"},
        {"check not answered",
         {odpowiedzLogowania()},
         1,
         1,
         "Błąd komunikacja z serwerem eWUŚ. Sprawdź działanie sieci Internet!"},
    };
    for (const Przypadek &p : przypadki) {
        e.UstawSzablony(false, true);
        odpowiedzi = p.odpowiedzi;
        // Cleared so ile counts only this case's requests.
        adresy.clear();
        e.SprawdzCWU(QStringLiteral("85010112345"));
        EXPECT_TRUE(e.blad) << p.nazwa;
        EXPECT_EQ(e.bladTekst, p.tekst) << p.nazwa;
        EXPECT_EQ(ile("/Auth"), p.auth) << p.nazwa;
        EXPECT_EQ(ile("/ServiceBroker"), p.broker) << p.nazwa;
    }
    // The object stays usable for the next check.
    e.UstawSzablony(false, true);
    // A log-in answer is queued as well, because the check is expected to log in again.
    odpowiedzi = {odpowiedzLogowania(), odpowiedzSprawdzenia("1", "1", "")};
    e.SprawdzCWU(QStringLiteral("85010112345"));
    EXPECT_FALSE(e.blad) << qPrintable(e.bladTekst);
}

TEST_F(eWUSTest, TestPlatformWarnsAtEveryAttemptAndUsesItsPaths)
{
    // True selects the test platform: its host and the "-auth-test" paths are used.
    e.UstawSzablony(true, true);
    odpowiedzi = {
        odpowiedzLogowania(), usterka("AuthTokenException"), odpowiedzLogowania(), odpowiedzSprawdzenia("1", "1", "")};
    e.SprawdzCWU(QStringLiteral("85010112345"));
    EXPECT_FALSE(e.blad) << qPrintable(e.bladTekst);
    EXPECT_EQ(ostrzezenia, QStringList({eWUS::KomunikatPlatformyTestowej(), eWUS::KomunikatPlatformyTestowej()}));
    EXPECT_EQ(adresy.first(), QStringLiteral("https://127.0.0.1:1/ws-broker-server-ewus-auth-test/services/Auth"));
    EXPECT_EQ(adresy.last(),
              QStringLiteral("https://127.0.0.1:1/ws-broker-server-ewus-auth-test/services/ServiceBroker"));
}

TEST_F(eWUSTest, SavedAnswerNameAndContent)
{
    QTemporaryDir katalog;
    {
        // The clock is fixed only in this block, so the time in the file name is known.
        const TestSupport::ZegarTestowy zegar(QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)));
        // An operation id holding "../" must not lead out of the target folder; only the part
        // after it, "x", reaches the name.
        odpowiedzi = {odpowiedzLogowania(), odpowiedzSprawdzenia("1", "1", "", "id_operacji=\"../x\"")};
        e.SprawdzCWU(QStringLiteral("85010112345"));
        EXPECT_TRUE(Udany(e.ZapiszOdpowiedz(katalog.path())));
        // Saving into a folder not yet present also reports success; it adds no file to the top
        // folder, as the listing below shows.
        EXPECT_TRUE(Udany(e.ZapiszOdpowiedz(katalog.filePath(QStringLiteral("brak")))));
    }

    const QStringList pliki = QDir(katalog.path()).entryList(QDir::Files);
    // The name joins the number checked, the fixed check time, the status text and the cleaned
    // operation id with underscores.
    ASSERT_EQ(pliki, QStringList({"85010112345_2026-12-13-09-05-07_uprawnienie do świadczeń_x.xml"}));
    QFile plik(katalog.filePath(pliki.first()));
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    const QString tresc = QString::fromUtf8(plik.readAll());
    // Saved content is the XML declaration, CRLF, then the status answer element, ending with
    // CRLF.
    EXPECT_TRUE(tresc.startsWith(QLatin1String("<?xml version=\"1.0\"?>\r\n<ns2:status_cwu_odp data_czas_operacji")));
    EXPECT_TRUE(tresc.contains(QStringLiteral("Koźla")));
    EXPECT_TRUE(tresc.endsWith(QLatin1String("</ns2:status_cwu_odp>\r\n")));
}

// A disk that cannot hold the saved answer: the call says so and leaves no cut file.
TEST_F(eWUSTest, SavedAnswerThatTheDiskCannotHoldIsReported)
{
    QTemporaryDir katalog;
    odpowiedzi = {odpowiedzLogowania(), odpowiedzSprawdzenia("1", "1", "")};
    e.SprawdzCWU(QStringLiteral("85010112345"));
    QString blad;
    {
        // Cap only for the save; the checks after the block write nothing.
        TestSupport::LimitRozmiaruPlikow pelnyDysk(16);
        const Rezultat<> zapisany = e.ZapiszOdpowiedz(katalog.path());
        EXPECT_FALSE(zapisany);
        blad = zapisany.blad();
    }
    EXPECT_TRUE(blad.startsWith(QStringLiteral("Nie można zapisać pliku ") + katalog.path())) << blad.toStdString();
    // Hidden files are included, so no temporary file may remain either.
    EXPECT_TRUE(QDir(katalog.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(eWUSTest, ChangedSettingForgetsTheLoginAndAnUnchangedOneKeepsIt)
{
    Konfiguracja ustawienia;
    Konfiguracja::SekcjaUstawienia &u = ustawienia.Ustawienia;
    u.EwusHostTestowy = e.hostTestowy;
    u.EwusHostProdukcyjny = e.hostProdukcyjny;
    u.EwusUser = e.login;
    u.EwusDomain = e.domena;
    u.EwusType = e.typOperatora;
    u.EwusidWSD = e.identyfikator;
    u.EwusHaslo = e.haslo;
    u.EwusWersja3 = e.wersja3;
    odpowiedzi = {odpowiedzLogowania(),
                  odpowiedzSprawdzenia("1", "1", ""),
                  odpowiedzSprawdzenia("1", "1", ""),
                  odpowiedzLogowania(),
                  odpowiedzSprawdzenia("1", "1", "")};
    // Requests recorded: 0 log-in, 1 check, then 2 check after unchanged settings, 3 log-in and 4
    // check after the password change.
    e.SprawdzCWU(QStringLiteral("85010112345"));
    // The same values as the client already holds keep the session, so the second check adds no
    // log-in.
    e.UstawZUstawien(ustawienia, false, false);
    e.SprawdzCWU(QStringLiteral("85010112345"));
    EXPECT_EQ(ile("/Auth"), 1);
    u.EwusHaslo = QStringLiteral("nowe");
    e.UstawZUstawien(ustawienia, false, false);
    e.SprawdzCWU(QStringLiteral("85010112345"));
    EXPECT_EQ(ile("/Auth"), 2);
    EXPECT_TRUE(zadania.at(3).contains(QLatin1String("<password>nowe</password>")));
    EXPECT_FALSE(e.blad) << qPrintable(e.bladTekst);
    u.EwusHaslo.clear();
    u.EwusHostProdukcyjny = QStringLiteral("https://127.0.0.9:3");
    e.UstawZUstawien(ustawienia, false, false);
    // A changed setting clears the token at once, before any check, and the new host is copied.
    EXPECT_TRUE(e.token.isEmpty());
    EXPECT_EQ(e.hostProdukcyjny, u.EwusHostProdukcyjny);
}

namespace {

// The client against tests/fakes/fake_ewus.py; it trusts the server through the program's extra CA
// setting unless a test says not.
class eWUSSerwerTest : public ::testing::Test
{
protected:
    // Starts the server with the answers it will give in order and points both hosts and the CA
    // file at it; the ASSERT only leaves this helper, so callers go on with their checks.
    void uruchom(const QList<QByteArray> &scenariusz)
    {
        const QString adres = serwer.uruchom(scenariusz);
        ASSERT_FALSE(adres.isEmpty());
        e.hostTestowy = e.hostProdukcyjny = adres;
        e.plikCA = serwer.plikCA();
    }
    void SetUp() override
    {
        e.login = QStringLiteral("jan");
        e.domena = QStringLiteral("01");
        e.typOperatora = QStringLiteral("LEK");
        e.haslo = QStringLiteral("a&<b>");
        // Warnings are dropped; these tests check only the requests and answers.
        e.Ostrzezenie = [](const QString &) {};
        e.UstawSzablony(false, true);
    }
    QList<QJsonObject> zapytania() const { return serwer.zapytania(); }

    SerwerEwus serwer;
    eWUS e;
};

} // namespace

TEST_F(eWUSSerwerTest, CheckPostsSoapToTheServiceAndReadsItsAnswers)
{
    uruchom({odpowiedzLogowania(), odpowiedzSprawdzenia("1", "1", "ozn_rec=\"DN\"")});
    e.SprawdzCWU(QStringLiteral("85010112345"));
    EXPECT_FALSE(e.blad) << qPrintable(e.bladTekst);
    EXPECT_EQ(e.sesja, kSesja);
    EXPECT_EQ(e.StatusTekst(), QStringLiteral("uprawnienie do świadczeń DN"));
    // The server logs each request's path, content type, SOAPAction header, body and whether the
    // body parsed as XML.
    const QList<QJsonObject> z = zapytania();
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z[0]["path"].toString(), QStringLiteral("/ws-broker-server-ewus/services/Auth"));
    EXPECT_EQ(z[1]["path"].toString(), QStringLiteral("/ws-broker-server-ewus/services/ServiceBroker"));
    for (const QJsonObject &o : z) {
        EXPECT_EQ(o["content_type"].toString(), QStringLiteral("text/xml; charset=utf-8"));
        EXPECT_EQ(o["soapaction"].toString(), QStringLiteral("\"\""));
        EXPECT_TRUE(o["xml_ok"].toBool());
    }
    EXPECT_TRUE(z[0]["body"].toString().contains(QLatin1String("<password>a&amp;&lt;b&gt;</password>")));
}

// The server sends the fault with HTTP status 500; the client still reads the body as a fault
// instead of a transport failure.
TEST_F(eWUSSerwerTest, FaultAnswerWithStatus500IsReadAsAFault)
{
    uruchom({odpowiedzLogowania(), usterka(QStringLiteral("ServiceException"))});
    e.SprawdzCWU(QStringLiteral("85010112345"));
    EXPECT_TRUE(e.blad);
    EXPECT_EQ(e.bladTekst, QStringLiteral("ServiceException – błąd generowany przez serwis\nopis błędu"));
    EXPECT_EQ(zapytania().size(), 2);
}

TEST_F(eWUSSerwerTest, UntrustedCertificateAndServerDownAreTheCommunicationError)
{
    const QString kBlad = QStringLiteral("Błąd komunikacja z serwerem eWUŚ. Sprawdź działanie sieci Internet!");
    uruchom({odpowiedzLogowania(), odpowiedzSprawdzenia("1", "1", "")});
    // Without the CA file the TLS handshake fails before any request is logged, which the empty
    // zapytania() confirms.
    e.plikCA.clear(); // the system's trust store does not know the test certificate
    EXPECT_NO_THROW(e.SprawdzCWU(QStringLiteral("85010112345")));
    EXPECT_TRUE(e.blad);
    EXPECT_EQ(e.bladTekst, kBlad);
    EXPECT_TRUE(zapytania().isEmpty());

    // Production host changed so the connection itself fails; this gives the same communication
    // error, and no exception escapes.
    e.hostProdukcyjny = QStringLiteral("https://127.0.0.1:1");
    EXPECT_NO_THROW(e.SprawdzCWU(QStringLiteral("85010112345")));
    EXPECT_TRUE(e.blad);
    EXPECT_EQ(e.bladTekst, kBlad);
}
