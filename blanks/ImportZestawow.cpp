#include "blanks/ImportZestawow.h"

#include "blanks/DrukRecept.h"
#include "blanks/ReceptyZakres.h"
#include "data/JednostkiZestawowWBazie.h"
#include "data/LekarzeZestawowWBazie.h"
#include "data/NumeryRecept.h"
#include "data/RejestryNumerowWBazie.h"
#include "data/SL_Miejsca.h"
#include "data/TDataModuleFak.h"
#include "registers/PlikNumerow.h"
#include "registers/TekstPieczatki.h"
#include "registers/Wniosek.h"

#include <QTextDocument>

ImportZestawow::ImportZestawow(TDataModuleFak &dm, Okna &okna, _Wniosek &wniosek, PamiecSwiadczeniodawcy &pamiec)
    : dm_(dm)
    , okna_(okna)
    , wniosek_(wniosek)
    , pamiec_(pamiec)
{}

bool ImportZestawow::Importuj()
{
    zapisane_ = 0;
    ostatni_ = -1;
    pominiete_.clear();
    const bool potwierdzone = wniosek_.format == 4 ? importujFormat4() : importujFormat123();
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
    pamiec_.wazna = false;
}

// --- provider values

void ImportZestawow::UzupelnijRTF(DaneSwiadczeniodawcy &s)
{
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
    z.sw_drukuj_kodnfz = qMax(1, s.sw_drukuj_kodnfz);
    z.sw_drukuj = ReceptyZakres::DrukujDane(s.sw_drukuj_zakres);
    z.sw_drukuj_regon = ReceptyZakres::DrukujKod(s.sw_drukuj_zakres);
    z.sw_p = s.logo;
    z.sw_logo = s.logoSW;
    z.sw_nazwa = s.nazwa[0];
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
    s.nazwa[1] = (wniosek_.ulica + QLatin1Char(' ') + wniosek_.nrDomu + QLatin1Char(' ') + wniosek_.nrLokalu).trimmed();
    s.nazwa[2] = (wniosek_.kodPoczt + QLatin1Char(' ') + wniosek_.miejscowosc).trimmed();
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

void ImportZestawow::pytanieODomyslnego(DaneSwiadczeniodawcy &s, const QString &uwaga)
{
    if (!okna_.ZapytajTakNie(uwaga + QStringLiteral("\n\nCzy wczytać dane świadczeniodawcy domyślnego?")))
        return;
    DaneSwiadczeniodawcy domyslny;
    bool znaleziony = false;
    if (!JednostkiZestawowWBazie::Domyslny(dm_, domyslny, znaleziony) || !znaleziony) {
        okna_.Komunikat(QStringLiteral("W bazie danych brak domyślnego świadczeniodawcy. Przed wydrukiem uzupełnij "
                                       "ręcznie dane świadczeniodawcy!"));
        return;
    }
    swiadczeniodawcaZBazy(domyslny);
    s = domyslny;
}

// --- lookups by REGON, place and short name

bool ImportZestawow::WczytajSwiadczeniodawceZUmowy(_DaneRecepty &zestaw, const QString &regon,
                                                   const QString &kodMiejsca)
{
    DaneSwiadczeniodawcy s;
    bool znaleziony = false;
    const bool ok = regon.isEmpty() && kodMiejsca.isEmpty()
                        ? JednostkiZestawowWBazie::Domyslny(dm_, s, znaleziony)
                        : JednostkiZestawowWBazie::PoRegonieIMiejscu(dm_, regon, kodMiejsca, s, znaleziony);
    if (!ok || !znaleziony)
        return false;
    UzupelnijRTF(s);
    UstawSwiadczeniodawce(zestaw, s);
    return true;
}

bool ImportZestawow::SprawdzSwiadczeniodawceWBazie(const QString &regon, const QString &kodMiejsca,
                                                   const QString &nazwa, const QString &pieczatka)
{
    DaneSwiadczeniodawcy s;
    bool znaleziony = false;
    JednostkiZestawowWBazie::PoRegonieIMiejscu(dm_, regon, kodMiejsca, s, znaleziony);
    QString atrybuty = QStringLiteral("\n");
    if (!regon.isEmpty())
        atrybuty += QStringLiteral("\nREGON: ") + regon;
    if (!kodMiejsca.isEmpty())
        atrybuty += QStringLiteral("\nKOD MIEJSCA: ") + kodMiejsca;
    if (znaleziony)
        return okna_.ZapytajTakNie(QStringLiteral("W bazie danych jest świadczeniodawca [") + nazwa
                                   + QStringLiteral("] o atrybutach:") + atrybuty
                                   + QStringLiteral("\n\nCzy wczytać dane z bazy danych?"));
    return okna_.ZapytajTakNie(QStringLiteral("W bazie danych nie ma świadczeniodawcy [") + nazwa
                               + QStringLiteral("] o atrybutach:") + atrybuty
                               + QStringLiteral("\n\nCzy chcesz wstawić świadczeniodawcę do bazy danych?"))
           && okna_.NowySwiadczeniodawca(pieczatka, regon, kodMiejsca);
}

void ImportZestawow::WczytajSwiadczeniodawceZNazwy(const QString &skrot)
{
    if (pamiec_.wazna && pamiec_.dane.nazwa_skrot == skrot)
        return;
    pamiec_.wazna = false;
    ++zapytaniaPoNazwie_;
    DaneSwiadczeniodawcy s;
    bool znaleziony = false;
    if (!JednostkiZestawowWBazie::PoSkrocie(dm_, skrot, s, znaleziony) || !znaleziony)
        return;
    s.nazwa_skrot = s.nazwa_skrot.trimmed();
    swiadczeniodawcaZBazy(s);
    pamiec_.dane = s;
    pamiec_.wazna = true;
}

// --- doctors

bool ImportZestawow::SprawdzLekarzyWBazie(bool ukryj)
{
    for (_Bloczek &b : wniosek_.bloczki) {
        const auto szukaj = [&](DaneLekarza &l, bool &znaleziony) {
            return b.pesel.isEmpty() ? LekarzeZestawowWBazie::PoNumerzePWZ(dm_, b.nrPrawa, l, znaleziony)
                                     : LekarzeZestawowWBazie::PoPeselu(dm_, b.pesel, l, znaleziony);
        };
        DaneLekarza l;
        bool znaleziony = false;
        if (!szukaj(l, znaleziony)) {
            okna_.Komunikat(QStringLiteral("Nie można wykonać zapytania do bazy danych!"));
            return false;
        }
        const bool nowy = !znaleziony;
        if (nowy) {
            okna_.Komunikat(QStringLiteral("Brak danych o lekarzu: ") + b.nazwisko + QLatin1Char(' ') + b.imiona
                            + (b.pesel.isEmpty() ? QStringLiteral("\nNumer prawa wykonywania zawodu: ") + b.nrPrawa
                                                 : QStringLiteral("\nPESEL: ") + b.pesel)
                            + QStringLiteral("\n\n"));
            if (!okna_.NowyLekarz(b.nazwisko, b.imiona, b.pesel, b.nrPrawa, ukryj) || !szukaj(l, znaleziony)
                || !znaleziony)
                return false;
        }
        if (ProponujAktualizacje && !nowy) {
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
                if (LekarzeZestawowWBazie::ZmienNazwe(dm_, l.idl, nazwa))
                    l.nazwa1 = nazwa;
            }
            if (!pwz.isEmpty() && pwz != bazaPwz
                && okna_.ZapytajTakNie(QStringLiteral("Numer PWZ lekarza/pielęgniarki/położnej [") + plik
                                       + QStringLiteral("] we wniosku jest inny niż w bazie danych!\n\nWniosek: ") + pwz
                                       + QStringLiteral("\n\nBaza: ") + bazaPwz + dopisek)) {
                const QString numer = b.nrPrawa.trimmed();
                if (LekarzeZestawowWBazie::ZmienNumerPWZ(dm_, l.idl, numer))
                    l.numer_umowy = numer;
            }
        }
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
    const QString cialo = prefiks + PrzesunNumer(pierwszy.size() == 22 ? pierwszy.mid(2, 19) : pierwszy.left(19), m);
    return cialo + CyfraKontrolna(cialo);
}

QString ImportZestawow::NumerZListy(const QString &numer)
{
    if (numer.size() == 19)
        return numer + CyfraKontrolna(numer);
    if (numer.size() == 20)
        return numer.left(19) + CyfraKontrolna(numer.left(19));
    return numer;
}

bool ImportZestawow::zListy() const
{
    return wniosek_.format == 2 || wniosek_.format == 3;
}

int ImportZestawow::liczbaNumerow(const _Bloczek &b) const
{
    const int liczba = zListy() ? qMin(b.liczba, int(b.numery.size())) : b.liczba;
    return liczba <= 0 || liczba > ReceptyZakres::MaksLiczbaNumerow ? 0 : liczba;
}

bool ImportZestawow::numeryWolneOdPul(const QList<int> &zaznaczone)
{
    QList<RejestryNumerowWBazie::NoweNumery> numery;
    for (const int n : zaznaczone) {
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
    QStringList nakladki;
    QString blad;
    if (!RejestryNumerowWBazie::WPulach(dm_, numery, nakladki, blad)) {
        okna_.Komunikat(blad);
        return false;
    }
    return nakladki.isEmpty() || okna_.ZapytajTakNie(RejestryNumerowWBazie::Pytanie(nakladki));
}

bool ImportZestawow::numery(_DaneRecepty &z, const _Bloczek &b, int pozycja)
{
    const bool lista = zListy();
    const int liczba = liczbaNumerow(b);
    if (liczba == 0) {
        pominiete_ << QString::number(pozycja);
        return false;
    }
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
    z.lek_pwzkod = ReceptyZakres::DrukujKod(b.drukujZakres) ? QStringLiteral("TAK") : QString();
    return z;
}

void ImportZestawow::domyslnyLekarza(_DaneRecepty &z, const _Bloczek &b, QString &poprzedni)
{
    const QString klucz = b.domyslnySwiad + z.lek_pwz + z.lek_nazwa;
    if (!b.domyslnySwiad.isEmpty()) {
        if (klucz != poprzedni) {
            if (okna_.ZapytajTakNie(z.lek_nazwa + QStringLiteral(" ma przypisanego domyślnego świadczeniodawcę [")
                                    + b.domyslnySwiad + QStringLiteral("]\nCzy wczytać jego dane?"))) {
                WczytajSwiadczeniodawceZNazwy(b.domyslnySwiad);
                if (!pamiec_.wazna)
                    okna_.Komunikat(QStringLiteral("Nie można wczytać danych domyślnego świadczeniodawcy! Przyjęte "
                                                   "będą dane z pliku."));
            } else {
                pamiec_.wazna = false;
            }
        }
        if (pamiec_.wazna)
            UstawSwiadczeniodawce(z, pamiec_.dane);
    }
    poprzedni = klucz;
}

bool ImportZestawow::importujFormat123()
{
    DaneSwiadczeniodawcy sw = swiadczeniodawcaZPliku();
    const QString &regon = wniosek_.regon;
    const QString &nazwa = wniosek_.nazwa;
    if (regon.isEmpty()) {
        pytanieODomyslnego(sw,
                           QStringLiteral("W pliku nie można było znaleźć numeru REGON świadczeniodawcy [") + nazwa
                               + QStringLiteral("]."));
    } else {
        DaneSwiadczeniodawcy wiersz;
        bool znaleziony = false;
        JednostkiZestawowWBazie::PoRegonie(dm_, regon, wiersz, znaleziony);
        bool wstawiony = false;
        if (!znaleziony
            && okna_.ZapytajTakNie(QStringLiteral("W bazie danych nie ma świadczeniodawcy [") + nazwa
                                   + QStringLiteral("] o numerze REGON: ") + regon
                                   + QStringLiteral("\n\nCzy chcesz wstawić świadczeniodawcę do bazy danych?")))
            wstawiony = okna_.NowySwiadczeniodawca(nazwa, regon, QString());
        JednostkiZestawowWBazie::PoRegonie(dm_, regon, wiersz, znaleziony);
        if (!znaleziony) {
            pytanieODomyslnego(sw, QStringLiteral("Nie wczytano danych świadczeniodawcy z bazy danych."));
        } else if (wstawiony
                   || okna_.ZapytajTakNie(QStringLiteral("W bazie danych jest świadczeniodawca [") + nazwa
                                          + QStringLiteral("] o numerze REGON: ") + regon
                                          + QStringLiteral("\n\nCzy wczytać dane z bazy danych?"))) {
            swiadczeniodawcaZBazy(wiersz);
            sw = wiersz;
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
    if (!okna_.Podsumowanie(p, zaznaczone) || !numeryWolneOdPul(zaznaczone))
        return false;

    QString poprzedni;
    for (const int n : zaznaczone) {
        const _Bloczek &b = wniosek_.bloczki.at(n - 1);
        _DaneRecepty z = nowyZestaw(b);
        UstawSwiadczeniodawce(z, sw);
        domyslnyLekarza(z, b, poprzedni);
        if (numery(z, b, n))
            zapisz(z);
    }
    return true;
}

ImportZestawow::Decyzja ImportZestawow::decyzjaDlaMiejsca(_DaneRecepty &z, const _Bloczek &b)
{
    if (SprawdzSwiadczeniodawceWBazie(b.regon, b.kodMiejsca, b.nazwa, b.opis)) {
        WczytajSwiadczeniodawceZUmowy(z, b.regon, b.kodMiejsca);
        return Decyzja::Baza;
    }
    if (!okna_.ZapytajTakNie(QStringLiteral("Czy wczytać dane świadczeniodawcy domyślnego?"))) {
        okna_.Komunikat(QStringLiteral("Dane świadczeniodawcy pochodzą z pliku XML. Przed wydrukiem sprawdź w "
                                       "zestawach recept dane świadczeniodawcy!"));
        return Decyzja::Plik;
    }
    if (WczytajSwiadczeniodawceZUmowy(z, QString(), QString()))
        return Decyzja::Domyslny;
    okna_.Komunikat(QStringLiteral("W bazie danych brak domyślnego świadczeniodawcy. Dane świadczeniodawcy pochodzą "
                                   "z pliku XML. Przed wydrukiem sprawdź w zestawach recept dane świadczeniodawcy!"));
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
        QTextDocument pieczatka;
        TekstPieczatki::UstawRTF(pieczatka, b.opis, false);
        z.DANE_SW_RTF = TekstPieczatki::PobierzRTF(pieczatka);
        z.sw_regon = b.regon;
        z.sw_nazwa = b.nazwa;
        z.sw_linia1 = b.ulica;
        z.sw_linia2 = b.miejscowosc;
        z.sw_linia3 = b.regonOpis;
        const QString klucz = b.regon + QLatin1Char('_') + b.kodMiejsca;
        if (klucz != poprzedni)
            decyzja = decyzjaDlaMiejsca(z, b);
        else if (decyzja == Decyzja::Baza)
            WczytajSwiadczeniodawceZUmowy(z, b.regon, b.kodMiejsca);
        else if (decyzja == Decyzja::Domyslny)
            WczytajSwiadczeniodawceZUmowy(z, QString(), QString());
        poprzedni = klucz;
        if (numery(z, b, n))
            zapisz(z);
    }
    return true;
}
