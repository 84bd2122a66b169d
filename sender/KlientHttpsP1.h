#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class Certyfikat;

struct OdpowiedzHttps {
    bool ok = false; // an answer was received (any HTTP status)
    long kodHttp = 0;
    QByteArray tresc;
    int powodBleduPolaczenia = 0; // libcurl's result code, 0 when the request went through
    QString blad;
};

// A synchronous HTTPS POST with a TLS client certificate. Peer and host verification stay on; the system
// CA store is used, plus an optional extra CA file.
class KlientHttpsP1
{
public:
    void ustawDodatkoweCA(const QString &plik) { m_plikCA = plik; }
    void ustawLimityCzasu(int polaczenieSek, int calkowitySek);

    // False with blad() when the certificate has no private key.
    bool ustawCertyfikatKlienta(const Certyfikat &cert);
    QString blad() const { return m_blad; }

    // `host` is "name" or "name:port" (443 when no port is given).
    OdpowiedzHttps post(const QString &host, const QString &sciezka,
                        const QList<QPair<QByteArray, QByteArray>> &naglowki, const QByteArray &tresc) const;

private:
    QString m_plikCA;
    int m_polaczenieSek = 30;
    int m_calkowitySek = 120;
    QByteArray m_certPem;
    QByteArray m_kluczPem;
    QString m_blad;
};
