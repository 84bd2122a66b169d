/*
 * Performs HTTPS GET requests with libcurl, sending body bytes to a sink callback that each public
 * method chooses. pobierz configures one easy handle and shares a Transfer context with the write
 * and progress callbacks. wykonaj then drives the handle through a multi handle while pumping Qt
 * events. The result combines the curl code, the HTTP status and whether the sink refused data.
 */
#include "edocs/KlientHttps.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QIODevice>

#include <curl/curl.h>

// Process-wide settings read at each request; a change affects only later calls.
QString KlientHttps::PlikCA;
int KlientHttps::CzasPolaczenia = 20;
int KlientHttps::CzasBezczynnosci = 60;

namespace {

using Ujscie = std::function<bool(const char *dane, size_t ile)>;

// Context handed to both callbacks; it lives on pobierz's stack for the whole transfer.
struct Transfer {
    CURL *easy = nullptr;
    Ujscie ujscie;
    KlientHttps::Postep postep;
    bool bladZapisu = false;
};

long kodOdpowiedzi(CURL *easy)
{
    long kod = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &kod);
    return kod;
}

// Returning fewer bytes than given makes libcurl abort with a write error. Returning the full
// count for a non-200 answer discards it without failing.
size_t piszDane(char *dane, size_t rozmiar, size_t ile, void *kontekst)
{
    auto *t = static_cast<Transfer *>(kontekst);
    const size_t bajty = rozmiar * ile;
    // Only the body of a 200 answer is kept; an error page is read and dropped.
    if (kodOdpowiedzi(t->easy) != 200)
        return bajty;
    if (!t->ujscie(dane, bajty)) {
        t->bladZapisu = true;
        return 0;
    }
    return bajty;
}

// A non-zero return would abort the transfer, so this callback only reports. A total of 0 means
// the size is unknown and is passed on as -1.
int postepDanych(void *kontekst, curl_off_t total, curl_off_t pobrano, curl_off_t, curl_off_t)
{
    auto *t = static_cast<Transfer *>(kontekst);
    if (t->postep)
        t->postep(qint64(pobrano), total > 0 ? qint64(total) : -1);
    return 0;
}

void inicjujCurl()
{
    // The function-local static runs curl_global_init once, on first use; its result is not
    // checked further.
    static const bool gotowe = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(gotowe);
}

// Runs the transfer with the multi interface so the Qt event loop keeps turning while it waits.
CURLcode wykonaj(CURL *easy)
{
    CURLM *multi = curl_multi_init();
    curl_multi_add_handle(multi, easy);
    int trwa = 1;
    CURLcode wynik = CURLE_FAILED_INIT;
    // Waits up to 30 ms for socket activity, then processes pending Qt events for up to 20 ms. A
    // multi error stops the loop, and the result stays CURLE_FAILED_INIT unless a done message is
    // found below.
    while (trwa) {
        if (curl_multi_perform(multi, &trwa) != CURLM_OK)
            break;
        if (trwa) {
            curl_multi_poll(multi, nullptr, 0, 30, nullptr);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
    int pozostalo = 0;
    // Only the done message for this easy handle sets the result.
    while (CURLMsg *msg = curl_multi_info_read(multi, &pozostalo)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy)
            wynik = msg->data.result;
    }
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    return wynik;
}

KlientHttps::Wynik pobierz(const QString &url, const Ujscie &ujscie, const KlientHttps::Postep &postep, int maxCzas)
{
    inicjujCurl();
    KlientHttps::Wynik wynik;
    CURL *easy = curl_easy_init();
    // Without a handle the result is status 0 and incomplete.
    if (!easy)
        return wynik;
    Transfer t{easy, ujscie, postep};
    const QByteArray adres = url.toUtf8();
    const QByteArray plikCA = KlientHttps::PlikCA.toLocal8Bit();
    curl_slist *naglowki = curl_slist_append(nullptr, "Accept: text/html, */*");

    curl_easy_setopt(easy, CURLOPT_URL, adres.constData());
    // Only https URLs are allowed, and both the peer certificate and the host name are verified.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!plikCA.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, plikCA.constData());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, naglowki);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Kardelo");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, long(KlientHttps::CzasPolaczenia));
    // A transfer staying below 1 byte/s for CzasBezczynnosci seconds is cut; the overall timeout
    // is set only when maxCzas is positive.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(KlientHttps::CzasBezczynnosci));
    if (maxCzas > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, long(maxCzas));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, piszDane);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, postepDanych);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    // libcurl skips the progress callback unless this is turned off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    const CURLcode kod = wykonaj(easy);
    wynik.kodHttp = kodOdpowiedzi(easy);
    // Complete only when curl succeeded, the status is 200 and the sink took every chunk.
    wynik.kompletny = kod == CURLE_OK && wynik.kodHttp == 200 && !t.bladZapisu;

    curl_slist_free_all(naglowki);
    curl_easy_cleanup(easy);
    return wynik;
}

} // namespace

KlientHttps::Wynik KlientHttps::Pobierz(const QString &url, QIODevice *cel, const Postep &postep, int maxCzas)
{
    // A short write to cel counts as a refusal by the sink and aborts the transfer.
    return pobierz(
        url,
        [cel](const char *dane, size_t ile) { return cel->write(dane, qint64(ile)) == qint64(ile); },
        postep,
        maxCzas);
}

KlientHttps::Wynik KlientHttps::PobierzTekst(const QString &url, QByteArray *tresc, int maxCzas, qint64 maxRozmiar)
{
    tresc->clear();
    return pobierz(
        url,
        [tresc, maxRozmiar](const char *dane, size_t ile) {
            // Refuses a chunk that would push the buffer past maxRozmiar, which aborts the
            // transfer. With the default 64 KiB, a 60 KiB buffer rejects a 5 KiB chunk; the
            // partial data stays in tresc and the result is incomplete.
            if (tresc->size() + qint64(ile) > maxRozmiar)
                return false;
            tresc->append(dane, qsizetype(ile));
            return true;
        },
        {},
        maxCzas);
}
