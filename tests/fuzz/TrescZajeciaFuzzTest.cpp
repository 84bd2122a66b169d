/*
 * Checks that the claim-file reader reads any text whole or refuses it with one of its own
 * reasons. Two kinds of input are used: random key=value files built by LosoweLinie from the
 * tables here, and claims written by TrescZajecia::Tekst and then damaged line by line. sprawdz
 * checks the rules of each claim that was read, and that writing it and reading it again gives an
 * equal claim under porownaj. sprawdzLosowe runs 4000 files per generator and counts how many were
 * read.
 */
#include "edocs/TrescZajecia.h"

#include "LosoweLinie.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Shared by both generators: small and large row numbers, a negative number, one above the 32-bit
// range, padded digits, yes and status words, a lone =, a byte-order mark, bytes that are not
// complete UTF-8, a tab and a CR.
const QByteArray kWartosci[] = {
    "0",
    "1",
    "2",
    "3",
    "4",
    "-1",
    "100",
    "101",
    "2147483648",
    " 7 ",
    "Tak",
    "tak",
    "OK",
    "WYSYLKA_NIEPEWNA:{G}",
    "Anulowanie niepewne:{G}",
    "=",
    "\xEF\xBB\xBF",
    "\xC5\x81\xC3",
    "\xa3\xf3\x81\x98",
    "\t",
    "\r",
};

// Random claim files made of the keys and values a claim is made of, with rows cut away, broken encodings and odd
// line ends mixed in.
QByteArray losoweZajecie(std::mt19937 &gen)
{
    // Row keys use numeric prefixes, including 0, -1 and large ones, alongside an upper-case
    // variant and an empty key.
    static const QByteArray klucze[] = {
        "Rodzaj",
        "Liczba",
        "NicNieWyslano",
        "Pacjent",
        "Wynik",
        "Status",
        "KluczPakietuRecept",
        "KodPakietuRecept",
        "DocumentNumer",
        "1_ider",
        "1_odczytana",
        "1_zajeta",
        "1_opis",
        "1_zgloszony",
        "1_NumerRecepty",
        "1_NumerReceptyWPakiecie",
        "1_KluczRecepty",
        "2_ider",
        "2_zajeta",
        "2_odczytana",
        "2_zgloszony",
        "100_ider",
        "101_ider",
        "0_ider",
        "-1_ider",
        "LICZBA",
        "",
    };
    // An empty line end joins two lines into one.
    static const QByteArray konce[] = {"\r\n", "\n", "\r", "", "\r\n\r\n"};
    return LosoweLinie(gen, klucze, kWartosci, konce, {.bom = 4, .linie = 40, .bezRownasia = 8, .wartosci = 2});
}

// A whole claim of one to three rows, some of its lines then dropped, doubled, cut short or given another value.
QByteArray uszkodzoneZajecie(std::mt19937 &gen)
{
    auto liczba = [&gen](int od, int doLiczby) { return std::uniform_int_distribution<int>(od, doLiczby)(gen); };
    TrescZajecia z;
    // Any of the four kinds, 0 to 3, is chosen.
    z.rodzaj = NiepewneWysylkiWBazie::Zajecie(liczba(0, 3));
    z.przedNadawca = liczba(0, 1) == 1;
    z.pacjent = QStringLiteral("Anna Zażółć, PESEL: 80010112345");
    // One to three rows, each with a random ider from 1 to 1000.
    for (int i = liczba(1, 3); i > 0; --i)
        z.wiersze.append({{liczba(1, 1000), QString(), QStringLiteral("WYSYLKA_NIEPEWNA:{G}")}, QStringLiteral("Lek")});
    // In half the cases the claim gets an OK result with row 0 reported and one document per row,
    // as sprawdz requires.
    if (liczba(0, 1) == 1) {
        z.zgloszone << 0;
        z.wynik = WymianaZNadawca::Wynik{};
        z.wynik->Status = QStringLiteral("OK");
        z.wynik->Dokumenty.resize(z.wiersze.size());
    }
    QList<QByteArray> linie = z.Tekst().split('\n');
    // One to three damage steps are applied, stopping early if no lines remain.
    for (int k = liczba(1, 3); k > 0 && !linie.isEmpty(); --k) {
        const int i = liczba(0, int(linie.size()) - 1);
        switch (liczba(0, 3)) {
        case 0:
            linie.removeAt(i);
            break;
        case 1:
            // A copy of a random line is inserted at i, so a key may appear twice.
            linie.insert(i, linie.at(liczba(0, int(linie.size()) - 1)));
            break;
        case 2:
            // A cut may split a key, leave only the key, or split a multibyte character.
            linie[i].truncate(liczba(0, int(linie[i].size())));
            break;
        default:
            // The key is kept up to its = and the value replaced. On a line without =, indexOf
            // gives -1 and left(0) is empty, so the line becomes just the new value.
            linie[i] = linie[i].left(linie[i].indexOf('=') + 1) + kWartosci[liczba(0, int(std::size(kWartosci)) - 1)];
            break;
        }
    }
    return linie.join('\n');
}

// The ASSERTs here return only from this helper; the loop in sprawdzLosowe stops on the fatal
// failure.
void porownaj(const TrescZajecia &a, const TrescZajecia &b)
{
    ASSERT_EQ(a.rodzaj, b.rodzaj);
    ASSERT_EQ(a.przedNadawca, b.przedNadawca);
    ASSERT_EQ(a.pacjent, b.pacjent);
    ASSERT_EQ(a.zgloszone, b.zgloszone);
    ASSERT_EQ(a.wiersze.size(), b.wiersze.size());
    for (qsizetype i = 0; i < a.wiersze.size(); ++i) {
        ASSERT_EQ(a.wiersze[i].zajety.ider, b.wiersze[i].zajety.ider);
        ASSERT_EQ(a.wiersze[i].zajety.odczytana, b.wiersze[i].zajety.odczytana);
        ASSERT_EQ(a.wiersze[i].zajety.zajeta, b.wiersze[i].zajety.zajeta);
        ASSERT_EQ(a.wiersze[i].opis, b.wiersze[i].opis);
    }
    ASSERT_EQ(a.wynik.has_value(), b.wynik.has_value());
    if (!a.wynik)
        return;
    ASSERT_EQ(a.wynik->Status, b.wynik->Status);
    ASSERT_EQ(a.wynik->KluczPakietuRecept, b.wynik->KluczPakietuRecept);
    ASSERT_EQ(a.wynik->KodPakietuRecept, b.wynik->KodPakietuRecept);
    ASSERT_EQ(a.wynik->DocumentNumer, b.wynik->DocumentNumer);
    ASSERT_EQ(a.wynik->Dokumenty.size(), b.wynik->Dokumenty.size());
    for (qsizetype i = 0; i < a.wynik->Dokumenty.size(); ++i) {
        ASSERT_EQ(a.wynik->Dokumenty[i].NumerRecepty, b.wynik->Dokumenty[i].NumerRecepty);
        ASSERT_EQ(a.wynik->Dokumenty[i].NumerReceptyWPakiecie, b.wynik->Dokumenty[i].NumerReceptyWPakiecie);
        ASSERT_EQ(a.wynik->Dokumenty[i].KluczRecepty, b.wynik->Dokumenty[i].KluczRecepty);
    }
}

bool jednaZOdmow(const QString &blad)
{
    if (blad == TrescZajecia::kNieZapisWysylki)
        return true;
    // A refusal names one row from 1 to kMaksWierszy as cut off, so every formatted variant is
    // accepted.
    for (int n = 1; n <= TrescZajecia::kMaksWierszy; ++n) {
        if (blad == TrescZajecia::kUrwane.arg(n))
            return true;
    }
    return false;
}

// Whatever the bytes, a claim is read whole or refused with one of its reasons; one that is read names rows that
// can be told over, and reads the same once written again.
void sprawdz(const QByteArray &plik, int &czytane)
{
    const Rezultat<TrescZajecia> z = TrescZajecia::Czytaj(plik);
    if (!z) {
        ASSERT_TRUE(jednaZOdmow(z.blad())) << z.blad().toStdString();
        return;
    }
    ++czytane;
    // A claim that is read has at least one row and no more than the limit, each with a positive
    // ider and a nonempty zajeta.
    ASSERT_GE(z->wiersze.size(), 1);
    ASSERT_LE(z->wiersze.size(), TrescZajecia::kMaksWierszy);
    for (const TrescZajecia::Wiersz &w : z->wiersze) {
        ASSERT_GE(w.zajety.ider, 1);
        ASSERT_FALSE(w.zajety.zajeta.isEmpty());
    }
    // Reported indexes must point at existing rows.
    for (const int i : z->zgloszone)
        ASSERT_TRUE(i >= 0 && i < z->wiersze.size());
    if (z->wynik) {
        ASSERT_EQ(z->wynik->Dokumenty.size(), z->wiersze.size());
    }
    // The claim is written and read again, which must succeed and give an equal claim.
    const Rezultat<TrescZajecia> znowu = TrescZajecia::Czytaj(z->Tekst());
    ASSERT_TRUE(znowu) << znowu.blad().toStdString();
    porownaj(*z, *znowu);
}

// Feeds files of the generator to the reader; how many it read whole.
int sprawdzLosowe(QByteArray (*los)(std::mt19937 &), unsigned ziarno)
{
    std::mt19937 gen(ziarno);
    int czytane = 0;
    for (int proba = 0; proba < 4000; ++proba) {
        const QByteArray plik = los(gen);
        SCOPED_TRACE(plik.toHex().toStdString());
        sprawdz(plik, czytane);
        // Assertion failures inside the helpers only end those helpers, so the loop stops at the
        // first broken file, whose bytes SCOPED_TRACE prints in hex.
        if (::testing::Test::HasFatalFailure())
            break;
    }
    return czytane;
}

TEST(TrescZajeciaFuzz, RandomClaimFilesAreReadWholeOrRefused)
{
    sprawdzLosowe(&losoweZajecie, 20261216);
}

TEST(TrescZajeciaFuzz, DamagedClaimsAreReadWholeOrRefused)
{
    // Some survive their damage whole, and go through the writer again.
    EXPECT_GT(sprawdzLosowe(&uszkodzoneZajecie, 20261217), 400);
}

} // namespace
