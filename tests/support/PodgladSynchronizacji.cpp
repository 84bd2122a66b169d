/*
 * Replaces fsync for the whole process. While a PodgladSynchronizacji lives, each call is recorded
 * under one mutex with its descriptor's path, size and, for a folder, its sorted entries, and the
 * call may be answered with a chosen errno. Otherwise the next fsync found by dlsym(RTLD_NEXT)
 * runs. The constructor arms and empties the shared Stan, the destructor disarms it, and pliki()
 * copies the list under the same lock.
 */
#include "support/PodgladSynchronizacji.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <dlfcn.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Stan {
    std::mutex zamek;
    bool aktywny = false;
    int blad = 0;
    bool tylkoFoldery = false;
    QList<PodgladSynchronizacji::Plik> pliki;
};

Stan &stan()
{
    // A function-local static is built on first use, so an fsync that comes before other statics
    // are set up still finds it.
    static Stan s;
    return s;
}

PodgladSynchronizacji::Plik opis(int fd)
{
    PodgladSynchronizacji::Plik plik;
    char sciezka[4096] = {};
    const QByteArray dowiazanie = "/proc/self/fd/" + QByteArray::number(fd);
    // readlink writes no terminating zero, so the length it returns bounds the path. If it fails,
    // sciezka stays empty.
    const ssize_t dlugosc = ::readlink(dowiazanie.constData(), sciezka, sizeof sciezka - 1);
    if (dlugosc > 0)
        plik.sciezka = QFile::decodeName(QByteArray(sciezka, dlugosc));
    struct stat info {};
    if (::fstat(fd, &info) == 0)
        plik.rozmiar = info.st_size;
    // If fstat failed, info stays zero-filled, so S_ISDIR is false and no entries are listed.
    if (S_ISDIR(info.st_mode))
        plik.wpisy = QDir(plik.sciezka).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    return plik;
}

} // namespace

// Stands in for the C library's fsync in the test executables that use the recorder; calls go on
// to the real one whenever no recorder lives.
extern "C" int fsync(int fd)
{
    // This is resolved once, on the first call, whether or not a recorder lives.
    static const auto systemowy = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    {
        // The lock is let go before the real fsync runs, so a slow sync never holds up pliki() or
        // another thread.
        std::lock_guard<std::mutex> blokada(stan().zamek);
        if (stan().aktywny) {
            stan().pliki << opis(fd);
            struct stat info {};
            const bool folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
            // Every call is recorded, even one that is then failed. For example, with blad EIO and
            // tylkoFoldery set, a file's sync reaches the system, while a folder's sync returns -1
            // with errno EIO.
            if (stan().blad != 0 && (folder || !stan().tylkoFoldery)) {
                errno = stan().blad;
                return -1;
            }
        }
    }
    return systemowy(fd);
}

PodgladSynchronizacji::PodgladSynchronizacji(int blad, bool tylkoFoldery)
{
    std::lock_guard<std::mutex> blokada(stan().zamek);
    stan().aktywny = true;
    stan().blad = blad;
    stan().tylkoFoldery = tylkoFoldery;
    // Emptied here so that a new recorder lists only its own syncs.
    stan().pliki.clear();
}

PodgladSynchronizacji::~PodgladSynchronizacji()
{
    std::lock_guard<std::mutex> blokada(stan().zamek);
    stan().aktywny = false;
    // pliki is left as it is; the next constructor empties it.
    stan().blad = 0;
    stan().tylkoFoldery = false;
}

QList<PodgladSynchronizacji::Plik> PodgladSynchronizacji::pliki() const
{
    std::lock_guard<std::mutex> blokada(stan().zamek);
    return stan().pliki;
}
