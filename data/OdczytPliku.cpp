/*
 * Reads a whole file into memory. On any failure it gives one message that names the path in
 * native form and the system's reason for the errno taken at the failing step.
 */
#include "data/OdczytPliku.h"

#include "common/BladSystemu.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

Rezultat<QByteArray> nieOdczytany(const QString &plik, int numer)
{
    return Rezultat<QByteArray>::Blad(QStringLiteral("Nie można odczytać pliku %1: %2")
                                          .arg(QDir::toNativeSeparators(plik), BladSystemu::opis(numer)));
}

} // namespace

Rezultat<QByteArray> OdczytPliku::Czytaj(const QString &plik)
{
    // Opened here rather than by QFile, whose reasons are English: the system's own is kept.
    const int fd = ::open(QFile::encodeName(plik).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nieOdczytany(plik, errno);
    QFile zrodlo;
    if (!zrodlo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // errno is read before close, which may set it again.
        const int numer = errno;
        ::close(fd);
        return nieOdczytany(plik, numer);
    }
    QByteArray dane = zrodlo.readAll();
    // A read error is checked after readAll, since a partial read still returns bytes.
    if (zrodlo.error() != QFileDevice::NoError)
        return nieOdczytany(plik, errno);
    return dane;
}
