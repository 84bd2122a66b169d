#pragma once

#include "common/ZPowodem.h"

#include <QString>

// What the user is told when another program holds the practice database longer than this one
// waits for it, with the database's reason under it: nothing of the write was done.
inline QString KomunikatBazyZajetej(const QString &powod = QString())
{
    const QString komunikat =
        QStringLiteral("Baza danych jest używana przez inny program. Spróbuj ponownie za chwilę.");
    return powod.isEmpty() ? komunikat : komunikat + QLatin1Char('\n') + powod;
}

// The Polish words for an SQLite result code (its primary part decides).
QString SlowaKoduBazy(int kod);
// The reason a user reads of a failed statement: the Polish words of its code with the library's
// own text in brackets; a database in use (busy, locked) is told by KomunikatBazyZajetej. A file
// that cannot be read, written or opened also names the system's reason (bladSystemu, an errno
// value; 0 when there is none), so a per-file size limit is told as such, not as "disk I/O error".
QString PowodBazy(int kod, const QString &tekstBiblioteki, int bladSystemu = 0);
// Whether a failure of that code concerns the file rather than the row (in use, full, I/O,
// damaged, unreadable): the transaction it meets cannot take the rest of its writes.
bool KonczyTransakcje(int kod);

// Whether a failure's text is the message of a database in use: it needs no other wrapping.
inline bool BazaZajeta(const QString &blad)
{
    return blad.startsWith(KomunikatBazyZajetej());
}

// What the user is told when a read from the practice database fails: the program's usual
// message, with the database's reason under it when there is one. A reason that already is the
// message of a database in use, or this message itself, is told as it is.
inline QString KomunikatBleduBazy(const QString &powod = QString())
{
    const QString komunikat = QStringLiteral("Nie można wykonać zapytania do bazy danych!");
    if (BazaZajeta(powod) || powod.startsWith(komunikat))
        return powod;
    return powod.isEmpty() ? komunikat : komunikat + QLatin1Char('\n') + powod;
}

// A failed database read or write told as every failure is (ZPowodem): what was not done, then the
// program's database message with the database's reason.
inline QString KomunikatZPowodem(const QString &coNieZrobiono, const QString &powod)
{
    return ZPowodem(coNieZrobiono, KomunikatBleduBazy(powod));
}
