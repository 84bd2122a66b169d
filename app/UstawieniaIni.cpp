#include "app/UstawieniaIni.h"

#include "app/SchowekHasel.h"
#include "common/AtomicFile.h"
#include "common/IniFile.h"
#include "data/DomyslneHasloBazy.h"
#include "data/Konfiguracja.h"
#include "data/ReceptyWymiary.h"
#include "issuing/eWUS.h"

#include <optional>
#include <variant>
#include <vector>

namespace {

using Wartosc = std::variant<bool *, int *, QString *>;

// When a key reaches the file: with every other at close, at once by the command that changes it,
// or never (read only).
enum class Zapis { PrzyZamknieciu, OdRazu, Nigdy };
constexpr Zapis przyZamknieciu = Zapis::PrzyZamknieciu;

struct Klucz {
    const char *sekcja;
    const char *nazwa;
    Wartosc zmienna;
    std::variant<bool, int, QString> domyslna;
    Zapis zapis;
};

const QString kSekcjaFiltru = QStringLiteral("ReceptyFiltr");
const QString kPrzedrostekFiltru = QStringLiteral("Profil_");
constexpr int kDomyslnyFiltr = 1;

// The keys in the order the writer writes them.
std::vector<Klucz> klucze(Konfiguracja &k)
{
    return {
        {"BazaDanych", "DataFile", &k.BazaDanych.DataFile, QString(), Zapis::OdRazu},
        {"BazaDanych", "FolderLeki", &k.BazaDanych.FolderLeki, QString(), przyZamknieciu},
        {"BazaDanych",
         "HasloBazyDanych",
         &k.BazaDanych.HasloBazyDanych,
         QString::fromLatin1(kDomyslneHasloBazy),
         przyZamknieciu},

        {"Ustawienia", "LastAkt", &k.Ustawienia.LastAkt, 0, przyZamknieciu},
        {"Ustawienia", "NowaWersjaCheck", &k.Ustawienia.NowaWersjaCheck, false, przyZamknieciu},
        {"Ustawienia", "gWylaczBLR", &k.Ustawienia.WylaczBLR, false, przyZamknieciu},
        {"Ustawienia", "gRecepturyWszystkieProfile", &k.Ustawienia.RecepturyWszystkieProfile, true, przyZamknieciu},
        {"Ustawienia", "gInterlinia", &k.Ustawienia.Interlinia, 10, przyZamknieciu},
        {"Ustawienia", "DomyslnyOddzialNFZ", &k.Ustawienia.DomyslnyOddzialNFZ, QString(), przyZamknieciu},
        {"Ustawienia", "DomyslnyJM", &k.Ustawienia.DomyslnyJM, QStringLiteral("OP"), przyZamknieciu},
        {"Ustawienia", "gKomunikatWolneRecepty", &k.Ustawienia.KomunikatWolneRecepty, 0, przyZamknieciu},
        {"Ustawienia", "gWspolnePuleRecept", &k.Ustawienia.WspolnePuleRecept, false, przyZamknieciu},
        {"Ustawienia", "gBlokuj100Proc", &k.Ustawienia.Blokuj100Proc, false, przyZamknieciu},
        {"Ustawienia", "gDomyslnyProfil", &k.Ustawienia.DomyslnyProfil, 0, przyZamknieciu},
        {"Ustawienia", "gSelectBaza", &k.Ustawienia.SelectBaza, 2, przyZamknieciu},
        {"Ustawienia", "gEwusAktive", &k.Ustawienia.EwusAktive, false, przyZamknieciu},
        {"Ustawienia", "gEwusUser", &k.Ustawienia.EwusUser, QString(), przyZamknieciu},
        {"Ustawienia", "gEwusDomain", &k.Ustawienia.EwusDomain, QString(), przyZamknieciu},
        {"Ustawienia", "gEwusType", &k.Ustawienia.EwusType, QString(), przyZamknieciu},
        {"Ustawienia", "gEwusidWSD", &k.Ustawienia.EwusidWSD, QString(), przyZamknieciu},
        {"Ustawienia", "gEwusAutoCheck", &k.Ustawienia.EwusAutoCheck, true, przyZamknieciu},
        {"Ustawienia", "gEwusFolder", &k.Ustawienia.EwusFolder, QString(), przyZamknieciu},
        {"Ustawienia", "gEwusWersja3", &k.Ustawienia.EwusWersja3, false, przyZamknieciu},
        {"Ustawienia", "gEwusHostTestowy", &k.Ustawienia.EwusHostTestowy, eWUS::DomyslnyHost(), przyZamknieciu},
        {"Ustawienia", "gEwusHostProdukcyjny", &k.Ustawienia.EwusHostProdukcyjny, eWUS::DomyslnyHost(), przyZamknieciu},
        {"Ustawienia",
         "gEwusHostPrzestrzeni",
         &k.Ustawienia.EwusHostPrzestrzeni,
         eWUS::DomyslnyHostPrzestrzeni(),
         przyZamknieciu},
        {"Ustawienia", "gEwusUsluga", &k.Ustawienia.EwusUsluga, eWUS::DomyslnaNazwaUslugi(), przyZamknieciu},
        {"Ustawienia", "NadrukRecept", &k.Ustawienia.NadrukRecept, false, Zapis::Nigdy},

        {"Poczta", "SMTPSerwer", &k.Poczta.SMTPSerwer, QString(), przyZamknieciu},
        {"Poczta", "SMTPUser", &k.Poczta.SMTPUser, QString(), przyZamknieciu},
        {"Poczta", "SMTPPort", &k.Poczta.SMTPPort, 25, przyZamknieciu},
        {"Poczta", "SMTPOd", &k.Poczta.SMTPOd, QStringLiteral("nazwa wysyłającego e-mail"), przyZamknieciu},
        {"Poczta", "SMTPEmail", &k.Poczta.SMTPEmail, QStringLiteral("zwrotny adres e-mail"), przyZamknieciu},

        {"Recepta", "ReceptyPath", &k.Recepta.ReceptyPath, QString(), przyZamknieciu},
        {"Recepta", "ReceptyStopka", &k.Recepta.ReceptyStopka, QStringLiteral("wydruk własny"), przyZamknieciu},
        {"Recepta", "ReceptyRamka", &k.Recepta.ReceptyRamka, false, przyZamknieciu},
        {"Recepta", "DrukujPokwitowanie", &k.Recepta.DrukujPokwitowanie, true, przyZamknieciu},
        {"Recepta", "Skala", &k.Recepta.Skala, 100, przyZamknieciu},
        {"Recepta", "ReceptyLiczba", &k.Recepta.ReceptyLiczba, 1, przyZamknieciu},
        {"Recepta", "ReceptyStos", &k.Recepta.ReceptyStos, 1, przyZamknieciu},
        {"Recepta", "ReceptyDrukujPrzekladka", &k.Recepta.ReceptyDrukujPrzekladka, false, przyZamknieciu},
        {"Recepta", "gNadrukujBold", &k.Recepta.NadrukujBold, true, przyZamknieciu},
        {"Recepta", "ReceptyElementyGraf", &k.Recepta.ReceptyElementyGraf, true, przyZamknieciu},
        {"Recepta", "ReceptyDrukujPogrubioneLinie", &k.Recepta.ReceptyDrukujPogrubioneLinie, false, przyZamknieciu},
        {"Recepta", "ReceptyLiniePodzialow", &k.Recepta.ReceptyLiniePodzialow, true, przyZamknieciu},
        {"Recepta", "CentrujNaglowek", &k.Recepta.CentrujNaglowek, false, przyZamknieciu},

        {"Wydruk", "gRecDrukUkladKartki", &k.Wydruk.RecDrukUkladKartki, 1, przyZamknieciu},
        {"Wydruk", "gRecDrukAlignV", &k.Wydruk.RecDrukAlignV, 1, przyZamknieciu},
        {"Wydruk", "gRecDrukAlignH", &k.Wydruk.RecDrukAlignH, 0, przyZamknieciu},
        {"Wydruk", "gRecDrukIloscRecept", &k.Wydruk.RecDrukIloscRecept, 1, przyZamknieciu},
        {"Wydruk", "gDrukarka", &k.Wydruk.Drukarka, QString(), przyZamknieciu},
        {"Wydruk", "gDrukarkaPodajnik", &k.Wydruk.DrukarkaPodajnik, QString(), przyZamknieciu},
        {"Wydruk", "gRecDrukRamka", &k.Wydruk.RecDrukRamka, 2, przyZamknieciu},
        {"Wydruk", "gRecDrukPeselKod", &k.Wydruk.RecDrukPeselKod, true, przyZamknieciu},
        {"Wydruk", "gRecDrukPeselWithPin", &k.Wydruk.RecDrukPeselWithPin, false, przyZamknieciu},
        {"Wydruk", "gShowPacjentaAdres", &k.Wydruk.ShowPacjentaAdres, true, przyZamknieciu},
        {"Wydruk", "gShowPacjentaTelefon", &k.Wydruk.ShowPacjentaTelefon, true, przyZamknieciu},
        {"Wydruk", "gShowBadaniaWykonane", &k.Wydruk.ShowBadaniaWykonane, true, przyZamknieciu},
        {"Wydruk", "gShowWynikiBadan", &k.Wydruk.ShowWynikiBadan, true, przyZamknieciu},
        {"Wydruk", "gShowZalaczniki", &k.Wydruk.ShowZalaczniki, true, przyZamknieciu},
        {"Wydruk", "gRecNadruk", &k.Wydruk.RecNadruk, false, przyZamknieciu},
        {"Wydruk", "gLekarzDaneNadruk", &k.Wydruk.LekarzDaneNadruk, true, przyZamknieciu},
        {"Wydruk", "gLekarzKodNadruk", &k.Wydruk.LekarzKodNadruk, true, przyZamknieciu},
        {"Wydruk", "gSWDaneNadruk", &k.Wydruk.SWDaneNadruk, true, przyZamknieciu},
        {"Wydruk", "gSWKodNadruk", &k.Wydruk.SWKodNadruk, true, przyZamknieciu},

        {"Aktualizacja",
         "Serwer",
         &k.Aktualizacja.Serwer,
         QStringLiteral("https://aktualizacje.kardelo.invalid"),
         przyZamknieciu},
        {"Aktualizacja", "PlikCA", &k.Aktualizacja.PlikCA, QString(), przyZamknieciu},
        {"Aktualizacja", "Sprawdz", &k.Aktualizacja.Sprawdz, 0, Zapis::OdRazu},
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

// The profile id of a key "Profil_<id>" of [ReceptyFiltr]; none for any other key.
std::optional<int> idFiltru(const QString &klucz)
{
    if (!klucz.startsWith(kPrzedrostekFiltru, Qt::CaseInsensitive))
        return std::nullopt;
    bool liczba = false;
    const int id = klucz.mid(kPrzedrostekFiltru.size()).toInt(&liczba);
    return liczba ? std::optional<int>(id) : std::nullopt;
}

// Every Profil_<id> key of [ReceptyFiltr]; a value that is not a number reads as the default item.
void wczytajFiltry(const IniFile &ini, Konfiguracja::SekcjaReceptyFiltr &filtry)
{
    filtry.Profil.clear();
    for (const QString &klucz : ini.keys(kSekcjaFiltru)) {
        if (const std::optional<int> id = idFiltru(klucz); id && !filtry.Profil.contains(*id))
            filtry.Profil.insert(*id, ini.readInteger(kSekcjaFiltru, klucz, kDomyslnyFiltr));
    }
}

// Puts the current value of a key written at once into ini; false when it is no such key.
bool wpiszKluczOdRazu(IniFile &ini, const Konfiguracja &ustawienia, const QString &sekcja, const QString &nazwa)
{
    if (sekcja.compare(kSekcjaFiltru, Qt::CaseInsensitive) == 0) {
        const std::optional<int> id = idFiltru(nazwa);
        if (!id)
            return false;
        ini.writeInteger(kSekcjaFiltru,
                         kPrzedrostekFiltru + QString::number(*id),
                         ustawienia.ReceptyFiltr.Profil.value(*id, kDomyslnyFiltr));
        return true;
    }
    // The table points into the object only to read from it here.
    for (const Klucz &k : klucze(const_cast<Konfiguracja &>(ustawienia))) {
        if (k.zapis == Zapis::OdRazu && sekcja.compare(QLatin1String(k.sekcja), Qt::CaseInsensitive) == 0
            && nazwa.compare(QLatin1String(k.nazwa), Qt::CaseInsensitive) == 0) {
            zapiszKlucz(ini, k);
            return true;
        }
    }
    return false;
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
    wczytajFiltry(ini, ustawienia.ReceptyFiltr);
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
        if (k.zapis == Zapis::PrzyZamknieciu) {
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

Rezultat<> UstawieniaIni::ZapiszHasla(IniFile &ini, Konfiguracja &ustawienia)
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
    if (!bezOdmowy)
        return Rezultat<>::Blad(KomunikatOdmowyKeyringu());
    return {};
}

Rezultat<> UstawieniaIni::ZapiszOdRazu(const Konfiguracja &ustawienia, const QString &sekcja, const QString &klucz)
{
    IniFile ini(ustawienia.Foldery.PlikUstawien);
    if (Rezultat<> wczytany = ini.load(); !wczytany)
        return wczytany;
    if (!wpiszKluczOdRazu(ini, ustawienia, sekcja, klucz))
        return Rezultat<>::Blad(QStringLiteral("Klucz [%1] %2 nie jest zapisywany od razu.").arg(sekcja, klucz));
    return ZapiszPlik(ini);
}

Rezultat<> UstawieniaIni::ZapiszPlik(const IniFile &ini)
{
    return ini.save(AtomicFile::Mode::Private);
}

QString UstawieniaIni::KomunikatNiezapisanych(const QString &plik, const QString &powod)
{
    return QStringLiteral("Nie można zapisać ustawień programu w pliku [") + plik + QStringLiteral("]!\n\n") + powod;
}

QString UstawieniaIni::KomunikatOdmowyKeyringu()
{
    return QStringLiteral("Nie udało się zapisać haseł eWUŚ i poczty w systemowym magazynie haseł. "
                          "Hasła wpisane w tej sesji nie zostaną zapamiętane po zamknięciu programu.");
}
