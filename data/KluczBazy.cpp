#include "data/KluczBazy.h"

#include "common/OdczytPliku.h"

// Only the SHA-1 block function is used; the HMAC and PBKDF2 around it are written out here.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>
#include <sqlcipher/sqlite3.h>

#include <array>

namespace {

constexpr int kDlugoscSoli = 16;
constexpr int kDlugoscKlucza = 32;
constexpr int kBlok = 64;

// The first column of the pragma's first row as text, empty when it gives none.
QByteArray pragma(sqlite3 *db, const char *sql)
{
    QByteArray wartosc;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        wartosc = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return wartosc;
}

// The library's default iteration count, or 0 when its key derivation is not the one above.
int iteracjeBiblioteki()
{
    static const int iteracje = [] {
        sqlite3 *db = nullptr;
        int wynik = 0;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
            && pragma(db, "PRAGMA cipher_version").startsWith("3."))
            wynik = pragma(db, "PRAGMA cipher_default_kdf_iter").toInt();
        sqlite3_close(db);
        return wynik;
    }();
    return iteracje;
}

// HMAC-SHA1 of 20-byte messages with the inner and outer pads absorbed once: each message is then
// one padded block through each of the two saved states.
class HmacSha1
{
public:
    explicit HmacSha1(const QByteArray &klucz)
    {
        std::array<unsigned char, kBlok> pad{};
        if (klucz.size() > kBlok)
            SHA1(reinterpret_cast<const unsigned char *>(klucz.constData()), size_t(klucz.size()), pad.data());
        else
            std::copy(klucz.cbegin(), klucz.cend(), pad.begin());
        std::array<unsigned char, kBlok> ipad{}, opad{};
        for (int i = 0; i < kBlok; ++i) {
            ipad[i] = pad[i] ^ 0x36;
            opad[i] = pad[i] ^ 0x5c;
        }
        SHA1_Init(&wewnetrzny_);
        SHA1_Update(&wewnetrzny_, ipad.data(), kBlok);
        SHA1_Init(&zewnetrzny_);
        SHA1_Update(&zewnetrzny_, opad.data(), kBlok);
        // The block after the pad: the message, the closing bit and the length of pad and message.
        blok_.fill(0);
        blok_[SHA_DIGEST_LENGTH] = 0x80;
        const quint64 bity = (kBlok + SHA_DIGEST_LENGTH) * 8;
        for (int i = 0; i < 8; ++i)
            blok_[kBlok - 1 - i] = static_cast<unsigned char>(bity >> (8 * i));
    }

    // Any message, the first one of each output block.
    void licz(const unsigned char *dane, size_t dlugosc, unsigned char *wynik) const
    {
        SHA_CTX ctx = wewnetrzny_;
        SHA1_Update(&ctx, dane, dlugosc);
        SHA1_Final(wynik, &ctx);
        licz20(wynik, wynik, zewnetrzny_);
    }

    // A 20-byte message: the PBKDF2 iterations.
    void licz20(const unsigned char *dane, unsigned char *wynik) const
    {
        licz20(dane, wynik, wewnetrzny_);
        licz20(wynik, wynik, zewnetrzny_);
    }

private:
    void licz20(const unsigned char *dane, unsigned char *wynik, const SHA_CTX &stan) const
    {
        std::array<unsigned char, kBlok> blok = blok_;
        std::copy(dane, dane + SHA_DIGEST_LENGTH, blok.begin());
        SHA_CTX ctx = stan;
        SHA1_Transform(&ctx, blok.data());
        const SHA_LONG h[] = {ctx.h0, ctx.h1, ctx.h2, ctx.h3, ctx.h4};
        for (int i = 0; i < 5; ++i) {
            wynik[4 * i] = static_cast<unsigned char>(h[i] >> 24);
            wynik[4 * i + 1] = static_cast<unsigned char>(h[i] >> 16);
            wynik[4 * i + 2] = static_cast<unsigned char>(h[i] >> 8);
            wynik[4 * i + 3] = static_cast<unsigned char>(h[i]);
        }
    }

    SHA_CTX wewnetrzny_;
    SHA_CTX zewnetrzny_;
    std::array<unsigned char, kBlok> blok_;
};


} // namespace

QByteArray KluczBazy::Pbkdf2Sha1(const QByteArray &haslo, const QByteArray &sol, int iteracje, int dlugosc)
{
    const HmacSha1 hmac(haslo);
    QByteArray wynik;
    for (quint32 numer = 1; wynik.size() < dlugosc; ++numer) {
        QByteArray pierwszy = sol;
        pierwszy.append(char(numer >> 24)).append(char(numer >> 16)).append(char(numer >> 8)).append(char(numer));
        std::array<unsigned char, SHA_DIGEST_LENGTH> u{}, t{};
        hmac.licz(reinterpret_cast<const unsigned char *>(pierwszy.constData()), size_t(pierwszy.size()), u.data());
        t = u;
        for (int i = 1; i < iteracje; ++i) {
            hmac.licz20(u.data(), u.data());
            for (size_t b = 0; b < t.size(); ++b)
                t[b] ^= u[b];
        }
        wynik.append(reinterpret_cast<const char *>(t.data()), int(t.size()));
    }
    return wynik.left(dlugosc);
}

Rezultat<std::optional<QByteArray>> KluczBazy::Surowy(const QString &plik, const QString &haslo)
{
    using Wynik = Rezultat<std::optional<QByteArray>>;
    const int iteracje = iteracjeBiblioteki();
    if (iteracje <= 0)
        return std::optional<QByteArray>();
    const Rezultat<QByteArray> sol = OdczytPliku::CzytajPoczatek(plik, kDlugoscSoli);
    if (!sol)
        return Wynik::Blad(sol.blad());
    if (sol->size() != kDlugoscSoli)
        return std::optional<QByteArray>();
    return std::optional<QByteArray>("x'" + Pbkdf2Sha1(haslo.toUtf8(), *sol, iteracje, kDlugoscKlucza).toHex().toUpper()
                                     + "'");
}
