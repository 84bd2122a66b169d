#include "blanks/UstawieniaDrukuRecept.h"

#include "data/Globals.h"

UstawieniaDrukuRecept UstawieniaDrukuRecept::Biezace()
{
    UstawieniaDrukuRecept u;
    u.opcje = gOpcjeDrukuBlankietow;
    u.ReceptyRamka = ::ReceptyRamka;
    u.ReceptyElementyGraf = ::ReceptyElementyGraf;
    u.ReceptyDrukujPogrubioneLinie = ::ReceptyDrukujPogrubioneLinie;
    u.ReceptyLiniePodzialow = ::ReceptyLiniePodzialow;
    u.CentrujNaglowek = ::CentrujNaglowek;
    u.DrukujPokwitowanie = ::DrukujPokwitowanie;
    u.ReceptyStopka = ::ReceptyStopka;
    u.ReceptyLiczba = ::ReceptyLiczba;
    u.ReceptyStos = ::ReceptyStos;
    return u;
}

void UstawieniaDrukuRecept::ZapiszPrzyZamknieciu() const
{
    OpcjeDrukuBlankietow &o = gOpcjeDrukuBlankietow;
    o.OdstepRegon = opcje.OdstepRegon;
    o.WysokoscPolaNaLek = opcje.WysokoscPolaNaLek;
    o.WysokoscPolaNaLekOdstep = opcje.WysokoscPolaNaLekOdstep;
    o.PrzesuniecieDolnejLiniiRecept = opcje.PrzesuniecieDolnejLiniiRecept;
    o.DrukujOddzial = opcje.DrukujOddzial;
    o.DrukujPESEL = opcje.DrukujPESEL;
    o.DrukujNumerPWZ = opcje.DrukujNumerPWZ;
    o.DrukujKodPWZ_REGON_ZAKOD = opcje.DrukujKodPWZ_REGON_ZAKOD;
    o.LiczbaReceptWBloczku = opcje.LiczbaReceptWBloczku;
    o.OkladkaBloczka = opcje.OkladkaBloczka;
    o.WielkoscCzcionkiStopki = opcje.WielkoscCzcionkiStopki;
    ::ReceptyRamka = ReceptyRamka;
    ::ReceptyElementyGraf = ReceptyElementyGraf;
    ::ReceptyDrukujPogrubioneLinie = ReceptyDrukujPogrubioneLinie;
    ::ReceptyLiniePodzialow = ReceptyLiniePodzialow;
    ::CentrujNaglowek = CentrujNaglowek;
    ::DrukujPokwitowanie = DrukujPokwitowanie;
    ::ReceptyLiczba = ReceptyLiczba;
    ::ReceptyStos = ReceptyStos;
}

void UstawieniaDrukuRecept::ZapiszPrzyWydruku() const
{
    OpcjeDrukuBlankietow &o = gOpcjeDrukuBlankietow;
    const OpcjeDrukuBlankietow kolory = o;
    o = opcje;
    o.KolorSw = kolory.KolorSw;
    o.KolorLekarz = kolory.KolorLekarz;
    o.KolorStopka = kolory.KolorStopka;
    ::ReceptyStopka = ReceptyStopka;
    ::ReceptyRamka = ReceptyRamka;
    ::ReceptyLiczba = ReceptyLiczba;
    ::ReceptyStos = ReceptyStos;
    ::ReceptyElementyGraf = ReceptyElementyGraf;
    ::ReceptyDrukujPogrubioneLinie = ReceptyDrukujPogrubioneLinie;
    ::ReceptyLiniePodzialow = ReceptyLiniePodzialow;
    ::CentrujNaglowek = CentrujNaglowek;
}
