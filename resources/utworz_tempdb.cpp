// Writes the empty template practice database: an SQLCipher file keyed with the default
// database password and holding no tables (the schema step creates them on first connection).
#include "data/DomyslneHasloBazy.h"

#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    const std::string cel = argv[1];
    const std::string tymczasowy = cel + ".tmp";
    std::remove(tymczasowy.c_str());
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(tymczasowy.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_key(db, kDomyslneHasloBazy, int(std::strlen(kDomyslneHasloBazy)));
    // An empty keyed database has no pages yet; one written page makes the key part of the file.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "create table t(x); drop table t;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        std::fprintf(stderr, "tempdb: %s\n", db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    if (rc != SQLITE_OK || std::rename(tymczasowy.c_str(), cel.c_str()) != 0) {
        std::remove(tymczasowy.c_str());
        return 1;
    }
    return 0;
}
