#include "data/PolskieSortowanie.h"

#include "data/WzorzecLike.h"
#include "data/ZnakiUtf8.h"

#include <sqlcipher/sqlite3.h>

#include <QChar>
#include <QString>

#include <array>
#include <cstring>

namespace PolskieSortowanie {
namespace {

using ZnakiUtf8::malaLitera;
using ZnakiUtf8::nastepnyZnak;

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

// The letter a letter with marks is built on (Å: A, Ş: S), by canonical decomposition.
unsigned literaBazowa(unsigned c)
{
    while (QChar::decompositionTag(char32_t(c)) == QChar::Canonical) {
        const QString rozklad = QChar::decomposition(char32_t(c));
        if (rozklad.isEmpty() || rozklad.at(0).isSurrogate())
            break;
        c = rozklad.at(0).unicode();
    }
    return c;
}

// Weight of the first comparison: a letter outside the Polish alphabet counts as its base letter,
// Polish letters keep their own places.
unsigned wagaPodstawowaObliczona(unsigned c)
{
    const unsigned w = wagaObliczona(c);
    if (w < 0x20000)
        return w;
    return wagaObliczona(literaBazowa(malaLitera(c)));
}

// Weights of the Latin letters looked up, as names are compared many times while sorting.
constexpr unsigned kTablica = 0x180;

using Tablica = std::array<unsigned, kTablica>;

Tablica tablica(unsigned (*obliczona)(unsigned))
{
    Tablica t{};
    for (unsigned i = 0; i < kTablica; ++i)
        t[i] = obliczona(i);
    return t;
}

unsigned waga(unsigned c)
{
    static const Tablica t = tablica(wagaObliczona);
    return c < kTablica ? t[c] : wagaObliczona(c);
}

unsigned wagaPodstawowa(unsigned c)
{
    static const Tablica t = tablica(wagaPodstawowaObliczona);
    return c < kTablica ? t[c] : wagaPodstawowaObliczona(c);
}

// Three-way comparison of two UTF-8 texts letter by letter under the given weights.
int porownajWagami(const unsigned char *pa, const unsigned char *ea, const unsigned char *pb, const unsigned char *eb,
                   unsigned (*wagaZnaku)(unsigned))
{
    while (pa < ea && pb < eb) {
        const unsigned wa = wagaZnaku(nastepnyZnak(pa, ea));
        const unsigned wb = wagaZnaku(nastepnyZnak(pb, eb));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (pa < ea)
        return 1;
    if (pb < eb)
        return -1;
    return 0;
}

int porownajSqlite(void *, int lenA, const void *a, int lenB, const void *b)
{
    return porownaj(static_cast<const char *>(a), lenA, static_cast<const char *>(b), lenB);
}

void likeSqlite(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const auto *wzorzec = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int dlugoscWzorca = sqlite3_value_bytes(argv[0]);
    const auto *tekst = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const int dlugoscTekstu = sqlite3_value_bytes(argv[1]);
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
    sqlite3_result_int(ctx, WzorzecLike::pasuje(wzorzec, dlugoscWzorca, tekst, dlugoscTekstu, escape) ? 1 : 0);
}

} // namespace

int porownaj(const char *a, int lenA, const char *b, int lenB)
{
    const auto pa = reinterpret_cast<const unsigned char *>(a);
    const auto pb = reinterpret_cast<const unsigned char *>(b);
    // Base letters first, so Å sorts among the A; texts equal in those are told apart by the
    // letters themselves.
    const int podstawowe = porownajWagami(pa, pa + lenA, pb, pb + lenB, wagaPodstawowa);
    return podstawowe != 0 ? podstawowe : porownajWagami(pa, pa + lenA, pb, pb + lenB, waga);
}

bool pasuje(const char *wzorzec, const char *tekst, unsigned escape)
{
    return WzorzecLike::pasuje(wzorzec, std::strlen(wzorzec), tekst, std::strlen(tekst), escape);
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
