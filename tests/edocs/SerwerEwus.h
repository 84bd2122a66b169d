#pragma once

#include "data/Konfiguracja.h"
#include "support/SerwerLoopback.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Answers of the eWUŚ service for the client's tests.
namespace EwusTestowy {

// Session id and token that odpowiedzLogowania puts into the session and authToken header
// elements; a test can compare what the client sends on later requests with these same constants.
inline const QString kSesja = QStringLiteral("0123456789abcdef0123456789ABCDEF");
inline const QString kToken = QStringLiteral("tok_0123456789abcdefgh");

// Login answer with kSesja and kToken in its header; it takes no arguments, so every call returns
// identical bytes.
inline QByteArray odpowiedzLogowania()
{
    return QStringLiteral(
               "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Header>"
               "<ns1:session id=\"%1\" xmlns:ns1=\"http://xml.kamsoft.pl/ws/common\"/>"
               "<ns1:authToken id=\"%2\" xmlns:ns1=\"http://xml.kamsoft.pl/ws/common\"/></soapenv:Header>"
               "<soapenv:Body><ns1:loginReturn xmlns:ns1=\"http://xml.kamsoft.pl/ws/kaas/login_types\">[000] "
               "U&amp;#380;ytkownik zosta&amp;#322; zalogowany.</ns1:loginReturn></soapenv:Body></soapenv:Envelope>")
        .arg(kSesja, kToken)
        .toUtf8();
}

// QString::arg with several arguments fills placeholders by number: id goes into %1, raw attribute
// text on status_cwu_odp (pass an empty string to drop it); cwu into %2; ozn into %3, raw
// attribute text on status_ubezp; and ubezp into %4, that element's text. ozn and ubezp are
// therefore filled in the reverse of their parameter order. Substitution is a single pass, so a
// value that contains %2 is not expanded again.
inline QByteArray odpowiedzSprawdzenia(const QString &cwu, const QString &ubezp, const QString &ozn,
                                       const QString &id = QStringLiteral("id_operacji=\"2OP-77\""))
{
    return QStringLiteral(
               "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
               "<ns3:executeServiceReturn xmlns:ns3=\"http://xml.kamsoft.pl/ws/broker\"><ns3:payload><ns3:textload>"
               "<ns2:status_cwu_odp data_czas_operacji=\"2026-12-13T10:00:00\" %1 "
               "xmlns:ns2=\"http://xml.kamsoft.pl/ws/broker/ewus/status_cwu/v5\"><ns2:status_cwu>%2</ns2:status_cwu>"
               "<ns2:pacjent><ns2:status_ubezp %3>%4</ns2:status_ubezp><ns2:dane_pacjenta><ns2:imie>Jan</ns2:imie>"
               "<ns2:nazwisko>Ko&amp;#378;la</ns2:nazwisko></ns2:dane_pacjenta><ns2:informacje_dodatkowe>"
               "<ns2:informacja kod=\"UBEZP\" poziom=\"I\" wartosc=\"Ubezpieczony\"/>"
               "<ns2:informacja kod=\"DN\" poziom=\"I\" wartosc=\"Do 18 lat\"/></ns2:informacje_dodatkowe>"
               "</ns2:pacjent></ns2:status_cwu_odp></ns3:textload></ns3:payload></ns3:executeServiceReturn>"
               "</soapenv:Body></soapenv:Envelope>")
        .arg(id, cwu, ozn, ubezp)
        .toUtf8();
}

// SOAP fault with wyjatki as faultcode and tekst as faultstring, both inserted as raw text; the
// word Fault in it makes uruchom serve this answer with HTTP status 500.
inline QByteArray usterka(const QString &wyjatki, const QString &tekst = QStringLiteral("opis b&amp;#322;&amp;#281;du"))
{
    return QStringLiteral("<soapenv:Envelope><soapenv:Body><soapenv:Fault><faultcode>%1</faultcode>"
                          "<faultstring>%2</faultstring></soapenv:Fault></soapenv:Body></soapenv:Envelope>")
        .arg(wyjatki, tekst)
        .toUtf8();
}

} // namespace EwusTestowy

// tests/fakes/fake_ewus.py on 127.0.0.1 with a self-signed certificate made at run time by the
// openssl command line; a client trusts it through its extra CA setting, plikCA().
class SerwerEwus
{
public:
    SerwerEwus() = default;
    SerwerEwus(const SerwerEwus &) = delete;
    SerwerEwus &operator=(const SerwerEwus &) = delete;
    // Kills a server that is still running and waits up to TestSupport::kCzekanieMs. This body
    // runs before the members are destroyed, so the process stops before katalog_ deletes the
    // certificate, scenario and log it uses.
    ~SerwerEwus()
    {
        if (serwer_.state() != QProcess::NotRunning) {
            serwer_.kill();
            serwer_.waitForFinished(TestSupport::kCzekanieMs);
        }
    }

    // Starts the server on the answers, given in turn; the address of the service ("https://
    // 127.0.0.1:<port>"), empty when it did not start.
    QString uruchom(const QList<QByteArray> &scenariusz)
    {
        // Certificate and key live in katalog_, so each SerwerEwus gets its own pair, removed with
        // the object.
        const QString cert = katalog_.filePath(QStringLiteral("cert.pem"));
        const QString klucz = katalog_.filePath(QStringLiteral("key.pem"));
        if (!SerwerLoopback::zrobCertyfikat(cert, klucz))
            return QString();
        // Scenario entries keep the order of scenariusz. The status comes from a plain byte
        // search: any answer holding Fault anywhere gets 500, every other answer gets 200. A
        // normal answer whose text happens to contain that word would also get 500.
        QJsonArray odpowiedzi;
        for (const QByteArray &o : scenariusz) {
            const int status = o.contains("Fault") ? 500 : 200;
            odpowiedzi.append(QJsonObject{{"status", status}, {"body", QString::fromUtf8(o)}});
        }
        const QString plikScenariusza = katalog_.filePath(QStringLiteral("scenario.json"));
        if (!TestSupport::writeAll(plikScenariusza, QJsonDocument(odpowiedzi).toJson()))
            return QString();
        // Passes the certificate, key, scenario and the log path that zapytania reads later; a
        // port of zero or less means the start failed.
        const int port = SerwerLoopback::uruchom(serwer_,
                                                 QStringLiteral("fake_ewus.py"),
                                                 {QStringLiteral("--cert"),
                                                  cert,
                                                  QStringLiteral("--key"),
                                                  klucz,
                                                  QStringLiteral("--scenario"),
                                                  plikScenariusza,
                                                  QStringLiteral("--log"),
                                                  katalog_.filePath(QStringLiteral("requests.log"))});
        if (port <= 0)
            return QString();
        // Set only once the port is known, so plikCA stays empty whenever uruchom returned an
        // empty address.
        plikCA_ = cert;
        return QStringLiteral("https://127.0.0.1:%1").arg(port);
    }

    // The server's certificate, for the client's extra CA setting; empty before it runs.
    const QString &plikCA() const { return plikCA_; }

    // The requests the server took, one JSON object each (path, content_type, soapaction, body,
    // xml_ok).
    QList<QJsonObject> zapytania() const
    {
        // Each non-empty line is one JSON object. A missing or unreadable log gives an empty list.
        // A line that does not parse gives an empty object, so the number of entries still matches
        // the number of non-empty lines.
        QFile log(katalog_.filePath(QStringLiteral("requests.log")));
        QList<QJsonObject> wynik;
        if (log.open(QIODevice::ReadOnly)) {
            for (const QByteArray &linia : log.readAll().split('\n'))
                if (!linia.isEmpty())
                    wynik << QJsonDocument::fromJson(linia).object();
        }
        return wynik;
    }

private:
    // Owns every file the server uses; it is removed with its contents when the object is
    // destroyed.
    QTemporaryDir katalog_;
    QProcess serwer_;
    QString plikCA_;
};
