#pragma once

#include "support/TestSupport.h"

#include <QFile>
#include <QList>
#include <QString>

#include <csignal>

// A stand-in for a program that Kardelo or Vesperin starts (the desktop's opener, the sender): a
// shell script that writes down what it was started with. Header-only, for any test executable.
namespace TestSupport {

struct StanUruchomionego {
    int umaska = -1; // -1: the script did not run
    bool ignorujeXfsz = false;
};

// An executable script at sciezka that writes its umask and its mask of ignored signals into
// plikStanu (a shell keeps the signals it was started ignoring).
inline bool ZapiszProgramStanu(const QString &sciezka, const QString &plikStanu)
{
    QFile skrypt(sciezka);
    if (!skrypt.open(QIODevice::WriteOnly))
        return false;
    skrypt.write(QStringLiteral("#!/bin/sh\numask > '%1'\ngrep '^SigIgn:' /proc/$$/status | cut -f2 >> '%1'\n")
                     .arg(plikStanu)
                     .toUtf8());
    skrypt.close();
    return skrypt.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// What the script wrote into plikStanu.
inline StanUruchomionego CzytajStan(const QString &plikStanu)
{
    const QList<QByteArray> linie = readAll(plikStanu).trimmed().split('\n');
    StanUruchomionego stan;
    if (linie.size() != 2)
        return stan;
    stan.umaska = linie[0].toInt(nullptr, 8);
    stan.ignorujeXfsz = (linie[1].toULongLong(nullptr, 16) >> (SIGXFSZ - 1)) & 1;
    return stan;
}

} // namespace TestSupport
