/*
 * Tests Certyfikat's loading of the PKCS#12 files in TestowePki, its Polish error texts and the
 * facts it reports about a certificate. openssl() runs the command-line tool and is used both to
 * make inputs, namely a PEM export and a file without a MAC, and as the reference for issuer,
 * subject, SHA-1 fingerprint and DER. CertyfikatWTle must give through wez() the same result and
 * error as a direct wczytajPfx. Most tests first assert that the PKI folder is present and stop
 * otherwise.
 */
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"
#include "support/TestowePki.h"

#include "sender/Certyfikat.h"
#include "sender/CertyfikatWTle.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// Waits at most kCzekanieMs and returns only stdout, trimmed. The exit code and stderr are
// ignored, so a failed command shows up as an empty or different text in the caller's comparison.
QString openssl(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    p.waitForFinished(TestSupport::kCzekanieMs);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

TEST(ToolkitCert, BothPkcs12KindsLoad)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    // Each of the four files must load with the test password and give both a key PEM and a
    // certificate PEM.
    for (const char *nazwa : {"user.p12", "wss.p12", "tls.p12", "legacy.p12"}) {
        Certyfikat c;
        const Rezultat<> wczytany = c.wczytajPfx(TestowePki::plik(QString::fromLatin1(nazwa)), TestowePki::haslo());
        EXPECT_TRUE(wczytany) << nazwa << " " << wczytany.blad().toStdString();
        EXPECT_FALSE(WartoscRezultatu(c.kluczPem()).isEmpty());
        EXPECT_FALSE(WartoscRezultatu(c.certPem()).isEmpty());
    }
}

TEST(ToolkitCert, BadInputGivesAnErrorText)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    struct {
        QString plik;
        QString haslo;
        const char *fragment;
    } przypadki[] = {
        {TestowePki::plik(QStringLiteral("user.p12")), QStringLiteral("zle"), "hasło"},
        {TestowePki::plik(QStringLiteral("legacy.p12")), QString(), "hasło"},
        {TestowePki::plik(QStringLiteral("brak.p12")), TestowePki::haslo(), "Brak pliku"},
        {TestowePki::plik(QStringLiteral("ca.pem")), TestowePki::haslo(), "PKCS#12"},
        {TestowePki::folder(), TestowePki::haslo(), "Brak pliku"},
    };
    // Each bad input must fail with a text containing its fragment and leave the object unloaded.
    // A missing file and a folder path both give Brak pliku, a PEM file gives PKCS#12, and a wrong
    // or empty password gives hasło.
    for (const auto &p : przypadki) {
        Certyfikat c;
        const Rezultat<> wczytany = c.wczytajPfx(p.plik, p.haslo);
        EXPECT_FALSE(wczytany);
        EXPECT_TRUE(wczytany.blad().contains(QString::fromUtf8(p.fragment))) << wczytany.blad().toStdString();
        EXPECT_FALSE(c.wczytany());
        // No error text may contain the test password, whatever the input.
        EXPECT_FALSE(wczytany.blad().contains(TestowePki::haslo()));
    }
}

// The user reads the reason in Polish only: nothing of the library's English text is appended.
TEST(ToolkitCert, WrongPasswordIsToldInPolishOnly)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    for (const char *nazwa : {"user.p12", "legacy.p12"}) {
        const QString plik = TestowePki::plik(QString::fromLatin1(nazwa));
        Certyfikat c;
        // The text is the fixed phrase plus the path, with nothing after it.
        EXPECT_EQ(c.wczytajPfx(plik, QStringLiteral("zle")).blad(),
                  QStringLiteral("Błędne hasło do certyfikatu ") + plik);
    }
}

// Each refusal is told by its Polish reason; the library's English text, where it adds something, only in
// brackets at the end.
TEST(ToolkitCert, ReasonsAreToldInPolish)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    QTemporaryDir dir;
    const QString user = TestowePki::plik(QStringLiteral("user.p12"));
    const QString pem = dir.filePath(QStringLiteral("user.pem"));
    // An unencrypted PEM export of user.p12 (-nodes) serves as a non-PKCS#12 input and as the
    // source of the MAC-less file.
    openssl({QStringLiteral("pkcs12"),
             QStringLiteral("-in"),
             user,
             QStringLiteral("-passin"),
             QStringLiteral("pass:") + TestowePki::haslo(),
             QStringLiteral("-nodes"),
             QStringLiteral("-out"),
             pem});
    const QString bezMac = dir.filePath(QStringLiteral("bez-mac.p12"));
    // -nomac builds a PKCS#12 without an integrity MAC, which the loader must refuse even with the
    // right password.
    openssl({QStringLiteral("pkcs12"),
             QStringLiteral("-export"),
             QStringLiteral("-in"),
             pem,
             QStringLiteral("-nomac"),
             QStringLiteral("-passout"),
             QStringLiteral("pass:") + TestowePki::haslo(),
             QStringLiteral("-out"),
             bezMac});
    // openssl() ignores failures, so the export is checked here before the cases rely on it.
    ASSERT_TRUE(QFileInfo::exists(bezMac));
    const QString uciety = dir.filePath(QStringLiteral("uciety.p12"));
    // The first 700 bytes of a valid file give a truncated input.
    TestSupport::writeAll(uciety, TestSupport::readAll(user).left(700));
    const QString pusty = dir.filePath(QStringLiteral("pusty.p12"));
    TestSupport::writeAll(pusty, QByteArray());
    const struct {
        QString plik;
        QString haslo;
        QString powod;
        bool zBiblioteki; // the library's text follows in brackets
    } przypadki[] = {
        {user, QStringLiteral("zle"), QStringLiteral("Błędne hasło do certyfikatu ") + user, false},
        {TestowePki::plik(QStringLiteral("legacy.p12")),
         QString(),
         QStringLiteral("Błędne hasło do certyfikatu ") + TestowePki::plik(QStringLiteral("legacy.p12")),
         false},
        {bezMac,
         TestowePki::haslo(),
         QStringLiteral("Plik certyfikatu %1 nie jest chroniony kodem MAC i nie jest przyjmowany").arg(bezMac),
         false},
        {pem, TestowePki::haslo(), QStringLiteral("Plik %1 nie jest plikiem PKCS#12").arg(pem), true},
        {uciety, TestowePki::haslo(), QStringLiteral("Plik %1 nie jest plikiem PKCS#12").arg(uciety), true},
        {pusty, TestowePki::haslo(), QStringLiteral("Plik %1 nie jest plikiem PKCS#12").arg(pusty), true},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.powod.toStdString());
        Certyfikat c;
        const QString blad = c.wczytajPfx(p.plik, p.haslo).blad();
        // Polish-only reasons must match exactly. The others must begin with the reason followed
        // by " (" and end with ")".
        if (!p.zBiblioteki) {
            EXPECT_EQ(blad, p.powod);
            continue;
        }
        EXPECT_TRUE(blad.startsWith(p.powod + QStringLiteral(" (")) && blad.endsWith(QLatin1Char(')')))
            << blad.toStdString();
    }
}

TEST(ToolkitCert, BackgroundLoadsGiveWhatADirectLoadGives)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    const QString user = TestowePki::plik(QStringLiteral("user.p12"));
    const struct {
        QString plik;
        QString haslo;
    } przypadki[] = {
        {user, TestowePki::haslo()},
        {TestowePki::plik(QStringLiteral("legacy.p12")), TestowePki::haslo()},
        {user, QStringLiteral("zle")},
        {TestowePki::plik(QStringLiteral("brak.p12")), TestowePki::haslo()},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.plik.toStdString());
        CertyfikatWTle wTle(p.plik, p.haslo);
        // dotyczy matches only the exact file and password the load was started with; one extra
        // character already fails it.
        EXPECT_TRUE(wTle.dotyczy(p.plik, p.haslo));
        EXPECT_FALSE(wTle.dotyczy(p.plik, p.haslo + QLatin1Char('x')));
        Certyfikat wprost;
        const Rezultat<> ok = wprost.wczytajPfx(p.plik, p.haslo);
        // wez gives the loaded certificate, or the same error text a direct load gives, for a good
        // file, a legacy file, a wrong password and a missing file.
        const Rezultat<std::unique_ptr<Certyfikat>> cert = wTle.wez();
        EXPECT_EQ(cert.ok(), ok.ok());
        EXPECT_EQ(cert.blad(), ok.blad());
        if (cert) {
            EXPECT_TRUE((*cert)->wczytany());
            EXPECT_EQ((*cert)->derBase64(), wprost.derBase64());
        }
    }
    // Loads never taken end with their owner, whether their thread has begun or not.
    for (int i = 0; i < 4; ++i) {
        // Destroyed at the end of each pass without wez(); the test only finishes if destruction
        // returns.
        CertyfikatWTle porzucony(user, TestowePki::haslo());
    }
}

// The PEM texts of a certificate never loaded are no empty texts standing for them.
TEST(ToolkitCert, PemOfNoCertificateFails)
{
    // Default-constructed and never loaded: each PEM getter must fail with its own text.
    const Certyfikat c;
    EXPECT_EQ(c.certPem().blad(), QStringLiteral("Nie wczytano certyfikatu"));
    EXPECT_EQ(c.kluczPem().blad(), QStringLiteral("Nie wczytano klucza prywatnego"));
}

// Without OpenSSL's "legacy" module an old RC2-40 file cannot be read, and the reason names the module; a
// file that needs none loads all the same. The modules load once per process: this runs in one of its own.
TEST(ToolkitCertDeathTest, MissingLegacyModuleIsNamed)
{
    // The threadsafe style re-executes the test binary for the child, so the child loads the
    // OpenSSL modules afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    const auto wczytaj = [](const char *nazwa) {
        Certyfikat c;
        const Rezultat<> r = c.wczytajPfx(TestowePki::plik(QString::fromLatin1(nazwa)), TestowePki::haslo());
        return r ? QStringLiteral("wczytany") : r.blad();
    };
    // OPENSSL_MODULES is set before the child's first load. The two results go to stderr, where
    // the regex requires the legacy file's error to name the module and the user file to load;
    // std::exit(0) gives EXPECT_EXIT its expected code.
    EXPECT_EXIT(
        {
            qputenv("OPENSSL_MODULES", "/brak-modulow");
            const QString stary = wczytaj("legacy.p12");
            const QString nowy = wczytaj("user.p12");
            std::fprintf(stderr, "[%s] [%s]\n", qPrintable(stary), qPrintable(nowy));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "\\[Nie można odczytać certyfikatu .*; nie można załadować modułu OpenSSL: legacy\\] \\[wczytany\\]");
}

TEST(ToolkitCert, FactsEqualWhatOpensslPrints)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    Certyfikat c;
    ASSERT_TRUE(c.wczytajPfx(TestowePki::plik(QStringLiteral("user.p12")), TestowePki::haslo()));
    const QString pem = TestowePki::plik(QStringLiteral("user.pem"));
    const QStringList x509{QStringLiteral("x509"),
                           QStringLiteral("-in"),
                           pem,
                           QStringLiteral("-noout"),
                           QStringLiteral("-nameopt"),
                           QStringLiteral("RFC2253")};
    // With RFC2253 name output, openssl's line equals issuer= or subject= followed by what
    // wystawca and podmiot return.
    EXPECT_EQ(QStringLiteral("issuer=") + c.wystawca(), openssl(x509 + QStringList{QStringLiteral("-issuer")}));
    EXPECT_EQ(QStringLiteral("subject=") + c.podmiot(), openssl(x509 + QStringList{QStringLiteral("-subject")}));
    // The serial number is compared with a fixed text, not with openssl output.
    EXPECT_EQ(c.numerSeryjny(), QStringLiteral("1001"));
    const QString odcisk = openssl(x509 + QStringList{QStringLiteral("-fingerprint"), QStringLiteral("-sha1")});
    // openssl prints the fingerprint as a label, an equals sign and colon-separated hex; the part
    // after the sign, without colons, is turned into bytes and then base64 for skrotSha1Base64.
    const QByteArray hex = odcisk.section(QLatin1Char('='), 1).remove(QLatin1Char(':')).toLatin1();
    EXPECT_EQ(c.skrotSha1Base64(), QByteArray::fromHex(hex).toBase64());
    const QString der = openssl(
        {QStringLiteral("x509"), QStringLiteral("-in"), pem, QStringLiteral("-outform"), QStringLiteral("PEM")});
    QString cialo = der;
    // Stripping the PEM header, footer and newlines leaves the base64 of the DER, which must equal
    // derBase64.
    cialo.remove(QStringLiteral("-----BEGIN CERTIFICATE-----")).remove(QStringLiteral("-----END CERTIFICATE-----"));
    cialo.remove(QLatin1Char('\n'));
    EXPECT_EQ(QString::fromLatin1(c.derBase64()), cialo);
}

} // namespace
