#include "registers/BazaPacjentow.h"

#include "data/PacjenciRejestrWBazie.h"
#include "data/TDataModuleFak.h"

BazaPacjentow::BazaPacjentow(TDataModuleFak &dm, PacjenciRejestr &rejestr)
    : dm_(dm)
    , rejestr_(rejestr)
{
    const PacjenciRejestr::Filtr &f = rejestr_.filtr();
    FiltrPesel = f.pesel;
    FiltrNazwisko = f.nazwisko;
    FiltrDataUr = f.dataUr;
}

void BazaPacjentow::UstawTrybWyboru(bool tryb)
{
    idWybranego_ = -1;
    BlokujFiltr = false;
    trybWyboru_ = tryb;
}

QString BazaPacjentow::Sortowanie() const
{
    if (rejestr_.poleSortowania().isEmpty())
        return {};
    return QStringLiteral(" order by ") + rejestr_.poleSortowania()
           + (rejestr_.malejaco() ? QStringLiteral(" desc") : QStringLiteral(" asc"));
}

bool BazaPacjentow::ZmianaFiltru()
{
    if (BlokujFiltr)
        return true;
    rejestr_.ustawFiltr({FiltrPesel, FiltrNazwisko, FiltrDataUr});
    const Rezultat<> odczyt = rejestr_.odswiez();
    blad_ = odczyt.blad();
    return odczyt.ok();
}

bool BazaPacjentow::KlikNaglowka(int kolumna, bool malejaco)
{
    if (kolumna < 0 || kolumna >= PacjenciRejestr::PolaSiatki().size())
        return false;
    rejestr_.ustawSortowanie(PacjenciRejestr::PolaSiatki().at(kolumna), malejaco);
    return ZmianaFiltru();
}

bool BazaPacjentow::UsunFiltr()
{
    BlokujFiltr = true;
    FiltrPesel.clear();
    FiltrNazwisko.clear();
    BlokujFiltr = false;
    return ZmianaFiltru();
}

int BazaPacjentow::IdWiersza(int wiersz) const
{
    return rejestr_.idp(wiersz);
}

bool BazaPacjentow::Wybierz(int wiersz)
{
    const int id = IdWiersza(wiersz);
    if (!trybWyboru_ || id < 0)
        return false;
    idWybranego_ = id;
    return true;
}

bool BazaPacjentow::Usun(int wiersz)
{
    const int id = IdWiersza(wiersz);
    if (id < 0)
        return false;
    if (const Rezultat<> usuniecie = PacjenciRejestrWBazie::UsunPacjenta(dm_, id); !usuniecie) {
        blad_ = usuniecie.blad();
        return false;
    }
    return ZmianaFiltru();
}

int BazaPacjentow::OdswiezNaPacjencie(int idp)
{
    if (!ZmianaFiltru())
        return -1;
    return rejestr_.doczytajDoPacjenta(idp);
}
