/*
 * Runs the HTTPS client against a local fake server built from the test PKI. One test posts a SOAP
 * envelope with a client certificate, then checks both the answer and what the server recorded.
 * The other checks that a failed connection gives an error and that no request is counted. Each
 * test first asserts that the PKI folder exists, loads the PFX, and gives the client the extra CA
 * before posting.
 */
#include "support/FakeP1Serwer.h"
#include "support/TestowePki.h"

#include "sender/Certyfikat.h"
#include "sender/KlientHttpsP1.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Writes a fixed reply body into the temporary folder and returns its path, which the fake server
// is given as the answer for a route.
QString zapiszOdpowiedz(QTemporaryDir &dir)
{
    const QString plik = dir.filePath(QStringLiteral("odp.xml"));
    TestSupport::writeAll(plik, "<odp>tak</odp>");
    return plik;
}

// Both tests send these headers; the first test reads them back from the server's metadata under
// lowercase keys (soapaction, content_type).
const QList<QPair<QByteArray, QByteArray>> kNaglowki{{"Content-Type", "text/xml; charset=utf-8"},
                                                     {"SOAPAction", "urn:zapisPakietuRecept"}};

TEST(ToolkitHttps, PostReachesTheServerWithTheClientCertificate)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    QTemporaryDir dir;
    // The route key here joins the path and the SOAPAction with '|'; the second test's route gives
    // the path alone.
    FakeP1Serwer serwer(
        {{{QStringLiteral("/services/ObslugaReceptyWS|urn:zapisPakietuRecept"), zapiszOdpowiedz(dir)}}});
    ASSERT_TRUE(serwer.dziala());
    Certyfikat tls;
    ASSERT_TRUE(tls.wczytajPfx(TestowePki::plik(QStringLiteral("tls.p12")), TestowePki::haslo()));
    KlientHttpsP1 klient;
    klient.ustawDodatkoweCA(TestowePki::plik(QStringLiteral("ca.pem")));
    ASSERT_TRUE(klient.ustawCertyfikatKlienta(tls));
    const OdpowiedzHttps odp =
        klient.post(serwer.host(), QStringLiteral("/services/ObslugaReceptyWS"), kNaglowki, "<koperta/>");
    EXPECT_TRUE(odp.ok) << odp.blad.toStdString();
    EXPECT_EQ(odp.kodHttp, 200);
    EXPECT_EQ(odp.tresc, QByteArray("<odp>tak</odp>"));
    EXPECT_EQ(odp.powodBleduPolaczenia, 0);
    ASSERT_EQ(serwer.zakoncz(), 1);
    EXPECT_EQ(serwer.koperta(1), QByteArray("<koperta/>"));
    EXPECT_EQ(serwer.meta(1).value(QStringLiteral("soapaction")).toString(), QStringLiteral("urn:zapisPakietuRecept"));
    EXPECT_EQ(serwer.meta(1).value(QStringLiteral("content_type")).toString(),
              QStringLiteral("text/xml; charset=utf-8"));
    EXPECT_TRUE(
        serwer.meta(1).value(QStringLiteral("client_subject")).toString().contains(QStringLiteral("TLS Podmiot")));
}

TEST(ToolkitHttps, UntrustedServerOrMissingClientCertificateFails)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    QTemporaryDir dir;
    Certyfikat tls;
    ASSERT_TRUE(tls.wczytajPfx(TestowePki::plik(QStringLiteral("tls.p12")), TestowePki::haslo()));
    // In the false pass no client certificate is set; in the true pass one is, so that pass's
    // failure has to come from the server built with the flag as its last constructor argument.
    for (bool obcy : {true, false}) {
        FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"), zapiszOdpowiedz(dir)}}, 1, false, obcy});
        ASSERT_TRUE(serwer.dziala());
        KlientHttpsP1 klient;
        klient.ustawDodatkoweCA(TestowePki::plik(QStringLiteral("ca.pem")));
        if (obcy) {
            ASSERT_TRUE(klient.ustawCertyfikatKlienta(tls));
        }
        const OdpowiedzHttps odp =
            klient.post(serwer.host(), QStringLiteral("/services/ObslugaReceptyWS"), kNaglowki, "<koperta/>");
        EXPECT_FALSE(odp.ok) << obcy;
        EXPECT_NE(odp.powodBleduPolaczenia, 0);
        EXPECT_FALSE(odp.blad.isEmpty());
        // Both passes must end with no request counted by the server.
        EXPECT_EQ(serwer.liczbaZapytan(), 0);
    }
}

} // namespace
