#pragma once

#include "data/ReceptaInfo.h"

#include <QList>

// A patient's paper prescriptions, held by value in the order added.
struct _ReceptyLista {
    QList<_ReceptaInfo> recepty;

    void Dodaj(const _ReceptaInfo &recepta);
    _ReceptaInfo *Znajdz(int idr); // nullptr: none
    int LiczbaNiewydrukowanych() const;

    int Liczba() const { return int(recepty.size()); }
    _ReceptaInfo &operator[](int index) { return recepty[index]; }
    const _ReceptaInfo &operator[](int index) const { return recepty[index]; }
    void Wyczysc() { recepty.clear(); }
};
