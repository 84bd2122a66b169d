/*
 * Turns SQLite result codes into Polish reasons for the user and decides which failures end a
 * transaction.
 */
#include "data/KomunikatBazy.h"

#include "common/BladSystemu.h"

#include <sqlcipher/sqlite3.h>

QString SlowaKoduBazy(int kod)
{
    // Only the low byte counts: the extended SQLITE_IOERR_WRITE (778) falls to SQLITE_IOERR (10).
    switch (kod & 0xff) {
    case SQLITE_BUSY:
        return QStringLiteral("plik bazy danych jest zablokowany przez inny program");
    case SQLITE_LOCKED:
        return QStringLiteral("tabela bazy danych jest zablokowana");
    case SQLITE_FULL:
        return QStringLiteral("brak miejsca na dysku");
    case SQLITE_IOERR:
        return QStringLiteral("błąd odczytu lub zapisu pliku bazy danych");
    case SQLITE_CORRUPT:
        return QStringLiteral("plik bazy danych jest uszkodzony");
    case SQLITE_NOTADB:
        return QStringLiteral("plik nie jest bazą danych programu albo klucz bazy jest błędny");
    case SQLITE_READONLY:
        return QStringLiteral("plik bazy danych jest tylko do odczytu");
    case SQLITE_CANTOPEN:
        return QStringLiteral("nie można otworzyć pliku bazy danych");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("zapis narusza więzy spójności bazy danych");
    default:
        return QStringLiteral("błąd bazy danych");
    }
}

QString PowodBazy(int kod, const QString &tekstBiblioteki, int bladSystemu)
{
    const int podstawowy = kod & 0xff;
    QString slowa = SlowaKoduBazy(kod);
    // The errno text is added only for I/O and open failures, and only when it is nonzero.
    if (bladSystemu != 0 && (podstawowy == SQLITE_IOERR || podstawowy == SQLITE_CANTOPEN))
        slowa += QStringLiteral(": ") + BladSystemu::opis(bladSystemu);
    const QString powod =
        tekstBiblioteki.isEmpty() ? slowa : slowa + QStringLiteral(" (") + tekstBiblioteki + QLatin1Char(')');
    // Busy and locked are wrapped so that BazaZajeta recognises them and KomunikatBleduBazy passes
    // them through unchanged.
    return podstawowy == SQLITE_BUSY || podstawowy == SQLITE_LOCKED ? KomunikatBazyZajetej(powod) : powod;
}

bool KonczyTransakcje(int kod)
{
    switch (kod & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        return true;
    // A constraint failure or any other code concerns the row, so the transaction may go on.
    default:
        return false;
    }
}
