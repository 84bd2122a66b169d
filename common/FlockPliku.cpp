#include "common/FlockPliku.h"

#include "common/BladSystemu.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names that went to other files this many times in a row are left to whoever keeps changing them.
constexpr int kProby = 100;
// What otworzZwykly gives where the open found nothing under a name that has a file: it is opened again.
constexpr int kOtworzPonownie = -2;
// A lock call a signal interrupts is made again, this many times at most.
constexpr int kPrzerwania = 100;

// Bytes of a record lock's file.
struct Zakres {
    off_t od;
    off_t ile;
};
// The holder's byte, which a test looks at.
constexpr Zakres kTrzymanie{0, 1};
// The remover's byte: a holder's too, and a sweep's for the instant it removes the file.
constexpr Zakres kUsuwanie{1, 1};
constexpr Zakres kOba{0, 2};

// Neither removed nor moved away with another file put under the name since it was opened. The file is held
// open, so its inode number cannot go to another file meanwhile.
bool nosiNazwe(int plik, const QByteArray &nazwa)
{
    struct stat otwarty {};
    struct stat teraz {};
    return ::fstat(plik, &otwarty) == 0 && ::lstat(nazwa.constData(), &teraz) == 0 && teraz.st_dev == otwarty.st_dev
           && teraz.st_ino == otwarty.st_ino;
}

// Opens the file for a record lock for writing. Only a test opens it for reading where this account may only read
// it: every lock is one for writing, which every test sees and every other take excludes. A folder is opened for
// reading, to be refused as no regular file.
int otworzIstniejacy(const QByteArray &nazwa, const FlockPliku::Sposob &sposob, int flagi, bool doTestu)
{
    if (!sposob.rekordowa)
        return ::open(nazwa.constData(), O_RDONLY | flagi, S_IRUSR | S_IWUSR);
    const int plik = ::open(nazwa.constData(), O_RDWR | flagi, S_IRUSR | S_IWUSR);
    if (plik >= 0 || (errno != EISDIR && (errno != EACCES || !doTestu)))
        return plik;
    return ::open(nazwa.constData(), O_RDONLY | flagi, S_IRUSR | S_IWUSR);
}

// Opens the file under the name; where it is to be made when missing, utworzony tells whether this call made it, so
// an attempt that fails takes away what it made.
int otworz(const QByteArray &nazwa, const FlockPliku::Sposob &sposob, bool doTestu, bool &utworzony)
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
    return otworzIstniejacy(nazwa, sposob, flagi, doTestu);
}

// Whether nothing stands under the name after an open found nothing there: 1, 0 when something does (it was
// opened at the very instant it took the name, or the open failed so for a moment), or -1 with errno.
int nicPodNazwa(const QByteArray &nazwa)
{
    struct stat podNazwa {};
    if (::lstat(nazwa.constData(), &podNazwa) == 0)
        return 0;
    return errno == ENOENT ? 1 : -1;
}

// The regular file under the name, opened never through a link and never waiting on a FIFO; -1 when nothing is
// there, kOtworzPonownie when the open found nothing where something stands. Fails with why what stands there
// cannot be opened or is no regular file.
Rezultat<int> otworzZwykly(const QByteArray &nazwa, const FlockPliku::Sposob &sposob, bool doTestu, bool &utworzony)
{
    const int plik = otworz(nazwa, sposob, doTestu, utworzony);
    if (plik < 0) {
        const int kod = errno;
        if (kod == ENOENT) {
            const int nic = nicPodNazwa(nazwa);
            if (nic < 0)
                return Rezultat<int>::Blad(BladSystemu::opis(errno));
            return nic > 0 ? -1 : kOtworzPonownie;
        }
        return Rezultat<int>::Blad(kod == ELOOP ? FlockPliku::kDowiazanie : BladSystemu::opis(kod));
    }
    struct stat otwarty {};
    if (::fstat(plik, &otwarty) != 0 || !S_ISREG(otwarty.st_mode)) {
        ::close(plik);
        return Rezultat<int>::Blad(FlockPliku::kNieZwyklyPlik);
    }
    return plik;
}

// One lock call on the whole file (flock) or on the bytes (a record lock): 0, or -1 with errno.
int zablokujRaz(int plik, const FlockPliku::Sposob &sposob, Zakres zakres)
{
    if (!sposob.rekordowa)
        return ::flock(plik, LOCK_EX | (sposob.czekaj ? 0 : LOCK_NB));
    struct flock blokada {};
    blokada.l_type = F_WRLCK;
    blokada.l_whence = SEEK_SET;
    blokada.l_start = zakres.od;
    blokada.l_len = zakres.ile;
    return ::fcntl(plik, sposob.czekaj ? F_OFD_SETLKW : F_OFD_SETLK, &blokada);
}

// 0, or -1 with errno; a lock another holds gives EWOULDBLOCK, one a signal interrupted every time EINTR.
int zablokuj(int plik, const FlockPliku::Sposob &sposob, Zakres zakres)
{
    int wynik = zablokujRaz(plik, sposob, zakres);
    for (int przerwanie = 1; wynik != 0 && errno == EINTR && przerwanie < kPrzerwania; ++przerwanie)
        wynik = zablokujRaz(plik, sposob, zakres);
    // A record lock another holds may come back as EACCES.
    if (wynik != 0 && errno == EACCES)
        errno = EWOULDBLOCK;
    return wynik;
}

// Takes a record lock's removal byte for a holder that holds the first. A sweep holds it alone only for the instant
// it removes a file, and lets it go without removing once it sees the first byte held: the take tries again while it
// holds that. 0, or -1 with errno (EWOULDBLOCK: still held).
int zablokujUsuwanie(int plik, const FlockPliku::Sposob &sposob)
{
    int wynik = zablokuj(plik, sposob, kUsuwanie);
    for (int proba = 1; wynik != 0 && errno == EWOULDBLOCK && proba < kProby; ++proba) {
        ::sched_yield();
        wynik = zablokuj(plik, sposob, kUsuwanie);
    }
    return wynik;
}

// Whether a holder holds the record lock's file, looked at without taking a lock: 1 or 0, or -1 with errno (EINTR
// when a signal interrupted every call). Every take locks for writing, so every holder is seen.
int trzymany(int plik)
{
    for (int przerwanie = 0; przerwanie < kPrzerwania; ++przerwanie) {
        struct flock blokada {};
        // Looked at as a lock for reading: where the system can test a lock only by taking it for an instant (an SMB
        // share whose server keeps no POSIX locks), no two tests exclude each other there either.
        blokada.l_type = F_RDLCK;
        blokada.l_whence = SEEK_SET;
        blokada.l_start = kTrzymanie.od;
        blokada.l_len = kTrzymanie.ile;
        if (::fcntl(plik, F_OFD_GETLK, &blokada) == 0)
            return blokada.l_type == F_UNLCK ? 0 : 1;
        if (errno != EINTR)
            return -1;
    }
    return -1;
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
    // Why the name is given up: its file kept going or being replaced, or a sweep kept removing it.
    QString powod = kNazwaWciazZmieniana;
    for (int proba = 0; proba < kProby; ++proba) {
        bool utworzony = false;
        const Rezultat<int> plik = otworzZwykly(nazwa, sposob, false, utworzony);
        if (!plik)
            return plik.niepowodzenie();
        if (*plik == kOtworzPonownie) {
            powod = kNazwaWciazZmieniana;
            continue;
        }
        if (*plik < 0) {
            // Removed between the attempt to make it and the open of what stood there: made again.
            if (sposob.utworz)
                continue;
            return Zajecie{};
        }
        // A record lock's holder holds both its bytes: a sweep holds the second alone only while it removes the file.
        const bool trzymanie = zablokuj(*plik, sposob, kTrzymanie) == 0;
        if (!trzymanie || (sposob.rekordowa && zablokujUsuwanie(*plik, sposob) != 0)) {
            const int kod = errno;
            // A file this attempt made and could not lock would stand for a lock nobody ever held. Not told: one
            // left is a free lock, which the next pickup removes.
            if (utworzony && kod != EWOULDBLOCK && nosiNazwe(*plik, nazwa))
                static_cast<void>(::unlink(nazwa.constData()));
            ::close(*plik);
            if (kod != EWOULDBLOCK)
                return Rezultat<Zajecie>::Blad(BladSystemu::opis(kod));
            if (!trzymanie)
                return Zajecie{Stan::Zajety};
            // A sweep removes the file, or the byte was refused for an instant: the name is looked at again, so a
            // file that stays is taken and one that went is found gone, never taken for gone while it stands.
            powod = kUsuwanyPrzezInny;
            continue;
        }
        if (nosiNazwe(*plik, nazwa))
            return Zajecie{Stan::Wziety, *plik};
        ::close(*plik);
        powod = kNazwaWciazZmieniana;
    }
    return Rezultat<Zajecie>::Blad(powod);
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
        // Only a sweep of leftovers meets the temporary name, between its making and this lock: a lock refused because
        // such a sweep holds the file gives the name up (the sweep removes it, or porzucTymczasowy does) and takes
        // another.
        if (zablokuj(plik, sposob, kOba) != 0) {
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

Rezultat<FlockPliku::Zajecie> FlockPliku::Sprawdz(const QString &sciezka)
{
    const QByteArray nazwa = QFile::encodeName(sciezka);
    for (int proba = 0; proba < kProby; ++proba) {
        bool utworzony = false;
        const Rezultat<int> plik = otworzZwykly(nazwa, {.rekordowa = true}, true, utworzony);
        if (!plik)
            return plik.niepowodzenie();
        if (*plik == kOtworzPonownie)
            continue;
        if (*plik < 0)
            return Zajecie{};
        const int trzyma = trzymany(*plik);
        if (trzyma < 0) {
            const int kod = errno;
            ::close(*plik);
            return Rezultat<Zajecie>::Blad(BladSystemu::opis(kod));
        }
        // A holder that removed its file as it let go, or another file under the name: the name is looked at again.
        if (nosiNazwe(*plik, nazwa)) {
            if (trzyma == 0)
                return Zajecie{Stan::Wolny, *plik};
            ::close(*plik);
            return Zajecie{Stan::Zajety};
        }
        ::close(*plik);
    }
    return Rezultat<Zajecie>::Blad(kNazwaWciazZmieniana);
}

Rezultat<FlockPliku::Stan> FlockPliku::ZajmijDoUsuniecia(int plik, const QString &sciezka)
{
    // An account that may only read the file tests it, but neither takes it nor sweeps it.
    if ((::fcntl(plik, F_GETFL) & O_ACCMODE) == O_RDONLY)
        return Rezultat<Stan>::Blad(BladSystemu::opis(EACCES));
    if (zablokuj(plik, {.rekordowa = true}, kUsuwanie) != 0) {
        if (errno == EWOULDBLOCK)
            return Stan::Zajety;
        return Rezultat<Stan>::Blad(BladSystemu::opis(errno));
    }
    // A holder that took the file over since it was found free.
    const int trzyma = trzymany(plik);
    if (trzyma < 0)
        return Rezultat<Stan>::Blad(BladSystemu::opis(errno));
    if (trzyma > 0)
        return Stan::Zajety;
    return nosiNazwe(plik, QFile::encodeName(sciezka)) ? Stan::Wziety : Stan::Brak;
}

bool FlockPliku::PowodWDostepie(const QString &powod)
{
    return powod == kDowiazanie || powod == kNieZwyklyPlik || powod == BladSystemu::opis(EACCES)
           || powod == BladSystemu::opis(EPERM);
}

bool FlockPliku::JestTymczasowa(const QString &nazwa, const QString &nazwaPliku)
{
    static const QRegularExpression kPrzyrostek(QStringLiteral("^[0-9a-z]{1,7}$"));
    const QString poczatek = QLatin1Char('.') + nazwaPliku + QLatin1Char('.');
    return nazwa.startsWith(poczatek) && kPrzyrostek.match(nazwa.sliced(poczatek.size())).hasMatch();
}
