/*
 * Checks XML signing: PodpisXml signs a clinical document with XAdES signed properties, and a SOAP
 * envelope with a WS-Security header. Each signed text is checked in three ways: the xmlsec1
 * command-line tool verifies it, a changed byte range must make verification fail, and XmlDokument
 * reads the signature's elements back by path. Certificates and the trusted CA come from
 * TestowePki, and each test stops when its folder is empty. A fixed signing time makes the signed
 * text repeatable and lets SigningTime be compared exactly.
 */
#include "support/RezultatTestu.h"
#include "support/TestowePki.h"

#include "sender/Certyfikat.h"
#include "sender/KopertaSoap.h"
#include "sender/PodpisXml.h"
#include "sender/RequestFields.h"
#include "sender/XmlDokument.h"

#include "support/TestSupport.h"

#include <libxml/tree.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Holds a stylesheet processing instruction, entities, quotes and Polish letters, so signing must
// keep the prolog and non-ASCII text intact. "Zażółć" is replaced to make distinct documents, and
// "jaźń" is the text altered to break a signature.
const QByteArray kDokument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<?xml-stylesheet href=\"CDA_PL_IG_1.3.1.xsl\" type=\"text/xsl\"?>\n"
    "<ClinicalDocument xmlns=\"urn:hl7-org:v3\" xmlns:extPL=\"http://www.csioz.gov.pl/xsd/extPL/r2\">\n"
    "  <title>Recepta &amp; \"pół\"</title>\n  <component><text>Zażółć gęślą jaźń</text></component>\n"
    "</ClinicalDocument>\n";

// Runs xmlsec1 --verify on the text; true when the signature holds.
bool xmlsecVerify(const QByteArray &tekst, const QStringList &opcje)
{
    // The temporary folder and its file are removed when the function returns, once xmlsec1 has
    // finished or the wait has run out.
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("d.xml"));
    TestSupport::writeAll(plik, tekst);
    QProcess p;
    p.start(QStringLiteral("xmlsec1"), QStringList{QStringLiteral("--verify")} + opcje + QStringList{plik});
    // A timeout, a crash and a nonzero exit code all count as a signature that does not hold.
    return p.waitForFinished(TestSupport::kCzekanieMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Trusts the test CA and registers Id as the identifying attribute of xades SignedProperties, so a
// reference to the signed properties by Id can resolve.
QStringList opcjeDokumentu()
{
    return {QStringLiteral("--trusted-pem"),
            TestowePki::plik(QStringLiteral("ca.pem")),
            QStringLiteral("--id-attr:Id"),
            QStringLiteral("http://uri.etsi.org/01903/v1.3.2#:SignedProperties")};
}

// Verifies against the wss certificate's key directly, not through a CA chain, and registers Id on
// Body and kontekstWywolania so references to them by Id resolve.
QStringList opcjeKoperty()
{
    return {QStringLiteral("--pubkey-cert-pem"),
            TestowePki::plik(QStringLiteral("wss.pem")),
            QStringLiteral("--id-attr:Id"),
            QStringLiteral("Body"),
            QStringLiteral("--id-attr:Id"),
            QStringLiteral("kontekstWywolania")};
}

// Replaces only the first occurrence of co, and EXPECT_GE marks the test failed when co is absent.
QByteArray zmienBajt(QByteArray tekst, const QByteArray &co, const QByteArray &na)
{
    const qsizetype i = tekst.indexOf(co);
    EXPECT_GE(i, 0);
    return tekst.replace(i, co.size(), na);
}

// A signature laid flat for comparisons: the signed text or the signer's reason.
struct WynikPodpisu {
    // On success blad stays empty, and on failure tekst stays empty, so comparing both fields
    // compares whole outcomes.
    bool ok = false;
    QByteArray tekst;
    QString blad;
};

WynikPodpisu plasko(const Rezultat<QByteArray> &r)
{
    return r ? WynikPodpisu{true, *r, QString()} : WynikPodpisu{false, {}, r.blad()};
}

TEST(Podpis, DocumentSignatureVerifiesAgainstTheTestCa)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    // Each of the two test certificate files must produce a signature that verifies.
    for (const char *plik : {"user.p12", "legacy.p12"}) {
        Certyfikat cert;
        ASSERT_TRUE(cert.wczytajPfx(TestowePki::plik(QString::fromLatin1(plik)), TestowePki::haslo()));
        // 10:05 UTC on that date must appear in the signed text as 2026-12-13T10:05:00Z.
        const WynikPodpisu w =
            plasko(PodpisXml::podpiszDokument(kDokument, cert, QDateTime(QDate(2026, 12, 13), QTime(10, 5), Qt::UTC)));
        ASSERT_TRUE(w.ok) << w.blad.toStdString();
        EXPECT_TRUE(w.tekst.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?xml-stylesheet"));
        EXPECT_TRUE(xmlsecVerify(w.tekst, opcjeDokumentu())) << plik;
        // Changing one letter of the content, or one minute of the signing time, must each break
        // verification.
        EXPECT_FALSE(xmlsecVerify(zmienBajt(w.tekst, "jaźń", "jaźn"), opcjeDokumentu()));
        EXPECT_FALSE(
            xmlsecVerify(zmienBajt(w.tekst, "2026-12-13T10:05:00Z", "2026-12-13T10:06:00Z"), opcjeDokumentu()));

        XmlDokument xml;
        ASSERT_TRUE(xml.wczytaj(w.tekst));
        EXPECT_EQ(xml.liczbaDzieci(QString(), QStringLiteral("ds:Signature")), 1);
        const QString sig = QStringLiteral("ds:Signature|");
        // Two references under SignedInfo, and exactly one ds:Object holding the qualifying
        // properties.
        EXPECT_EQ(xml.liczbaDzieci(QStringLiteral("ds:Signature|ds:SignedInfo"), QStringLiteral("ds:Reference")), 2);
        EXPECT_EQ(xml.liczbaDzieci(QStringLiteral("ds:Signature"), QStringLiteral("ds:Object")), 1);
        const QString props = sig
                              + QStringLiteral("ds:Object|xades:QualifyingProperties|xades:SignedProperties|"
                                               "xades:SignedSignatureProperties|");
        EXPECT_EQ(xml.tekst(props + QStringLiteral("xades:SigningTime")), QStringLiteral("2026-12-13T10:05:00Z"));
        EXPECT_EQ(
            xml.tekst(props + QStringLiteral("xades:SigningCertificate|xades:Cert|xades:CertDigest|ds:DigestValue")),
            QString::fromLatin1(cert.skrotSha1Base64()));
        // Both test certificates are expected to carry serial number 1001.
        EXPECT_EQ(xml.tekst(props
                            + QStringLiteral("xades:SigningCertificate|xades:Cert|xades:IssuerSerial|"
                                             "ds:X509SerialNumber")),
                  QStringLiteral("1001"));
        EXPECT_EQ(xml.tekst(sig + QStringLiteral("ds:KeyInfo|ds:X509Data|ds:X509SubjectName")), cert.podmiot());
        // The signature is the root's last element child.
        const QByteArray koniec = w.tekst.mid(w.tekst.lastIndexOf("</ds:Signature>"));
        // simplified collapses whitespace, so only the root's closing tag may follow the
        // signature.
        EXPECT_EQ(koniec.simplified(), QByteArray("</ds:Signature></ClinicalDocument>"));
    }
}

// A package's documents are signed side by side: each result must be the one-by-one signature of the
// document at its own place, and a document that cannot be signed fails alone, with its own reason.
TEST(Podpis, PackageDocumentsSignedSideBySideMatchOneByOne)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    Certyfikat cert;
    ASSERT_TRUE(cert.wczytajPfx(TestowePki::plik(QStringLiteral("user.p12")), TestowePki::haslo()));
    const QDateTime czas(QDate(2026, 12, 13), QTime(10, 5), Qt::UTC);
    QList<QByteArray> dokumenty;
    for (int i = 1; i <= 6; ++i) {
        dokumenty << QByteArray(kDokument).replace("Zażółć", "Dokument " + QByteArray::number(i));
    }
    // Makes document 3 malformed XML, so exactly one entry must fail while its neighbours still
    // sign.
    dokumenty[3] = "<ClinicalDocument>niedomknięty";
    std::vector<WynikPodpisu> wyniki;
    // One result per input document, taken in the input's order.
    for (const Rezultat<QByteArray> &r : PodpisXml::podpiszDokumenty(dokumenty, cert, czas)) {
        wyniki.push_back(plasko(r));
    }
    ASSERT_EQ(wyniki.size(), size_t(dokumenty.size()));
    for (qsizetype i = 0; i < dokumenty.size(); ++i) {
        const WynikPodpisu pojedynczo = plasko(PodpisXml::podpiszDokument(dokumenty[i], cert, czas));
        const WynikPodpisu &w = wyniki[size_t(i)];
        // Each result must match signing that document alone, byte for byte and reason for reason.
        EXPECT_EQ(w.ok, i != 3) << i;
        EXPECT_EQ(w.tekst, pojedynczo.tekst) << i;
        EXPECT_EQ(w.blad, pojedynczo.blad) << i;
    }
    EXPECT_TRUE(wyniki[3].blad.startsWith(QStringLiteral("Niepoprawny dokument XML")));
    EXPECT_TRUE(xmlsecVerify(wyniki[5].tekst, opcjeDokumentu()));
}

TEST(Podpis, EnvelopeSignatureCoversContextAndBody)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    Certyfikat wss;
    ASSERT_TRUE(wss.wczytajPfx(TestowePki::plik(QStringLiteral("wss.p12")), TestowePki::haslo()));
    RequestFields f;
    // The employee id holds XML special characters, so the envelope must escape them and give them
    // back unchanged when read.
    f.idBiznesowePodmiotuRoot = QStringLiteral("2.16.840.1.113883.3.4424.2.3.1");
    f.idPodmiotuExt = QStringLiteral("000000012345");
    f.idRolaBiznesowa = QStringLiteral("LEKARZ_LEK_DENTYSTA_FELCZER");
    f.idPracownikaExt = QStringLiteral("<&\">");
    KopertaSoap koperta;
    // Builds the envelope for ZapisRecept and places the document at package position 1.
    ASSERT_TRUE(koperta.zbuduj(OperacjaP1::ZapisRecept, f));
    ASSERT_TRUE(koperta.umiescDokument(1, kDokument, f));
    // WartoscRezultatu wraps the envelope text as a successful Rezultat for the signer.
    const WynikPodpisu w = plasko(PodpisXml::podpiszKoperte(WartoscRezultatu(koperta.tekst()), wss));
    ASSERT_TRUE(w.ok) << w.blad.toStdString();
    EXPECT_TRUE(xmlsecVerify(w.tekst, opcjeKoperty())) << w.tekst.constData();
    // One change in the call context (the business role) and one in the body (the document's
    // position in the package) must each break verification.
    EXPECT_FALSE(xmlsecVerify(zmienBajt(w.tekst, "LEKARZ_LEK", "LEKARZ_LEX"), opcjeKoperty()));
    EXPECT_FALSE(xmlsecVerify(
        zmienBajt(w.tekst, "<v202:identyfikatorDokumentuWPakiecie>1<", "<v202:identyfikatorDokumentuWPakiecie>2<"),
        opcjeKoperty()));

    XmlDokument xml;
    ASSERT_TRUE(xml.wczytaj(w.tekst));
    const QString sec = QStringLiteral("soapenv:Header|wsse:Security");
    // The token must carry the wss certificate's DER encoding in Base64.
    EXPECT_EQ(xml.tekst(sec + QStringLiteral("|wsse:BinarySecurityToken")), QString::fromLatin1(wss.derBase64()));
    xmlNode *security = xml.element(sec);
    ASSERT_NE(security, nullptr);
    QStringList dzieci;
    // Collects only element children, skipping whitespace text nodes, so the order of token first
    // and then Signature can be checked.
    for (xmlNode *c = security->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) {
            dzieci << XmlDokument::nazwa(c);
        }
    }
    EXPECT_EQ(dzieci, (QStringList{QStringLiteral("wsse:BinarySecurityToken"), QStringLiteral("ds:Signature")}));
    EXPECT_EQ(xml.tekst(QStringLiteral("soapenv:Header|v201:kontekstWywolania|v201:atrybut[3]|v201:wartosc")),
              QStringLiteral("<&\">"));
}

} // namespace
