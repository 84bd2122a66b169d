/*
 * Edits one set of prescription blanks: WczytajZestaw points the editor at the caller's set and
 * its store and copies the set into Pola and the stamp document, Sprawdz and NumeryWPulach check
 * what was typed, and Zapisz copies the fields back with Zastosuj, which also rebuilds the set's
 * number list, before handing the set to the store. The doctor and provider picks fill Pola from
 * register records, and the provider page writes Pola and the stamp into the providers base, using
 * the row id and state it loaded to notice another program's change. Methods that use zestaw_ or
 * zapis_ without testing them need WczytajZestaw first.
 */
#include "blanks/ReceptyZakres.h"

#include "data/DaneLekarza.h"
#include "data/DaneSwiadczeniodawcy.h"
#include "data/JednostkiWBazie.h"
#include "data/JednostkiZestawowWBazie.h"
#include "data/KomunikatBazy.h"
#include "data/NumeryRecept.h"
#include "data/RejestryNumerowWBazie.h"
#include "data/Walidatory.h"
#include "data/ZestawyReceptWBazie.h"
#include "registers/TekstPieczatki.h"

// Twenty-two zeros, the length of a prescription number, standing for each blank of an uncoded
// set.
const QString ReceptyZakres::Placeholder = QStringLiteral("0000000000000000000000");
const QString ReceptyZakres::kWydrukowanyWMiedzyczasie =
    QStringLiteral("Inny program wydrukował ten zestaw w międzyczasie - zostanie on zachowany jako wydrukowany.");

namespace {

// The first number with a fresh check digit, and the last number made of the first one's prefix
// and the typed last number's positions 3-21.
QString pierwszyNumer(const QString &od)
{
    // Only the first 21 characters are kept; the 22nd, the check digit, is always recomputed, so a
    // mistyped check digit is corrected rather than refused.
    return od.left(21) + CyfraKontrolnaNumeruRecepty(od.left(21));
}

QString ostatniNumer(const QString &od, const QString &doNumeru)
{
    // The last number takes its two-character prefix from the first one, so a range never spans
    // two prefixes; the 19 characters after that come from the typed last number.
    const QString cialo = od.left(2) + doNumeru.mid(2, 19);
    return cialo + CyfraKontrolnaNumeruRecepty(cialo);
}

} // namespace

ReceptyZakres::ReceptyZakres(TDataModuleFak &dm)
    : dm_(dm)
{}

void ReceptyZakres::ustawPieczatke(const QString &rtf, const QStringList &linie)
{
    // A stored RTF stamp is loaded as rich text; without it the plain lines are joined with CRLF
    // and loaded as plain text.
    if (rtf.isEmpty())
        TekstPieczatki::UstawRTF(Pieczatka, linie.join(QStringLiteral("\r\n")), false);
    else
        TekstPieczatki::UstawRTF(Pieczatka, rtf, true);
}

void ReceptyZakres::WczytajZestaw(_DaneRecepty &z, ZapisZestawu zapis)
{
    // The set is kept by pointer, so it must outlive the editor's use; Zapisz and Zastosuj write
    // into it directly.
    zestaw_ = &z;
    // Replaces the store of any set loaded before.
    zapis_.emplace(std::move(zapis));
    wczytajPola(z);
}

void ReceptyZakres::WczytajZapisany()
{
    // Copies the stored version over the set first, so the fields are refilled from what is stored
    // now, not from the edits.
    Zapisany();
    wczytajPola(*zestaw_);
}

QString ReceptyZakres::UwagaDoZmiany() const
{
    // The fields never change the mark: the set keeps it as loaded.
    const bool wydrukowanyTeraz = zestaw_ && zapis_ && !zestaw_->druk && zapis_->Zapisany().druk;
    return wydrukowanyTeraz ? kWydrukowanyWMiedzyczasie : QString();
}

void ReceptyZakres::wczytajPola(const _DaneRecepty &z)
{
    // Cleared so a previous doctor's default provider is not offered for this set.
    domyslnySwiadLekarza_.clear();
    PolaZestawu p;
    p.lek_nazwa = z.lek_nazwa;
    p.lek_spec = z.lek_spec;
    p.lek_pwz = z.lek_pwz;
    p.lek_telefon = z.lek_telefon;
    p.sw_regon = z.sw_regon;
    ustawPieczatke(z.DANE_SW_RTF,
                   {z.sw_nazwa, z.sw_linia1, z.sw_linia2, z.sw_linia3, z.sw_linia4, z.sw_linia5, z.sw_linia6});
    p.sw_p = z.sw_p;
    p.sw_logo = z.sw_logo;
    p.sw_skrot = z.sw_skrot;
    p.PacjentDane = z.PacjentDane;
    p.PacjentUlica = z.PacjentUlica;
    p.PacjentAdres = z.PacjentAdres;
    p.PacjentPESEL = z.PacjentPESEL;
    p.PacjentAdnotacja = z.PacjentAdnotacja;
    // Any non-empty code text ticks the box; Zastosuj writes back "TAK" or empty, so other texts
    // become "TAK".
    p.kodPWZ = !z.lek_pwzkod.isEmpty();
    p.lek_drukuj = z.lek_drukuj;
    p.sw_drukuj = z.sw_drukuj;
    p.sw_drukuj_regon = z.sw_drukuj_regon;
    // Print codes 1 to 3 become list indices 0 to 2; out-of-range codes clamp, e.g. 0 gives 0 and
    // 5 gives 2.
    p.indeksOddzialu = qBound(0, z.sw_drukuj_kodnfz - 1, 2);
    // Coded sets (recepty_puste 0 or below) show their range with a count of 1; uncoded ones show
    // recepty_ilosc and leave the range fields empty.
    if (z.recepty_puste < 1) {
        p.numerOd = z.recepty_start;
        p.numerDo = z.recepty_end;
        p.liczba = 1;
    } else {
        p.liczba = z.recepty_ilosc;
    }
    // Codes 2 and 4 tick nrl, 3 and 4 tick pielegniarki, 1 and 10 neither; Zastosuj rebuilds 1 +
    // nrl + 2 x pielegniarki, so codes 1 to 4 come back unchanged.
    p.nrl = z.recepty_puste == 2 || z.recepty_puste == 4;
    p.pielegniarki = z.recepty_puste == 3 || z.recepty_puste == 4;
    // Pola is replaced whole, so nothing typed for an earlier set remains.
    Pola = p;
}

QString ReceptyZakres::TypRecept() const
{
    if (!zestaw_)
        return QString();
    // Code 10 is tested before the general uncoded case, as it is also above 0.
    if (zestaw_->recepty_puste == 10)
        return QStringLiteral("Recepty niekodowane - bez numerów [Rpw]");
    if (zestaw_->recepty_puste > 0)
        return QStringLiteral("Recepty niekodowane - bez numerów [Rp]");
    return zestaw_->recepty_zakres ? QStringLiteral("Recepty kodowane - zakres numerów")
                                   : QStringLiteral("Recepty kodowane - z pliku XML lub XMZ");
}

bool ReceptyZakres::RegonBledny(const QString &regon)
{
    // An empty REGON passes here; only a filled, invalid one is refused.
    return !regon.isEmpty() && !SprawdzRegon(regon);
}

bool ReceptyZakres::Sprawdz(QString &komunikat, QString &fokus, int &liczba) const
{
    fokus.clear();
    liczba = 0;
    if (RegonBledny(Pola.sw_regon)) {
        komunikat = QStringLiteral("Wypełnij poprawnie pole REGON!");
        fokus = QStringLiteral("AdvEdittNumerRegon");
        return false;
    }
    QDate urodzenie;
    int plec = 0;
    // SprawdzPesel must report 1 for a valid number; an empty PESEL is not checked.
    if (!Pola.PacjentPESEL.isEmpty() && SprawdzPesel(Pola.PacjentPESEL, urodzenie, plec) != 1) {
        komunikat = QStringLiteral("Wprowadzono błędny PESEL pacjenta.\n\nPrzejdź na kartę Dane pacjenta i wpisz "
                                   "poprawny numer PESEL!");
        fokus = QStringLiteral("AdvEditPacjentPESEL");
        return false;
    }
    // A set read from a file keeps its number list, so its count is the list's size and no range
    // or overlap check applies.
    if (!zestaw_->recepty_zakres) {
        liczba = int(zestaw_->recepty_lista.size());
        return true;
    }
    if (zestaw_->recepty_puste > 0) {
        if (Pola.liczba <= 0) {
            komunikat = QStringLiteral("Liczba recept musi być większa niż 0");
            fokus = QStringLiteral("AdvEditLiczbaRecept");
            return false;
        }
        liczba = Pola.liczba;
    } else {
        if (Pola.numerOd.size() != 22) {
            komunikat = QStringLiteral("Numer recepty początkowej musi mieć 22 cyfr!");
            fokus = QStringLiteral("AdvEditReceptaStart");
            return false;
        }
        if (Pola.numerDo.size() != 22) {
            komunikat = QStringLiteral("Numer recepty końcowej musi mieć 22 cyfr!");
            fokus = QStringLiteral("AdvEditReceptaEnd");
            return false;
        }
        // Only positions 3 to 21 are counted, leaving out the prefix and the check digit; a last
        // number below the first gives 0 or less.
        liczba = LiczbaNumerowWZakresie(Pola.numerOd.mid(2, 19), Pola.numerDo.mid(2, 19));
        if (liczba <= 0) {
            komunikat = QStringLiteral("Liczba recept do wydruku: 0\nNumer ostatniej recepty jest mniejszy niż numer "
                                       "początkowej recepty lub podane zakresy są błędne!");
            fokus = QStringLiteral("AdvEditReceptaEnd");
            return false;
        }
    }
    // Applies to both counted blanks and ranges, and matches the limit above which WyznaczNumery
    // builds no list.
    if (liczba > MaksLiczbaNumerow) {
        komunikat =
            QStringLiteral("Zakres numerów jest zbyt duży: ") + QString::number(liczba) + QStringLiteral(" recept.");
        fokus =
            zestaw_->recepty_puste > 0 ? QStringLiteral("AdvEditLiczbaRecept") : QStringLiteral("AdvEditReceptaEnd");
        return false;
    }
    if (zestaw_->recepty_puste == 0) {
        // The overlap test uses a probe carrying the numbers as Zastosuj would store them, and
        // excludes this set's own row through idz.
        _DaneRecepty proba;
        proba.recepty_zakres = true;
        proba.recepty_start = pierwszyNumer(Pola.numerOd);
        proba.recepty_end = ostatniNumer(Pola.numerOd, Pola.numerDo);
        const Rezultat<QString> naklada = ZestawyReceptWBazie::NakladaSie(dm_, proba, zestaw_->idz);
        // A failed read leaves fokus empty, the one refusal without a field.
        if (!naklada) {
            komunikat = KomunikatBleduBazy(naklada.blad());
            return false;
        }
        // A non-empty text is the overlap message from the stored sets.
        if (!naklada->isEmpty()) {
            komunikat = *naklada;
            fokus = QStringLiteral("AdvEditReceptaStart");
            return false;
        }
    }
    return true;
}

Rezultat<QStringList> ReceptyZakres::NumeryWPulach() const
{
    if (!zestaw_ || zestaw_->recepty_puste != 0 || !zestaw_->recepty_zakres)
        return QStringList();
    const QString pierwszy = pierwszyNumer(Pola.numerOd);
    const QString ostatni = ostatniNumer(Pola.numerOd, Pola.numerDo);
    // A stored set whose typed range, once normalised, equals its stored range already owns those
    // numbers, so nothing is reported.
    if (zestaw_->idz != -1 && pierwszy == zestaw_->recepty_start && ostatni == zestaw_->recepty_end)
        return QStringList();
    return RejestryNumerowWBazie::WPulach(dm_, {{pierwszy, ostatni}});
}

QString ReceptyZakres::PytanieZapisu(int liczba)
{
    return QStringLiteral("Liczba recept w zestawie: ") + QString::number(liczba)
           + QStringLiteral("\n\nZapisać zestaw recept?");
}

Rezultat<ZmianaWiersza> ReceptyZakres::Zapisz(int liczba)
{
    // The fields go into the set before the store, so the set holds the edits even when the store
    // fails.
    Zastosuj(liczba);
    Rezultat<ZmianaWiersza> wynik = zapis_->Zapisz(*zestaw_);
    // Only a completed write replaces the set with the stored version; any other outcome leaves
    // the edits for the caller, who can reach the store through ZapisOkna.
    if (wynik && *wynik == ZmianaWiersza::Zapisana)
        Zapisany();
    return wynik;
}

void ReceptyZakres::Zastosuj(int liczba)
{
    _DaneRecepty &z = *zestaw_;
    z.sw_regon = Pola.sw_regon;
    z.DANE_SW_RTF = TekstPieczatki::PobierzRTF(Pieczatka);
    const QStringList linie = TekstPieczatki::Linie(Pieczatka);
    QString *pola[] = {&z.sw_nazwa, &z.sw_linia1, &z.sw_linia2, &z.sw_linia3, &z.sw_linia4, &z.sw_linia5, &z.sw_linia6};
    // QStringList::value gives an empty string past the end, so a stamp with fewer than 7 lines
    // clears the remaining fields.
    for (int i = 0; i < 7; ++i)
        *pola[i] = linie.value(i);
    z.sw_skrot = Pola.sw_skrot;
    z.sw_p = Pola.sw_p;
    z.sw_logo = Pola.sw_logo;
    z.PacjentDane = Pola.PacjentDane;
    z.PacjentUlica = Pola.PacjentUlica;
    z.PacjentAdres = Pola.PacjentAdres;
    z.PacjentPESEL = Pola.PacjentPESEL;
    z.PacjentAdnotacja = Pola.PacjentAdnotacja;
    z.lek_pwz = Pola.lek_pwz;
    z.lek_telefon = Pola.lek_telefon;
    z.lek_pwzkod = Pola.kodPWZ ? QStringLiteral("TAK") : QString();
    // The prescriber's PESEL is cleared on every apply; no field sets it.
    z.lek_pesel.clear();
    z.lek_nazwa = Pola.lek_nazwa;
    z.lek_spec = Pola.lek_spec;
    z.lek_drukuj = Pola.lek_drukuj;
    z.sw_drukuj = Pola.sw_drukuj;
    z.sw_drukuj_regon = Pola.sw_drukuj_regon;
    z.sw_drukuj_kodnfz = Pola.indeksOddzialu + 1;
    // Sets read from a file stop here and keep their number list.
    if (!z.recepty_zakres)
        return;
    z.recepty_lista.clear();
    // Code 10 is kept as is; other uncoded codes are rebuilt from the two boxes.
    if (z.recepty_puste > 0 && z.recepty_puste != 10)
        z.recepty_puste = 1 + (Pola.nrl ? 1 : 0) + (Pola.pielegniarki ? 2 : 0);
    if (z.recepty_puste == 0) {
        z.recepty_start = pierwszyNumer(Pola.numerOd);
        z.recepty_end = ostatniNumer(Pola.numerOd, Pola.numerDo);
        WyznaczNumery(z);
    } else {
        // liczba is the count Sprawdz returned; each blank gets a placeholder.
        for (int i = 0; i < liczba; ++i)
            z.recepty_lista << Placeholder;
    }
}

// Static, so it rebuilds the list of any range set, not only the loaded one.
void ReceptyZakres::WyznaczNumery(_DaneRecepty &z)
{
    if (!z.recepty_zakres)
        return;
    z.recepty_lista.clear();
    if (z.recepty_puste > 0) {
        // Above the limit the list stays empty.
        if (z.recepty_ilosc <= MaksLiczbaNumerow)
            for (int i = 0; i < z.recepty_ilosc; ++i)
                z.recepty_lista << Placeholder;
        return;
    }
    // Malformed ends leave the list empty rather than guessing a range.
    if (z.recepty_start.size() != 22 || z.recepty_end.size() != 22)
        return;
    const QString s = z.recepty_start.mid(2, 19);
    const QString prefiks = z.recepty_start.left(2);
    const int liczba = LiczbaNumerowWZakresie(s, z.recepty_end.mid(2, 19));
    if (liczba > MaksLiczbaNumerow)
        return;
    for (int j = 0; j < liczba; ++j) {
        // Each number is the prefix, the j-th body PrzesunNumer gives from the start body, and a
        // fresh check digit.
        const QString cialo = prefiks + PrzesunNumer(s, j);
        z.recepty_lista << cialo + CyfraKontrolnaNumeruRecepty(cialo);
    }
}

void ReceptyZakres::ZeSwiadczeniodawcy(const DaneSwiadczeniodawcy &s)
{
    // The provider record's umowa value fills the REGON field.
    Pola.sw_regon = s.umowa;
    Pola.sw_skrot = s.nazwa_skrot;
    Pola.sw_drukuj = ReceptyZakres::DrukujDane(s.sw_drukuj_zakres);
    Pola.sw_drukuj_regon = ReceptyZakres::DrukujKod(s.sw_drukuj_zakres);
    ustawPieczatke(s.DANE_SW_RTF, QStringList(std::begin(s.nazwa), std::end(s.nazwa)));
    Pola.sw_p = s.logo;
    Pola.sw_logo = s.logoSW;
    // Clamped to 1 to 3 before the shift, so the index stays 0 to 2.
    Pola.indeksOddzialu = qBound(1, s.sw_drukuj_kodnfz, 3) - 1;
}

void ReceptyZakres::ZLekarza(const DaneLekarza &l)
{
    Pola.lek_nazwa = l.nazwa1;
    Pola.lek_spec = l.nazwa2;
    Pola.lek_pwz = l.numer_umowy;
    Pola.lek_telefon = l.lek_telefon;
    Pola.lek_drukuj = ReceptyZakres::DrukujDane(l.lek_drukuj_zakres);
    Pola.kodPWZ = ReceptyZakres::DrukujKod(l.lek_drukuj_zakres);
    // Kept only for PytanieOSwiadczeniodawceLekarza and WczytajSwiadczeniodawceLekarza.
    domyslnySwiadLekarza_ = l.domyslnySwiad;
}

QString ReceptyZakres::PytanieOSwiadczeniodawceLekarza() const
{
    if (domyslnySwiadLekarza_.isEmpty())
        return QString();
    return QStringLiteral("Osoba ma przypisanego świadczeniodawcę [") + domyslnySwiadLekarza_
           + QStringLiteral("]\nCzy wczytać jego dane?");
}

Rezultat<QString> ReceptyZakres::WczytajSwiadczeniodawceLekarza()
{
    const Rezultat<std::optional<DaneSwiadczeniodawcy>> s =
        JednostkiZestawowWBazie::PoSkrocie(dm_, domyslnySwiadLekarza_);
    if (!s)
        return Rezultat<QString>::Blad(KomunikatBleduBazy(s.blad()));
    if (!s->has_value()) {
        return Rezultat<QString>::Blad(QStringLiteral("Brak w bazie świadczeniodawcy o tej nazwie [")
                                       + domyslnySwiadLekarza_ + QStringLiteral("]!"));
    }
    const auto wczytany = JednostkiWBazie::WczytajZeStanem(dm_, (*s)->idj);
    if (!wczytany)
        return Rezultat<QString>::Blad(KomunikatBleduBazy(wczytany.blad()));
    // When the row cannot be read with its state, the record found by short name is used and no
    // state is kept.
    const DaneSwiadczeniodawcy &zapisany = wczytany->has_value() ? (*wczytany)->rekord : **s;
    ZeSwiadczeniodawcy(zapisany);
    idjWczytanego_ = zapisany.idj;
    // No state means the next provider save has no loaded row state to compare against.
    stanWczytanego_ = wczytany->has_value() ? std::optional<StanWiersza>((*wczytany)->stan) : std::nullopt;
    return QStringLiteral("Dane świadczeniodawcy zostały wczytane.");
}

Rezultat<QString> ReceptyZakres::PytanieZapisuSwiadczeniodawcy(QString &fokus) const
{
    fokus.clear();
    // Unlike Sprawdz, saving a provider requires a non-empty REGON.
    if (Pola.sw_regon.isEmpty() || !SprawdzRegon(Pola.sw_regon)) {
        fokus = QStringLiteral("AdvEdittNumerRegon");
        return Rezultat<QString>::Blad(
            QStringLiteral("Aby zapisać dane do bazy danych wypełnij poprawnie pole z numerem REGON!"));
    }
    const Rezultat<int> liczba = JednostkiZestawowWBazie::LiczbaZRegonem(dm_, Pola.sw_regon);
    if (!liczba)
        return Rezultat<QString>::Blad(liczba.blad());
    // Any stored row with this REGON turns the question into a modify question.
    return *liczba > 0 ? QStringLiteral("Czy chcesz zmodyfikować dane świadczeniodawcy w bazie danych?")
                       : QStringLiteral("Czy chcesz zapisać świadczeniodawcę do bazy danych?");
}

Rezultat<> ReceptyZakres::ZapiszSwiadczeniodawce()
{
    DaneSwiadczeniodawcy s;
    s.umowa = Pola.sw_regon;
    s.nazwa_skrot = Pola.sw_skrot;
    s.logo = Pola.sw_p;
    s.logoSW = Pola.sw_logo;
    s.sw_drukuj_kodnfz = Pola.indeksOddzialu + 1;
    // The inverse of DrukujDane and DrukujKod: both boxes 0, data only 1, barcode only 2, neither
    // 3.
    s.sw_drukuj_zakres = Pola.sw_drukuj ? (Pola.sw_drukuj_regon ? 0 : 1) : (Pola.sw_drukuj_regon ? 2 : 3);
    const QStringList linie = TekstPieczatki::Linie(Pieczatka);
    for (int i = 0; i < 7; ++i)
        s.nazwa[i] = linie.value(i);
    s.DANE_SW_RTF = TekstPieczatki::PobierzRTF(Pieczatka);
    const Rezultat<ZmianaWiersza> zapisano =
        JednostkiZestawowWBazie::ZapiszJakoDomyslny(dm_, s, idjWczytanego_, stanWczytanego_);
    if (!zapisano)
        return zapisano.niepowodzenie();
    // Once the store has answered, the loaded state is dropped, so the next save writes over
    // whatever another program changed.
    stanWczytanego_.reset();
    if (*zapisano != ZmianaWiersza::Zapisana)
        return Rezultat<>::Blad(KomunikatZmianyWMiedzyczasie(JednostkiZestawowWBazie::NieZapisano(), *zapisano));
    return {};
}
