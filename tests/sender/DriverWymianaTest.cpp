/*
 * Runs WymianaP1 inside the test process against FakeP1Serwer and inspects both the result and the
 * SOAP envelope the server received. Przebieg builds the exchange with the test CA and a 20-second
 * total limit, with its request path inside its own temporary folder. dokumentyKoperty walks a
 * received envelope with libxml2, base64-decoding each v202:tresc into a document and optionally
 * collecting package numbers. weryfikujDokument checks a document's signature with the xmlsec1
 * tool. The tests cover a package of three, the route and signature of each operation, preview
 * mode, checks that fail before sending, and two kinds of connection failure.
 */
#include "SchematCda.h"
#include "ZapytanieTestowe.h"
#include "support/FakeP1Serwer.h"

#include "sender/WymianaP1.h"
#include "sender/XmlDokument.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <libxml/tree.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

namespace {

QString fixture(const char *plik)
{
    return TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/")) + QString::fromLatin1(plik);
}

// Returns true only when xmlsec1 finishes in time, exits normally and returns 0, meaning the
// signature verified against the test CA.
bool weryfikujDokument(const QByteArray &dok)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("d.xml"));
    TestSupport::writeAll(plik, dok);
    // --id-attr registers the Id attribute of XAdES SignedProperties, so a reference to that
    // element can be resolved during verification.
    QProcess p;
    p.start(QStringLiteral("xmlsec1"),
            {QStringLiteral("--verify"),
             QStringLiteral("--trusted-pem"),
             TestowePki::plik(QStringLiteral("ca.pem")),
             QStringLiteral("--id-attr:Id"),
             QStringLiteral("http://uri.etsi.org/01903/v1.3.2#:SignedProperties"),
             plik});
    return p.waitForFinished(TestSupport::kCzekanieMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// One exchange in this process against the fake server (or against `host` when given).
struct Przebieg {
    QTemporaryDir folder;
    WynikWymiany wynik;
    // Kept after wykonaj returns so tests can read its log().
    std::unique_ptr<WymianaP1> wymiana;

    void wykonaj(const NameValueList &zapytanie, const QString &host)
    {
        UstawieniaNadawcy u;
        u.plikCA = TestowePki::plik(QStringLiteral("ca.pem"));
        u.limitCalkowitySek = 20;
        // A new WymianaP1 per call; the previous one, if any, is destroyed here.
        wymiana = std::make_unique<WymianaP1>(u);
        WymianaP1::Wejscie we;
        we.zapytanie = zapytanie;
        we.folderZapytania = folder.path();
        // The request file need not exist; the reply file {X}_odpP1.txt is named after this path,
        // as the checks below show.
        we.sciezkaZapytania = folder.filePath(QStringLiteral("{X}.txt"));
        we.host = host;
        wymiana->wykonaj(we, wynik);
    }
};

QList<QByteArray> dokumentyKoperty(const QByteArray &koperta, QStringList *numery = nullptr)
{
    XmlDokument xml;
    EXPECT_TRUE(xml.wczytaj(koperta));
    QList<QByteArray> out;
    xmlNode *root = xmlDocGetRootElement(xml.doc());
    // std::function lets the lambda call itself. It follows each sibling chain and descends into
    // the children of every element, so nested tresc nodes are found at any depth.
    std::function<void(xmlNode *)> idz = [&](xmlNode *n) {
        for (; n; n = n->next) {
            if (n->type == XML_ELEMENT_NODE) {
                const QString nazwa = XmlDokument::nazwa(n);
                // Content is all text under the node, taken for every element and freed below
                // whether or not it is used.
                xmlChar *c = xmlNodeGetContent(n);
                if (nazwa == QLatin1String("v202:tresc")) {
                    // Each tresc holds one base64-encoded document; decoded documents are appended
                    // in envelope order.
                    out << QByteArray::fromBase64(QByteArray(reinterpret_cast<const char *>(c)));
                } else if (numery && nazwa == QLatin1String("v202:identyfikatorDokumentuWPakiecie")) {
                    *numery << QString::fromUtf8(reinterpret_cast<const char *>(c));
                }
                xmlFree(c);
                idz(n->children);
            }
        }
    };
    idz(root);
    return out;
}

TEST(DriverWymiana, PackageOfThreeArrivesSignedAndNumbered)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    FakeP1Serwer serwer(
        {{{QStringLiteral("/services/ObslugaReceptyWS|urn:zapisPakietuRecept"), fixture("zapis_ok.xml")}}, 1, true});
    ASSERT_TRUE(serwer.dziala());
    Przebieg p;
    p.wykonaj(ZapytanieTestowe::recepty(3), serwer.host());
    EXPECT_EQ(p.wynik.Status, QStringLiteral("OK"))
        << p.wynik.StatusInfo.toStdString() << p.wynik.Informacje.toStdString();
    ASSERT_EQ(serwer.zakoncz(), 1);
    EXPECT_EQ(serwer.meta(1).value(QStringLiteral("verify")).toString(), QStringLiteral("OK"));
    QStringList numery;
    const QList<QByteArray> dokumenty = dokumentyKoperty(serwer.koperta(1), &numery);
    // Package positions are numbered from 1 in the order the prescriptions were given.
    EXPECT_EQ(numery, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    ASSERT_EQ(dokumenty.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(weryfikujDokument(dokumenty[i])) << i;
        EXPECT_EQ(SchematCda::bledy(dokumenty[i]), "") << i;
        // Result slots are 1-based, so document i carries the number of slot i+1.
        EXPECT_TRUE(dokumenty[i].contains(p.wynik.slot(i + 1).NumerRecepty.toUtf8()));
        EXPECT_EQ(p.wynik.slot(i + 1).NumerReceptyWPakiecie, i + 1);
        EXPECT_EQ(p.wynik.slot(i + 1).KluczRecepty, QStringLiteral("KLUCZ-%1").arg(i + 1));
    }
    // Changing one letter of signed content must make verification fail, which shows that
    // weryfikujDokument really checks the signature.
    QByteArray zmieniony = dokumenty[1];
    zmieniony.replace("Polopiryna", "Polopiryma");
    EXPECT_FALSE(weryfikujDokument(zmieniony));
    // The document number reported for the whole run is the number of the last prescription in the
    // package.
    EXPECT_EQ(p.wynik.DocumentNumer, p.wynik.slot(3).NumerRecepty);
    EXPECT_EQ(p.wynik.KluczPakietuRecept, QStringLiteral("KLUCZPAKIETU123"));
    EXPECT_TRUE(QFileInfo::exists(p.folder.filePath(QStringLiteral("{X}_odpP1.txt"))));
    // Without zapiszRecepte no copy of the sent document is left beside the request.
    EXPECT_FALSE(QFileInfo::exists(p.folder.filePath(QStringLiteral("recepta_valid.xml"))));
}

// One operation case. trasa is "path|SOAP action". n is how many prescriptions the request holds
// and dokumentow how many documents must reach the envelope. podpisany says whether those
// documents carry an XML signature.
struct Operacja {
    const char *nazwa;
    DokumentyFixture::Zmiany zmiany;
    int n;
    const char *trasa;
    const char *odpowiedz;
    int dokumentow;
    bool podpisany;
};

TEST(DriverWymiana, EveryOperationUsesItsActionPathAndSignature)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    // A referral names the receiving unit: the schema refuses an empty unit code.
    const QString poradnia = QStringLiteral("1100 Poradnia kardiologiczna");
    // Verification cases are expected unsigned and the others signed. The weryfikacja case asks
    // for two prescriptions but expects one document in the envelope.
    const Operacja operacje[] = {
        {"weryfikacja",
         {{QStringLiteral("weryfikacja"), QStringLiteral("Tak")},
          {QStringLiteral("zapiszRecepte"), QStringLiteral("Tak")}},
         2,
         "/services/ObslugaReceptyWS|urn:weryfikacjaPakietuRecept",
         "weryfikacja_ok.xml",
         1,
         false},
        {"anulowanie",
         {{QStringLiteral("anulowanieRecepty"), QStringLiteral("Tak")},
          {QStringLiteral("anulowanaReceptaKlucz"), QStringLiteral("KLUCZ-ANUL")},
          {QStringLiteral("anulowanaReceptaNumer"), QStringLiteral("NUMER-ANUL")},
          {QStringLiteral("anulowanaReceptaData"), QStringLiteral("20260301")}},
         1,
         "/services/ObslugaReceptyWS|urn:zapisDokumentuAnulowaniaRecepty",
         "anulowanie_ok.xml",
         1,
         true},
        {"skierowanie",
         {{QStringLiteral("skierowanie"), QStringLiteral("Tak")}, {QStringLiteral("Code"), poradnia}},
         3,
         "/services/ObslugaSkierowaniaWS|urn:zapisDokumentuSkierowania",
         "skierowanie_ok.xml",
         1,
         true},
        {"weryfikacja skierowania",
         {{QStringLiteral("skierowanie"), QStringLiteral("Tak")},
          {QStringLiteral("weryfikacja"), QStringLiteral("Tak")},
          {QStringLiteral("Code"), poradnia}},
         1,
         "/services/ObslugaSkierowaniaWS|urn:weryfikacjaDokumentuSkierowania",
         "skierowanie_ok.xml",
         1,
         false},
        {"anulowanie skierowania",
         {{QStringLiteral("skierowanie"), QStringLiteral("Tak")},
          {QStringLiteral("skierowanieAnulowanie"), QStringLiteral("Tak")},
          {QStringLiteral("anulowanaReceptaNumer"), QStringLiteral("SKIER-77")},
          {QStringLiteral("anulowanaReceptaKlucz"), QStringLiteral("K")},
          {QStringLiteral("anulowanaReceptaData"), QStringLiteral("20260301")}},
         1,
         "/services/ObslugaSkierowaniaWS|urn:zapisDokumentuAnulowaniaSkierowania",
         "anulowanie_skierowania_blad.xml",
         1,
         true},
    };
    for (const Operacja &o : operacje) {
        SCOPED_TRACE(o.nazwa);
        // The server answers only the route under test, so a wrong path or action shows up in the
        // checks below.
        FakeP1Serwer serwer({{{QString::fromLatin1(o.trasa), fixture(o.odpowiedz)}}, 1, true});
        ASSERT_TRUE(serwer.dziala());
        Przebieg p;
        p.wykonaj(ZapytanieTestowe::recepty(o.n, o.zmiany), serwer.host());
        // The anulowanie skierowania reply is an error fixture, so only leaving INIT is required,
        // not OK.
        EXPECT_NE(p.wynik.Status, QStringLiteral("INIT"));
        ASSERT_EQ(serwer.zakoncz(), 1) << p.wynik.StatusInfo.toStdString() << " " << p.wynik.Informacje.toStdString();
        EXPECT_EQ(serwer.meta(1).value(QStringLiteral("verify")).toString(), QStringLiteral("OK"));
        const QString trasa = QString::fromLatin1(o.trasa);
        // The part before '|' must match the HTTP path and the part after it the SOAP action.
        EXPECT_EQ(serwer.meta(1).value(QStringLiteral("path")).toString(), trasa.section(QLatin1Char('|'), 0, 0));
        EXPECT_EQ(serwer.meta(1).value(QStringLiteral("soapaction")).toString(), trasa.section(QLatin1Char('|'), 1));
        const QByteArray koperta = serwer.koperta(1);
        const QList<QByteArray> dokumenty = dokumentyKoperty(koperta);
        ASSERT_EQ(dokumenty.size(), o.dokumentow);
        EXPECT_EQ(dokumenty[0].contains("<ds:Signature"), o.podpisany);
        EXPECT_EQ(SchematCda::bledy(dokumenty[0]), "");
        if (o.podpisany) {
            EXPECT_TRUE(weryfikujDokument(dokumenty[0]));
        }
        if (QByteArray(o.nazwa) == "weryfikacja") {
            EXPECT_EQ(p.wynik.slot(2).NumerRecepty, p.wynik.DocumentNumer);
            // Only the second prescription is sent for verification, and the run's document number
            // is that prescription's number.
            EXPECT_TRUE(dokumenty[0].contains(p.wynik.DocumentNumer.toUtf8())); // only the second arrived
            // zapiszRecepte keeps the sent document beside the request.
            EXPECT_EQ(TestSupport::readAll(p.folder.filePath(QStringLiteral("recepta_valid.xml"))),
                      "\xEF\xBB\xBF" + dokumenty[0]);
        }
        if (QByteArray(o.nazwa) == "anulowanie") {
            EXPECT_TRUE(koperta.contains("<v202:kluczRecepty>KLUCZ-ANUL</v202:kluczRecepty>"));
        }
        if (QByteArray(o.nazwa) == "anulowanie skierowania") {
            EXPECT_TRUE(koperta.contains("<v203:extension>SKIER-77</v203:extension>"));
            EXPECT_TRUE(koperta.contains("<v203:root>2.16.840.1.113883.3.4424.2.7.123.4.1</v203:root>"));
        }
        // Both referral cases whose names begin with "skierowanie" leave the national stylesheet
        // beside the request.
        if (QByteArray(o.nazwa).startsWith("skierowanie")) {
            EXPECT_TRUE(QFileInfo::exists(p.folder.filePath(QStringLiteral("CDA_PL_IG_1.3.1.xsl"))));
        }
    }
}

// GenerowaniePodglad=Tak writes an unsigned referral and the stylesheet, reports a draft number
// and makes no request. xsltproc then has to turn the pair into HTML.
TEST(DriverWymiana, PreviewSendsNothingAndWritesItsFiles)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    // A route is set up only so that any request that did arrive would be counted.
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaSkierowaniaWS"), fixture("skierowanie_ok.xml")}}});
    ASSERT_TRUE(serwer.dziala());
    Przebieg p;
    p.wykonaj(ZapytanieTestowe::recepty(1,
                                        {{QStringLiteral("skierowanie"), QStringLiteral("Tak")},
                                         {QStringLiteral("GenerowaniePodglad"), QStringLiteral("Tak")}}),
              serwer.host());
    EXPECT_EQ(p.wynik.Status, QStringLiteral("OK")) << p.wynik.StatusInfo.toStdString();
    EXPECT_EQ(p.wynik.DocumentNumer, QStringLiteral("brak numeru - szkic dokumentu"));
    const QString dok = p.folder.filePath(QStringLiteral("skierowanie_valid.xml"));
    const QString xsl = p.folder.filePath(QStringLiteral("CDA_PL_IG_1.3.1.xsl"));
    ASSERT_TRUE(QFileInfo::exists(dok));
    ASSERT_TRUE(QFileInfo::exists(xsl));
    // The document is written with a UTF-8 byte-order mark in front of the XML declaration.
    EXPECT_TRUE(TestSupport::readAll(dok).startsWith("\xEF\xBB\xBF<?xml"));
    EXPECT_FALSE(TestSupport::readAll(dok).contains("<ds:Signature"));
    // The national stylesheet as shipped, behind a byte-order mark.
    const QByteArray arkusz = TestSupport::readAll(xsl);
    const QString wydany = TestSupport::sourcePath(QStringLiteral("sender/templates/CDA_PL_IG_1.3.1.xsl"));
    EXPECT_EQ(arkusz, "\xEF\xBB\xBF" + TestSupport::readAll(wydany));
    EXPECT_TRUE(arkusz.contains("Centrum Systemów Informacyjnych Ochrony Zdrowia"));
    EXPECT_EQ(serwer.liczbaZapytan(), 0);
    QProcess xslt;
    xslt.start(QStringLiteral("xsltproc"), {xsl, dok});
    ASSERT_TRUE(xslt.waitForFinished(TestSupport::kCzekanieMs));
    EXPECT_EQ(xslt.exitCode(), 0);
    EXPECT_TRUE(xslt.readAllStandardOutput().contains("<html"));
}

// One pre-send check: the request changes, the exact StatusInfo expected, and a fragment that
// Informacje must contain.
struct Kontrola {
    DokumentyFixture::Zmiany zmiany;
    const char *statusInfo;
    const char *informacje; // a fragment, "" for none
};

TEST(DriverWymiana, FailedChecksStopBeforeAnythingIsSent)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    const QString brak = TestowePki::plik(QStringLiteral("nie-ma.p12"));
    QTemporaryDir inne;
    const QString wielki = inne.filePath(QStringLiteral("wielki.p12"));
    // A file one byte over 1 MiB and, below, a folder are both reported exactly like a missing
    // certificate file.
    TestSupport::writeAll(wielki, QByteArray(1024 * 1024 + 1, 'x'));
    const QString zle = QStringLiteral("zle-haslo");
    const Kontrola kontrole[] = {
        {{{QStringLiteral("birthPacjent"), QString()}}, "Dane pacjenta [Niepoprawna lub brak daty urodzenia]", ""},
        {{{QStringLiteral("_CertWSSPass"), QString()}},
         "Problem [Certyfikat WSS] - nie podano hasła do certyfikatu",
         ""},
        {{{QStringLiteral("_CertWSS"), brak}}, "Problem [Certyfikat WSS] - brak pliku z certyfikatem", ""},
        {{{QStringLiteral("_CertTLSPass"), QString()}},
         "Problem [Certyfikat TLS] - nie podano hasła do certyfikatu",
         ""},
        {{{QStringLiteral("_CertTLS"), wielki}}, "Problem [Certyfikat TLS] - brak pliku z certyfikatem", ""},
        {{{QStringLiteral("_CertTLS"), TestowePki::folder()}},
         "Problem [Certyfikat TLS] - brak pliku z certyfikatem",
         ""},
        {{{QStringLiteral("_CertWSSPass"), zle}}, "Problem: [Certyfikat WSS] ", "wss.p12"},
        {{{QStringLiteral("_CertWSSPass"), zle}, {QStringLiteral("_CertTLSPass"), zle}},
         "Problem: [Certyfikat WSS] [Certyfikat TLS]",
         "tls.p12"},
        {{{QStringLiteral("_CertUserPass"), zle}}, "Problem z certyfiktem użytkownika [LoadPfxFile]", "user.p12"},
        {{{QStringLiteral("_CertUserPass"), QString()}},
         "Problem [Certyfikat CertUser] - nie podano hasła do certyfikatu",
         ""},
        {{{QStringLiteral("_CertUserPass"), QString()}, {QStringLiteral("_CertUser"), brak}},
         "Problem [Certyfikat CertUser] - brak pliku z certyfikatem",
         ""},
        {{{QStringLiteral("recepty_ilosc"), QStringLiteral("7")}}, "Nieprawidłowa liczba recept w zapytaniu!!!", ""},
        {{{QStringLiteral("recepty_ilosc"), QStringLiteral("0")}}, "Nieprawidłowa liczba recept w zapytaniu!!!", ""},
    };
    // One server for all cases; at the end it must have received no request.
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"), fixture("zapis_ok.xml")}}});
    ASSERT_TRUE(serwer.dziala());
    for (const Kontrola &k : kontrole) {
        Przebieg p;
        p.wykonaj(ZapytanieTestowe::recepty(1, k.zmiany), serwer.host());
        SCOPED_TRACE(k.statusInfo);
        EXPECT_EQ(p.wynik.Status, QStringLiteral("ERROR"));
        EXPECT_EQ(p.wynik.StatusInfo, QString::fromUtf8(k.statusInfo));
        // An empty fragment is contained in any string, so cases with "" place no demand on
        // Informacje.
        EXPECT_TRUE(p.wynik.Informacje.contains(QString::fromUtf8(k.informacje))) << p.wynik.Informacje.toStdString();
        EXPECT_FALSE(p.wynik.Informacje.contains(TestowePki::haslo()));
        // Neither Informacje nor the exchange log may contain the real password, even when a wrong
        // one was given.
        EXPECT_FALSE(p.wymiana->log().join(QLatin1Char('\n')).contains(TestowePki::haslo()));
    }
    EXPECT_EQ(serwer.liczbaZapytan(), 0);
}

TEST(DriverWymiana, NoAnswerGivesTheConnectionText)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    QString host;
    {
        // The client must refuse the server's untrusted certificate, so the connection fails
        // before any request is sent.
        FakeP1Serwer serwer({{}, 1, false, true}); // an untrusted server certificate
        ASSERT_TRUE(serwer.dziala());
        Przebieg p;
        p.wykonaj(ZapytanieTestowe::recepty(1), serwer.host());
        EXPECT_EQ(p.wynik.Status, QStringLiteral("ERROR"));
        EXPECT_EQ(p.wynik.StatusInfo, QStringLiteral("Problem z połączeniem HTTP [SynchronousRequest]"));
        // An empty Informacje is what separates "never connected" from the broken-after-send case
        // in the next test.
        EXPECT_TRUE(p.wynik.Informacje.isEmpty()) << p.wynik.Informacje.toStdString(); // nothing went out
        EXPECT_TRUE(p.wymiana->log().contains(QStringLiteral("---> ConnectFailReason")));
        EXPECT_EQ(serwer.liczbaZapytan(), 0);
        EXPECT_FALSE(QFileInfo::exists(p.folder.filePath(QStringLiteral("{X}_odpP1.txt"))));
    }
}

// Both cases share the same StatusInfo and differ only in Informacje and in whether the server
// counted a request.
TEST(DriverWymiana, ConnectionBrokenAfterTheRequestIsToldApartFromNoConnection)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    // A loopback port nobody listens on any more: the connection is refused.
    const int gniazdo = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t dlugosc = sizeof adres;
    // Binding to port 0 lets the kernel choose a free loopback port, which getsockname then reads
    // back.
    ASSERT_EQ(::bind(gniazdo, reinterpret_cast<sockaddr *>(&adres), sizeof adres), 0);
    ASSERT_EQ(::getsockname(gniazdo, reinterpret_cast<sockaddr *>(&adres), &dlugosc), 0);
    ::close(gniazdo);
    const QString odmowa = QStringLiteral("127.0.0.1:%1").arg(ntohs(adres.sin_port));
    // As the expectations below show, the server reads the request and then drops the connection
    // without replying.
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"), QStringLiteral("!hangup")}}});
    ASSERT_TRUE(serwer.dziala());
    const struct {
        QString host;
        QString informacje;
        int zapytania;
    } przypadki[] = {
        {odmowa, QString(), 0},
        {serwer.host(),
         QStringLiteral("Połączenie zostało przerwane po wysłaniu danych. Platforma mogła przyjąć dokumenty — "
                        "sprawdź je przed ponownym wysłaniem."),
         1},
    };
    // The request count is cumulative. The refused case runs first with 0, and the hang-up case
    // then raises it to 1.
    for (const auto &p : przypadki) {
        Przebieg przebieg;
        przebieg.wykonaj(ZapytanieTestowe::recepty(1), p.host);
        EXPECT_EQ(przebieg.wynik.Status, QStringLiteral("ERROR")) << p.host.toStdString();
        EXPECT_EQ(przebieg.wynik.StatusInfo, QStringLiteral("Problem z połączeniem HTTP [SynchronousRequest]"));
        EXPECT_EQ(przebieg.wynik.Informacje, p.informacje) << p.host.toStdString();
        EXPECT_EQ(serwer.liczbaZapytan(), p.zapytania);
        EXPECT_FALSE(QFileInfo::exists(przebieg.folder.filePath(QStringLiteral("{X}_odpP1.txt"))));
    }
}

} // namespace
