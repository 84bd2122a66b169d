/*
 * Checks the string-to-string list. Keys stay in CP1250 byte order, so capitals come before small
 * letters and Ś comes after z. A repeated key keeps its first value, indexes out of range give
 * empty text, and Clear also resets Wczytano.
 */
#include "issuing/MyStrStrList.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(MyStrStrList, KeysInCp1250ByteOrderFirstValueWins)
{
    MyStrStrList l;
    l.Add(QStringLiteral("Śliwa"), QStringLiteral("1"));
    l.Add(QStringLiteral("zupa"), QStringLiteral("2"));
    l.Add(QStringLiteral("abc"), QStringLiteral("3"));
    l.Add(QStringLiteral("Abc"), QStringLiteral("4"));
    l.Add(QStringLiteral("Ab"), QStringLiteral("5"));
    // The repeated key "abc" adds no entry and does not replace "3", so Count stays at 5.
    l.Add(QStringLiteral("abc"), QStringLiteral("drugi"));
    const QStringList klucze = {QStringLiteral("Ab"),
                                QStringLiteral("Abc"),
                                QStringLiteral("abc"),
                                QStringLiteral("zupa"),
                                QStringLiteral("Śliwa")};
    ASSERT_EQ(l.Count(), klucze.size());
    for (int i = 0; i < l.Count(); ++i) {
        EXPECT_EQ(l.KeyAt(i), klucze.at(i)) << i;
    }
    EXPECT_EQ(l.ValueAt(2), QStringLiteral("3"));
    EXPECT_TRUE(l.KeyAt(5).isEmpty());
    EXPECT_TRUE(l.ValueAt(-1).isEmpty());
}

TEST(MyStrStrList, ClearEmptiesAndClearsTheFlag)
{
    MyStrStrList l;
    l.Add(QStringLiteral("a"), QStringLiteral("b"));
    l.Wczytano = true;
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    EXPECT_FALSE(l.Wczytano);
}
