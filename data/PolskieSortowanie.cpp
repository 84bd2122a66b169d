#include "data/PolskieSortowanie.h"

#include <sqlcipher/sqlite3.h>

#include <array>
#include <cstring>

namespace PolskieSortowanie {
namespace {

// Next code point of a UTF-8 text; malformed bytes count as themselves.
unsigned nastepnyZnak(const unsigned char *&p, const unsigned char *end)
{
    unsigned c = *p++;
    int dalej = 0;
    if (c >= 0xF0 && c < 0xF8) {
        c &= 0x07;
        dalej = 3;
    } else if (c >= 0xE0) {
        c &= 0x0F;
        dalej = 2;
    } else if (c >= 0xC0) {
        c &= 0x1F;
        dalej = 1;
    }
    while (dalej-- > 0 && p < end && (*p & 0xC0) == 0x80)
        c = (c << 6) | (*p++ & 0x3F);
    return c;
}

unsigned malaLitera(unsigned c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        const bool parzystaDuza = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
        const bool nieparzystaDuza = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (parzystaDuza && c % 2 == 0)
            return c + 1;
        if (nieparzystaDuza && c % 2 == 1)
            return c + 1;
    }
    return c;
}

// Polish alphabet: a ą b c ć d e ę f g h i j k l ł m n ń o ó p q r s ś t u v w x y z ź ż.
constexpr std::array<unsigned, 35> kAlfabet = {'a', 0x105, 'b', 'c',   0x107, 'd', 'e',   0x119, 'f',  'g',   'h',  'i',
                                               'j', 'k',   'l', 0x142, 'm',   'n', 0x144, 'o',   0xF3, 'p',   'q',  'r',
                                               's', 0x15B, 't', 'u',   'v',   'w', 'x',   'y',   'z',  0x17A, 0x17C};

unsigned wagaObliczona(unsigned c)
{
    c = malaLitera(c);
    if (c < 0x80 && !(c >= 'a' && c <= 'z'))
        return c; // blanks, digits and punctuation before letters
    for (unsigned i = 0; i < kAlfabet.size(); ++i)
        if (kAlfabet[i] == c)
            return 0x10000 + i;
    return 0x20000 + c;
}

// Weights of the Latin letters looked up, as names are compared many times while sorting.
constexpr unsigned kTablica = 0x180;

unsigned waga(unsigned c)
{
    static const std::array<unsigned, kTablica> tablica = [] {
        std::array<unsigned, kTablica> t{};
        for (unsigned i = 0; i < kTablica; ++i)
            t[i] = wagaObliczona(i);
        return t;
    }();
    return c < kTablica ? tablica[c] : wagaObliczona(c);
}

int porownajSqlite(void *, int lenA, const void *a, int lenB, const void *b)
{
    return porownaj(static_cast<const char *>(a), lenA, static_cast<const char *>(b), lenB);
}

bool dopasuj(const unsigned char *w, const unsigned char *wEnd, const unsigned char *t, const unsigned char *tEnd,
             unsigned escape)
{
    while (w < wEnd) {
        unsigned c = nastepnyZnak(w, wEnd);
        if (c == '%') {
            while (w < wEnd) { // collapse runs of "%"
                const unsigned char *p = w;
                if (nastepnyZnak(p, wEnd) != '%')
                    break;
                w = p;
            }
            if (w == wEnd)
                return true;
            for (const unsigned char *p = t;;) {
                if (dopasuj(w, wEnd, p, tEnd, escape))
                    return true;
                if (p >= tEnd)
                    return false;
                nastepnyZnak(p, tEnd);
            }
        }
        if (t >= tEnd)
            return false;
        unsigned z = nastepnyZnak(t, tEnd);
        if (c == '_')
            continue;
        if (escape != 0 && c == escape && w < wEnd)
            c = nastepnyZnak(w, wEnd);
        if (malaLitera(c) != malaLitera(z))
            return false;
    }
    return t == tEnd;
}

void likeSqlite(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const auto *wzorzec = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const auto *tekst = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    if (!wzorzec || !tekst) {
        sqlite3_result_null(ctx);
        return;
    }
    unsigned escape = 0;
    if (argc == 3) {
        const auto *e = sqlite3_value_text(argv[2]);
        const int n = sqlite3_value_bytes(argv[2]);
        if (!e || n == 0) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        const unsigned char *p = e;
        escape = nastepnyZnak(p, e + n);
    }
    sqlite3_result_int(ctx, pasuje(wzorzec, tekst, escape) ? 1 : 0);
}

} // namespace

int porownaj(const char *a, int lenA, const char *b, int lenB)
{
    auto pa = reinterpret_cast<const unsigned char *>(a);
    auto pb = reinterpret_cast<const unsigned char *>(b);
    const auto ea = pa + lenA, eb = pb + lenB;
    while (pa < ea && pb < eb) {
        const unsigned wa = waga(nastepnyZnak(pa, ea));
        const unsigned wb = waga(nastepnyZnak(pb, eb));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (pa < ea)
        return 1;
    if (pb < eb)
        return -1;
    return 0;
}

bool pasuje(const char *wzorzec, const char *tekst, unsigned escape)
{
    auto w = reinterpret_cast<const unsigned char *>(wzorzec);
    auto t = reinterpret_cast<const unsigned char *>(tekst);
    return dopasuj(w, w + std::strlen(wzorzec), t, t + std::strlen(tekst), escape);
}

int zarejestruj(sqlite3 *db)
{
    int rc = sqlite3_create_collation(db, Nazwa, SQLITE_UTF8, nullptr, porownajSqlite);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(
            db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeSqlite, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(
            db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeSqlite, nullptr, nullptr);
    return rc;
}

} // namespace PolskieSortowanie
