/*
 * Runs tests/fakes/fake_p1.py under python3 as a child process for one test. It is given a JSON
 * routes file, the test PKI's CA and a certificate and key, a capture folder in its own temporary
 * directory, a request limit and a lifetime. The constructor learns the port from the server's
 * first line, "PORT n". Later "ZAPYTANIE k" lines call the przyZapytaniu reaction, and saved
 * requests are read back from the capture folder as request_k.xml and request_k.json.
 */
#include "support/FakeP1Serwer.h"

#include "support/TestowePki.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QJsonDocument>

namespace {

// The server ends after its requests or with the test program; its own limit only ends one left
// behind otherwise, so it is longer than any test may run.
constexpr int kZycieSerweraSek = 3600;

} // namespace

FakeP1Serwer::FakeP1Serwer(const Opcje &opcje)
    : m_maksZapytan(opcje.maksZapytan)
{
    QJsonObject trasy;
    for (auto it = opcje.trasy.begin(); it != opcje.trasy.end(); ++it) {
        trasy.insert(it.key(), it.value());
    }
    const QString plikTras = m_dir.filePath(QStringLiteral("routes.json"));
    TestSupport::writeAll(plikTras, QJsonDocument(trasy).toJson());
    // obcyCertyfikat serves the "rogue" certificate and key pair instead of the "server" pair.
    const QString serwer = opcje.obcyCertyfikat ? QStringLiteral("rogue") : QStringLiteral("server");
    QStringList args{TestSupport::fakesPath(QStringLiteral("fake_p1.py")),
                     QStringLiteral("--ca"),
                     TestowePki::plik(QStringLiteral("ca.pem")),
                     QStringLiteral("--cert"),
                     TestowePki::plik(serwer + QStringLiteral(".pem")),
                     QStringLiteral("--key"),
                     TestowePki::plik(serwer + QStringLiteral(".key")),
                     QStringLiteral("--routes"),
                     plikTras,
                     QStringLiteral("--capture"),
                     m_dir.filePath(QStringLiteral("capture")),
                     QStringLiteral("--max-requests"),
                     QString::number(opcje.maksZapytan),
                     QStringLiteral("--timeout"),
                     QString::number(kZycieSerweraSek)};
    if (opcje.weryfikujKoperte) {
        args << QStringLiteral("--verify-cert") << TestowePki::plik(QStringLiteral("wss.pem"));
    }
    m_proces.start(QStringLiteral("python3"), args);
    // With no line within kCzekanieMs, or a first line not starting "PORT ", m_port stays 0 and
    // dziala() is false; "PORT 8443" gives 8443 through mid(5).
    if (m_proces.waitForReadyRead(TestSupport::kCzekanieMs)) {
        const QByteArray linia = m_proces.readLine().trimmed();
        if (linia.startsWith("PORT ")) {
            m_port = linia.mid(5).toInt();
        }
    }
    // Connected after the port line is read, so that line never reaches the reaction; only whole
    // lines are handled, and "ZAPYTANIE 3" calls the reaction with 3.
    QObject::connect(&m_proces, &QProcess::readyReadStandardOutput, [this] {
        while (m_proces.canReadLine()) {
            const QByteArray linia = m_proces.readLine().trimmed();
            if (linia.startsWith("ZAPYTANIE ") && m_przyZapytaniu) {
                m_przyZapytaniu(linia.mid(10).toInt());
            }
        }
    });
}

FakeP1Serwer::~FakeP1Serwer()
{
    // A server that already ended by itself after its last request is not killed.
    if (m_proces.state() != QProcess::NotRunning) {
        m_proces.kill();
        m_proces.waitForFinished(TestSupport::kCzekanieMs);
    }
}

// The wait for the process to end happens only once the limit is reached; the count is then taken
// afresh.
int FakeP1Serwer::zakoncz()
{
    // With fewer requests saved none is coming: the exchange that would send it is over.
    if (liczbaZapytan() >= m_maksZapytan)
        m_proces.waitForFinished(TestSupport::kCzekanieMs);
    return liczbaZapytan();
}

int FakeP1Serwer::liczbaZapytan() const
{
    // Only the JSON metadata files are counted, one per saved request.
    return int(QDir(m_dir.filePath(QStringLiteral("capture"))).entryList({QStringLiteral("request_*.json")}).size());
}

QByteArray FakeP1Serwer::koperta(int k) const
{
    return TestSupport::readAll(m_dir.filePath(QStringLiteral("capture/request_%1.xml").arg(k)));
}

QJsonObject FakeP1Serwer::meta(int k) const
{
    return QJsonDocument::fromJson(
               TestSupport::readAll(m_dir.filePath(QStringLiteral("capture/request_%1.json").arg(k))))
        .object();
}
