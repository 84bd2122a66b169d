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

} // namespace

Rezultat<FlockPliku::Zajecie> FlockPliku::Zajmij(const QString &sciezka, Sposob sposob)
{
    const QByteArray nazwa = QFile::encodeName(sciezka);
    for (int proba = 0; proba < kProby; ++proba) {
        // Never through a link, and a FIFO under the name does not hold the caller.
        const int plik = ::open(nazwa.constData(),
                                O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | (sposob.utworz ? O_CREAT : 0),
                                S_IRUSR | S_IWUSR);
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
        int zajeta = 0;
        while ((zajeta = ::flock(plik, LOCK_EX | (sposob.czekaj ? 0 : LOCK_NB))) != 0 && errno == EINTR) {
        }
        if (zajeta != 0) {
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
