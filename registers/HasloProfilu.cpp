/*
 * Hashes and checks profile passwords with OpenSSL's PBKDF2-HMAC-SHA256. Skrot draws a random
 * salt, derives the hash and joins prefix, iteration count, salt and hash with "$". rozbierz
 * splits such a value back, and Zgodne re-derives with the stored salt and count, then compares in
 * constant time. A value that does not parse is taken as a clear-text password.
 */
#include "registers/HasloProfilu.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString kPrefiks = QStringLiteral("pbkdf2-sha256");
constexpr int kIteracje = 200000;
constexpr int kDlugoscSoli = 16;
constexpr int kDlugoscSkrotu = 32;

// Returns an empty array when OpenSSL reports a failure, which both callers treat as no hash.
QByteArray pbkdf2(const QByteArray &haslo, const QByteArray &sol, int iteracje, int dlugosc)
{
    QByteArray wynik(dlugosc, '\0');
    if (PKCS5_PBKDF2_HMAC(haslo.constData(),
                          int(haslo.size()),
                          reinterpret_cast<const unsigned char *>(sol.constData()),
                          int(sol.size()),
                          iteracje,
                          EVP_sha256(),
                          dlugosc,
                          reinterpret_cast<unsigned char *>(wynik.data()))
        != 1)
        return {};
    return wynik;
}

// CRYPTO_memcmp takes the same time wherever the bytes differ; only the length check before it
// returns early.
bool rowneStalyCzas(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    return CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

struct Rozbior {
    int iteracje = 0;
    QByteArray sol;
    QByteArray skrot;
};

bool rozbierz(const QString &zapis, Rozbior &r)
{
    const QStringList czesci = zapis.split(QLatin1Char('$'));
    // Exactly four parts are needed: prefix, iterations, salt and hash.
    if (czesci.size() != 4 || czesci[0] != kPrefiks)
        return false;
    bool ok = false;
    r.iteracje = czesci[1].toInt(&ok);
    // Counts outside 1 to 10000000 are refused, which bounds the work a stored value can ask of
    // Zgodne.
    if (!ok || r.iteracje < 1 || r.iteracje > 10000000)
        return false;
    const auto opcje = QByteArray::AbortOnBase64DecodingErrors;
    auto sol = QByteArray::fromBase64Encoding(czesci[2].toLatin1(), opcje);
    auto skrot = QByteArray::fromBase64Encoding(czesci[3].toLatin1(), opcje);
    // Invalid base64, or an empty salt or hash, makes the value not a hash.
    if (!sol || !skrot || sol.decoded.isEmpty() || skrot.decoded.isEmpty())
        return false;
    r.sol = sol.decoded;
    r.skrot = skrot.decoded;
    return true;
}

} // namespace

QString HasloProfilu::Skrot(const QString &haslo)
{
    // An empty value means no password (MaHaslo), so no hash is made for it.
    if (haslo.isEmpty())
        return {};
    QByteArray sol(kDlugoscSoli, '\0');
    // Without random bytes no hash is returned; the caller gets the same empty string as for an
    // empty password.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(sol.data()), kDlugoscSoli) != 1)
        return {};
    const QByteArray skrot = pbkdf2(haslo.toUtf8(), sol, kIteracje, kDlugoscSkrotu);
    if (skrot.isEmpty())
        return {};
    return kPrefiks + QLatin1Char('$') + QString::number(kIteracje) + QLatin1Char('$')
           + QString::fromLatin1(sol.toBase64()) + QLatin1Char('$') + QString::fromLatin1(skrot.toBase64());
}

bool HasloProfilu::JestSkrotem(const QString &zapis)
{
    Rozbior r;
    return rozbierz(zapis, r);
}

bool HasloProfilu::Zgodne(const QString &haslo, const QString &zapis)
{
    if (zapis.isEmpty())
        return false;
    Rozbior r;
    // A value that does not parse is compared as legacy clear text, byte for byte as UTF-8.
    if (!rozbierz(zapis, r))
        return rowneStalyCzas(haslo.toUtf8(), zapis.toUtf8());
    // The derived length follows the stored hash, so a stored hash of another length still
    // verifies.
    const QByteArray skrot = pbkdf2(haslo.toUtf8(), r.sol, r.iteracje, int(r.skrot.size()));
    return !skrot.isEmpty() && rowneStalyCzas(skrot, r.skrot);
}
