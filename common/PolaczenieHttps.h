#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>

// One HTTPS request and its answer.
struct ZadanieHttps {
    QByteArray metoda = "GET"; // "GET" or "POST"
    QByteArray url;            // "https://host[:port]/path?query"; no other scheme is accepted
    QList<QPair<QByteArray, QByteArray>> naglowki;
    QByteArray tresc; // body of a POST, sent as it is
    // Called once the connection is up (TLS done), right before the request goes out; once per request, on
    // the thread that runs the transfer while the caller waits. A failure stops the transfer with nothing
    // sent: the answer is then `przerwanePrzedWyslaniem`, with this reason as its `blad`.
    std::function<Rezultat<>()> przedWyslaniem;
};

struct OdpowiedzHttps {
    bool ok = false; // an answer was received in full (any HTTP status)
    long kodHttp = 0;
    // The body; after a failure, what had arrived before it (at most the body cap), so an answer cut short
    // can still be read.
    QByteArray tresc;
    int powodBleduPolaczenia = 0; // libcurl's result code, 0 when the request went through
    QString blad;                 // Polish text of the failure, empty on success
    bool zaDuza = false;          // the body passed the body cap; `tresc` then holds its first bytes up to it
    bool anulowane = false;       // stopped by anuluj() or the progress callback
    // ZadanieHttps::przedWyslaniem failed: the request did not go out.
    bool przerwanePrzedWyslaniem = false;
    // The whole request went out before the transfer ended: after a failure the server may have acted on
    // it although no answer came back.
    bool wyslane = false;
};

// A small HTTPS client over libcurl, shared by both programs. It always verifies the server: peer and
// host name are checked against the system CA store plus an optional extra CA file. It never follows
// redirects, speaks HTTPS only, and keeps at most `limitTresci` bytes of an answer.
//
// Usage: set the options, then call wykonaj() (blocking, any thread) or wykonajZPetla() (from the GUI
// thread: the transfer runs on a worker thread while the installed waiting routine keeps windows
// painting and holds user input back). One object runs one request at a time; anuluj() may be called
// from any thread.
class PolaczenieHttps
{
public:
    // Progress: bytes received so far and the expected total (0 when unknown). Called on the thread that
    // runs the transfer; returning false cancels it.
    using Postep = std::function<bool(qint64 pobrane, qint64 calosc)>;
    // Receives the body piece by piece instead of `OdpowiedzHttps::tresc`; false stops the transfer.
    using Ujscie = std::function<bool(const char *dane, qint64 ile)>;
    // How the GUI thread waits for a transfer: runs `praca` on a worker thread, handing it a thread-safe
    // progress report (or none), and returns once it has finished.
    using Oczekiwanie = std::function<void(const std::function<void(const Postep &raport)> &praca)>;

    // Installs the waiting routine of wykonajZPetla() (the program's modal busy window); an empty one
    // restores the default, a local event loop that holds user input back.
    static void ustawOczekiwanie(Oczekiwanie oczekiwanie);

    static constexpr qint64 kDomyslnyLimitTresci = 32 * 1024 * 1024;
    static constexpr qint64 kMaksRozmiarPlikuCA = 1024 * 1024;

    // Client certificate and its unencrypted private key, both PEM; empty texts send none.
    void ustawCertyfikatKlienta(const QByteArray &certPem, const QByteArray &kluczPem);
    // PEM file with CA certificates trusted beside the system ones; empty: none. A file that cannot be
    // read fails the request with the system's reason, before any connection.
    void ustawPlikCA(const QString &plik) { m_plikCA = plik; }
    void ustawLimityCzasu(int polaczenieSek, int calkowitySek);
    // Seconds a transfer may stay below 1 byte/s before it is cut; 0: no such limit.
    void ustawLimitBezczynnosci(int sek) { m_bezczynnoscSek = sek; }
    void ustawLimitTresci(qint64 bajty) { m_limitTresci = bajty; }
    void ustawPostep(Postep postep) { m_postep = std::move(postep); }
    void ustawUjscie(Ujscie ujscie) { m_ujscie = std::move(ujscie); }

    void anuluj() { m_anuluj = true; }

    OdpowiedzHttps wykonaj(const ZadanieHttps &zadanie);
    OdpowiedzHttps wykonajZPetla(const ZadanieHttps &zadanie);

    // The Polish text of a body cap failure, naming the cap.
    static QString bladRozmiaru(qint64 limit);
    // The Polish words for a libcurl result code; a code without words of its own gets a general text
    // with its number. bladSystemu, the errno of a failed connect, tells a refused connection from an
    // unreachable server. A failed request's `blad` is these words with the library's own text in brackets.
    static QString opisKoduCurl(int kod, int bladSystemu = 0);

private:
    QString m_plikCA;
    QByteArray m_certPem;
    QByteArray m_kluczPem;
    int m_polaczenieSek = 30;
    int m_calkowitySek = 120; // 0: no limit on the whole transfer
    int m_bezczynnoscSek = 0;
    qint64 m_limitTresci = kDomyslnyLimitTresci;
    Postep m_postep;
    Ujscie m_ujscie;
    std::atomic<bool> m_anuluj = false;
};
