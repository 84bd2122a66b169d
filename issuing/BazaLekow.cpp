/*
 * Keeps the state of the drug base dialog: the filter, the device-only or food-only mode, the
 * sorted result list and the chosen drug. ZmianaFiltru searches the own base, or else the drug
 * register and the refund list, gathering a message for each base that could not be searched. Only
 * after all searches does it clear the list and read the rows back, own rows or register rows,
 * then refund rows, each inserted at its sorted place under a row limit that the sources share.
 * Editing and deleting are allowed only for own-base rows while the own filter is on. A delete
 * remembers a neighbour's id, and the next refill reports that row for selection.
 */
#include "issuing/BazaLekow.h"

#include "common/Przytnij.h"
#include "data/BazaLekowSzukaj.h"
#include "data/Globals.h"
#include "data/KomunikatBazy.h"
#include "data/LekiWlasneWBazie.h"
#include "data/PodzialOpakowania.h"
#include "data/Polaczenie.h"
#include "data/PolskieSortowanie.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"

#include <algorithm>

namespace {

// "Brak aktualnej bazy: <name>." with the reason under it: why the search of an open base failed,
// or why the base, left closed, did not open. A base closed on purpose (for a download) has none.
QString komunikatBrakuBazy(const QString &baza, const Polaczenie &polaczenie, const Rezultat<> &szukanie)
{
    const QString komunikat = QStringLiteral("Brak aktualnej bazy: ") + baza + QLatin1Char('.');
    // With the base connected the reason is the search error, otherwise the open error: base "B",
    // connected, search error "E" gives "Brak aktualnej bazy: B." then "E" on the next line.
    const QString powod = polaczenie.polaczona() ? szukanie.blad() : polaczenie.bladOtwarcia();
    // With an empty reason only the first line is returned.
    return powod.isEmpty() ? komunikat : komunikat + QLatin1Char('\n') + powod;
}

const QString kWlasna = QStringLiteral("Własna");
const QString kBladWlasnej = QStringLiteral("Nie można przeszukać własnej bazy leków.");

void podzielOpakowanie(wrLekDane &lek)
{
    // Fills the size and its unit from the package text.
    const PodzialOpakowania podzial = PodzialOpakowania::Podziel(lek.opakowanie);
    lek.wielkosc = podzial.wielkosc;
    lek.jednostkaWielkosci = podzial.jednostka;
}

QString Pole(const Zapytanie &q, const char *nazwa)
{
    return q.tekst(QLatin1String(nazwa));
}

// The sort key of a result: name and EAN, compared without case in Polish order.
int Porownaj(const wrLekDane &a, const wrLekDane &b)
{
    // Name and EAN are joined with no separator and compared as UTF-8 bytes.
    const QByteArray ka = (a.nazwa + a.ean).toUtf8();
    const QByteArray kb = (b.nazwa + b.ean).toUtf8();
    return PolskieSortowanie::porownaj(ka.constData(), int(ka.size()), kb.constData(), int(kb.size()));
}

} // namespace

void BazaLekow::UstawTrybWyboru(bool wybor, int typ)
{
    // Type 1 limits to medical devices, 2 to special foods, and any other value to neither.
    TylkoWyroby = typ == 1;
    TylkoSrodkiSpozywcze = typ == 2;
    // A new mode drops the chosen drug and unblocks the filter.
    WybranyLek.reset();
    BlokadaFiltru = false;
    TrybWyboru = wybor;
    PrzyciskWyboruWidoczny = wybor;
    Tytul = QStringLiteral("Baza leków");
    if (typ == 1) {
        Tytul = QStringLiteral("Baza leków - [tylko wyroby medyczne]");
    } else if (typ == 2) {
        Tytul = QStringLiteral("Baza leków - [tylko środki spożywcze specjalnego przeznaczenia żywieniowego - ŚSSPŻ]");
    }
}

bool BazaLekow::ZmieniaTyp(int typ) const
{
    // True when typ asks for a mode other than the current one: type 0 in device mode gives true,
    // type 0 in plain mode gives false.
    switch (typ) {
    case 1:
        return !TylkoWyroby;
    case 2:
        return !TylkoSrodkiSpozywcze;
    default:
        return TylkoWyroby || TylkoSrodkiSpozywcze;
    }
}

bool BazaLekow::PokazFiltrOdplatnosci() const
{
    // A visible, checked refund-only filter shows the payment filter, the own base hides it, and
    // otherwise it shows only in device or food mode.
    if (filtr.tylkoRefundacjaWidoczna && filtr.tylkoRefundacja) {
        return true;
    }
    if (filtr.wlasnaWidoczna && filtr.wlasna) {
        return false;
    }
    return TylkoWyroby || TylkoSrodkiSpozywcze;
}

void BazaLekow::WyczyscWyniki()
{
    ListaWynikow.clear();
}

bool BazaLekow::Wybierz(int indeks)
{
    std::optional<wrLekDane> lek = Rekord(indeks);
    if (!lek) {
        return false;
    }
    WybranyLek = std::move(lek);
    return true;
}

std::optional<wrLekDane> BazaLekow::Rekord(int indeks) const
{
    // Negative or past-the-end indexes give no row.
    if (indeks < 0 || indeks >= ListaWynikow.size()) {
        return std::nullopt;
    }
    return ListaWynikow.at(indeks);
}

BazaLekow::StanWlasnej BazaLekow::StanPrzelacznikaWlasnej(bool wlasna)
{
    StanWlasnej stan;
    stan.przepiszWidoczny = !wlasna;
    stan.grupaWlaczona = wlasna;
    stan.dodaj = wlasna;
    stan.usun = wlasna;
    // Editing is enabled exactly when deleting is.
    stan.edytuj = stan.usun;
    stan.tylkoRefundacjaWidoczna = !wlasna;
    return stan;
}

BazaLekow::Szczegoly BazaLekow::SzczegolyWiersza(int indeks) const
{
    Szczegoly szczegoly;
    const std::optional<wrLekDane> lek = Rekord(indeks);
    // An index with no row gives default details.
    if (!lek) {
        return szczegoly;
    }
    szczegoly.grupa = lek->grupaLimitowa;
    szczegoly.zakres = QStringLiteral("Odpłatność: ") + lek->odplatnosc + QStringLiteral("\n\n") + lek->zakres;
    // The details show only for rows whose base code is a refund code.
    szczegoly.widoczny = JestKodemRefundacji(lek->baza);
    return szczegoly;
}

std::optional<int> BazaLekow::IdDoEdycji(int indeks) const
{
    const std::optional<wrLekDane> lek = Rekord(indeks);
    // Only own-base rows can be edited, and only while the own filter is on.
    if (!lek || !filtr.wlasna || lek->baza != kWlasna) {
        return std::nullopt;
    }
    return lek->id;
}

std::optional<BazaLekow::Usuwany> BazaLekow::DoUsuniecia(int indeks) const
{
    const std::optional<wrLekDane> lek = Rekord(indeks);
    if (!lek || !filtr.wlasna || lek->baza != kWlasna) {
        return std::nullopt;
    }
    Usuwany usuwany;
    usuwany.id = lek->id;
    usuwany.nazwa = lek->nazwa;
    // The neighbour to select after the delete is the row above; for the first row it is the row
    // below, and for a lone row it stays at its default.
    if (indeks > 0) {
        usuwany.idSasiada = ListaWynikow.at(indeks - 1).id;
    } else if (indeks + 1 < ListaWynikow.size()) {
        usuwany.idSasiada = ListaWynikow.at(indeks + 1).id;
    }
    return usuwany;
}

QString BazaLekow::PytanieOUsuniecie(const QString &nazwa)
{
    return QStringLiteral("Czy chcesz usunąć wybrany lek [") + nazwa + QStringLiteral("]?");
}

Rezultat<> BazaLekow::Usun(TDataModuleFak &dm, const Usuwany &usuwany)
{
    // On failure the id to select is left as it was.
    if (Rezultat<> usunieto = LekiWlasneWBazie::Usun(dm, usuwany.id); !usunieto)
        return usunieto;
    // Read by the next ZmianaFiltru to find the row to select.
    IdDoZaznaczenia = usuwany.idSasiada;
    return {};
}

QString BazaLekow::TekstPomocy()
{
    return QStringLiteral(
        "1) Podczas wpisywania nazwy leku wciśnij klawisz ENTER, aby zatwierdzić filtr i wyświetlić wyniki.\n\n"
        "2) Wyświetlany jest tylko pierwszy tysiąc wyników spełniających zadany filtr.\n\n"
        "3) Wstaw na początku znak % aby szukać leków, które zawierają w nazwie wprowadzany tekst (np. %immun).");
}

QString BazaLekow::OdmowaModyfikacji()
{
    return QStringLiteral("Modyfikować można tylko własną bazę leków!");
}

// Splits on whitespace, with quotes grouping: ab "c d" "e""f" gives ab, c d and e"f; text right
// after a closing quote starts a new word, and "" alone gives an empty word.
QStringList BazaLekow::Slowa(const QString &tekst)
{
    QStringList slowa;
    qsizetype i = 0;
    const qsizetype n = tekst.size();
    while (i < n && Teksty::Odstep(tekst.at(i))) {
        ++i;
    }
    while (i < n) {
        QString slowo;
        if (tekst.at(i) == QLatin1Char('"')) {
            // A quoted run; "" inside stands for one quote, a missing end takes the rest.
            ++i;
            while (i < n) {
                if (tekst.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && tekst.at(i + 1) == QLatin1Char('"')) {
                        slowo += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                slowo += tekst.at(i++);
            }
        } else {
            const qsizetype poczatek = i;
            while (i < n && !Teksty::Odstep(tekst.at(i))) {
                ++i;
            }
            slowo = tekst.mid(poczatek, i - poczatek);
        }
        slowa << slowo;
        while (i < n && Teksty::Odstep(tekst.at(i))) {
            ++i;
        }
    }
    return slowa;
}

QStringList BazaLekow::Czesci(const QString &tekst)
{
    // Separators between parts; runs of them are skipped, so no empty parts come out.
    auto bialy = [](QChar c) { return c == QLatin1Char('#') || c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    auto separator = [](QChar c) {
        return c == QLatin1Char('#') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\'')
               || c == QLatin1Char('"');
    };
    QStringList czesci;
    const qsizetype n = tekst.size();
    qsizetype ogon = 0;
    QChar cudzyslow;
    while (ogon < n) {
        while (ogon < n && bialy(tekst.at(ogon))) {
            ++ogon;
        }
        const qsizetype glowa = ogon;
        while (ogon < n) {
            const QChar c = tekst.at(ogon);
            const bool wCudzyslowie = !cudzyslow.isNull();
            // Inside quotes only the matching quote stops the scan, so # and line breaks there
            // stay in the part.
            if (wCudzyslowie ? c != cudzyslow : !separator(c)) {
                ++ogon;
                continue;
            }
            if (c != QLatin1Char('\'') && c != QLatin1Char('"')) {
                break;
            }
            // Quote characters open and close a quoted run and stay in the part.
            cudzyslow = cudzyslow == c ? QChar() : (cudzyslow.isNull() ? c : cudzyslow);
            ++ogon;
        }
        // Example: a#'b#c'#d gives a, 'b#c' and d.
        if (ogon > glowa) {
            czesci << tekst.mid(glowa, ogon - glowa);
        }
        // Steps over the separator that ended the part.
        ++ogon;
    }
    return czesci;
}

void BazaLekow::PodzielNazweRefundacji(const QString &nazwa, wrLekDane &lek)
{
    QString tekst = nazwa;
    // Only a comma followed by a space splits the name; a bare comma stays inside a part.
    tekst.replace(QStringLiteral(", "), QStringLiteral("#"));
    const QStringList czesci = Czesci(tekst);
    lek.nazwa = nazwa;
    // With two parts or fewer, the whole text stays the name and the form and dose are left
    // untouched.
    if (czesci.size() <= 2) {
        return;
    }
    lek.nazwa = Teksty::Przytnij(czesci.at(0));
    lek.postac = Teksty::Przytnij(czesci.at(1));
    lek.dawka = Teksty::Przytnij(czesci.at(2));
    // Later parts join the dose untrimmed with a bare comma: "N, tabl., 500 mg, 30 szt." gives the
    // dose "500 mg,30 szt.".
    for (int i = 3; i < czesci.size(); ++i) {
        lek.dawka += QLatin1Char(',') + czesci.at(i);
    }
}

void BazaLekow::Dodaj(const wrLekDane &lek)
{
    // Before every equal key, so that a later row with the same name and EAN comes first.
    const auto miejsce =
        std::lower_bound(ListaWynikow.begin(), ListaWynikow.end(), lek, [](const wrLekDane &a, const wrLekDane &b) {
            return Porownaj(a, b) < 0;
        });
    ListaWynikow.insert(miejsce, lek);
}

void BazaLekow::WczytajWlasne(Zapytanie &q, int limit)
{
    // Stops when the list, shared by every source, holds limit + 1 rows, so with limit 200 at most
    // 201 rows are read.
    for (; !q.eof() && ListaWynikow.size() <= limit; q.next()) {
        wrLekDane lek;
        // A row with no id gets -1.
        lek.id = q.liczba(QStringLiteral("idbl"), -1);
        lek.baza = kWlasna;
        lek.ean = Pole(q, "ean");
        lek.nazwa = Pole(q, "nazwa");
        lek.postac = Pole(q, "Postac");
        lek.dawka = Pole(q, "Dawka");
        lek.opakowanie = Pole(q, "IloscWOpakowaniu");
        lek.odplatnosc = Pole(q, "odplatnosc");
        lek.receptura = q.logiczna(QStringLiteral("receptura"));
        lek.grupa = Pole(q, "grupa");
        lek.dawkowanie = Pole(q, "Dawakowanie");
        lek.ilosc = Pole(q, "Ilosc");
        lek.tresc = Pole(q, "Tresc");
        podzielOpakowanie(lek);
        Dodaj(lek);
    }
}

void BazaLekow::WczytajRejestr(Zapytanie &q, int limit)
{
    // The optional column is looked up once, not per row.
    const bool maPodmiot = q.maPole(QStringLiteral("podmiot"));
    for (; !q.eof() && ListaWynikow.size() <= limit; q.next()) {
        wrLekDane lek;
        lek.baza = QStringLiteral("Rejestr leków");
        lek.ean = Pole(q, "ean");
        lek.nazwa = Pole(q, "nazwa");
        lek.postac = Pole(q, "postac");
        lek.dawka = Pole(q, "moc");
        lek.substancja = Pole(q, "substancja");
        lek.wielkosc = Pole(q, "wielkosc");
        lek.jednostkaWielkosci = Pole(q, "jednostkawielkosci");
        lek.opakowanie = Pole(q, "opakowanie");
        lek.dostepnosc = Pole(q, "dostepnosc");
        lek.podmiot = maPodmiot ? Pole(q, "podmiot") : QString();
        // Register rows carry no payment level, so they show "-".
        lek.odplatnosc = QStringLiteral("-");
        Dodaj(lek);
    }
}

void BazaLekow::WczytajRefundacje(Zapytanie &q, int limit)
{
    const bool maPodmiot = q.maPole(QStringLiteral("podmiot"));
    // Refund rows fill only the room the register rows left under the shared limit.
    for (; !q.eof() && ListaWynikow.size() <= limit; q.next()) {
        wrLekDane lek;
        // The base code read here is what SzczegolyWiersza tests with JestKodemRefundacji.
        lek.baza = Pole(q, "typ");
        lek.ean = Pole(q, "ean");
        PodzielNazweRefundacji(Pole(q, "nazwa"), lek);
        lek.substancja = Pole(q, "sc");
        lek.opakowanie = Pole(q, "opakowanie");
        lek.odplatnosc = Pole(q, "odplatnosc");
        lek.podmiot = maPodmiot ? Pole(q, "podmiot") : QString();
        lek.doplata = Pole(q, "doplata");
        lek.grupaLimitowa = Pole(q, "grupa");
        lek.zakres = Pole(q, "zakres");
        podzielOpakowanie(lek);
        Dodaj(lek);
    }
}

BazaLekow::Wynik BazaLekow::ZmianaFiltru(TDataModuleFak &dm, bool wylaczBLR)
{
    Wynik wynik;
    // A blocked filter returns at once, without searching or marking the result done.
    if (BlokadaFiltru) {
        return wynik;
    }
    wynik.pokazFiltrOdplatnosci = PokazFiltrOdplatnosci();
    bool ok = false;
    // The limit comes from the trimmed text, so " 500 " gives 500; text that is not a number gives
    // 200.
    int limit = filtr.pokazRekordy.trimmed().toInt(&ok);
    if (!ok) {
        limit = 200;
    }
    SlowaFiltru = Slowa(filtr.nazwa);

    const bool wlasna = filtr.wlasna;
    Zapytanie rejestr;
    Zapytanie refundacja;
    Zapytanie wlasne;
    // The register is searched only in plain mode, with neither the own base nor refund-only
    // chosen.
    const bool szukajRejestru = !wlasna && !TylkoWyroby && !TylkoSrodkiSpozywcze && !filtr.tylkoRefundacja;
    bool rejestrOtwarty = false;
    if (szukajRejestru) {
        const Rezultat<> szukanie = BazaLekowSzukaj::Rejestr(dm.ADOLeki, SlowaFiltru, limit, rejestr);
        rejestrOtwarty = szukanie.ok();
        // A register failure is only reported; the refund search still runs.
        if (!rejestrOtwarty) {
            wynik.komunikaty << komunikatBrakuBazy(QStringLiteral("Rejestr leków"), dm.ADOLeki, szukanie);
        }
    }
    if (wlasna) {
        if (const Rezultat<> szukanie = BazaLekowSzukaj::Wlasna(dm.ADOBaza, SlowaFiltru, filtr.grupa, wlasne);
            !szukanie) {
            wynik.bladWlasnej = KomunikatZPowodem(kBladWlasnej, szukanie.blad());
            // Returns before the list is cleared, so the previous results stay and the result is
            // not marked done.
            return wynik;
        }
    }
    bool refundacjaOtwarta = false;
    if (!wylaczBLR && !wlasna) {
        // An empty code leaves the refund search unlimited by kind in plain mode.
        const QString typ = TylkoWyroby ? KodRefundacjiRW() : TylkoSrodkiSpozywcze ? KodRefundacjiRS() : QString();
        const Rezultat<> szukanie =
            BazaLekowSzukaj::Refundacja(dm.ADOLekiRefundacja, SlowaFiltru, typ, filtr.odplatnosc, limit, refundacja);
        refundacjaOtwarta = szukanie.ok();
        if (!refundacjaOtwarta) {
            wynik.komunikaty << komunikatBrakuBazy(QStringLiteral("Leki refundowane"), dm.ADOLekiRefundacja, szukanie);
        }
    }

    wynik.dodaj = wlasna;
    // Delete and edit are offered only when the own-base query returned rows.
    wynik.usun = wlasna && !wlasne.isEmpty();
    wynik.edytuj = wynik.usun;
    // Cleared only after every search has run, so a failed own-base search never empties the list.
    WyczyscWyniki();
    if (wlasna) {
        WczytajWlasne(wlasne, limit);
    }
    if (rejestrOtwarty) {
        WczytajRejestr(rejestr, limit);
    }
    if (refundacjaOtwarta) {
        WczytajRefundacje(refundacja, limit);
    }
    // The row found here is the one whose id a delete remembered.
    if (IdDoZaznaczenia != -1) {
        for (int i = 0; i < ListaWynikow.size(); ++i) {
            if (ListaWynikow.at(i).id == IdDoZaznaczenia) {
                wynik.wierszDoZaznaczenia = i;
                break;
            }
        }
    }
    wynik.wykonano = true;
    return wynik;
}

Rezultat<QStringList> BazaLekow::GrupyLekow(TDataModuleFak &dm)
{
    return dm.ListaGrupLekow();
}
