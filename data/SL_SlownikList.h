#pragma once

#include "data/SL_Item.h"

#include <QList>

// The rows of one dictionary type as last loaded from the database, in load order.
// Only the data module's loader empties and fills it; everyone else reads.
class SL_SlownikList
{
public:
    SL_SlownikList() = default;

    int Liczba() const;
    SL_Item Pozycja(int i) const;
    // A copy of the first row with that id, or a new row (id -1) when it is gone.
    SL_Item ZnajdzPoId(int id) const;
    // Exact comparison: case and blanks count.
    bool Zawiera(const QString &nazwa) const;

    void Wyczysc();
    void Dodaj(const SL_Item &item);

private:
    QList<SL_Item> pozycje;
};

extern SL_SlownikList gSlownikList;
