#include "common/FlockPliku.h"

#include "common/BladSystemu.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names that went to other files this many times in a row are left to whoever keeps changing them.
constexpr int kProby = 100;
// A lock call a signal interrupts is made again, this many times at most.
constexpr int kPrzerwania = 100;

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

// One lock call: 0, or -1 with errno.
int zablokujRaz(int plik, const FlockPliku::Sposob &sposob)
{
    if (!sposob.rekordowa)
        return ::flock(plik, LOCK_EX | (sposob.czekaj ? 0 : LOCK_NB));
    struct flock zakres {};
    zakres.l_type = (::fcntl(plik, F_GETFL) & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
    zakres.l_whence = SEEK_SET;
    return ::fcntl(plik, sposob.czekaj ? F_OFD_SETLKW : F_OFD_SETLK, &zakres);
}

// 0, or -1 with errno; a lock another holds gives EWOULDBLOCK, one a signal interrupted every time EINTR.
int zablokuj(int plik, const FlockPliku::Sposob &sposob)
{
    int wynik = zablokujRaz(plik, sposob);
    for (int przerwanie = 1; wynik != 0 && errno == EINTR && przerwanie < kPrzerwania; ++przerwanie)
        wynik = zablokujRaz(plik, sposob);
    // A record lock another holds may come back as EACCES.
    if (wynik != 0 && errno == EACCES)
        errno = EWOULDBLOCK;
    return wynik;
}

// A free name beside the file, for Utworz to make it under.
QByteArray nazwaTymczasowa(const QFileInfo &plik)
{
    return QFile::encodeName(plik.path() + QStringLiteral("/.") + plik.fileName() + QLatin1Char('.')
                             + QString::number(QRandomGenerator::global()->generate(), 36));
}

// Takes the temporary name away while the file still bears it (a sweep may have removed it meanwhile), and closes it.
void porzucTymczasowy(int plik, const QByteArray &nazwa)
{
    // Not told: a temporary name left behind is removed by a sweep once the file is free.
    if (nosiNazwe(plik, nazwa))
        static_cast<void>(::unlink(nazwa.constData()));
    ::close(plik);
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
    return Rezultat<Zajecie>::Blad(kNazwaWciazZmieniana);
}

Rezultat<FlockPliku::Zajecie> FlockPliku::Utworz(const QString &sciezka, Sposob sposob,
                                                 const std::function<void(int plik)> &przygotuj)
{
    const QByteArray nazwa = QFile::encodeName(sciezka);
    const QFileInfo info(sciezka);
    sposob.czekaj = false;
    int kod = EEXIST;
    for (int proba = 0; proba < kProby; ++proba) {
        const QByteArray tymczasowa = nazwaTymczasowa(info);
        const int plik =
            ::open(tymczasowa.constData(),
                   (sposob.rekordowa ? O_RDWR : O_RDONLY) | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY,
                   S_IRUSR | S_IWUSR);
        if (plik < 0) {
            kod = errno;
            if (kod == EEXIST)
                continue;
            return Rezultat<Zajecie>::Blad(BladSystemu::opis(kod));
        }
        // Only a sweep of leftovers meets the temporary name: one that holds or removed it leaves it to it.
        if (zablokuj(plik, sposob) != 0) {
            kod = errno;
            porzucTymczasowy(plik, tymczasowa);
            if (kod == EWOULDBLOCK)
                continue;
            return Rezultat<Zajecie>::Blad(BladSystemu::opis(kod));
        }
        if (przygotuj)
            przygotuj(plik);
        if (::link(tymczasowa.constData(), nazwa.constData()) != 0) {
            kod = errno;
            const bool zabrany = kod == ENOENT && !nosiNazwe(plik, tymczasowa);
            porzucTymczasowy(plik, tymczasowa);
            if (kod == EEXIST)
                return Zajecie{Stan::Istnieje};
            if (zabrany)
                continue;
            return Rezultat<Zajecie>::Blad(BladSystemu::opis(kod));
        }
        // Not told: a temporary name left is one more name of the lock's file, which a sweep removes once it is free.
        static_cast<void>(::unlink(tymczasowa.constData()));
        return Zajecie{Stan::Wziety, plik};
    }
    return Rezultat<Zajecie>::Blad(BladSystemu::opis(kod));
}

bool FlockPliku::JestTymczasowa(const QString &nazwa, const QString &nazwaPliku)
{
    static const QRegularExpression kPrzyrostek(QStringLiteral("^[0-9a-z]{1,7}$"));
    const QString poczatek = QLatin1Char('.') + nazwaPliku + QLatin1Char('.');
    return nazwa.startsWith(poczatek) && kPrzyrostek.match(nazwa.sliced(poczatek.size())).hasMatch();
}
