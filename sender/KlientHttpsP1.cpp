#include "sender/KlientHttpsP1.h"

#include "sender/Certyfikat.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <QFile>

namespace {

size_t zbierz(char *ptr, size_t size, size_t nmemb, void *userdata)
{
    static_cast<QByteArray *>(userdata)->append(ptr, qsizetype(size * nmemb));
    return size * nmemb;
}

// Adds the certificates of the extra CA file to the store that already holds the system CAs.
CURLcode dodajCA(CURL *, void *sslctx, void *userdata)
{
    const QByteArray *pem = static_cast<const QByteArray *>(userdata);
    X509_STORE *store = SSL_CTX_get_cert_store(static_cast<SSL_CTX *>(sslctx));
    BIO *bio = BIO_new_mem_buf(pem->constData(), int(pem->size()));
    while (X509 *cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, cert);
        X509_free(cert);
    }
    BIO_free(bio);
    return CURLE_OK;
}

} // namespace

void KlientHttpsP1::ustawLimityCzasu(int polaczenieSek, int calkowitySek)
{
    m_polaczenieSek = polaczenieSek;
    m_calkowitySek = calkowitySek;
}

bool KlientHttpsP1::ustawCertyfikatKlienta(const Certyfikat &cert)
{
    m_blad.clear();
    if (!cert.wczytany()) {
        m_blad = QStringLiteral("Certyfikat TLS nie ma klucza prywatnego");
        return false;
    }
    m_certPem = cert.certPem();
    m_kluczPem = cert.kluczPem();
    return true;
}

OdpowiedzHttps KlientHttpsP1::post(const QString &host, const QString &sciezka,
                                   const QList<QPair<QByteArray, QByteArray>> &naglowki, const QByteArray &tresc) const
{
    static const bool zainicjowany = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    OdpowiedzHttps w;
    CURL *curl = zainicjowany ? curl_easy_init() : nullptr;
    if (!curl) {
        w.blad = QStringLiteral("Nie można uruchomić klienta HTTPS");
        w.powodBleduPolaczenia = CURLE_FAILED_INIT;
        return w;
    }
    QByteArray dodatkoweCA;
    if (!m_plikCA.isEmpty()) {
        QFile f(m_plikCA);
        if (f.open(QIODevice::ReadOnly)) {
            dodatkoweCA = f.readAll();
        }
    }
    const QByteArray url = "https://" + host.toUtf8() + sciezka.toUtf8();
    curl_slist *lista = nullptr;
    for (const auto &n : naglowki) {
        lista = curl_slist_append(lista, n.first + ": " + n.second);
    }
    lista = curl_slist_append(lista, "Expect:");
    char bufor[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, tresc.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(tresc.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, lista);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_polaczenieSek));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(m_calkowitySek));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, bufor);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, zbierz);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &w.tresc);
    if (!dodatkoweCA.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, dodajCA);
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &dodatkoweCA);
    }
    if (!m_certPem.isEmpty()) {
        curl_blob cert{const_cast<char *>(m_certPem.constData()), size_t(m_certPem.size()), CURL_BLOB_COPY};
        curl_blob klucz{const_cast<char *>(m_kluczPem.constData()), size_t(m_kluczPem.size()), CURL_BLOB_COPY};
        curl_easy_setopt(curl, CURLOPT_SSLCERT_BLOB, &cert);
        curl_easy_setopt(curl, CURLOPT_SSLCERTTYPE, "PEM");
        curl_easy_setopt(curl, CURLOPT_SSLKEY_BLOB, &klucz);
        curl_easy_setopt(curl, CURLOPT_SSLKEYTYPE, "PEM");
    }
    const CURLcode rc = curl_easy_perform(curl);
    w.powodBleduPolaczenia = int(rc);
    if (rc == CURLE_OK) {
        w.ok = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &w.kodHttp);
    } else {
        w.tresc.clear();
        w.blad =
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(bufor[0] ? bufor : curl_easy_strerror(rc))).arg(int(rc));
    }
    curl_slist_free_all(lista);
    curl_easy_cleanup(curl);
    return w;
}
