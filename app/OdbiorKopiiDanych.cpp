#include "app/OdbiorKopiiDanych.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

OdbiorKopiiDanych::OdbiorKopiiDanych(QObject *parent)
    : QObject(parent)
    , m_serwer(new QLocalServer(this))
{
    m_serwer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_serwer, &QLocalServer::newConnection, this, &OdbiorKopiiDanych::obsluzPolaczenie);
}

bool OdbiorKopiiDanych::Uruchom(const QString &nazwa)
{
    QString pelna = nazwa;
    if (pelna.isEmpty()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (folder.isEmpty()) {
            folder = QDir::tempPath();
        }
        pelna = folder + QStringLiteral("/kardelo-%1").arg(getuid());
    }
    if (m_serwer->listen(pelna)) {
        return true;
    }
    // A socket file left by a program that ended without closing it.
    if (m_serwer->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalSocket proba;
        proba.connectToServer(pelna);
        if (proba.waitForConnected(200)) {
            return false;
        }
        QLocalServer::removeServer(pelna);
        return m_serwer->listen(pelna);
    }
    return false;
}

QString OdbiorKopiiDanych::nazwaSerwera() const
{
    return m_serwer->fullServerName();
}

void OdbiorKopiiDanych::obsluzPolaczenie()
{
    while (QLocalSocket *gniazdo = m_serwer->nextPendingConnection()) {
        gniazdo->setReadBufferSize(kNajwiekszaWiadomosc + 1);
        connect(gniazdo, &QLocalSocket::disconnected, gniazdo, &QObject::deleteLater);
        connect(gniazdo, &QLocalSocket::readyRead, this, [this, gniazdo] { czytaj(gniazdo); });
        if (gniazdo->bytesAvailable() > 0) {
            czytaj(gniazdo);
        }
    }
}

void OdbiorKopiiDanych::czytaj(QLocalSocket *gniazdo)
{
    // One message per connection, ended by a newline.
    const QByteArray dostepne = gniazdo->peek(kNajwiekszaWiadomosc + 1);
    if (dostepne.size() > kNajwiekszaWiadomosc) {
        gniazdo->abort();
        return;
    }
    const int koniec = dostepne.indexOf('\n');
    if (koniec < 0) {
        return;
    }
    const QByteArray dane = gniazdo->read(koniec + 1).chopped(1);
    gniazdo->write("0\n");
    gniazdo->flush();
    gniazdo->disconnectFromServer();
    emit odebrano(dane);
}
