#include "platform/MiejsceNaEkranie.h"

#include <gtest/gtest.h>

// The frame counted is what the platform measured, at least a title bar and borders.
TEST(MiejsceNaEkranie, FrameIsAtLeastATitleBarAndBorders)
{
    EXPECT_EQ(MiejsceNaEkranie::Ramka(QMargins()), QMargins(4, 36, 4, 4));
    EXPECT_EQ(MiejsceNaEkranie::Ramka(QMargins(2, 2, 2, 2)), QMargins(4, 36, 4, 4));
    EXPECT_EQ(MiejsceNaEkranie::Ramka(QMargins(6, 48, 1, 8)), QMargins(6, 48, 4, 8));
}

// A laptop's area of 1 366 x 768 less a task bar of 40 px, 1 280 x 720 at a scale of 1.5, and an
// area that leaves no room at all.
TEST(MiejsceNaEkranie, RoomIsTheAreaLessTheFrame)
{
    const QMargins ramka(4, 36, 4, 4);
    EXPECT_EQ(MiejsceNaEkranie::Miejsce(QRect(0, 0, 1366, 728), ramka), QSize(1358, 688));
    EXPECT_EQ(MiejsceNaEkranie::Miejsce(QRect(0, 0, 1280, 720), ramka), QSize(1272, 680));
    EXPECT_EQ(MiejsceNaEkranie::Miejsce(QRect(0, 0, 6, 30), ramka), QSize(0, 0));
}

// The window of 820 x 760 px on the 1280 x 800 screen, with a frame of 40 px in height and 8 px in width.
TEST(MiejsceNaEkranie, WindowWithItsFrameIsPlacedWholeOnTheScreen)
{
    const QRect ekran(0, 0, 1280, 800);
    const QMargins ramka(4, 36, 4, 4);
    const struct {
        const char *opis;
        QRect okno;
        QPoint oczekiwane;
    } przypadki[] = {
        {"centred without its frame", QRect(230, 20, 820, 760), QPoint(230, 36)},
        {"past the bottom", QRect(230, 300, 820, 760), QPoint(230, 36)},
        {"past the right edge", QRect(700, 36, 820, 760), QPoint(456, 36)},
        {"past the left edge", QRect(-50, 36, 820, 760), QPoint(4, 36)},
        {"where it fits", QRect(100, 50, 600, 400), QPoint(100, 50)},
        {"taller than the screen", QRect(100, 200, 600, 900), QPoint(100, 36)},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        const QPoint polozenie = MiejsceNaEkranie::Polozenie(ekran, p.okno, ramka);
        EXPECT_EQ(polozenie, p.oczekiwane);
        const QRect zRamka = QRect(polozenie, p.okno.size()).marginsAdded(ramka);
        if (zRamka.height() <= ekran.height()) {
            EXPECT_TRUE(ekran.contains(zRamka));
        }
    }
}
