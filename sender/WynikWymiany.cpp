/*
 * Resets the five result slots and maps a 1-based slot number onto the array, falling back to slot
 * 1.
 */
#include "sender/WynikWymiany.h"

void WynikWymiany::wyczyscSloty()
{
    for (int i = 0; i < kSloty; ++i) {
        sloty[i] = SlotWyniku{i + 1, {}, {}};
    }
}

SlotWyniku &WynikWymiany::slot(int n)
{
    return sloty[n >= 1 && n <= kSloty ? n - 1 : 0];
}

const SlotWyniku &WynikWymiany::slot(int n) const
{
    return sloty[n >= 1 && n <= kSloty ? n - 1 : 0];
}
