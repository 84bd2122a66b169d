/*
 * Tests the in-memory dictionary list: the defaults of a new row, lookup by id that falls back to
 * a default row when nothing matches, clearing, and exact matching of names.
 */
#include "data/SL_SlownikList.h"

#include <gtest/gtest.h>

namespace {

// Builds a list row with the given id and name under one fixed type, so the tests differ only in
// what they look up.
SL_Item Wiersz(int id, const QString &nazwa)
{
    SL_Item item;
    item.id = id;
    item.nazwa = nazwa;
    item.typ = QStringLiteral("LAB_BADANIA");
    return item;
}

} // namespace

TEST(SlownikList, NewRowDefaults)
{
    const SL_Item item;
    EXPECT_EQ(item.id, -1);
    EXPECT_EQ(item.kolor, 0xFFFFFF);
    EXPECT_TRUE(item.grupa.isEmpty());
    EXPECT_TRUE(item.nazwa.isEmpty());
    EXPECT_TRUE(item.typ.isEmpty());
}

TEST(SlownikList, FindsByIdOrGivesNewRow)
{
    SL_SlownikList lista;
    lista.Dodaj(Wiersz(7, QStringLiteral("OB")));
    lista.Dodaj(Wiersz(9, QStringLiteral("TSH")));
    EXPECT_EQ(lista.Liczba(), 2);
    EXPECT_EQ(lista.ZnajdzPoId(9).nazwa, QStringLiteral("TSH"));
    // Id 8 lies between the two stored ids. A miss gives a default row rather than an error, so
    // callers must check for id -1.
    const SL_Item brak = lista.ZnajdzPoId(8);
    EXPECT_EQ(brak.id, -1);
    EXPECT_TRUE(brak.nazwa.isEmpty());
    EXPECT_EQ(brak.kolor, 0xFFFFFF);
    lista.Wyczysc();
    EXPECT_EQ(lista.Liczba(), 0);
}

TEST(SlownikList, ContainsComparesExactly)
{
    SL_SlownikList lista;
    lista.Dodaj(Wiersz(1, QStringLiteral("Próby wątrobowe")));
    EXPECT_TRUE(lista.Zawiera(QStringLiteral("Próby wątrobowe")));
    // Zawiera matches case-sensitively and without trimming, so upper case and a trailing space
    // both miss.
    EXPECT_FALSE(lista.Zawiera(QStringLiteral("PRÓBY WĄTROBOWE")));
    EXPECT_FALSE(lista.Zawiera(QStringLiteral("Próby wątrobowe ")));
}
