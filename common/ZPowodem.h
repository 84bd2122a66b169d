#pragma once

#include <QString>

// What the user is told of any failure (database, file, printer, the exchange with the sender): what was
// not done, then its reason after one blank line. A failure without a reason tells what was not done.
inline QString ZPowodem(const QString &coNieZrobiono, const QString &powod)
{
    return powod.isEmpty() ? coNieZrobiono : coNieZrobiono + QStringLiteral("\n\n") + powod;
}
