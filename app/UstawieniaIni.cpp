#include "app/UstawieniaIni.h"

#include "app/SchowekHasel.h"
#include "app/SprawdzanieWersji.h"
#include "common/AtomicFile.h"
#include "common/IniFile.h"
#include "data/Globals.h"
#include "data/ReceptyWymiary.h"
#include "issuing/eWUS.h"
#include "platform/UstawieniaHttps.h"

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
const std::vector<Klucz> &klucze()
{
    static const std::vector<Klucz> lista = {
        {"BazaDanych", "DataFile", &DataFile, QString(), false},
        {"BazaDanych", "FolderLeki", &FolderLeki, QString(), true},
        {"BazaDanych", "HasloBazyDanych", &HasloBazyDanych, QStringLiteral("vexor"), true},

        {"Ustawienia", "LastAkt", &LastAkt, 0, true},
        {"Ustawienia", "NowaWersjaCheck", &NowaWersjaCheck, false, true},
        {"Ustawienia", "gWylaczBLR", &gWylaczBLR, false, true},
        {"Ustawienia", "gRecepturyWszystkieProfile", &gRecepturyWszystkieProfile, true, true},
        {"Ustawienia", "gInterlinia", &gInterlinia, 10, true},
        {"Ustawienia", "DomyslnyOddzialNFZ", &DomyslnyOddzialNFZ, QString(), true},
        {"Ustawienia", "DomyslnyJM", &DomyslnyJM, QStringLiteral("OP"), true},
        {"Ustawienia", "gKomunikatWolneRecepty", &gKomunikatWolneRecepty, 0, true},
        {"Ustawienia", "gWspolnePuleRecept", &gWspolnePuleRecept, false, true},
        {"Ustawienia", "gBlokuj100Proc", &gBlokuj100Proc, false, true},
        {"Ustawienia", "gDomyslnyProfil", &gDomyslnyProfil, 0, true},
        {"Ustawienia", "gSelectBaza", &gSelectBaza, 2, true},
        {"Ustawienia", "gEwusAktive", &gEwusAktive, false, true},
        {"Ustawienia", "gEwusUser", &gEwusUser, QString(), true},
        {"Ustawienia", "gEwusDomain", &gEwusDomain, QString(), true},
        {"Ustawienia", "gEwusType", &gEwusType, QString(), true},
        {"Ustawienia", "gEwusidWSD", &gEwusidWSD, QString(), true},
        {"Ustawienia", "gEwusAutoCheck", &gEwusAutoCheck, true, true},
        {"Ustawienia", "gEwusFolder", &gEwusFolder, QString(), true},
        {"Ustawienia", "gEwusWersja3", &gEwusWersja3, false, true},
        {"Ustawienia", "gEwusTest", &gEwusTest, false, true},
        {"Ustawienia", "gEwusHostTestowy", &gEwusHostTestowy, eWUS::DomyslnyHost(), true},
        {"Ustawienia", "gEwusHostProdukcyjny", &gEwusHostProdukcyjny, eWUS::DomyslnyHost(), true},
        {"Ustawienia", "gEwusHostPrzestrzeni", &gEwusHostPrzestrzeni, eWUS::DomyslnyHostPrzestrzeni(), true},
        {"Ustawienia", "gEwusUsluga", &gEwusUsluga, eWUS::DomyslnaNazwaUslugi(), true},
        {"Ustawienia", "NadrukRecept", &NadrukRecept, false, false},

        {"Poczta", "SMTPSerwer", &SMTPSerwer, QString(), true},
        {"Poczta", "SMTPUser", &SMTPUser, QString(), true},
        {"Poczta", "SMTPPort", &SMTPPort, 25, true},
        {"Poczta", "SMTPOd", &SMTPOd, QStringLiteral("nazwa wysyłającego e-mail"), true},
        {"Poczta", "SMTPEmail", &SMTPEmail, QStringLiteral("zwrotny adres e-mail"), true},

        {"Recepta", "ReceptyPath", &ReceptyPath, QString(), true},
        {"Recepta", "ReceptyStopka", &ReceptyStopka, QStringLiteral("wydruk własny"), true},
        {"Recepta", "ReceptyRamka", &ReceptyRamka, false, true},
        {"Recepta", "DrukujPokwitowanie", &DrukujPokwitowanie, true, true},
        {"Recepta", "Skala", &Skala, 100, true},
        {"Recepta", "ReceptyLiczba", &ReceptyLiczba, 1, true},
        {"Recepta", "ReceptyStos", &ReceptyStos, 1, true},
        {"Recepta", "ReceptyDrukujPrzekladka", &ReceptyDrukujPrzekladka, false, true},
        {"Recepta", "gNadrukujBold", &gNadrukujBold, true, true},
        {"Recepta", "ReceptyElementyGraf", &ReceptyElementyGraf, true, true},
        {"Recepta", "ReceptyDrukujPogrubioneLinie", &ReceptyDrukujPogrubioneLinie, false, true},
        {"Recepta", "ReceptyLiniePodzialow", &ReceptyLiniePodzialow, true, true},
        {"Recepta", "CentrujNaglowek", &CentrujNaglowek, false, true},

        {"Wydruk", "gRecDrukUkladKartki", &gRecDrukUkladKartki, 1, true},
        {"Wydruk", "gRecDrukAlignV", &gRecDrukAlignV, 1, true},
        {"Wydruk", "gRecDrukAlignH", &gRecDrukAlignH, 0, true},
        {"Wydruk", "gRecDrukIloscRecept", &gRecDrukIloscRecept, 1, true},
        {"Wydruk", "gDrukarka", &gDrukarka, QString(), true},
        {"Wydruk", "gDrukarkaPodajnik", &gDrukarkaPodajnik, QString(), true},
        {"Wydruk", "gRecDrukRamka", &gRecDrukRamka, 2, true},
        {"Wydruk", "gRecDrukPeselKod", &gRecDrukPeselKod, true, true},
        {"Wydruk", "gRecDrukPeselWithPin", &gRecDrukPeselWithPin, false, true},
        {"Wydruk", "gShowPacjentaAdres", &gShowPacjentaAdres, true, true},
        {"Wydruk", "gShowPacjentaTelefon", &gShowPacjentaTelefon, true, true},
        {"Wydruk", "gShowBadaniaWykonane", &gShowBadaniaWykonane, true, true},
        {"Wydruk", "gShowWynikiBadan", &gShowWynikiBadan, true, true},
        {"Wydruk", "gShowZalaczniki", &gShowZalaczniki, true, true},
        {"Wydruk", "gRecNadruk", &gRecNadruk, false, true},
        {"Wydruk", "gLekarzDaneNadruk", &gLekarzDaneNadruk, true, true},
        {"Wydruk", "gLekarzKodNadruk", &gLekarzKodNadruk, true, true},
        {"Wydruk", "gSWDaneNadruk", &gSWDaneNadruk, true, true},
        {"Wydruk", "gSWKodNadruk", &gSWKodNadruk, true, true},

        {"Aktualizacja", "Serwer", &gSerwerProducenta, QStringLiteral("https://aktualizacje.kardelo.invalid"), true},
        {"Aktualizacja", "PlikCA", &UstawieniaHttps::PlikCA, QString(), true},
    };
    return lista;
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
const struct {
    const char *sekcja;
    const char *nazwa;
    QString *zmienna;
} hasla[] = {
    {"Ustawienia", "gEwusHaslo", &gEwusHaslo},
    {"Poczta", "SMTPPass", &SMTPPass},
};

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

_ReceptyWymiary *zestawy[] = {&gReceptyWymiary1, &gReceptyWymiary2, &gReceptyWymiary3};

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

void UstawieniaIni::Wczytaj(const IniFile &ini)
{
    for (const Klucz &k : klucze()) {
        wczytajKlucz(ini, k);
    }
    // The stacking choice has three values; any other number counts as the first "tak".
    if (ReceptyStos < 0 || ReceptyStos > 2) {
        ReceptyStos = 1;
    }
    for (const auto &h : hasla) {
        const QString stare = ini.readString(QString::fromLatin1(h.sekcja), QString::fromLatin1(h.nazwa));
        if (!stare.isEmpty()) {
            *h.zmienna = stare;
        }
    }
    for (int i = 0; i < 3; ++i) {
        wczytajZestaw(ini, sekcjaZestawu(i), *zestawy[i]);
    }
}

void UstawieniaIni::Zapisz(IniFile &ini)
{
    gDomyslnyProfil = 0;
    for (const Klucz &k : klucze()) {
        if (k.zapisywanyPrzyZamknieciu) {
            zapiszKlucz(ini, k);
        }
    }
    for (int i = 0; i < 3; ++i) {
        zapiszZestaw(ini, sekcjaZestawu(i), *zestawy[i]);
    }
}

bool UstawieniaIni::ZapiszHasla(IniFile &ini)
{
    bool bezOdmowy = true;
    for (const auto &h : hasla) {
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
    if (!ini.load(error)) {
        return false;
    }
    ini.writeString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile"), dataFile);
    return ZapiszPlik(ini, error);
}

bool UstawieniaIni::ZapiszPlik(const IniFile &ini, QString *error)
{
    return ini.save(error, AtomicFile::Mode::Private);
}

QString UstawieniaIni::KomunikatOdmowyKeyringu()
{
    return QStringLiteral("Nie udało się zapisać haseł eWUŚ i poczty w systemowym magazynie haseł. "
                          "Hasła wpisane w tej sesji nie zostaną zapamiętane po zamknięciu programu.");
}
