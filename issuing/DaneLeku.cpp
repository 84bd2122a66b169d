/*
 * Backs the drug-line editor. An opening starts with NowaPozycja or EdytujPozycje, which install
 * the store and reset the save marks. WczytajDaneLeku turns Rekord into editor values.
 * ButtonZapiszClick checks the edited values, rebuilds Rekord through RekordLeku and hands the
 * line to the store. The checks are a fixed, ordered table of predicates, followed by a pass over
 * ingredient rows, and the first failure stops the save with its message, number and focus field.
 * Wynik gives the line only after Zapisana has copied back what the store kept.
 */
#include "issuing/DaneLeku.h"

#include "common/Clock.h"
#include "common/PlikiWymiany.h"
#include "data/PodzialOpakowania.h"
#include "issuing/RekordLeku.h"

#include <functional>
#include <vector>

namespace {

namespace D = PlikiWymiany::Dokument;

// Shared prefix of the two Rpw/psychotropic messages; each appends the name of the empty field.
const QString kRpwPole = QStringLiteral("Dla recepty Rpw lub dla leku psychotropowego należy wypełnić pole: ");

// Needs at least three characters; its only caller tests size() == 3 first. Both digits must be 1
// to 9 and the separator a lowercase x: "2x3" passes, while "0x3", "2X3" and "2*3" fail.
bool DawkowanieAxB(const QString &d)
{
    auto cyfra = [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); };
    return cyfra(d.at(0)) && d.at(1) == QLatin1Char('x') && cyfra(d.at(2));
}

// One row of the check table. blad returns true when the line fails; its second argument says
// whether the profile has a payer code. pole is the control that takes the focus.
struct Kontrola {
    std::function<bool(const PozycjaLeku &, bool)> blad;
    QString komunikat;
    DaneLeku::Pole pole;
};

// The checks of a drug line in the order they are reported. The total quantity is the prescriber's
// text ("0.5", "1 000"), tested for emptiness only; the package size is a positive whole number,
// whatever the line came from, since it is issued as the package's capacity, and the number of
// packages a number greater than zero, since it is issued as the quantity. A compounded drug's number
// of containers is issued as its quantity instead, so it is held to the same rule once it is given.
const std::vector<Kontrola> &Kontrole()
{
    using P = DaneLeku::Pole;
    // Rpw prescription or psychotropic drug: both need the chemical substance quantity and its
    // unit.
    auto rpwLubPsych = [](const PozycjaLeku &p) { return p.JestRpw() || p.JestPsychotropem(); };
    // Kind "R" selects the compounded-drug checks; the package checks apply to every other kind.
    auto recept = [](const PozycjaLeku &p) { return p.rodzaj == QLatin1String("R"); };
    // Built once, on the first call. Order is meaningful: Sprawdz reports the first failing entry,
    // and its position plus one is the check number. There are 20 entries, so an ingredient
    // failure gets 21. The empty container count is caught at entry 8 ("Podaj liczbę opakowań!");
    // a non-numeric one such as "abc" passes entry 8 and fails entry 20.
    static const std::vector<Kontrola> lista = {
        {[=](const PozycjaLeku &p, bool) { return rpwLubPsych(p) && p.iloscSubChemT.isEmpty(); },
         kRpwPole + QStringLiteral("Całkowita ilość substancji chemicznej\r\nUwaga! Należy podać tylko cyfry"),
         P::IloscSubChemT},
        {[=](const PozycjaLeku &p, bool) { return rpwLubPsych(p) && p.jednostka.isEmpty(); },
         kRpwPole + QStringLiteral("Jednostka"),
         P::Jednostka},
        {[](const PozycjaLeku &p, bool) { return p.nazwa.isEmpty(); },
         QStringLiteral("Wypełnij pole: Nazwa"),
         P::Nazwa},
        {[](const PozycjaLeku &p, bool) { return p.nazwa.contains(QLatin1Char('"')); },
         QStringLiteral("Pole Nazwa leku nie może zawierać znaku cudzysłów. Popraw nazwę leku."),
         P::Nazwa},
        {[=](const PozycjaLeku &p, bool) { return recept(p) && p.recepturaIlosc.isEmpty(); },
         QStringLiteral("Podaj ilość receptury!"),
         P::RecepturaIlosc},
        {[=](const PozycjaLeku &p, bool) { return recept(p) && p.recepturaJednostka.isEmpty(); },
         QStringLiteral("Podaj jednostkę ilości!"),
         P::RecepturaJednostka},
        {[=](const PozycjaLeku &p, bool) { return recept(p) && p.recepturaOpakowanie.isEmpty(); },
         QStringLiteral("Podaj postać opakowania leku!"),
         P::RecepturaOpakowanie},
        {[=](const PozycjaLeku &p, bool) { return recept(p) && p.recepturaOpakowanieIlosc.isEmpty(); },
         QStringLiteral("Podaj liczbę opakowań!"),
         P::RecepturaOpakowanieLiczba},
        {[=](const PozycjaLeku &p, bool) { return recept(p) && p.skladniki.isEmpty(); },
         QStringLiteral("Podaj skład receptury"),
         P::Sklad},
        {[=](const PozycjaLeku &p, bool) { return recept(p) && p.recepturaPodsumuj.isEmpty(); },
         QStringLiteral("Podaj podsumowanie recepty [Informacja dla farmaceuty dotycząca składu, postaci i ilości "
                        "leku]!"),
         P::RecepturaPodsumowanie},
        {[](const PozycjaLeku &p, bool kodPlatnika) { return p.Refundowany() && !kodPlatnika; },
         QStringLiteral("W ustawieniach profilu nie określono Oddziału NFZ z którym podpisano umowę na wystawianie "
                        "recep refundowanych.\r\nPopraw dane w ustawieniach profilu lub zmień odpłatność na 100%!"),
         P::Odplatnosc},
        {[](const PozycjaLeku &p, bool) { return p.Refundowany() && RekordLeku::KodPlatnika(p.powod).isEmpty(); },
         QStringLiteral("Dla recept innych niż 100% należy podać z jakiego powodu przysługuje refundacja. Wybierz "
                        "płatnika z listy!"),
         P::Powod},
        {[](const PozycjaLeku &p, bool) { return p.Refundowany() && p.powod > 0 && p.numerDokumentu.isEmpty(); },
         QStringLiteral("Podaj numer dokumentu!"),
         P::NumerDokumentu},
        {[](const PozycjaLeku &p, bool) { return p.dataRealizacji && p.data <= Clock::today(); },
         QStringLiteral("Data realizacji musi być późniejsza niż dzisiaj!"),
         P::DataRealizacji},
        {[](const PozycjaLeku &p, bool) { return p.dawkowanie.isEmpty(); },
         QStringLiteral("Wypełnij pole Dawkowanie!"),
         P::Dawkowanie},
        {[](const PozycjaLeku &p, bool) { return p.dawkowanie.size() == 3 && !DawkowanieAxB(p.dawkowanie); },
         QStringLiteral("Wypełnij prawidłowo pole Dawkowanie!\r\nJeżeli dawkowanie składa się z trzech znaków musi "
                        "mieć format AxB, gdzie A i B to liczby z przedziału od 1 do 9."),
         P::Dawkowanie},
        {[=](const PozycjaLeku &p, bool) { return !recept(p) && !PodzialOpakowania::JestWielkoscia(p.opakWielkosc); },
         QStringLiteral("Wypełnij pole Opakowanie -> [Wielkość] - w to pole można wprowadzić tylko liczbę!"),
         P::OpakWielkosc},
        {[=](const PozycjaLeku &p, bool) { return !recept(p) && p.opakJedWielkosc.isEmpty(); },
         QStringLiteral("Wypełnij pole Opakowanie -> [Jednostka wielkości]!"),
         P::OpakJedWielkosc},
        {[=](const PozycjaLeku &p, bool) { return !recept(p) && !RekordLeku::JestLiczbaOpakowan(p.ilosc); },
         DaneLeku::kLiczbaOpakowan,
         P::Ilosc},
        {[=](const PozycjaLeku &p, bool) {
             // Last entry: a compounded drug's container count must be a number greater than zero,
             // mirroring entry 19 for packages.
             return recept(p) && !RekordLeku::JestLiczbaOpakowan(p.recepturaOpakowanieIlosc);
         },
         DaneLeku::kLiczbaOpakowanReceptury,
         P::RecepturaOpakowanieLiczba},
    };
    return lista;
}

// Quantity and unit of an ingredient go together.
QString BladSkladnika(const PozycjaLeku::Skladnik &s)
{
    // Unit given without a quantity.
    if (s.ilosc.isEmpty() && !s.jednostka.isEmpty()) {
        return QStringLiteral("Dla surowca ") + s.nazwa
               + QStringLiteral(" podano tylko jednostkę. Należy podać także "
                                "ilość!");
    }
    // Quantity given without a unit.
    if (!s.ilosc.isEmpty() && s.jednostka.isEmpty()) {
        return QStringLiteral("Dla surowca ") + s.nazwa
               + QStringLiteral(" podano tylko ilość. Należy podać także "
                                "jednostkę!");
    }
    // Both given, or neither: an ingredient row with both fields empty passes.
    return QString();
}

} // namespace

// Public, so the window can show the same refusals. The check table copies these texts into its
// entries when it is first built.
const QString DaneLeku::kLiczbaOpakowan =
    QStringLiteral("Wypełnij pole Liczba opakowań - w to pole można wprowadzić tylko liczbę większą od zera!");
const QString DaneLeku::kLiczbaOpakowanReceptury =
    QStringLiteral("Wypełnij pole Liczba - w to pole można wprowadzić tylko liczbę większą od zera!");

// Replaces any store of an earlier opening. Rekord is cleared so the new line starts empty, and
// Zapisano is reset so Wynik gives nothing until this opening saves.
void DaneLeku::NowaPozycja(const QString &typ, const QString &rodzaj, ZapisLinii zapis,
                           const std::optional<wrLekDane> &lek)
{
    zapis_.emplace(std::move(zapis));
    ReceptaTyp = typ;
    ReceptaRodzaj = rodzaj;
    TrybEdycji = false;
    Zapisano = false;
    DoPrzygotowania = true;
    WybranyLek = lek;
    Rekord.clear();
}

// Rekord must already hold the line to edit: type and kind are read from its keys. WybranyLek is
// left as it was.
void DaneLeku::EdytujPozycje(ZapisLinii zapis)
{
    zapis_.emplace(std::move(zapis));
    ReceptaTyp = Rekord.value(D::receptaTyp);
    ReceptaRodzaj = Rekord.value(D::receptaRodzaj);
    Zapisano = false;
    TrybEdycji = true;
    DoPrzygotowania = true;
}

// No line before a successful store, including after a failed check, which clears Zapisano.
std::optional<DaneLeku::Linia> DaneLeku::Wynik() const
{
    if (!Zapisano) {
        return std::nullopt;
    }
    return Linia{Rekord, ReceptaTyp};
}

// Needs NowaPozycja or EdytujPozycje to have run, because zapis_ is read directly. Record and type
// are taken from what the store reports, not from the values sent to it.
void DaneLeku::Zapisana()
{
    Rekord = zapis_->Zapisany().rekord;
    ReceptaTyp = zapis_->Zapisany().typ;
    Zapisano = true;
}

// The kind comes from the record's receptaRodzaj key. Zapisano is not touched.
void DaneLeku::WczytajZapisana(const Linia &linia)
{
    Rekord = linia.rekord;
    ReceptaTyp = linia.typ;
    ReceptaRodzaj = Rekord.value(D::receptaRodzaj);
}

// True only when rodzaj is one of R, W, G or S and RodzajPokazany is exactly that one letter.
// RodzajPokazany "W" gives true for 'W' and false for the others.
bool DaneLeku::JestRodzaj(QChar rodzaj) const
{
    return QStringLiteral("RWGS").contains(rodzaj) && RodzajPokazany == QString(rodzaj);
}

// W gives 1 and S gives 2; R, G or an empty RodzajPokazany give 0.
int DaneLeku::TypWyboru() const
{
    if (JestRodzaj(QLatin1Char('W'))) {
        return 1;
    }
    return JestRodzaj(QLatin1Char('S')) ? 2 : 0;
}

// NumerSlownikaDawkowania 7 gives "DAWKOWANIE_7".
QString DaneLeku::SlownikDawkowania() const
{
    return QStringLiteral("DAWKOWANIE_") + QString::number(NumerSlownikaDawkowania);
}

DaneLeku::WynikWczytania DaneLeku::WczytajDaneLeku() const
{
    RekordLeku::Odczyt odczyt = RekordLeku::Czytaj(Rekord.text(), Clock::today());
    // Type and kind are those the editor was prepared with.
    odczyt.pozycja.typ = ReceptaTyp;
    // Rpw follows the type alone: only "Rpw" sets it.
    odczyt.pozycja.rodzaj = ReceptaRodzaj;
    odczyt.pozycja.rpw = ReceptaTyp == QLatin1String("Rpw");
    odczyt.pozycja.rpwWidoczny = RpwMozliwa();
    // The psychotropic tick is shown only for kind G.
    odczyt.pozycja.psychotropWidoczny = ReceptaRodzaj == QLatin1String("G");
    // A stored psychotropic mark is dropped when the line is Rpw or the tick is hidden, so it
    // cannot reach a save unseen.
    if (odczyt.pozycja.rpw || !odczyt.pozycja.psychotropWidoczny) {
        odczyt.pozycja.psychotrop = false;
    }
    WynikWczytania wynik{odczyt.pozycja, QString()};
    // Malformed keys are listed joined with ", " inside brackets; their defaults are already in
    // pozycja.
    if (!odczyt.bledneKlucze.isEmpty()) {
        wynik.ostrzezenie = QStringLiteral("Niepoprawna wartość w zapisanej pozycji: [")
                            + odczyt.bledneKlucze.join(QStringLiteral(", "))
                            + QStringLiteral("]. Przyjęto wartości domyślne.");
    }
    return wynik;
}

// Stops at the first failure. Ingredient rows are checked only after all table entries pass, and
// the first bad row is reported as check 21 with focus on Sklad. A pass returns zapisano true and
// check 0.
DaneLeku::WynikZapisu DaneLeku::Sprawdz(const PozycjaLeku &pozycja, bool jestKodPlatnika)
{
    const std::vector<Kontrola> &kontrole = Kontrole();
    for (size_t i = 0; i < kontrole.size(); ++i) {
        if (kontrole[i].blad(pozycja, jestKodPlatnika)) {
            return {false, int(i) + 1, kontrole[i].komunikat, kontrole[i].pole};
        }
    }
    for (const PozycjaLeku::Skladnik &s : pozycja.skladniki) {
        const QString blad = BladSkladnika(s);
        if (!blad.isEmpty()) {
            return {false, int(kontrole.size()) + 1, blad, Pole::Sklad};
        }
    }
    return {true, 0, QString(), Pole::Brak};
}

DaneLeku::WynikZapisu DaneLeku::ButtonZapiszClick(const PozycjaLeku &pozycja)
{
    // Cleared first, so a refused line leaves no record and Wynik gives nothing.
    Rekord.clear();
    Zapisano = false;
    PozycjaLeku p = pozycja;
    // The kind is the one the editor was prepared with, whatever the window's copy holds; it
    // decides which table entries apply.
    p.rodzaj = ReceptaRodzaj;
    const WynikZapisu wynik = Sprawdz(p, JestKodPlatnika);
    if (!wynik.zapisano) {
        return wynik;
    }
    // The type is recomputed from the checked line, so toggling Rpw in the editor changes it.
    ReceptaTyp = p.JestRpw() ? QStringLiteral("Rpw") : QStringLiteral("Rp");
    Rekord = RekordLeku::Zapisz(p);
    WynikZapisu zapisany = wynik;
    zapisany.zapis = zapis_->Zapisz(Linia{Rekord, ReceptaTyp});
    // The Rezultat converts to true on a successful store, and only the Zapisana outcome marks the
    // line saved. Any other outcome, or a failed store, leaves Zapisano false while Rekord keeps
    // the checked line for the caller's follow-up through Zapis().
    if (*zapisany.zapis && **zapisany.zapis == ZmianaWiersza::Zapisana) {
        Zapisana();
    }
    return zapisany;
}
