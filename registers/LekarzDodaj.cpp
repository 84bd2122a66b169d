#include "registers/LekarzDodaj.h"

#include "data/KomunikatBazy.h"
#include "data/LekarzeWBazie.h"
#include "data/TDataModuleFak.h"

LekarzDodaj::LekarzDodaj(TDataModuleFak &dm)
    : dm_(dm)
{}

void LekarzDodaj::WyczyscDane()
{
    Nazwisko.clear();
    Imiona.clear();
    Pesel.clear();
    NumerPWZ.clear();
}

Rezultat<bool> LekarzDodaj::Przygotuj(int idl, bool ukryjSwiadczeniodawce)
{
    Nowy = idl < 0;
    UkryjSwiadczeniodawce = ukryjSwiadczeniodawce;
    Dane = DaneLekarza();
    Dane.numer_umowy = NumerPWZ;
    Dane.nazwa1 = Imiona + QLatin1Char(' ') + Nazwisko;
    Dane.kodLekarza = Pesel;
    wczytany_.reset();
    if (Nowy)
        return Rezultat<bool>(true);
    return wczytaj(idl);
}

Rezultat<bool> LekarzDodaj::wczytaj(int idl)
{
    const auto wczytany = LekarzeWBazie::WczytajZeStanem(dm_, idl);
    if (!wczytany)
        return Rezultat<bool>::Blad(KomunikatBleduBazy(wczytany.blad()));
    if (!wczytany->has_value())
        return Rezultat<bool>(false);
    wczytany_ = (*wczytany)->stan;
    Dane = (*wczytany)->rekord;
    Dane.lek_drukuj_zakres = qBound(0, Dane.lek_drukuj_zakres, 3);
    return Rezultat<bool>(true);
}

QString LekarzDodaj::Tytul() const
{
    return Nowy ? QStringLiteral("Nowy lekarz") : QStringLiteral("Edycja lekarza");
}

Rezultat<QStringList> LekarzDodaj::ListaSwiadczeniodawcow() const
{
    return dm_.ListaSkrotowJednostek();
}

const QStringList &LekarzDodaj::ZakresyWydruku()
{
    static const QStringList zakresy = {QStringLiteral("wszystko"),
                                        QStringLiteral("tylko dane lekarza"),
                                        QStringLiteral("tylko kod kreskowy numeru PWZ"),
                                        QStringLiteral("pozostaw pole Dane lekarza puste")};
    return zakresy;
}

Rezultat<ZmianaWiersza> LekarzDodaj::Zapisz()
{
    return zapisz(false);
}

Rezultat<ZmianaWiersza> LekarzDodaj::Nadpisz()
{
    return zapisz(true);
}

Rezultat<bool> LekarzDodaj::WczytajZapisany()
{
    return wczytaj(Dane.idl);
}

Rezultat<ZmianaWiersza> LekarzDodaj::ZapiszJakoNowy()
{
    Nowy = true;
    return zapisz(false);
}

Rezultat<ZmianaWiersza> LekarzDodaj::zapisz(bool nadpisz)
{
    DaneLekarza l = Dane;
    StanWiersza zapisany;
    Rezultat<ZmianaWiersza> zmiana = ZmianaWiersza::Zapisana;
    if (Nowy) {
        l.idl = -1;
        if (const Rezultat<> dodano = LekarzeWBazie::Zapisz(dm_, l); !dodano)
            zmiana = dodano.niepowodzenie();
        else
            zmiana = StanNowego(dm_.ADOBaza, LekarzeWBazie::Wiersz(l.idl), zapisany);
    } else {
        zmiana = LekarzeWBazie::ZapiszZmiany(dm_, l, nadpisz ? std::nullopt : wczytany_, &zapisany);
    }
    if (!zmiana)
        return Rezultat<ZmianaWiersza>::Blad(KomunikatZPowodem(NieZapisano(), zmiana.blad()));
    if (*zmiana == ZmianaWiersza::Zapisana) {
        Dane = l;
        wczytany_ = zapisany;
        Nowy = false;
    }
    return zmiana;
}
