#pragma once

#include "support/TestSupport.h"

#include <QFile>
#include <QList>
#include <QString>

#include <cstdio>
#include <functional>

// What another program may do to a lock's name between a taker's open and its lock: after each, the file the
// taker opened no longer bears the name.
struct ZmianaNazwy {
    const char *nazwa;
    bool zostajePlik; // whether a file stands under the name afterwards
    std::function<bool(const QString &sciezka)> wykonaj;
};

inline QList<ZmianaNazwy> ZmianyNazwy()
{
    const auto przenies = [](const QString &z, const QString &na) {
        return std::rename(QFile::encodeName(z).constData(), QFile::encodeName(na).constData()) == 0;
    };
    return {
        {"the file removed", false, [](const QString &sciezka) { return QFile::remove(sciezka); }},
        {"another file put in its place",
         true,
         [przenies](const QString &sciezka) {
             const QString nowy = sciezka + QStringLiteral(".nowy");
             return TestSupport::writeAll(nowy, "x") && przenies(nowy, sciezka);
         }},
        {"the file moved away and another made under the name",
         true,
         [przenies](const QString &sciezka) {
             return przenies(sciezka, sciezka + QStringLiteral(".stary")) && TestSupport::writeAll(sciezka, "x");
         }},
    };
}
