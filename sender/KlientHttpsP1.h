#pragma once

#include "common/PolaczenieHttps.h"
#include "common/Rezultat.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class Certyfikat;

// The P1 SOAP post over the shared HTTPS core: a TLS client certificate, peer and host verification on,
// the system CA store plus an optional extra CA file, and an answer of at most 32 MiB.
class KlientHttpsP1
{
public:
    void ustawDodatkoweCA(const QString &plik) { m_polaczenie.ustawPlikCA(plik); }
    void ustawLimityCzasu(int polaczenieSek, int calkowitySek)
    {
        m_polaczenie.ustawLimityCzasu(polaczenieSek, calkowitySek);
    }
    void ustawLimitTresci(qint64 bajty) { m_polaczenie.ustawLimitTresci(bajty); }

    // Fails when the certificate has no private key or cannot be given to the connection.
    Rezultat<> ustawCertyfikatKlienta(const Certyfikat &cert);

    // `host` is "name" or "name:port" (443 when no port is given). Called on the GUI thread, the post runs
    // on a worker thread while the windows keep painting. `przedWyslaniem` (when set) runs once connected,
    // right before the request goes out, on the thread of the post; its failure sends nothing.
    // The answer is more than a value or a reason (whether the request went out, why the connection
    // failed), so it keeps its own type; it cannot be dropped all the same.
    [[nodiscard]] OdpowiedzHttps post(const QString &host, const QString &sciezka,
                                      const QList<QPair<QByteArray, QByteArray>> &naglowki, const QByteArray &tresc,
                                      std::function<Rezultat<>()> przedWyslaniem = {});

private:
    PolaczenieHttps m_polaczenie;
};
