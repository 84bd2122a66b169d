/*
 * Reloads a filtered register list whenever its filter or sort changes; BlokujFiltr suppresses
 * reloads while filters are cleared together.
 */
#include "registers/RejestrFiltrowany.h"

#include "data/KomunikatBazy.h"

void RejestrFiltrowany::UstawTrybWyboru(bool tryb)
{
    BlokujFiltr = false;
    TrybWyboru = tryb;
}

Rezultat<> RejestrFiltrowany::ZmianaFiltru()
{
    if (BlokujFiltr)
        return {};
    return wczytaj();
}

Rezultat<> RejestrFiltrowany::UsunFiltr()
{
    // Any ZmianaFiltru during clearing returns without reading, so the list is read once, after
    // all filters are empty.
    BlokujFiltr = true;
    wyczyscFiltry();
    BlokujFiltr = false;
    return ZmianaFiltru();
}

Rezultat<> RejestrFiltrowany::Sortuj(int kolumna, bool malejaco)
{
    const QString pole = PoleSortowania(kolumna);
    // A column without a sort field leaves order and list unchanged.
    if (pole.isEmpty())
        return {};
    poleSortowania_ = pole;
    malejaco_ = malejaco;
    return ZmianaFiltru();
}

int RejestrFiltrowany::IdWiersza(int w) const
{
    return wiersz(w) ? idRekordu(w) : -1;
}

Rezultat<> RejestrFiltrowany::Usun(int w)
{
    if (!wiersz(w))
        return Rezultat<>::Blad(KomunikatBleduBazy(QStringLiteral("brak wiersza %1 na liście").arg(w)));
    if (Rezultat<> usunieto = usunRekord(idRekordu(w)); !usunieto)
        return usunieto;
    // The row is already deleted when this reload fails.
    if (Rezultat<> odczyt = ZmianaFiltru(); !odczyt)
        return Rezultat<>::Blad(KomunikatBleduBazy(odczyt.blad()));
    return {};
}
