#pragma once

#include "WInnymProcesie.h"
#include "common/Rezultat.h"

#include <QString>

// Whether an attempt on a lock (BlokadaPliku, BlokadaZapytania) came back as expected.
template <typename Stan>
bool wzieta(const Rezultat<Stan> &stan, Stan oczekiwany)
{
    return stan && *stan == oczekiwany;
}

// Whether another process would find the lock on the path held, as a pickup or another run would.
template <typename Blokada>
bool zajetaDlaInnego(const QString &sciezka)
{
    return WInnymProcesie([&sciezka] {
        Blokada inna;
        return wzieta(inna.sprobuj(sciezka), Blokada::Stan::Cudza);
    });
}
