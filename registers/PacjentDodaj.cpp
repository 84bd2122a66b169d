/*
 * Backs the patient editor. It holds the edited row in pola, the choice lists and field limits its
 * controls use, and the rules that keep dependent fields in step. Przygotuj resets or loads the
 * row and runs RegulaPesel and RegulaOddzialu. Zapisz checks the fields in a fixed order, stops at
 * the first refusal with the control to focus, and then hands the row to EdycjaWiersza::Zapisz.
 * dodaj and zmien write the row through PacjenciRejestrWBazie.
 */
#include "registers/PacjentDodaj.h"

#include "data/KomunikatBazy.h"
#include "data/PacjenciRejestrWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/Walidatory.h"
#include "registers/ListyProfilu.h"
#include "registers/TabelaPanstw.h"

#include <QDate>

namespace {

// What a line edit holds when its field sets no length of its own.
constexpr int kLinia = 32767;

// The editor's fields that more than one check refuses.
const QString kPesel = QStringLiteral("AdvEditNazwaPesel");
const QString kDataUr = QStringLiteral("AdvEditDataUr");
const QString kMiejscowosc = QStringLiteral("AdvEditMiejscowosc");
const QString kOddzial = QStringLiteral("AdvOfficeComboBoxOdzial");
const QString kInnyPanstwo = QStringLiteral("AdvEditInnyPanstwo");
const QString kInnyNumer = QStringLiteral("AdvEditInnyNr");

} // namespace

PacjentDodaj::PacjentDodaj(TDataModuleFak &dm)
    : dm_(dm)
{}

// mid(0, 20) keeps at most the first 20 payers, so the empty entry sits at index 0 ahead of them.
const QStringList &PacjentDodaj::Oddzialy()
{
    // No branch, then the payers of the profile list without "X".
    static const QStringList lista = QStringList{QString()} + ListyProfilu::Platnicy().mid(0, 20);
    return lista;
}

// "X" comes first and is the default that Przygotuj sets; RegulaOddzialu treats it like no rights.
const QStringList &PacjentDodaj::Uprawnienia()
{
    static const QStringList lista = {QStringLiteral("X"),
                                      QStringLiteral("AZ - z tytułu azbestu"),
                                      QStringLiteral("BW - decyzji wójta (burmistrza, prezydenta) "),
                                      QStringLiteral("CN - obyw. PL (ciąża, poród, połóg)"),
                                      QStringLiteral("DN - PL < niż 18 lat"),
                                      QStringLiteral("IB - inwalidzi wojenni"),
                                      QStringLiteral("IN - skazani"),
                                      QStringLiteral("IW - inwalidzi wojskowi"),
                                      QStringLiteral("PO - żołnierze"),
                                      QStringLiteral("WP - członkowie rodzin żoł., przeszk. wojskowe"),
                                      QStringLiteral("ZK - zasłużony dawca krwi lub przeszczepu"),
                                      QStringLiteral("S - senior"),
                                      QStringLiteral("C - ciężarna")};
    return lista;
}

const QStringList &PacjentDodaj::TypyIdentyfikatora()
{
    static const QStringList lista = {QStringLiteral("Idetyfikator osóby w państwach UE i strefy Schengen"),
                                      QStringLiteral("Numer dowodu osobistego w państwach UE i strefy Schengen"),
                                      QStringLiteral("Numer prawa jazdy w państwach UE i strefy Schengen"),
                                      QStringLiteral("Numer książeczki żeglarskiej"),
                                      QStringLiteral("Paszport")};
    return lista;
}

const QStringList &PacjentDodaj::Plcie()
{
    static const QStringList lista = {QStringLiteral("F"), QStringLiteral("M"), QStringLiteral("UN")};
    return lista;
}

const QStringList &PacjentDodaj::Przewlekle()
{
    static const QStringList lista = {QStringLiteral("X"), QStringLiteral("P"), QStringLiteral("P-EP")};
    return lista;
}

QString PacjentDodaj::KodPanstwa(const QString &nazwa)
{
    return TabelaPanstw::KodPanstwa(nazwa);
}

// There is one entry per length-checked field: the member, the label a refusal names, the longest
// allowed size and the control to focus. Table order decides which over-long field ZaDlugiePole
// reports first. The limit of 10 for the birth date fits the dd-MM-yyyy text that RegulaPesel
// writes.
const QList<PacjentDodaj::DlugoscPola> &PacjentDodaj::DlugosciPol()
{
    using W = WierszPacjenta;
    static const QList<DlugoscPola> lista = {
        {&W::pesel, QStringLiteral("PESEL"), 11, kPesel},
        {&W::imie, QStringLiteral("Imię"), kLinia, QStringLiteral("AdvEditImie")},
        {&W::nazwisko, QStringLiteral("Nazwisko"), kLinia, QStringLiteral("AdvEditNazwisko")},
        {&W::data_ur, QStringLiteral("Data urodzenia"), 10, kDataUr},
        {&W::miejscowosc, QStringLiteral("Miejscowość"), kLinia, kMiejscowosc},
        {&W::kod, QStringLiteral("Kod pocztowy"), 6, QStringLiteral("AdvEditKod")},
        {&W::ulica, QStringLiteral("Ulica"), kLinia, QStringLiteral("AdvEditUlica")},
        {&W::numerDomu, QStringLiteral("Numer domu"), kLinia, QStringLiteral("AdvEditNumerDomu")},
        {&W::mumerMieszkania, QStringLiteral("Numer mieszkania"), kLinia, QStringLiteral("AdvEditNumerMieszkania")},
        {&W::uprawnienia, QStringLiteral("Uprawnienia"), kLinia, QStringLiteral("AdvOfficeComboBoxUpr")},
        {&W::oddzialNFZ, QStringLiteral("Oddział NFZ"), kLinia, kOddzial},
        {&W::telefon, QStringLiteral("Telefon"), kLinia, QStringLiteral("AdvEditTelefon")},
        {&W::panstwo, QStringLiteral("Państwo"), kLinia, QStringLiteral("AdvEditPanstwo")},
        {&W::plec, QStringLiteral("Płeć"), kLinia, QStringLiteral("AdvEditPlec")},
        {&W::poczta, QStringLiteral("Poczta"), kLinia, QStringLiteral("AdvEditPoczta")},
        {&W::upr_dokument_numer,
         QStringLiteral("Nr legitymacji"),
         kLinia,
         QStringLiteral("AdvEditNumerDokumentuUprawnien")},
        {&W::inny_dokument_panstwo, QStringLiteral("Inny identyfikator: Państwo"), kLinia, kInnyPanstwo},
        {&W::inny_dokument_numer, QStringLiteral("Inny identyfikator: Numer"), kLinia, kInnyNumer},
    };
    return lista;
}

// A field missing from the table gets a shared entry with the kLinia limit and no label or
// control.
const PacjentDodaj::DlugoscPola &PacjentDodaj::Dlugosc(QString WierszPacjenta::*pole)
{
    for (const DlugoscPola &d : DlugosciPol())
        if (d.pole == pole)
            return d;
    static const DlugoscPola linia = {pole, QString(), kLinia, QString()};
    return linia;
}

// Reports only the first over-long field in table order, and points *za at its entry when za is
// given. For example, a 12-character PESEL gives "Pole [PESEL] może mieć najwyżej 11 znaków, a ma
// 12. Popraw je!". The result is empty when every field fits.
QString PacjentDodaj::ZaDlugiePole(const WierszPacjenta &wiersz, const DlugoscPola **za)
{
    for (const DlugoscPola &d : DlugosciPol()) {
        const qsizetype dlugosc = (wiersz.*d.pole).size();
        if (dlugosc <= d.najwiecej)
            continue;
        if (za)
            *za = &d;
        return QStringLiteral("Pole [%1] może mieć najwyżej %2 znaków, a ma %3. Popraw je!")
            .arg(d.etykieta)
            .arg(d.najwiecej)
            .arg(dlugosc);
    }
    return QString();
}

QString PacjentDodaj::Tytul() const
{
    return Nowy ? QStringLiteral("Nowy pacjent") : QStringLiteral("Edycja pacjenta");
}

// Every call starts from a blank row with rights and chronic status "X" and no other identifier,
// so nothing of a previous patient survives.
Rezultat<> PacjentDodaj::Przygotuj(bool nowy, int idp)
{
    Nowy = nowy;
    pola = WierszPacjenta();
    pola.uprawnienia = QStringLiteral("X");
    pola.przewlekle = QStringLiteral("X");
    innyIdentyfikator = false;
    Wczytany(std::nullopt);
    Rezultat<> wynik;
    // Only an edit with a non-negative idp loads a row. A row that is gone is reported as deleted,
    // and the blank fields stay.
    if (!nowy && idp >= 0) {
        if (const Rezultat<bool> wczytano = wczytaj(idp); !wczytano)
            wynik = wczytano.niepowodzenie();
        else if (!*wczytano)
            wynik = Rezultat<>::Blad(QStringLiteral("Pacjent został usunięty z bazy danych."));
    }
    // The rules run even after a failed load, so the error and visibility flags match whatever
    // pola now holds.
    RegulaPesel();
    RegulaOddzialu();
    return wynik;
}

// There are three outcomes. A database failure becomes an error with its text. A missing row gives
// false. A found row gives true, after its state is recorded through Wczytany and its fields are
// copied into pola.
Rezultat<bool> PacjentDodaj::wczytaj(int idp)
{
    const auto wiersz = PacjenciRejestrWBazie::WczytajZeStanem(dm_, idp);
    if (!wiersz)
        return Rezultat<bool>::Blad(KomunikatBleduBazy(wiersz.blad()));
    if (!wiersz->has_value())
        return Rezultat<bool>(false);
    Wczytany((*wiersz)->stan);
    pola = (*wiersz)->rekord;
    // A type the list lacks (another program's, a later version's) is kept, with its country and number.
    innyIdentyfikator = pola.inny_dokument_typ != 0;
    return Rezultat<bool>(true);
}

void PacjentDodaj::RegulaPesel()
{
    QDate data;
    int plec = 0;
    // A valid PESEL (SprawdzPesel returning 1) overwrites the birth date, for example as
    // "05-03-1990", and the sex. An invalid one leaves them as they are and flags an error only
    // when the field is not empty.
    if (SprawdzPesel(pola.pesel, data, plec) == 1) {
        pola.data_ur = data.toString(QStringLiteral("dd-MM-yyyy"));
        pola.plec = PlecZPesel(pola.pesel);
        bladPesel_ = false;
    } else {
        bladPesel_ = !pola.pesel.isEmpty();
    }
}

void PacjentDodaj::RegulaOddzialu()
{
    // The rights list shows only for a valid NFZ branch code. The rights-document number also
    // needs rights other than "X", so " x " hides it once trimmed and upper-cased.
    uprawnieniaWidoczne_ = SprawdzKodNFZ(pola.oddzialNFZ.toUpper().trimmed());
    const QString prawa = pola.uprawnienia.trimmed().toUpper();
    numerUprawnienWidoczny_ = uprawnieniaWidoczne_ && !prawa.isEmpty() && prawa != QLatin1String("X");
}

// proF and proA exclude each other: checking one clears the other, while unchecking leaves the
// other as it is.
void PacjentDodaj::ZaznaczProF(bool zaznaczony)
{
    pola.proF = zaznaczony;
    if (zaznaczony)
        pola.proA = false;
}

void PacjentDodaj::ZaznaczProA(bool zaznaczony)
{
    pola.proA = zaznaczony;
    if (zaznaczony)
        pola.proF = false;
}

QStringList PacjentDodaj::ListaPanstw() const
{
    // The country list depends on whether the identifier type is 4 or 5.
    return TabelaPanstw::Nazwy(pola.inny_dokument_typ == 4 || pola.inny_dokument_typ == 5);
}

// An empty or blank branch asks for one to be filled in; any other text is quoted as not being
// from the list. Both messages end with the hint for foreigners.
QString PacjentDodaj::OdmowaOddzialu(const QString &oddzial)
{
    const QString dlaObcokrajowcow =
        QStringLiteral("\r\n\r\nDla obcokrajowców lub osób z UE wpisz oddział NFZ ze względu na adres przebywania");
    if (oddzial.trimmed().isEmpty())
        return QStringLiteral("Wypełnij pole [Oddział NFZ]!") + dlaObcokrajowcow;
    return QStringLiteral("Oddział NFZ „%1” nie jest oddziałem z listy: jego tekst musi zaczynać się kodem "
                          "oddziału (01–16, 93, 94, 97 lub 98). Wybierz oddział z listy!")
               .arg(oddzial)
           + dlaObcokrajowcow;
}

Rezultat<> PacjentDodaj::sprawdzDuplikatPesel()
{
    // Only a new patient is checked: an edit may give a patient a PESEL another one has (a newborn
    // prescribed for under a parent's number).
    if (!Nowy || pola.pesel.size() != 11)
        return {};
    // A failed lookup refuses the save, so a possible duplicate is never let through unchecked.
    const Rezultat<bool> zajety = PacjenciRejestrWBazie::PeselZajety(dm_, pola.pesel, -1);
    if (!zajety)
        return Rezultat<>::Blad(
            KomunikatZPowodem(QStringLiteral("Nie udało się sprawdzić numeru PESEL w bazie danych."), zajety.blad()));
    if (*zajety)
        return Rezultat<>::Blad(QStringLiteral("Pacjent o takim numerze PESEL już jest w bazie danych!"));
    return {};
}

PacjentDodaj::WynikZapisu PacjentDodaj::Zapisz()
{
    // odmowa appends its message to what wynik already holds, so the note about a derived birth
    // date stays ahead of a later refusal. pole names the control to focus.
    WynikZapisu wynik;
    auto odmowa = [&wynik](const QString &komunikat, const QString &pole = QString()) {
        wynik.komunikaty << komunikat;
        wynik.pole = pole;
        return wynik;
    };

    // A missing birth date with an 11-digit PESEL is derived first. If the PESEL is invalid, the
    // date stays empty and the next check refuses it.
    if (pola.data_ur.isEmpty() && pola.pesel.size() == 11) {
        wynik.komunikaty << QStringLiteral(
            "Nie podano daty urodzenia. Zostanie automatycznie wyliczona z numeru PESEL");
        RegulaPesel();
    }
    if (pola.data_ur.isEmpty())
        return odmowa(QStringLiteral("Wypełnij datę urodzenia pacjenta!"), kDataUr);
    if (pola.miejscowosc.isEmpty())
        return odmowa(QStringLiteral("Wypełnij pole [Miejscowość]!"), kMiejscowosc);
    if (!pola.pesel.isEmpty()) {
        QDate data;
        int plec = 0;
        // Sex is always taken from a valid PESEL, overriding any typed value.
        if (SprawdzPesel(pola.pesel, data, plec) != 1)
            return odmowa(QStringLiteral("Niepoprawny numer PESEL!"), kPesel);
        pola.plec = PlecZPesel(pola.pesel);
    }
    if (!SprawdzKodNFZ(pola.oddzialNFZ))
        return odmowa(OdmowaOddzialu(pola.oddzialNFZ), kOddzial);
    // Without the other identifier, its type, country and number are cleared, so none of them is
    // stored.
    if (innyIdentyfikator) {
        if (pola.inny_dokument_typ == 0)
            return odmowa(QStringLiteral("Wybierz typ Identyfikatora z listy!"),
                          QStringLiteral("ComboBoxInnyIdentyfikatorTyp"));
        if (pola.inny_dokument_panstwo.isEmpty())
            return odmowa(QStringLiteral("Wybierz z listy Państwo z którego pochodzi wybrany typ Identyfikatora!"),
                          kInnyPanstwo);
        if (pola.inny_dokument_numer.isEmpty())
            return odmowa(QStringLiteral("Wpisz numer Identyfikatora!"), kInnyNumer);
    } else {
        pola.inny_dokument_typ = 0;
        pola.inny_dokument_panstwo.clear();
        pola.inny_dokument_numer.clear();
    }
    // A stored value longer than its field is kept whole on screen, so it is shortened here, not cut.
    const DlugoscPola *zaDlugiePole = nullptr;
    // The limit check follows the content checks, and zaDlugiePole gives the control of the field
    // that failed.
    if (const QString zaDlugie = ZaDlugiePole(pola, &zaDlugiePole); !zaDlugie.isEmpty())
        return odmowa(zaDlugie, zaDlugiePole->kontrolka);
    if (const Rezultat<> pesel = sprawdzDuplikatPesel(); !pesel)
        return odmowa(pesel.blad(), kPesel);
    // An edit whose row could not be read never turns into a new patient.
    if (!Nowy && pola.idp < 0)
        return odmowa(QStringLiteral("Pacjent został usunięty z bazy danych."));

    // The rights-document number is kept while hidden, so rights chosen again find it.
    RegulaOddzialu();
    // A refused or failed write reports its error text with no control to focus.
    const Rezultat<ZmianaWiersza> zmiana = EdycjaWiersza::Zapisz();
    if (!zmiana)
        return odmowa(zmiana.blad());
    wynik.zmiana = *zmiana;
    // zapisano is true only for ZmianaWiersza::Zapisana; any other change is still returned in
    // zmiana.
    wynik.zapisano = *zmiana == ZmianaWiersza::Zapisana;
    return wynik;
}

// Reloads the row by pola.idp. The rules run again only when the row was found; otherwise pola is
// left untouched.
Rezultat<bool> PacjentDodaj::wczytajZapisany()
{
    const Rezultat<bool> wczytano = wczytaj(pola.idp);
    if (wczytano && *wczytano) {
        RegulaPesel();
        RegulaOddzialu();
    }
    return wczytano;
}

// Marks the row as new so the PESEL duplicate check applies, then saves without the field checks
// that Zapisz makes. Nowy stays true afterwards.
Rezultat<ZmianaWiersza> PacjentDodaj::ZapiszJakoNowy()
{
    Nowy = true;
    if (const Rezultat<> pesel = sprawdzDuplikatPesel(); !pesel)
        return pesel.niepowodzenie();
    return EdycjaWiersza::Zapisz();
}

Rezultat<ZmianaWiersza> PacjentDodaj::dodaj(WierszPacjenta &wiersz, StanWiersza &stan)
{
    const Rezultat<> dodano = PacjenciRejestrWBazie::DodajWiersz(dm_, wiersz);
    // The insert result goes to Dodany together with the NieZapisano text, the database connection
    // and a read of the row by wiersz.idp.
    return Dodany(NieZapisano(), dodano, dm_.ADOBaza, PacjenciRejestrWBazie::Wiersz(wiersz.idp), stan);
}

Rezultat<ZmianaWiersza> PacjentDodaj::zmien(WierszPacjenta &wiersz, const std::optional<StanWiersza> &jakWczytany,
                                            StanWiersza &stan)
{
    // The state recorded at load, jakWczytany, goes with the changes to ZapiszZmiany. Its result
    // passes through OpiszNiepowodzenie with the NieZapisano text.
    return OpiszNiepowodzenie(NieZapisano(), PacjenciRejestrWBazie::ZapiszZmiany(dm_, wiersz, jakWczytany, &stan));
}
