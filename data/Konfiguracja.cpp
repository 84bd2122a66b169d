#include "data/Konfiguracja.h"

#include "data/DomyslneHasloBazy.h"

Konfiguracja gKonfiguracja;

_ReceptyWymiary &Konfiguracja::Zestaw(int indeks)
{
    switch (indeks) {
    case 1:
        return ReceptyWymiary2;
    case 2:
        return ReceptyWymiary3;
    default:
        return ReceptyWymiary1;
    }
}

const _ReceptyWymiary &Konfiguracja::Zestaw(int indeks) const
{
    return const_cast<Konfiguracja *>(this)->Zestaw(indeks);
}

void Konfiguracja::UstawDomyslne()
{
    BazaDanych.DataFile.clear();
    BazaDanych.FolderLeki.clear();
    BazaDanych.HasloBazyDanych = QString::fromLatin1(kDomyslneHasloBazy);

    Ustawienia.LastAkt = 0;
    Ustawienia.NowaWersjaCheck = false;
    Ustawienia.WylaczBLR = false;
    Ustawienia.RecepturyWszystkieProfile = true;
    Ustawienia.Interlinia = 10;
    Ustawienia.DomyslnyOddzialNFZ.clear();
    Ustawienia.DomyslnyJM = QStringLiteral("OP");
    Ustawienia.KomunikatWolneRecepty = 0;
    Ustawienia.WspolnePuleRecept = false;
    Ustawienia.Blokuj100Proc = false;
    Ustawienia.DomyslnyProfil = 0;
    Ustawienia.SelectBaza = 2;
    Ustawienia.EwusAktive = false;
    Ustawienia.EwusUser.clear();
    Ustawienia.EwusDomain.clear();
    Ustawienia.EwusType.clear();
    Ustawienia.EwusidWSD.clear();
    Ustawienia.EwusHaslo.clear();
    Ustawienia.EwusAutoCheck = true;
    Ustawienia.EwusFolder.clear();
    Ustawienia.EwusWersja3 = false;
    Ustawienia.NadrukRecept = false;

    Poczta.SMTPSerwer.clear();
    Poczta.SMTPUser.clear();
    Poczta.SMTPPass.clear();
    Poczta.SMTPPort = 25;
    Poczta.SMTPOd = QStringLiteral("nazwa wysyłającego e-mail");
    Poczta.SMTPEmail = QStringLiteral("zwrotny adres e-mail");

    Recepta.ReceptyPath.clear();
    Recepta.ReceptyStopka = QStringLiteral("wydruk własny");
    Recepta.ReceptyRamka = false;
    Recepta.DrukujPokwitowanie = true;
    Recepta.Skala = 100;
    Recepta.ReceptyLiczba = 1;
    Recepta.ReceptyStos = 1;
    Recepta.ReceptyDrukujPrzekladka = false;
    Recepta.NadrukujBold = true;
    Recepta.ReceptyElementyGraf = true;
    Recepta.ReceptyDrukujPogrubioneLinie = false;
    Recepta.ReceptyLiniePodzialow = true;
    Recepta.CentrujNaglowek = false;

    Wydruk.RecDrukUkladKartki = 1;
    Wydruk.RecDrukAlignV = 1;
    Wydruk.RecDrukAlignH = 0;
    Wydruk.RecDrukIloscRecept = 1;
    Wydruk.Drukarka.clear();
    Wydruk.DrukarkaPodajnik.clear();
    Wydruk.RecDrukRamka = 2;
    Wydruk.RecDrukPeselKod = true;
    Wydruk.RecDrukPeselWithPin = false;
    Wydruk.ShowPacjentaAdres = true;
    Wydruk.ShowPacjentaTelefon = true;
    Wydruk.ShowBadaniaWykonane = true;
    Wydruk.ShowWynikiBadan = true;
    Wydruk.ShowZalaczniki = true;
    Wydruk.RecNadruk = false;
    Wydruk.LekarzDaneNadruk = true;
    Wydruk.LekarzKodNadruk = true;
    Wydruk.SWDaneNadruk = true;
    Wydruk.SWKodNadruk = true;

    Aktualizacja = SekcjaAktualizacja();
    ReceptyFiltr = SekcjaReceptyFiltr();
}

Konfiguracja Konfiguracja::Domyslna()
{
    Konfiguracja k;
    k.UstawDomyslne();
    return k;
}
