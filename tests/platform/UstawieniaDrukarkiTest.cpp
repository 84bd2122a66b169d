/*
 * Checks the printable area of the printer settings in portrait and in landscape.
 */
#include "platform/UstawieniaDrukarki.h"

#include <gtest/gtest.h>

TEST(UstawieniaDrukarki, LandscapePageKeepsClearOfTheMarginsOfBothEdgesEachSideMayMeet)
{
    UstawieniaDrukarki u;
    u.marginesy = QMarginsF(3, 4, 5, 12); // left, top, right, bottom of the paper in portrait
    // 254 dots per inch over 25.4 mm is 10 px/mm, so A4 is 2100×2970. In landscape each side takes
    // the larger margin of the two edges it may meet: max(12, 4)=12 gives 120, and max(3, 5)=5
    // gives 50.
    u.rozdzielczosc = 254;                // 10 pixels a millimetre
    const QRectF pionowo = u.ObszarWydruku();
    EXPECT_DOUBLE_EQ(pionowo.left(), 30);
    EXPECT_DOUBLE_EQ(pionowo.bottom(), 2970 - 120);
    u.orientacja = QPageLayout::Landscape;
    const QRectF poziomo = u.ObszarWydruku();
    EXPECT_DOUBLE_EQ(poziomo.left(), 120);
    EXPECT_DOUBLE_EQ(poziomo.right(), 2970 - 120);
    EXPECT_DOUBLE_EQ(poziomo.top(), 50);
    EXPECT_DOUBLE_EQ(poziomo.bottom(), 2100 - 50);
}
