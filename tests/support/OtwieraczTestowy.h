#pragma once

#include "platform/OtwieraczPulpitu.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// The desktop's opener for one test: a stub "xdg-open" first on PATH that writes each argument it
// gets into a file and ends with the given exit code; without a code no opener is found on PATH at
// all. The opener's failures are gathered instead of shown, unless the test keeps the start-up's
// message box. PATH and the hook come back at the end.
class OtwieraczTestowy
{
public:
    explicit OtwieraczTestowy(std::optional<int> kodWyjscia, bool zbierajKomunikaty = true)
        : m_path(qgetenv("PATH"))
        , m_zglos(OtwieraczPulpitu::Zglos)
    {
        const QString folder = m_folder.path();
        if (kodWyjscia) {
            QFile skrypt(folder + QStringLiteral("/xdg-open"));
            skrypt.open(QIODevice::WriteOnly);
            skrypt.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1/otwarte'\nexit %2\n")
                             .arg(folder)
                             .arg(*kodWyjscia)
                             .toUtf8());
            skrypt.close();
            skrypt.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", kodWyjscia ? QFile::encodeName(folder) + ':' + m_path : QFile::encodeName(folder));
        if (zbierajKomunikaty)
            OtwieraczPulpitu::Zglos = [this](const QString &komunikat) { m_komunikaty << komunikat; };
    }
    ~OtwieraczTestowy()
    {
        OtwieraczPulpitu::Zaczekaj();
        qputenv("PATH", m_path);
        OtwieraczPulpitu::Zglos = m_zglos;
    }

    // What the stub was asked to open, once every opener started has ended.
    QStringList Otwarte()
    {
        OtwieraczPulpitu::Zaczekaj();
        QFile plik(m_folder.filePath(QStringLiteral("otwarte")));
        if (!plik.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(plik.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The failures told, once every opener started has ended.
    QStringList Komunikaty()
    {
        OtwieraczPulpitu::Zaczekaj();
        return m_komunikaty;
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
    std::function<void(const QString &)> m_zglos;
    QStringList m_komunikaty;
};
