/*
 * Parses a prescription-number XML document into a request and its booklets, and builds display
 * text for those booklets. CzytajPlikNumerow loads the document through CzytanieXml. A Czytnik
 * then works on a fresh request and a copy of the places: it picks the layout from the top-level
 * element and walks either the format 4 branch or the shared branch of formats 1 to 3. Only a
 * complete read is copied back to the caller. The attribute helpers leave a field untouched when
 * its attribute is absent, so a later attribute read into the same field overrides an earlier one,
 * and a malformed integer aborts the whole read by exception.
 */
#include "registers/PlikNumerow.h"

#include "common/Przytnij.h"
#include "data/CzytanieXml.h"
#include "data/SL_Miejsca.h"
#include "registers/Wniosek.h"

#include <libxml/tree.h>

#include <stdexcept>

namespace {

// An integer attribute that is no integer ends the reading.
struct BladLiczby : std::runtime_error {
    // Carries the attribute's untrimmed text, so the error message quotes what the file holds.
    explicit BladLiczby(const QString &w)
        : std::runtime_error("liczba")
        , wartosc(w)
    {}
    QString wartosc;
};

// False for a null node or a non-element, so callers may pass the end of a sibling chain or any
// child.
bool nazwa(const xmlNode *n, const char *oczekiwana)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST oczekiwana) == 0;
}

// Child elements only: comments, processing instructions and text between elements are skipped.
QList<xmlNode *> elementy(const xmlNode *rodzic)
{
    QList<xmlNode *> lista;
    // A null parent yields an empty list.
    for (xmlNode *n = rodzic ? rodzic->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            lista << n;
    return lista;
}

// Sets pole from the attribute when the element has it.
bool czytaj(const xmlNode *n, const char *nazwaAtrybutu, QString &pole)
{
    const std::optional<QString> wartosc = CzytanieXml::Atrybut(n, nazwaAtrybutu);
    // An absent attribute leaves pole as it was and returns false; this keeps defaults and lets a
    // later attribute name overwrite an earlier one.
    if (!wartosc)
        return false;
    pole = *wartosc;
    return true;
}

void czytajKod(const xmlNode *n, const char *nazwaAtrybutu, QString &pole)
{
    // Only a present attribute is reformatted, e.g. "31234" becomes "31-234".
    if (czytaj(n, nazwaAtrybutu, pole))
        pole = PlikNumerow::KodPocztowy(pole);
}

void czytajLiczbe(const xmlNode *n, const char *nazwaAtrybutu, int &pole)
{
    QString tekst;
    if (!czytaj(n, nazwaAtrybutu, tekst))
        return;
    bool ok = false;
    // The text is trimmed before conversion, so " 12 " reads as 12; anything still not an integer,
    // an empty value included, throws and ends the whole read.
    const int wartosc = Teksty::Przytnij(tekst).toInt(&ok);
    if (!ok)
        throw BladLiczby(tekst);
    pole = wartosc;
}

// Reads one file into a request; the caller keeps the result only when it succeeds.
class Czytnik
{
public:
    Czytnik(_Wniosek &w, SL_Miejsca &m, PlikNumerow::Wariant wariant)
        : w(w)
        , miejsca(m)
        , profil(wariant == PlikNumerow::Wariant::Profil)
    {}

    bool czytaj(const xmlDoc *dok, QString &komunikat)
    {
        // -1 marks no layout yet and is what remains when no root is recognised.
        w.format = -1;
        for (xmlNode *n = dok->children; n; n = n->next) {
            if (nazwa(n, "komunikat")) {
                w.format = 1;
                QString typ;
                // A komunikat root is format 1, or format 4 when its typ is exactly NR_REC; only
                // then is rodzaj cleared and read, so an absent attribute leaves it empty.
                if (::czytaj(n, "typ", typ) && typ == QLatin1String("NR_REC")) {
                    w.format = 4;
                    w.rodzaj.clear();
                    ::czytaj(n, "rodzaj", w.rodzaj);
                }
                korzen = n;
                break;
            }
        }
        // Only top-level nodes are searched, with the priority komunikat, then recepty (format 2),
        // then wydruk (format 3); the inner loop stops as soon as a root is set.
        for (const char *nazwaKorzenia : {"recepty", "wydruk"}) {
            for (xmlNode *n = dok->children; n && !korzen; n = n->next) {
                if (nazwa(n, nazwaKorzenia)) {
                    w.format = qstrcmp(nazwaKorzenia, "recepty") == 0 ? 2 : 3;
                    korzen = n;
                }
            }
        }
        if (!korzen) {
            komunikat = QStringLiteral("Nierozpoznana struktura pliku XML!");
            return false;
        }
        if (w.format == 4)
            format4();
        else
            formaty123();
        return true;
    }

private:
    // In the profile variant names stay as the file has them.
    QString wlasna(const QString &t) const { return profil ? t : PlikNumerow::NazwaWlasna(t); }

    // The person's fields are copied as they stand when the booklet is created, so a booklet read
    // before its person element gets only what was read so far.
    _Bloczek nowyBloczek(bool zOsoba) const
    {
        _Bloczek b;
        if (zOsoba) {
            b.nrPrawa = w.nrPrawa;
            b.pesel = w.pesel;
            b.nazwisko = w.nazwisko;
            b.imiona = w.imiona;
        }
        return b;
    }

    void format4()
    {
        // Format 4 replaces the places: the caller's copy is cleared and refilled from every
        // miejsce element.
        miejsca.Wyczysc();
        const xmlNode *osoba = nullptr;
        for (const xmlNode *n : elementy(korzen)) {
            if (nazwa(n, "miejsce")) {
                SL_Miejsce m;
                ::czytaj(n, "kod-miejsca", m.kodMiejsca);
                czytajLiczbe(n, "typ", m.typ);
                ::czytaj(n, "ulica", m.ulica);
                ::czytaj(n, "nr-domu", m.nrDomu);
                ::czytaj(n, "nr-lokalu", m.nrLokalu);
                ::czytaj(n, "miejscowosc", m.miejscowosc);
                czytajKod(n, "kod-poczt", m.kodPoczt);
                ::czytaj(n, "regon", m.regon);
                miejsca.Dodaj(m);
            }
            // The person is the first child element of an osoba_upr_ind or swiadczeniodawca
            // element; when several qualify, the last one in document order wins.
            if ((nazwa(n, "osoba_upr_ind") || nazwa(n, "swiadczeniodawca")) && !elementy(n).isEmpty())
                osoba = elementy(n).first();
            if (nazwa(n, "swiadczeniodawca")) {
                ::czytaj(n, "nazwa", w.nazwa);
                ::czytaj(n, "ulica", w.ulica);
                ::czytaj(n, "nr-domu", w.nrDomu);
                ::czytaj(n, "nr-lokalu", w.nrLokalu);
                ::czytaj(n, "miejscowosc", w.miejscowosc);
                czytajKod(n, "kod-poczt", w.kodPoczt);
                // The provider's REGON is kept apart from w.regon, and only a present attribute
                // sets it.
                if (::czytaj(n, "regon", w.regon))
                    w.regonSwiadczeniodawcy = w.regon;
            }
        }
        // Without a person no booklets are read, even when zakres_numerow elements exist.
        if (!osoba)
            return;
        // Format 4 always applies proper case, whatever the variant.
        const auto wlasnaZ = [&](const char *a, QString &pole) {
            if (::czytaj(osoba, a, pole))
                pole = PlikNumerow::NazwaWlasna(pole);
        };
        wlasnaZ("nazwisko", w.nazwisko);
        wlasnaZ("imiona", w.imiona);
        wlasnaZ("nr-prawa", w.kod);
        ::czytaj(osoba, "typ-personelu", w.typPersonelu);
        ::czytaj(osoba, "typ-recept", w.typRecept);
        ::czytaj(osoba, "ordynacja", w.ordynacja);
        wlasnaZ("pesel", w.pesel);
        w.nrPrawa = w.kod;
        // Booklets are numbered 1, 2, ... in document order of the zakres_numerow elements.
        int lp = 0;
        for (const xmlNode *n : elementy(korzen)) {
            if (!nazwa(n, "zakres_numerow"))
                continue;
            _Bloczek b = nowyBloczek(true);
            b.lp = ++lp;
            ::czytaj(n, "kod-miejsca", b.kodMiejsca);
            ::czytaj(n, "nr-pocz", b.nrOd);
            ::czytaj(n, "nr-konc", b.nrDo);
            czytajLiczbe(n, "liczba-recept", b.liczba);
            w.bloczki << b;
        }
    }

    void osobaWniosku(const xmlNode *n)
    {
        const auto nazwaZ = [&](const char *a, QString &pole) {
            if (::czytaj(n, a, pole))
                pole = wlasna(pole);
        };
        ::czytaj(n, "kod", w.kod);
        ::czytaj(n, "pesel", w.pesel);
        nazwaZ("nazwisko", w.nazwisko);
        nazwaZ("imiona", w.imiona);
        // The profile variant takes only code, PESEL, surname and given names; the other variant
        // also reads imie, which overrides imiona when both are present, and nr_prawa, which
        // overrides pr_zawod.
        if (profil)
            return;
        nazwaZ("imie", w.imiona);
        ::czytaj(n, "pr_zawod", w.nrPrawa);
        ::czytaj(n, "nr_prawa", w.nrPrawa);
    }

    void wniosek(const xmlNode *wn)
    {
        czytajLiczbe(wn, "id", w.id);
        for (const xmlNode *n : elementy(wn)) {
            if (nazwa(n, "umowa_up")) {
                ::czytaj(n, "regon", w.regon);
                if (!profil)
                    ::czytaj(n, "nazwa", w.nazwa);
            } else if (nazwa(n, "swiadczeniodawca") && !profil) {
                ::czytaj(n, "ipu", w.regon);
                ::czytaj(n, "nazwa", w.nazwa);
            } else if (nazwa(n, "swiad") && !profil) {
                ::czytaj(n, "nazwa", w.nazwa);
            } else if (nazwa(n, "lekarz") || nazwa(n, "personel")) {
                osobaWniosku(n);
            } else if (nazwa(n, "bloczki")) {
                // In the profile variant booklets carry no person.
                _Bloczek b = nowyBloczek(!profil);
                czytajLiczbe(n, "lp_bloczka", b.lp);
                ::czytaj(n, "nr_recepty_od", b.nrOd);
                ::czytaj(n, "nr_recepty_do", b.nrDo);
                czytajLiczbe(n, "liczba_recept", b.liczba);
                w.bloczki << b;
            }
        }
    }

    // A booklet of the listed numbers; none without numbers.
    void bloczekListy(int lp, const QStringList &numery, bool nazwyWlasne)
    {
        if (numery.isEmpty())
            return;
        _Bloczek b = nowyBloczek(!profil);
        if (nazwyWlasne) {
            b.nazwisko = PlikNumerow::NazwaWlasna(b.nazwisko);
            b.imiona = PlikNumerow::NazwaWlasna(b.imiona);
        }
        b.lp = lp;
        b.numery = numery;
        // The range ends are the first and last numbers in file order, not the smallest and
        // largest; liczba is their count, e.g. three numbers give 3.
        b.nrOd = numery.first();
        b.nrDo = numery.last();
        b.liczba = int(numery.size());
        w.bloczki << b;
    }

    void osoba(const xmlNode *n)
    {
        const auto nazwaZ = [&](const char *a, QString &pole) {
            if (::czytaj(n, a, pole))
                pole = wlasna(pole);
        };
        ::czytaj(n, "pr_zawod", w.nrPrawa);
        ::czytaj(n, "nr_prawa", w.nrPrawa);
        ::czytaj(n, "pesel", w.pesel);
        // imie_nazw is read before nazwisko, so a separate nazwisko overrides it; likewise imiona
        // overrides imie.
        nazwaZ("imie_nazw", w.nazwisko);
        nazwaZ("imie", w.imiona);
        nazwaZ("imiona", w.imiona);
        nazwaZ("nazwisko", w.nazwisko);
        const QList<xmlNode *> dzieci = elementy(n);
        // Format 2 gives one booklet, lp 1, made of the text of every n child; other children are
        // skipped.
        if (w.format == 2) {
            QStringList numery;
            for (const xmlNode *d : dzieci)
                if (nazwa(d, "n"))
                    numery << CzytanieXml::Tekst(d->children);
            bloczekListy(1, numery, false);
        } else if (w.format == 3) {
            // Each pula child becomes a booklet whose lp is its position among all the person's
            // child elements plus one, e.g. a pula that is the second child gets lp 2 even when it
            // is the only pula; every child element of a pula counts as a number, whatever its
            // name.
            for (int i = 0; i < dzieci.size(); ++i) {
                if (!nazwa(dzieci.at(i), "pula"))
                    continue;
                QStringList numery;
                for (const xmlNode *d : elementy(dzieci.at(i)))
                    numery << CzytanieXml::Tekst(d->children);
                bloczekListy(i + 1, numery, !profil);
            }
        }
    }

    void formaty123()
    {
        // The root's wniosek and top-level lekarz or personel elements are read in document order,
        // all writing into the same request.
        for (const xmlNode *n : elementy(korzen)) {
            if (nazwa(n, "wniosek"))
                wniosek(n);
            if (nazwa(n, "lekarz") || nazwa(n, "personel"))
                osoba(n);
        }
    }

    _Wniosek &w;
    SL_Miejsca &miejsca;
    const bool profil;
    const xmlNode *korzen = nullptr;
};

const QString kNieXml = QStringLiteral("Plik nie jest w formacie XML!");

} // namespace

Rezultat<> PlikNumerow::CzytajPlikNumerow(const QString &plik, _Wniosek &wniosek, SL_Miejsca &miejsca, Wariant wariant)
{
    // The caller's request is emptied first, so any failure leaves it empty.
    wniosek.Wyczysc();
    const Rezultat<CzytanieXml::Dokument> dok = CzytanieXml::WczytajPlik(plik);
    if (!dok)
        return Rezultat<>::Blad(dok.blad());
    // The loader succeeded but produced no document.
    if (!*dok)
        return Rezultat<>::Blad(kNieXml);
    _Wniosek nowy;
    // Format 4 clears the places, so it works on a copy and the caller's list changes only on
    // success.
    SL_Miejsca noweMiejsca = miejsca;
    try {
        Czytnik czytnik(nowy, noweMiejsca, wariant);
        if (QString komunikat; !czytnik.czytaj(dok->get(), komunikat)) {
            // Only the layout number reaches the caller on this failure.
            wniosek.format = nowy.format;
            return Rezultat<>::Blad(komunikat);
        }
    } catch (const BladLiczby &b) {
        return Rezultat<>::Blad(QStringLiteral("'%1' nie jest prawidłową liczbą całkowitą.").arg(b.wartosc));
    }
    wniosek = nowy;
    miejsca = noweMiejsca;
    return {};
}

void PlikNumerow::OpiszBloczki(_Wniosek &w, const SL_Miejsca &miejsca)
{
    // Joins street, house and flat with single spaces and trims only the ends, e.g. "Polna", "5",
    // "" gives "Polna 5".
    const auto ulica = [](const QString &u, const QString &dom, const QString &lokal) {
        return (u + QLatin1Char(' ') + dom + QLatin1Char(' ') + lokal).trimmed();
    };
    for (_Bloczek &b : w.bloczki) {
        QString regon;
        QString nazwa;
        QString miejscowosc;
        QString kodPoczt;
        // A booklet without a place code describes the provider from the request and is never pro
        // auctore. One with a code takes its address from its place and the person's name as its
        // name, and is pro auctore when the place has typ 1.
        if (b.kodMiejsca.isEmpty()) {
            regon = w.regonSwiadczeniodawcy;
            b.ulica = ulica(w.ulica, w.nrDomu, w.nrLokalu);
            nazwa = w.nazwa;
            miejscowosc = w.miejscowosc;
            kodPoczt = w.kodPoczt;
            b.proAuctore = false;
        } else {
            const SL_Miejsce m = miejsca.Znajdz(b.kodMiejsca);
            regon = m.regon;
            b.ulica = ulica(m.ulica, m.nrDomu, m.nrLokalu);
            nazwa = w.imiona + QLatin1Char(' ') + w.nazwisko;
            miejscowosc = m.miejscowosc;
            kodPoczt = m.kodPoczt;
            b.proAuctore = m.typ == 1;
        }
        b.opis = QStringLiteral("<b>") + nazwa + QStringLiteral("</b>\r\n") + b.ulica + QStringLiteral("\r\n")
                 + kodPoczt + QLatin1Char(' ') + miejscowosc;
        b.nazwa = nazwa;
        b.regon = regon;
        b.adres = miejscowosc + QStringLiteral(", ") + b.ulica;
        b.miejscowosc = kodPoczt + QLatin1Char(' ') + miejscowosc;
        // The REGON line is added to opis only when there is a REGON.
        if (!regon.isEmpty()) {
            b.regonOpis = QStringLiteral("REGON: ") + regon;
            b.opis += QStringLiteral("\r\n") + b.regonOpis;
        }
    }
}

QString PlikNumerow::NazwaWlasna(const QString &tekst)
{
    QString wynik = Teksty::Przytnij(tekst);
    // Starts true so the first letter is capitalised, e.g. "KOWALSKA-NOWAK anna" becomes
    // "Kowalska-Nowak Anna".
    bool wielka = true;
    for (QChar &c : wynik) {
        const bool odstep = c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
                            || c == QLatin1Char('\v') || c == QLatin1Char('\f') || c == QLatin1Char('\r');
        if (odstep || c == QLatin1Char('-')) {
            wielka = true;
        } else if (wielka) {
            // Characters without case, such as digits, leave the flag set, so "3maja" becomes
            // "3Maja"; only a cased letter clears it.
            if (c.toUpper() != c.toLower()) {
                c = c.toUpper();
                wielka = false;
            }
        } else {
            c = c.toLower();
        }
    }
    return wynik;
}

QString PlikNumerow::KodPocztowy(const QString &kod)
{
    // Only a value of exactly five characters gets the dash, whatever they are; "00-950" or "0095"
    // pass through unchanged.
    return kod.size() == 5 ? kod.left(2) + QLatin1Char('-') + kod.mid(2) : kod;
}
