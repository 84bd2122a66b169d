#include "data/KomunikatBazy.h"

#include <sqlcipher/sqlite3.h>

#include <gtest/gtest.h>

#include <cerrno>

// Every result code the user may meet is told in Polish; an extended code is told by its primary one.
TEST(BledyBazy, ResultCodesAreToldInPolish)
{
    const struct {
        int kod;
        const char *slowa;
    } przypadki[] = {
        {SQLITE_BUSY, "plik bazy danych jest zablokowany przez inny program"},
        {SQLITE_BUSY_SNAPSHOT, "plik bazy danych jest zablokowany przez inny program"},
        {SQLITE_LOCKED, "tabela bazy danych jest zablokowana"},
        {SQLITE_FULL, "brak miejsca na dysku"},
        {SQLITE_IOERR, "błąd odczytu lub zapisu pliku bazy danych"},
        {SQLITE_IOERR_WRITE, "błąd odczytu lub zapisu pliku bazy danych"},
        {SQLITE_CORRUPT, "plik bazy danych jest uszkodzony"},
        {SQLITE_NOTADB, "plik nie jest bazą danych programu albo klucz bazy jest błędny"},
        {SQLITE_READONLY, "plik bazy danych jest tylko do odczytu"},
        {SQLITE_CANTOPEN, "nie można otworzyć pliku bazy danych"},
        {SQLITE_CONSTRAINT_UNIQUE, "zapis narusza więzy spójności bazy danych"},
        {SQLITE_ERROR, "błąd bazy danych"},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(SlowaKoduBazy(p.kod), QString::fromUtf8(p.slowa)) << p.kod;
}

// The library's own text follows in brackets; a database in use is told by the program's message.
TEST(BledyBazy, ReasonKeepsTheLibrarysTextInBracketsAndTellsADatabaseInUseAsSuch)
{
    EXPECT_EQ(PowodBazy(SQLITE_FULL, QStringLiteral("database or disk is full")),
              QStringLiteral("brak miejsca na dysku (database or disk is full)"));
    EXPECT_EQ(PowodBazy(SQLITE_CORRUPT, QString()), QStringLiteral("plik bazy danych jest uszkodzony"));
    for (const int kod : {SQLITE_BUSY, SQLITE_LOCKED_SHAREDCACHE}) {
        const QString powod = PowodBazy(kod, QStringLiteral("database is locked"));
        EXPECT_TRUE(BazaZajeta(powod)) << qPrintable(powod);
        EXPECT_TRUE(powod.endsWith(SlowaKoduBazy(kod) + QStringLiteral(" (database is locked)"))) << qPrintable(powod);
    }
    EXPECT_FALSE(BazaZajeta(PowodBazy(SQLITE_IOERR_FSYNC, QStringLiteral("disk I/O error"))));
}

// A file that cannot be read, written or opened names the system's reason as well; a code of the
// database itself keeps its own words.
TEST(BledyBazy, FileFailureNamesTheSystemsReason)
{
    EXPECT_EQ(PowodBazy(SQLITE_IOERR_WRITE, QStringLiteral("disk I/O error"), EFBIG),
              QStringLiteral("błąd odczytu lub zapisu pliku bazy danych: Plik zbyt duży (disk I/O error)"));
    EXPECT_EQ(PowodBazy(SQLITE_CANTOPEN, QStringLiteral("unable to open database file"), EACCES),
              QStringLiteral("nie można otworzyć pliku bazy danych: Brak dostępu (unable to open database file)"));
    EXPECT_EQ(PowodBazy(SQLITE_IOERR_FSYNC, QStringLiteral("disk I/O error"), 0),
              QStringLiteral("błąd odczytu lub zapisu pliku bazy danych (disk I/O error)"));
    EXPECT_EQ(PowodBazy(SQLITE_CONSTRAINT_UNIQUE, QStringLiteral("UNIQUE constraint failed"), ENOENT),
              QStringLiteral("zapis narusza więzy spójności bazy danych (UNIQUE constraint failed)"));
}
