#pragma once

#include "data/DaneRecepty.h"

#include <QList>

// The booklet choices of a print run, as item indexes of the settings page's combo boxes.
struct WyborBloczkow {
    int OkladkaBloczka = 0;       // 0 no cover .. 5 two covers with receipt and one without
    int LiczbaReceptWBloczku = 0; // 0 automatic, then 25, 50, 75, 100, 200, 300, 500
    int NumeracjaBloczkow = 0;    // 0 none, 1 running while the PWZ number stays, 2 each set from 1
    int TrybStosu = 0;            // 1 pads every set to whole booklets
    int ReceptNaKartce = 1;
};

// The page items of a run and the items of one booklet (blanks plus covers).
struct BloczkiWydruku {
    QList<_DaneRecepty> Pozycje;
    int PozycjiWBloczku = 0;
};

// Whether each cover of a booklet carries the receipt, for the item index of "Okładka bloczka";
// its size is the number of covers.
QList<bool> OkladkiBloczka(int indeks);

// Cuts the sets, their numbers already worked out, into booklets with covers and, for stacking
// mode 1, empty slots up to whole booklets. With the automatic size the first set that has numbers
// fixes the booklet size for the run; a set without numbers adds nothing.
BloczkiWydruku UlozBloczki(const QList<_DaneRecepty> &zestawy, const WyborBloczkow &wybor);
