/*
 * Holds an exclusive lock on a request file through FlockPliku and owns the descriptor that keeps
 * it; closing that descriptor lets the lock go. czekaj and sprobuj both go through zajmij, which
 * first drops any lock already held and then turns FlockPliku's outcome into a Stan. A move hands
 * the descriptor over and leaves the source at -1, so only one object ever closes it.
 */
#include "common/BlokadaZapytania.h"

#include "common/FlockPliku.h"
#include "common/ZPowodem.h"

#include <QDir>

#include <utility>
#include <unistd.h>

BlokadaZapytania::~BlokadaZapytania()
{
    zwolnij();
}

BlokadaZapytania::BlokadaZapytania(BlokadaZapytania &&inna) noexcept
    : m_plik(std::exchange(inna.m_plik, -1))
{}

BlokadaZapytania &BlokadaZapytania::operator=(BlokadaZapytania &&inna) noexcept
{
    // Without this guard, a self-move would close the descriptor in zwolnij and then take that
    // closed value back from itself.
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
    // Releasing first means a second take never leaks the earlier descriptor. A failed or refused
    // take leaves the object holding nothing.
    zwolnij();
    const Rezultat<FlockPliku::Zajecie> zajecie = FlockPliku::Zajmij(sciezkaZapytania, {.czekaj = czekajac});
    if (!zajecie)
        return Rezultat<Stan>::Blad(ZPowodem(
            QStringLiteral("Nie można zablokować pliku zapytania [%1]!").arg(QDir::toNativeSeparators(sciezkaZapytania)),
            zajecie.blad()));
    if (zajecie->stan == FlockPliku::Stan::Zajety)
        return Stan::Cudza;
    // Also when the holder it waited for removed the request: nothing is left to run on.
    if (zajecie->stan == FlockPliku::Stan::Brak)
        return Stan::BrakZapytania;
    // Only a Wziety take reaches here, so m_plik is open and holds the lock until zwolnij or the
    // destructor closes it.
    m_plik = zajecie->plik;
    return Stan::Nasza;
}
