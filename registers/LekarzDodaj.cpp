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
    if (Nowy)
        return Rezultat<bool>(true);
    const Rezultat<std::optional<DaneLekarza>> wczytany = LekarzeWBazie::Wczytaj(dm_, idl);
    if (!wczytany)
        return Rezultat<bool>::Blad(KomunikatBleduBazy(wczytany.blad()));
    if (!wczytany->has_value())
        return Rezultat<bool>(false);
    const DaneLekarza &l = **wczytany;
    Dane = l;
    Dane.lek_drukuj_zakres = qBound(0, l.lek_drukuj_zakres, 3);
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

Rezultat<> LekarzDodaj::Zapisz()
{
    DaneLekarza l = Dane;
    if (Nowy)
        l.idl = -1;
    if (const Rezultat<> zapisano = LekarzeWBazie::Zapisz(dm_, l); !zapisano)
        return Rezultat<>::Blad(
            KomunikatZPowodem(QStringLiteral("Nie udało się zapisać danych lekarza."), zapisano.blad()));
    Dane = l;
    Nowy = false;
    return {};
}
