#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Plain HTTPS GET over libcurl for the maker's server, with peer and host verification and time
// limits. The transfer runs on the calling (GUI) thread; while it waits the Qt event loop keeps
// running, so windows repaint and a progress bar moves.
class KlientHttps
{
public:
    struct Wynik {
        long kodHttp = 0;       // HTTP status, 0 without an answer
        bool kompletny = false; // status 200 and the whole body received and stored
    };

    // total is -1 while the size is not known.
    using Postep = std::function<void(qint64 pobrano, qint64 total)>;

    // Extra CA bundle used instead of the system's trust store; empty = system certificates.
    // Holds the setting of the same meaning (tests point it at their own test CA).
    static QString PlikCA;
    // Seconds allowed to connect, and seconds a transfer may stall below 1 byte/s before it is cut.
    static int CzasPolaczenia;
    static int CzasBezczynnosci;

    // GET url; the body of a 200 answer is written to cel. maxCzas > 0 limits the whole call.
    static Wynik Pobierz(const QString &url, QIODevice *cel, const Postep &postep = {}, int maxCzas = 0);
    // GET url into memory (small answers: the version check); at most maxRozmiar bytes are kept.
    static Wynik PobierzTekst(const QString &url, QByteArray *tresc, int maxCzas, qint64 maxRozmiar = 64 * 1024);
};
