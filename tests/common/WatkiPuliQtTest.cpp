#include "common/WatkiPuliQt.h"

#include <QByteArray>
#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <sys/prctl.h>

namespace {

// The end of every program waits for the threads bearing the pool's name: a thread of Qt's global pool
// that bore any other name would be left to end after main, unseen.
TEST(WatkiPuliQt, TheGlobalPoolsThreadsBearItsName)
{
    QSemaphore zakonczone;
    QByteArray nazwa;
    QThreadPool::globalInstance()->start([&] {
        char biezaca[16] = {};
        ::prctl(PR_GET_NAME, biezaca);
        nazwa = biezaca;
        zakonczone.release();
    });
    zakonczone.acquire();
    EXPECT_EQ(nazwa, QByteArray(WatkiPuliQt::kNazwa));
    EXPECT_GE(WatkiPuliQt::Liczba(), 1);
}

} // namespace
