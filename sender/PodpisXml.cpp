/*
 * Signs XML with xmlsec over OpenSSL in two forms: an enveloped XAdES signature over a whole
 * document, and a WS-Security signature in a SOAP envelope's header. Each public method loads the
 * text into an XmlDokument and builds the ds:Signature as a text template with empty digest and
 * signature values. It parses that template into the tree, registers every Id attribute so the
 * #references resolve, and has xmlsec fill the values with the certificate's RSA key before
 * serialising. The engine is set up once per process and reports errors into a per-thread buffer,
 * so podpiszDokumenty can sign several documents on separate threads.
 */
#include "sender/PodpisXml.h"

#include "sender/Certyfikat.h"
#include "sender/XmlDokument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <openssl/evp.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>

#include <cstdarg>
#include <optional>
#include <thread>

namespace {

// Fixed identifiers: the platform expects them in every message.
const char *const kIdPodpisuDokumentu = "xmldsig-0d264d45-0a6a-4431-8e74-35463a71756c";
const char *const kIdKontekstu = "id-5818C941AFA8F6F42F1549622873707214";
const char *const kIdBody = "id-5818C941AFA8F6F42F1549622873707215";

const QString kDsigNs = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
const QString kC14n = QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
const QString kExcC14n = QStringLiteral("http://www.w3.org/2001/10/xml-exc-c14n#");
const QString kRsaSha1 = QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1");
const QString kSha1 = QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1");
const QString kEnveloped = QStringLiteral("http://www.w3.org/2000/09/xmldsig#enveloped-signature");
const QString kXades = QStringLiteral("http://uri.etsi.org/01903/v1.3.2#");
const QString kXades141 = QStringLiteral("http://uri.etsi.org/01903/v1.4.1#");
const QString kSignedPropsType = QStringLiteral("http://uri.etsi.org/01903#SignedProperties");
const QString kWsseNs =
    QStringLiteral("http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd");
const QString kWsuNs =
    QStringLiteral("http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd");
const QString kBase64Binary =
    QStringLiteral("http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-soap-message-security-1.0#Base64Binary");
const QString kX509v3 =
    QStringLiteral("http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-x509-token-profile-1.0#X509v3");
const char *const kIdTokenu = "X509-5818C941AFA8F6F42F1549622873707211";

// The engine reports errors through one process-wide callback; each signing thread collects its own.
thread_local QString g_bledySilnika;

// Called by xmlsec for each error it reports; appends function, message, subject and reason code
// to this thread's buffer, which the failure messages of podpisz quote.
void zbierzBlad(const char *file, int line, const char *func, const char *errorObject, const char *errorSubject,
                int reason, const char *msg)
{
    (void)file;
    (void)line;
    (void)errorObject;
    g_bledySilnika += QStringLiteral("%1: %2 (%3, %4); ")
                          .arg(QString::fromUtf8(func ? func : ""),
                               QString::fromUtf8(msg ? msg : ""),
                               QString::fromUtf8(errorSubject ? errorSubject : ""))
                          .arg(reason);
}

// xmlsec and its OpenSSL engine are set up once per process and stay for its life.
Rezultat<> zainicjujSilnik()
{
    // A function-local static runs the setup once even when threads arrive together; its outcome
    // is kept, so after a failed setup every later call fails without retrying.
    static const bool ok = [] {
        // A missing module is told by the load of the certificate that needed it, and every signer is loaded.
        static_cast<void>(Certyfikat::zaladujDostawcow());
        xmlInitParser();
        if (xmlSecInit() < 0 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0) {
            return false;
        }
        // Set only after a successful init; from here on each engine error lands in the buffer of
        // the thread that caused it.
        xmlSecErrorsSetCallback(zbierzBlad);
        return true;
    }();
    if (!ok) {
        return Rezultat<>::Blad(QStringLiteral("Nie można uruchomić biblioteki podpisu XML (xmlsec)"));
    }
    return {};
}

// Sets the signing engine up and loads the text to be signed.
Rezultat<> przygotuj(const QByteArray &tekst, XmlDokument &xml)
{
    // Cleared per call, so a failure message quotes only the errors of this signing.
    g_bledySilnika.clear();
    if (Rezultat<> silnik = zainicjujSilnik(); !silnik) {
        return silnik;
    }
    return xml.wczytaj(tekst);
}

QString esc(const QString &s)
{
    // Escapes &, <, > and quotes, because certificate names go into the templates as element text
    // and a '&' or '<' in a name would break the parse.
    return s.toHtmlEscaped();
}

// Parses a fragment in the context of `rodzic`, so it sees the namespaces declared there.
Rezultat<xmlNode *> fragment(xmlNode *rodzic, const QString &tekst)
{
    const QByteArray utf8 = tekst.toUtf8();
    xmlNode *lista = nullptr;
    // XML_PARSE_NONET keeps the parser off the network. On failure the partial list is freed; on
    // success the caller gets the list and must link it into the tree.
    if (xmlParseInNodeContext(rodzic, utf8.constData(), int(utf8.size()), XML_PARSE_NONET, &lista) != XML_ERR_OK
        || !lista) {
        xmlFreeNodeList(lista);
        return Rezultat<xmlNode *>::Blad(QStringLiteral("Nie można zbudować elementu podpisu"));
    }
    return lista;
}

// Registers every attribute with the local name "Id" (wsu:Id included) as an XML ID, so references resolve.
void zarejestrujId(xmlDoc *doc, xmlNode *node)
{
    // Siblings in the loop, children by recursion, so the whole subtree under the node given is
    // covered.
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) {
            continue;
        }
        for (xmlAttr *a = node->properties; a; a = a->next) {
            // Matched by local name only, so wsu:Id and the plain Id of the signed properties
            // count alike.
            if (xmlStrEqual(a->name, BAD_CAST "Id")) {
                xmlChar *v = xmlNodeListGetString(doc, a->children, 1);
                if (v && !xmlGetID(doc, v)) {
                    xmlAddID(nullptr, doc, v, a);
                }
                xmlFree(v);
            }
        }
        zarejestrujId(doc, node->children);
    }
}

Rezultat<QByteArray> podpisz(XmlDokument &xml, xmlNode *sygnatura, const Certyfikat &cert)
{
    // Refused before any engine object is made, since both templates declare RSA-SHA1 as the
    // signature method.
    if (!cert.kluczRsa()) {
        return Rezultat<QByteArray>::Blad(QStringLiteral("Klucz prywatny certyfikatu nie jest kluczem RSA (%1); "
                                                         "podpis RSA-SHA1, którego wymaga platforma P1, potrzebuje "
                                                         "klucza RSA")
                                              .arg(cert.rodzajKlucza()));
    }
    // Run after the Signature was added, so its own Id attributes, the signed properties among
    // them, are registered too.
    zarejestrujId(xml.doc(), xmlDocGetRootElement(xml.doc()));
    // The key object loaded with the certificate is shared (one more reference), not decoded again.
    EVP_PKEY_up_ref(cert.klucz());
    // Adopt takes over the reference just added; when it fails, that reference is given back at
    // once so the certificate's key stays balanced.
    xmlSecKeyDataPtr dane = xmlSecOpenSSLEvpKeyAdopt(cert.klucz());
    if (!dane) {
        EVP_PKEY_free(cert.klucz());
    }
    // Each step runs only if the one before succeeded; whatever was made is destroyed on failure,
    // leaving key null for the shared error path below.
    xmlSecKeyPtr key = dane ? xmlSecKeyCreate() : nullptr;
    if (dane && (!key || xmlSecKeySetValue(key, dane) < 0)) {
        xmlSecKeyDataDestroy(dane);
        if (key) {
            xmlSecKeyDestroy(key);
        }
        key = nullptr;
    }
    xmlSecDSigCtxPtr ctx = key ? xmlSecDSigCtxCreate(nullptr) : nullptr;
    if (!ctx) {
        if (key) {
            xmlSecKeyDestroy(key);
        }
        return Rezultat<QByteArray>::Blad(QStringLiteral("Nie można użyć klucza prywatnego certyfikatu: ")
                                          + g_bledySilnika);
    }
    // Only the private key goes to the signer: KeyInfo is written by us and must stay as written.
    ctx->signKey = key;
    // The engine computes each Reference's digest into its empty DigestValue, then signs the
    // canonical SignedInfo into SignatureValue.
    const bool podpisany = xmlSecDSigCtxSign(ctx, sygnatura) >= 0;
    xmlSecDSigCtxDestroy(ctx);
    if (!podpisany) {
        return Rezultat<QByteArray>::Blad(QStringLiteral("Podpis XML nie powiódł się: ") + g_bledySilnika);
    }
    // Serialised only after signing; any later change to the tree would no longer match the
    // digests.
    return xml.zapisz();
}

QString referencja(const QString &uri, const QString &atrybuty, const QString &transformy)
{
    // DigestValue stays empty for the engine to fill; atrybuty goes raw into the start tag, so it
    // is either empty or begins with a space, as every caller passes it.
    return QStringLiteral("<ds:Reference URI=\"%1\"%2>\n<ds:Transforms>\n%3</ds:Transforms>\n"
                          "<ds:DigestMethod Algorithm=\"%4\"/>\n<ds:DigestValue></ds:DigestValue>\n</ds:Reference>\n")
        .arg(uri, atrybuty, transformy, kSha1);
}

QString transform(const QString &algorytm)
{
    return QStringLiteral("<ds:Transform Algorithm=\"%1\"/>\n").arg(algorytm);
}

} // namespace

Rezultat<QByteArray> PodpisXml::podpiszDokument(const QByteArray &dokument, const Certyfikat &cert,
                                                const QDateTime &czas)
{
    XmlDokument xml;
    if (const Rezultat<> wczytany = przygotuj(dokument, xml); !wczytany) {
        return Rezultat<QByteArray>::Blad(wczytany.blad());
    }
    // One fixed Id per document: the SignedProperties Id and the second reference's URI are both
    // built from it with the "-signedprops" suffix and must stay equal for that reference to
    // resolve.
    const QString id = QString::fromLatin1(kIdPodpisuDokumentu);
    // The XAdES properties carry the signing time in UTC and name the certificate by its SHA-1
    // digest, issuer and serial; placed in ds:Object so the second reference can cover them.
    const QString props =
        QStringLiteral("<xades:QualifyingProperties xmlns:xades=\"%1\" xmlns:xades141=\"%2\" Target=\"#%3\">\n"
                       "<xades:SignedProperties Id=\"%3-signedprops\">\n<xades:SignedSignatureProperties>\n"
                       "<xades:SigningTime>%4</xades:SigningTime>\n<xades:SigningCertificate>\n<xades:Cert>\n"
                       "<xades:CertDigest>\n<ds:DigestMethod Algorithm=\"%5\"/>\n<ds:DigestValue>%6</ds:DigestValue>\n"
                       "</xades:CertDigest>\n<xades:IssuerSerial>\n<ds:X509IssuerName>%7</ds:X509IssuerName>\n"
                       "<ds:X509SerialNumber>%8</ds:X509SerialNumber>\n</xades:IssuerSerial>\n</xades:Cert>\n"
                       "</xades:SigningCertificate>\n</xades:SignedSignatureProperties>\n</xades:SignedProperties>\n"
                       "</xades:QualifyingProperties>")
            .arg(kXades,
                 kXades141,
                 id,
                 czas.toUTC().toString(Qt::ISODate),
                 kSha1,
                 QString::fromLatin1(cert.skrotSha1Base64()),
                 esc(cert.wystawca()),
                 cert.numerSeryjny());
    // The empty-URI reference with the enveloped transform covers the whole document except this
    // Signature. The multi-argument arg replaces all placeholders in one pass, so a '%' in a
    // certificate name is never read as one.
    const QString sygnatura =
        QStringLiteral(
            "<ds:Signature xmlns:ds=\"%1\" Id=\"%2\">\n<ds:SignedInfo>\n<ds:CanonicalizationMethod Algorithm=\"%3\"/>\n"
            "<ds:SignatureMethod Algorithm=\"%4\"/>\n%5%6</ds:SignedInfo>\n"
            "<ds:SignatureValue Id=\"%2-sigvalue\"></ds:SignatureValue>\n<ds:KeyInfo>\n<ds:X509Data>\n"
            "<ds:X509IssuerSerial>\n<ds:X509IssuerName>%7</ds:X509IssuerName>\n"
            "<ds:X509SerialNumber>%8</ds:X509SerialNumber>\n</ds:X509IssuerSerial>\n"
            "<ds:X509SubjectName>%9</ds:X509SubjectName>\n<ds:X509Certificate>%10</ds:X509Certificate>\n"
            "</ds:X509Data>\n</ds:KeyInfo>\n<ds:Object>%11</ds:Object>\n</ds:Signature>")
            .arg(kDsigNs,
                 id,
                 kC14n,
                 kRsaSha1,
                 referencja(QString(), QStringLiteral(" Id=\"%1-ref0\"").arg(id), transform(kEnveloped)),
                 referencja(QStringLiteral("#%1-signedprops").arg(id),
                            QStringLiteral(" Type=\"%1\"").arg(kSignedPropsType),
                            transform(kC14n)),
                 esc(cert.wystawca()),
                 cert.numerSeryjny(),
                 esc(cert.podmiot()),
                 QString::fromLatin1(cert.derBase64()),
                 props);
    // Parsed in the root's context and appended as its last child, so the Signature ends the
    // document.
    xmlNode *root = xmlDocGetRootElement(xml.doc());
    const Rezultat<xmlNode *> node = fragment(root, sygnatura);
    if (!node) {
        return Rezultat<QByteArray>::Blad(node.blad());
    }
    xmlAddChild(root, *node);
    return podpisz(xml, *node, cert);
}

std::vector<Rezultat<QByteArray>> PodpisXml::podpiszDokumenty(const QList<QByteArray> &dokumenty,
                                                              const Certyfikat &cert, const QDateTime &czas)
{
    const size_t liczba = size_t(dokumenty.size());
    // The engine is set up before any thread signs; after that each document is its own tree and signing
    // context, and the shared key is only read.
    if (const Rezultat<> silnik = zainicjujSilnik(); !silnik) {
        // A failed setup fails every document with the same message, still one result per input in
        // order.
        return std::vector<Rezultat<QByteArray>>(liczba, Rezultat<QByteArray>::Blad(silnik.blad()));
    }
    // One slot per document, written by index, so the results keep input order whatever order the
    // threads finish in.
    std::vector<std::optional<Rezultat<QByteArray>>> podpisane(liczba);
    {
        // Joined when the block ends, also when starting a thread fails.
        std::vector<std::jthread> watki;
        // Documents from the second on each get their own thread while the first is signed on the
        // calling thread, e.g. 3 documents start 2 threads.
        for (size_t i = 1; i < liczba; ++i) {
            watki.emplace_back([&, i] { podpisane[i] = podpiszDokument(dokumenty[qsizetype(i)], cert, czas); });
        }
        if (liczba > 0) {
            podpisane[0] = podpiszDokument(dokumenty[0], cert, czas);
        }
    }
    std::vector<Rezultat<QByteArray>> wyniki;
    wyniki.reserve(liczba);
    for (std::optional<Rezultat<QByteArray>> &w : podpisane) {
        wyniki.push_back(std::move(*w));
    }
    return wyniki;
}

Rezultat<QByteArray> PodpisXml::podpiszKoperte(const QByteArray &koperta, const Certyfikat &cert)
{
    XmlDokument xml;
    if (const Rezultat<> wczytana = przygotuj(koperta, xml); !wczytana) {
        return Rezultat<QByteArray>::Blad(wczytana.blad());
    }
    // An envelope without a header's wsse:Security is refused before anything is added to it.
    xmlNode *security = xml.element(QStringLiteral("soapenv:Header|wsse:Security"));
    if (!security) {
        return Rezultat<QByteArray>::Blad(QStringLiteral("Brak elementu wsse:Security w kopercie"));
    }
    // The certificate travels as a base64 DER token; kIdTokenu is its wsu:Id, by which the
    // signature's KeyInfo points back to it.
    const QString token =
        QStringLiteral(
            "<wsse:BinarySecurityToken xmlns:wsse=\"%1\" xmlns:wsu=\"%2\" EncodingType=\"%3\" ValueType=\"%4\" "
            "wsu:Id=\"%5\">%6</wsse:BinarySecurityToken>")
            .arg(kWsseNs,
                 kWsuNs,
                 kBase64Binary,
                 kX509v3,
                 QString::fromLatin1(kIdTokenu),
                 QString::fromLatin1(cert.derBase64()));
    const Rezultat<xmlNode *> tokenNode = fragment(security, token);
    if (!tokenNode) {
        return Rezultat<QByteArray>::Blad(tokenNode.blad());
    }
    // Placed as Security's first child, ahead of whatever the envelope already holds there; an
    // empty Security gets it as its only child.
    if (security->children) {
        xmlAddPrevSibling(security->children, *tokenNode);
    } else {
        xmlAddChild(security, *tokenNode);
    }
    // Both references name fixed Ids with exclusive canonicalisation, so the envelope must already
    // carry elements with those Ids or the engine cannot resolve them and signing fails.
    const QString sygnatura =
        QStringLiteral(
            "<ds:Signature xmlns:ds=\"%1\" Id=\"SIG-5818C941AFA8F6F42F1549622873709216\">\n<ds:SignedInfo>\n"
            "<ds:CanonicalizationMethod Algorithm=\"%2\"/>\n<ds:SignatureMethod "
            "Algorithm=\"%3\"/>\n%4%5</ds:SignedInfo>\n"
            "<ds:SignatureValue></ds:SignatureValue>\n<ds:KeyInfo Id=\"KI-5818C941AFA8F6F42F1549622873707212\">"
            "<wsse:SecurityTokenReference xmlns:wsse=\"%6\" xmlns:wsu=\"%7\" "
            "wsu:Id=\"STR-5818C941AFA8F6F42F1549622873707213\">"
            "<wsse:Reference URI=\"#%8\" "
            "ValueType=\"%9\"/></wsse:SecurityTokenReference></ds:KeyInfo>\n</ds:Signature>")
            .arg(kDsigNs,
                 kExcC14n,
                 kRsaSha1,
                 referencja(QStringLiteral("#") + QString::fromLatin1(kIdKontekstu), QString(), transform(kExcC14n)),
                 referencja(QStringLiteral("#") + QString::fromLatin1(kIdBody), QString(), transform(kExcC14n)),
                 kWsseNs,
                 kWsuNs,
                 QString::fromLatin1(kIdTokenu),
                 kX509v3);
    // Appended as Security's last child, after the token and anything already there.
    const Rezultat<xmlNode *> node = fragment(security, sygnatura);
    if (!node) {
        return Rezultat<QByteArray>::Blad(node.blad());
    }
    xmlAddChild(security, *node);
    return podpisz(xml, *node, cert);
}
