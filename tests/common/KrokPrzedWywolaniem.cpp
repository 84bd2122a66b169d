/*
 * Replaces flock() and unlink() in the test executable, so that a test can run a step, or force an
 * error, just before the real call on one chosen file. A KrokPrzedWywolaniem object arms a single
 * shared state guarded by a mutex. Each replaced call checks that state, runs the step outside the
 * lock, then either fails with the armed error number or goes on to the next definition that dlsym
 * finds with RTLD_NEXT. The destructor disarms the state.
 */
#include "KrokPrzedWywolaniem.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <dlfcn.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// czeka says a step is armed; razy counts the matching calls left before it disarms itself, and a
// razy of 0 or below keeps it armed until the destructor.
struct Stan {
    std::mutex zamek;
    bool czeka = false;
    bool wykonany = false;
    KrokPrzedWywolaniem::Wywolanie wywolanie = KrokPrzedWywolaniem::Wywolanie::Flock;
    QByteArray sciezka;
    std::function<void()> krok;
    int blad = 0;
    int razy = 0;
};

Stan &stan()
{
    static Stan s;
    return s;
}

// Compares device and inode, so the path matches the descriptor's file even when it was opened
// under another name; false if either lookup fails.
bool tenSamPlik(int fd, const QByteArray &sciezka)
{
    struct stat otwarty {};
    struct stat podNazwa {};
    return ::fstat(fd, &otwarty) == 0 && ::stat(sciezka.constData(), &podNazwa) == 0
           && otwarty.st_dev == podNazwa.st_dev && otwarty.st_ino == podNazwa.st_ino;
}

// The step, taken out before it runs: whatever it calls goes straight to the system. The error number the call is to
// fail with, or 0.
int wykonaj(KrokPrzedWywolaniem::Wywolanie wywolanie, const std::function<bool(const QByteArray &)> &pasuje)
{
    std::function<void()> krok;
    int blad = 0;
    {
        std::lock_guard<std::mutex> blokada(stan().zamek);
        // A call that is not armed, is of the other kind or is on another file returns 0 and goes
        // straight to the system.
        if (!stan().czeka || stan().wywolanie != wywolanie || !pasuje(stan().sciezka))
            return 0;
        // With razy 1 the first matching call disarms; with -1 the count never reaches 0.
        if (stan().razy > 0 && --stan().razy == 0)
            stan().czeka = false;
        stan().wykonany = true;
        // While still armed, the step is copied so later calls can run it again; on the last call
        // it is moved out instead.
        krok = stan().czeka ? stan().krok : std::move(stan().krok);
        blad = stan().blad;
    }
    // The step runs after the lock is released, so it may itself call flock or unlink and re-enter
    // wykonaj without blocking on the mutex.
    if (krok)
        krok();
    return blad;
}

int odmowa(int blad)
{
    errno = blad;
    return -1;
}

} // namespace

// These stand in for the C library's calls in this executable, and go on to them.
extern "C" int flock(int fd, int operacja) noexcept
{
    // The next definition is looked up once, on the first call.
    static const auto systemowy = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
    if (const int blad = wykonaj(KrokPrzedWywolaniem::Wywolanie::Flock,
                                 [fd](const QByteArray &sciezka) { return tenSamPlik(fd, sciezka); }))
        return odmowa(blad);
    return systemowy(fd, operacja);
}

extern "C" int unlink(const char *sciezka) noexcept
{
    static const auto systemowy = reinterpret_cast<int (*)(const char *)>(::dlsym(RTLD_NEXT, "unlink"));
    if (const int blad = wykonaj(KrokPrzedWywolaniem::Wywolanie::Unlink,
                                 [sciezka](const QByteArray &oczekiwana) { return oczekiwana == sciezka; }))
        return odmowa(blad);
    return systemowy(sciezka);
}

KrokPrzedWywolaniem::KrokPrzedWywolaniem(Wywolanie wywolanie, const QString &sciezka, std::function<void()> krok,
                                         int blad, int razy)
{
    std::lock_guard<std::mutex> blokada(stan().zamek);
    stan().czeka = true;
    stan().wykonany = false;
    stan().wywolanie = wywolanie;
    stan().sciezka = QFile::encodeName(sciezka);
    stan().krok = std::move(krok);
    stan().blad = blad;
    stan().razy = razy;
}

KrokPrzedWywolaniem::~KrokPrzedWywolaniem()
{
    std::lock_guard<std::mutex> blokada(stan().zamek);
    stan().czeka = false;
    stan().krok = nullptr;
}

bool KrokPrzedWywolaniem::Wykonany() const
{
    std::lock_guard<std::mutex> blokada(stan().zamek);
    return stan().wykonany;
}
