/*
 * Checks BazaLekowSzukaj::JestBazaZTabela, which decides whether a downloaded SQLite file may
 * replace the drug base. Each case writes its own database file with sqlite3 in a temporary
 * directory. It then asks whether the file holds the named table with every searched column and at
 * least one row.
 */
#include "data/BazaLekowSzukaj.h"

#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

#include <gtest/gtest.h>

namespace {

// The columns the register table must have, used to build the accepted case.
const char *const kRejestr = "calosc, ean, nazwa, postac, moc, substancja, wielkosc, jednostkawielkosci, opakowanie, "
                             "dostepnosc";
const char *const kRefundacja = "typ, ean, nazwa, sc, opakowanie, odplatnosc, doplata, grupa, zakres";

} // namespace

TEST(PobranaBazaLekow, OnlyATableWithTheSearchedColumnsAndRowsMayReplaceTheBase)
{
    struct Przypadek {
        const char *opis;
        QByteArray sql;
        const char *tabela;
        bool baza;
    };
    const QByteArray rejestr = QByteArray("create table rejestrlekow (") + kRejestr + ");";
    // A column beyond the searched ones does not stop the refund list from being accepted.
    const QByteArray refundacja = QByteArray("create table A1 (") + kRefundacja + ", podmiot);";
    // Refused cases include a table with foreign columns, one missing column, an empty table, a
    // wrong table name, a view instead of a table, and a file that does not exist.
    const QList<Przypadek> przypadki = {
        {"register with a row", rejestr + "insert into rejestrlekow (nazwa) values ('Apap');", "rejestrlekow", true},
        {"refund list with a row", refundacja + "insert into A1 (nazwa) values ('Apap');", "A1", true},
        {"the table's name only", "create table A1 (x); insert into A1 values (1);", "A1", false},
        {"one searched column missing",
         "create table A1 (typ, ean, nazwa, sc, opakowanie, odplatnosc, doplata, grupa); insert into A1 (nazwa) "
         "values ('Apap');",
         "A1",
         false},
        {"no rows", rejestr, "rejestrlekow", false},
        {"base of the other kind", refundacja + "insert into A1 (nazwa) values ('Apap');", "rejestrlekow", false},
        {"a view of the name", "create view A1 as select 1 as typ;", "A1", false},
        {"no database at all", QByteArray(), "A1", false},
    };
    QTemporaryDir katalog;
    int numer = 0;
    for (const Przypadek &p : przypadki) {
        // A separate file per case, so one case's tables never leak into the next.
        const QString plik = katalog.filePath(QStringLiteral("baza%1.mdb").arg(++numer));
        // The empty SQL case writes no file at all, which tests a path with nothing behind it.
        if (!p.sql.isEmpty()) {
            sqlite3 *db = nullptr;
            ASSERT_EQ(sqlite3_open(plik.toUtf8().constData(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, p.sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << p.opis;
            sqlite3_close(db);
        }
        EXPECT_EQ(BazaLekowSzukaj::JestBazaZTabela(plik, QString::fromLatin1(p.tabela)), p.baza) << p.opis;
    }
}
