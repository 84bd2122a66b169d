#pragma once

#include "common/Rezultat.h"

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

    // Fails, with the Polish reason, when the file is missing, too large, not PKCS#12, asks for more than
    // 1 000 000 MAC or key iterations (real files use 2000 to 100 000), or the password is wrong.
    Rezultat<> wczytajPfx(const QString &sciezka, const QString &haslo);
    // An existing regular file of at most kMaksRozmiar bytes.
    static bool plikJest(const QString &sciezka);
    bool wczytany() const { return m_cert && m_klucz; }

    // Worked out once when the file is loaded; every signature reuses them.
    QByteArray derBase64() const { return m_derBase64; }             // base64 DER, no line breaks
    QString wystawca() const { return m_wystawca; }                  // issuer in RFC 2253 form
    QString podmiot() const { return m_podmiot; }                    // subject in RFC 2253 form
    QString numerSeryjny() const { return m_numerSeryjny; }          // decimal serial number
    QByteArray skrotSha1Base64() const { return m_skrotSha1Base64; } // base64 SHA-1 of the DER certificate

    // The private key as loaded (owned by this object), for the signer.
    EVP_PKEY *klucz() const { return m_klucz; }
    bool kluczRsa() const;
    QString rodzajKlucza() const; // "RSA", "EC" ...

    // PEM texts for the signer and the TLS client; the key is unencrypted, so it stays in memory only.
    Rezultat<QByteArray> certPem() const;
    Rezultat<QByteArray> kluczPem() const;

    // Loads OpenSSL's "legacy" and "default" modules once; fails, naming them, when one could not be
    // loaded (each call gives that outcome again).
    static Rezultat<> zaladujDostawcow();

private:
    void zwolnij();
    // The values worked out at load.
    Rezultat<> opisz();

    X509 *m_cert = nullptr;
    EVP_PKEY *m_klucz = nullptr;
    QByteArray m_derBase64;
    QString m_wystawca;
    QString m_podmiot;
    QString m_numerSeryjny;
    QByteArray m_skrotSha1Base64;
};
