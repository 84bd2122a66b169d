#include "common/FlockPliku.h"

#include "common/BladSystemu.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names that went to other files this many times in a row are left to whoever keeps changing them.
constexpr int kProby = 100;

// Neither removed nor moved away with another file put under the name since it was opened. The file is held
// open, so its inode number cannot go to another file meanwhile.
bool nosiNazwe(int plik, const QByteArray &nazwa)
{
    struct stat otwarty {};
    struct stat teraz {};
    return ::fstat(plik, &otwarty) == 0 && ::lstat(nazwa.constData(), &teraz) == 0 && teraz.st_dev == otwarty.st_dev
           && teraz.st_ino == otwarty.st_ino;
}

// Opens the file for a record lock for writing, or for reading where this account may only read it (a folder is
// opened so too, to be refused as no regular file).
int otworz(const QByteArray &nazwa, const FlockPliku::Sposob &sposob)
{
    const int flagi = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | (sposob.utworz ? O_CREAT : 0);
    if (!sposob.rekordowa)
        return ::open(nazwa.constData(), O_RDONLY | flagi, S_IRUSR | S_IWUSR);
    const int plik = ::open(nazwa.constData(), O_RDWR | flagi, S_IRUSR | S_IWUSR);
    if (plik >= 0 || (errno != EACCES && errno != EISDIR))
        return plik;
    return ::open(nazwa.constData(), O_RDONLY | flagi, S_IRUSR | S_IWUSR);
}

// 0, or -1 with errno; a lock another holds gives EWOULDBLOCK.
int zablokuj(int plik, const FlockPliku::Sposob &sposob)
{
    int wynik = 0;
    if (!sposob.rekordowa) {
        while ((wynik = ::flock(plik, LOCK_EX | (sposob.czekaj ? 0 : LOCK_NB))) != 0 && errno == EINTR) {
        }
        return wynik;
    }
    struct flock zakres {};
    zakres.l_type = (::fcntl(plik, F_GETFL) & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
    zakres.l_whence = SEEK_SET;
    while ((wynik = ::fcntl(plik, sposob.czekaj ? F_OFD_SETLKW : F_OFD_SETLK, &zakres)) != 0 && errno == EINTR) {
    }
    // A record lock another holds may come back as EACCES.
    if (wynik != 0 && errno == EACCES)
        errno = EWOULDBLOCK;
    return wynik;
}

} // namespace

Rezultat<FlockPliku::Zajecie> FlockPliku::Zajmij(const QString &sciezka, Sposob sposob)
{
    const QByteArray nazwa = QFile::encodeName(sciezka);
    for (int proba = 0; proba < kProby; ++proba) {
        // Never through a link, and a FIFO under the name does not hold the caller.
        const int plik = otworz(nazwa, sposob);
        if (plik < 0) {
            const int kod = errno;
            if (kod == ENOENT && !sposob.utworz)
                return Zajecie{};
            return Rezultat<Zajecie>::Blad(kod == ELOOP ? QStringLiteral("plik jest dowiązaniem symbolicznym")
                                                        : BladSystemu::opis(kod));
        }
        struct stat otwarty {};
        if (::fstat(plik, &otwarty) != 0 || !S_ISREG(otwarty.st_mode)) {
            ::close(plik);
            return Rezultat<Zajecie>::Blad(QStringLiteral("nie jest zwykłym plikiem"));
        }
        if (zablokuj(plik, sposob) != 0) {
            const int kod = errno;
            ::close(plik);
            if (kod == EWOULDBLOCK)
                return Zajecie{Stan::Zajety};
            return Rezultat<Zajecie>::Blad(BladSystemu::opis(kod));
        }
        if (nosiNazwe(plik, nazwa))
            return Zajecie{Stan::Wziety, plik};
        ::close(plik);
    }
    return Zajecie{Stan::Zajety};
}
