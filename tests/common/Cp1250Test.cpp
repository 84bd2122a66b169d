/*
 * Checks the Cp1250 codec: Polish text encodes to single-byte cp1250 and decodes back unchanged,
 * each character the code page lacks becomes one '?', and fits() reports whether encoding would
 * keep every character.
 */
#include "common/Cp1250.h"

#include <gtest/gtest.h>

TEST(Cp1250, PolishTextRoundTripsByteExact)
{
    const QString text = QStringLiteral("zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
    const QByteArray expected(
        "za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1 ZA\xaf\xd3\xa3\xc6 G\xca\x8cL\xa5 JA\x8f\xd1");
    EXPECT_EQ(Cp1250::encode(text), expected);
    EXPECT_EQ(Cp1250::decode(expected), text);
}

TEST(Cp1250, CharacterOutsideCodePageBecomesQuestionMark)
{
    EXPECT_EQ(Cp1250::encode(QStringLiteral("a→b")), QByteArray("a?b"));
    EXPECT_EQ(Cp1250::encode(QStringLiteral("жx")), QByteArray("?x"));
    EXPECT_EQ(Cp1250::encode(QString::fromUtf8("\xF0\x9F\x98\x80!")), QByteArray("?!")); // one "?" for a surrogate pair
    EXPECT_EQ(Cp1250::encode(QStringLiteral("€")), QByteArray("\x80"));
}

TEST(Cp1250, FitsTellsWhetherEveryCharacterIsKept)
{
    // A literal '?' fits even though encode also writes '?' for lost characters, so fits cannot be
    // judged by looking for '?' in the encoded bytes.
    EXPECT_TRUE(Cp1250::fits(QStringLiteral("zażółć ? € „x”")));
    // An empty string has nothing to lose, so it fits.
    EXPECT_TRUE(Cp1250::fits(QString()));
    EXPECT_FALSE(Cp1250::fits(QStringLiteral("peña")));
    EXPECT_FALSE(Cp1250::fits(QStringLiteral("Документи")));
    EXPECT_FALSE(Cp1250::fits(QString::fromUtf8("\xF0\x9F\x98\x80")));
}
