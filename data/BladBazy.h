#pragma once

#include <QString>

// The program's message for a read of the practice database that failed. The database's own
// reason is English and means nothing to the user, so it is not shown.
namespace BladBazy {

inline QString Komunikat()
{
    return QStringLiteral("Nie można połączyć się z bazą danych");
}

} // namespace BladBazy
