/*
 * Tests NameValueList on name=value text: the first line for a name wins, names match without
 * case, a value may hold '=', setting an empty value removes the name, and a line without '='
 * names nothing.
 */
#include "common/NameValueList.h"

#include <gtest/gtest.h>

TEST(NameValueList, FirstLineWinsAndNamesIgnoreCase)
{
    const NameValueList list(QStringLiteral("Klucz=pierwszy\r\nklucz=drugi\nInny=a=b\n"));
    EXPECT_EQ(list.value(QStringLiteral("KLUCZ")), QStringLiteral("pierwszy"));
    EXPECT_EQ(list.value(QStringLiteral("inny")), QStringLiteral("a=b"));
    EXPECT_EQ(list.value(QStringLiteral("brak")), QString());
    EXPECT_EQ(list.count(), 3);
}

TEST(NameValueList, SettingReplacesInPlaceAppendsOrRemoves)
{
    NameValueList list(QStringLiteral("a=1\nb=2\nc=3"));
    list.setValue(QStringLiteral("B"), QStringLiteral("20"));
    list.setValue(QStringLiteral("d"), QStringLiteral("4"));
    list.setValue(QStringLiteral("a"), QString());
    list.setValue(QStringLiteral("nieobecny"), QString());
    // B keeps its place but takes the spelling given to setValue, d is appended, a is gone, and
    // removing an absent name changes nothing.
    EXPECT_EQ(list.text(QStringLiteral("\n")), QStringLiteral("B=20\nc=3\nd=4\n"));
}

TEST(NameValueList, LineWithoutEqualsIsNotAName)
{
    const NameValueList list(QStringLiteral("tekst bez znaku\n=pusty\nx="));
    EXPECT_EQ(list.value(QStringLiteral("tekst bez znaku")), QString());
    EXPECT_EQ(list.value(QString()), QStringLiteral("pusty"));
    EXPECT_TRUE(list.contains(QStringLiteral("X")));
}
