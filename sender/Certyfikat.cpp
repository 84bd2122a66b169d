#include "sender/Certyfikat.h"

#include <QFile>
#include <QFileInfo>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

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
}

void Certyfikat::zaladujDostawcow()
{
    static const bool zaladowani = [] {
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
        return true;
    }();
    (void)zaladowani;
}

bool Certyfikat::plikJest(const QString &sciezka)
{
    const QFileInfo info(sciezka);
    return !sciezka.isEmpty() && info.isFile() && info.size() <= kMaksRozmiar;
}

bool Certyfikat::wczytajPfx(const QString &sciezka, const QString &haslo)
{
    zwolnij();
    m_blad.clear();
    zaladujDostawcow();
    const QFileInfo info(sciezka);
    if (!info.isFile()) {
        m_blad = QStringLiteral("Brak pliku certyfikatu: %1").arg(sciezka);
        return false;
    }
    if (info.size() > kMaksRozmiar) {
        m_blad = QStringLiteral("Plik certyfikatu jest za duży: %1").arg(sciezka);
        return false;
    }
    QFile file(sciezka);
    if (!file.open(QIODevice::ReadOnly)) {
        m_blad = QStringLiteral("Nie można odczytać pliku certyfikatu %1: %2").arg(sciezka, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    ERR_clear_error();
    const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    PKCS12 *p12 = d2i_PKCS12(nullptr, &p, long(bytes.size()));
    if (!p12) {
        m_blad = QStringLiteral("Plik %1 nie jest plikiem PKCS#12 (%2)").arg(sciezka, bledyOpenSsl());
        return false;
    }
    const QByteArray pass = haslo.toUtf8();
    if (!PKCS12_verify_mac(p12, pass.constData(), int(pass.size()))) {
        PKCS12_free(p12);
        ERR_clear_error();
        m_blad = QStringLiteral("Błędne hasło do certyfikatu %1 (mac verify failure)").arg(sciezka);
        return false;
    }
    STACK_OF(X509) *ca = nullptr;
    const bool ok = PKCS12_parse(p12, pass.constData(), &m_klucz, &m_cert, &ca) == 1;
    sk_X509_pop_free(ca, X509_free);
    PKCS12_free(p12);
    if (!ok || !m_cert || !m_klucz) {
        m_blad = QStringLiteral("Nie można odczytać certyfikatu lub klucza prywatnego z pliku %1 (%2)")
                     .arg(sciezka, bledyOpenSsl());
        zwolnij();
        return false;
    }
    return true;
}

QByteArray Certyfikat::derBase64() const
{
    if (!m_cert) {
        return {};
    }
    unsigned char *der = nullptr;
    const int len = i2d_X509(m_cert, &der);
    QByteArray out = QByteArray(reinterpret_cast<const char *>(der), len).toBase64();
    OPENSSL_free(der);
    return out;
}

QString Certyfikat::wystawca() const
{
    return m_cert ? nazwaRfc2253(X509_get_issuer_name(m_cert)) : QString();
}

QString Certyfikat::podmiot() const
{
    return m_cert ? nazwaRfc2253(X509_get_subject_name(m_cert)) : QString();
}

QString Certyfikat::numerSeryjny() const
{
    if (!m_cert) {
        return {};
    }
    BIGNUM *bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(m_cert), nullptr);
    char *dec = BN_bn2dec(bn);
    const QString out = QString::fromLatin1(dec);
    OPENSSL_free(dec);
    BN_free(bn);
    return out;
}

QByteArray Certyfikat::skrotSha1Base64() const
{
    if (!m_cert) {
        return {};
    }
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    X509_digest(m_cert, EVP_sha1(), md, &len);
    return QByteArray(reinterpret_cast<const char *>(md), int(len)).toBase64();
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
