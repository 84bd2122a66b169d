#pragma once

// The template practice database "tempdb" the build writes: an SQLCipher file keyed with the
// default database password and holding no tables (the schema step creates them on first
// connection). Plain C++ on the SQLCipher library, as the build's template generator runs it.
#include "data/DomyslneHasloBazy.h"

#include <sqlcipher/sqlite3.h>

#include <cstring>

namespace SzablonBazy {

// Keys the open, still empty database with the default password and writes one page, which makes
// the key part of the file (an empty keyed database has no pages yet). SQLITE_OK, or the
// library's code of the step that failed.
inline int Zaklucz(sqlite3 *db)
{
    int rc = sqlite3_key(db, kDomyslneHasloBazy, int(std::strlen(kDomyslneHasloBazy)));
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "create table t(x); drop table t;", nullptr, nullptr, nullptr);
    return rc;
}

} // namespace SzablonBazy
