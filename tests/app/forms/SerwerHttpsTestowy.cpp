#include "SerwerHttpsTestowy.h"

#include "edocs/UstawieniaHttps.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QJsonDocument>

SerwerHttpsTestowy::SerwerHttpsTestowy(const QJsonObject &trasy, int maxZapytan)
{
    const QString cert = m_katalog.filePath(QStringLiteral("cert.pem"));
    const QString klucz = m_katalog.filePath(QStringLiteral("key.pem"));
    const QString plikTras = m_katalog.filePath(QStringLiteral("routes.json"));
    const int openssl = QProcess::execute(QStringLiteral("openssl"),
                                          {QStringLiteral("req"),
                                           QStringLiteral("-x509"),
                                           QStringLiteral("-newkey"),
                                           QStringLiteral("ec"),
                                           QStringLiteral("-pkeyopt"),
                                           QStringLiteral("ec_paramgen_curve:prime256v1"),
                                           QStringLiteral("-nodes"),
                                           QStringLiteral("-keyout"),
                                           klucz,
                                           QStringLiteral("-out"),
                                           cert,
                                           QStringLiteral("-days"),
                                           QStringLiteral("1"),
                                           QStringLiteral("-subj"),
                                           QStringLiteral("/CN=127.0.0.1"),
                                           QStringLiteral("-addext"),
                                           QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (openssl != 0)
        return;
    TestSupport::writeAll(plikTras, QJsonDocument(trasy).toJson());

    m_proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_proces.start(QStringLiteral("python3"),
                   {TestSupport::fakesPath(QStringLiteral("https_file_server.py")),
                    QStringLiteral("--cert"),
                    cert,
                    QStringLiteral("--key"),
                    klucz,
                    QStringLiteral("--routes"),
                    plikTras,
                    QStringLiteral("--log"),
                    m_katalog.filePath(QStringLiteral("requests.log")),
                    QStringLiteral("--max-requests"),
                    QString::number(maxZapytan),
                    QStringLiteral("--timeout"),
                    QStringLiteral("30")});
    if (!m_proces.waitForStarted(60000))
        return;
    while (!m_proces.canReadLine() && m_proces.waitForReadyRead(60000)) {
    }
    m_port = m_proces.readLine().trimmed().toInt();
    m_poprzedniCA = UstawieniaHttps::PlikCA;
    UstawieniaHttps::PlikCA = cert;
}

SerwerHttpsTestowy::~SerwerHttpsTestowy()
{
    UstawieniaHttps::PlikCA = m_poprzedniCA;
    if (m_proces.state() != QProcess::NotRunning) {
        m_proces.kill();
        m_proces.waitForFinished(5000);
    }
}

QString SerwerHttpsTestowy::adres() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_port);
}

QStringList SerwerHttpsTestowy::zapytania() const
{
    QFile log(m_katalog.filePath(QStringLiteral("requests.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
