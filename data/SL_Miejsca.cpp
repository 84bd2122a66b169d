/*
 * Holds the global list of places of service. The list keeps the order in which the places were
 * added, and lookups scan it from the start.
 */
#include "data/SL_Miejsca.h"

SL_Miejsca gMiejsca;

void SL_Miejsca::Wyczysc()
{
    pozycje.clear();
}

void SL_Miejsca::Dodaj(const SL_Miejsce &miejsce)
{
    pozycje.append(miejsce);
}

int SL_Miejsca::Liczba() const
{
    return int(pozycje.size());
}

// i must lie in 0..Liczba()-1.
SL_Miejsce SL_Miejsca::Pozycja(int i) const
{
    return pozycje.at(i);
}

SL_Miejsce SL_Miejsca::Znajdz(const QString &kodMiejsca) const
{
    for (const SL_Miejsce &miejsce : pozycje) {
        if (miejsce.kodMiejsca == kodMiejsca) {
            return miejsce;
        }
    }
    return SL_Miejsce();
}
