#pragma once

#include "data/SL_Miejsce.h"

#include <QList>

// The places of service of the last number file read; filled by the number-file readers.
class SL_Miejsca
{
public:
    void Wyczysc();
    void Dodaj(const SL_Miejsce &miejsce);
    int Liczba() const;
    SL_Miejsce Pozycja(int i) const;
    // The first place with exactly that code, or an empty place when there is none.
    SL_Miejsce Znajdz(const QString &kodMiejsca) const;

private:
    QList<SL_Miejsce> pozycje;
};

extern SL_Miejsca gMiejsca;
