/*
 * Resets a read file and totals its booklets' prescriptions.
 */
#include "registers/Wniosek.h"

void _Wniosek::Wyczysc()
{
    *this = _Wniosek();
}

int _Wniosek::LiczbaRecept() const
{
    int suma = 0;
    for (const _Bloczek &b : bloczki)
        suma += b.liczba;
    return suma;
}
