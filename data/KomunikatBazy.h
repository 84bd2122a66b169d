#pragma once

#include <QString>

// What the user is told when a read from the practice database fails: the program's usual
// message, with the database's reason under it when there is one.
inline QString KomunikatBleduBazy(const QString &powod = QString())
{
    const QString komunikat = QStringLiteral("Nie można wykonać zapytania do bazy danych!");
    return powod.isEmpty() ? komunikat : komunikat + QLatin1Char('\n') + powod;
}
