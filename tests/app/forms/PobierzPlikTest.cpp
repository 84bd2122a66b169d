/*
 * Tests PobierzPlik, which asks before downloading one file over HTTPS, can check the received
 * file with a given function, and offers a retry after failures. It writes the new file under a
 * temporary name, syncs it and renames it over the target. Routes on the suite's test server give
 * error statuses, a cut-off body, an HTML page and databases without usable data. The
 * parameterised cases check the result, the number of requests, the texts shown, and that the old
 * base is kept unless the call succeeds. Other tests cover the certificate, an unreachable server,
 * a missing folder, a full disk, a refused sync and the progress bar.
 */
#include "BazaLekowTestowa.h"
#include "SerwerHttpsTestowy.h"
#include "common/ZPowodem.h"
#include "data/BazaLekowSzukaj.h"

#include "data/Konfiguracja.h"
#include "edocs/forms/PobierzPlik.h"
#include "platform/widgets/DialogService.h"
#include "support/PodgladSynchronizacji.h"
#include "support/TestSupport.h"
#include "support/ZachowanaWartosc.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

namespace {

using B = DialogService::Button;

const QString kPytanie = QStringLiteral("Czy chcesz pobrać aktualną bazę [Rejestr leków]?");
const QString kNiepoprawny = QStringLiteral("Pobrany plik nie ma oczekiwanej zawartości.");
const QString kKod500 = QStringLiteral("Serwer odpowiedział kodem HTTP 500.");
const QString kPrzerwany = QStringLiteral("Serwer przerwał przesyłanie danych przed końcem");
const QString kPobrany = QStringLiteral("Plik [Rejestr leków] został pobrany.");
const QString kBrak = QStringLiteral("Brak pliku [Rejestr leków] na serwerze.");
const QByteArray kStaraBaza = "old base";
const QString kPlikUstawien = QStringLiteral("/opt/kardelo/kardelo.ini");

// The retry question: the fixed text with the reason under it.
QString ponowic(const QString &powod)
{
    // For example, ponowic(kKod500) is the fixed text combined with the 500 reason, then a blank
    // line and the retry line.
    return ZPowodem(QStringLiteral("Wystąpił błąd podczas pobierania pliku z serwera."), powod)
           + QStringLiteral("\n\nCzy spróbować ponownie?");
}

// The same after a failure on the server's side: under the reason, where the server is set.
QString ponowicSerwer(const QString &powod)
{
    // The hint goes inside the reason, before the retry line, and names kPlikUstawien, which the
    // fixture sets as the settings file path.
    return ponowic(powod + QStringLiteral("\n\nAdres serwera producenta jest ustawiony w kluczu Serwer w sekcji "
                                         "[Aktualizacja] pliku [")
                   + kPlikUstawien + QStringLiteral("]."));
}

// The texts shown, each reason without the library's own words a network failure ends with.
QStringList pokazaneTeksty()
{
    // Removes a space and a parenthesised text with no line break that stands right before a blank
    // line. The lookahead keeps that blank line, so "reason (...)\n\n…" becomes "reason\n\n…".
    static const QRegularExpression tekstBiblioteki(QStringLiteral(" \\([^\n]*\\)(?=\n\n)"));
    QStringList teksty = DialogService::shownTexts();
    for (QString &tekst : teksty)
        tekst.remove(tekstBiblioteki);
    return teksty;
}

// Builds one scripted response: a status, and optionally the file served as the body and a "cut"
// value. The /cut case shows that this value ends the body early. An empty path or a negative
// value leaves the key out.
QJsonObject odpowiedz(int status, const QString &plik = {}, int ciecie = -1)
{
    QJsonObject o{{QStringLiteral("status"), status}};
    if (!plik.isEmpty())
        o.insert(QStringLiteral("file"), plik);
    if (ciecie >= 0)
        o.insert(QStringLiteral("cut"), ciecie);
    return o;
}

class PobierzPlikTest : public TestZSerweremHttps
{
protected:
    static void SetUpTestSuite()
    {
        s_pliki = std::make_unique<QTemporaryDir>();
        // Kept so tests can compare the target byte for byte with what the server sent.
        s_baza = BazaLekowTestowa(QStringLiteral("rejestrlekow"));
        const QString baza = s_pliki->filePath(QStringLiteral("nowa.mdb"));
        const QString html = s_pliki->filePath(QStringLiteral("strona.html"));
        const QString samSchemat = s_pliki->filePath(QStringLiteral("schemat.mdb"));
        const QString pusta = s_pliki->filePath(QStringLiteral("pusta.mdb"));
        TestSupport::writeAll(baza, s_baza);
        // A valid database with the table's name only, and one with its columns but no rows.
        TestSupport::writeAll(samSchemat, BazaSqlite("create table rejestrlekow (x)"));
        TestSupport::writeAll(pusta,
                              BazaSqlite("create table rejestrlekow (calosc, ean, nazwa, postac, moc, "
                                         "substancja, wielkosc, jednostkawielkosci, opakowanie, dostepnosc)"));
        TestSupport::writeAll(html, "<html><body>Nie znaleziono</body></html>");
        // Each route holds a list of responses given in turn. /500-ok answers 500 first and 200
        // second, which the retry case relies on.
        const QJsonObject trasy{
            {QStringLiteral("/ok"), QJsonArray{odpowiedz(200, baza)}},
            {QStringLiteral("/404"), QJsonArray{odpowiedz(404)}},
            {QStringLiteral("/500"), QJsonArray{odpowiedz(500)}},
            {QStringLiteral("/500-ok"), QJsonArray{odpowiedz(500), odpowiedz(200, baza)}},
            {QStringLiteral("/cut"), QJsonArray{odpowiedz(200, baza, 100)}},
            {QStringLiteral("/html"), QJsonArray{odpowiedz(200, html)}},
            {QStringLiteral("/schemat"), QJsonArray{odpowiedz(200, samSchemat)}},
            {QStringLiteral("/pusta"), QJsonArray{odpowiedz(200, pusta)}},
        };
        s_serwer = std::make_unique<SerwerHttpsTestowy>(trasy, 40);
    }
    void SetUp() override
    {
        TestZSerweremHttps::SetUp();
        // The target already holds kStaraBaza, so every test can tell whether it was replaced or
        // left as it was.
        m_cel = m_katalog.filePath(QStringLiteral("RejestrLekowER_2024_03.mdb"));
        TestSupport::writeAll(m_cel, kStaraBaza);
        // Starting hidden lets the tests see that the call shows the bar during the transfer and
        // hides it afterwards.
        m_pasek.hide();
    }

    bool pobierz(const QString &adres, const QString &cel)
    {
        // Passing this check is what makes the HTML, schema-only and row-less bodies fail.
        return PobierzPlik(
            nullptr, &m_pasek, adres, cel, kPytanie, QStringLiteral("Rejestr leków"), [](const QString &plik) {
                return BazaLekowSzukaj::JestBazaZTabela(plik, QStringLiteral("rejestrlekow"));
            });
    }
    // Counts requests over the whole suite, so callers compare before and after.
    int zapytania(const QString &sciezka) const { return int(s_serwer->zapytania().count(sciezka)); }
    // Nothing but the target is left in the folder (no temporary files).
    QStringList plikiWKatalogu() const
    {
        // Hidden files are listed too, so a temporary file left under a dot-name would also fail
        // the checks.
        return QDir(m_katalog.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    static inline QByteArray s_baza;
    // Sets the settings path that the server hint names to kPlikUstawien for each test.
    const TestSupport::ZachowanaWartosc<QString> m_plikUstawien{gKonfiguracja.Foldery.PlikUstawien, kPlikUstawien};
    QTemporaryDir m_katalog;
    QString m_cel;
    QProgressBar m_pasek;
};

TEST_F(PobierzPlikTest, Answer200ReplacesTheBase)
{
    DialogService::scriptAnswers({B::Yes});
    EXPECT_TRUE(pobierz(s_serwer->url(QStringLiteral("/ok")), m_cel));
    EXPECT_EQ(TestSupport::readAll(m_cel), s_baza);
    EXPECT_EQ(DialogService::shownTexts(), QStringList({kPytanie, kPobrany}));
    EXPECT_EQ(plikiWKatalogu(), QStringList({QStringLiteral("RejestrLekowER_2024_03.mdb")}));
    EXPECT_FALSE(m_pasek.isVisibleTo(nullptr));
    // The first dialog, the question, carries the title "Uwaga".
    EXPECT_EQ(DialogService::shown().first().title, QStringLiteral("Uwaga"));
}

// One server case: test name, route, scripted answers, expected return, number of new requests to
// the route, and expected texts after the library wording is removed.
struct Przypadek {
    const char *nazwa;
    const char *sciezka;
    QList<B> odpowiedzi;
    bool wynik;
    int zapytan;
    QStringList komunikaty;
};

class PobierzPlikPrzypadki : public PobierzPlikTest, public ::testing::WithParamInterface<Przypadek>
{};

TEST_P(PobierzPlikPrzypadki, OutcomeRequestsAndMessages)
{
    const Przypadek &p = GetParam();
    const QString sciezka = QString::fromLatin1(p.sciezka);
    const int przed = zapytania(sciezka);
    DialogService::scriptAnswers(p.odpowiedzi);
    const bool wynik = pobierz(s_serwer->url(sciezka), m_cel);
    EXPECT_EQ(wynik, p.wynik);
    EXPECT_EQ(zapytania(sciezka) - przed, p.zapytan);
    EXPECT_EQ(pokazaneTeksty(), p.komunikaty);
    // The target is replaced exactly when the call returns true, and otherwise left with the old
    // bytes.
    EXPECT_EQ(TestSupport::readAll(m_cel), wynik ? s_baza : kStaraBaza);
    // One file means no temporary file is left, whatever the outcome.
    EXPECT_EQ(plikiWKatalogu().size(), 1);
}

// Traced for ServerErrorRetriedOnceOnYes: Yes to the question, then the first request gets 500 and
// the retry question follows. Yes again, and the second request gets the base, giving 2 requests
// and the downloaded message. No and Cancel make no request, and 404 shows one message with no
// retry question.
INSTANTIATE_TEST_SUITE_P(
    Serwer, PobierzPlikPrzypadki,
    ::testing::Values(
        Przypadek{"NoMakesNoRequest", "/ok", {B::No}, false, 0, {kPytanie}},
        Przypadek{"CancelMakesNoRequest", "/ok", {B::Cancel}, false, 0, {kPytanie}},
        Przypadek{"NotFoundOneMessageNoRetry", "/404", {B::Yes}, false, 1, {kPytanie, kBrak}},
        Przypadek{"ServerErrorRetriedOnceOnYes",
                  "/500-ok",
                  {B::Yes, B::Yes},
                  true,
                  2,
                  {kPytanie, ponowicSerwer(kKod500), kPobrany}},
        Przypadek{"ServerErrorNoStops", "/500", {B::Yes, B::No}, false, 1, {kPytanie, ponowicSerwer(kKod500)}},
        Przypadek{"CutOffBodyLeavesOldBase", "/cut", {B::Yes, B::No}, false, 1, {kPytanie, ponowicSerwer(kPrzerwany)}},
        Przypadek{"HtmlPageIsNoDrugBase", "/html", {B::Yes, B::No}, false, 1, {kPytanie, ponowicSerwer(kNiepoprawny)}},
        Przypadek{"TableWithoutTheSearchedColumnsIsNoDrugBase",
                  "/schemat",
                  {B::Yes, B::No},
                  false,
                  1,
                  {kPytanie, ponowicSerwer(kNiepoprawny)}},
        Przypadek{
            "TableWithoutRowsIsNoDrugBase", "/pusta", {B::Yes, B::No}, false, 1, {kPytanie, ponowicSerwer(kNiepoprawny)}}),
    [](const auto &info) { return std::string(info.param.nazwa); });

TEST_F(PobierzPlikTest, UntrustedServerCertificateIsAFailure)
{
    const QString ca = gKonfiguracja.Aktualizacja.PlikCA;
    gKonfiguracja.Aktualizacja.PlikCA.clear(); // the system's trust store does not know the test certificate
    DialogService::scriptAnswers({B::Yes, B::No});
    EXPECT_FALSE(pobierz(s_serwer->url(QStringLiteral("/ok")), m_cel));
    // The certificate setting is restored right after the call, before the checks.
    gKonfiguracja.Aktualizacja.PlikCA = ca;
    EXPECT_EQ(pokazaneTeksty(),
              QStringList({kPytanie,
                           ponowicSerwer(QStringLiteral(
                               "Certyfikat serwera nie jest zaufany: weryfikacja serwera nie powiodła się"))}));
    EXPECT_EQ(TestSupport::readAll(m_cel), kStaraBaza);
}

// A server not reached, as on a fresh install whose server is not set yet: the retry question names
// where the server is set.
TEST_F(PobierzPlikTest, UnreachableServerOffersRetryAndNamesWhereTheServerIsSet)
{
    DialogService::scriptAnswers({B::Yes, B::No});
    // Nothing listens on port 1 of the loopback address, so the connection is refused. That is
    // treated as a server-side failure, and the reason carries the hint.
    EXPECT_FALSE(pobierz(QStringLiteral("https://127.0.0.1:1/ok"), m_cel));
    EXPECT_EQ(pokazaneTeksty(), QStringList({kPytanie, ponowicSerwer(QStringLiteral("Serwer odrzucił połączenie"))}));
}

TEST_F(PobierzPlikTest, MissingTargetFolderOffersRetry)
{
    DialogService::scriptAnswers({B::Yes, B::No});
    // The folder "brak" does not exist. The reason names it with the system's error text and has
    // no server hint, because the failure is local.
    EXPECT_FALSE(pobierz(s_serwer->url(QStringLiteral("/ok")), m_katalog.filePath(QStringLiteral("brak/baza.mdb"))));
    EXPECT_EQ(pokazaneTeksty(),
              QStringList({kPytanie,
                           ponowic(QStringLiteral("Nie można zapisać pobranego pliku w folderze [")
                                   + m_katalog.filePath(QStringLiteral("brak"))
                                   + QStringLiteral("]: Nie ma takiego pliku ani katalogu."))}));
}

TEST_F(PobierzPlikTest, WithoutCheckAnyAnswer200IsSaved)
{
    DialogService::scriptAnswers({B::Yes});
    const QString cel = m_katalog.filePath(QStringLiteral("icd9.xml"));
    // Without a check function and with no bar, the HTML body is saved as it came.
    EXPECT_TRUE(PobierzPlik(nullptr,
                            nullptr,
                            s_serwer->url(QStringLiteral("/html")),
                            cel,
                            kPytanie,
                            QStringLiteral("Słownik kodów ICD-9")));
    EXPECT_TRUE(TestSupport::readAll(cel).startsWith("<html>"));
}

TEST_F(PobierzPlikTest, WindowKeepsProcessingEventsAndTheBarShowsDuringTheTransfer)
{
    bool pasekWidoczny = false;
    // A zero-delay timer fires only if events are processed while the call runs. When it fires, it
    // records whether the bar is shown mid-transfer.
    QTimer::singleShot(0, &m_pasek, [&] { pasekWidoczny = !m_pasek.isHidden(); });
    DialogService::scriptAnswers({B::Yes});
    EXPECT_TRUE(pobierz(s_serwer->url(QStringLiteral("/ok")), m_cel));
    EXPECT_TRUE(pasekWidoczny);
    EXPECT_TRUE(m_pasek.isHidden());
    // The bar's maximum and final value equal the body size, so progress is counted in bytes.
    EXPECT_EQ(m_pasek.maximum(), s_baza.size());
    EXPECT_EQ(m_pasek.value(), s_baza.size());
}

TEST_F(PobierzPlikTest, CutOffBodyFailsAlsoWithoutACheck)
{
    DialogService::scriptAnswers({B::Yes, B::No});
    // A cut-off body is detected by the transfer itself, not by a content check.
    EXPECT_FALSE(PobierzPlik(
        nullptr, nullptr, s_serwer->url(QStringLiteral("/cut")), m_cel, kPytanie, QStringLiteral("Rejestr leków")));
    EXPECT_EQ(TestSupport::readAll(m_cel), kStaraBaza);
    EXPECT_EQ(pokazaneTeksty(), QStringList({kPytanie, ponowicSerwer(kPrzerwany)}));
}

// A disk that fills up during the download: the old base stays whole, no part of the new one is left,
// and the retry question names the full disk.
TEST_F(PobierzPlikTest, FullDiskIsNamedUnderTheFixedText)
{
    DialogService::scriptAnswers({B::Yes, B::No});
    bool pobrany = true;
    {
        // Limits file size to half the base, so the write fails partway. The limit ends with this
        // scope, before the checks.
        TestSupport::LimitRozmiaruPlikow pelnyDysk(s_baza.size() / 2);
        pobrany = pobierz(s_serwer->url(QStringLiteral("/ok")), m_cel);
    }
    EXPECT_FALSE(pobrany);
    // Raw texts are compared, since the parenthesised system text belongs to the expected reason
    // here.
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList({kPytanie,
                           ponowic(QStringLiteral("Nie można zapisać pobranego pliku w folderze [") + m_katalog.path()
                                   + QStringLiteral("]: brak miejsca na dysku (Plik zbyt duży)."))}));
    EXPECT_EQ(TestSupport::readAll(m_cel), kStaraBaza);
    EXPECT_EQ(plikiWKatalogu(), QStringList({QStringLiteral("RejestrLekowER_2024_03.mdb")}));
}

// The downloaded base is on the disk before it replaces the old one: it is synced while it still
// has its temporary name, so a power cut cannot leave an empty base in the old one's place; its
// folder is synced after the rename.
TEST_F(PobierzPlikTest, DownloadedBaseIsSyncedBeforeTheRename)
{
    // Records each synced path with its size at the moment of the sync.
    PodgladSynchronizacji dysk;
    DialogService::scriptAnswers({B::Yes});
    ASSERT_TRUE(pobierz(s_serwer->url(QStringLiteral("/ok")), m_cel));
    // The target is taken in canonical form to match the recorded paths.
    const QString cel = QFileInfo(m_cel).canonicalFilePath();
    bool zsynchronizowany = false;
    // Looks for a sync of a file in the target's folder, under a name other than the target's,
    // with the new base's size. That is the temporary file.
    for (const PodgladSynchronizacji::Plik &plik : dysk.pliki())
        zsynchronizowany |= QFileInfo(plik.sciezka).path() == QFileInfo(cel).path() && plik.sciezka != cel
                            && plik.rozmiar == s_baza.size();
    EXPECT_TRUE(zsynchronizowany);
    ASSERT_FALSE(dysk.pliki().isEmpty());
    EXPECT_EQ(dysk.pliki().last().sciezka, QFileInfo(cel).path()) << "the folder is synced after the rename";
    EXPECT_EQ(TestSupport::readAll(m_cel), s_baza);
}

// A sync the disk refuses is a failed write: the old base stays whole and a retry is offered.
TEST_F(PobierzPlikTest, FailedSyncKeepsTheOldBase)
{
    // Every sync fails with EIO while this object lives.
    PodgladSynchronizacji dysk(EIO);
    DialogService::scriptAnswers({B::Yes, B::No});
    EXPECT_FALSE(pobierz(s_serwer->url(QStringLiteral("/ok")), m_cel));
    // This reason names the disk rather than a folder and carries no server hint.
    EXPECT_EQ(
        DialogService::shownTexts(),
        QStringList(
            {kPytanie, ponowic(QStringLiteral("Nie można zapisać pobranego pliku na dysku: Błąd wejścia/wyjścia"))}));
    EXPECT_EQ(TestSupport::readAll(m_cel), kStaraBaza);
    EXPECT_EQ(plikiWKatalogu(), QStringList({QStringLiteral("RejestrLekowER_2024_03.mdb")}));
}

} // namespace
