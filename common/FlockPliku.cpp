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
int otworzIstniejacy(const QByteArray &nazwa, const FlockPliku::Sposob &sposob, int flagi)
{
    if (!sposob.rekordowa)
        return ::open(nazwa.constData(), O_RDONLY | flagi, S_IRUSR | S_IWUSR);
    const int plik = ::open(nazwa.constData(), O_RDWR | flagi, S_IRUSR | S_IWUSR);
    if (plik >= 0 || (errno != EACCES && errno != EISDIR))
        return plik;
    return ::open(nazwa.constData(), O_RDONLY | flagi, S_IRUSR | S_IWUSR);
}

// Opens the file under the name; where it is to be made when missing, utworzony tells whether this call made it, so
// an attempt that fails takes away what it made.
int otworz(const QByteArray &nazwa, const FlockPliku::Sposob &sposob, bool &utworzony)
{
    const int flagi = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    utworzony = false;
    if (sposob.utworz) {
        const int plik = ::open(
            nazwa.constData(), (sposob.rekordowa ? O_RDWR : O_RDONLY) | flagi | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
        if (plik >= 0 || errno != EEXIST) {
            utworzony = plik >= 0;
            return plik;
        }
    }
    return otworzIstniejacy(nazwa, sposob, flagi);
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
        bool utworzony = false;
        const int plik = otworz(nazwa, sposob, utworzony);
        if (plik < 0) {
            const int kod = errno;
            // Removed between the attempt to make it and the open of what stood there: made again.
            if (kod == ENOENT && sposob.utworz)
                continue;
            if (kod == ENOENT)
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
            // A file this attempt made and could not lock would stand for a lock nobody ever held. Not told: one
            // left is a free lock, which the next pickup removes.
            if (utworzony && kod != EWOULDBLOCK && nosiNazwe(plik, nazwa))
                static_cast<void>(::unlink(nazwa.constData()));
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
