#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The page key SQLCipher 3 derives from a passphrase: PBKDF2-HMAC-SHA1 over the file's first 16
// bytes (its salt) with the library's default iteration count. Worked out here with the HMAC pads
// hashed once, it takes a fraction of the library's time, and the connection is keyed with the raw
// key; the library's own derivation remains the fallback for any file this does not open.
namespace KluczBazy {

// PBKDF2 with HMAC-SHA1 (RFC 8018), dlugosc bytes of output.
QByteArray Pbkdf2Sha1(const QByteArray &haslo, const QByteArray &sol, int iteracje, int dlugosc);
// The raw key text for sqlite3_key ("x'<64 hex digits>'") of this file and passphrase; no value
// when the library is not SQLCipher 3 or the file is too short to hold a salt (the library's own
// derivation then decides); the reason when the file cannot be read.
Rezultat<std::optional<QByteArray>> Surowy(const QString &plik, const QString &haslo);

} // namespace KluczBazy
