/*
 * Backs the prescription editor. Przygotuj installs the store and clears the marks. Zapisz copies
 * the header and sets Zapisano, then Przechowaj hands Recepta to the store and keeps Zapisano only
 * when the store reports Zapisana. Dodaj, Zmien and DodajLekiZGrupy run the line rules through
 * RegulyLeku with facts from Kontekst, and set each line's refund level. When the patient has no
 * refund rights, they may first ask whether to switch to 100%. The static lists and texts supply
 * the controls and questions.
 */
#include "issuing/DaneRecepty.h"

#include "data/KomunikatBazy.h"
#include "data/LekiWlasneWBazie.h"
#include "data/SzablonLeku.h"
#include "registers/ListyProfilu.h"
#include "registers/PacjentDodaj.h"

namespace {

// Default refund level and the fallback of every refund lookup.
const QString k100 = QStringLiteral("100%");

} // namespace

void DaneRecepty::Przygotuj(int idProfilu, bool brakUprawnien, ZapisRecepty zapis)
{
    zapis_.emplace(std::move(zapis));
    IdProfilu = idProfilu;
    Zmieniono = false;
    Zapisano = false;
    BrakUprawnien = brakUprawnien;
}

QString DaneRecepty::Tytul() const
{
    return Recepta.numer.isEmpty() ? QStringLiteral("Recepta [nowa]")
                                   : QStringLiteral("Recepta [") + Recepta.numer + QLatin1Char(']');
}

// Aggregate initialisation: the values must follow Naglowek's member order. A reorder there would
// silently swap same-typed fields such as the two dates or the four flags.
DaneRecepty::Naglowek DaneRecepty::NaglowekRecepty() const
{
    return {Recepta.proF,
            Recepta.proA,
            Recepta.uprawnienia,
            Recepta.oddzialNFZ,
            Recepta.Realizacja,
            Recepta.data_realizacji,
            Recepta.cykliczna,
            Recepta.data};
}

// Zapisano is set before the store runs; Przechowaj clears it again unless the store ends with
// Zapisana.
void DaneRecepty::Zapisz(const Naglowek &naglowek)
{
    Recepta.proF = naglowek.proF;
    Recepta.proA = naglowek.proA;
    Recepta.uprawnienia = naglowek.uprawnienia;
    Recepta.Realizacja = naglowek.Realizacja;
    Recepta.data_realizacji = naglowek.data_realizacji;
    Recepta.oddzialNFZ = naglowek.oddzialNFZ;
    Recepta.cykliczna = naglowek.cykliczna;
    Recepta.data = naglowek.data;
    Zapisano = true;
}

Rezultat<ZmianaWiersza> DaneRecepty::Przechowaj()
{
    // The store works on a copy: keys a failed write gave the rows must not reach the next attempt.
    Rezultat<ZmianaWiersza> wynik = zapis_->Zapisz(Recepta);
    // Zapisana only on success with that outcome. Otherwise Zapisano goes false, so
    // PytajPrzyZamknieciu asks again after a change.
    if (wynik && *wynik == ZmianaWiersza::Zapisana)
        Zapisana();
    else
        Zapisano = false;
    return wynik;
}

void DaneRecepty::WczytajZapisana(const _ReceptaInfo &recepta)
{
    // Zmieniono and Zapisano both cleared: closing will not ask about the replaced text.
    Recepta = recepta;
    Zmieniono = false;
    Zapisano = false;
}

void DaneRecepty::Zapisana()
{
    // Takes the store's copy, which may carry the key and number it gave; Tytul then shows that
    // number.
    Recepta = zapis_->Zapisany();
    Zapisano = true;
}

RegulyLeku::Linia DaneRecepty::Kontekst(RegulyLeku::Linia linia, bool dodawanie) const
{
    linia.rpw = IsRpw(Recepta);
    linia.dodawanie = dodawanie;
    // n is the line count before the add or change, as RegulyLeku sees it.
    linia.n = Recepta.LiczbaLekow();
    linia.zawieraSpecjalny = Recepta.ZawieraReceptureLubPsychotrop();
    return linia;
}

void DaneRecepty::SprawdzStoProcent(_LekInfo &lek, const PytanieSto &pytanie) const
{
    // Asks only when the patient lacks rights and the level is not already 100%. Answering no
    // keeps the level.
    if (BrakUprawnien && lek.odplatnosc != k100 && pytanie()) {
        lek.odplatnosc = k100;
    }
}

QString DaneRecepty::Dodaj(const RegulyLeku::Linia &linia, const PytanieSto &pytanie)
{
    _LekInfo lek;
    // PobierzLek fills lek and, on refusal, writes the named field into poleOdmowy_.
    const QString odmowa = RegulyLeku::PobierzLek(Kontekst(linia, true), lek, &poleOdmowy_);
    if (!odmowa.isEmpty()) {
        return odmowa;
    }
    OznaczZmiane();
    SprawdzStoProcent(lek, pytanie);
    // The appended line always gets idl -1, whatever PobierzLek left there.
    lek.idl = -1;
    Recepta.DodajLek(lek);
    return QString();
}

QString DaneRecepty::Zmien(int indeks, const RegulyLeku::Linia &linia, const PytanieSto &pytanie)
{
    // An index out of range does nothing and returns empty, the same as a successful change.
    if (indeks < 0 || indeks >= Recepta.LiczbaLekow()) {
        return QString();
    }
    // PobierzLek writes straight into the prescription's line through this reference.
    _LekInfo &lek = Recepta.Lek(indeks);
    const QString odmowa = RegulyLeku::PobierzLek(Kontekst(linia, false), lek, &poleOdmowy_);
    if (!odmowa.isEmpty()) {
        return odmowa;
    }
    OznaczZmiane();
    SprawdzStoProcent(lek, pytanie);
    return QString();
}

void DaneRecepty::Usun(int indeks)
{
    if (indeks < 0 || indeks >= Recepta.LiczbaLekow()) {
        return;
    }
    // UsunLek takes the line's address, so indeks must be checked first, as above.
    Recepta.UsunLek(&Recepta.Lek(indeks));
    OznaczZmiane();
}

Rezultat<> DaneRecepty::DodajLekiZGrupy(TDataModuleFak &dm, const QString &grupa, const PytanieSto &pytanie)
{
    const Rezultat<QList<SzablonLeku>> wiersze = LekiWlasneWBazie::WczytajGrupe(dm, grupa);
    // A read failure still marks the change; the database error is turned into a user message.
    if (!wiersze) {
        OznaczZmiane();
        return Rezultat<>::Blad(KomunikatBleduBazy(wiersze.blad()));
    }
    // One question for the whole template, asked before any line is added and only when rights are
    // missing. An empty template adds nothing but still marks the change.
    const bool stoProcent = BrakUprawnien && pytanie();
    for (const SzablonLeku &w : *wiersze) {
        _LekInfo lek;
        lek.receptura = w.receptura;
        lek.nazwa = w.nazwa;
        lek.Postac = w.Postac;
        lek.Dawka = w.Dawka;
        lek.IloscWOpakowaniu = w.IloscWOpakowaniu;
        lek.Dawakowanie = w.Dawakowanie;
        lek.JednostkaMiary = w.JednostkaMiary;
        lek.Ilosc = w.Ilosc;
        lek.trescRecptury = w.Tresc;
        // Template levels go through the list lookup, so an unknown level such as "70%" becomes
        // "100%".
        lek.odplatnosc = stoProcent ? k100 : OdplatnoscZListy(w.odplatnosc);
        Recepta.DodajLek(lek);
    }
    OznaczZmiane();
    return {};
}

QString DaneRecepty::OdplatnoscZBazy(const QString &odplatnosc)
{
    if (odplatnosc.isEmpty()) {
        return k100;
    }
    // Only the first character decides, and only in lowercase: "30" gives "30%" and "5x" gives
    // "50%". Anything else, such as "B" or "100%", goes through the list lookup. An empty text
    // gives "100%".
    switch (odplatnosc.at(0).unicode()) {
    case 'b':
        return QStringLiteral("B");
    case 'r':
        return QStringLiteral("R");
    case '3':
        return QStringLiteral("30%");
    case '5':
        return QStringLiteral("50%");
    default:
        return OdplatnoscZListy(odplatnosc);
    }
}

QString DaneRecepty::OdplatnoscZListy(const QString &odplatnosc)
{
    for (const QString &pozycja : Odplatnosci()) {
        // Case-insensitive, whole text: "r" gives "R", but "30 %" gives "100%".
        if (pozycja.compare(odplatnosc, Qt::CaseInsensitive) == 0) {
            return pozycja;
        }
    }
    return k100;
}

const QStringList &DaneRecepty::Odplatnosci()
{
    static const QStringList lista = {
        QStringLiteral("B"), QStringLiteral("R"), QStringLiteral("30%"), QStringLiteral("50%"), k100};
    return lista;
}

const QStringList &DaneRecepty::Uprawnienia()
{
    return PacjentDodaj::Uprawnienia();
}

const QStringList &DaneRecepty::Oddzialy()
{
    // Built once on the first call, so later changes to the profile's payers do not reach it. With
    // at least 16 payers, it has 49 items: 2, then 16, then 1, then 30 countries.
    static const QStringList kraje = {
        QStringLiteral("AT - Austria"),    QStringLiteral("BE - Belgia"),          QStringLiteral("BG - Bułgaria"),
        QStringLiteral("CY - Cypr"),       QStringLiteral("CZ - Czechy"),          QStringLiteral("DK - Dania"),
        QStringLiteral("EE - Estonia"),    QStringLiteral("FI - Finlandia"),       QStringLiteral("FR - Francja"),
        QStringLiteral("GR- Grecja"),      QStringLiteral("ES- Hiszpania"),        QStringLiteral("NL - Holandia"),
        QStringLiteral("IS - Islandia"),   QStringLiteral("IE - Irlandia"),        QStringLiteral("LI - Liechtenstein"),
        QStringLiteral("LT - Litwa"),      QStringLiteral("LU - Luksemburg"),      QStringLiteral("LV - Łotwa"),
        QStringLiteral("MT - Malta"),      QStringLiteral("DE - Niemcy"),          QStringLiteral("NO - Norwegia"),
        QStringLiteral("PT - Portugalia"), QStringLiteral("RO - Rumunia"),         QStringLiteral("SK - Słowacja"),
        QStringLiteral("SI - Słowenia"),   QStringLiteral("CH - Szwajcaria"),      QStringLiteral("SE - Szwecja"),
        QStringLiteral("HU - Węgry"),      QStringLiteral("GB - Wielka Brytania"), QStringLiteral("IT - Włochy"),
    };
    // No branch, "X", the 16 voivodeship branches, "X - brak", then the countries.
    static const QStringList lista = QStringList{QString(), QStringLiteral("X")} + ListyProfilu::Platnicy().mid(0, 16)
                                     + QStringList{QStringLiteral("X - brak")} + kraje;
    return lista;
}

const QStringList &DaneRecepty::Jednostki()
{
    // Three grammatical forms each for grams and milligrams.
    static const QStringList lista = {QStringLiteral("gramy"),
                                      QStringLiteral("gramów"),
                                      QStringLiteral("grama"),
                                      QStringLiteral("miligramy"),
                                      QStringLiteral("miligramów"),
                                      QStringLiteral("miligrama")};
    return lista;
}

QString DaneRecepty::PytanieOStoProcent()
{
    return QStringLiteral("Pacjent nie ma uprawnień do refundacji. Czy zmienić odpłatność na 100%!");
}

QString DaneRecepty::PytanieOZamkniecie()
{
    return QStringLiteral("Wprowadzono zmiany do recepty!\n\nCzy na pewno zamknąć?");
}

QString DaneRecepty::PytanieOUsuniecie()
{
    return QStringLiteral("Czy chcesz usunąć wybrany lek?");
}

QString DaneRecepty::TekstPomocy()
{
    return QStringLiteral(
        "Aby utworzyć szablon(y):<br>"
        "<ul><ind x=\"20\">"
        "<li>przejdź do listy leków (nowa recepta -&gt; Słownik)</li>"
        "<li>z listy leków refundowanych wybierz lek i wciśnij przycisk Przepisz do własnej bazy </li>"
        "<li>na formularzu, który się pojawi podaj nazwę szablonu lub wybierz nazwę szablonu z rozwijanej listy</li>"
        "<li>zastosuj zmiany</li>"
        "</ind></ul><br>"
        "Aby zmodyfikowć zestaw:<br>"
        "<ul><ind x=\"20\">"
        "<li>przejdź do listy leków (własna baza leków)</li>"
        "<li>za pomocą filtru wybierz zestaw</li>"
        "<li>usuń lek lub dokonaj edycji leku</li>"
        "</ind></ul><br>"
        "<b>UWAGA!</b> Należy zwrócić uwagę aby zestaw nie zawierał więciej niż 5 leków.<br>"
        "<p align=\"center\"><u>                                                            </u></p>");
}

QString DaneRecepty::TekstRpw()
{
    return QStringLiteral("<center><b>Recepta Rpw</b><br>Na liście może być tylko jeden lek</center>");
}

QString DaneRecepty::SlownikDawkowania(int idProfilu)
{
    // Same naming as the drug-line editor's dictionary: profile 3 gives "DAWKOWANIE_3".
    return QStringLiteral("DAWKOWANIE_") + QString::number(idProfilu);
}
