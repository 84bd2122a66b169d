#pragma once

#include <QString>

// Profile passwords as stored in the PASS column of D_SWIAD: a salted PBKDF2-HMAC-SHA256 hash in
// the form "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>". Older databases hold the
// password in clear; such a value still matches (compared in constant time) until the first
// successful log-in replaces it by its hash. An empty value means the profile has no password.
class HasloProfilu
{
public:
    // A new hash of the password with a fresh random salt; "" for an empty password.
    static QString Skrot(const QString &haslo);
    // True when the stored value is a hash made by Skrot (not a legacy clear value).
    static bool JestSkrotem(const QString &zapis);
    // True when the typed password matches the stored value (hash or legacy clear text).
    static bool Zgodne(const QString &haslo, const QString &zapis);
    static bool MaHaslo(const QString &zapis) { return !zapis.isEmpty(); }
};
