#pragma once

#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// tests/fakes/fake_p1.py run for one test: answers from canned files, saves what it receives.
class FakeP1Serwer
{
public:
    struct Opcje {
        QMap<QString, QString> trasy; // "<path>|<SOAPAction>" or "<path>" -> fixture file (absolute path)
        int maksZapytan = 1;
        bool weryfikujKoperte = false; // xmlsec1 --verify with the WSS certificate
        bool obcyCertyfikat = false;   // serve a certificate nobody trusts
    };

    explicit FakeP1Serwer(const Opcje &opcje);
    ~FakeP1Serwer();

    bool dziala() const { return m_port > 0; }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    // Waits until the server ended by itself after its last request and returns how many it saved.
    int zakoncz();
    int liczbaZapytan() const;
    QByteArray koperta(int k) const; // body of request k (1-based)
    QJsonObject meta(int k) const;
    // Called with k once request k has been saved, from the event loop of whoever waits meanwhile.
    void przyZapytaniu(std::function<void(int k)> reakcja) { m_przyZapytaniu = std::move(reakcja); }

private:
    QTemporaryDir m_dir;
    QProcess m_proces;
    int m_maksZapytan;
    int m_port = 0;
    std::function<void(int)> m_przyZapytaniu;
};
