/*
 * Imports a parsed request (_Wniosek) into the database as prescription sets, one for each booklet
 * the user selects. Provider and doctor data come from the file, the database or the default
 * provider, as the user chooses. Importuj resets the counters and sends format 4 to
 * importujFormat4 and every other format to importujFormat123. Both check the doctors, show the
 * summary and check the numbers against registered pools. They then build each set with
 * nowyZestaw, numery and zapisz. pamiec_ keeps a provider looked up by short name across booklets,
 * and zakoncz marks it invalid after a completed import.
 */
#include "blanks/ImportZestawow.h"

#include "blanks/DrukRecept.h"
#include "blanks/ReceptyZakres.h"
#include "common/Przytnij.h"
#include "data/JednostkiZestawowWBazie.h"
#include "data/KomunikatBazy.h"
#include "data/LekarzeWBazie.h"
#include "data/LekarzeZestawowWBazie.h"
#include "data/NumeryRecept.h"
#include "data/RejestryNumerowWBazie.h"
#include "data/SL_Miejsca.h"
#include "data/TDataModuleFak.h"
#include "registers/PlikNumerow.h"
#include "registers/TekstPieczatki.h"
#include "registers/Wniosek.h"

#include <QTextDocument>

namespace {

// What the user is told of a doctor's update from the file that was not stored.
QString nieZaktualizowano(const Rezultat<ZmianaWiersza> &zmiana)
{
    // A database failure gets the database's message; a row that was not written is worded by the
    // shared change helper.
    if (!zmiana)
        return KomunikatBleduBazy(zmiana.blad());
    return KomunikatZmianyWMiedzyczasie(QStringLiteral("Nie zaktualizowano danych lekarza w bazie danych."), *zmiana);
}

} // namespace

ImportZestawow::ImportZestawow(TDataModuleFak &dm, Okna &okna, _Wniosek &wniosek, PamiecSwiadczeniodawcy &pamiec)
    : dm_(dm)
    , okna_(okna)
    , wniosek_(wniosek)
    , pamiec_(pamiec)
{}

bool ImportZestawow::Importuj()
{
    // Reset on every call, so the counters and the skipped list describe only this import.
    zapisane_ = 0;
    ostatni_ = -1;
    pominiete_.clear();
    const bool potwierdzone = wniosek_.format == 4 ? importujFormat4() : importujFormat123();
    // The skipped-booklet message and the memory reset happen only when the import ran to its end.
    // An import stopped by a refusal or an error leaves them as they were.
    if (potwierdzone)
        zakoncz();
    return potwierdzone;
}

void ImportZestawow::zakoncz()
{
    if (!pominiete_.isEmpty())
        okna_.Komunikat(QStringLiteral("Pominięto bloczki bez numerów recept lub z liczbą numerów większą niż ")
                        + QString::number(ReceptyZakres::MaksLiczbaNumerow) + QStringLiteral(": ")
                        + pominiete_.join(QStringLiteral(", ")));
    // Marked invalid so the next import looks the provider up again instead of reusing this one.
    pamiec_.wazna = false;
}

// --- provider values

void ImportZestawow::UzupelnijRTF(DaneSwiadczeniodawcy &s)
{
    // A provider that already has RTF keeps it. Otherwise the RTF is built from the name lines
    // joined with CRLF, and the seven lines are read back from that document, so nazwa matches the
    // RTF. Lines past the document's end become empty through value(i).
    if (!s.DANE_SW_RTF.isEmpty())
        return;
    QTextDocument dokument;
    TekstPieczatki::UstawRTF(
        dokument, QStringList(std::begin(s.nazwa), std::end(s.nazwa)).join(QStringLiteral("\r\n")), false);
    s.DANE_SW_RTF = TekstPieczatki::PobierzRTF(dokument);
    const QStringList linie = TekstPieczatki::Linie(dokument);
    for (int i = 0; i < 7; ++i)
        s.nazwa[i] = linie.value(i);
}

void ImportZestawow::UstawSwiadczeniodawce(_DaneRecepty &z, const DaneSwiadczeniodawcy &s)
{
    z.sw_regon = s.umowa;
    z.sw_skrot = s.nazwa_skrot.trimmed();
    // A code flag of 0 or below becomes 1.
    z.sw_drukuj_kodnfz = qMax(1, s.sw_drukuj_kodnfz);
    z.sw_drukuj = ReceptyZakres::DrukujDane(s.sw_drukuj_zakres);
    z.sw_drukuj_regon = ReceptyZakres::DrukujKod(s.sw_drukuj_zakres);
    z.sw_p = s.logo;
    z.sw_logo = s.logoSW;
    z.sw_nazwa = s.nazwa[0];
    // nazwa[0] fills sw_nazwa, so nazwa[1..6] go to the six lines.
    QString *linie[] = {&z.sw_linia1, &z.sw_linia2, &z.sw_linia3, &z.sw_linia4, &z.sw_linia5, &z.sw_linia6};
    for (int i = 0; i < 6; ++i)
        *linie[i] = s.nazwa[i + 1];
    z.DANE_SW_RTF = s.DANE_SW_RTF;
}

DaneSwiadczeniodawcy ImportZestawow::swiadczeniodawcaZPliku() const
{
    DaneSwiadczeniodawcy s;
    s.umowa = wniosek_.regon;
    s.nazwa[0] = wniosek_.nazwa;
    // Trimmed so empty parts leave no spaces at the ends of the line.
    s.nazwa[1] = (wniosek_.ulica + QLatin1Char(' ') + wniosek_.nrDomu + QLatin1Char(' ') + wniosek_.nrLokalu).trimmed();
    s.nazwa[2] = (wniosek_.kodPoczt + QLatin1Char(' ') + wniosek_.miejscowosc).trimmed();
    // The REGON line is added only when the file gives a provider REGON; otherwise nazwa[3] stays
    // empty.
    if (!wniosek_.regonSwiadczeniodawcy.isEmpty())
        s.nazwa[3] = QStringLiteral("REGON: ") + wniosek_.regonSwiadczeniodawcy;
    s.sw_drukuj_zakres = 0;
    s.sw_drukuj_kodnfz = 1;
    return s;
}

void ImportZestawow::swiadczeniodawcaZBazy(DaneSwiadczeniodawcy &s)
{
    s.sw_drukuj_kodnfz = qMax(1, s.sw_drukuj_kodnfz);
    UzupelnijRTF(s);
}

bool ImportZestawow::przerwij(const QString &blad)
{
    okna_.Komunikat(blad);
    return false;
}

Rezultat<> ImportZestawow::pytanieODomyslnego(DaneSwiadczeniodawcy &s, const QString &uwaga)
{
    // Answering "Nie" or having no default provider in the database both leave s unchanged and
    // return success. Only a database error fails.
    if (!okna_.ZapytajTakNie(uwaga + QStringLiteral("\n\nCzy wczytać dane świadczeniodawcy domyślnego?")))
        return {};
    const Rezultat<std::optional<DaneSwiadczeniodawcy>> domyslny = JednostkiZestawowWBazie::Domyslny(dm_);
    if (!domyslny)
        return Rezultat<>::Blad(KomunikatBleduBazy(domyslny.blad()));
    if (!domyslny->has_value()) {
        okna_.Komunikat(QStringLiteral("W bazie danych brak domyślnego świadczeniodawcy. Przed wydrukiem uzupełnij "
                                       "ręcznie dane świadczeniodawcy!"));
        return {};
    }
    s = **domyslny;
    swiadczeniodawcaZBazy(s);
    return {};
}

// --- lookups by REGON, place and short name

Rezultat<bool> ImportZestawow::WczytajSwiadczeniodawceZUmowy(_DaneRecepty &zestaw, const QString &regon,
                                                             const QString &kodMiejsca)
{
    const Rezultat<std::optional<DaneSwiadczeniodawcy>> wiersz =
        regon.isEmpty() && kodMiejsca.isEmpty() ? JednostkiZestawowWBazie::Domyslny(dm_)
                                                : JednostkiZestawowWBazie::PoRegonieIMiejscu(dm_, regon, kodMiejsca);
    if (!wiersz)
        return Rezultat<bool>::Blad(KomunikatBleduBazy(wiersz.blad()));
    if (!wiersz->has_value())
        return Rezultat<bool>(false);
    DaneSwiadczeniodawcy s = **wiersz;
    UzupelnijRTF(s);
    UstawSwiadczeniodawce(zestaw, s);
    return Rezultat<bool>(true);
}

Rezultat<bool> ImportZestawow::SprawdzSwiadczeniodawceWBazie(const QString &regon, const QString &kodMiejsca,
                                                             const QString &nazwa, const QString &pieczatka)
{
    const Rezultat<std::optional<DaneSwiadczeniodawcy>> wiersz =
        JednostkiZestawowWBazie::PoRegonieIMiejscu(dm_, regon, kodMiejsca);
    if (!wiersz)
        return Rezultat<bool>::Blad(KomunikatBleduBazy(wiersz.blad()));
    // Starts with a newline so that each attribute line follows a blank line after the question's
    // first sentence.
    QString atrybuty = QStringLiteral("\n");
    if (!regon.isEmpty())
        atrybuty += QStringLiteral("\nREGON: ") + regon;
    if (!kodMiejsca.isEmpty())
        atrybuty += QStringLiteral("\nKOD MIEJSCA: ") + kodMiejsca;
    // When the row exists, the result is the user's answer to loading it. Otherwise it is true
    // only if the user agrees to insert the provider and the insert window reports success.
    if (wiersz->has_value())
        return Rezultat<bool>(okna_.ZapytajTakNie(QStringLiteral("W bazie danych jest świadczeniodawca [") + nazwa
                                                  + QStringLiteral("] o atrybutach:") + atrybuty
                                                  + QStringLiteral("\n\nCzy wczytać dane z bazy danych?")));
    return Rezultat<bool>(okna_.ZapytajTakNie(QStringLiteral("W bazie danych nie ma świadczeniodawcy [") + nazwa
                                              + QStringLiteral("] o atrybutach:") + atrybuty
                                              + QStringLiteral("\n\nCzy chcesz wstawić świadczeniodawcę do bazy danych?"))
                          && okna_.NowySwiadczeniodawca(pieczatka, regon, kodMiejsca));
}

Rezultat<> ImportZestawow::WczytajSwiadczeniodawceZNazwy(const QString &skrot)
{
    // A cached provider with the same short name skips the query; zapytaniaPoNazwie_ counts only
    // real lookups.
    if (pamiec_.wazna && pamiec_.dane.nazwa_skrot == skrot)
        return {};
    pamiec_.wazna = false;
    ++zapytaniaPoNazwie_;
    const Rezultat<std::optional<DaneSwiadczeniodawcy>> wiersz = JednostkiZestawowWBazie::PoSkrocie(dm_, skrot);
    if (!wiersz)
        return Rezultat<>::Blad(KomunikatBleduBazy(wiersz.blad()));
    // No row leaves the memory invalid; the caller reads pamiec_.wazna to find this out.
    if (!wiersz->has_value())
        return {};
    DaneSwiadczeniodawcy s = **wiersz;
    s.nazwa_skrot = s.nazwa_skrot.trimmed();
    swiadczeniodawcaZBazy(s);
    pamiec_.dane = s;
    pamiec_.wazna = true;
    return {};
}

// --- doctors

bool ImportZestawow::SprawdzLekarzyWBazie(bool ukryj)
{
    for (_Bloczek &b : wniosek_.bloczki) {
        // A PESEL in the booklet takes precedence; without one the doctor is looked up by PWZ. The
        // lookup runs again after an insert.
        const auto szukaj = [&] {
            return b.pesel.isEmpty() ? LekarzeZestawowWBazie::PoNumerzePWZ(dm_, b.nrPrawa)
                                     : LekarzeZestawowWBazie::PoPeselu(dm_, b.pesel);
        };
        Rezultat<std::optional<DaneLekarza>> wiersz = szukaj();
        if (!wiersz)
            return przerwij(KomunikatBleduBazy(wiersz.blad()));
        const bool nowy = !wiersz->has_value();
        if (nowy) {
            okna_.Komunikat(QStringLiteral("Brak danych o lekarzu: ") + b.nazwisko + QLatin1Char(' ') + b.imiona
                            + (b.pesel.isEmpty() ? QStringLiteral("\nNumer prawa wykonywania zawodu: ") + b.nrPrawa
                                                 : QStringLiteral("\nPESEL: ") + b.pesel)
                            + QStringLiteral("\n\n"));
            // Declining or cancelling the new-doctor window stops the whole import.
            if (!okna_.NowyLekarz(b.nazwisko, b.imiona, b.pesel, b.nrPrawa, ukryj))
                return false;
            wiersz = szukaj();
            if (!wiersz)
                return przerwij(KomunikatBleduBazy(wiersz.blad()));
            // A doctor still missing after the insert window stops the import without another
            // message.
            if (!wiersz->has_value())
                return false;
        }
        DaneLekarza l = **wiersz;
        // Updates are offered only for doctors already in the database, and only when
        // ProponujAktualizacje is on.
        if (ProponujAktualizacje && !nowy) {
            // The row as stored now, and its state, so that an update writes over nothing another
            // program stored after the question showed the values.
            const auto zapisany = LekarzeWBazie::WczytajZeStanem(dm_, l.idl);
            if (!zapisany)
                return przerwij(KomunikatBleduBazy(zapisany.blad()));
            std::optional<StanWiersza> stan;
            // If the row has gone since the lookup, the lookup's values stay and no state is held,
            // so the updates below get nullptr.
            if (zapisany->has_value()) {
                l = (*zapisany)->rekord;
                stan = (*zapisany)->stan;
            }
            // Names and PWZ numbers are compared in upper case, so a difference in letter case
            // alone never asks.
            const QString plik = (b.imiona + QLatin1Char(' ') + b.nazwisko).toUpper();
            const QString baza = l.nazwa1.toUpper();
            const QString pwz = b.nrPrawa.toUpper();
            const QString bazaPwz = l.numer_umowy.toUpper();
            const QString dopisek = QStringLiteral("\n\nCzy zaktualizować dane w bazie danych?\n\n(funkcję tę można "
                                                   "wyłączyć w ustawieniach programu)");
            if (plik != baza
                && okna_.ZapytajTakNie(
                    QStringLiteral("Dane lekarza/pielęgniarki/położnej są inne niż w bazie danych!\n\nWniosek: ") + plik
                    + QStringLiteral("\n\nBaza: ") + baza + dopisek)) {
                const QString nazwa = (b.imiona + QLatin1Char(' ') + b.nazwisko).trimmed();
                const Rezultat<ZmianaWiersza> zmieniono =
                    LekarzeZestawowWBazie::ZmienNazwe(dm_, l.idl, nazwa, stan, stan ? &*stan : nullptr);
                if (zmieniono && *zmieniono == ZmianaWiersza::Zapisana)
                    l.nazwa1 = nazwa;
                else
                    okna_.Komunikat(nieZaktualizowano(zmieniono));
            }
            // An empty PWZ in the file never asks for an update.
            if (!pwz.isEmpty() && pwz != bazaPwz
                && okna_.ZapytajTakNie(QStringLiteral("Numer PWZ lekarza/pielęgniarki/położnej [") + plik
                                       + QStringLiteral("] we wniosku jest inny niż w bazie danych!\n\nWniosek: ") + pwz
                                       + QStringLiteral("\n\nBaza: ") + bazaPwz + dopisek)) {
                const QString numer = Teksty::Przytnij(b.nrPrawa);
                const Rezultat<ZmianaWiersza> zmieniono =
                    LekarzeZestawowWBazie::ZmienNumerPWZ(dm_, l.idl, numer, stan, stan ? &*stan : nullptr);
                if (zmieniono && *zmieniono == ZmianaWiersza::Zapisana)
                    l.numer_umowy = numer;
                else
                    okna_.Komunikat(nieZaktualizowano(zmieniono));
            }
        }
        // The booklet takes the stored values. imiona is cleared because nazwa1 holds the whole
        // name, and nowyZestaw trims the leading space this leaves.
        b.nazwisko = l.nazwa1;
        b.imiona.clear();
        b.nrPrawa = l.numer_umowy;
        b.telefon = l.lek_telefon;
        b.specjalizacja = l.nazwa2;
        b.domyslnySwiad = l.domyslnySwiad;
        b.drukujZakres = l.lek_drukuj_zakres;
    }
    return true;
}

// --- numbers

QString ImportZestawow::NumerZPierwszego(const QString &pierwszy, int m)
{
    const QString prefiks = DrukRecept::OddzialZNumeru(pierwszy);
    // A 22-character number loses its first two characters and uses the next 19; any other length
    // uses its first 19. The body is shifted by m, the prefix from OddzialZNumeru goes in front,
    // and a check digit is appended.
    const QString cialo = prefiks + PrzesunNumer(pierwszy.size() == 22 ? pierwszy.mid(2, 19) : pierwszy.left(19), m);
    return cialo + CyfraKontrolna(cialo);
}

QString ImportZestawow::NumerZListy(const QString &numer)
{
    // 19 characters get a check digit, and 20 characters have their last one recomputed. Numbers
    // of any other length pass through unchanged.
    if (numer.size() == 19)
        return numer + CyfraKontrolna(numer);
    if (numer.size() == 20)
        return numer.left(19) + CyfraKontrolna(numer.left(19));
    return numer;
}

bool ImportZestawow::zListy() const
{
    // Formats 2 and 3 list each number; the others give a first number and a count.
    return wniosek_.format == 2 || wniosek_.format == 3;
}

int ImportZestawow::liczbaNumerow(const _Bloczek &b) const
{
    // For list formats the count is capped by the list size, so liczba 10 with 8 numbers gives 8.
    // A count of 0 or less, or above MaksLiczbaNumerow, gives 0, which skips the booklet.
    const int liczba = zListy() ? qMin(b.liczba, int(b.numery.size())) : b.liczba;
    return liczba <= 0 || liczba > ReceptyZakres::MaksLiczbaNumerow ? 0 : liczba;
}

bool ImportZestawow::numeryWolneOdPul(const QList<int> &zaznaczone)
{
    QList<RejestryNumerowWBazie::NoweNumery> numery;
    for (const int n : zaznaczone) {
        // The selection holds 1-based booklet positions.
        const _Bloczek &b = wniosek_.bloczki.at(n - 1);
        const int liczba = liczbaNumerow(b);
        if (liczba == 0)
            continue;
        if (zListy()) {
            QStringList lista;
            for (int m = 0; m < liczba; ++m)
                lista << NumerZListy(b.numery.at(m));
            numery << RejestryNumerowWBazie::NoweNumery{lista.first(), lista.last(), lista};
        } else {
            numery << RejestryNumerowWBazie::NoweNumery{NumerZPierwszego(b.nrOd, 0),
                                                        NumerZPierwszego(b.nrOd, liczba - 1)};
        }
    }
    const Rezultat<QStringList> nakladki = RejestryNumerowWBazie::WPulach(dm_, numery);
    if (!nakladki)
        return przerwij(KomunikatBleduBazy(nakladki.blad()));
    // Any overlap with existing pools needs the user's "Tak"; a database error stops the import.
    return nakladki->isEmpty() || okna_.ZapytajTakNie(RejestryNumerowWBazie::Pytanie(*nakladki));
}

bool ImportZestawow::numery(_DaneRecepty &z, const _Bloczek &b, int pozycja)
{
    const bool lista = zListy();
    const int liczba = liczbaNumerow(b);
    // The 1-based position is recorded for zakoncz's message, and no set is written.
    if (liczba == 0) {
        pominiete_ << QString::number(pozycja);
        return false;
    }
    // recepty_zakres is true for formats that give a first number and false for listed ones.
    z.recepty_zakres = !lista;
    z.recepty_lista.clear();
    for (int m = 0; m < liczba; ++m)
        z.recepty_lista << (lista ? NumerZListy(b.numery.at(m)) : NumerZPierwszego(b.nrOd, m));
    z.recepty_start = z.recepty_lista.first();
    z.recepty_end = z.recepty_lista.last();
    return true;
}

void ImportZestawow::zapisz(_DaneRecepty &z)
{
    // On success the set is counted and its idz is read back from z. A failure is only reported,
    // and the import goes on with the next booklet.
    if (const Rezultat<> zapis = dm_.ZapiszZestawRecept(-1, z, false, true, true, true); zapis) {
        ++zapisane_;
        ostatni_ = z.idz;
    } else {
        okna_.Komunikat(zapis.blad());
    }
}

// --- sets

_DaneRecepty ImportZestawow::nowyZestaw(const _Bloczek &b) const
{
    _DaneRecepty z;
    z.lek_pwz = b.nrPrawa;
    z.lek_pesel = b.pesel;
    z.lek_nazwa = (b.imiona + QLatin1Char(' ') + b.nazwisko).trimmed();
    z.lek_spec = b.specjalizacja;
    z.lek_telefon = b.telefon;
    z.lek_drukuj = ReceptyZakres::DrukujDane(b.drukujZakres);
    // "TAK" when the code is to be printed; empty otherwise.
    z.lek_pwzkod = ReceptyZakres::DrukujKod(b.drukujZakres) ? QStringLiteral("TAK") : QString();
    return z;
}

Rezultat<> ImportZestawow::domyslnyLekarza(_DaneRecepty &z, const _Bloczek &b, QString &poprzedni)
{
    // The key joins the default provider, PWZ and name. The question is asked only when it differs
    // from the previous booklet's key, so consecutive booklets of one doctor ask once. A booklet
    // without a default still updates the key, so the next one asks again.
    const QString klucz = b.domyslnySwiad + z.lek_pwz + z.lek_nazwa;
    if (!b.domyslnySwiad.isEmpty()) {
        if (klucz != poprzedni) {
            if (okna_.ZapytajTakNie(z.lek_nazwa + QStringLiteral(" ma przypisanego domyślnego świadczeniodawcę [")
                                    + b.domyslnySwiad + QStringLiteral("]\nCzy wczytać jego dane?"))) {
                if (const Rezultat<> wczytano = WczytajSwiadczeniodawceZNazwy(b.domyslnySwiad); !wczytano)
                    return wczytano;
                if (!pamiec_.wazna)
                    okna_.Komunikat(QStringLiteral("Nie można wczytać danych domyślnego świadczeniodawcy! Przyjęte "
                                                   "będą dane z pliku."));
            } else {
                // After "Nie", later booklets with the same key keep the provider already set on
                // them.
                pamiec_.wazna = false;
            }
        }
        if (pamiec_.wazna)
            UstawSwiadczeniodawce(z, pamiec_.dane);
    }
    poprzedni = klucz;
    return {};
}

bool ImportZestawow::importujFormat123()
{
    DaneSwiadczeniodawcy sw = swiadczeniodawcaZPliku();
    const QString &regon = wniosek_.regon;
    const QString &nazwa = wniosek_.nazwa;
    // With no REGON in the file, the only choice offered is the default provider.
    if (regon.isEmpty()) {
        const Rezultat<> domyslny =
            pytanieODomyslnego(sw,
                               QStringLiteral("W pliku nie można było znaleźć numeru REGON świadczeniodawcy [") + nazwa
                                   + QStringLiteral("]."));
        if (!domyslny)
            return przerwij(domyslny.blad());
    } else {
        Rezultat<std::optional<DaneSwiadczeniodawcy>> wiersz = JednostkiZestawowWBazie::PoRegonie(dm_, regon);
        if (!wiersz)
            return przerwij(KomunikatBleduBazy(wiersz.blad()));
        bool wstawiony = false;
        if (!wiersz->has_value()
            && okna_.ZapytajTakNie(QStringLiteral("W bazie danych nie ma świadczeniodawcy [") + nazwa
                                   + QStringLiteral("] o numerze REGON: ") + regon
                                   + QStringLiteral("\n\nCzy chcesz wstawić świadczeniodawcę do bazy danych?")))
            wstawiony = okna_.NowySwiadczeniodawca(nazwa, regon, QString());
        // Read again after a possible insert, so a provider just inserted is found.
        wiersz = JednostkiZestawowWBazie::PoRegonie(dm_, regon);
        if (!wiersz)
            return przerwij(KomunikatBleduBazy(wiersz.blad()));
        if (!wiersz->has_value()) {
            const Rezultat<> domyslny =
                pytanieODomyslnego(sw, QStringLiteral("Nie wczytano danych świadczeniodawcy z bazy danych."));
            if (!domyslny)
                return przerwij(domyslny.blad());
        } else if (wstawiony
                   || okna_.ZapytajTakNie(QStringLiteral("W bazie danych jest świadczeniodawca [") + nazwa
                                          + QStringLiteral("] o numerze REGON: ") + regon
                                          + QStringLiteral("\n\nCzy wczytać dane z bazy danych?"))) {
            sw = **wiersz;
            swiadczeniodawcaZBazy(sw);
            okna_.Komunikat(QStringLiteral("Dane świadczeniodawcy zostały wczytane!"));
        }
    }
    if (!SprawdzLekarzyWBazie(false))
        return false;

    ImportPul::Podsumowanie p;
    p.nazwa = sw.nazwa[0];
    p.regon = sw.umowa;
    p.liczbaBloczkow = int(wniosek_.bloczki.size());
    p.liczbaRecept = wniosek_.LiczbaRecept();
    for (int n = 1; n <= wniosek_.bloczki.size(); ++n) {
        const _Bloczek &b = wniosek_.bloczki.at(n - 1);
        p.linie.append({b.imiona + QLatin1Char(' ') + b.nazwisko, n, b.liczba, QString()});
    }
    QList<int> zaznaczone;
    // A cancelled summary or a refused pool overlap stops the import before any set is written.
    if (!okna_.Podsumowanie(p, zaznaczone) || !numeryWolneOdPul(zaznaczone))
        return false;

    QString poprzedni;
    for (const int n : zaznaczone) {
        const _Bloczek &b = wniosek_.bloczki.at(n - 1);
        _DaneRecepty z = nowyZestaw(b);
        // Every booklet starts from the common provider, which the doctor's default provider may
        // then replace.
        UstawSwiadczeniodawce(z, sw);
        if (const Rezultat<> lekarza = domyslnyLekarza(z, b, poprzedni); !lekarza)
            return przerwij(lekarza.blad());
        if (numery(z, b, n))
            zapisz(z);
    }
    return true;
}

namespace {

const QString kDaneZPliku =
    QStringLiteral("Dane świadczeniodawcy pochodzą z pliku XML. Przed wydrukiem sprawdź w zestawach recept dane "
                   "świadczeniodawcy!");

} // namespace

Rezultat<ImportZestawow::Decyzja> ImportZestawow::decyzjaDlaMiejsca(_DaneRecepty &z, const _Bloczek &b)
{
    const Rezultat<bool> zBazy = SprawdzSwiadczeniodawceWBazie(b.regon, b.kodMiejsca, b.nazwa, b.opis);
    if (!zBazy)
        return Rezultat<Decyzja>::Blad(zBazy.blad());
    if (*zBazy)
        return wczytajWedlugDecyzji(z, b, Decyzja::Baza);
    // After "Nie", the stamp and lines built from the file stay on the set.
    if (!okna_.ZapytajTakNie(QStringLiteral("Czy wczytać dane świadczeniodawcy domyślnego?"))) {
        okna_.Komunikat(kDaneZPliku);
        return Decyzja::Plik;
    }
    return wczytajWedlugDecyzji(z, b, Decyzja::Domyslny);
}

Rezultat<ImportZestawow::Decyzja> ImportZestawow::wczytajWedlugDecyzji(_DaneRecepty &z, const _Bloczek &b,
                                                                       Decyzja decyzja)
{
    // Plik and Brak are returned unchanged, with nothing read.
    if (decyzja != Decyzja::Baza && decyzja != Decyzja::Domyslny)
        return decyzja;
    const bool zUmowy = decyzja == Decyzja::Baza;
    const Rezultat<bool> wczytano =
        WczytajSwiadczeniodawceZUmowy(z, zUmowy ? b.regon : QString(), zUmowy ? b.kodMiejsca : QString());
    if (!wczytano)
        return Rezultat<Decyzja>::Blad(wczytano.blad());
    if (*wczytano)
        return decyzja;
    // The row is gone (or the editor stored it under another REGON or place): the file's values
    // stay, and the user is told so rather than finding out on the printout.
    okna_.Komunikat(zUmowy ? QStringLiteral("Nie wczytano danych świadczeniodawcy z bazy danych. ") + kDaneZPliku
                           : QStringLiteral("W bazie danych brak domyślnego świadczeniodawcy. ") + kDaneZPliku);
    return Decyzja::Plik;
}

bool ImportZestawow::importujFormat4()
{
    PlikNumerow::OpiszBloczki(wniosek_, gMiejsca);
    if (!SprawdzLekarzyWBazie(true))
        return false;
    const ImportPul::Podsumowanie p = ImportPul::Opisz(wniosek_);
    QList<int> zaznaczone;
    if (!okna_.Podsumowanie(p, zaznaczone) || !numeryWolneOdPul(zaznaczone))
        return false;

    QString poprzedni;
    Decyzja decyzja = Decyzja::Brak;
    for (const int n : zaznaczone) {
        const _Bloczek &b = wniosek_.bloczki.at(n - 1);
        _DaneRecepty z = nowyZestaw(b);
        // Each set first gets the stamp and lines from its own booklet, which a database or
        // default provider may then replace.
        QTextDocument pieczatka;
        TekstPieczatki::UstawRTF(pieczatka, b.opis, false);
        z.DANE_SW_RTF = TekstPieczatki::PobierzRTF(pieczatka);
        z.sw_regon = b.regon;
        z.sw_nazwa = b.nazwa;
        z.sw_linia1 = b.ulica;
        z.sw_linia2 = b.miejscowosc;
        z.sw_linia3 = b.regonOpis;
        // Decisions are made per REGON and place. Consecutive booklets with the same key reuse the
        // previous decision without asking, so booklets 3 and 4 of one place ask once.
        const QString klucz = b.regon + QLatin1Char('_') + b.kodMiejsca;
        const Rezultat<Decyzja> nowa =
            klucz != poprzedni ? decyzjaDlaMiejsca(z, b) : wczytajWedlugDecyzji(z, b, decyzja);
        if (!nowa)
            return przerwij(nowa.blad());
        // A provider row that has gone turns the remembered decision into Plik, so later booklets
        // of the place stop trying the database.
        decyzja = *nowa;
        poprzedni = klucz;
        if (numery(z, b, n))
            zapisz(z);
    }
    return true;
}
