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

Rezultat<> BazaPacjentow::ZmianaFiltru()
{
    if (BlokujFiltr)
        return {};
    rejestr_.ustawFiltr({FiltrPesel, FiltrNazwisko, FiltrDataUr});
    return rejestr_.odswiez();
}

Rezultat<> BazaPacjentow::KlikNaglowka(int kolumna, bool malejaco)
{
    if (kolumna < 0 || kolumna >= PacjenciRejestr::PolaSiatki().size())
        return Rezultat<>::Blad(QStringLiteral("lista nie ma kolumny %1").arg(kolumna));
    rejestr_.ustawSortowanie(PacjenciRejestr::PolaSiatki().at(kolumna), malejaco);
    return ZmianaFiltru();
}

Rezultat<> BazaPacjentow::UsunFiltr()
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

Rezultat<> BazaPacjentow::Usun(int wiersz)
{
    const int id = IdWiersza(wiersz);
    if (id < 0)
        return Rezultat<>::Blad(QStringLiteral("brak wiersza %1 na liście").arg(wiersz));
    if (Rezultat<> usuniecie = PacjenciRejestrWBazie::UsunPacjenta(dm_, id); !usuniecie)
        return usuniecie;
    return ZmianaFiltru();
}

Rezultat<int> BazaPacjentow::OdswiezNaPacjencie(int idp)
{
    if (const Rezultat<> odczyt = ZmianaFiltru(); !odczyt)
        return Rezultat<int>::Blad(odczyt.blad());
    return rejestr_.doczytajDoPacjenta(idp);
}
