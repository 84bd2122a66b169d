/*
 * Tests ICD9List's search rules through its public calls. Items go in as ICD-9 or ICD-10 entries.
 * Szukaj takes a letter flag and a query and rebuilds the visible rows, which LiczbaWidocznych and
 * PozycjaWidoczna read back. SlowaZapytania splits the query into upper-cased words, and an item
 * stays visible when each word occurs in its code-and-name text, in any order or case. The letter
 * flag sorts ICD-9 file codes by their first character and has no effect on ICD-10 entries.
 */
#include "data/ICD9List.h"

#include <gtest/gtest.h>

namespace {

// Gathers the visible codes in shown order, so one comparison checks a whole search result.
QStringList Widoczne(const ICD9List &lista)
{
    QStringList kody;
    for (int r = 0; r < lista.LiczbaWidocznych(); ++r) {
        kody.append(lista.PozycjaWidoczna(r).kod);
    }
    return kody;
}

// Both items come in through the ICD-10 path, so the letter flag changes nothing in the searches
// over this list.
ICD9List ListaICD10()
{
    ICD9List lista;
    lista.DodajPozycjeICD10({QStringLiteral("I10"), QStringLiteral("Nadciśnienie tętnicze (samoistne)")});
    lista.DodajPozycjeICD10({QStringLiteral("I25.2"), QStringLiteral("Stary (przebyty) zawał serca")});
    return lista;
}

} // namespace

TEST(ICD9List, KeyIsCodeBlankName)
{
    const ICD9Item item{QStringLiteral("88.55"), QStringLiteral("Koronarografia")};
    EXPECT_EQ(item.KodINazwa(), QStringLiteral("88.55 Koronarografia"));
}

TEST(ICD9List, QueryWordsFindItemInAnyOrderAndCase)
{
    ICD9List lista = ListaICD10();
    // Each query must leave only I10. The queries cover reversed order, upper case, a word prefix
    // ("nadci"), the code in lower case, a quoted phrase that is part of a word, and words split
    // by a comma.
    const QStringList trafiajace = {
        QStringLiteral("nadciśnienie tętnicze"),
        QStringLiteral("tętnicze nadciśnienie"),
        QStringLiteral("TĘTNICZE nadci"),
        QStringLiteral("i10 (samoistne)"),
        QStringLiteral("\"ciśnienie tęt\""),
        QStringLiteral("i10,tętnicze"),
    };
    for (const QString &zapytanie : trafiajace) {
        lista.Szukaj(false, zapytanie);
        EXPECT_EQ(Widoczne(lista), QStringList{QStringLiteral("I10")}) << zapytanie.toStdString();
    }
}

TEST(ICD9List, EmptyOrBlankQueryShowsAllAndEmptyWordShowsNothing)
{
    ICD9List lista = ListaICD10();
    // A null or blank query shows both items. A query ending in an empty word (a doubled or
    // trailing comma) shows none, as does a word no item holds or a quote left open.
    const struct {
        QString zapytanie;
        int liczba;
    } przypadki[] = {
        {QString(), 2},
        {QStringLiteral("   "), 2},
        {QStringLiteral("i10,,"), 0},
        {QStringLiteral("serca,"), 0},
        {QStringLiteral("[x]"), 0},
        {QStringLiteral("\"niedomkniety"), 0},
    };
    for (const auto &p : przypadki) {
        // The flag is true here, yet a count of 2 is expected, because ICD-10 items ignore it.
        lista.Szukaj(true, p.zapytanie);
        EXPECT_EQ(lista.LiczbaWidocznych(), p.liczba) << p.zapytanie.toStdString();
    }
}

TEST(ICD9List, SplitsQueryLikeCommaText)
{
    // Runs of spaces and each comma separate words, and an empty word is kept between or after
    // commas: "a,,b" gives A, empty, B. A quoted phrase stays one word with its inner spaces, and
    // Polish letters are upper-cased too.
    const struct {
        QString zapytanie;
        QStringList slowa;
    } przypadki[] = {
        {QStringLiteral("  a   b "), {QStringLiteral("A"), QStringLiteral("B")}},
        {QStringLiteral("a, b"), {QStringLiteral("A"), QStringLiteral("B")}},
        {QStringLiteral("a,,b"), {QStringLiteral("A"), QString(), QStringLiteral("B")}},
        {QStringLiteral("a,"), {QStringLiteral("A"), QString()}},
        {QStringLiteral("\"a  b\" c"), {QStringLiteral("A  B"), QStringLiteral("C")}},
        {QStringLiteral("żółw"), {QStringLiteral("ŻÓŁW")}},
    };
    for (const auto &p : przypadki) {
        EXPECT_EQ(ICD9List::SlowaZapytania(p.zapytanie), p.slowa) << p.zapytanie.toStdString();
    }
}

TEST(ICD9List, LetterRuleAppliesToIcd9FileCodesOnly)
{
    // With the flag off, the empty code, lowercase "a1" and "Ł1" show with "88.55", in the order
    // added. With it on, only "A00" shows, so among these only "A00" counts as a letter code.
    ICD9List icd9;
    for (const QString &kod :
         {QStringLiteral("88.55"), QStringLiteral("A00"), QString(), QStringLiteral("a1"), QStringLiteral("Ł1")}) {
        icd9.DodajPozycjeICD9({kod, QStringLiteral("x")});
    }
    icd9.Szukaj(false, QString());
    EXPECT_EQ(Widoczne(icd9),
              (QStringList{QStringLiteral("88.55"), QString(), QStringLiteral("a1"), QStringLiteral("Ł1")}));
    icd9.Szukaj(true, QString());
    EXPECT_EQ(Widoczne(icd9), QStringList{QStringLiteral("A00")});

    // The same codes added as ICD-10 entries show under either flag.
    ICD9List icd10;
    icd10.DodajPozycjeICD10({QStringLiteral("88.55"), QStringLiteral("x")});
    icd10.DodajPozycjeICD10({QStringLiteral("A00"), QStringLiteral("x")});
    for (bool tylkoLitery : {false, true}) {
        icd10.Szukaj(tylkoLitery, QString());
        EXPECT_EQ(icd10.LiczbaWidocznych(), 2);
    }
}

TEST(ICD9List, EmptyingKeepsVisibleUntilNextSearch)
{
    // A list filled by adding counts as read, and FiltrLiter stays false for it, unlike a list
    // read from the ICD-9 file.
    ICD9List lista = ListaICD10();
    EXPECT_TRUE(lista.Wczytana());
    EXPECT_FALSE(lista.FiltrLiter());
    lista.Szukaj(false, QString());
    // Wyczysc drops the items and the read state, but the count of visible rows stays 2 while the
    // rows themselves come back emptied (the second has no code). Only the next Szukaj brings the
    // count to 0.
    lista.Wyczysc();
    EXPECT_FALSE(lista.Wczytana());
    EXPECT_EQ(lista.LiczbaWidocznych(), 2);
    EXPECT_TRUE(lista.PozycjaWidoczna(1).kod.isEmpty());
    lista.Szukaj(false, QString());
    EXPECT_EQ(lista.LiczbaWidocznych(), 0);
}
