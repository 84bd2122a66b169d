/*
 * Keeps prescriptions by value, finds one by key through a linear scan, and counts those whose
 * druk flag is not set.
 */
#include "data/ReceptyLista.h"

void _ReceptyLista::Dodaj(const _ReceptaInfo &recepta)
{
    recepty.append(recepta);
}

_ReceptaInfo *_ReceptyLista::Znajdz(int idr)
{
    for (_ReceptaInfo &recepta : recepty) {
        if (recepta.idr == idr)
            return &recepta;
    }
    return nullptr;
}

// A record read with a print job's mark has druk set, so it is not counted here.
int _ReceptyLista::LiczbaNiewydrukowanych() const
{
    int liczba = 0;
    for (const _ReceptaInfo &recepta : recepty) {
        if (!recepta.druk)
            ++liczba;
    }
    return liczba;
}
