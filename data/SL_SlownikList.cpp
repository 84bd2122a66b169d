/*
 * Holds the global copy of one dictionary's rows, kept in load order. Both lookups scan from the
 * first row, so with duplicates the earliest row wins.
 */
#include "data/SL_SlownikList.h"

SL_SlownikList gSlownikList;

int SL_SlownikList::Liczba() const
{
    return int(pozycje.size());
}

// i must lie in 0..Liczba()-1.
SL_Item SL_SlownikList::Pozycja(int i) const
{
    return pozycje.at(i);
}

SL_Item SL_SlownikList::ZnajdzPoId(int id) const
{
    for (const SL_Item &item : pozycje) {
        if (item.id == id) {
            return item;
        }
    }
    return SL_Item();
}

bool SL_SlownikList::Zawiera(const QString &nazwa) const
{
    for (const SL_Item &item : pozycje) {
        if (item.nazwa == nazwa) {
            return true;
        }
    }
    return false;
}

void SL_SlownikList::Wyczysc()
{
    pozycje.clear();
}

void SL_SlownikList::Dodaj(const SL_Item &item)
{
    pozycje.append(item);
}
