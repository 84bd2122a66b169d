#pragma once

#include "common/Rezultat.h"

#include <QString>

// The lock on a request file that tells a running Vesperin. Vesperin waits for it before it reads its request
// and, once it took it, holds it until its result is final (to its end); a lock that failed ends its run before
// anything is read, and one that finds no request there (or it went while it waited) leaves it nothing to read.
// Kardelo takes it, without waiting, before it concludes on a run that a program which ended left behind, and
// holds it while it gives the rows back and removes the files, so that a sender started meanwhile waits and
// then finds its request gone.
class BlokadaZapytania
{
public:
    enum class Stan {
        Nasza,        // held by this object
        Cudza,        // a running sender holds it
        BrakZapytania // no request under the name (or it went while the lock was awaited)
    };

    BlokadaZapytania() = default;
    ~BlokadaZapytania();
    BlokadaZapytania(BlokadaZapytania &&inna) noexcept;
    BlokadaZapytania &operator=(BlokadaZapytania &&inna) noexcept;
    BlokadaZapytania(const BlokadaZapytania &) = delete;
    BlokadaZapytania &operator=(const BlokadaZapytania &) = delete;

    // Vesperin: waits until nobody else holds the lock.
    Rezultat<Stan> czekaj(const QString &sciezkaZapytania);
    // Kardelo: Cudza at once when a sender holds it. Fails, with the reason, for a request that is a link or
    // no regular file, or whose lock the system cannot take: then nobody can tell whether a sender runs on it.
    Rezultat<Stan> sprobuj(const QString &sciezkaZapytania);
    void zwolnij();

private:
    Rezultat<Stan> zajmij(const QString &sciezkaZapytania, bool czekajac);

    int m_plik = -1;
};
