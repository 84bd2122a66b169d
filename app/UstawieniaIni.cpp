/*
 * Maps each setting of Konfiguracja to an INI key through a table of pointers built for a given
 * object, so reading, writing and default lookup walk one list. Each key is tagged by when it
 * reaches the file: Zapisz writes the close keys, ZapiszOdRazu rewrites a single key (DataFile,
 * Sprawdz or a Profil_<id> filter) by reloading and saving the whole file, and NadrukRecept is
 * only read. Three print-layout sets go to Nadruk1..Nadruk3 through member pointers. The eWUŚ and
 * SMTP passwords are taken from old INI entries, filled from SchowekHasel once per read, and on
 * close handed to the keyring, their INI keys deleted once it holds them. ZapiszWszystkie runs
 * that close sequence.
 */
#include "app/UstawieniaIni.h"

#include "app/SchowekHasel.h"
#include "common/AtomicFile.h"
#include "common/IniFile.h"
#include "common/ZPowodem.h"
#include "data/Konfiguracja.h"
#include "data/ReceptyWymiary.h"

#include <optional>
#include <variant>
#include <vector>

namespace {

using Wartosc = std::variant<bool *, int *, QString *>;

// When a key reaches the file: with every other at close, at once by the command that changes it,
// or never (read only).
enum class Zapis { PrzyZamknieciu, OdRazu, Nigdy };
constexpr Zapis przyZamknieciu = Zapis::PrzyZamknieciu;

// zmienna points into the Konfiguracja the table was built from, so a table is usable only while
// that object lives.
struct Klucz {
    const char *sekcja;
    const char *nazwa;
    Wartosc zmienna;
    Zapis zapis;
};

// Compared case-insensitively when a single key is written at once.
const QString kSekcjaFiltru = QStringLiteral("ReceptyFiltr");
const QString kPrzedrostekFiltru = QStringLiteral("Profil_");
// The value a filter takes when its key holds no number, and the value written for an id the map
// lacks.
constexpr int kDomyslnyFiltr = Konfiguracja::SekcjaReceptyFiltr::DomyslnyFiltr;

// The keys in the order the writer writes them.
std::vector<Klucz> klucze(Konfiguracja &k)
{
    // wczytajKlucze pairs the entries of two tables by index, so the table must be built by this
    // one function and its order kept the same for every object.
    return {
        {"BazaDanych", "DataFile", &k.BazaDanych.DataFile, Zapis::OdRazu},
        {"BazaDanych", "FolderLeki", &k.BazaDanych.FolderLeki, przyZamknieciu},
        {"BazaDanych", "HasloBazyDanych", &k.BazaDanych.HasloBazyDanych, przyZamknieciu},

        {"Ustawienia", "LastAkt", &k.Ustawienia.LastAkt, przyZamknieciu},
        {"Ustawienia", "NowaWersjaCheck", &k.Ustawienia.NowaWersjaCheck, przyZamknieciu},
        {"Ustawienia", "gWylaczBLR", &k.Ustawienia.WylaczBLR, przyZamknieciu},
        {"Ustawienia", "gRecepturyWszystkieProfile", &k.Ustawienia.RecepturyWszystkieProfile, przyZamknieciu},
        {"Ustawienia", "gInterlinia", &k.Ustawienia.Interlinia, przyZamknieciu},
        {"Ustawienia", "DomyslnyOddzialNFZ", &k.Ustawienia.DomyslnyOddzialNFZ, przyZamknieciu},
        {"Ustawienia", "DomyslnyJM", &k.Ustawienia.DomyslnyJM, przyZamknieciu},
        {"Ustawienia", "gKomunikatWolneRecepty", &k.Ustawienia.KomunikatWolneRecepty, przyZamknieciu},
        {"Ustawienia", "gWspolnePuleRecept", &k.Ustawienia.WspolnePuleRecept, przyZamknieciu},
        {"Ustawienia", "gBlokuj100Proc", &k.Ustawienia.Blokuj100Proc, przyZamknieciu},
        {"Ustawienia", "gDomyslnyProfil", &k.Ustawienia.DomyslnyProfil, przyZamknieciu},
        {"Ustawienia", "gSelectBaza", &k.Ustawienia.SelectBaza, przyZamknieciu},
        {"Ustawienia", "gEwusAktive", &k.Ustawienia.EwusAktive, przyZamknieciu},
        {"Ustawienia", "gEwusUser", &k.Ustawienia.EwusUser, przyZamknieciu},
        {"Ustawienia", "gEwusDomain", &k.Ustawienia.EwusDomain, przyZamknieciu},
        {"Ustawienia", "gEwusType", &k.Ustawienia.EwusType, przyZamknieciu},
        {"Ustawienia", "gEwusidWSD", &k.Ustawienia.EwusidWSD, przyZamknieciu},
        {"Ustawienia", "gEwusAutoCheck", &k.Ustawienia.EwusAutoCheck, przyZamknieciu},
        {"Ustawienia", "gEwusFolder", &k.Ustawienia.EwusFolder, przyZamknieciu},
        {"Ustawienia", "gEwusWersja3", &k.Ustawienia.EwusWersja3, przyZamknieciu},
        {"Ustawienia", "gEwusHostTestowy", &k.Ustawienia.EwusHostTestowy, przyZamknieciu},
        {"Ustawienia", "gEwusHostProdukcyjny", &k.Ustawienia.EwusHostProdukcyjny, przyZamknieciu},
        {"Ustawienia", "gEwusHostPrzestrzeni", &k.Ustawienia.EwusHostPrzestrzeni, przyZamknieciu},
        {"Ustawienia", "gEwusUsluga", &k.Ustawienia.EwusUsluga, przyZamknieciu},
        {"Ustawienia", "NadrukRecept", &k.Ustawienia.NadrukRecept, Zapis::Nigdy},

        {"Poczta", "SMTPSerwer", &k.Poczta.SMTPSerwer, przyZamknieciu},
        {"Poczta", "SMTPUser", &k.Poczta.SMTPUser, przyZamknieciu},
        {"Poczta", "SMTPPort", &k.Poczta.SMTPPort, przyZamknieciu},
        {"Poczta", "SMTPOd", &k.Poczta.SMTPOd, przyZamknieciu},
        {"Poczta", "SMTPEmail", &k.Poczta.SMTPEmail, przyZamknieciu},

        {"Recepta", "ReceptyPath", &k.Recepta.ReceptyPath, przyZamknieciu},
        {"Recepta", "ReceptyStopka", &k.Recepta.ReceptyStopka, przyZamknieciu},
        {"Recepta", "ReceptyRamka", &k.Recepta.ReceptyRamka, przyZamknieciu},
        {"Recepta", "DrukujPokwitowanie", &k.Recepta.DrukujPokwitowanie, przyZamknieciu},
        {"Recepta", "Skala", &k.Recepta.Skala, przyZamknieciu},
        {"Recepta", "ReceptyLiczba", &k.Recepta.ReceptyLiczba, przyZamknieciu},
        {"Recepta", "ReceptyStos", &k.Recepta.ReceptyStos, przyZamknieciu},
        {"Recepta", "ReceptyDrukujPrzekladka", &k.Recepta.ReceptyDrukujPrzekladka, przyZamknieciu},
        {"Recepta", "gNadrukujBold", &k.Recepta.NadrukujBold, przyZamknieciu},
        {"Recepta", "ReceptyElementyGraf", &k.Recepta.ReceptyElementyGraf, przyZamknieciu},
        {"Recepta", "ReceptyDrukujPogrubioneLinie", &k.Recepta.ReceptyDrukujPogrubioneLinie, przyZamknieciu},
        {"Recepta", "ReceptyLiniePodzialow", &k.Recepta.ReceptyLiniePodzialow, przyZamknieciu},
        {"Recepta", "CentrujNaglowek", &k.Recepta.CentrujNaglowek, przyZamknieciu},

        {"Wydruk", "gRecDrukUkladKartki", &k.Wydruk.RecDrukUkladKartki, przyZamknieciu},
        {"Wydruk", "gRecDrukAlignV", &k.Wydruk.RecDrukAlignV, przyZamknieciu},
        {"Wydruk", "gRecDrukAlignH", &k.Wydruk.RecDrukAlignH, przyZamknieciu},
        {"Wydruk", "gRecDrukIloscRecept", &k.Wydruk.RecDrukIloscRecept, przyZamknieciu},
        {"Wydruk", "gDrukarka", &k.Wydruk.Drukarka, przyZamknieciu},
        {"Wydruk", "gDrukarkaPodajnik", &k.Wydruk.DrukarkaPodajnik, przyZamknieciu},
        {"Wydruk", "gRecDrukRamka", &k.Wydruk.RecDrukRamka, przyZamknieciu},
        {"Wydruk", "gRecDrukPeselKod", &k.Wydruk.RecDrukPeselKod, przyZamknieciu},
        {"Wydruk", "gRecDrukPeselWithPin", &k.Wydruk.RecDrukPeselWithPin, przyZamknieciu},
        {"Wydruk", "gShowPacjentaAdres", &k.Wydruk.ShowPacjentaAdres, przyZamknieciu},
        {"Wydruk", "gShowPacjentaTelefon", &k.Wydruk.ShowPacjentaTelefon, przyZamknieciu},
        {"Wydruk", "gShowBadaniaWykonane", &k.Wydruk.ShowBadaniaWykonane, przyZamknieciu},
        {"Wydruk", "gShowWynikiBadan", &k.Wydruk.ShowWynikiBadan, przyZamknieciu},
        {"Wydruk", "gShowZalaczniki", &k.Wydruk.ShowZalaczniki, przyZamknieciu},
        {"Wydruk", "gRecNadruk", &k.Wydruk.RecNadruk, przyZamknieciu},
        {"Wydruk", "gLekarzDaneNadruk", &k.Wydruk.LekarzDaneNadruk, przyZamknieciu},
        {"Wydruk", "gLekarzKodNadruk", &k.Wydruk.LekarzKodNadruk, przyZamknieciu},
        {"Wydruk", "gSWDaneNadruk", &k.Wydruk.SWDaneNadruk, przyZamknieciu},
        {"Wydruk", "gSWKodNadruk", &k.Wydruk.SWKodNadruk, przyZamknieciu},

        {"Aktualizacja", "Serwer", &k.Aktualizacja.Serwer, przyZamknieciu},
        {"Aktualizacja", "PlikCA", &k.Aktualizacja.PlikCA, przyZamknieciu},
        {"Aktualizacja", "Sprawdz", &k.Aktualizacja.Sprawdz, Zapis::OdRazu},
    };
}

// A missing key gets the value of the same key in domyslny, a default-built object's table.
void wczytajKlucz(const IniFile &ini, const Klucz &k, const Klucz &domyslny)
{
    const QString sekcja = QString::fromLatin1(k.sekcja);
    const QString nazwa = QString::fromLatin1(k.nazwa);
    // The alternative held by k and domyslny always matches, as both come from the same index of
    // klucze; a mismatch would make std::get throw std::bad_variant_access.
    if (auto *b = std::get_if<bool *>(&k.zmienna)) {
        **b = ini.readBool(sekcja, nazwa, *std::get<bool *>(domyslny.zmienna));
    } else if (auto *i = std::get_if<int *>(&k.zmienna)) {
        **i = ini.readInteger(sekcja, nazwa, *std::get<int *>(domyslny.zmienna));
    } else {
        *std::get<QString *>(k.zmienna) = ini.readString(sekcja, nazwa, *std::get<QString *>(domyslny.zmienna));
    }
}

// Reads the keys for which wybrany holds, each with the default a default-built object holds.
void wczytajKlucze(const IniFile &ini, Konfiguracja &ustawienia, bool (*wybrany)(const Klucz &))
{
    // A default-built object supplies each default, so a missing key gets the value Konfiguracja
    // starts with, not the value held before reading.
    Konfiguracja wzor;
    const std::vector<Klucz> domyslne = klucze(wzor);
    const std::vector<Klucz> cele = klucze(ustawienia);
    for (size_t i = 0; i < cele.size(); ++i) {
        if (wybrany(cele[i]))
            wczytajKlucz(ini, cele[i], domyslne[i]);
    }
}

// Writes the value the pointer reaches now, in the form its alternative calls for.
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

// The key names double as the entry names in SchowekHasel for both reading and writing.
std::vector<Haslo> hasla(Konfiguracja &k)
{
    return {
        {"Ustawienia", "gEwusHaslo", &k.Ustawienia.EwusHaslo},
        {"Poczta", "SMTPPass", &k.Poczta.SMTPPass},
    };
}

struct PoleZestawu {
    const char *nazwa;
    // Member pointers let one table read and write any of the three sets.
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

// Set index 0..2 becomes section Nadruk1..Nadruk3.
QString sekcjaZestawu(int i)
{
    return QStringLiteral("Nadruk%1").arg(i + 1);
}

// Every key defaults to the value the set holds now.
void wczytajZestaw(const IniFile &ini, const QString &sekcja, _ReceptyWymiary &z)
{
    // Each default is the set's current value, so a missing key leaves that field as it was before
    // reading.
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

void zapiszPoleZestawu(IniFile &ini, const QString &sekcja, const PoleZestawu &p, const _ReceptyWymiary &z)
{
    const QString nazwa = QString::fromLatin1(p.nazwa);
    if (auto *i = std::get_if<int _ReceptyWymiary::*>(&p.pole)) {
        ini.writeInteger(sekcja, nazwa, z.*(*i));
    } else if (auto *b = std::get_if<bool _ReceptyWymiary::*>(&p.pole)) {
        ini.writeBool(sekcja, nazwa, z.*(*b));
    } else {
        ini.writeString(sekcja, nazwa, z.*std::get<QString _ReceptyWymiary::*>(p.pole));
    }
}

void zapiszZestaw(IniFile &ini, const QString &sekcja, const _ReceptyWymiary &z)
{
    for (const PoleZestawu &p : polaZestawu)
        zapiszPoleZestawu(ini, sekcja, p, z);
}

// Writes into ini the keys of the close that it lacks, with their values in ustawienia; false when it
// lacked none.
bool dopiszBrakujace(IniFile &ini, Konfiguracja &ustawienia)
{
    bool dopisano = false;
    // Only close keys are added; OdRazu and Nigdy keys are never filled in here.
    for (const Klucz &k : klucze(ustawienia)) {
        if (k.zapis == Zapis::PrzyZamknieciu
            && !ini.valueExists(QString::fromLatin1(k.sekcja), QString::fromLatin1(k.nazwa))) {
            zapiszKlucz(ini, k);
            dopisano = true;
        }
    }
    // Checked key by key, so a partly written Nadruk section gets only the keys it lacks.
    for (int i = 0; i < 3; ++i) {
        for (const PoleZestawu &p : polaZestawu) {
            if (!ini.valueExists(sekcjaZestawu(i), QString::fromLatin1(p.nazwa))) {
                zapiszPoleZestawu(ini, sekcjaZestawu(i), p, ustawienia.Zestaw(i));
                dopisano = true;
            }
        }
    }
    return dopisano;
}

// The profile id of a key "Profil_<id>" of [ReceptyFiltr]; none for any other key.
std::optional<int> idFiltru(const QString &klucz)
{
    // The prefix matches in any case, so "profil_3" gives 3.
    if (!klucz.startsWith(kPrzedrostekFiltru, Qt::CaseInsensitive))
        return std::nullopt;
    bool liczba = false;
    // The rest must parse whole as an integer: "Profil_12" gives 12, "Profil_1a" and a bare
    // "Profil_" give none.
    const int id = klucz.mid(kPrzedrostekFiltru.size()).toInt(&liczba);
    return liczba ? std::optional<int>(id) : std::nullopt;
}

// Every Profil_<id> key of [ReceptyFiltr]; a value that is not a number reads as the default item.
void wczytajFiltry(const IniFile &ini, Konfiguracja::SekcjaReceptyFiltr &filtry)
{
    // Cleared first, so ids gone from the file do not survive a reread.
    filtry.Profil.clear();
    for (const QString &klucz : ini.keys(kSekcjaFiltru)) {
        // Keys that reach one id, such as "Profil_7" and "profil_07", keep only the first one keys
        // returns.
        if (const std::optional<int> id = idFiltru(klucz); id && !filtry.Profil.contains(*id))
            filtry.Profil.insert(*id, ini.readInteger(kSekcjaFiltru, klucz, kDomyslnyFiltr));
    }
}

// Puts the current value of a key written at once into ini; false when it is no such key.
bool wpiszKluczOdRazu(IniFile &ini, const Konfiguracja &ustawienia, const QString &sekcja, const QString &nazwa)
{
    // Filter keys are matched by parsed id, not by spelling.
    if (sekcja.compare(kSekcjaFiltru, Qt::CaseInsensitive) == 0) {
        const std::optional<int> id = idFiltru(nazwa);
        if (!id)
            return false;
        // Written under the canonical name: asking for "profil_07" writes "Profil_7".
        ini.writeInteger(kSekcjaFiltru,
                         kPrzedrostekFiltru + QString::number(*id),
                         ustawienia.ReceptyFiltr.Profil.value(*id, kDomyslnyFiltr));
        return true;
    }
    // The table points into the object only to read from it here.
    for (const Klucz &k : klucze(const_cast<Konfiguracja &>(ustawienia))) {
        // Section and key match in any case, but only for OdRazu keys; a close key here makes the
        // call fail with the message in ZapiszOdRazu.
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
    wczytajKlucze(ini, ustawienia, [](const Klucz &) { return true; });
    // The stacking choice has three values; any other number counts as the first "tak".
    int &stos = ustawienia.Recepta.ReceptyStos;
    // A stored 5 or -1 becomes 1.
    if (stos < 0 || stos > 2) {
        stos = 1;
    }
    for (const auto &h : hasla(ustawienia)) {
        // Only a non-empty old entry replaces the field, so an absent key keeps the password
        // already in memory.
        const QString stare = ini.readString(QString::fromLatin1(h.sekcja), QString::fromLatin1(h.nazwa));
        if (!stare.isEmpty()) {
            *h.zmienna = stare;
        }
    }
    // Cleared so the next WczytajHasla asks the keyring again after this read.
    haslaWczytane = false;
    for (int i = 0; i < 3; ++i) {
        wczytajZestaw(ini, sekcjaZestawu(i), ustawienia.Zestaw(i));
    }
    // Filters are read last; they come from their own section and do not depend on the keys above.
    wczytajFiltry(ini, ustawienia.ReceptyFiltr);
}

void UstawieniaIni::WczytajBazeDanych(const IniFile &ini, Konfiguracja &ustawienia)
{
    // Only the BazaDanych keys are read; every other field keeps its value.
    wczytajKlucze(ini, ustawienia, [](const Klucz &k) { return qstrcmp(k.sekcja, "BazaDanych") == 0; });
}

void UstawieniaIni::Zapisz(IniFile &ini, Konfiguracja &ustawienia)
{
    // This changes the object as well: gDomyslnyProfil always reaches the file as 0.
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
    // Runs once per read: later calls return at once, even when a field has been emptied since.
    if (haslaWczytane) {
        return;
    }
    haslaWczytane = true;
    for (const auto &h : hasla(ustawienia)) {
        // Only an empty field asks the keyring, so a password taken from an old INI entry stays
        // ahead of it.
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
        // Every password is handed over, empty ones included; SchowekHasel treats "" as a removal.
        const SchowekHasel::Zapis zapis = SchowekHasel::Zapisz(nazwa, *h.zmienna);
        if (zapis == SchowekHasel::Zapis::WKeyringu) {
            // The clear INI entry goes only on WKeyringu; TylkoPamiec, NicDoZapisu and Nieudany
            // leave the file's entry as it was.
            ini.deleteKey(QString::fromLatin1(h.sekcja), nazwa);
        }
        // The loop still offers every password after a refusal; one Nieudany is enough to fail the
        // result.
        bezOdmowy = bezOdmowy && zapis != SchowekHasel::Zapis::Nieudany;
    }
    if (!bezOdmowy)
        return Rezultat<>::Blad(KomunikatOdmowyKeyringu());
    return {};
}

Rezultat<> UstawieniaIni::ZapiszOdRazu(const Konfiguracja &ustawienia, const QString &sekcja, const QString &klucz)
{
    // Reloaded from disk, so the save changes only the one key and keeps the rest of the file as
    // it is there.
    IniFile ini(ustawienia.Foldery.PlikUstawien);
    // A load failure is returned as it is, without the "cannot save settings" heading that
    // ZapiszBrakujace adds.
    if (Rezultat<> wczytany = ini.load(); !wczytany)
        return wczytany;
    if (!wpiszKluczOdRazu(ini, ustawienia, sekcja, klucz))
        return Rezultat<>::Blad(QStringLiteral("Klucz [%1] %2 nie jest zapisywany od razu.").arg(sekcja, klucz));
    return ZapiszPlik(ini);
}

Rezultat<> UstawieniaIni::ZapiszBrakujace(const Konfiguracja &ustawienia)
{
    const QString &plik = ustawienia.Foldery.PlikUstawien;
    IniFile ini(plik);
    if (const Rezultat<> wczytany = ini.load(); !wczytany)
        return Rezultat<>::Blad(KomunikatNiezapisanych(plik, wczytany.blad()));
    // The table points into the object only to read from it here.
    if (!dopiszBrakujace(ini, const_cast<Konfiguracja &>(ustawienia)))
        return {};
    // Reached only when something was added; with nothing missing, the file is not rewritten at
    // all.
    if (const Rezultat<> zapisany = ZapiszPlik(ini); !zapisany)
        return Rezultat<>::Blad(KomunikatNiezapisanych(plik, zapisany.blad()));
    return {};
}

UstawieniaIni::ZapisWszystkich UstawieniaIni::ZapiszWszystkie(Konfiguracja &ustawienia)
{
    ZapisWszystkich zapis;
    const QString &plik = ustawienia.Foldery.PlikUstawien;
    // With no settings path, nothing is written and no password is handed to the keyring.
    if (plik.isEmpty())
        return zapis;
    IniFile ini(plik);
    const Rezultat<> wczytany = ini.load();
    // Passwords go to the keyring even when the load failed; any deletions made then in ini never
    // reach disk, as the file is not saved on that path.
    zapis.hasla = ZapiszHasla(ini, ustawienia);
    if (!wczytany) {
        zapis.plik = Rezultat<>::Blad(KomunikatNiezapisanych(plik, wczytany.blad()));
        // The flag is passed with the failure so the caller can treat a file that could not be
        // read since start apart from one that became unreadable later.
        zapis.nieodczytanyOdStartu = ustawienia.Foldery.UstawieniaNieodczytane;
        return zapis;
    }
    // Zapisz writes into the loaded content, so OdRazu keys and filters keep the values already on
    // disk.
    Zapisz(ini, ustawienia);
    if (const Rezultat<> zapisany = ZapiszPlik(ini); !zapisany)
        zapis.plik = Rezultat<>::Blad(KomunikatNiezapisanych(plik, zapisany.blad()));
    return zapis;
}

Rezultat<> UstawieniaIni::ZapiszPlik(const IniFile &ini)
{
    // Every save of the settings goes through here in the private mode.
    return ini.save(AtomicFile::Mode::Private);
}

QString UstawieniaIni::KomunikatNiezapisanych(const QString &plik, const QString &powod)
{
    return ZPowodem(QStringLiteral("Nie można zapisać ustawień programu w pliku [") + plik + QStringLiteral("]!"), powod);
}

QString UstawieniaIni::KomunikatOdmowyKeyringu()
{
    return QStringLiteral("Nie udało się zapisać haseł eWUŚ i poczty w systemowym magazynie haseł. "
                          "Hasła wpisane w tej sesji nie zostaną zapamiętane po zamknięciu programu.");
}
