#include "support/KrokPrzedBlokadaRekordu.h"

#include <QByteArray>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>

namespace {

struct Stan {
    std::atomic<bool> czeka = false; // read first by every fcntl of the process, without the mutex
    std::mutex zamek;
    QByteArray sciezka;
    std::function<void()> krok;
    int blad = 0;
    int razy = 0;
    int wykonane = 0;
};

Stan &stan()
{
    static Stan s;
    return s;
}

// The step's own locks are not stepped before.
thread_local bool wKroku = false;

bool tenSamPlik(int fd, const QByteArray &sciezka)
{
    struct stat otwarty {};
    struct stat podNazwa {};
    return ::fstat(fd, &otwarty) == 0 && ::stat(sciezka.constData(), &podNazwa) == 0
           && otwarty.st_dev == podNazwa.st_dev && otwarty.st_ino == podNazwa.st_ino;
}

// Runs the step before a record lock or test of fd when it is armed for it: the error number the lock is to fail with, or 0.
int przedBlokada(int fd, int polecenie)
{
    if ((polecenie != F_OFD_SETLK && polecenie != F_OFD_SETLKW && polecenie != F_OFD_GETLK) || wKroku
        || !stan().czeka.load())
        return 0;
    std::function<void()> krok;
    int blad = 0;
    {
        std::lock_guard<std::mutex> blokada(stan().zamek);
        if (!stan().czeka.load() || (!stan().sciezka.isEmpty() && !tenSamPlik(fd, stan().sciezka)))
            return 0;
        if (stan().razy > 0 && --stan().razy == 0)
            stan().czeka = false;
        ++stan().wykonane;
        krok = stan().krok;
        blad = stan().blad;
    }
    if (krok) {
        wKroku = true;
        krok();
        wKroku = false;
    }
    return blad;
}

} // namespace

// This stands in for the C library's call in this executable, and goes on to it. Every command's argument is one
// word, as the C library reads it.
extern "C" int fcntl(int fd, int polecenie, ...)
{
    static const auto systemowy = reinterpret_cast<int (*)(int, int, ...)>(::dlsym(RTLD_NEXT, "fcntl"));
    va_list argumenty;
    va_start(argumenty, polecenie);
    void *argument = va_arg(argumenty, void *);
    va_end(argumenty);
    if (const int blad = przedBlokada(fd, polecenie)) {
        errno = blad;
        return -1;
    }
    return systemowy(fd, polecenie, argument);
}

KrokPrzedBlokadaRekordu::KrokPrzedBlokadaRekordu(const QString &sciezka, std::function<void()> krok, int blad, int razy)
{
    std::lock_guard<std::mutex> blokada(stan().zamek);
    stan().sciezka = QFile::encodeName(sciezka);
    stan().krok = std::move(krok);
    stan().blad = blad;
    stan().razy = razy;
    stan().wykonane = 0;
    stan().czeka = true;
}

KrokPrzedBlokadaRekordu::~KrokPrzedBlokadaRekordu()
{
    std::lock_guard<std::mutex> blokada(stan().zamek);
    stan().czeka = false;
    stan().krok = nullptr;
}

int KrokPrzedBlokadaRekordu::Wykonane() const
{
    std::lock_guard<std::mutex> blokada(stan().zamek);
    return stan().wykonane;
}
