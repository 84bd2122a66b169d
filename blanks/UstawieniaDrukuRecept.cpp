/*
 * Moves the settings of the "Druki recept" page between a snapshot and the stored configuration
 * section and blank options. Biezace copies everything in. The two write-backs copy different
 * parts back. Closing writes a listed subset of option fields plus the section's flags, including
 * DrukujPokwitowanie but not ReceptyStopka. Printing replaces the whole options object except
 * three colours, and writes the flags including ReceptyStopka but not DrukujPokwitowanie.
 */
#include "blanks/UstawieniaDrukuRecept.h"

UstawieniaDrukuRecept UstawieniaDrukuRecept::Biezace(const Konfiguracja::SekcjaRecepta &recepta,
                                                    const OpcjeDrukuBlankietow &opcje)
{
    UstawieniaDrukuRecept u;
    u.opcje = opcje;
    u.ReceptyRamka = recepta.ReceptyRamka;
    u.ReceptyElementyGraf = recepta.ReceptyElementyGraf;
    u.ReceptyDrukujPogrubioneLinie = recepta.ReceptyDrukujPogrubioneLinie;
    u.ReceptyLiniePodzialow = recepta.ReceptyLiniePodzialow;
    u.CentrujNaglowek = recepta.CentrujNaglowek;
    u.DrukujPokwitowanie = recepta.DrukujPokwitowanie;
    u.ReceptyStopka = recepta.ReceptyStopka;
    u.ReceptyLiczba = recepta.ReceptyLiczba;
    u.ReceptyStos = recepta.ReceptyStos;
    return u;
}

void UstawieniaDrukuRecept::ZapiszPrzyZamknieciu(Konfiguracja::SekcjaRecepta &recepta, OpcjeDrukuBlankietow &o) const
{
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
    recepta.ReceptyRamka = ReceptyRamka;
    recepta.ReceptyElementyGraf = ReceptyElementyGraf;
    recepta.ReceptyDrukujPogrubioneLinie = ReceptyDrukujPogrubioneLinie;
    recepta.ReceptyLiniePodzialow = ReceptyLiniePodzialow;
    recepta.CentrujNaglowek = CentrujNaglowek;
    recepta.DrukujPokwitowanie = DrukujPokwitowanie;
    recepta.ReceptyLiczba = ReceptyLiczba;
    recepta.ReceptyStos = ReceptyStos;
}

void UstawieniaDrukuRecept::ZapiszPrzyWydruku(Konfiguracja::SekcjaRecepta &recepta, OpcjeDrukuBlankietow &o) const
{
    // The colours are saved before the whole-object assignment, which would otherwise overwrite
    // them with the page's copy. They are put back right after.
    const OpcjeDrukuBlankietow kolory = o;
    o = opcje;
    o.KolorSw = kolory.KolorSw;
    o.KolorLekarz = kolory.KolorLekarz;
    o.KolorStopka = kolory.KolorStopka;
    recepta.ReceptyStopka = ReceptyStopka;
    recepta.ReceptyRamka = ReceptyRamka;
    recepta.ReceptyLiczba = ReceptyLiczba;
    recepta.ReceptyStos = ReceptyStos;
    recepta.ReceptyElementyGraf = ReceptyElementyGraf;
    recepta.ReceptyDrukujPogrubioneLinie = ReceptyDrukujPogrubioneLinie;
    recepta.ReceptyLiniePodzialow = ReceptyLiniePodzialow;
    recepta.CentrujNaglowek = CentrujNaglowek;
}
