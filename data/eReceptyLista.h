#pragma once

#include "data/eReceptaDane.h"

#include <QList>
#include <QString>

// The current patient's sent e-documents grouped for the information sheets (one group a sheet).
struct eReceptyLista {
    QList<eReceptaDane> grupy;
    int podzial = 3; // items the first part of a split package keeps

    void Dodaj(const QString &klucz, const QString &pin, const QString &data, const QString &dataWyswietlana,
               const QString &dataRealizacji, bool recepta365, const QString &receptaZWPAPF, const QString &opis,
               const QString &kluczDokumentu, const QString &typ);

    // Readers of the sheets and the print dialog; indexes are the callers' to keep in range.
    int LiczbaGrup() const { return int(grupy.size()); }
    const eReceptaDane &Grupa(int i) const { return grupy[i]; }
    int LiczbaPozycji(int i) const { return int(grupy[i].pozycje.size()); }
    const eReceptaLek &Pozycja(int i, int j) const { return grupy[i].pozycje[j]; }
    void Wyczysc() { grupy.clear(); }
};

extern eReceptyLista gEReceptyLista;
