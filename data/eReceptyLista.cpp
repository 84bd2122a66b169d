#include "data/eReceptyLista.h"

eReceptyLista gEReceptyLista;

void eReceptyLista::Dodaj(const QString &klucz, const QString &pin, const QString &data, const QString &dataWyswietlana,
                          const QString &dataRealizacji, bool recepta365, const QString &receptaZWPAPF,
                          const QString &opis, const QString &kluczDokumentu, const QString &typ)
{
    const eReceptaLek pozycja{kluczDokumentu, opis, dataRealizacji, recepta365, receptaZWPAPF, typ};

    // Items go to the latest group of the key, so a package that grows past one split keeps its order.
    eReceptaDane *grupa = nullptr;
    for (qsizetype i = grupy.size() - 1; i >= 0 && !grupa; --i) {
        if (grupy[i].klucz == klucz)
            grupa = &grupy[i];
    }
    if (grupa && grupa->pozycje.size() != 4) {
        grupa->pozycje.append(pozycja);
        return;
    }

    eReceptaDane nowa;
    if (grupa) {
        // A full group is split: it keeps the first podzial items, the rest move to the next part.
        if (!grupa->podzielona)
            grupa->pierwszaCzesc = true;
        grupa->podzielona = true;
        nowa.podzielona = true;
        nowa.pierwszaCzesc = false;
        while (grupa->pozycje.size() > podzial)
            nowa.pozycje.append(grupa->pozycje.takeAt(podzial));
    }
    nowa.klucz = klucz;
    nowa.pin = pin;
    nowa.data = data;
    nowa.dataWyswietlana = dataWyswietlana;
    nowa.pozycje.append(pozycja);
    grupy.append(nowa);
}
