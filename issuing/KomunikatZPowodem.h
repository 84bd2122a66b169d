#pragma once

#include "data/KomunikatBazy.h"

#include <QString>

// A failed database read or write told with what was not done, then the program's database message
// with the database's reason (a database held by another program is told as that).
inline QString KomunikatZPowodem(const QString &coNieZrobiono, const QString &powod)
{
    return coNieZrobiono + QStringLiteral("\n\n") + KomunikatBleduBazy(powod);
}
