#include "registers/BazaLekarzy.h"

#include "data/LekarzeWBazie.h"

BazaLekarzy::BazaLekarzy(TDataModuleFak &dm)
    : dm_(dm)
{}

bool BazaLekarzy::wczytaj(QString &blad)
{
    const LekarzeWBazie::Filtr filtr{
        FiltrNumer, FiltrSwiadczeniodawca, FiltrPesel, FiltrNazwa, poleSortowania(), malejaco()};
    QList<DaneLekarza> wiersze;
    const bool ok = LekarzeWBazie::Lista(dm_, filtr, wiersze, blad);
    model_.ustawWiersze(wiersze);
    return ok;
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

bool BazaLekarzy::usunRekord(int id, QString &komunikat)
{
    return LekarzeWBazie::Usun(dm_, id, komunikat);
}
