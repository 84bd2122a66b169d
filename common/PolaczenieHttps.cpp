/*
 * Runs one HTTPS request through libcurl's easy interface. wykonaj builds a Transfer record on its
 * own stack and hands its address to the write, progress and prerequest callbacks. That record
 * points at the answer buffer, the object's sink, progress hook and cancel flag, and the request's
 * pre-send hook; the callbacks record there a body past the cap, a cancellation and a pre-send
 * failure. After curl_easy_perform, wykonaj turns the libcurl code and these flags into an
 * OdpowiedzHttps with Polish text. On the application's thread, wykonajZPetla runs wykonaj on a
 * worker inside the installed waiting routine.
 */
#include "common/PolaczenieHttps.h"

#include "common/OdczytPliku.h"
#include "common/Rezultat.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <thread>

namespace {

// State shared by the callbacks of one curl_easy_perform; it lives on wykonaj's stack, so every
// pointer handed to libcurl is valid only during that call.
struct Transfer {
    QByteArray *tresc = nullptr;
    const PolaczenieHttps::Ujscie *ujscie = nullptr;
    qint64 limit = 0;
    // Bytes kept so far, never more than limit; bytes refused past the cap are not counted.
    qint64 odebrane = 0;
    bool zaDuza = false;
    const PolaczenieHttps::Postep *postep = nullptr;
    const std::atomic<bool> *anuluj = nullptr;
    bool anulowane = false;
    // Read only by gotowDoWyslania, which wykonaj installs only when the request's hook is set.
    const std::function<Rezultat<>()> *przedWyslaniem = nullptr;
    bool przedWyslaniemWykonane = false;
    QString bladPrzedWyslaniem = QString();
};

// With a sink set, the bytes go to it and tresc stays empty; a false from the sink makes zbierz
// return 0, which ends the transfer with CURLE_WRITE_ERROR while zaDuza stays false.
bool przyjmij(Transfer *t, const char *dane, qint64 ile)
{
    if (*t->ujscie) {
        return (*t->ujscie)(dane, ile);
    }
    t->tresc->append(dane, qsizetype(ile));
    return true;
}

size_t zbierz(char *ptr, size_t size, size_t nmemb, void *userdata)
{
    auto *t = static_cast<Transfer *>(userdata);
    const qint64 n = qint64(size * nmemb);
    // What fits under the cap is kept even when the rest does not: the start of an answer may hold all
    // that matters.
    const qint64 miesci = qMin(n, t->limit - t->odebrane);
    // Example: limit 100, odebrane 90, a 20-byte piece gives miesci 10; those 10 bytes are kept,
    // odebrane becomes 100 and the piece is refused below. Once odebrane equals limit, miesci is 0
    // and nothing is passed on.
    if (miesci > 0 && !przyjmij(t, ptr, miesci)) {
        return 0;
    }
    t->odebrane += miesci;
    if (miesci < n) {
        // Returning less than given stops the transfer with CURLE_WRITE_ERROR.
        t->zaDuza = true;
        return 0;
    }
    return size * nmemb;
}

int postep(void *userdata, curl_off_t calosc, curl_off_t pobrane, curl_off_t, curl_off_t)
{
    auto *t = static_cast<Transfer *>(userdata);
    // The cancel flag is checked before the hook, so a hook is not asked once anuluj() has been
    // called; a nonzero return ends the transfer with CURLE_ABORTED_BY_CALLBACK.
    if (*t->anuluj || (*t->postep && !(*t->postep)(qint64(pobrane), qint64(calosc)))) {
        t->anulowane = true;
        return 1;
    }
    return 0;
}

// libcurl calls it once connected, before each request it sends; the request's own hook runs only the
// first time, and its failure holds back every request of the transfer.
int gotowDoWyslania(void *userdata, char *, char *, int, int)
{
    auto *t = static_cast<Transfer *>(userdata);
    if (!t->przedWyslaniemWykonane) {
        t->przedWyslaniemWykonane = true;
        if (const Rezultat<> gotowe = (*t->przedWyslaniem)(); !gotowe) {
            t->bladPrzedWyslaniem = gotowe.blad();
        }
    }
    // An empty reason means the hook succeeded: Rezultat stops the program on a failure built with
    // a blank reason, so a failure always leaves text here.
    return t->bladPrzedWyslaniem.isEmpty() ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

// Adds the certificates of the extra CA file to the store that already holds the system CAs.
CURLcode dodajCA(CURL *, void *sslctx, void *userdata)
{
    const QByteArray *pem = static_cast<const QByteArray *>(userdata);
    X509_STORE *store = SSL_CTX_get_cert_store(static_cast<SSL_CTX *>(sslctx));
    BIO *bio = BIO_new_mem_buf(pem->constData(), int(pem->size()));
    // The loop ends at the first block PEM_read_bio_X509 cannot read; X509_STORE_add_cert takes
    // its own reference, so the local one is freed at once.
    while (X509 *cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, cert);
        X509_free(cert);
    }
    BIO_free(bio);
    return CURLE_OK;
}

// The system CAs as OpenSSL's hashed folder: the one issuer a server needs is read on demand, where the
// bundle file would parse every certificate of the system on every connection. Empty when there is none.
QByteArray folderCaSystemu()
{
    // The folder is looked up once per process; the static's initialisation is thread-safe, so
    // workers may call this at the same time.
    static const QByteArray folder = [] {
        const QByteArray f = X509_get_default_cert_dir();
        return QFileInfo(QString::fromLocal8Bit(f)).isDir() ? f : QByteArray();
    }();
    return folder;
}

bool zainicjujCurl()
{
    // curl_global_init runs once and its result is kept, so a failed init is not retried and every
    // later request fails with CURLE_FAILED_INIT.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

// The extra CA file; a folder, an unreadable or an oversized file is told with its reason rather than
// left out.
Rezultat<QByteArray> czytajCA(const QString &plik)
{
    // No extra CA file counts as success with empty bytes, so wykonaj installs no SSL context
    // callback.
    if (plik.isEmpty())
        return QByteArray();
    return OdczytPliku::Czytaj(plik, PolaczenieHttps::kMaksRozmiarPlikuCA);
}

// The default wait: the worker runs while a local event loop repaints windows and holds user input back.
void czekajWPetli(const std::function<void(const PolaczenieHttps::Postep &)> &praca)
{
    // The quit is queued to the loop's thread, so a worker that finishes before exec() starts
    // still ends the loop as soon as it runs; praca gets an empty report, so no progress is
    // chained.
    QEventLoop petla;
    std::thread watek([&] {
        praca({});
        QMetaObject::invokeMethod(&petla, &QEventLoop::quit, Qt::QueuedConnection);
    });
    petla.exec(QEventLoop::ExcludeUserInputEvents);
    watek.join();
}

PolaczenieHttps::Oczekiwanie &oczekiwanie()
{
    static PolaczenieHttps::Oczekiwanie o = czekajWPetli;
    return o;
}

} // namespace

void PolaczenieHttps::ustawOczekiwanie(Oczekiwanie o)
{
    // An empty routine brings back the default rather than leaving one that cannot be called.
    oczekiwanie() = o ? std::move(o) : Oczekiwanie(czekajWPetli);
}

void PolaczenieHttps::ustawCertyfikatKlienta(const QByteArray &certPem, const QByteArray &kluczPem)
{
    m_certPem = certPem;
    m_kluczPem = kluczPem;
}

void PolaczenieHttps::ustawLimityCzasu(int polaczenieSek, int calkowitySek)
{
    m_polaczenieSek = polaczenieSek;
    m_calkowitySek = calkowitySek;
}

QString PolaczenieHttps::bladRozmiaru(qint64 limit)
{
    return QStringLiteral("Odpowiedź serwera jest większa niż %1 MiB (%2 bajtów) i została odrzucona")
        .arg(limit / (1024 * 1024))
        .arg(limit);
}

QString PolaczenieHttps::opisKoduCurl(int kod, int bladSystemu)
{
    switch (kod) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("Nieobsługiwany protokół: dozwolone są tylko adresy https://");
    case CURLE_FAILED_INIT:
        return QStringLiteral("Nie można uruchomić klienta HTTPS");
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("Błędny adres serwera");
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("Nie znaleziono serwera pośredniczącego (proxy)");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Nie znaleziono serwera o podanej nazwie");
    case CURLE_COULDNT_CONNECT:
        // bladSystemu is the errno that wykonaj reads through CURLINFO_OS_ERRNO.
        if (bladSystemu == ECONNREFUSED)
            return QStringLiteral("Serwer odrzucił połączenie");
        if (bladSystemu == EHOSTUNREACH || bladSystemu == ENETUNREACH)
            return QStringLiteral("Serwer jest nieosiągalny");
        return QStringLiteral("Nie można połączyć się z serwerem");
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("Niezrozumiała odpowiedź serwera");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("Serwer odmówił dostępu");
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return QStringLiteral("Błąd protokołu HTTP/2");
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("Serwer przerwał przesyłanie danych przed końcem");
    case CURLE_HTTP_RETURNED_ERROR:
        return QStringLiteral("Serwer odpowiedział kodem błędu HTTP");
    case CURLE_WRITE_ERROR:
        return QStringLiteral("Nie można zapisać odebranych danych (dysk lokalny)");
    case CURLE_UPLOAD_FAILED:
    case CURLE_SEND_ERROR:
        return QStringLiteral("Błąd wysyłania danych do serwera");
    case CURLE_READ_ERROR:
        return QStringLiteral("Nie można odczytać danych do wysłania");
    case CURLE_OUT_OF_MEMORY:
        return QStringLiteral("Brak pamięci");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Przekroczono czas oczekiwania na serwer");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Nie można nawiązać bezpiecznego połączenia (SSL/TLS) z serwerem");
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Przesyłanie danych zostało przerwane");
    case CURLE_TOO_MANY_REDIRECTS:
        return QStringLiteral("Zbyt wiele przekierowań");
    case CURLE_GOT_NOTHING:
        return QStringLiteral("Serwer nie odesłał żadnej odpowiedzi");
    case CURLE_RECV_ERROR:
        return QStringLiteral("Błąd odbierania danych z serwera");
    case CURLE_SSL_CERTPROBLEM:
        return QStringLiteral("Błędny certyfikat klienta lub jego klucz");
    case CURLE_SSL_CIPHER:
        return QStringLiteral("Nie można uzgodnić szyfrowania z serwerem");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("Certyfikat serwera nie jest zaufany: weryfikacja serwera nie powiodła się");
    case CURLE_BAD_CONTENT_ENCODING:
        return QStringLiteral("Nieznane kodowanie odpowiedzi serwera");
    case CURLE_FILESIZE_EXCEEDED:
        return QStringLiteral("Plik na serwerze jest za duży");
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Nie można odczytać pliku certyfikatów CA");
    case CURLE_SSL_ISSUER_ERROR:
        return QStringLiteral("Błędny wystawca certyfikatu serwera");
    case CURLE_SSL_CLIENTCERT:
        return QStringLiteral("Serwer odrzucił certyfikat klienta");
    case CURLE_PROXY:
        return QStringLiteral("Błąd serwera pośredniczącego (proxy)");
    default:
        return QStringLiteral("Błąd połączenia z serwerem nr %1").arg(kod);
    }
}

OdpowiedzHttps PolaczenieHttps::wykonaj(const ZadanieHttps &zadanie)
{
    OdpowiedzHttps w;
    // If the global init failed, no handle is made and the failure is reported like a failed
    // handle.
    CURL *curl = zainicjujCurl() ? curl_easy_init() : nullptr;
    if (!curl) {
        w.blad = opisKoduCurl(CURLE_FAILED_INIT);
        w.powodBleduPolaczenia = CURLE_FAILED_INIT;
        return w;
    }
    // The CA file is read again for each request, before any connection; its reader's reason is
    // reported under CURLE_SSL_CACERT_BADFILE.
    const Rezultat<QByteArray> plikCA = czytajCA(m_plikCA);
    if (!plikCA) {
        curl_easy_cleanup(curl);
        w.blad = plikCA.blad();
        w.powodBleduPolaczenia = CURLE_SSL_CACERT_BADFILE;
        return w;
    }
    // A reference into plikCA, which lives until wykonaj returns, so the pointer given to dodajCA
    // stays valid during perform.
    const QByteArray &dodatkoweCA = *plikCA;
    curl_slist *lista = nullptr;
    for (const auto &n : zadanie.naglowki) {
        lista = curl_slist_append(lista, n.first + ": " + n.second);
    }
    // An empty Expect header stops libcurl from adding Expect: 100-continue to a POST body.
    lista = curl_slist_append(lista, "Expect:");
    // Aggregate initialisation in field order; bladPrzedWyslaniem keeps its empty default.
    Transfer t{&w.tresc, &m_ujscie, m_limitTresci, 0, false, &m_postep, &m_anuluj, false, &zadanie.przedWyslaniem};
    char bufor[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, zadanie.url.constData());
    // Any other scheme fails with CURLE_UNSUPPORTED_PROTOCOL before connecting.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Any method other than "POST" is sent as a GET.
    if (zadanie.metoda == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl does not copy POSTFIELDS, so zadanie.tresc must stay unchanged until perform
        // returns.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, zadanie.tresc.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(zadanie.tresc.size()));
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, lista);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (const QByteArray folder = folderCaSystemu(); !folder.isEmpty()) {
        // Clearing CAINFO leaves the hashed folder, plus dodajCA's certificates, as the trusted
        // set.
        curl_easy_setopt(curl, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(curl, CURLOPT_CAPATH, folder.constData());
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_polaczenieSek));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(m_calkowitySek));
    // A transfer below 1 byte/s for that many seconds ends with CURLE_OPERATION_TIMEDOUT.
    if (m_bezczynnoscSek > 0) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(m_bezczynnoscSek));
    }
    // Keeps libcurl from using signals, which a transfer on a worker thread must not raise.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, bufor);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, zbierz);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // The xferinfo callback runs only with progress turned on, and it carries the cancel check.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, postep);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    if (zadanie.przedWyslaniem) {
        curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, gotowDoWyslania);
        curl_easy_setopt(curl, CURLOPT_PREREQDATA, &t);
    }
    if (!dodatkoweCA.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, dodajCA);
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &dodatkoweCA);
    }
    if (!m_certPem.isEmpty()) {
        // With CURL_BLOB_COPY libcurl copies the bytes, so these local structs may end before
        // perform.
        curl_blob cert{const_cast<char *>(m_certPem.constData()), size_t(m_certPem.size()), CURL_BLOB_COPY};
        curl_blob klucz{const_cast<char *>(m_kluczPem.constData()), size_t(m_kluczPem.size()), CURL_BLOB_COPY};
        curl_easy_setopt(curl, CURLOPT_SSLCERT_BLOB, &cert);
        curl_easy_setopt(curl, CURLOPT_SSLCERTTYPE, "PEM");
        curl_easy_setopt(curl, CURLOPT_SSLKEY_BLOB, &klucz);
        curl_easy_setopt(curl, CURLOPT_SSLKEYTYPE, "PEM");
    }
    const CURLcode rc = curl_easy_perform(curl);
    w.powodBleduPolaczenia = int(rc);
    w.zaDuza = t.zaDuza;
    w.anulowane = t.anulowane;
    long naglowki = 0;
    curl_off_t cialo = 0;
    curl_easy_getinfo(curl, CURLINFO_REQUEST_SIZE, &naglowki);
    curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &cialo);
    // Example: a POST with a 500-byte body of which 300 went out gives false; for a GET the body
    // size is 0, so any sent header counts as sent.
    w.wyslane = naglowki > 0 && cialo >= curl_off_t(zadanie.tresc.size());
    long bladSystemu = 0;
    curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &bladSystemu);
    // Any HTTP status counts as ok, since CURLOPT_FAILONERROR is left off.
    if (rc == CURLE_OK) {
        w.ok = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &w.kodHttp);
    } else if (!t.bladPrzedWyslaniem.isEmpty()) {
        w.przerwanePrzedWyslaniem = true;
        w.blad = t.bladPrzedWyslaniem;
    } else {
        // Otherwise the text reads as Polish words followed by libcurl's detail in brackets, taken
        // from the error buffer when filled, else curl_easy_strerror.
        w.blad = t.zaDuza ? bladRozmiaru(m_limitTresci)
                          : QStringLiteral("%1 (%2)").arg(opisKoduCurl(rc, int(bladSystemu)),
                                                          QString::fromUtf8(bufor[0] ? bufor : curl_easy_strerror(rc)));
    }
    curl_slist_free_all(lista);
    curl_easy_cleanup(curl);
    return w;
}

OdpowiedzHttps PolaczenieHttps::wykonajZPetla(const ZadanieHttps &zadanie)
{
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application, or off its thread, the request runs blocking on the calling thread.
    if (!app || QThread::currentThread() != app->thread()) {
        return wykonaj(zadanie);
    }
    // The one-time libcurl init happens here, on the application's thread, before the worker
    // starts.
    zainicjujCurl();
    OdpowiedzHttps w;
    const Postep wlasny = m_postep;
    oczekiwanie()([&](const Postep &raport) {
        // The GUI thread waits meanwhile, so the worker may set the progress hook for this transfer.
        if (raport) {
            // The lambda holds references to wlasny and raport, valid only while praca runs. The
            // report comes first, then the object's own hook decides; with no own hook the
            // transfer goes on.
            m_postep = [&wlasny, &raport](qint64 pobrane, qint64 calosc) {
                raport(pobrane, calosc);
                return !wlasny || wlasny(pobrane, calosc);
            };
        }
        w = wykonaj(zadanie);
    });
    // The own hook is put back after the wait, whatever the transfer's outcome.
    m_postep = wlasny;
    return w;
}
