/*
 * Drives the e-prescription flow end to end: WysylkaERecept runs the real built sender against a
 * FakeP1Serwer, and the tests check what each outcome leaves in the database, the window's list,
 * the exchange folder and the messages. Each test adds lines through the fixture and points a
 * scoped KonfiguracjaNadawcy at the server. It then calls the send, verify or cancel handler with
 * an Interakcja whose callbacks record messages, error windows and questions. Afterwards it reads
 * lines back from erecepty3, inspects the envelopes the server received and lists the exchange
 * folder. Several tests stop the sender at a chosen moment (hang-up, kill, size limit, symlinked
 * request) to pin down when a line is marked as possibly taken and when the next send must ask
 * first.
 */
#include "edocs/WysylkaERecept.h"

#include "common/IniFile.h"
#include "common/PlikiWymiany.h"
#include "data/Globals.h"
#include "data/LinieEReceptWBazie.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "edocs/NadawcaTestowy.h"
#include "edocs/PytanieONiepewnej.h"
#include "edocs/SiatkaTestowa.h"
#include "edocs/ZalegleWyniki.h"
#include "issuing/WystawRecepte.h"
#include "sender/SchematCda.h"
#include "support/BazaTestowa.h"
#include "support/FakeP1Serwer.h"
#include "support/FolderProgramuTestowy.h"
#include "support/RezultatTestu.h"

#include <QRegularExpression>
#include <QTcpServer>

#include <optional>

#include <gtest/gtest.h>

namespace {

using namespace NadawcaTestowy;
using Tryb = WysylkaERecept::Tryb;

// Default content of a line: CRLF-separated key=value pairs, with %1 taking the drug name so that
// each line's text names its own drug; dodajLinie fills it whenever no content is given.
const QString kLek =
    QStringLiteral("receptaTyp=Rp\r\nreceptaRodzaj=G\r\nlek_ean=05909990733620\r\nlek_nazwa=%1\r\n"
                   "lek_postac=tabletki\r\nlek_dawka=300 mg\r\nlek_opakowanieWielkosc=20\r\n"
                   "lek_opakowanieWielkoscJednostka=szt.\r\nlek_liczba=2\r\nlek_dawkowanie=1 x dziennie\r\n"
                   "lek_odplatnosc=100%\r\n");

// Builds the path of a recorded platform answer under tests/sender/fixtures through
// TestSupport::sourcePath.
QString fixture(const char *nazwa)
{
    return TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/") + QLatin1String(nazwa));
}

// The CDA documents an envelope carries, decoded.
QList<QByteArray> dokumenty(const QByteArray &koperta)
{
    // Results keep the order of the documents in the envelope, which the signing check on
    // wyslane[0] relies on.
    QList<QByteArray> wynik;
    // Matches any element whose name ends in "tresc", prefixed or not, and captures the base64 up
    // to the next closing tag. \s admits wrapped base64 lines.
    static const QRegularExpression tresc(QStringLiteral("tresc>([A-Za-z0-9+/=\\s]+)</"));
    for (auto it = tresc.globalMatch(QString::fromUtf8(koperta)); it.hasNext();) {
        // The captured whitespace goes to fromBase64, whose default mode skips characters outside
        // the base64 alphabet.
        const QByteArray dokument = QByteArray::fromBase64(it.next().captured(1).toLatin1());
        // Only payloads that decode to a CDA document are kept, so other base64 content of the
        // envelope does not count towards the sizes the tests assert.
        if (dokument.contains("ClinicalDocument"))
            wynik << dokument;
    }
    return wynik;
}

// Each test gets the BazaTestowa database and a WystawRecepte window holding a loaded profile and
// a freshly inserted patient. It also gets an Interakcja wired to record, rather than show, what
// the user would see.
class EReceptyZVesperinemTest : public BazaTestowa
{
protected:
    // OknoOczekiwania is static, and one test sets it to a lambda that captures a local by
    // reference. Resetting it here keeps later tests from calling into a dead frame.
    void TearDown() override
    {
        // Reset before the base teardown, so the hook is gone before anything the base tears down
        // could trigger it.
        WymianaZNadawca::OknoOczekiwania = nullptr;
        BazaTestowa::TearDown();
    }
    void SetUp() override
    {
        BazaTestowa::SetUp();
        // The sender is the real built program in the temporary folder; without it no send can
        // happen, so the test stops here.
        ASSERT_TRUE(TestSupport::UstawFolderZbudowanegoNadawcy(folder.path()));
        ASSERT_FALSE(TestowePki::folder().isEmpty());
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = QStringLiteral("P");
        // Loads the profile named "P" from the module. Its e-prescription data is then replaced
        // with profilTestowy(), so every test starts from the same provider data.
        EXPECT_TRUE(modul->WczytajProfil(p, -1, true));
        p.ereceptadane = profilTestowy();
        okno.Profil = p;
        okno.IdProfilu = p.ids;
        okno.Pacjent = pacjent();
        // A real D_PACJENT row is inserted so that id_pacjent of every added line refers to an
        // existing patient; okno.Pacjent.idp takes its generated id.
        Zapytanie q(&modul->ADOBaza);
        ASSERT_TRUE(
            q.wykonaj(QStringLiteral("insert into D_PACJENT (imie, nazwisko) values ('Jan', 'Kowalski')"), {}, false));
        okno.Pacjent.idp = int(q.ostatnieId());
        interakcja.komunikat = [this](const QString &t) { komunikaty << t; };
        // By default every question is answered yes; tests that count or refuse questions replace
        // this callback.
        interakcja.pytanie = [](const QString &) { return true; };
        // Records the status into bledy and each row as "label=text" into wierszeBledu; tests
        // filter these rows by prefixes such as "Opis=" and "Szczegóły=".
        interakcja.pokazBlad = [this](const QString &status, const QVector<WymianaZNadawca::Wiersz> &wiersze) {
            bledy << status;
            for (const auto &w : wiersze)
                wierszeBledu << w.etykieta + QLatin1Char('=') + w.tekst;
        };
        interakcja.wybierzPacjenta = [] {};
        // Refills the test grid from the database after a send, so row statuses and uncertain
        // marks follow the stored lines.
        interakcja.odswiezListe = [this](int) { siatka.OdswiezERecepty(*modul); };
    }

    // Inserts a line for the window's profile and patient, dated today with an empty status, and
    // appends it to the grid under the same id. Grid rows therefore follow insertion order: row 0
    // is the first line added and size()-1 the newest. Returns the new ider.
    int dodajLinie(const QString &nazwa, const QString &tresc = QString())
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(q.wykonaj(
            QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, data, status, typ, rodzaj, "
                           "nazwa, tresc) values (?, ?, ?, '', 'Rp', 'G', ?, ?)"),
            {okno.Profil.ids, okno.Pacjent.idp, QDate::currentDate(), nazwa, tresc.isEmpty() ? kLek.arg(nazwa) : tresc},
            false));
        // The id must be read right after the insert, before another query on the connection
        // changes the last id.
        const int id = int(q.ostatnieId());
        siatka.dodajRecepte(id, QString());
        return id;
    }
    // The status cell of the line in the window's list, none when the list does not show it.
    std::optional<QString> komorkaStatusu(int ider) const
    {
        // Searches the window's own list model, not the test grid, so it shows what
        // okno.OdswiezERecepty put there.
        const EReceptyModel &m = okno.ModelERecept;
        // Matches on RolaId of column 0 and returns the status column of the first matching row.
        for (int r = 0; r < m.rowCount(); ++r) {
            if (m.index(r, 0).data(EReceptyModel::RolaId).toInt() == ider)
                return m.index(r, EReceptyModel::KolumnaStatus).data().toString();
        }
        // A line that the list's filter hides, or that was never loaded, gives nullopt, which
        // tests expect for lines not marked.
        return std::nullopt;
    }
    // Reads the stored line fresh from the database on each call, so values reflect every write
    // made since.
    WierszERecepty wiersz(int ider)
    {
        const Rezultat<std::optional<WierszERecepty>> w = LinieEReceptWBazie::Wczytaj(*modul, ider);
        // A failed read or a missing row fails the test here. A default WierszERecepty is returned
        // so the caller's own checks still run and report.
        EXPECT_TRUE(w && w->has_value());
        return w && w->has_value() ? **w : WierszERecepty();
    }

    // Temporary folder that holds the built sender and the answer files the tests write; it is
    // removed when the fixture ends.
    QTemporaryDir folder;
    WystawRecepte okno{*DataModuleFak, gKonfiguracja};
    // One ZalegleWyniki is shared by every WysylkaERecept a test creates, so state it keeps
    // carries across sends within one test.
    ZalegleWyniki zalegle;
    SiatkaTestowa siatka;
    WysylkaERecept::Interakcja interakcja;
    // Filled by the Interakcja callbacks; tests clear them between steps so each assertion sees
    // only the latest operation.
    QStringList komunikaty, bledy, wierszeBledu;
};

TEST_F(EReceptyZVesperinemTest, SendVerifyAndCancelThroughTheRealSender)
{
    const int a = dodajLinie(QStringLiteral("Polopiryna S"));
    const int b = dodajLinie(QStringLiteral("Apap"));
    const QString sciezka = QStringLiteral("/services/ObslugaReceptyWS|");
    // Routes are keyed "path|SOAP action", so one server answers verification, save and
    // cancellation with different recorded answers; 3 is the number of requests expected.
    FakeP1Serwer serwer(
        {{{sciezka + QStringLiteral("urn:zapisPakietuRecept"), fixture("zapis_ok.xml")},
          {sciezka + QStringLiteral("urn:weryfikacjaPakietuRecept"), fixture("weryfikacja_ok.xml")},
          {sciezka + QStringLiteral("urn:zapisDokumentuAnulowaniaRecepty"), fixture("anulowanie_ok.xml")}},
         3,
         true});
    ASSERT_TRUE(serwer.dziala());
    // Points the sender at the fake server for as long as this object lives.
    KonfiguracjaNadawcy konfiguracja(serwer.host());
    WysylkaERecept wysylka(okno.Kontekst(), *modul, zalegle);

    // Verification only, on row 0: it shows kZweryfikowana and stores nothing on the line.
    wysylka.ButtonSendEReceptaClick(Tryb::Weryfikuj, siatka, 0, interakcja);
    EXPECT_EQ(komunikaty, QStringList{WysylkaERecept::kZweryfikowana}) << wierszeBledu.join(u'\n').toStdString();
    EXPECT_TRUE(wiersz(a).status.isEmpty());

    komunikaty.clear();
    // WyslijWszystkie sends both lines in one package, although row 0 is the one given.
    wysylka.ButtonSendEReceptaClick(Tryb::WyslijWszystkie, siatka, 0, interakcja);
    ASSERT_EQ(komunikaty,
              QStringList{
                  QStringLiteral("E-recepty zostały wystawiona\r\nKod pakietu: KLUCZPAKIETU123\r\nKod dostępu: 4321")})
        << wierszeBledu.join(u'\n').toStdString();
    // Package order decides the keys: a, added first, gets KLUCZ-1 and b gets KLUCZ-2. Both share
    // the package key and the access code 4321.
    for (const auto &[id, klucz] : {std::pair{a, "KLUCZ-1"}, std::pair{b, "KLUCZ-2"}}) {
        const WierszERecepty w = wiersz(id);
        EXPECT_EQ(w.status, QStringLiteral("OK"));
        EXPECT_EQ(w.pin, QStringLiteral("4321"));
        EXPECT_EQ(w.kluczPakiet, QStringLiteral("KLUCZPAKIETU123"));
        EXPECT_EQ(w.KluczRecepty, QLatin1String(klucz));
        EXPECT_EQ(w.idrecepty.size(), 22);
    }

    komunikaty.clear();
    // Cancelling acts on the row as the grid shows it; column 6 of row 0 is put to OK so that the
    // row reads as sent.
    siatka.wiersze[0].komorki[6] = QStringLiteral("OK");
    wysylka.ButtonAnulujRecepteClick(siatka, 0, interakcja);
    // A successful cancellation shows no message at all; any message or error row is printed on
    // failure.
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString() << wierszeBledu.join(u'\n').toStdString();
    // Only the cancelled line changes: its status becomes Anulowana and its access code is
    // cleared, while b stays OK.
    EXPECT_EQ(wiersz(a).status, QStringLiteral("Anulowana"));
    EXPECT_TRUE(wiersz(a).pin.isEmpty());
    EXPECT_EQ(wiersz(b).status, QStringLiteral("OK"));

    // Envelopes are numbered from 1 in order of arrival: 1 is the verification, 2 the package save
    // and 3 the cancellation.
    ASSERT_EQ(serwer.zakoncz(), 3);
    const QList<QByteArray> weryfikowane = dokumenty(serwer.koperta(1));
    ASSERT_EQ(weryfikowane.size(), 1);
    // Verified documents go out unsigned, while saved ones carry an XML signature.
    EXPECT_FALSE(weryfikowane[0].contains("<ds:Signature"));
    const QList<QByteArray> wyslane = dokumenty(serwer.koperta(2));
    ASSERT_EQ(wyslane.size(), 2);
    EXPECT_TRUE(wyslane[0].contains("<ds:Signature"));
    // Each of the three requests must carry a "verify" entry of OK in the server's metadata.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(serwer.meta(k).value(QStringLiteral("verify")).toString(), QStringLiteral("OK")) << k;
}

// A line's single package text goes through Kardelo's split into the P1 document, which stays valid
// against the national schema: a bare number is a size without a unit, and the text reads "op. po 20".
TEST_F(EReceptyZVesperinemTest, PackageTextsReachTheDocumentAsSizeAndUnit)
{
    // Each case gives the prescription kind, the lek_opakowanie text, the capacityQuantity element
    // expected and the size text expected. For example, "tuba" has no number, so it becomes value
    // 1 with unit tuba and the text "1 tuba"; a bare "20" gets no unit attribute.
    const struct {
        const char *rodzaj, *opakowanie, *element, *tekst;
    } przypadki[] = {
        {"G", "20", "<pharm:capacityQuantity value=\"20\"/>", "20"},
        {"G", "1000", "<pharm:capacityQuantity value=\"1000\"/>", "1000"},
        {"G", "30 kaps.", "<pharm:capacityQuantity value=\"30\" unit=\"kaps.\"/>", "30 kaps."},
        {"G", "tuba", "<pharm:capacityQuantity value=\"1\" unit=\"tuba\"/>", "1 tuba"},
        {"G", "20 szt", "<pharm:capacityQuantity value=\"20\" unit=\"szt\"/>", "20 szt"},
        {"W", "20", "<pharm:capacityQuantity value=\"20\"/>", "20"},
    };
    const int liczba = int(std::size(przypadki));
    // The provider's data that a valid document needs beyond the exchange's own checks.
    okno.Profil.ereceptadane += QStringLiteral("\r\nregon14_podmiotu=12345678901234\r\nkod_pocztowy_podmiotu=00-950\r\n"
                                               "miasto_podmiotu=Warszawa\r\nulica_podmiotu=Zdrowa\r\n"
                                               "numerDomu_podmiotu=5\r\ntel_podmiotu=22 123 45 67");
    // A single verification route, expecting exactly one request per case.
    FakeP1Serwer serwer(
        {{{QStringLiteral("/services/ObslugaReceptyWS|urn:weryfikacjaPakietuRecept"), fixture("weryfikacja_ok.xml")}},
         liczba});
    ASSERT_TRUE(serwer.dziala());
    KonfiguracjaNadawcy konfiguracja(serwer.host());
    WysylkaERecept wysylka(okno.Kontekst(), *modul, zalegle);
    // Each pass adds a new line, which is grid row i because rows follow insertion order. Only
    // that row is verified, so request i+1 carries case i.
    for (int i = 0; i < liczba; ++i) {
        const auto &p = przypadki[i];
        dodajLinie(QStringLiteral("Lek"),
                   QStringLiteral("receptaTyp=Rp\r\nreceptaRodzaj=%1\r\nlek_ean=05909990733620\r\nlek_nazwa=Lek\r\n"
                                  "lek_opakowanie=%2\r\nlek_liczba=1\r\nlek_dawkowanie=1 x dziennie\r\n"
                                  "lek_odplatnosc=100%\r\n")
                       .arg(QLatin1String(p.rodzaj), QString::fromUtf8(p.opakowanie)));
        komunikaty.clear();
        wysylka.ButtonSendEReceptaClick(Tryb::Weryfikuj, siatka, i, interakcja);
        EXPECT_EQ(komunikaty, QStringList{WysylkaERecept::kZweryfikowana}) << p.opakowanie;
    }
    ASSERT_EQ(serwer.zakoncz(), liczba);
    for (int i = 0; i < liczba; ++i) {
        const auto &p = przypadki[i];
        SCOPED_TRACE(std::string(p.rodzaj) + " " + p.opakowanie);
        // Envelope i+1 belongs to case i, since every case made exactly one request.
        const QList<QByteArray> dokument = dokumenty(serwer.koperta(i + 1));
        ASSERT_EQ(dokument.size(), 1);
        // An empty error text from SchematCda means the document passed the schema.
        EXPECT_EQ(SchematCda::bledy(dokument[0]), "");
        EXPECT_TRUE(dokument[0].contains(p.element)) << dokument[0].toStdString();
        // The narrative must pair the "op. po" label with the size text, with CRLF between the two
        // content elements.
        EXPECT_TRUE(dokument[0].contains("<content ID=\"p1_krotnosc_opis\">op. po</content>\r\n"
                                         "<content ID=\"p1_wielkoscOpakowania\">"
                                         + QByteArray(p.tekst) + "</content>"));
    }
}

TEST_F(EReceptyZVesperinemTest, RuleErrorsOpenTheResultWindowAndChangeNothing)
{
    const int a = dodajLinie(QStringLiteral("Polopiryna S"));
    // The save answer reports rule errors, and one request is expected.
    FakeP1Serwer serwer(
        {{{QStringLiteral("/services/ObslugaReceptyWS|urn:zapisPakietuRecept"), fixture("zapis_bledy_regul.xml")}},
         1,
         true});
    ASSERT_TRUE(serwer.dziala());
    KonfiguracjaNadawcy konfiguracja(serwer.host());
    // A temporary WysylkaERecept is enough when a test makes only one call.
    WysylkaERecept(okno.Kontekst(), *modul, zalegle).ButtonSendEReceptaClick(Tryb::WyslijJedna, siatka, 0, interakcja);
    // Rule errors open exactly one error window, whose status is something other than OK.
    ASSERT_EQ(bledy.size(), 1);
    EXPECT_NE(bledy[0], QStringLiteral("OK"));
    // Joins every "Opis=" row, so the platform's rule description can be searched whatever its
    // position.
    const QString opis = wierszeBledu.filter(QRegularExpression(QStringLiteral("^Opis="))).join(QString());
    EXPECT_TRUE(opis.contains(QStringLiteral("Brak numeru PESEL"))) << wierszeBledu.join(u'\n').toStdString();
    // A rejected package changes nothing: the line keeps no status and no access code, and no
    // success message appears.
    EXPECT_TRUE(wiersz(a).status.isEmpty());
    EXPECT_TRUE(wiersz(a).pin.isEmpty());
    EXPECT_TRUE(komunikaty.isEmpty());
    EXPECT_EQ(serwer.zakoncz(), 1);
}

TEST_F(EReceptyZVesperinemTest, ConnectionBrokenAfterTheSendWarnsThatThePlatformMayHaveTheDocuments)
{
    const int a = dodajLinie(QStringLiteral("Polopiryna S"));
    // "!hangup" is a route that closes the connection after taking the request, which still counts
    // as one request.
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"), QStringLiteral("!hangup")}}});
    ASSERT_TRUE(serwer.dziala());
    KonfiguracjaNadawcy konfiguracja(serwer.host());
    WysylkaERecept(okno.Kontekst(), *modul, zalegle).ButtonSendEReceptaClick(Tryb::WyslijJedna, siatka, 0, interakcja);
    // The break shows as an ERROR window with the HTTP detail and a description saying the
    // platform may already hold the documents.
    EXPECT_EQ(bledy, QStringList{QStringLiteral("ERROR")});
    EXPECT_TRUE(wierszeBledu.contains(QStringLiteral("Szczegóły=Problem z połączeniem HTTP [SynchronousRequest]")))
        << wierszeBledu.join(u'\n').toStdString();
    EXPECT_TRUE(wierszeBledu.contains(
        QStringLiteral("Opis=Połączenie zostało przerwane po wysłaniu danych. Platforma mogła przyjąć dokumenty — "
                       "sprawdź je przed ponownym wysłaniem.")))
        << wierszeBledu.join(u'\n').toStdString();
    // No status is stored, because there is no answer to take one from.
    EXPECT_TRUE(wiersz(a).status.isEmpty());
    EXPECT_EQ(serwer.zakoncz(), 1);
}

// An answer the sender could not take after its post (past its size cap, or cut after the keys) leaves the line
// possibly taken, and what arrived of it stays in the exchange folder, named in the result window, so the keys
// the platform gave can still be read.
TEST_F(EReceptyZVesperinemTest, AnAnswerNotTakenAfterThePostStaysNamedAndTheLineIsPossiblyTaken)
{
    const QString odpowiedz = fixture("zapis_ok.xml");
    // Offset of the closing tag of the save result in the recorded answer, so the cut route stops
    // after the keys but before the rest.
    const qsizetype poKluczach = TestSupport::readAll(odpowiedz).indexOf("</ns2:wynikZapisuPakietuRecept>");
    const QString folderZapytan = WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery);
    for (const QString &trasa : {QStringLiteral("!ponad:") + odpowiedz,
                                 QStringLiteral("!urwane:%1:%2").arg(poKluczach).arg(odpowiedz)}) {
        // Traces "!ponad" or "!urwane", the part of the route before its first colon.
        SCOPED_TRACE(trasa.section(QLatin1Char(':'), 0, 0).toStdString());
        bledy.clear();
        wierszeBledu.clear();
        // The exchange folder is emptied on each pass so that exactly one leftover file can be
        // asserted.
        QDir(folderZapytan).removeRecursively();
        const int id = dodajLinie(QStringLiteral("Polopiryna S"));
        FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"), trasa}}});
        ASSERT_TRUE(serwer.dziala());
        KonfiguracjaNadawcy konfiguracja(serwer.host());
        WysylkaERecept(okno.Kontekst(), *modul, zalegle)
            .ButtonSendEReceptaClick(Tryb::WyslijJedna, siatka, int(siatka.wiersze.size()) - 1, interakcja);
        EXPECT_EQ(serwer.zakoncz(), 1);
        EXPECT_EQ(bledy, QStringList{QStringLiteral("ERROR")});
        // Hidden files are listed too, so no leftover of the send can escape the count of one.
        const QStringList pozostale = QDir(folderZapytan).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(pozostale.size(), 1) << pozostale.join(u' ').toStdString();
        EXPECT_TRUE(pozostale[0].endsWith(QStringLiteral("_odpP1.txt")));
        const QString plik = folderZapytan + pozostale[0];
        const QByteArray surowa = TestSupport::readAll(plik);
        // All four keys must be in the kept file, including KLUCZ-3, which the first test's line
        // data never reached.
        for (const char *klucz : {"KLUCZPAKIETU123", "<ns2:kodPakietuRecept>4321<", "KLUCZ-1", "KLUCZ-3"})
            EXPECT_TRUE(surowa.contains(klucz)) << klucz;
        const QString opis = wierszeBledu.filter(QRegularExpression(QStringLiteral("^Opis="))).join(QString());
        // The description starts with the text for a break after posting and ends, after CRLF,
        // with kZachowanaOdpowiedz naming the kept file by its native path.
        EXPECT_TRUE(opis.startsWith(QStringLiteral("Opis=") + PlikiWymiany::Wynik::przerwanePoWyslaniu()))
            << opis.toStdString();
        EXPECT_TRUE(opis.endsWith(QStringLiteral("\r\n")
                                  + WymianaZNadawca::kZachowanaOdpowiedz.arg(QDir::toNativeSeparators(plik))))
            << opis.toStdString();
        // No status is stored, but the line is marked as uncertain, so a later send will ask
        // first.
        EXPECT_TRUE(wiersz(id).status.isEmpty());
        EXPECT_TRUE(NiepewneWysylkiWBazie::Niepewna(wiersz(id)));
    }
}

// The platform answers HTTP 200 with a body that is no P1 answer the sender can read: the sender marks it as
// a connection broken after the post (Status and StatusInfo as for any unread answer), keeps the body byte for
// byte as the raw answer, and Kardelo leaves the line possibly taken and names the raw answer.
TEST_F(EReceptyZVesperinemTest, AnAnswerThatIsNoP1AnswerLeavesTheLinePossiblyTakenAndIsKept)
{
    // The package key of the recorded answer, buried in two of the bodies to show that the sender
    // does not pick it out of an answer it cannot read.
    const QByteArray klucz = "KLUCZPAKIETU123";
    const struct {
        const char *nazwa;
        QByteArray tresc;
    } przypadki[] = {
        {"empty", QByteArray()},
        {"41 bytes, not XML", QByteArray("Service Temporarily Unavailable - retry!!")},
        {"an HTML error page", QByteArray("<html><body><h1>502 Bad Gateway</h1></body></html>")},
        {"XML that is no P1 answer", QByteArray("<?xml version=\"1.0\"?><odpowiedz><klucz>") + klucz
                                         + "</klucz></odpowiedz>"},
        {"1 MiB, not XML, holding the package key", QByteArray(512 * 1024, 'x') + klucz + QByteArray(512 * 1024, 'y')},
    };
    const QString folderZapytan = WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery);
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        bledy.clear();
        wierszeBledu.clear();
        komunikaty.clear();
        QDir(folderZapytan).removeRecursively();
        // The body goes to a file whose path serves as the route, so the server answers with
        // exactly these bytes, including none at all.
        const QString plik = folder.filePath(QStringLiteral("odpowiedz.bin"));
        ASSERT_TRUE(TestSupport::writeAll(plik, p.tresc));
        const int id = dodajLinie(QStringLiteral("Polopiryna S"));
        // The route has no action part, so it answers whatever action the request names.
        FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"), plik}}});
        ASSERT_TRUE(serwer.dziala());
        KonfiguracjaNadawcy konfiguracja(serwer.host());
        WysylkaERecept(okno.Kontekst(), *modul, zalegle)
            .ButtonSendEReceptaClick(Tryb::WyslijJedna, siatka, int(siatka.wiersze.size()) - 1, interakcja);
        EXPECT_EQ(serwer.zakoncz(), 1);
        EXPECT_EQ(bledy, QStringList{QStringLiteral("ERROR")});
        // The StatusInfo of an unread answer, " []", reads back trimmed.
        EXPECT_TRUE(wierszeBledu.contains(QStringLiteral("Szczegóły=[]"))) << wierszeBledu.join(u'\n').left(600).toStdString();
        const QString opis = wierszeBledu.filter(QRegularExpression(QStringLiteral("^Opis="))).join(QString());
        // The description joins the text for a break after posting and the text for no operation
        // result with CRLF; the saved-answer note follows at the end.
        EXPECT_TRUE(opis.startsWith(QStringLiteral("Opis=") + PlikiWymiany::Wynik::przerwanePoWyslaniu()
                                    + QStringLiteral("\r\n") + PlikiWymiany::Wynik::bezWynikuOperacji()))
            << opis.left(600).toStdString();
        EXPECT_TRUE(wiersz(id).status.isEmpty());
        EXPECT_TRUE(NiepewneWysylkiWBazie::Niepewna(wiersz(id)));
        // Only files of the raw-answer kind are counted, one per pass thanks to the folder cleared
        // above.
        const QStringList pozostale = QDir(folderZapytan).entryList({QStringLiteral("*_odpP1.txt")}, QDir::Files);
        ASSERT_EQ(pozostale.size(), 1);
        EXPECT_TRUE(opis.endsWith(WymianaZNadawca::kZachowanaOdpowiedz.arg(
            QDir::toNativeSeparators(folderZapytan + pozostale[0]))))
            << opis.right(300).toStdString();
        // The byte-for-byte comparison runs only for bodies not starting with "<": the empty,
        // plain-text and 1 MiB cases.
        if (!p.tresc.startsWith("<")) {
            EXPECT_EQ(TestSupport::readAll(folderZapytan + pozostale[0]), p.tresc);
        }
    }
}

TEST_F(EReceptyZVesperinemTest, SendAfterOneThatBrokeAfterTheDataWentOutAsksFirstAndNoSendsNothing)
{
    // After a hang-up the line is marked as uncertain, so every later send of it is asked about
    // first.
    const int a = dodajLinie(QStringLiteral("Polopiryna S"));
    QStringList pytania;
    bool odpowiedz = false;
    // The answer is read through a reference, so setting odpowiedz later changes what the next
    // question returns.
    interakcja.pytanie = [&](const QString &t) {
        pytania << t;
        return odpowiedz;
    };
    {
        // This block scope ends the hanging-up server and its configuration before the second
        // server starts.
        FakeP1Serwer przerwany({{{QStringLiteral("/services/ObslugaReceptyWS"), QStringLiteral("!hangup")}}});
        ASSERT_TRUE(przerwany.dziala());
        KonfiguracjaNadawcy konfiguracja(przerwany.host());
        WysylkaERecept(okno.Kontekst(), *modul, zalegle)
            .ButtonSendEReceptaClick(Tryb::WyslijJedna, siatka, 0, interakcja);
        EXPECT_EQ(przerwany.zakoncz(), 1);
    }
    EXPECT_EQ(bledy, QStringList{QStringLiteral("ERROR")});
    // The first send asks nothing: the line was not yet marked when it started.
    EXPECT_TRUE(pytania.isEmpty());
    EXPECT_TRUE(wiersz(a).status.isEmpty());

    const QString sciezka = QStringLiteral("/services/ObslugaReceptyWS|");
    // Expects two requests: the verification below and the one save after the yes answer.
    FakeP1Serwer serwer({{{sciezka + QStringLiteral("urn:zapisPakietuRecept"), fixture("zapis_ok.xml")},
                          {sciezka + QStringLiteral("urn:weryfikacjaPakietuRecept"), fixture("weryfikacja_ok.xml")}},
                         2});
    ASSERT_TRUE(serwer.dziala());
    KonfiguracjaNadawcy konfiguracja(serwer.host());
    WysylkaERecept wysylka(okno.Kontekst(), *modul, zalegle);
    // Verifying stores nothing on the platform, so it does not ask.
    wysylka.ButtonSendEReceptaClick(Tryb::Weryfikuj, siatka, 0, interakcja);
    EXPECT_TRUE(pytania.isEmpty());
    EXPECT_EQ(komunikaty, QStringList{WysylkaERecept::kZweryfikowana}) << wierszeBledu.join(u'\n').toStdString();
    bledy.clear();
    // Requests so far (the verification alone), the baseline that the refused sends must leave
    // unchanged.
    const int przedWysylka = serwer.liczbaZapytan();

    // The question text is built from the marked line, so it can be compared exactly.
    const QString pytanie = PytanieONiepewnej(wiersz(a));
    // Both send modes put the same single question first, and a no answer sends nothing and stores
    // nothing.
    for (const Tryb tryb : {Tryb::WyslijJedna, Tryb::WyslijWszystkie}) {
        wysylka.ButtonSendEReceptaClick(tryb, siatka, 0, interakcja);
        EXPECT_EQ(pytania, QStringList{pytanie});
        EXPECT_EQ(serwer.liczbaZapytan(), przedWysylka) << "\"Nie\" sends nothing";
        EXPECT_TRUE(wiersz(a).status.isEmpty());
        pytania.clear();
    }

    // Answering yes sends the line: one more request, no error and status OK.
    odpowiedz = true;
    wysylka.ButtonSendEReceptaClick(Tryb::WyslijJedna, siatka, 0, interakcja);
    EXPECT_EQ(pytania, QStringList{pytanie});
    EXPECT_TRUE(bledy.isEmpty()) << wierszeBledu.join(u'\n').toStdString();
    EXPECT_EQ(wiersz(a).status, QStringLiteral("OK"));
    EXPECT_EQ(serwer.zakoncz(), przedWysylka + 1);
}

TEST_F(EReceptyZVesperinemTest, SendThatFailedBeforeTheDataWentOutLeavesAnOrdinaryUnsentLine)
{
    const int a = dodajLinie(QStringLiteral("Polopiryna S"));
    QStringList pytania;
    interakcja.pytanie = [&](const QString &t) {
        pytania << t;
        return false;
    };
    {
        // Nothing is posted, so the line must come back unmarked.
        FakeP1Serwer obcy({{}, 1, false, true}); // a server certificate nobody trusts: nothing goes out
        ASSERT_TRUE(obcy.dziala());
        KonfiguracjaNadawcy konfiguracja(obcy.host());
        WysylkaERecept(okno.Kontekst(), *modul, zalegle)
            .ButtonSendEReceptaClick(Tryb::WyslijJedna, siatka, 0, interakcja);
        EXPECT_EQ(obcy.liczbaZapytan(), 0);
    }
    // The failure is still reported as an ERROR window.
    EXPECT_EQ(bledy, QStringList{QStringLiteral("ERROR")});
    bledy.clear();

    // The retry asks nothing, because the earlier failure left no uncertain mark, and the line is
    // stored as OK.
    FakeP1Serwer serwer(
        {{{QStringLiteral("/services/ObslugaReceptyWS|urn:zapisPakietuRecept"), fixture("zapis_ok.xml")}}, 1});
    ASSERT_TRUE(serwer.dziala());
    KonfiguracjaNadawcy konfiguracja(serwer.host());
    WysylkaERecept(okno.Kontekst(), *modul, zalegle).ButtonSendEReceptaClick(Tryb::WyslijJedna, siatka, 0, interakcja);
    EXPECT_TRUE(pytania.isEmpty());
    EXPECT_EQ(wiersz(a).status, QStringLiteral("OK"));
    EXPECT_EQ(serwer.zakoncz(), 1);
}

// The sender's result file as it stands: its Status and its mark of a post begun, "?" when there is not
// exactly one.
QPair<QString, QString> stanWyniku(const QString &folder)
{
    // Only *.out files are considered; none or several give the "?" pair, so a mismatch shows in
    // the assertion rather than crashing.
    const QStringList pliki = QDir(folder).entryList({QStringLiteral("*.out")}, QDir::Files);
    if (pliki.size() != 1)
        return {QStringLiteral("?"), QStringLiteral("?")};
    // The read fails as "?" also when the single file cannot be loaded.
    IniFile ini(QDir(folder).filePath(pliki.first()));
    if (!ini.load())
        return {QStringLiteral("?"), QStringLiteral("?")};
    namespace W = PlikiWymiany::Wynik;
    // Status and Wysylanie are read from the result section named by PlikiWymiany::Wynik.
    return {ini.readString(W::sekcja, W::Status), ini.readString(W::sekcja, W::Wysylanie)};
}

// The real sender stopped at a chosen moment of a send: before its post (it cannot write its placeholder, or
// it is killed while it connects and no request could have gone out) nothing went out and nothing is marked;
// killed while the platform holds its answer, the line is marked as maybe taken and the next send asks first.
TEST_F(EReceptyZVesperinemTest, SenderStoppedBeforeOrAfterItsPostMarksTheLineOnlyAfter)
{
    const QString zapis = QStringLiteral("/services/ObslugaReceptyWS|urn:zapisPakietuRecept");
    enum class Zatrzymanie {
        BrakMiejsca,  // no file of the sender may be larger than 16 bytes
        PrzyLaczeniu, // killed once a server that never answers the TLS handshake took the connection
        PoWyslaniu,   // killed once the fake P1 has the request, which it never answers
    };
    // wyslano tells whether the request reached the server, and therefore whether the line must
    // end up marked as uncertain.
    const struct {
        const char *nazwa;
        Zatrzymanie zatrzymanie;
        bool wyslano;
    } przypadki[] = {
        {"no room for the placeholder", Zatrzymanie::BrakMiejsca, false},
        {"killed while connecting", Zatrzymanie::PrzyLaczeniu, false},
        {"killed while the platform holds its answer", Zatrzymanie::PoWyslaniu, true},
    };
    // Every question is refused, so a marked line must stay unsent on the second send.
    QStringList pytania;
    interakcja.pytanie = [&pytania](const QString &t) {
        pytania << t;
        return false;
    };
    // Also refills the window's list with every line shown, so komorkaStatusu can see the status
    // cell a mark produces.
    interakcja.odswiezListe = [this](int ider) {
        EXPECT_TRUE(Udany(okno.OdswiezERecepty(ider, WystawRecepte::FiltrWszystkie)));
        siatka.OdswiezERecepty(*modul);
    };
    const QString folderZapytan = WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery);
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        komunikaty.clear();
        bledy.clear();
        wierszeBledu.clear();
        pytania.clear();
        const int id = dodajLinie(QStringLiteral("Polopiryna S"));
        // The line added on this pass is the newest grid row.
        const int wybrany = int(siatka.wiersze.size()) - 1;
        {
            const bool poWyslaniu = p.zatrzymanie == Zatrzymanie::PoWyslaniu;
            // "!czekaj" holds the request without answering, for the kill after posting; the other
            // cases get a normal save answer.
            FakeP1Serwer serwer({{{zapis, poWyslaniu ? QStringLiteral("!czekaj") : fixture("zapis_ok.xml")}}});
            ASSERT_TRUE(serwer.dziala());
            // A plain TCP listener that never answers the TLS handshake; only the connection case
            // points the sender at it.
            QTcpServer bezTls;
            ASSERT_TRUE(bezTls.listen(QHostAddress::LocalHost));
            KonfiguracjaNadawcy konfiguracja(p.zatrzymanie == Zatrzymanie::PrzyLaczeniu
                                                 ? QStringLiteral("127.0.0.1:%1").arg(bezTls.serverPort())
                                                 : serwer.host());
            int zabite = 0;
            std::optional<QPair<QString, QString>> wynikPrzyLaczeniu;
            // On connection, the result file is read before the kill, capturing what the sender
            // had written while still connecting.
            QObject::connect(&bezTls, &QTcpServer::newConnection, [&] {
                wynikPrzyLaczeniu = stanWyniku(folderZapytan);
                zabite += zabijNadawce();
            });
            // Kills the sender once the fake server holds its request, but only in the
            // after-posting case.
            serwer.przyZapytaniu([&zabite, poWyslaniu](int) {
                if (poWyslaniu)
                    zabite += zabijNadawce();
            });
            {
                // The limit is set to 16 only in the no-room case. It holds for the sender's run
                // alone, ending with this inner scope.
                const LimitPodczasWysylki limit(p.zatrzymanie == Zatrzymanie::BrakMiejsca ? 16 : 0);
                WysylkaERecept(okno.Kontekst(), *modul, zalegle)
                    .ButtonSendEReceptaClick(Tryb::WyslijJedna, siatka, wybrany, interakcja);
            }
            // The no-room case kills nothing, because the sender stops on its own.
            EXPECT_EQ(zabite, p.zatrzymanie == Zatrzymanie::BrakMiejsca ? 0 : 1);
            // The after-posting case waits for the server's single request through zakoncz. The
            // other cases must have sent none, and only the count is read.
            EXPECT_EQ(poWyslaniu ? serwer.zakoncz() : serwer.liczbaZapytan(), p.wyslano ? 1 : 0);
            if (p.zatrzymanie == Zatrzymanie::PrzyLaczeniu) {
                // Connecting, the sender holds its placeholder unmarked.
                EXPECT_EQ(wynikPrzyLaczeniu, std::optional(qMakePair(QStringLiteral("INIT"), QString())));
            }
        }
        // A stop gives a message, not an error window: kBrakOdpowiedzi, CRLF, then whether the
        // platform may have taken the data.
        EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'|').toStdString();
        ASSERT_EQ(komunikaty.size(), 1);
        const QString los = p.wyslano ? WymianaZNadawca::kMogloPrzyjac : WymianaZNadawca::kNicNieWyslano;
        EXPECT_TRUE(komunikaty[0].startsWith(WymianaZNadawca::kBrakOdpowiedzi + QStringLiteral("\r\n") + los))
            << komunikaty[0].toStdString();
        EXPECT_TRUE(wiersz(id).status.isEmpty());
        EXPECT_EQ(NiepewneWysylkiWBazie::Niepewna(wiersz(id)), p.wyslano);
        // A marked line is shown so at once, with the number of the document it went out as: the list is
        // refilled after the mark.
        EXPECT_EQ(wiersz(id).idrecepty.isEmpty(), !p.wyslano);
        EXPECT_EQ(komorkaStatusu(id),
                  p.wyslano ? std::optional(KomorkiEDokumentow::kWysylkaNiepewna + QStringLiteral("<br>")
                                            + wiersz(id).idrecepty)
                            : std::nullopt);
        // No result file may be left behind in any case.
        EXPECT_EQ(QDir(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)).entryList({QStringLiteral("*.out")}),
                  QStringList());

        // The next send asks first after a post that may have gone out; "Nie" sends nothing.
        FakeP1Serwer serwer({{{zapis, fixture("zapis_ok.xml")}}});
        // A fresh server with a normal save answer, for the second send of the same line.
        ASSERT_TRUE(serwer.dziala());
        KonfiguracjaNadawcy konfiguracja(serwer.host());
        const QString pytanie = PytanieONiepewnej(wiersz(id));
        WysylkaERecept(okno.Kontekst(), *modul, zalegle)
            .ButtonSendEReceptaClick(Tryb::WyslijJedna, siatka, wybrany, interakcja);
        // Only a line marked after posting is asked about; the refusal then leaves its status
        // empty and the server without a request.
        EXPECT_EQ(pytania, p.wyslano ? QStringList{pytanie} : QStringList());
        EXPECT_EQ(wiersz(id).status, p.wyslano ? QString() : QStringLiteral("OK"));
        EXPECT_EQ(p.wyslano ? serwer.liczbaZapytan() : serwer.zakoncz(), p.wyslano ? 0 : 1);
    }
}

// The platform takes the package, but the sender cannot write a result that holds its 9000-character key:
// the keys it prints on its error output are stored on the line, which shows as sent with its access code.
TEST_F(EReceptyZVesperinemTest, KeysOfAnAcceptedSendWhoseResultCannotBeWrittenAreStoredOnTheLine)
{
    const int a = dodajLinie(QStringLiteral("Polopiryna S"));
    // A package key of 9000 characters, longer than the 8192-byte limit set below, so no result
    // file holding it can be written.
    const QString klucz(9000, QLatin1Char('K'));
    QByteArray odpowiedz = TestSupport::readAll(fixture("zapis_ok.xml"));
    odpowiedz.replace("KLUCZPAKIETU123", klucz.toLatin1());
    const QString plikOdpowiedzi = folder.filePath(QStringLiteral("odpowiedz.xml"));
    ASSERT_TRUE(TestSupport::writeAll(plikOdpowiedzi, odpowiedz));
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS|urn:zapisPakietuRecept"), plikOdpowiedzi}}});
    ASSERT_TRUE(serwer.dziala());
    KonfiguracjaNadawcy konfiguracja(serwer.host());
    // The limit stays in force until the end of the test.
    const LimitPodczasWysylki limit(8192);
    WysylkaERecept(okno.Kontekst(), *modul, zalegle).ButtonSendEReceptaClick(Tryb::WyslijJedna, siatka, 0, interakcja);
    EXPECT_TRUE(bledy.isEmpty()) << wierszeBledu.join(u'\n').toStdString();
    // The success message carries the full key and the access code, then, after a blank line,
    // kKluczeBezPlikuWyniku.
    EXPECT_EQ(
        komunikaty,
        QStringList{
            QStringLiteral("E-recepty zostały wystawiona\r\nKod pakietu: %1\r\nKod dostępu: 4321\r\n\r\n").arg(klucz)
            + WymianaZNadawca::kKluczeBezPlikuWyniku})
        << komunikaty.join(u'\n').left(400).toStdString();
    // The keys shown in the message are also stored on the line, with status OK.
    const WierszERecepty w = wiersz(a);
    EXPECT_EQ(w.status, QStringLiteral("OK"));
    EXPECT_EQ(w.pin, QStringLiteral("4321"));
    EXPECT_EQ(w.kluczPakiet, klucz);
    EXPECT_EQ(w.KluczRecepty, QStringLiteral("KLUCZ-1"));
    EXPECT_EQ(serwer.zakoncz(), 1);
}

// The platform takes the package with a long list of warnings, and under a per-file size limit the sender
// can write only the short form of its result: the success names the keys, says the warnings could not be
// kept and why, and the line is stored as sent.
TEST_F(EReceptyZVesperinemTest, SuccessWhoseWarningsCouldNotBeKeptSaysSoAndWhy)
{
    const int a = dodajLinie(QStringLiteral("Polopiryna S"));
    QByteArray odpowiedz = TestSupport::readAll(fixture("zapis_ok.xml"));
    QByteArray reguly;
    // 300 warning rules of about 210 bytes each, roughly 63 kB, far past the 8192-byte limit, so
    // only the short form of the result fits.
    for (int i = 0; i < 300; ++i) {
        reguly += "<ns2:wynikWeryfikacjiReguly><ns2:kodRegulyWeryfikacji>R" + QByteArray::number(i)
                  + "</ns2:kodRegulyWeryfikacji><ns2:wynikWeryfikacji>OSTRZEZENIE</ns2:wynikWeryfikacji>"
                    "<ns2:opisProblemu>uwaga</ns2:opisProblemu></ns2:wynikWeryfikacjiReguly>";
    }
    // The warnings go just before the closing tag of the rule results, so they sit inside the
    // answer's rule list.
    odpowiedz.insert(odpowiedz.indexOf("</ns2:wynikWeryfikacjiZbioruRegul>"), reguly);
    const QString plikOdpowiedzi = folder.filePath(QStringLiteral("odpowiedz.xml"));
    ASSERT_TRUE(TestSupport::writeAll(plikOdpowiedzi, odpowiedz));
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS|urn:zapisPakietuRecept"), plikOdpowiedzi}}});
    ASSERT_TRUE(serwer.dziala());
    KonfiguracjaNadawcy konfiguracja(serwer.host());
    {
        const LimitPodczasWysylki limit(8192);
        WysylkaERecept(okno.Kontekst(), *modul, zalegle)
            .ButtonSendEReceptaClick(Tryb::WyslijJedna, siatka, 0, interakcja);
    }
    EXPECT_TRUE(bledy.isEmpty()) << wierszeBledu.join(u'\n').toStdString();
    ASSERT_EQ(komunikaty.size(), 1);
    const QString folderZapytan = WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery);
    // The whole message is matched. The result file's name, made of hex digits and dashes in
    // braces, varies from run to run, so it alone is a pattern; the rest is escaped text.
    const QRegularExpression oczekiwany(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(
            QStringLiteral("E-recepty zostały wystawiona\r\nKod pakietu: KLUCZPAKIETU123\r\nKod dostępu: "
                           "4321\r\n\r\nNie udało się zachować wszystkich ostrzeżeń i komunikatów platformy P1 - "
                           "wynik zapisano w skrócie.\r\n\r\nNie można zapisać pliku ")
            + folderZapytan)
        + QStringLiteral("\\{[-0-9A-F]+\\}") + QRegularExpression::escape(QStringLiteral(".out: Plik zbyt duży"))));
    EXPECT_TRUE(oczekiwany.match(komunikaty[0]).hasMatch()) << komunikaty[0].toStdString();
    const WierszERecepty w = wiersz(a);
    EXPECT_EQ(w.status, QStringLiteral("OK"));
    EXPECT_EQ(w.pin, QStringLiteral("4321"));
    EXPECT_EQ(w.KluczRecepty, QStringLiteral("KLUCZ-1"));
    // The raw answer did not fit either, so none is named and none stays.
    EXPECT_EQ(QDir(folderZapytan).entryList(QDir::Files), QStringList());
    EXPECT_EQ(serwer.zakoncz(), 1);
}

// The real sender killed while the platform holds the answer of a verification or of a cancellation: the
// message tells what the operation may have done. A verification issued nothing and marks nothing; a
// cancellation may have cancelled the prescription, which shows as an uncertain cancellation with its key
// kept, so it is checked in P1 before it is cancelled again.
TEST_F(EReceptyZVesperinemTest, VerificationOrCancellationKilledAfterItsPostIsToldByItsOperation)
{
    // Each case gives the starting status, which picks verify (empty) or cancel (OK), the expected
    // message text and the expected status prefix afterwards.
    const struct {
        const char *nazwa;
        const char *akcja;
        QString status;
        QString los;
        QString statusPo;
    } przypadki[] = {
        {"verification", "urn:weryfikacjaPakietuRecept", QString(), WymianaZNadawca::kWeryfikacjaNieznana, QString()},
        {"cancellation",
         "urn:zapisDokumentuAnulowaniaRecepty",
         QStringLiteral("OK"),
         WymianaZNadawca::kAnulowanieReceptyNieznane,
         NiepewneWysylkiWBazie::kAnulowanieNiepewne},
    };
    QStringList pytania;
    // Every question is answered yes, so the cancellation goes ahead after its confirmation.
    interakcja.pytanie = [&pytania](const QString &t) {
        pytania << t;
        return true;
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        komunikaty.clear();
        pytania.clear();
        const int id = dodajLinie(QStringLiteral("Polopiryna S"));
        // The status, prescription key and document number are written straight to the database,
        // making the line look verified-ready or sent without a real send.
        jednaWartosc(QStringLiteral("update erecepty3 set status = ?, KluczRecepty = 'KLUCZ-1', idrecepty = "
                                    "'NR-1' where ider = ?"),
                     {p.status, id});
        const int wybrany = int(siatka.wiersze.size()) - 1;
        // The grid's status cell is set to match, since the handlers act on the row as shown.
        siatka.wiersze[wybrany].komorki[6] = p.status;
        FakeP1Serwer serwer(
            {{{QStringLiteral("/services/ObslugaReceptyWS|") + QLatin1String(p.akcja), QStringLiteral("!czekaj")}}});
        ASSERT_TRUE(serwer.dziala());
        KonfiguracjaNadawcy konfiguracja(serwer.host());
        int zabite = 0;
        // The sender is killed on its first request, while the server holds it unanswered.
        serwer.przyZapytaniu([&zabite](int) { zabite += zabijNadawce(); });
        WysylkaERecept wysylka(okno.Kontekst(), *modul, zalegle);
        if (p.status.isEmpty())
            wysylka.ButtonSendEReceptaClick(Tryb::Weryfikuj, siatka, wybrany, interakcja);
        else
            wysylka.ButtonAnulujRecepteClick(siatka, wybrany, interakcja);
        EXPECT_EQ(zabite, 1);
        EXPECT_EQ(serwer.zakoncz(), 1);
        EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'|').toStdString();
        ASSERT_EQ(komunikaty.size(), 1);
        EXPECT_TRUE(komunikaty[0].startsWith(WymianaZNadawca::kBrakOdpowiedzi + QStringLiteral("\r\n") + p.los))
            << komunikaty[0].toStdString();
        // Neither operation may say the platform may have taken the data, since neither stores new
        // prescriptions.
        EXPECT_FALSE(komunikaty[0].contains(WymianaZNadawca::kMogloPrzyjac));
        const WierszERecepty w = wiersz(id);
        // A verification leaves the status empty. A cancellation leaves a status starting with
        // kAnulowanieNiepewne, and the key is kept so the prescription can be checked in P1.
        EXPECT_TRUE(w.status.startsWith(p.statusPo) && w.status.isEmpty() == p.statusPo.isEmpty())
            << w.status.toStdString();
        // Neither case marks the line as an uncertain send.
        EXPECT_FALSE(NiepewneWysylkiWBazie::Niepewna(w));
        EXPECT_EQ(w.KluczRecepty, QStringLiteral("KLUCZ-1"));
        // Only the cancellation asks, with kPytanieAnulowania.
        EXPECT_EQ(pytania, p.status.isEmpty() ? QStringList() : QStringList{WysylkaERecept::kPytanieAnulowania});
    }
}

// The platform's answer lacks the key of one prescription of the package: that line is never stored as
// issued. It stays marked as uncertain, the message names it, and a cancellation is not offered for it;
// the other line is stored and cancelled as usual.
TEST_F(EReceptyZVesperinemTest, ALineWhoseKeyTheAnswerLackedStaysUncertainAndIsNamed)
{
    const int a = dodajLinie(QStringLiteral("Polopiryna S"));
    const int b = dodajLinie(QStringLiteral("Apap"));
    QByteArray odpowiedz = TestSupport::readAll(fixture("zapis_ok.xml"));
    // The fixture must hold KLUCZ-1, or the removal below would change nothing and the test would
    // prove nothing.
    ASSERT_TRUE(odpowiedz.contains("<ns2:kluczRecepty>KLUCZ-1</ns2:kluczRecepty>"));
    odpowiedz.replace("<ns2:kluczRecepty>KLUCZ-1</ns2:kluczRecepty>", "");
    const QString plikOdpowiedzi = folder.filePath(QStringLiteral("odpowiedz.xml"));
    ASSERT_TRUE(TestSupport::writeAll(plikOdpowiedzi, odpowiedz));
    const QString sciezka = QStringLiteral("/services/ObslugaReceptyWS|");
    FakeP1Serwer serwer(
        {{{sciezka + QStringLiteral("urn:zapisPakietuRecept"), plikOdpowiedzi},
          {sciezka + QStringLiteral("urn:zapisDokumentuAnulowaniaRecepty"), fixture("anulowanie_ok.xml")}},
         2});
    ASSERT_TRUE(serwer.dziala());
    KonfiguracjaNadawcy konfiguracja(serwer.host());
    WysylkaERecept wysylka(okno.Kontekst(), *modul, zalegle);
    // Sends both lines; the answer lacks the key of a, the first line of the package.
    wysylka.ButtonSendEReceptaClick(Tryb::WyslijWszystkie, siatka, 0, interakcja);
    const WierszERecepty bezKlucza = wiersz(a);
    EXPECT_TRUE(bezKlucza.status.isEmpty());
    EXPECT_TRUE(NiepewneWysylkiWBazie::Niepewna(bezKlucza));
    EXPECT_TRUE(bezKlucza.KluczRecepty.isEmpty());
    EXPECT_EQ(wiersz(b).status, QStringLiteral("OK"));
    EXPECT_EQ(wiersz(b).KluczRecepty, QStringLiteral("KLUCZ-2"));
    // Two messages: the normal success, then a second one listing only the keyless line and ending
    // with kSprawdzBezKlucza.
    ASSERT_EQ(komunikaty.size(), 2) << komunikaty.join(u'\n').toStdString();
    EXPECT_TRUE(komunikaty[0].startsWith(QStringLiteral("E-recepty zostały wystawiona")))
        << komunikaty[0].toStdString();
    EXPECT_TRUE(komunikaty[1].startsWith(WysylkaERecept::kBezKluczaRecepty + QStringLiteral("\r\n\r\nPolopiryna S")))
        << komunikaty[1].toStdString();
    EXPECT_TRUE(komunikaty[1].endsWith(WysylkaERecept::kSprawdzBezKlucza)) << komunikaty[1].toStdString();
    EXPECT_FALSE(komunikaty[1].contains(QStringLiteral("Apap"))) << komunikaty[1].toStdString();
    // Only the package save has been posted so far.
    EXPECT_EQ(serwer.liczbaZapytan(), 1);

    komunikaty.clear();
    // Grid row 0 shows no status and an uncertain mark after the refill.
    EXPECT_EQ(siatka.Status(0), QString());
    EXPECT_TRUE(siatka.Niepewny(0)) << "the refilled list shows it as an uncertain send";
    // Cancelling the keyless line is refused with kTylkoWyslana and posts nothing.
    wysylka.ButtonAnulujRecepteClick(siatka, 0, interakcja);
    EXPECT_EQ(komunikaty, QStringList{WysylkaERecept::kTylkoWyslana});
    EXPECT_EQ(serwer.liczbaZapytan(), 1) << "nothing was posted";

    komunikaty.clear();
    // Row 1 is b; its cancellation goes through and envelope 2 carries its key.
    wysylka.ButtonAnulujRecepteClick(siatka, 1, interakcja);
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
    EXPECT_EQ(wiersz(b).status, QStringLiteral("Anulowana"));
    ASSERT_EQ(serwer.zakoncz(), 2);
    EXPECT_TRUE(serwer.koperta(2).contains("KLUCZ-2"));
}

// The real sender started on a request that is a link, which its lock never follows: it reads and sends nothing,
// and Kardelo reads its result as a send that failed before its post, with the sender's reason, not as a result
// that does not match its request. The line goes back unmarked, the link goes and what it led to stays.
TEST_F(EReceptyZVesperinemTest, ASenderRefusedItsRequestsLockSendsNothingAndTheLineGoesBack)
{
    const int a = dodajLinie(QStringLiteral("Polopiryna S"));
    FakeP1Serwer serwer(
        {{{QStringLiteral("/services/ObslugaReceptyWS|urn:zapisPakietuRecept"), fixture("zapis_ok.xml")}}, 1});
    ASSERT_TRUE(serwer.dziala());
    KonfiguracjaNadawcy konfiguracja(serwer.host());
    // The request's contents are moved here, outside the exchange folder, and must survive the
    // cleanup.
    const QString cel = folder.filePath(QStringLiteral("cel.txt"));
    // Runs when the waiting window is shown or hidden. On show, the request file is moved away and
    // a symbolic link to it is left under the old name before the sender reads it.
    WymianaZNadawca::OknoOczekiwania = [&cel](bool widoczne) {
        const QString wymiany = WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery);
        // The first braced *.txt in the exchange folder is taken as the request; with none,
        // value(0) is empty and the path is the folder itself.
        const QString zapytanie = wymiany + QDir(wymiany).entryList({QStringLiteral("{*}.txt")}, QDir::Files).value(0);
        if (widoczne) {
            EXPECT_TRUE(QFile::rename(zapytanie, cel) && QFile::link(cel, zapytanie));
        }
    };
    WysylkaERecept(okno.Kontekst(), *modul, zalegle).ButtonSendEReceptaClick(Tryb::WyslijJedna, siatka, 0, interakcja);
    // The sender refused the link, so the server got no request.
    EXPECT_EQ(serwer.liczbaZapytan(), 0);
    EXPECT_EQ(bledy, QStringList{QStringLiteral("ERROR")});
    const QString szczegoly = wierszeBledu.value(0);
    // The detail row begins with the no-lock text and ends with the sender's reason, the link.
    EXPECT_TRUE(szczegoly.startsWith(QStringLiteral("Szczegóły=") + PlikiWymiany::Wynik::bezBlokady()))
        << szczegoly.toStdString();
    EXPECT_TRUE(szczegoly.endsWith(QStringLiteral("plik jest dowiązaniem symbolicznym"))) << szczegoly.toStdString();
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
    const WierszERecepty w = wiersz(a);
    EXPECT_TRUE(w.status.isEmpty());
    EXPECT_FALSE(NiepewneWysylkiWBazie::Niepewna(w)) << "nothing was sent: the line is as it was";
    // QDir::System lists symbolic links too, so this also asserts that the link was removed; its
    // target must still exist.
    EXPECT_EQ(QDir(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)).entryList(QDir::Files | QDir::System),
              QStringList());
    EXPECT_TRUE(QFileInfo::exists(cel));
}

} // namespace
