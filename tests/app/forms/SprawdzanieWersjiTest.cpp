/*
 * Tests the version check against one local HTTPS server shared by the whole suite. Suite setup
 * gives each row of kOdpowiedzi its own route, keyed by the installed version 5.3.i.0, so setting
 * that version picks the row's answer. Each test redirects the settings file to a temporary folder
 * and points the server address and CA file at the test server. It also replaces OtworzStrone with
 * a recorder and fixes the clock at 15 March 2024 10:00, and TearDown puts the hook and clock
 * back. The tests cover day numbering, the rules for reading an answer, failure messages, the
 * rules at start, and opening the update page.
 */
#include "SerwerHttpsTestowy.h"
#include "support/RezultatTestu.h"

#include "app/SprawdzanieWersji.h"
#include "common/Clock.h"
#include "common/IniFile.h"
#include "data/Konfiguracja.h"
#include "platform/widgets/DialogService.h"
#include "support/OtwieraczTestowy.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using B = DialogService::Button;

// The exact text every start test expects among the shown dialogs when a different version is
// found.
const QString kPytanieOWersje = QStringLiteral("Jest nowa wersja programu. Czy chcesz pobrać nową wersję?");
const QDate kDzisiaj(2024, 3, 15);
const int kNumerDzisiaj = 45366; // the date serial of 15 March 2024

// One scripted server answer together with what the check must make of it.
struct Odpowiedz {
    const char *nazwa;
    int status;
    const char *tresc; // "%1" stands for the installed version
    // True when the check must report another version, which also moves the saved day to today +
    // 7.
    bool inna;
    int ciecie = -1;             // bytes sent before the connection is cut
    const char *powod = nullptr; // the reason of a check that brought no complete 200 answer
};

// Only an uppercase "OK:" at the very start, followed by a version other than the installed one,
// counts as another version. A leading space, lowercase, an empty version and an HTML page all
// give "same" without an error. The 500 row carries a body that would otherwise mean another
// version, yet the check fails. The cut row stops after 6 of the body's 10 bytes.
const Odpowiedz kOdpowiedzi[] = {
    {"SameVersion", 200, "OK:%1", false},
    {"SameVersionWithLineBreak", 200, "OK:%1\r\n", false},
    {"OtherVersion", 200, "OK:9.9.9.9", true},
    {"OtherVersionWithSpaces", 200, " OK:9.9.9.9 ", false},
    {"OkAlone", 200, "OK:", false},
    {"OkAndBlank", 200, "OK: \n", false},
    {"LowerCaseOk", 200, "ok:9.9.9.9", false},
    {"HtmlPage", 200, "<html><body>Błąd</body></html>", false},
    {"ServerError", 500, "OK:9.9.9.9", false, -1, "Serwer odpowiedział kodem HTTP 500."},
    {"CutOffBody", 200, "OK:9.9.9.9", false, 6, "Serwer przerwał przesyłanie danych przed końcem ("},
};

QString wersjaPrzypadku(int i)
{
    return QStringLiteral("5.3.%1.0").arg(i);
}

class SprawdzanieWersjiTest : public ::testing::Test
{
protected:
    const TrybTestowyDialogow trybTestowy;

    static void SetUpTestSuite()
    {
        QJsonObject trasy;
        for (int i = 0; i < int(std::size(kOdpowiedzi)); ++i) {
            const Odpowiedz &o = kOdpowiedzi[i];
            QJsonObject odpowiedz{
                {QStringLiteral("status"), o.status},
                {QStringLiteral("body"), QString::fromUtf8(o.tresc).replace(QStringLiteral("%1"), wersjaPrzypadku(i))}};
            if (o.ciecie >= 0)
                odpowiedz.insert(QStringLiteral("cut"), o.ciecie);
            trasy.insert(QStringLiteral("/akt.php?akc=check&id=QX&ver=") + wersjaPrzypadku(i), QJsonArray{odpowiedz});
        }
        s_serwer = std::make_unique<SerwerHttpsTestowy>(trasy, 40);
    }
    static void TearDownTestSuite() { s_serwer.reset(); }

    void SetUp() override
    {
        // A server that failed to start stops every test here rather than letting it fail on
        // network errors.
        ASSERT_TRUE(s_serwer->dziala());
        // The real page opener is kept so that TearDown, or a test that needs it, can put it back.
        m_otworz = SprawdzanieWersji::OtworzStrone;
        m_ustawienia.Foldery.PlikUstawien = m_katalog.filePath(QStringLiteral("kardelo.ini"));
        m_ustawienia.Aktualizacja.Serwer = s_serwer->adres();
        m_ustawienia.Aktualizacja.PlikCA = s_serwer->plikCA();
        // Replaces opening a browser with recording the address, which the start tests compare
        // with m_otwarte.
        SprawdzanieWersji::OtworzStrone = [this](const QUrl &adres, const QString &) {
            m_otwarte.append(adres.toString());
        };
        // The fixed clock makes "today" kDzisiaj for every day computed in the test.
        Clock::setInstance(&m_zegar);
    }
    void TearDown() override
    {
        // Restores the shared state the fixture changed, so the next test starts from the real
        // hook, the real clock and a reset dialog service.
        SprawdzanieWersji::OtworzStrone = m_otworz;
        Clock::setInstance(nullptr);
        DialogService::reset();
    }

    // The day in the settings file and, as the start reads it, in the settings.
    void zapiszSprawdz(int dzien)
    {
        m_ustawienia.Aktualizacja.Sprawdz = dzien;
        // The same settings file that the code under test reads at start, written fresh with the
        // given day.
        IniFile ini(m_ustawienia.Foldery.PlikUstawien);
        ini.writeString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile"), QStringLiteral("C:/a.rec"));
        ini.writeInteger(QStringLiteral("Aktualizacja"), QStringLiteral("Sprawdz"), dzien);
        // A failed save ends only this helper; gtest then marks the test as failed.
        ASSERT_TRUE(ini.save());
    }
    int sprawdz() const
    {
        // Reads the day back from the file rather than from m_ustawienia, so the tests see what
        // was saved; a missing key gives 0.
        IniFile ini(m_ustawienia.Foldery.PlikUstawien);
        EXPECT_TRUE(Udany(ini.load()));
        return ini.readInteger(QStringLiteral("Aktualizacja"), QStringLiteral("Sprawdz"), 0);
    }
    // The server and its log live for the whole suite, so tests compare the count before and after
    // their own call.
    int zapytania() const { return int(s_serwer->zapytania().size()); }

    static inline std::unique_ptr<SerwerHttpsTestowy> s_serwer;
    QTemporaryDir m_katalog;
    FixedClock m_zegar{QDateTime(kDzisiaj, QTime(10, 0))};
    QStringList m_otwarte;
    Konfiguracja m_ustawienia;
    decltype(SprawdzanieWersji::OtworzStrone) m_otworz;
};

TEST_F(SprawdzanieWersjiTest, DayNumberCountsFromTheDateBase)
{
    // Day 0 is 30 December 1899, so 31 December is 1 and 1 January 1900 is 2.
    EXPECT_EQ(SprawdzanieWersji::NumerDnia(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(SprawdzanieWersji::NumerDnia(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(SprawdzanieWersji::NumerDnia(kDzisiaj), kNumerDzisiaj);
}

TEST_F(SprawdzanieWersjiTest, AnswerRules)
{
    // Each row gets its own installed version, so its request reaches its own route, and the day
    // is reset to yesterday before every check.
    for (int i = 0; i < int(std::size(kOdpowiedzi)); ++i) {
        const Odpowiedz &o = kOdpowiedzi[i];
        SCOPED_TRACE(o.nazwa);
        m_ustawienia.Foldery.WersjaProgramu = wersjaPrzypadku(i);
        zapiszSprawdz(kNumerDzisiaj - 1);
        const Rezultat<bool> inna = SprawdzanieWersji::SprawdzWersjeWSieci(m_ustawienia);
        // Rows with a reason must fail with a message that contains it, and the other rows must
        // succeed with the expected answer.
        if (o.powod) {
            EXPECT_FALSE(inna.ok());
            EXPECT_TRUE(inna.blad().contains(QString::fromUtf8(o.powod))) << qPrintable(inna.blad());
        } else {
            ASSERT_TRUE(Udany(inna));
            EXPECT_EQ(*inna, o.inna);
        }
        // Only another version moves the day, for example to 45366 + 7 = 45373. A failure or the
        // same version leaves it at 45365.
        EXPECT_EQ(sprawdz(), o.inna ? kNumerDzisiaj + 7 : kNumerDzisiaj - 1);
    }
    EXPECT_TRUE(DialogService::shown().isEmpty());
}

// A check that reaches no answer fails with the Polish words for what went wrong, the library's own
// text in brackets; nothing is shown and the day stays.
TEST_F(SprawdzanieWersjiTest, NetworkFailuresAreNamedInPolish)
{
    // The .invalid top-level domain is reserved and never resolves, which forces the unknown-host
    // error.
    const QString bezNazwy = QStringLiteral("https://kardelo-test.invalid");
    const QString nikt = QStringLiteral("https://127.0.0.1:1"); // nothing listens on port 1
    // A folder given as the CA file must fail as unreadable, with the system's reason after the
    // colon.
    const QString folderCA = m_katalog.filePath(QStringLiteral("ca"));
    ASSERT_TRUE(QDir().mkpath(folderCA));
    // UntrustedCertificate gives no CA file, so the server's own certificate cannot be verified.
    const struct {
        const char *nazwa;
        QString serwer;
        QString plikCA;
        QString powod;
    } przypadki[] = {
        {"UnknownHost", bezNazwy, s_serwer->plikCA(), QStringLiteral("Nie znaleziono serwera o podanej nazwie (")},
        {"RefusedConnection", nikt, s_serwer->plikCA(), QStringLiteral("Serwer odrzucił połączenie (")},
        {"UntrustedCertificate",
         s_serwer->adres(),
         QString(),
         QStringLiteral("Certyfikat serwera nie jest zaufany: weryfikacja serwera nie powiodła się (")},
        {"CaFileIsAFolder",
         s_serwer->adres(),
         folderCA,
         QStringLiteral("Nie można odczytać pliku ") + folderCA + QStringLiteral(": Jest katalogiem")},
    };
    // The version only shapes the request address; none of these cases gets an answer from a
    // route.
    m_ustawienia.Foldery.WersjaProgramu = QStringLiteral("5.3.3.0");
    zapiszSprawdz(kNumerDzisiaj - 1);
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        m_ustawienia.Aktualizacja.Serwer = p.serwer;
        m_ustawienia.Aktualizacja.PlikCA = p.plikCA;
        const Rezultat<bool> inna = SprawdzanieWersji::SprawdzWersjeWSieci(m_ustawienia);
        ASSERT_FALSE(inna.ok());
        // The message has two lines: the general line naming the check address in brackets, then
        // the reason.
        const QStringList wiersze = inna.blad().split(QLatin1Char('\n'));
        ASSERT_EQ(wiersze.size(), 2) << qPrintable(inna.blad());
        EXPECT_EQ(wiersze[0],
                  QStringLiteral("Nie można sprawdzić wersji programu na serwerze [")
                      + SprawdzanieWersji::AdresSprawdzeniaWersji(m_ustawienia) + QStringLiteral("]."));
        EXPECT_TRUE(wiersze[1].startsWith(p.powod)) << qPrintable(wiersze[1]);
        // The day saved as yesterday must survive every kind of failure.
        EXPECT_EQ(sprawdz(), kNumerDzisiaj - 1);
    }
    EXPECT_TRUE(DialogService::shown().isEmpty());
}

// The main window's question, answered by the scripted dialog service.
bool zapytaj(const QString &pytanie)
{
    // Asks with Yes and No buttons and Yes as the default; only a Yes answer from the scripted
    // service counts as agreement.
    return DialogService::ask(nullptr, QStringLiteral("Uwaga"), pytanie, DialogService::Yes | DialogService::No, B::Yes)
           == B::Yes;
}

// A folder in place of the settings file must stop the start check before any request or dialog,
// and must be left as it was.
TEST_F(SprawdzanieWersjiTest, UnreadableSettingsEndTheStartCheckWithoutAWord)
{
    // A folder where the main INI file should be: it cannot be read, which is no "day not set".
    ASSERT_TRUE(QDir().mkpath(m_ustawienia.Foldery.PlikUstawien));
    m_ustawienia.Ustawienia.NowaWersjaCheck = true;
    const int przed = zapytania();
    SprawdzanieWersji::SprawdzPrzyStarcie(m_ustawienia, zapytaj);
    EXPECT_EQ(zapytania(), przed);
    EXPECT_TRUE(DialogService::shownTexts().isEmpty());
    EXPECT_TRUE(QFileInfo(m_ustawienia.Foldery.PlikUstawien).isDir());
}

// No settings file is written here, so the day is unset. The start sets it to 45366 + 4 = 45370,
// both in the file and in the settings, without asking the server.
TEST_F(SprawdzanieWersjiTest, MissingDayIsSetFourDaysAheadWithoutARequest)
{
    m_ustawienia.Ustawienia.NowaWersjaCheck = true;
    const int przed = zapytania();
    SprawdzanieWersji::SprawdzPrzyStarcie(m_ustawienia, zapytaj);
    EXPECT_EQ(sprawdz(), kNumerDzisiaj + 4);
    EXPECT_EQ(m_ustawienia.Aktualizacja.Sprawdz, kNumerDzisiaj + 4);
    EXPECT_EQ(zapytania(), przed);
}

// One start scenario: whether checking is on, the saved day and the installed version's row, the
// scripted dialog answers, and the expected request, question, opened page and day afterwards.
struct Start {
    const char *nazwa;
    bool sprawdzaj;
    int sprawdz; // relative to today
    int wersja;  // index into kOdpowiedzi
    QList<B> odpowiedzi;
    bool zapytanie;
    bool pytanie;
    bool otwarto;
    int sprawdzPo; // relative to today
};

// Reuses the suite fixture and its shared server, so the parameterized runs share the same routes
// and log.
class SprawdzaniePrzyStarcie : public SprawdzanieWersjiTest, public ::testing::WithParamInterface<Start>
{};

TEST_P(SprawdzaniePrzyStarcie, Rule)
{
    const Start &s = GetParam();
    m_ustawienia.Ustawienia.NowaWersjaCheck = s.sprawdzaj;
    m_ustawienia.Foldery.WersjaProgramu = wersjaPrzypadku(s.wersja);
    // The day is stored relative to today, so a value of -1 gives 45365.
    zapiszSprawdz(kNumerDzisiaj + s.sprawdz);
    DialogService::scriptAnswers(s.odpowiedzi);
    const int przed = zapytania();
    SprawdzanieWersji::SprawdzPrzyStarcie(m_ustawienia, zapytaj);
    // The difference in log lines shows whether this start made exactly one request.
    EXPECT_EQ(zapytania() - przed, s.zapytanie ? 1 : 0);
    EXPECT_EQ(DialogService::shownTexts(), s.pytanie ? QStringList{kPytanieOWersje} : QStringList{});
    // The update page is the server address plus the update path and the installed version; it is
    // recorded only when the answer was Yes.
    EXPECT_EQ(m_otwarte,
              s.otwarto ? QStringList{s_serwer->adres() + QStringLiteral("/update.php?id=QX&ver=")
                                      + m_ustawienia.Foldery.WersjaProgramu}
                        : QStringList{});
    EXPECT_EQ(sprawdz(), kNumerDzisiaj + s.sprawdzPo);
}

TEST_F(SprawdzanieWersjiTest, UpdatePageTheDesktopCannotOpenIsNamed)
{
    // Puts back the real opener so that SprawdzNowaWersja goes through the desktop opener that
    // each case's OtwieraczTestowy stands in for.
    SprawdzanieWersji::OtworzStrone = m_otworz;
    m_ustawienia.Foldery.WersjaProgramu = QStringLiteral("5.3.3.0");
    const QString strona = s_serwer->adres() + QStringLiteral("/update.php?id=QX&ver=5.3.3.0");
    // As a failed download says it: the server's key and the settings file, under the reason.
    const QString gdzie = QStringLiteral("\n\nAdres serwera producenta jest ustawiony w kluczu Serwer w sekcji "
                                         "[Aktualizacja] pliku [%1].")
                              .arg(m_ustawienia.Foldery.PlikUstawien);
    // With code 0 the page opens silently. With 3 it is recorded as opened and also gives the
    // message. With no code nothing opens and only the message is shown. Each message ends with
    // where the server is set.
    const struct {
        std::optional<int> kod;
        QStringList otwarte;
        QStringList komunikaty;
    } przypadki[] = {
        {0, {strona}, {}},
        {3, {strona}, {OtwieraczPulpitu::NieOtwarto(QUrl(strona), 3) + gdzie}},
        {std::nullopt, {}, {OtwieraczPulpitu::NieOtwarto(QUrl(strona), std::nullopt) + gdzie}},
    };
    for (const auto &p : przypadki) {
        // A fresh opener per case, so its recorded pages and messages belong to that case alone.
        OtwieraczTestowy opener(p.kod);
        SprawdzanieWersji::SprawdzNowaWersja(m_ustawienia);
        EXPECT_EQ(opener.Otwarte(), p.otwarte);
        EXPECT_EQ(opener.Komunikaty(), p.komunikaty);
    }
}

// The first two rows make no request because checking is off or the due day is today. The same
// version leaves the day at yesterday, so the next start checks again. Another version asks the
// question, and whether the page opens depends on Yes or No, while both move the day to today + 7.
// Each run is named after nazwa.
INSTANTIATE_TEST_SUITE_P(
    Start, SprawdzaniePrzyStarcie,
    ::testing::Values(Start{"SwitchedOff", false, -3, 2, {}, false, false, false, -3},
                      Start{"DueDayNotPassed", true, 0, 2, {}, false, false, false, 0},
                      Start{"SameVersionChecksAgainNextStart", true, -1, 0, {}, true, false, false, -1},
                      Start{"OtherVersionYesOpensUpdatePage", true, -1, 2, {B::Yes}, true, true, true, 7},
                      Start{"OtherVersionNoOpensNothing", true, -1, 2, {B::No}, true, true, false, 7}),
    [](const auto &info) { return std::string(info.param.nazwa); });

} // namespace
