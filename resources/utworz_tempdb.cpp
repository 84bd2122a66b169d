// Writes the empty template practice database to the given file, as data/SzablonBazy.h makes it.
#include "data/SzablonBazy.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    const std::string cel = argv[1];
    // The database is built under a temporary name and renamed only after success, so the output
    // file never holds a half-built database. A leftover temporary is removed first, so the open
    // starts from an empty file.
    const std::string tymczasowy = cel + ".tmp";
    std::remove(tymczasowy.c_str());
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(tymczasowy.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = SzablonBazy::Zaklucz(db);
    if (rc != SQLITE_OK)
        std::fprintf(stderr, "tempdb: %s\n", db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    if (rc != SQLITE_OK || std::rename(tymczasowy.c_str(), cel.c_str()) != 0) {
        std::remove(tymczasowy.c_str());
        return 1;
    }
    return 0;
}
