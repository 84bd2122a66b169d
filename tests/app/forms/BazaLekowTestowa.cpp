/*
 * These helpers build the bytes of throwaway SQLite drug bases: each one is written into a
 * temporary directory by raw statements, read back after the connection closes, and then deleted
 * along with the directory.
 */
#include "BazaLekowTestowa.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

QByteArray BazaSqlite(const QByteArray &sql)
{
    // The directory and its file are removed when the function returns, after the bytes are read.
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("baza.mdb"));
    sqlite3 *baza = nullptr;
    sqlite3_open(plik.toUtf8().constData(), &baza);
    sqlite3_exec(baza, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(baza);
    // Reading only after sqlite3_close means the file holds everything the statements wrote.
    return TestSupport::readAll(plik);
}

QByteArray BazaLekowTestowa(const QString &tabela)
{
    // "A1" gets its own column list; any other name gets the second list.
    const QByteArray kolumny = tabela == QLatin1String("A1")
                                   ? "typ, ean, nazwa, sc, opakowanie, odplatnosc, doplata, grupa, zakres"
                                   : "calosc, ean, nazwa, postac, moc, substancja, wielkosc, jednostkawielkosci, "
                                     "opakowanie, dostepnosc";
    const QByteArray nazwa = "\"" + tabela.toUtf8() + "\"";
    // Only nazwa is filled, so the other columns of the single row stay NULL.
    return BazaSqlite("create table " + nazwa + " (" + kolumny + "); insert into " + nazwa
                      + " (nazwa) values ('Apap');");
}
