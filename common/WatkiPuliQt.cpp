#include "common/WatkiPuliQt.h"

#include <QThreadPool>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

const char *const WatkiPuliQt::kNazwa = "Pula watkow Qt";

namespace {

// The name of one thread of this process, as the system keeps it, or empty.
void nazwaWatku(const char *numer, char (&nazwa)[32])
{
    nazwa[0] = '\0';
    char sciezka[300];
    std::snprintf(sciezka, sizeof sciezka, "/proc/self/task/%s/comm", numer);
    const int plik = ::open(sciezka, O_RDONLY | O_CLOEXEC);
    if (plik < 0)
        return;
    const ssize_t n = ::read(plik, nazwa, sizeof nazwa - 1);
    ::close(plik);
    nazwa[n > 0 ? n : 0] = '\0';
    // The system ends the name with a new line.
    if (char *koniec = std::strchr(nazwa, '\n'))
        *koniec = '\0';
}

} // namespace

WatkiPuliQt::WatkiPuliQt()
{
    // Qt names a pool's threads after the pool.
    QThreadPool::globalInstance()->setObjectName(QString::fromLatin1(kNazwa));
}

WatkiPuliQt::~WatkiPuliQt()
{
    // The application object has already stopped the pool's threads and ended the pool; this stops them
    // where it has not.
    if (QThreadPool *pula = QThreadPool::globalInstance())
        pula->waitForDone();
    // Each stopped thread has only its own end left to run: it is waited for, not timed (see the header).
    constexpr timespec kChwila{0, 1000000};
    while (Liczba() > 0)
        ::nanosleep(&kChwila, nullptr);
}

int WatkiPuliQt::Liczba()
{
    DIR *watki = ::opendir("/proc/self/task");
    if (!watki)
        return 0;
    int liczba = 0;
    while (const dirent *watek = ::readdir(watki)) {
        if (watek->d_name[0] == '.')
            continue;
        char nazwa[32];
        nazwaWatku(watek->d_name, nazwa);
        if (std::strcmp(nazwa, kNazwa) == 0)
            ++liczba;
    }
    ::closedir(watki);
    return liczba;
}
