/*
 * Checks the HTTPS connection class against a local fake server that uses the test PKI. przygotuj
 * gives each connection the test CA, the client certificate and time limits, and zadanie builds a
 * GET or POST request for a path on that server. Each test runs the request through wykonaj or
 * wykonajZPetla and reads the OdpowiedzHttps fields: ok, HTTP code, body, error text and the flags
 * for cap, cancel and hook refusal. One test checks only the static mapping from libcurl codes to
 * Polish text, with no server involved.
 */
#include "support/FakeP1Serwer.h"
#include "support/RezultatTestu.h"
#include "support/TestowePki.h"

#include "sender/Certyfikat.h"

#include "common/PolaczenieHttps.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTimer>

#include <curl/curl.h>

#include <cerrno>

#include <gtest/gtest.h>

namespace {

// A connection trusting the test CA, with the client certificate the fake server asks for.
void przygotuj(PolaczenieHttps &p)
{
    // Static, so the PFX is read once and shared by every connection in the run; the wczytany
    // check stops later calls from loading it again.
    static Certyfikat tls;
    if (!tls.wczytany()) {
        EXPECT_TRUE(tls.wczytajPfx(TestowePki::plik(QStringLiteral("tls.p12")), TestowePki::haslo()));
    }
    // Without this CA file the fake server's certificate would not verify and every request would
    // fail before reaching it.
    p.ustawPlikCA(TestowePki::plik(QStringLiteral("ca.pem")));
    // The client certificate and key go in as PEM text taken from the loaded PFX.
    p.ustawCertyfikatKlienta(WartoscRezultatu(tls.certPem()), WartoscRezultatu(tls.kluczPem()));
    p.ustawLimityCzasu(10, 20);
}

ZadanieHttps zadanie(const FakeP1Serwer &serwer, const QByteArray &metoda, const QByteArray &sciezka)
{
    ZadanieHttps z;
    z.metoda = metoda;
    z.url = "https://" + serwer.host().toUtf8() + sciezka;
    // Only POST gets a Content-Type and a body, so a GET reaches the server with an empty body,
    // which GetAndPostReachTheServer checks.
    if (metoda == "POST") {
        z.naglowki = {{"Content-Type", "text/xml"}};
        z.tresc = "<a/>";
    }
    return z;
}

// The failures a user meets are told in Polish words; the library's own English text only follows them.
TEST(PolaczenieHttps, CommonLibcurlCodesHavePolishWords)
{
    // Each row holds a libcurl code, the exact expected Polish text and an optional system error
    // number that defaults to 0.
    const struct {
        CURLcode kod;
        const char *slowa;
        // Only CURLE_COULDNT_CONNECT rows set this: ECONNREFUSED gives the refused text,
        // EHOSTUNREACH and ENETUNREACH share the unreachable text, and 0 gives the generic one.
        int bladSystemu = 0;
    } tabela[] = {
        {CURLE_UNSUPPORTED_PROTOCOL, "Nieobsługiwany protokół: dozwolone są tylko adresy https://"},
        {CURLE_FAILED_INIT, "Nie można uruchomić klienta HTTPS"},
        {CURLE_URL_MALFORMAT, "Błędny adres serwera"},
        {CURLE_COULDNT_RESOLVE_PROXY, "Nie znaleziono serwera pośredniczącego (proxy)"},
        {CURLE_COULDNT_RESOLVE_HOST, "Nie znaleziono serwera o podanej nazwie"},
        {CURLE_COULDNT_CONNECT, "Nie można połączyć się z serwerem"},
        {CURLE_COULDNT_CONNECT, "Serwer odrzucił połączenie", ECONNREFUSED},
        {CURLE_COULDNT_CONNECT, "Serwer jest nieosiągalny", EHOSTUNREACH},
        {CURLE_COULDNT_CONNECT, "Serwer jest nieosiągalny", ENETUNREACH},
        {CURLE_WEIRD_SERVER_REPLY, "Niezrozumiała odpowiedź serwera"},
        {CURLE_REMOTE_ACCESS_DENIED, "Serwer odmówił dostępu"},
        {CURLE_HTTP2, "Błąd protokołu HTTP/2"},
        {CURLE_HTTP2_STREAM, "Błąd protokołu HTTP/2"},
        {CURLE_PARTIAL_FILE, "Serwer przerwał przesyłanie danych przed końcem"},
        {CURLE_HTTP_RETURNED_ERROR, "Serwer odpowiedział kodem błędu HTTP"},
        {CURLE_WRITE_ERROR, "Nie można zapisać odebranych danych (dysk lokalny)"},
        {CURLE_UPLOAD_FAILED, "Błąd wysyłania danych do serwera"},
        {CURLE_SEND_ERROR, "Błąd wysyłania danych do serwera"},
        {CURLE_READ_ERROR, "Nie można odczytać danych do wysłania"},
        {CURLE_OUT_OF_MEMORY, "Brak pamięci"},
        {CURLE_OPERATION_TIMEDOUT, "Przekroczono czas oczekiwania na serwer"},
        {CURLE_SSL_CONNECT_ERROR, "Nie można nawiązać bezpiecznego połączenia (SSL/TLS) z serwerem"},
        {CURLE_ABORTED_BY_CALLBACK, "Przesyłanie danych zostało przerwane"},
        {CURLE_TOO_MANY_REDIRECTS, "Zbyt wiele przekierowań"},
        {CURLE_GOT_NOTHING, "Serwer nie odesłał żadnej odpowiedzi"},
        {CURLE_RECV_ERROR, "Błąd odbierania danych z serwera"},
        {CURLE_SSL_CERTPROBLEM, "Błędny certyfikat klienta lub jego klucz"},
        {CURLE_SSL_CIPHER, "Nie można uzgodnić szyfrowania z serwerem"},
        {CURLE_PEER_FAILED_VERIFICATION, "Certyfikat serwera nie jest zaufany: weryfikacja serwera nie powiodła się"},
        {CURLE_BAD_CONTENT_ENCODING, "Nieznane kodowanie odpowiedzi serwera"},
        {CURLE_FILESIZE_EXCEEDED, "Plik na serwerze jest za duży"},
        {CURLE_SSL_CACERT_BADFILE, "Nie można odczytać pliku certyfikatów CA"},
        {CURLE_SSL_ISSUER_ERROR, "Błędny wystawca certyfikatu serwera"},
        {CURLE_SSL_CLIENTCERT, "Serwer odrzucił certyfikat klienta"},
        {CURLE_PROXY, "Błąd serwera pośredniczącego (proxy)"},
        {CURLE_SSL_ENGINE_NOTFOUND, "Błąd połączenia z serwerem nr 53"},
    };
    // The numeric code is streamed after a failure so that the failing row can be found.
    for (const auto &w : tabela)
        EXPECT_EQ(PolaczenieHttps::opisKoduCurl(w.kod, w.bladSystemu), QString::fromUtf8(w.slowa)) << int(w.kod);
}

// A CA file that cannot be read stops the request with the system's reason instead of being left out.
TEST(PolaczenieHttps, UnreadableCaFileIsTold)
{
    QTemporaryDir dir;
    PolaczenieHttps p;
    // A directory is given as the CA file, so reading it fails with the system's reason for a
    // directory.
    p.ustawPlikCA(dir.path());
    ZadanieHttps z;
    // Port 1 on loopback is never contacted, because the request is expected to stop on the CA
    // file with CURLE_SSL_CACERT_BADFILE.
    z.url = "https://127.0.0.1:1/";
    const OdpowiedzHttps w = p.wykonaj(z);
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.powodBleduPolaczenia, int(CURLE_SSL_CACERT_BADFILE));
    EXPECT_EQ(w.blad, QStringLiteral("Nie można odczytać pliku %1: Jest katalogiem").arg(dir.path()));
}

TEST(PolaczenieHttps, GetAndPostReachTheServer)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    QTemporaryDir dir;
    const QString odp = dir.filePath(QStringLiteral("odp.xml"));
    TestSupport::writeAll(odp, "<ok/>");
    // A fresh server and connection for each method, so the request count and recorded body belong
    // to one request.
    for (const char *metoda : {"GET", "POST"}) {
        SCOPED_TRACE(metoda);
        // The server answers the path "/plik" with the contents of the file odp.
        FakeP1Serwer serwer({{{QStringLiteral("/plik"), odp}}});
        ASSERT_TRUE(serwer.dziala());
        PolaczenieHttps p;
        przygotuj(p);
        const OdpowiedzHttps w = p.wykonaj(zadanie(serwer, metoda, "/plik"));
        EXPECT_TRUE(w.ok) << w.blad.toStdString();
        EXPECT_EQ(w.kodHttp, 200);
        EXPECT_EQ(w.tresc, QByteArray("<ok/>"));
        // zakoncz must report exactly one request before the recorded body of request 1 is read.
        ASSERT_EQ(serwer.zakoncz(), 1);
        EXPECT_EQ(serwer.koperta(1), QByteArray(metoda) == "POST" ? QByteArray("<a/>") : QByteArray());
    }
}

// The hook before the request runs once, only over a trusted connection; when it fails, the request does
// not go out and the answer says so with the hook's reason.
TEST(PolaczenieHttps, TheHookBeforeTheRequestRunsOnceConnectedAndItsFailureSendsNothing)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    QTemporaryDir dir;
    const QString odp = dir.filePath(QStringLiteral("odp.xml"));
    TestSupport::writeAll(odp, "<ok/>");
    const QString powod = QStringLiteral("Nie można zapisać pliku wyniku");
    const struct {
        const char *nazwa;
        bool obcyCertyfikat;
        bool zgoda; // what the hook answers
        int wywolania;
        int zapytania;
    } przypadki[] = {
        {"hook agrees", false, true, 1, 1},
        {"hook fails", false, false, 1, 0},
        {"server not trusted", true, true, 0, 0},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // The last flag makes the server show a certificate that the test CA does not vouch for,
        // which is the "server not trusted" row.
        FakeP1Serwer serwer({{{QStringLiteral("/plik"), odp}}, 1, false, c.obcyCertyfikat});
        ASSERT_TRUE(serwer.dziala());
        PolaczenieHttps p;
        przygotuj(p);
        ZadanieHttps z = zadanie(serwer, "POST", "/plik");
        int wywolania = 0;
        // The hook counts its calls and answers with an empty Rezultat when the row agrees, or
        // with an error carrying powod.
        z.przedWyslaniem = [&wywolania, &c, &powod] {
            ++wywolania;
            return c.zgoda ? Rezultat<>() : Rezultat<>::Blad(powod);
        };
        const OdpowiedzHttps w = p.wykonajZPetla(z);
        EXPECT_EQ(wywolania, c.wywolania);
        EXPECT_EQ(w.ok, c.zapytania == 1) << w.blad.toStdString();
        // In the untrusted row the hook never runs, so the request fails without being marked as
        // stopped before sending.
        EXPECT_EQ(w.przerwanePrzedWyslaniem, !c.zgoda);
        EXPECT_EQ(w.wyslane, c.zapytania == 1);
        if (!c.zgoda) {
            EXPECT_EQ(w.blad, powod);
        }
        // zakoncz is used only when a request was expected; otherwise the current count is read
        // and must be 0.
        EXPECT_EQ(c.zapytania == 1 ? serwer.zakoncz() : serwer.liczbaZapytan(), c.zapytania);
    }
}

TEST(PolaczenieHttps, RedirectIsNotFollowed)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    // "!redirect" in place of a file path makes the fake server answer with a redirect.
    FakeP1Serwer serwer({{{QStringLiteral("/stad"), QStringLiteral("!redirect")}}});
    ASSERT_TRUE(serwer.dziala());
    PolaczenieHttps p;
    przygotuj(p);
    const OdpowiedzHttps w = p.wykonaj(zadanie(serwer, "GET", "/stad"));
    EXPECT_TRUE(w.ok) << w.blad.toStdString();
    // The 302 comes back as a successful answer, and a request count of one shows that the
    // redirect target was never asked for.
    EXPECT_EQ(w.kodHttp, 302);
    EXPECT_EQ(serwer.liczbaZapytan(), 1);
}

TEST(PolaczenieHttps, BodyCapAndCancelStopTheTransfer)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    // First pass: a body cap of 100000 bytes; second pass: a progress callback that cancels. Both
    // run against an endless body.
    for (bool anuluj : {false, true}) {
        SCOPED_TRACE(anuluj);
        FakeP1Serwer serwer({{{QStringLiteral("/bez-konca"), QStringLiteral("!endless")}}});
        ASSERT_TRUE(serwer.dziala());
        PolaczenieHttps p;
        przygotuj(p);
        qint64 najwiecej = 0;
        if (anuluj) {
            p.ustawPostep([&najwiecej](qint64 pobrane, qint64) {
                najwiecej = qMax(najwiecej, pobrane);
                // Returning false once 200000 bytes have been counted cancels the transfer, so
                // najwiecej ends at 200000 or more.
                return pobrane < 200000;
            });
        } else {
            p.ustawLimitTresci(100000);
        }
        const OdpowiedzHttps w = p.wykonaj(zadanie(serwer, "GET", "/bez-konca"));
        EXPECT_FALSE(w.ok);
        // What arrived before the stop is kept, up to the cap.
        EXPECT_TRUE(w.tresc.startsWith("<a>"));
        if (!anuluj) {
            // With the cap, the kept body is cut to exactly 100000 bytes, not to whatever the last
            // read chunk reached.
            EXPECT_EQ(w.tresc.size(), 100000);
        }
        EXPECT_EQ(w.zaDuza, !anuluj);
        EXPECT_EQ(w.anulowane, anuluj);
        if (anuluj) {
            EXPECT_GE(najwiecej, 200000);
        } else {
            // The error text must match the one bladRozmiaru builds for the same limit.
            EXPECT_EQ(w.blad, PolaczenieHttps::bladRozmiaru(100000));
        }
    }
}

// The transfer runs on a worker thread: the caller's event loop keeps running (a window keeps painting).
TEST(PolaczenieHttps, EventsAreHandledWhileARequestRuns)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    FakeP1Serwer serwer({{{QStringLiteral("/wolno"), QStringLiteral("!slow")}}});
    ASSERT_TRUE(serwer.dziala());
    PolaczenieHttps p;
    przygotuj(p);
    int tykniecia = 0;
    QTimer zegar;
    QObject::connect(&zegar, &QTimer::timeout, [&tykniecia] { ++tykniecia; });
    // A 50 ms timer runs during the slow request; at least one tick shows the calling thread kept
    // handling events while it waited.
    zegar.start(50);
    const OdpowiedzHttps w = p.wykonajZPetla(zadanie(serwer, "POST", "/wolno"));
    EXPECT_TRUE(w.ok) << w.blad.toStdString();
    EXPECT_EQ(w.tresc, QByteArray("<wolno/>"));
    EXPECT_GT(tykniecia, 0);
}

} // namespace
