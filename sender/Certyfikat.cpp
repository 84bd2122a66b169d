#include "sender/Certyfikat.h"

#include "sender/PlikBezpieczny.h"

#include <QFileInfo>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <climits>
#include <cstdlib>

namespace {

QString bledyOpenSsl()
{
    QStringList teksty;
    while (unsigned long e = ERR_get_error()) {
        char buf[256];
        ERR_error_string_n(e, buf, sizeof buf);
        teksty.append(QString::fromUtf8(buf));
    }
    return teksty.join(QStringLiteral("; "));
}

QByteArray zBio(BIO *bio)
{
    char *data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    QByteArray out(data, int(len));
    BIO_free(bio);
    return out;
}

// MAC and encryption iteration counts of real files: OpenSSL writes 2048, Windows 2000, Java 10000 to
// 100000. A count far above that makes every try of the password take minutes: such a file is refused.
constexpr long kMaksIteracji = 1000000;

long iteracjeSzyfrowania(const X509_ALGOR *alg)
{
    if (!alg || !alg->parameter) {
        return 0;
    }
    long iteracje = 0;
    if (OBJ_obj2nid(alg->algorithm) == NID_pbes2) {
        PBE2PARAM *pbe2 =
            static_cast<PBE2PARAM *>(ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBE2PARAM), alg->parameter));
        PBKDF2PARAM *kdf = pbe2 && pbe2->keyfunc && pbe2->keyfunc->parameter ? static_cast<PBKDF2PARAM *>(
                               ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBKDF2PARAM), pbe2->keyfunc->parameter))
                                                                             : nullptr;
        iteracje = kdf ? ASN1_INTEGER_get(kdf->iter) : 0;
        PBKDF2PARAM_free(kdf);
        PBE2PARAM_free(pbe2);
    } else {
        PBEPARAM *pbe = static_cast<PBEPARAM *>(ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBEPARAM), alg->parameter));
        iteracje = pbe ? ASN1_INTEGER_get(pbe->iter) : 0;
        PBEPARAM_free(pbe);
    }
    // ASN1_INTEGER_get gives -1 for a count that does not fit a long.
    return iteracje < 0 ? LONG_MAX : iteracje;
}

// The highest iteration count the file asks for before its password can be checked: the MAC's, that of
// every encrypted part and of every key bag readable without the password.
long najwiecejIteracji(const PKCS12 *p12)
{
    const ASN1_INTEGER *iter = nullptr;
    PKCS12_get0_mac(nullptr, nullptr, nullptr, &iter, p12);
    long najwiecej = iter ? ASN1_INTEGER_get(iter) : 0;
    najwiecej = najwiecej < 0 ? LONG_MAX : najwiecej;
    STACK_OF(PKCS7) *czesci = PKCS12_unpack_authsafes(p12);
    for (int i = 0; i < sk_PKCS7_num(czesci); ++i) {
        PKCS7 *p7 = sk_PKCS7_value(czesci, i);
        if (PKCS7_type_is_encrypted(p7) && p7->d.encrypted && p7->d.encrypted->enc_data) {
            najwiecej = qMax(najwiecej, iteracjeSzyfrowania(p7->d.encrypted->enc_data->algorithm));
        } else if (PKCS7_type_is_data(p7)) {
            STACK_OF(PKCS12_SAFEBAG) *worki = PKCS12_unpack_p7data(p7);
            for (int j = 0; j < sk_PKCS12_SAFEBAG_num(worki); ++j) {
                const PKCS12_SAFEBAG *worek = sk_PKCS12_SAFEBAG_value(worki, j);
                if (PKCS12_SAFEBAG_get_nid(worek) == NID_pkcs8ShroudedKeyBag) {
                    const X509_ALGOR *alg = nullptr;
                    X509_SIG_get0(PKCS12_SAFEBAG_get0_pkcs8(worek), &alg, nullptr);
                    najwiecej = qMax(najwiecej, iteracjeSzyfrowania(alg));
                }
            }
            sk_PKCS12_SAFEBAG_pop_free(worki, PKCS12_SAFEBAG_free);
        }
    }
    sk_PKCS7_pop_free(czesci, PKCS7_free);
    return najwiecej;
}

QString nazwaRfc2253(const X509_NAME *name)
{
    BIO *bio = BIO_new(BIO_s_mem());
    // RFC 2253 order and escaping, but UTF-8 kept as it is instead of \XX escapes.
    X509_NAME_print_ex(bio, name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    return QString::fromUtf8(zBio(bio));
}

} // namespace

Certyfikat::Certyfikat() = default;

Certyfikat::~Certyfikat()
{
    zwolnij();
}

void Certyfikat::zwolnij()
{
    X509_free(m_cert);
    EVP_PKEY_free(m_klucz);
    m_cert = nullptr;
    m_klucz = nullptr;
    m_derBase64.clear();
    m_wystawca.clear();
    m_podmiot.clear();
    m_numerSeryjny.clear();
    m_skrotSha1Base64.clear();
}

namespace {

OSSL_PROVIDER *g_legacy = nullptr;
OSSL_PROVIDER *g_domyslny = nullptr;

// Unloaded at exit, so a leak checker sees nothing left of them.
void wyladujDostawcow()
{
    OSSL_PROVIDER_unload(g_legacy);
    OSSL_PROVIDER_unload(g_domyslny);
    g_legacy = nullptr;
    g_domyslny = nullptr;
}

} // namespace

void Certyfikat::zaladujDostawcow()
{
    static const bool zaladowani = [] {
        g_legacy = OSSL_PROVIDER_load(nullptr, "legacy");
        g_domyslny = OSSL_PROVIDER_load(nullptr, "default");
        std::atexit(wyladujDostawcow);
        return true;
    }();
    (void)zaladowani;
}

bool Certyfikat::plikJest(const QString &sciezka)
{
    const QFileInfo info(sciezka);
    return !sciezka.isEmpty() && info.isFile() && info.size() <= kMaksRozmiar;
}

Rezultat<> Certyfikat::wczytajPfx(const QString &sciezka, const QString &haslo)
{
    zwolnij();
    zaladujDostawcow();
    PlikBezpieczny::Odczyt powod = PlikBezpieczny::Odczyt::Blad;
    const Rezultat<QByteArray> odczyt = PlikBezpieczny::czytaj(sciezka, kMaksRozmiar, &powod);
    if (!odczyt) {
        switch (powod) {
        case PlikBezpieczny::Odczyt::Brak:
            return Rezultat<>::Blad(QStringLiteral("Brak pliku certyfikatu: %1").arg(sciezka));
        case PlikBezpieczny::Odczyt::ZaDuzy:
            return Rezultat<>::Blad(QStringLiteral("Plik certyfikatu jest za duży: %1").arg(sciezka));
        case PlikBezpieczny::Odczyt::Blad:
            break;
        }
        return Rezultat<>::Blad(QStringLiteral("Nie można odczytać pliku certyfikatu: %1").arg(odczyt.blad()));
    }
    const QByteArray &bytes = *odczyt;
    ERR_clear_error();
    const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    PKCS12 *p12 = d2i_PKCS12(nullptr, &p, long(bytes.size()));
    if (!p12) {
        return Rezultat<>::Blad(QStringLiteral("Plik %1 nie jest plikiem PKCS#12 (%2)").arg(sciezka, bledyOpenSsl()));
    }
    const long iteracje = najwiecejIteracji(p12);
    if (iteracje > kMaksIteracji) {
        PKCS12_free(p12);
        ERR_clear_error();
        return Rezultat<>::Blad(QStringLiteral("Plik %1 wymaga %2 iteracji klucza (dopuszczalne najwyżej %3)")
                                    .arg(sciezka)
                                    .arg(iteracje)
                                    .arg(kMaksIteracji));
    }
    const QByteArray pass = haslo.toUtf8();
    // PKCS12_parse checks the MAC itself: checking it before as well would pay its iterations twice.
    STACK_OF(X509) *ca = nullptr;
    const bool ok = PKCS12_mac_present(p12) && PKCS12_parse(p12, pass.constData(), &m_klucz, &m_cert, &ca) == 1;
    sk_X509_pop_free(ca, X509_free);
    PKCS12_free(p12);
    const unsigned long blad = ERR_peek_last_error();
    if (!ok && (!blad || ERR_GET_REASON(blad) == PKCS12_R_MAC_VERIFY_FAILURE)) {
        // The user is told in Polish only; the library's English reason adds nothing here.
        ERR_clear_error();
        zwolnij();
        return Rezultat<>::Blad(QStringLiteral("Błędne hasło do certyfikatu %1").arg(sciezka));
    }
    if (!ok || !m_cert || !m_klucz) {
        const QString powodBledu = bledyOpenSsl();
        zwolnij();
        return Rezultat<>::Blad(QStringLiteral("Nie można odczytać certyfikatu lub klucza prywatnego z pliku %1 (%2)")
                                    .arg(sciezka, powodBledu));
    }
    opisz();
    return {};
}

void Certyfikat::opisz()
{
    unsigned char *der = nullptr;
    const int len = i2d_X509(m_cert, &der);
    m_derBase64 = QByteArray(reinterpret_cast<const char *>(der), len).toBase64();
    OPENSSL_free(der);
    m_wystawca = nazwaRfc2253(X509_get_issuer_name(m_cert));
    m_podmiot = nazwaRfc2253(X509_get_subject_name(m_cert));
    BIGNUM *bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(m_cert), nullptr);
    char *dec = BN_bn2dec(bn);
    m_numerSeryjny = QString::fromLatin1(dec);
    OPENSSL_free(dec);
    BN_free(bn);
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int mdLen = 0;
    X509_digest(m_cert, EVP_sha1(), md, &mdLen);
    m_skrotSha1Base64 = QByteArray(reinterpret_cast<const char *>(md), int(mdLen)).toBase64();
}

bool Certyfikat::kluczRsa() const
{
    return m_klucz && EVP_PKEY_get_base_id(m_klucz) == EVP_PKEY_RSA;
}

QString Certyfikat::rodzajKlucza() const
{
    const char *nazwa = m_klucz ? EVP_PKEY_get0_type_name(m_klucz) : nullptr;
    return nazwa ? QString::fromLatin1(nazwa) : QStringLiteral("brak klucza");
}

QByteArray Certyfikat::certPem() const
{
    if (!m_cert) {
        return {};
    }
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, m_cert);
    return zBio(bio);
}

QByteArray Certyfikat::kluczPem() const
{
    if (!m_klucz) {
        return {};
    }
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, m_klucz, nullptr, nullptr, 0, nullptr, nullptr);
    return zBio(bio);
}
