#pragma once

#include "common/ProcesProgramu.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QList>
#include <QScopeGuard>
#include <QString>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>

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

// Under the user's umasks 022 and 000, each time after the program's own start
// (ProcesProgramu::Przygotuj), uruchom starts the stand-in, which must have had the user's umask and
// the default SIGXFSZ. The test's own umask and SIGXFSZ come back afterwards.
template <typename Uruchom>
void SprawdzStanPotomnego(const QString &plikStanu, Uruchom uruchom)
{
    TestSupport::Umaska umaska(022);
    struct sigaction xfszTestu {};
    ::sigaction(SIGXFSZ, nullptr, &xfszTestu);
    const auto xfsz = qScopeGuard([&xfszTestu] { ::sigaction(SIGXFSZ, &xfszTestu, nullptr); });
    for (const mode_t maska : {mode_t(022), mode_t(0)}) {
        SCOPED_TRACE(maska);
        umaska.Ustaw(maska);
        ProcesProgramu::Przygotuj();
        uruchom();
        const StanUruchomionego uruchomiony = CzytajStan(plikStanu);
        EXPECT_EQ(uruchomiony.umaska, int(maska));
        EXPECT_FALSE(uruchomiony.ignorujeXfsz);
    }
}

} // namespace TestSupport
