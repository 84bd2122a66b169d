#include "app/UstawieniaIni.h"

#include "app/SchowekHasel.h"
#include "common/AtomicFile.h"
#include "common/IniFile.h"
#include "data/Konfiguracja.h"
#include "data/ReceptyWymiary.h"
#include "issuing/eWUS.h"

#include <variant>
#include <vector>

namespace {

using Wartosc = std::variant<bool *, int *, QString *>;

struct Klucz {
    const char *sekcja;
    const char *nazwa;
    Wartosc zmienna;
    std::variant<bool, int, QString> domyslna;
    bool zapisywanyPrzyZamknieciu;
};

// The keys in the order the writer writes them.
std::vector<Klucz> klucze(Konfiguracja &k)
{
    return {
        {"BazaDanych", "DataFile", &k.BazaDanych.DataFile, QString(), false},
        {"BazaDanych", "FolderLeki", &k.BazaDanych.FolderLeki, QString(), true},
        {"BazaDanych", "HasloBazyDanych", &k.BazaDanych.HasloBazyDanych, QStringLiteral("vexor"), true},

        {"Ustawienia", "LastAkt", &k.Ustawienia.LastAkt, 0, true},
        {"Ustawienia", "NowaWersjaCheck", &k.Ustawienia.NowaWersjaCheck, false, true},
        {"Ustawienia", "gWylaczBLR", &k.Ustawienia.WylaczBLR, false, true},
        {"Ustawienia", "gRecepturyWszystkieProfile", &k.Ustawienia.RecepturyWszystkieProfile, true, true},
        {"Ustawienia", "gInterlinia", &k.Ustawienia.Interlinia, 10, true},
        {"Ustawienia", "DomyslnyOddzialNFZ", &k.Ustawienia.DomyslnyOddzialNFZ, QString(), true},
        {"Ustawienia", "DomyslnyJM", &k.Ustawienia.DomyslnyJM, QStringLiteral("OP"), true},
        {"Ustawienia", "gKomunikatWolneRecepty", &k.Ustawienia.KomunikatWolneRecepty, 0, true},
        {"Ustawienia", "gWspolnePuleRecept", &k.Ustawienia.WspolnePuleRecept, false, true},
        {"Ustawienia", "gBlokuj100Proc", &k.Ustawienia.Blokuj100Proc, false, true},
        {"Ustawienia", "gDomyslnyProfil", &k.Ustawienia.DomyslnyProfil, 0, true},
        {"Ustawienia", "gSelectBaza", &k.Ustawienia.SelectBaza, 2, true},
        {"Ustawienia", "gEwusAktive", &k.Ustawienia.EwusAktive, false, true},
        {"Ustawienia", "gEwusUser", &k.Ustawienia.EwusUser, QString(), true},
        {"Ustawienia", "gEwusDomain", &k.Ustawienia.EwusDomain, QString(), true},
        {"Ustawienia", "gEwusType", &k.Ustawienia.EwusType, QString(), true},
        {"Ustawienia", "gEwusidWSD", &k.Ustawienia.EwusidWSD, QString(), true},
        {"Ustawienia", "gEwusAutoCheck", &k.Ustawienia.EwusAutoCheck, true, true},
        {"Ustawienia", "gEwusFolder", &k.Ustawienia.EwusFolder, QString(), true},
        {"Ustawienia", "gEwusWersja3", &k.Ustawienia.EwusWersja3, false, true},
        {"Ustawienia", "gEwusHostTestowy", &k.Ustawienia.EwusHostTestowy, eWUS::DomyslnyHost(), true},
        {"Ustawienia", "gEwusHostProdukcyjny", &k.Ustawienia.EwusHostProdukcyjny, eWUS::DomyslnyHost(), true},
        {"Ustawienia",
         "gEwusHostPrzestrzeni",
         &k.Ustawienia.EwusHostPrzestrzeni,
         eWUS::DomyslnyHostPrzestrzeni(),
         true},
        {"Ustawienia", "gEwusUsluga", &k.Ustawienia.EwusUsluga, eWUS::DomyslnaNazwaUslugi(), true},
        {"Ustawienia", "NadrukRecept", &k.Ustawienia.NadrukRecept, false, false},

        {"Poczta", "SMTPSerwer", &k.Poczta.SMTPSerwer, QString(), true},
        {"Poczta", "SMTPUser", &k.Poczta.SMTPUser, QString(), true},
        {"Poczta", "SMTPPort", &k.Poczta.SMTPPort, 25, true},
        {"Poczta", "SMTPOd", &k.Poczta.SMTPOd, QStringLiteral("nazwa wysyłającego e-mail"), true},
        {"Poczta", "SMTPEmail", &k.Poczta.SMTPEmail, QStringLiteral("zwrotny adres e-mail"), true},

        {"Recepta", "ReceptyPath", &k.Recepta.ReceptyPath, QString(), true},
        {"Recepta", "ReceptyStopka", &k.Recepta.ReceptyStopka, QStringLiteral("wydruk własny"), true},
        {"Recepta", "ReceptyRamka", &k.Recepta.ReceptyRamka, false, true},
        {"Recepta", "DrukujPokwitowanie", &k.Recepta.DrukujPokwitowanie, true, true},
        {"Recepta", "Skala", &k.Recepta.Skala, 100, true},
        {"Recepta", "ReceptyLiczba", &k.Recepta.ReceptyLiczba, 1, true},
        {"Recepta", "ReceptyStos", &k.Recepta.ReceptyStos, 1, true},
        {"Recepta", "ReceptyDrukujPrzekladka", &k.Recepta.ReceptyDrukujPrzekladka, false, true},
        {"Recepta", "gNadrukujBold", &k.Recepta.NadrukujBold, true, true},
        {"Recepta", "ReceptyElementyGraf", &k.Recepta.ReceptyElementyGraf, true, true},
        {"Recepta", "ReceptyDrukujPogrubioneLinie", &k.Recepta.ReceptyDrukujPogrubioneLinie, false, true},
        {"Recepta", "ReceptyLiniePodzialow", &k.Recepta.ReceptyLiniePodzialow, true, true},
        {"Recepta", "CentrujNaglowek", &k.Recepta.CentrujNaglowek, false, true},

        {"Wydruk", "gRecDrukUkladKartki", &k.Wydruk.RecDrukUkladKartki, 1, true},
        {"Wydruk", "gRecDrukAlignV", &k.Wydruk.RecDrukAlignV, 1, true},
        {"Wydruk", "gRecDrukAlignH", &k.Wydruk.RecDrukAlignH, 0, true},
        {"Wydruk", "gRecDrukIloscRecept", &k.Wydruk.RecDrukIloscRecept, 1, true},
        {"Wydruk", "gDrukarka", &k.Wydruk.Drukarka, QString(), true},
        {"Wydruk", "gDrukarkaPodajnik", &k.Wydruk.DrukarkaPodajnik, QString(), true},
        {"Wydruk", "gRecDrukRamka", &k.Wydruk.RecDrukRamka, 2, true},
        {"Wydruk", "gRecDrukPeselKod", &k.Wydruk.RecDrukPeselKod, true, true},
        {"Wydruk", "gRecDrukPeselWithPin", &k.Wydruk.RecDrukPeselWithPin, false, true},
        {"Wydruk", "gShowPacjentaAdres", &k.Wydruk.ShowPacjentaAdres, true, true},
        {"Wydruk", "gShowPacjentaTelefon", &k.Wydruk.ShowPacjentaTelefon, true, true},
        {"Wydruk", "gShowBadaniaWykonane", &k.Wydruk.ShowBadaniaWykonane, true, true},
        {"Wydruk", "gShowWynikiBadan", &k.Wydruk.ShowWynikiBadan, true, true},
        {"Wydruk", "gShowZalaczniki", &k.Wydruk.ShowZalaczniki, true, true},
        {"Wydruk", "gRecNadruk", &k.Wydruk.RecNadruk, false, true},
        {"Wydruk", "gLekarzDaneNadruk", &k.Wydruk.LekarzDaneNadruk, true, true},
        {"Wydruk", "gLekarzKodNadruk", &k.Wydruk.LekarzKodNadruk, true, true},
        {"Wydruk", "gSWDaneNadruk", &k.Wydruk.SWDaneNadruk, true, true},
        {"Wydruk", "gSWKodNadruk", &k.Wydruk.SWKodNadruk, true, true},

        {"Aktualizacja",
         "Serwer",
         &k.Aktualizacja.Serwer,
         QStringLiteral("https://aktualizacje.kardelo.invalid"),
         true},
        {"Aktualizacja", "PlikCA", &k.Aktualizacja.PlikCA, QString(), true},
    };
}

void wczytajKlucz(const IniFile &ini, const Klucz &k)
{
    const QString sekcja = QString::fromLatin1(k.sekcja);
    const QString nazwa = QString::fromLatin1(k.nazwa);
    if (auto *b = std::get_if<bool *>(&k.zmienna)) {
        **b = ini.readBool(sekcja, nazwa, std::get<bool>(k.domyslna));
    } else if (auto *i = std::get_if<int *>(&k.zmienna)) {
        **i = ini.readInteger(sekcja, nazwa, std::get<int>(k.domyslna));
    } else {
        *std::get<QString *>(k.zmienna) = ini.readString(sekcja, nazwa, std::get<QString>(k.domyslna));
    }
}

void zapiszKlucz(IniFile &ini, const Klucz &k)
{
    const QString sekcja = QString::fromLatin1(k.sekcja);
    const QString nazwa = QString::fromLatin1(k.nazwa);
    if (auto *b = std::get_if<bool *>(&k.zmienna)) {
        ini.writeBool(sekcja, nazwa, **b);
    } else if (auto *i = std::get_if<int *>(&k.zmienna)) {
        ini.writeInteger(sekcja, nazwa, **i);
    } else {
        ini.writeString(sekcja, nazwa, *std::get<QString *>(k.zmienna));
    }
}

// Older files kept these passwords in clear; they are taken over and dropped from the file once the
// keyring holds them.
struct Haslo {
    const char *sekcja;
    const char *nazwa;
    QString *zmienna;
};

// Whether WczytajHasla has asked SchowekHasel since the file was last read.
bool haslaWczytane = false;

std::vector<Haslo> hasla(Konfiguracja &k)
{
    return {
        {"Ustawienia", "gEwusHaslo", &k.Ustawienia.EwusHaslo},
        {"Poczta", "SMTPPass", &k.Poczta.SMTPPass},
    };
}

struct PoleZestawu {
    const char *nazwa;
    std::variant<int _ReceptyWymiary::*, bool _ReceptyWymiary::*, QString _ReceptyWymiary::*> pole;
};

// The sixteen keys of a Nadruk<n> section, in the order they are written.
const PoleZestawu polaZestawu[] = {
    {"cNazwa", &_ReceptyWymiary::cNazwa},
    {"cMargX", &_ReceptyWymiary::cMargX},
    {"cMargY", &_ReceptyWymiary::cMargY},
    {"cRecWysokosc", &_ReceptyWymiary::cRecWysokosc},
    {"cRecSzerokosc", &_ReceptyWymiary::cRecSzerokosc},
    {"cWysRamkaSw", &_ReceptyWymiary::cWysRamkaSw},
    {"cWysRamkaPac", &_ReceptyWymiary::cWysRamkaPac},
    {"cWysRamkaOddzial", &_ReceptyWymiary::cWysRamkaOddzial},
    {"cWysRamkaDataW", &_ReceptyWymiary::cWysRamkaDataW},
    {"cWysRamkaDataR", &_ReceptyWymiary::cWysRamkaDataR},
    {"cOdstepStopka", &_ReceptyWymiary::cOdstepStopka},
    {"cUkryjDateWystawienia", &_ReceptyWymiary::cUkryjDateWystawienia},
    {"cSzerRamkaPacjent", &_ReceptyWymiary::cSzerRamkaPacjent},
    {"cSzerRamkaOddzial", &_ReceptyWymiary::cSzerRamkaOddzial},
    {"cWysLekiPoz", &_ReceptyWymiary::cWysLekiPoz},
    {"cOdstepLiniaLekiPLek", &_ReceptyWymiary::cOdstepLiniaLekiPLek},
};

QString sekcjaZestawu(int i)
{
    return QStringLiteral("Nadruk%1").arg(i + 1);
}

// Every key defaults to the value the set holds now.
void wczytajZestaw(const IniFile &ini, const QString &sekcja, _ReceptyWymiary &z)
{
    for (const PoleZestawu &p : polaZestawu) {
        const QString nazwa = QString::fromLatin1(p.nazwa);
        if (auto *i = std::get_if<int _ReceptyWymiary::*>(&p.pole)) {
            z.*(*i) = ini.readInteger(sekcja, nazwa, z.*(*i));
        } else if (auto *b = std::get_if<bool _ReceptyWymiary::*>(&p.pole)) {
            z.*(*b) = ini.readBool(sekcja, nazwa, z.*(*b));
        } else {
            auto s = std::get<QString _ReceptyWymiary::*>(p.pole);
            z.*s = ini.readString(sekcja, nazwa, z.*s);
        }
    }
    // The branch frame fills the width the patient frame leaves.
    z.cSzerRamkaOddzial = z.cRecSzerokosc - z.cSzerRamkaPacjent;
}

void zapiszZestaw(IniFile &ini, const QString &sekcja, const _ReceptyWymiary &z)
{
    for (const PoleZestawu &p : polaZestawu) {
        const QString nazwa = QString::fromLatin1(p.nazwa);
        if (auto *i = std::get_if<int _ReceptyWymiary::*>(&p.pole)) {
            ini.writeInteger(sekcja, nazwa, z.*(*i));
        } else if (auto *b = std::get_if<bool _ReceptyWymiary::*>(&p.pole)) {
            ini.writeBool(sekcja, nazwa, z.*(*b));
        } else {
            ini.writeString(sekcja, nazwa, z.*std::get<QString _ReceptyWymiary::*>(p.pole));
        }
    }
}

} // namespace

void UstawieniaIni::Wczytaj(const IniFile &ini, Konfiguracja &ustawienia)
{
    for (const Klucz &k : klucze(ustawienia)) {
        wczytajKlucz(ini, k);
    }
    // The stacking choice has three values; any other number counts as the first "tak".
    int &stos = ustawienia.Recepta.ReceptyStos;
    if (stos < 0 || stos > 2) {
        stos = 1;
    }
    for (const auto &h : hasla(ustawienia)) {
        const QString stare = ini.readString(QString::fromLatin1(h.sekcja), QString::fromLatin1(h.nazwa));
        if (!stare.isEmpty()) {
            *h.zmienna = stare;
        }
    }
    haslaWczytane = false;
    for (int i = 0; i < 3; ++i) {
        wczytajZestaw(ini, sekcjaZestawu(i), ustawienia.Zestaw(i));
    }
}

void UstawieniaIni::WczytajBazeDanych(const IniFile &ini, Konfiguracja &ustawienia)
{
    for (const Klucz &k : klucze(ustawienia)) {
        if (qstrcmp(k.sekcja, "BazaDanych") == 0)
            wczytajKlucz(ini, k);
    }
}

void UstawieniaIni::Zapisz(IniFile &ini, Konfiguracja &ustawienia)
{
    ustawienia.Ustawienia.DomyslnyProfil = 0;
    for (const Klucz &k : klucze(ustawienia)) {
        if (k.zapisywanyPrzyZamknieciu) {
            zapiszKlucz(ini, k);
        }
    }
    for (int i = 0; i < 3; ++i) {
        zapiszZestaw(ini, sekcjaZestawu(i), ustawienia.Zestaw(i));
    }
}

void UstawieniaIni::WczytajHasla(Konfiguracja &ustawienia)
{
    if (haslaWczytane) {
        return;
    }
    haslaWczytane = true;
    for (const auto &h : hasla(ustawienia)) {
        if (h.zmienna->isEmpty()) {
            *h.zmienna = SchowekHasel::Odczytaj(QString::fromLatin1(h.nazwa));
        }
    }
}

bool UstawieniaIni::ZapiszHasla(IniFile &ini, Konfiguracja &ustawienia)
{
    bool bezOdmowy = true;
    for (const auto &h : hasla(ustawienia)) {
        const QString nazwa = QString::fromLatin1(h.nazwa);
        const SchowekHasel::Zapis zapis = SchowekHasel::Zapisz(nazwa, *h.zmienna);
        if (zapis == SchowekHasel::Zapis::WKeyringu) {
            ini.deleteKey(QString::fromLatin1(h.sekcja), nazwa);
        }
        bezOdmowy = bezOdmowy && zapis != SchowekHasel::Zapis::Nieudany;
    }
    return bezOdmowy;
}

bool UstawieniaIni::ZapiszDataFile(const QString &plikUstawien, const QString &dataFile, QString *error)
{
    IniFile ini(plikUstawien);
    const Rezultat<> wczytany = ini.load();
    if (!wczytany) {
        if (error) {
            *error = wczytany.blad();
        }
        return false;
    }
    ini.writeString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile"), dataFile);
    return ZapiszPlik(ini, error);
}

bool UstawieniaIni::ZapiszPlik(const IniFile &ini, QString *error)
{
    const Rezultat<> zapisany = ini.save(AtomicFile::Mode::Private);
    if (!zapisany && error) {
        *error = zapisany.blad();
    }
    return zapisany.ok();
}

QString UstawieniaIni::KomunikatOdmowyKeyringu()
{
    return QStringLiteral("Nie udało się zapisać haseł eWUŚ i poczty w systemowym magazynie haseł. "
                          "Hasła wpisane w tej sesji nie zostaną zapamiętane po zamknięciu programu.");
}
