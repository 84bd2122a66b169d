/*
 * Supplies the doctors-list hooks of RejestrFiltrowany. wczytaj reads rows through LekarzeWBazie
 * with the four filter texts and the base's sort, wyczyscFiltry empties the boxes, and usunRekord
 * deletes one doctor by id.
 */
#include "registers/BazaLekarzy.h"

#include "data/KomunikatBazy.h"
#include "data/LekarzeWBazie.h"

BazaLekarzy::BazaLekarzy(TDataModuleFak &dm)
    : dm_(dm)
{}

Rezultat<> BazaLekarzy::wczytaj()
{
    const LekarzeWBazie::Filtr filtr{
        FiltrNumer, FiltrSwiadczeniodawca, FiltrPesel, FiltrNazwa, poleSortowania(), malejaco()};
    const Rezultat<QList<DaneLekarza>> wiersze = LekarzeWBazie::Lista(dm_, filtr);
    // On a failed read the grid is emptied before the error is returned, so no rows from an
    // earlier read remain.
    model_.ustawWiersze(wiersze ? *wiersze : QList<DaneLekarza>());
    if (!wiersze)
        return Rezultat<>::Blad(wiersze.blad());
    return {};
}

void BazaLekarzy::wyczyscFiltry()
{
    FiltrNumer.clear();
    FiltrSwiadczeniodawca.clear();
    FiltrPesel.clear();
    FiltrNazwa.clear();
}

QString BazaLekarzy::PytanieUsun()
{
    return QStringLiteral("Czy chcesz usunąć wybranego lekarza?");
}

Rezultat<> BazaLekarzy::usunRekord(int id)
{
    if (const Rezultat<> usunieto = LekarzeWBazie::Usun(dm_, id); !usunieto)
        return Rezultat<>::Blad(KomunikatZPowodem(QStringLiteral("Nie udało się usunąć lekarza."), usunieto.blad()));
    return {};
}
