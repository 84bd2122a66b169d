#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

// A certificate with its private key, loaded from a PKCS#12 file. Old files protected with RC2-40 load
// too: OpenSSL's "legacy" provider is loaded beside "default".
class Certyfikat
{
public:
    Certyfikat();
    ~Certyfikat();
    Certyfikat(const Certyfikat &) = delete;
    Certyfikat &operator=(const Certyfikat &) = delete;

    // A larger file is not taken for a certificate.
    static constexpr qint64 kMaksRozmiar = 1024 * 1024;

    // False with blad() set when the file is missing, too large, not PKCS#12, or the password is wrong.
    bool wczytajPfx(const QString &sciezka, const QString &haslo);
    // An existing regular file of at most kMaksRozmiar bytes.
    static bool plikJest(const QString &sciezka);
    bool wczytany() const { return m_cert && m_klucz; }
    QString blad() const { return m_blad; }

    QByteArray derBase64() const;       // the certificate as base64 DER, no line breaks
    QString wystawca() const;           // issuer in RFC 2253 form
    QString podmiot() const;            // subject in RFC 2253 form
    QString numerSeryjny() const;       // decimal serial number
    QByteArray skrotSha1Base64() const; // base64 SHA-1 of the DER certificate

    // PEM texts for the signer and the TLS client; the key is unencrypted, so it stays in memory only.
    QByteArray certPem() const;
    QByteArray kluczPem() const;

    static void zaladujDostawcow();

private:
    void zwolnij();

    X509 *m_cert = nullptr;
    EVP_PKEY *m_klucz = nullptr;
    QString m_blad;
};
