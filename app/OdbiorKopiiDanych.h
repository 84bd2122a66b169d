#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// Receives the data another program sends to the running Kardelo (what a copy-data message was):
// a local socket in a 0700 folder of the user's own that only the same user may connect to; a peer
// running as another user is cut off unread. Each connection carries one message, ended by a
// newline, of at most kNajwiekszaWiadomosc bytes, and gets "0" back; a longer one is cut off unread.
class OdbiorKopiiDanych : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kNajwiekszaWiadomosc = 64 * 1024;

    explicit OdbiorKopiiDanych(QObject *parent = nullptr);

    // "kardelo" in the folder "kardelo-<user id>" of the runtime folder (the temporary folder without
    // one), which is made 0700; empty when that folder is not the user's own.
    static QString DomyslnaNazwa();
    // Listens under the name (default: DomyslnaNazwa()); false when another Kardelo of the same user
    // already listens there, or no name of the user's own can be had. A name held by a listener of
    // another program or user, or by a file left behind, is taken over.
    bool Uruchom(const QString &nazwa = QString());
    QString nazwaSerwera() const;

signals:
    void odebrano(const QByteArray &dane);

private:
    void obsluzPolaczenie();
    void czytaj(QLocalSocket *gniazdo);

    QLocalServer *m_serwer;
};
