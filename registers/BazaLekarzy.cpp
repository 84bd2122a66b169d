#include "registers/BazaLekarzy.h"

#include "data/LekarzeWBazie.h"

BazaLekarzy::BazaLekarzy(TDataModuleFak &dm)
    : dm_(dm)
{}

void BazaLekarzy::UstawTrybWyboru(bool tryb)
{
    BlokujFiltr = false;
    TrybWyboru = tryb;
}

bool BazaLekarzy::ZmianaFiltru()
{
    if (BlokujFiltr)
        return true;
    const LekarzeWBazie::Filtr filtr{
        FiltrNumer, FiltrSwiadczeniodawca, FiltrPesel, FiltrNazwa, poleSortowania_, malejaco_};
    QList<_Lekarz> wiersze;
    const bool ok = LekarzeWBazie::Lista(dm_, filtr, wiersze, blad_);
    model_.ustawWiersze(wiersze);
    return ok;
}

bool BazaLekarzy::UsunFiltr()
{
    BlokujFiltr = true;
    FiltrNumer.clear();
    FiltrSwiadczeniodawca.clear();
    FiltrPesel.clear();
    FiltrNazwa.clear();
    BlokujFiltr = false;
    return ZmianaFiltru();
}

bool BazaLekarzy::Sortuj(int kolumna, bool malejaco)
{
    const QString pole = LekarzeModel::poleKolumny(kolumna);
    if (pole.isEmpty())
        return true;
    poleSortowania_ = pole;
    malejaco_ = malejaco;
    return ZmianaFiltru();
}

QString BazaLekarzy::Sortowanie() const
{
    if (poleSortowania_.isEmpty())
        return {};
    return QStringLiteral(" order by ") + poleSortowania_
           + (malejaco_ ? QStringLiteral(" desc") : QStringLiteral(" asc"));
}

int BazaLekarzy::IdWiersza(int w) const
{
    return wiersz(w) ? model_.wiersz(w).idl : -1;
}

QString BazaLekarzy::PytanieUsun()
{
    return QStringLiteral("Czy chcesz usunąć wybranego lekarza?");
}

bool BazaLekarzy::Usun(int w, QString &komunikat)
{
    if (!wiersz(w))
        return false;
    if (!LekarzeWBazie::Usun(dm_, model_.wiersz(w).idl, komunikat))
        return false;
    ZmianaFiltru();
    return true;
}
