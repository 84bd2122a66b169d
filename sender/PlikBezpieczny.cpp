#include "sender/PlikBezpieczny.h"

#include "common/BladSystemu.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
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
    const QByteArray tymczasowa =
        "." + nazwa + "." + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
    Deskryptor plik{::openat(
        folder.fd, tymczasowa.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR)};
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
