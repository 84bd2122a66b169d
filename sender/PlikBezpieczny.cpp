#include "sender/PlikBezpieczny.h"

#include "common/BladSystemu.h"
#include "common/PlikiWymiany.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString opisBledu(int kod)
{
    return BladSystemu::opis(kod);
}

Rezultat<QByteArray> bladOdczytu(PlikBezpieczny::Odczyt *powod, PlikBezpieczny::Odczyt rodzaj, const QString &tekst)
{
    if (powod) {
        *powod = rodzaj;
    }
    return Rezultat<QByteArray>::Blad(tekst);
}

Rezultat<> bladZapisu(const QString &sciezka, int kod)
{
    return Rezultat<>::Blad(QStringLiteral("Nie można zapisać pliku %1: %2").arg(sciezka, opisBledu(kod)));
}

// Closes a descriptor when it goes out of scope.
struct Deskryptor {
    int fd = -1;
    ~Deskryptor()
    {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

[[nodiscard]] bool zapiszWszystko(int fd, const QByteArray &dane)
{
    const char *p = dane.constData();
    qsizetype zostalo = dane.size();
    while (zostalo > 0) {
        const ssize_t n = ::write(fd, p, size_t(zostalo));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            errno = n == 0 ? ENOSPC : errno;
            return false;
        }
        p += n;
        zostalo -= n;
    }
    return true;
}

} // namespace

Rezultat<QByteArray> PlikBezpieczny::czytaj(const QString &sciezka, qint64 limit, Odczyt *powod)
{
    // Non-blocking open: a FIFO planted under the name must not stall the program.
    Deskryptor d{::open(QFile::encodeName(sciezka).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    if (d.fd < 0) {
        const int kod = errno;
        return bladOdczytu(powod,
                           kod == ENOENT ? Odczyt::Brak : Odczyt::Blad,
                           QStringLiteral("Nie można otworzyć pliku %1: %2").arg(sciezka, opisBledu(kod)));
    }
    struct stat st {};
    if (::fstat(d.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return bladOdczytu(powod, Odczyt::Brak, QStringLiteral("%1 nie jest zwykłym plikiem").arg(sciezka));
    }
    QByteArray dane;
    char bufor[65536];
    while (dane.size() <= limit) {
        const qint64 ile = qMin<qint64>(sizeof bufor, limit + 1 - dane.size());
        const ssize_t n = ::read(d.fd, bufor, size_t(ile));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return bladOdczytu(
                powod, Odczyt::Blad, QStringLiteral("Nie można odczytać pliku %1: %2").arg(sciezka, opisBledu(errno)));
        }
        if (n == 0) {
            return dane;
        }
        dane.append(bufor, qsizetype(n));
    }
    return bladOdczytu(
        powod, Odczyt::ZaDuzy, QStringLiteral("Plik %1 jest większy niż %2 bajtów").arg(sciezka).arg(limit));
}

Rezultat<> PlikBezpieczny::zapisz(const QString &sciezka, const QByteArray &dane, Trwalosc trwalosc)
{
    const QFileInfo info(sciezka);
    const QByteArray nazwa = QFile::encodeName(info.fileName());
    Deskryptor folder{::open(QFile::encodeName(info.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd < 0 || nazwa.isEmpty()) {
        return bladZapisu(sciezka, errno);
    }
    const QByteArray tymczasowa = QFile::encodeName(PlikiWymiany::Nazwy::tymczasowy(
        info.fileName(), QString::number(QRandomGenerator::global()->generate64(), 36)));
    Deskryptor plik{utworzZablokowany(folder.fd, tymczasowa)};
    if (plik.fd < 0) {
        return bladZapisu(sciezka, errno);
    }
    // Every byte written and on disk before the name is taken: a short write leaves the old file whole.
    // rename() replaces the name itself: a link under that name goes, its target stays as it was.
    const bool naDysku = trwalosc == Trwalosc::NaDysku;
    const bool ok = zapiszWszystko(plik.fd, dane) && (!naDysku || ::fsync(plik.fd) == 0)
                    && ::renameat(folder.fd, tymczasowa.constData(), folder.fd, nazwa.constData()) == 0;
    if (!ok) {
        const int kod = errno;
        ::unlinkat(folder.fd, tymczasowa.constData(), 0);
        return bladZapisu(sciezka, kod);
    }
    // The new name is on disk too: a crash cannot bring the old file back.
    if (naDysku && ::fsync(folder.fd) != 0) {
        return bladZapisu(sciezka, errno);
    }
    return {};
}

bool PlikBezpieczny::jestZwyklymPlikiem(const QString &sciezka)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(sciezka).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

int PlikBezpieczny::utworzZablokowany(int folder, const QByteArray &nazwa)
{
    for (int proba = 0;; ++proba) {
        const int fd = ::openat(
            folder, nazwa.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0) {
            return -1;
        }
        // Unlocked, it would read as a file a killed run left, and another run's clean-up could take it while
        // this run writes it: it goes again, and the write fails with the lock's reason.
        if (::flock(fd, LOCK_EX) != 0) {
            const int blad = errno;
            ::unlinkat(folder, nazwa.constData(), 0);
            ::close(fd);
            errno = blad;
            return -1;
        }
        // Another run's clean-up may have taken the file between its creation and the lock: then its name
        // is gone and it is made again.
        struct stat st {};
        if ((::fstat(fd, &st) == 0 && st.st_nlink > 0) || proba == 100) {
            return fd;
        }
        ::close(fd);
    }
}

bool PlikBezpieczny::usunPorzucony(int folder, const QByteArray &nazwa)
{
    struct stat st {};
    if (::fstatat(folder, nazwa.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT;
    }
    if (S_ISLNK(st.st_mode)) {
        return ::unlinkat(folder, nazwa.constData(), 0) == 0 || errno == ENOENT;
    }
    if (!S_ISREG(st.st_mode)) {
        return false;
    }
    Deskryptor plik{::openat(folder, nazwa.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    struct stat otwarty {};
    if (plik.fd < 0 || ::fstat(plik.fd, &otwarty) != 0 || !S_ISREG(otwarty.st_mode)
        || ::flock(plik.fd, LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    // Only the file whose lock was taken: a run may have put a new one under the name meanwhile.
    struct stat teraz {};
    if (::fstatat(folder, nazwa.constData(), &teraz, AT_SYMLINK_NOFOLLOW) != 0 || teraz.st_dev != otwarty.st_dev
        || teraz.st_ino != otwarty.st_ino) {
        return false;
    }
    return ::unlinkat(folder, nazwa.constData(), 0) == 0 || errno == ENOENT;
}

void PlikBezpieczny::usunPorzucone(const QString &folder)
{
    Deskryptor katalog{::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (katalog.fd < 0) {
        return;
    }
    const QStringList nazwy = QDir(folder).entryList({QStringLiteral(".*.rezerwa"), QStringLiteral(".*.tmp")},
                                                     QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString &nazwa : nazwy) {
        if (!PlikiWymiany::Nazwy::jestRezerwa(nazwa) && !PlikiWymiany::Nazwy::jestTymczasowym(nazwa))
            continue;
        // A killed sender's result whose run's claim still stands is that run's pickup's to keep.
        const QString rdzen = PlikiWymiany::Nazwy::rdzenTymczasowegoWyniku(nazwa);
        struct stat st {};
        if (!rdzen.isEmpty()
            && ::fstatat(katalog.fd,
                         QFile::encodeName(rdzen + PlikiWymiany::Nazwy::kKoncowkaZajecia).constData(),
                         &st,
                         AT_SYMLINK_NOFOLLOW)
                   == 0)
            continue;
        // Not told: what stays is a live run's, or only takes room that a later write tells if it runs short.
        static_cast<void>(usunPorzucony(katalog.fd, QFile::encodeName(nazwa)));
    }
}
