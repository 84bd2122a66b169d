#pragma once

#include "platform/OtwieraczPulpitu.h"
#include "support/TestSupport.h"
#include "support/ZachowanaWartosc.h"
#include "support/ZmiennaSrodowiska.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

// The desktop's opener for one test: a stub "xdg-open" first on PATH that writes each argument it
// gets into a file and ends with the given exit code; without a code no opener is found on PATH at
// all. The opener's failures are gathered instead of shown, unless the test keeps the start-up's
// message box. PATH and the hook come back at the end. Every wait for the openers is bounded by
// kCzekanieMs, and an opener still running then fails the test.
class OtwieraczTestowy
{
public:
    explicit OtwieraczTestowy(std::optional<int> kodWyjscia, bool zbierajKomunikaty = true)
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
        const QByteArray path = m_path.Poprzednia().value_or(QByteArray());
        m_path.Ustaw(kodWyjscia ? QFile::encodeName(folder) + ':' + path : QFile::encodeName(folder));
        if (zbierajKomunikaty)
            OtwieraczPulpitu::Zglos = [this](const QString &komunikat) { m_komunikaty << komunikat; };
    }
    ~OtwieraczTestowy() { zaczekaj(); }

    // What the stub was asked to open, once every opener started has ended.
    QStringList Otwarte()
    {
        zaczekaj();
        QFile plik(m_folder.filePath(QStringLiteral("otwarte")));
        if (!plik.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(plik.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The failures told, once every opener started has ended.
    QStringList Komunikaty()
    {
        zaczekaj();
        return m_komunikaty;
    }

private:
    static void zaczekaj()
    {
        EXPECT_TRUE(OtwieraczPulpitu::Zaczekaj(TestSupport::kCzekanieMs)) << "an opener did not end";
    }

    QTemporaryDir m_folder;
    TestSupport::ZmiennaSrodowiska m_path{"PATH"};
    TestSupport::ZachowanaWartosc<std::function<void(const QString &)>> m_zglos{OtwieraczPulpitu::Zglos};
    QStringList m_komunikaty;
};
