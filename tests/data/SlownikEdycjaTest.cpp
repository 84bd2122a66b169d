/*
 * Checks the edit-form helpers for one dictionary row. A default row gets the new-item caption and
 * a filled one the edit caption. Text goes to the editor with CRLF turned into LF and comes back
 * with LF turned into CRLF.
 */
#include "data/SlownikEdycja.h"

#include <gtest/gtest.h>

namespace {

TEST(SlownikEdycja, CaptionTextAndSaveOfTheRow)
{
    SL_Item pozycja;
    EXPECT_EQ(SlownikEdycja::Tytul(pozycja), QStringLiteral("Nowa pozycja"));
    pozycja.id = 4;
    pozycja.typ = QStringLiteral("UWAGI");
    pozycja.kolor = 7;
    pozycja.nazwa = QStringLiteral("a\r\nb");
    EXPECT_EQ(SlownikEdycja::Tytul(pozycja), QStringLiteral("Edycja pozycji"));
    EXPECT_EQ(SlownikEdycja::TekstDoEdycji(pozycja), QStringLiteral("a\nb"));
    // Saving sets nazwa and grupa, keeps the group's spaces as typed, clears typ and leaves id and
    // kolor as they were.
    SlownikEdycja::Zapisz(pozycja, QStringLiteral("x\ny\n"), QStringLiteral(" Grupa "));
    EXPECT_EQ(pozycja.nazwa, QStringLiteral("x\r\ny\r\n"));
    EXPECT_EQ(pozycja.grupa, QStringLiteral(" Grupa "));
    EXPECT_TRUE(pozycja.typ.isEmpty());
    EXPECT_EQ(pozycja.id, 4);
    EXPECT_EQ(pozycja.kolor, 7);
}

} // namespace
