#pragma once

#include <QByteArray>
#include <QString>

// The page key SQLCipher 3 derives from a passphrase: PBKDF2-HMAC-SHA1 over the file's first 16
// bytes (its salt) with the library's default iteration count. Worked out here with the HMAC pads
// hashed once, it takes a fraction of the library's time, and the connection is keyed with the raw
// key; the library's own derivation remains the fallback for any file this does not open.
namespace KluczBazy {

// PBKDF2 with HMAC-SHA1 (RFC 8018), dlugosc bytes of output.
QByteArray Pbkdf2Sha1(const QByteArray &haslo, const QByteArray &sol, int iteracje, int dlugosc);
// The raw key text for sqlite3_key ("x'<64 hex digits>'") of this file and passphrase, or empty
// when the library is not SQLCipher 3 or the file has no salt to read.
QByteArray Surowy(const QString &plik, const QString &haslo);

} // namespace KluczBazy
