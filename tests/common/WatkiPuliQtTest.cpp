#include "common/WatkiPuliQt.h"

#include <QByteArray>
#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// A step run at the test thread's next nanosleep: what else happens once a wait has begun.
std::atomic<bool> gPrzedSnem = false;
pthread_t gWatekTestu;
std::function<void()> gKrok;

} // namespace

// This stands in for the C library's call in this executable, and goes on to it.
extern "C" int nanosleep(const timespec *ile, timespec *pozostalo)
{
    static const auto systemowy =
        reinterpret_cast<int (*)(const timespec *, timespec *)>(::dlsym(RTLD_NEXT, "nanosleep"));
    if (gPrzedSnem.load() && ::pthread_equal(::pthread_self(), gWatekTestu) && gPrzedSnem.exchange(false))
        gKrok();
    return systemowy(ile, pozostalo);
}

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

// The end of a program waits until no thread bearing the pool's name is left, however late one ends: here one ends only
// once the wait has begun (at the end's first pause). So none outlives main.
TEST(WatkiPuliQt, TheEndWaitsUntilNoThreadOfThePoolIsLeft)
{
    int koniec[2] = {-1, -1};
    ASSERT_EQ(::pipe2(koniec, O_CLOEXEC), 0);
    QSemaphore nazwany;
    std::thread watek([&nazwany, odczyt = koniec[0]] {
        ::prctl(PR_SET_NAME, WatkiPuliQt::kNazwa);
        nazwany.release();
        char znak = 0;
        static_cast<void>(::read(odczyt, &znak, 1));
    });
    nazwany.acquire();
    gWatekTestu = ::pthread_self();
    gKrok = [zapis = koniec[1]] { ::close(zapis); };
    gPrzedSnem = true;
    {
        const WatkiPuliQt koniecProgramu;
    }
    const int pozostale = WatkiPuliQt::Liczba();
    // Not waited for: the thread is let end all the same.
    if (gPrzedSnem.exchange(false))
        ::close(koniec[1]);
    watek.join();
    ::close(koniec[0]);
    EXPECT_EQ(pozostale, 0) << "a thread of the pool outlived the end";
}

} // namespace
