#include "app/OdbiorKopiiDanych.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder "kardelo-<user id>" in the runtime folder (the temporary one without it), made 0700.
// Empty when the name is taken by anything but a folder of the user's own, which no one else may
// enter: another user could otherwise listen there first.
QString folderGniazda()
{
    QString baza = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (baza.isEmpty()) {
        baza = QDir::tempPath();
    }
    const QString folder = baza + QStringLiteral("/kardelo-%1").arg(getuid());
    const QByteArray sciezka = QFile::encodeName(folder);
    ::mkdir(sciezka.constData(), 0700);
    struct stat st {};
    if (::lstat(sciezka.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) {
        return QString();
    }
    if ((st.st_mode & 077) != 0 && ::chmod(sciezka.constData(), 0700) != 0) {
        return QString();
    }
    return folder;
}

// The user and process at the other end of a local socket.
bool rozmowca(qintptr deskryptor, ucred &kto)
{
    socklen_t dlugosc = sizeof kto;
    return deskryptor >= 0 && ::getsockopt(int(deskryptor), SOL_SOCKET, SO_PEERCRED, &kto, &dlugosc) == 0;
}

bool tenSamProgram(pid_t pid)
{
    struct stat ja {};
    struct stat on {};
    return ::stat("/proc/self/exe", &ja) == 0
           && ::stat(QByteArrayLiteral("/proc/") + QByteArray::number(pid) + QByteArrayLiteral("/exe"), &on) == 0
           && ja.st_dev == on.st_dev && ja.st_ino == on.st_ino;
}

// Whether the listener under the name is a Kardelo of this user: the same program, run by the
// same user. Anything else holding the name is not trusted.
bool dzialaKardeloUzytkownika(const QString &nazwa)
{
    QLocalSocket proba;
    proba.connectToServer(nazwa);
    if (!proba.waitForConnected(200)) {
        return false;
    }
    ucred kto{};
    const bool swoj = rozmowca(proba.socketDescriptor(), kto) && kto.uid == getuid() && tenSamProgram(kto.pid);
    proba.abort();
    return swoj;
}

} // namespace

OdbiorKopiiDanych::OdbiorKopiiDanych(QObject *parent)
    : QObject(parent)
    , m_serwer(new QLocalServer(this))
{
    m_serwer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_serwer, &QLocalServer::newConnection, this, &OdbiorKopiiDanych::obsluzPolaczenie);
}

QString OdbiorKopiiDanych::DomyslnaNazwa()
{
    const QString folder = folderGniazda();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/kardelo");
}

bool OdbiorKopiiDanych::Uruchom(const QString &nazwa)
{
    const QString pelna = nazwa.isEmpty() ? DomyslnaNazwa() : nazwa;
    if (pelna.isEmpty()) {
        return false;
    }
    // A name already taken: by a running Kardelo of this user, which keeps it, or by a file left
    // behind or a listener of another program or user, which gives way.
    if (dzialaKardeloUzytkownika(pelna)) {
        return false;
    }
    QLocalServer::removeServer(pelna);
    return m_serwer->listen(pelna);
}

QString OdbiorKopiiDanych::nazwaSerwera() const
{
    return m_serwer->fullServerName();
}

void OdbiorKopiiDanych::obsluzPolaczenie()
{
    while (QLocalSocket *gniazdo = m_serwer->nextPendingConnection()) {
        connect(gniazdo, &QLocalSocket::disconnected, gniazdo, &QObject::deleteLater);
        // The data is meant for this user alone: a peer running as anyone else is cut off unread.
        ucred kto{};
        if (!rozmowca(gniazdo->socketDescriptor(), kto) || kto.uid != getuid()) {
            gniazdo->abort();
            gniazdo->deleteLater();
            continue;
        }
        gniazdo->setReadBufferSize(kNajwiekszaWiadomosc + 1);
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
