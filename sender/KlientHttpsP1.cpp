/*
 * Wraps PolaczenieHttps for the P1 service. A loaded certificate becomes PEM certificate and key
 * texts for the connection, and post assembles an HTTPS POST from host, path, headers and body and
 * hands it to the connection's looped execution.
 */
#include "sender/KlientHttpsP1.h"

#include "sender/Certyfikat.h"

Rezultat<> KlientHttpsP1::ustawCertyfikatKlienta(const Certyfikat &cert)
{
    if (!cert.wczytany()) {
        return Rezultat<>::Blad(QStringLiteral("Certyfikat TLS nie ma klucza prywatnego"));
    }
    const Rezultat<QByteArray> certPem = cert.certPem();
    const Rezultat<QByteArray> kluczPem = cert.kluczPem();
    if (!certPem || !kluczPem) {
        return Rezultat<>::Blad(QStringLiteral("Nie można przekazać certyfikatu TLS do połączenia: %1")
                                    .arg(certPem ? kluczPem.blad() : certPem.blad()));
    }
    m_polaczenie.ustawCertyfikatKlienta(*certPem, *kluczPem);
    return {};
}

OdpowiedzHttps KlientHttpsP1::post(const QString &host, const QString &sciezka,
                                   const QList<QPair<QByteArray, QByteArray>> &naglowki, const QByteArray &tresc,
                                   std::function<Rezultat<>()> przedWyslaniem)
{
    ZadanieHttps z;
    z.metoda = "POST";
    // The path is appended as given, so it must begin with "/".
    z.url = "https://" + host.toUtf8() + sciezka.toUtf8();
    z.naglowki = naglowki;
    z.tresc = tresc;
    z.przedWyslaniem = std::move(przedWyslaniem);
    return m_polaczenie.wykonajZPetla(z);
}
