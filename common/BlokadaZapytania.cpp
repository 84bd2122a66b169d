#include "common/BlokadaZapytania.h"

#include "common/BladSystemu.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Rezultat<BlokadaZapytania::Stan> blad(const QString &sciezka, const QString &powod)
{
    return Rezultat<BlokadaZapytania::Stan>::Blad(QStringLiteral("Nie można zablokować pliku zapytania %1: %2")
                                                      .arg(QDir::toNativeSeparators(sciezka), powod));
}

} // namespace

BlokadaZapytania::~BlokadaZapytania()
{
    zwolnij();
}

BlokadaZapytania::BlokadaZapytania(BlokadaZapytania &&inna) noexcept
    : m_plik(std::exchange(inna.m_plik, -1))
{}

BlokadaZapytania &BlokadaZapytania::operator=(BlokadaZapytania &&inna) noexcept
{
    if (this != &inna) {
        zwolnij();
        m_plik = std::exchange(inna.m_plik, -1);
    }
    return *this;
}

Rezultat<BlokadaZapytania::Stan> BlokadaZapytania::czekaj(const QString &sciezkaZapytania)
{
    return zajmij(sciezkaZapytania, true);
}

Rezultat<BlokadaZapytania::Stan> BlokadaZapytania::sprobuj(const QString &sciezkaZapytania)
{
    return zajmij(sciezkaZapytania, false);
}

void BlokadaZapytania::zwolnij()
{
    if (m_plik >= 0) {
        ::close(m_plik);
        m_plik = -1;
    }
}

Rezultat<BlokadaZapytania::Stan> BlokadaZapytania::zajmij(const QString &sciezkaZapytania, bool czekajac)
{
    zwolnij();
    // Never through a link, and a FIFO under the name does not hold the caller.
    const int plik = ::open(QFile::encodeName(sciezkaZapytania).constData(),
                            O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (plik < 0) {
        const int kod = errno;
        if (kod == ENOENT) {
            return Stan::BrakZapytania;
        }
        return blad(sciezkaZapytania,
                    kod == ELOOP ? QStringLiteral("plik jest dowiązaniem symbolicznym") : BladSystemu::opis(kod));
    }
    struct stat st {};
    if (::fstat(plik, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(plik);
        return blad(sciezkaZapytania, QStringLiteral("nie jest zwykłym plikiem"));
    }
    while (::flock(plik, LOCK_EX | (czekajac ? 0 : LOCK_NB)) != 0) {
        const int kod = errno;
        if (kod == EINTR) {
            continue;
        }
        ::close(plik);
        if (kod == EWOULDBLOCK) {
            return Stan::Cudza;
        }
        return blad(sciezkaZapytania, BladSystemu::opis(kod));
    }
    // The holder it waited for removed the request: nothing is left to run on.
    if (::fstat(plik, &st) != 0 || st.st_nlink == 0) {
        ::close(plik);
        return Stan::BrakZapytania;
    }
    m_plik = plik;
    return Stan::Nasza;
}
