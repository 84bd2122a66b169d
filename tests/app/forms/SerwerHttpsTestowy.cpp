/*
 * Runs the HTTPS server script as a child process for tests, keeping the certificate, its key, the
 * routes as JSON and the script's request log in one temporary folder. The constructor writes
 * those files, starts the script and records its port. adres() and zapytania() read back the
 * address and that log, and the destructor stops the process.
 */
#include "SerwerHttpsTestowy.h"

#include "support/SerwerLoopback.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QJsonDocument>

SerwerHttpsTestowy::SerwerHttpsTestowy(const QJsonObject &trasy, int maxZapytan)
{
    const QString cert = plikCA();
    const QString klucz = m_katalog.filePath(QStringLiteral("key.pem"));
    const QString plikTras = m_katalog.filePath(QStringLiteral("routes.json"));
    // When the certificate cannot be made, the script is never started and m_port stays 0, so
    // dziala() reports false.
    if (!SerwerLoopback::zrobCertyfikat(cert, klucz))
        return;
    TestSupport::writeAll(plikTras, QJsonDocument(trasy).toJson());

    m_port = SerwerLoopback::uruchom(m_proces,
                                     QStringLiteral("https_file_server.py"),
                                     {QStringLiteral("--cert"),
                                      cert,
                                      QStringLiteral("--key"),
                                      klucz,
                                      QStringLiteral("--routes"),
                                      plikTras,
                                      QStringLiteral("--log"),
                                      m_katalog.filePath(QStringLiteral("requests.log")),
                                      QStringLiteral("--max-requests"),
                                      QString::number(maxZapytan)});
}

SerwerHttpsTestowy::~SerwerHttpsTestowy()
{
    // Only a running process is killed, and the wait is bounded by kCzekanieMs, so a hung script
    // cannot hold up the test's end.
    if (m_proces.state() != QProcess::NotRunning) {
        m_proces.kill();
        m_proces.waitForFinished(TestSupport::kCzekanieMs);
    }
}

QString SerwerHttpsTestowy::adres() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_port);
}

QStringList SerwerHttpsTestowy::zapytania() const
{
    QFile log(m_katalog.filePath(QStringLiteral("requests.log")));
    // If the script has not yet written a log, the file is missing and the list is empty.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
