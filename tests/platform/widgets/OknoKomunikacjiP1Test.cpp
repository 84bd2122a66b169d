/*
 * Tests the P1 exchange window, which pokaz(true) shows application-modal and biezace() returns.
 * Esc and close() leave it shown; only pokaz(false) ends it, after which biezace() is null.
 */
#include "platform/widgets/OknoKomunikacjiP1.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(OknoKomunikacjiP1Test, NeitherEscNorTheCloseBoxEndsTheWindowOnlyTheExchange)
{
    OknoKomunikacjiP1::pokaz(true);
    OknoKomunikacjiP1 *okno = OknoKomunikacjiP1::biezace();
    ASSERT_NE(okno, nullptr);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(okno->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(okno->findChild<QLabel *>(QStringLiteral("LabelKomunikat"))->text(),
              QStringLiteral("Trwa komunikacja z systemem P1. Proszę czekać..."));
    QTest::keyClick(okno, Qt::Key_Escape);
    // close() gives false when the close is refused.
    EXPECT_FALSE(okno->close());
    EXPECT_TRUE(okno->isVisible());
    OknoKomunikacjiP1::pokaz(false);
    EXPECT_EQ(OknoKomunikacjiP1::biezace(), nullptr);
}

} // namespace
