#include "sender/Certyfikat.h"

#include "sender/PlikBezpieczny.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QStringList>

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

// The library's reason of the call that just failed.
QString powodOpenSsl()
{
    const QString teksty = bledyOpenSsl();
    return teksty.isEmpty() ? QStringLiteral("nieznany błąd biblioteki OpenSSL") : teksty;
}

// What `pisz` wrote into a memory BIO; fails when there is no BIO or the write failed.
template <typename Pisz>
Rezultat<QByteArray> doBio(Pisz pisz)
{
    BIO *bio = BIO_new(BIO_s_mem());
    if (!bio) {
        return Rezultat<QByteArray>::Blad(QStringLiteral("brak pamięci"));
    }
    const auto zwolnij = qScopeGuard([bio] { BIO_free(bio); });
    if (!pisz(bio)) {
        return Rezultat<QByteArray>::Blad(powodOpenSsl());
    }
    char *data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    return QByteArray(data, qsizetype(len));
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

Rezultat<QByteArray> nazwaRfc2253(const X509_NAME *name)
{
    // RFC 2253 order and escaping, but UTF-8 kept as it is instead of \XX escapes.
    return doBio(
        [name](BIO *bio) { return X509_NAME_print_ex(bio, name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB) >= 0; });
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

Rezultat<> Certyfikat::zaladujDostawcow()
{
    static const QString brakujacy = [] {
        g_legacy = OSSL_PROVIDER_load(nullptr, "legacy");
        g_domyslny = OSSL_PROVIDER_load(nullptr, "default");
        std::atexit(wyladujDostawcow);
        QStringList nazwy;
        if (!g_legacy) {
            nazwy << QStringLiteral("legacy");
        }
        if (!g_domyslny) {
            nazwy << QStringLiteral("default");
        }
        // Their errors are no load's: they must not be read as the reason of the next one.
        ERR_clear_error();
        return nazwy.join(QStringLiteral(", "));
    }();
    if (brakujacy.isEmpty()) {
        return {};
    }
    return Rezultat<>::Blad(QStringLiteral("nie można załadować modułu OpenSSL: %1").arg(brakujacy));
}

bool Certyfikat::plikJest(const QString &sciezka)
{
    const QFileInfo info(sciezka);
    return !sciezka.isEmpty() && info.isFile() && info.size() <= kMaksRozmiar;
}

Rezultat<> Certyfikat::wczytajPfx(const QString &sciezka, const QString &haslo)
{
    zwolnij();
    // A file that needs no missing module loads all the same; one that cannot be read is told what is missing.
    const Rezultat<> dostawcy = zaladujDostawcow();
    const auto zDostawcami = [&dostawcy](const QString &tekst) {
        return Rezultat<>::Blad(dostawcy ? tekst : tekst + QStringLiteral("; ") + dostawcy.blad());
    };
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
    // Without a MAC nothing tells a wrong password from a damaged file: such a file is refused as it is.
    if (!PKCS12_mac_present(p12)) {
        PKCS12_free(p12);
        return Rezultat<>::Blad(
            QStringLiteral("Plik certyfikatu %1 nie jest chroniony kodem MAC i nie jest przyjmowany").arg(sciezka));
    }
    const QByteArray pass = haslo.toUtf8();
    // PKCS12_parse checks the MAC itself: checking it before as well would pay its iterations twice.
    STACK_OF(X509) *ca = nullptr;
    const bool ok = PKCS12_parse(p12, pass.constData(), &m_klucz, &m_cert, &ca) == 1;
    sk_X509_pop_free(ca, X509_free);
    PKCS12_free(p12);
    const unsigned long blad = ERR_peek_last_error();
    if (!ok && (!blad || ERR_GET_REASON(blad) == PKCS12_R_MAC_VERIFY_FAILURE)) {
        // The user is told in Polish only; the library's English reason adds nothing here.
        ERR_clear_error();
        zwolnij();
        return zDostawcami(QStringLiteral("Błędne hasło do certyfikatu %1").arg(sciezka));
    }
    if (!ok || !m_cert || !m_klucz) {
        const QString powodBledu = powodOpenSsl();
        zwolnij();
        return zDostawcami(QStringLiteral("Nie można odczytać certyfikatu lub klucza prywatnego z pliku %1 (%2)")
                               .arg(sciezka, powodBledu));
    }
    if (const Rezultat<> opisany = opisz(); !opisany) {
        zwolnij();
        return Rezultat<>::Blad(
            QStringLiteral("Nie można odczytać certyfikatu z pliku %1: %2").arg(sciezka, opisany.blad()));
    }
    return {};
}

Rezultat<> Certyfikat::opisz()
{
    unsigned char *der = nullptr;
    const int len = i2d_X509(m_cert, &der);
    if (len <= 0) {
        return Rezultat<>::Blad(powodOpenSsl());
    }
    m_derBase64 = QByteArray(reinterpret_cast<const char *>(der), len).toBase64();
    OPENSSL_free(der);
    const Rezultat<QByteArray> wystawca = nazwaRfc2253(X509_get_issuer_name(m_cert));
    const Rezultat<QByteArray> podmiot = nazwaRfc2253(X509_get_subject_name(m_cert));
    if (!wystawca || !podmiot) {
        return Rezultat<>::Blad(wystawca ? podmiot.blad() : wystawca.blad());
    }
    m_wystawca = QString::fromUtf8(*wystawca);
    m_podmiot = QString::fromUtf8(*podmiot);
    BIGNUM *bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(m_cert), nullptr);
    char *dec = bn ? BN_bn2dec(bn) : nullptr;
    BN_free(bn);
    if (!dec) {
        return Rezultat<>::Blad(powodOpenSsl());
    }
    m_numerSeryjny = QString::fromLatin1(dec);
    OPENSSL_free(dec);
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int mdLen = 0;
    if (X509_digest(m_cert, EVP_sha1(), md, &mdLen) != 1) {
        return Rezultat<>::Blad(powodOpenSsl());
    }
    m_skrotSha1Base64 = QByteArray(reinterpret_cast<const char *>(md), int(mdLen)).toBase64();
    return {};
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

Rezultat<QByteArray> Certyfikat::certPem() const
{
    if (!m_cert) {
        return Rezultat<QByteArray>::Blad(QStringLiteral("Nie wczytano certyfikatu"));
    }
    return doBio([this](BIO *bio) { return PEM_write_bio_X509(bio, m_cert) == 1; });
}

Rezultat<QByteArray> Certyfikat::kluczPem() const
{
    if (!m_klucz) {
        return Rezultat<QByteArray>::Blad(QStringLiteral("Nie wczytano klucza prywatnego"));
    }
    return doBio([this](BIO *bio) {
        return PEM_write_bio_PrivateKey(bio, m_klucz, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
}
