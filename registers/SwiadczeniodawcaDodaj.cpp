#include "registers/SwiadczeniodawcaDodaj.h"

#include "data/JednostkiWBazie.h"
#include "data/KomunikatBazy.h"
#include "data/Walidatory.h"
#include "registers/TekstPieczatki.h"

SwiadczeniodawcaDodaj::SwiadczeniodawcaDodaj(TDataModuleFak &dm)
    : dm_(dm)
{}

Rezultat<bool> SwiadczeniodawcaDodaj::Przygotuj(int idj)
{
    Nowy = idj < 0;
    Dane = DaneSwiadczeniodawcy();
    Pieczatka.clear();
    wczytany_.reset();
    if (Nowy)
        return Rezultat<bool>(true);
    return wczytaj(idj);
}

Rezultat<bool> SwiadczeniodawcaDodaj::wczytaj(int idj)
{
    const auto wczytany = JednostkiWBazie::WczytajZeStanem(dm_, idj);
    if (!wczytany)
        return Rezultat<bool>::Blad(KomunikatBleduBazy(wczytany.blad()));
    if (!wczytany->has_value())
        return Rezultat<bool>(false);
    wczytany_ = (*wczytany)->stan;
    const DaneSwiadczeniodawcy &s = (*wczytany)->rekord;
    Dane = s;
    Dane.sw_drukuj_kodnfz = IndeksOddzialu(s.sw_drukuj_kodnfz) + 1;
    if (!s.DANE_SW_RTF.isEmpty())
        TekstPieczatki::UstawRTF(Pieczatka, s.DANE_SW_RTF, true);
    else
        TekstPieczatki::UstawRTF(
            Pieczatka, QStringList(std::begin(s.nazwa), std::end(s.nazwa)).join(QStringLiteral("\r\n")), false);
    return Rezultat<bool>(true);
}

int SwiadczeniodawcaDodaj::IndeksOddzialu(int sw_drukuj_kodnfz)
{
    return qBound(1, sw_drukuj_kodnfz, 3) - 1;
}

bool SwiadczeniodawcaDodaj::RegonBledny(const QString &regon)
{
    return !regon.isEmpty() && !SprawdzRegon(regon);
}

Rezultat<ZmianaWiersza> SwiadczeniodawcaDodaj::Zapisz()
{
    return zapisz(false);
}

Rezultat<ZmianaWiersza> SwiadczeniodawcaDodaj::Nadpisz()
{
    return zapisz(true);
}

Rezultat<bool> SwiadczeniodawcaDodaj::WczytajZapisany()
{
    return wczytaj(Dane.idj);
}

Rezultat<ZmianaWiersza> SwiadczeniodawcaDodaj::ZapiszJakoNowy()
{
    Nowy = true;
    return zapisz(false);
}

Rezultat<ZmianaWiersza> SwiadczeniodawcaDodaj::zapisz(bool nadpisz)
{
    if (RegonBledny(Dane.umowa))
        return Rezultat<ZmianaWiersza>::Blad(QStringLiteral("Wypełnij poprawnie pole REGON!"));
    DaneSwiadczeniodawcy s = Dane;
    if (Nowy)
        s.idj = -1;
    const QStringList linie = TekstPieczatki::Linie(Pieczatka);
    for (int i = 0; i < 7; ++i)
        s.nazwa[i] = linie.value(i);
    s.DANE_SW_RTF = TekstPieczatki::PobierzRTF(Pieczatka);
    StanWiersza zapisany;
    Rezultat<ZmianaWiersza> zmiana = ZmianaWiersza::Zapisana;
    if (Nowy) {
        if (const Rezultat<> dodano = JednostkiWBazie::Zapisz(dm_, s); !dodano)
            zmiana = dodano.niepowodzenie();
        else
            zmiana = StanNowego(dm_.ADOBaza, JednostkiWBazie::Wiersz(s.idj), zapisany);
    } else {
        zmiana = JednostkiWBazie::ZapiszZmiany(dm_, s, nadpisz ? std::nullopt : wczytany_, &zapisany);
    }
    if (!zmiana)
        return Rezultat<ZmianaWiersza>::Blad(KomunikatZPowodem(NieZapisano(), zmiana.blad()));
    if (*zmiana == ZmianaWiersza::Zapisana) {
        Dane = s;
        wczytany_ = zapisany;
        Nowy = false;
    }
    return zmiana;
}
