/*
 * Keeps the per-row results a start by another program hands back, added once per row id and
 * removable.
 */
#include "edocs/WynikiZdalne.h"

void DodajDaneLek(MyIntWithStrList &wyniki, int id, const QString &tekst1, const QString &tekst2, const QString &pin)
{
    wyniki.try_emplace(id, DaneLek{tekst1, tekst2, pin.left(4)});
}

bool UsunDaneLek(MyIntWithStrList &wyniki, int id)
{
    return wyniki.erase(id) > 0;
}
