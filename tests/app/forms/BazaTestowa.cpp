/*
 * This helper builds the bytes of a throwaway SQLite file holding one empty table, named by the
 * caller, with a single text column.
 */
#include "BazaTestowa.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

QByteArray BazaLekowTestowa(const QString &tabela)
{
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("baza.mdb"));
    sqlite3 *baza = nullptr;
    sqlite3_open(plik.toUtf8().constData(), &baza);
    // Double quotes let any name, such as "A1", serve as the table name.
    const QByteArray sql = "CREATE TABLE \"" + tabela.toUtf8() + "\" (nazwa TEXT)";
    sqlite3_exec(baza, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(baza);
    return TestSupport::readAll(plik);
}
