/*
 * Doctor editor: Przygotuj copies the caller's presets into Dane and, for an existing idl,
 * replaces them with the stored row, recording its state for the later write. WyczyscDane clears
 * only the presets, not Dane. doZapisu, dodaj and zmien are the save hooks called by the
 * EdycjaWiersza base.
 */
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
    // Both parts are joined with a space even when empty: presets X and Y give "X Y", none give "
    // ".
    Dane.nazwa1 = Imiona + QLatin1Char(' ') + Nazwisko;
    Dane.kodLekarza = Pesel;
    // Cleared before any load, so a new entry is inserted on save.
    Wczytany(std::nullopt);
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
    Wczytany((*wczytany)->stan);
    Dane = (*wczytany)->rekord;
    // Keeps the print range within the four items of ZakresyWydruku: a stored 7 becomes 3, -1
    // becomes 0.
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

Rezultat<DaneLekarza> LekarzDodaj::doZapisu()
{
    DaneLekarza l = Dane;
    // A new person gets idl -1 whatever Dane holds.
    if (Nowy)
        l.idl = -1;
    return l;
}

Rezultat<ZmianaWiersza> LekarzDodaj::dodaj(DaneLekarza &l, StanWiersza &stan)
{
    const Rezultat<> dodano = LekarzeWBazie::Dodaj(dm_, l);
    return Dodany(NieZapisano(), dodano, dm_.ADOBaza, LekarzeWBazie::Wiersz(l.idl), stan);
}

Rezultat<ZmianaWiersza> LekarzDodaj::zmien(DaneLekarza &l, const std::optional<StanWiersza> &jakWczytany,
                                           StanWiersza &stan)
{
    return OpiszNiepowodzenie(NieZapisano(), LekarzeWBazie::ZapiszZmiany(dm_, l, jakWczytany, &stan));
}
