#include "common/OdczytPliku.h"

#include "common/BladSystemu.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Rezultat<QByteArray> nieOdczytany(const QString &plik, int numer)
{
    return Rezultat<QByteArray>::Blad(QStringLiteral("Nie można odczytać pliku %1: %2")
                                          .arg(QDir::toNativeSeparators(plik), BladSystemu::opis(numer)));
}

// Megabytes of 1024 × 1024 bytes with a decimal comma, rounded up to a tenth so that a size past a
// limit never reads as the limit itself; whole ones without a fraction.
QString megabajtyRozmiaru(qint64 bajty)
{
    constexpr qint64 mega = 1024 * 1024;
    if (bajty % mega == 0)
        return QString::number(bajty / mega);
    const qint64 dziesiate = (bajty * 10 + mega - 1) / mega;
    return QStringLiteral("%1,%2").arg(dziesiate / 10).arg(dziesiate % 10);
}

// The open file, closed when it goes.
struct DeskryptorOdczytu {
    int fd = -1;
    ~DeskryptorOdczytu()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// What becomes of the bytes past the limit: the file is refused, or they are left unread.
enum class Nadmiar { Odmowa, Pominiecie };

Rezultat<QByteArray> nieWczytany(const QString &plik, const QString &powod)
{
    return Rezultat<QByteArray>::Blad(
        QStringLiteral("Plik %1 nie został wczytany: %2").arg(QDir::toNativeSeparators(plik), powod));
}

// What is read from an open file: the whole of it, or no more than the limit.
Rezultat<QByteArray> czytajOtwarty(const QString &plik, int fd, qint64 najwiecej, Nadmiar nadmiar);

Rezultat<QByteArray> czytaj(const QString &plik, qint64 najwiecej, Nadmiar nadmiar)
{
    // Opened and read here rather than by QFile, whose reasons are English: the system's own is kept.
    const DeskryptorOdczytu plikOtwarty{::open(QFile::encodeName(plik).constData(), O_RDONLY | O_CLOEXEC)};
    if (plikOtwarty.fd < 0)
        return nieOdczytany(plik, errno);
    return czytajOtwarty(plik, plikOtwarty.fd, najwiecej, nadmiar);
}

Rezultat<QByteArray> czytajOtwarty(const QString &plik, int fd, qint64 najwiecej, Nadmiar nadmiar)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return nieOdczytany(plik, errno);
    const bool odmowa = nadmiar == Nadmiar::Odmowa;
    if (odmowa && S_ISREG(info.st_mode) && info.st_size > najwiecej)
        return Rezultat<QByteArray>::Blad(OdczytPliku::ZaDuzy(plik, info.st_size, najwiecej));
    QByteArray dane;
    if (S_ISREG(info.st_mode))
        dane.reserve(qsizetype(qMin(qint64(info.st_size), najwiecej)));
    // No more than the limit and one byte, should the file grow meanwhile (files under /proc say 0).
    char bufor[64 * 1024];
    for (;;) {
        const qint64 chce = odmowa ? qint64(sizeof bufor) : qMin(qint64(sizeof bufor), najwiecej - dane.size());
        if (chce == 0)
            return dane;
        const ssize_t przeczytane = ::read(fd, bufor, size_t(chce));
        if (przeczytane < 0 && errno == EINTR)
            continue;
        if (przeczytane < 0)
            return nieOdczytany(plik, errno);
        if (przeczytane == 0)
            return dane;
        dane.append(bufor, qsizetype(przeczytane));
        if (dane.size() > najwiecej)
            return Rezultat<QByteArray>::Blad(
                OdczytPliku::ZaDuzy(plik, qMax(qint64(dane.size()), qint64(info.st_size)), najwiecej));
    }
}

} // namespace

QString OdczytPliku::ZaDuzy(const QString &plik, qint64 rozmiar, qint64 najwiecej)
{
    return QStringLiteral("Plik %1 nie został wczytany: jest za duży (%2 MB, najwięcej %3 MB).")
        .arg(QDir::toNativeSeparators(plik), megabajtyRozmiaru(rozmiar), megabajtyRozmiaru(najwiecej));
}

Rezultat<QByteArray> OdczytPliku::Czytaj(const QString &plik)
{
    return Czytaj(plik, std::numeric_limits<qsizetype>::max() - 1);
}

Rezultat<QByteArray> OdczytPliku::Czytaj(const QString &plik, qint64 najwiecej)
{
    return czytaj(plik, najwiecej, Nadmiar::Odmowa);
}

Rezultat<std::optional<QByteArray>> OdczytPliku::CzytajZwykly(const QString &plik, qint64 najwiecej)
{
    using Wynik = Rezultat<std::optional<QByteArray>>;
    // Without waiting for a writer: a FIFO is refused below instead of holding the program.
    const DeskryptorOdczytu plikOtwarty{::open(QFile::encodeName(plik).constData(),
                                               O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY)};
    if (plikOtwarty.fd < 0) {
        const int numer = errno;
        if (numer == ENOENT)
            return std::optional<QByteArray>();
        if (numer == ELOOP)
            return Wynik::Blad(nieWczytany(plik, QStringLiteral("jest dowiązaniem symbolicznym.")).blad());
        return Wynik::Blad(nieOdczytany(plik, numer).blad());
    }
    struct stat info {};
    if (::fstat(plikOtwarty.fd, &info) != 0)
        return Wynik::Blad(nieOdczytany(plik, errno).blad());
    if (!S_ISREG(info.st_mode))
        return Wynik::Blad(nieWczytany(plik, QStringLiteral("nie jest zwykłym plikiem.")).blad());
    Rezultat<QByteArray> dane = czytajOtwarty(plik, plikOtwarty.fd, najwiecej, Nadmiar::Odmowa);
    if (!dane)
        return Wynik::Blad(dane.blad());
    return std::optional<QByteArray>(std::move(*dane));
}

Rezultat<QByteArray> OdczytPliku::CzytajPoczatek(const QString &plik, qint64 bajty)
{
    return czytaj(plik, bajty, Nadmiar::Pominiecie);
}
