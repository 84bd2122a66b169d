/*
 * Tests PolskieSortowanie's comparison of UTF-8 strings and its LIKE matcher, plus the step count
 * of WzorzecLike::pasuje. Sorting is checked by shuffling a list into random orders and sorting it
 * back to the expected Polish order. The LIKE step counts are measured on texts of growing length
 * to show they grow linearly. PolskieSortowanie::pasuje is compared case by case with SQLite's own
 * LIKE on ASCII inputs.
 */
#include "data/PolskieSortowanie.h"
#include "data/WzorzecLike.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

bool przed(const QString &a, const QString &b)
{
    // porownaj takes raw UTF-8 bytes and lengths, so both strings are encoded and kept alive for
    // the call.
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return PolskieSortowanie::porownaj(ua.constData(), int(ua.size()), ub.constData(), int(ub.size())) < 0;
}

long long krokiLike(const std::string &wzorzec, const std::string &tekst, bool &wynik)
{
    long long kroki = 0;
    // pasuje adds its steps to kroki, so starting at 0 gives the count for this one match.
    wynik = WzorzecLike::pasuje(wzorzec.data(), wzorzec.size(), tekst.data(), tekst.size(), 0, &kroki);
    return kroki;
}

std::string powtorz(const std::string &s, int n)
{
    std::string wynik;
    for (int i = 0; i < n; ++i)
        wynik += s;
    return wynik;
}

} // namespace

TEST(PolskieSortowanieTest, ForeignLettersSortWithTheirBaseLetterPolishOnesKeepTheirPlaces)
{
    // Å, É, Ö and Ş sort together with A, E, O and S. Ą, Ę, Ó, Ś and Ż each come after their whole
    // base letter, so "Ósma" follows "Österreich".
    const QStringList oczekiwane = {"Aa",
                                    "Åa",
                                    "Andrzej",
                                    "Ångström",
                                    "Anna",
                                    "Ąbel",
                                    "Éva",
                                    "Ewa",
                                    "Ęba",
                                    "Ola",
                                    "Österreich",
                                    "Ósma",
                                    "Şahin",
                                    "Sowa",
                                    "Śliwa",
                                    "Żak"};
    QStringList nazwy = oczekiwane;
    // A fixed seed makes the five shuffles the same on every run.
    std::mt19937 los(7);
    for (int proba = 0; proba < 5; ++proba) {
        std::shuffle(nazwy.begin(), nazwy.end(), los);
        std::sort(nazwy.begin(), nazwy.end(), przed);
        EXPECT_EQ(nazwy, oczekiwane);
    }
    // std::sort needs a strict ordering, so a string must never come before itself.
    EXPECT_FALSE(przed(QStringLiteral("Åa"), QStringLiteral("Åa")));
}

TEST(PolskieSortowanieTest, LikeStepsGrowLinearlyWithTheText)
{
    // Each pattern has many wildcards, or a long run of "_", that can match the all-"a" text in
    // many ways before the final letter fails.
    const std::vector<std::string> wzorce = {"%a%a%a%a%b",
                                             powtorz("%a", 40) + "%b",
                                             powtorz("%", 1) + powtorz("_", 30) + "%b",
                                             "a%" + powtorz("aa%", 20) + "a"};
    for (const std::string &wzorzec : wzorce) {
        bool wynik = true;
        // The three lengths grow by four each time. Linear work lets each count be at most four
        // times the previous one, with 1000 steps of slack.
        const long long k1 = krokiLike(wzorzec, std::string(160, 'a'), wynik);
        const long long k4 = krokiLike(wzorzec, std::string(640, 'a'), wynik);
        const long long k16 = krokiLike(wzorzec, std::string(2560, 'a'), wynik);
        EXPECT_LE(k4, 4 * k1 + 1000) << wzorzec;
        EXPECT_LE(k16, 4 * k4 + 1000) << wzorzec;
        // At most one pass of the text for each character of the pattern.
        EXPECT_LE(k16, (long long)(2560 + 1) * (long long)wzorzec.size()) << wzorzec;
    }
    // Besides the step counts, the ending "b" alone decides the result: 160 "a"s fail and the same
    // text plus "b" matches.
    bool wynik = true;
    krokiLike("%a%a%a%a%b", std::string(160, 'a'), wynik);
    EXPECT_FALSE(wynik);
    krokiLike("%a%a%a%a%b", std::string(160, 'a') + "b", wynik);
    EXPECT_TRUE(wynik);
}

// SQLite's built-in LIKE ignores ASCII case and treats only % and _ as wildcards, with an optional
// one-character escape. The cases include brackets, "." and "*" to show these are literal.
TEST(PolskieSortowanieTest, LikeAgreesWithSqliteOnAscii)
{
    struct Przypadek {
        const char *wzorzec;
        const char *tekst;
        const char *escape;
    };
    const Przypadek przypadki[] = {
        {"", "", nullptr},
        {"", "a", nullptr},
        {"%", "", nullptr},
        {"%", "abc", nullptr},
        {"_", "", nullptr},
        {"_", "a", nullptr},
        {"_", "ab", nullptr},
        {"a", "A", nullptr},
        {"ABC", "abc", nullptr},
        {"a%", "abc", nullptr},
        {"%c", "abc", nullptr},
        {"%b%", "abc", nullptr},
        {"%d%", "abc", nullptr},
        {"a%c", "ac", nullptr},
        {"a%c", "abbbc", nullptr},
        {"a%c", "abcd", nullptr},
        {"a_c", "abc", nullptr},
        {"a_c", "ac", nullptr},
        {"%%a%%", "bab", nullptr},
        {"%a_", "xab", nullptr},
        {"%ab%ab", "abab", nullptr},
        {"%ab%ab", "aba", nullptr},
        {"%aa%aa", "aaa", nullptr},
        {"%aa%aa", "aaaa", nullptr},
        {"_%_", "a", nullptr},
        {"_%_", "ab", nullptr},
        {"%a%a%a%a%b", "aaaaab", nullptr},
        {"%a%a%a%a%b", "aaaab", nullptr},
        {"x%y%z", "x-y-z", nullptr},
        {"x%y%z", "x-z-y", nullptr},
        {"100\\%", "100%", "\\"},
        {"100\\%", "1000", "\\"},
        {"a\\_c", "a_c", "\\"},
        {"a\\_c", "abc", "\\"},
        {"%\\%%", "50% off", "\\"},
        {"%\\%%", "50 off", "\\"},
        {"a!!b", "a!b", "!"},
        {"a!%", "a%", "!"},
        {"[a]", "[A]", nullptr},
        {"a.c", "abc", nullptr},
        {"a*", "aaa", nullptr},
        {" a ", " A ", nullptr},
    };
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    for (const Przypadek &p : przypadki) {
        // ?1 is the pattern and ?2 the text, matching the bind calls below. ESCAPE is added only
        // when the case has one.
        const char *sql = p.escape ? "select ?2 like ?1 escape ?3" : "select ?2 like ?1";
        sqlite3_stmt *s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK);
        // SQLITE_STATIC is enough because the bound strings are literals that outlive the
        // statement.
        sqlite3_bind_text(s, 1, p.wzorzec, -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 2, p.tekst, -1, SQLITE_STATIC);
        if (p.escape)
            sqlite3_bind_text(s, 3, p.escape, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        const bool sqlite = sqlite3_column_int(s, 0) != 0;
        sqlite3_finalize(s);
        // The escape goes in as its unsigned byte, or 0 when the case has none.
        const unsigned escape = p.escape ? static_cast<unsigned char>(p.escape[0]) : 0;
        EXPECT_EQ(PolskieSortowanie::pasuje(p.wzorzec, p.tekst, escape), sqlite) << p.wzorzec << " like " << p.tekst;
    }
    sqlite3_close(db);
}
