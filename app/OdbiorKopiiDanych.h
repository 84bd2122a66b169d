#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// Receives the data another program sends to the running Kardelo (what a copy-data message was):
// a local socket in the user's runtime folder that only the same user may connect to. Each
// connection carries one message, ended by a newline, of at most kNajwiekszaWiadomosc bytes, and
// gets "0" back; a longer one is cut off unread.
class OdbiorKopiiDanych : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kNajwiekszaWiadomosc = 64 * 1024;

    explicit OdbiorKopiiDanych(QObject *parent = nullptr);

    // Listens under the name (default: "kardelo-<user id>" in the runtime folder); false when
    // another Kardelo of the same user already listens.
    bool Uruchom(const QString &nazwa = QString());
    QString nazwaSerwera() const;

signals:
    void odebrano(const QByteArray &dane);

private:
    void obsluzPolaczenie();
    void czytaj(QLocalSocket *gniazdo);

    QLocalServer *m_serwer;
};
