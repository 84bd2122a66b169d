#pragma once

struct sqlite3;

// Polish, case-insensitive ordering and matching of names inside SQLite. Registered on every
// connection: the collation "PL" for ORDER BY on names, and LIKE that folds Polish letters.
namespace PolskieSortowanie {

// Name of the collation to use as "order by nazwisko collate PL".
inline constexpr const char *Nazwa = "PL";

// Registers the collation and replaces LIKE on the connection. Returns an SQLite result code.
int zarejestruj(sqlite3 *db);

// Three-way comparison of two UTF-8 texts in Polish alphabetical order, ignoring case. Letters
// outside the Polish alphabet sort with their base letter (Å with A, Ş with S); texts that
// differ only in such marks keep a fixed order.
int porownaj(const char *a, int lenA, const char *b, int lenB);

// LIKE with "%" and "_" (and an optional escape character) in which case is ignored for
// Polish letters as well as ASCII; see WzorzecLike.h.
bool pasuje(const char *wzorzec, const char *tekst, unsigned escape = 0);

} // namespace PolskieSortowanie
