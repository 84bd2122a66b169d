// Sets of blank prescription forms (ZESTAWY_RECEPT).
#include "data/ZestawyReceptWBazie.h"

#include "data/TDataModuleFak.h"

#include "common/Clock.h"
#include "common/Przytnij.h"
#include "data/DaneRecepty.h"
#include "data/KomunikatBazy.h"
#include "data/Transakcja.h"

#include <algorithm>

namespace {

// A number of a set reduced to what identifies it: the carried digits with the kind, and the
// serial. Numbers come as 22 characters or in the 19/20-character form without the prefix.
struct NumerZestawu {
    // Holds characters 1–6 and 19 of the short form. The two leading characters of a 22-character
    // number are not kept and never compared.
    QString prefiks;
    qint64 seryjny = -1; // -1: not a number of that form; compared as text then
    // The full text as given, untrimmed, used for the exact-text comparisons.
    QString tekst;
};

NumerZestawu rozlozNumer(const QString &numer)
{
    NumerZestawu n;
    n.tekst = numer;
    // A 22-character number loses its first two characters, and any other length is used as it is.
    const QString krotki = numer.size() == 22 ? numer.mid(2) : numer;
    bool ok = false;
    // A text shorter than 19 characters, or a 12-character slice that does not convert, leaves
    // seryjny at -1.
    const qint64 seryjny = krotki.size() >= 19 ? krotki.mid(6, 12).toLongLong(&ok) : 0;
    if (ok) {
        n.prefiks = krotki.left(6) + krotki.mid(18, 1);
        n.seryjny = seryjny;
    }
    return n;
}

struct Zestaw {
    bool zakres = true;
    NumerZestawu pierwszy, ostatni;
    QList<NumerZestawu> lista;

    // In a list, a member matches by equal text or, when that member has a serial, by equal series
    // and serial. In a range, if any of the three numbers has no serial, only equality with an
    // end's text counts; otherwise it is the closed interval of serials in the first number's
    // series.
    bool zawiera(const NumerZestawu &n) const
    {
        if (!zakres) {
            for (const NumerZestawu &m : lista)
                if (m.tekst == n.tekst || (m.seryjny >= 0 && m.prefiks == n.prefiks && m.seryjny == n.seryjny))
                    return true;
            return false;
        }
        if (n.seryjny < 0 || pierwszy.seryjny < 0 || ostatni.seryjny < 0)
            return n.tekst == pierwszy.tekst || n.tekst == ostatni.tekst;
        return n.prefiks == pierwszy.prefiks && n.seryjny >= pierwszy.seryjny && n.seryjny <= ostatni.seryjny;
    }

    bool nakladaSie(const Zestaw &inny) const
    {
        // Any shared end text counts as an overlap before the form of either set is looked at.
        if (pierwszy.tekst == inny.pierwszy.tekst || pierwszy.tekst == inny.ostatni.tekst
            || ostatni.tekst == inny.pierwszy.tekst || ostatni.tekst == inny.ostatni.tekst)
            return true;
        // A list overlaps when any of its members lies in the other set; a range paired with a
        // list is turned around into this case.
        if (!zakres)
            return std::any_of(lista.begin(), lista.end(), [&](const NumerZestawu &n) { return inny.zawiera(n); });
        if (!inny.zakres)
            return inny.nakladaSie(*this);
        // Two ranges overlap when one holds an end of the other, or when this one holds the
        // other's start, which also covers the other lying wholly inside this one.
        return inny.zawiera(pierwszy) || inny.zawiera(ostatni) || zawiera(inny.pierwszy);
    }
};

Zestaw zestaw(const QString &start, const QString &koniec, bool zakres, const QStringList &lista)
{
    Zestaw z;
    z.zakres = zakres;
    z.pierwszy = rozlozNumer(start);
    z.ostatni = rozlozNumer(koniec);
    for (const QString &n : lista)
        z.lista << rozlozNumer(n);
    return z;
}

// The text WczytajZeStanem compares against to tell a deleted row from other failures.
const QString kZestawUsuniety = QStringLiteral("Zestaw recept został usunięty z bazy danych.");

QStringList podzielListe(const QString &tekst)
{
    // An empty text gives an empty list, not a list with one empty item.
    return tekst.isEmpty() ? QStringList() : tekst.split(QLatin1Char(','));
}

} // namespace

namespace ZestawyReceptWBazie {

// Maps columns to the set's fields. Every entry carries the read flag, and the section flags pick
// the columns an update writes; idz, data_wpr and recepty_ilosc carry only the read flag.
const Mapa &mapa()
{
    using Z = _DaneRecepty;
    constexpr unsigned o = Mapa::Odczyt;
    static const Mapa m = {
        {"idz", &Z::idz, o},
        {"data_wpr", &Z::data_wpr, o},
        {"sw_p", &Z::sw_p, o | Swiadczeniodawca},
        {"sw_logo", &Z::sw_logo, o | Swiadczeniodawca},
        {"sw_skrot", &Z::sw_skrot, o | Swiadczeniodawca},
        {"sw_nazwa", &Z::sw_nazwa, o | Swiadczeniodawca},
        {"sw_linia1", &Z::sw_linia1, o | Swiadczeniodawca},
        {"sw_linia2", &Z::sw_linia2, o | Swiadczeniodawca},
        {"sw_linia3", &Z::sw_linia3, o | Swiadczeniodawca},
        {"sw_linia4", &Z::sw_linia4, o | Swiadczeniodawca},
        {"sw_linia5", &Z::sw_linia5, o | Swiadczeniodawca},
        {"sw_linia6", &Z::sw_linia6, o | Swiadczeniodawca},
        {"DANE_SW_RTF", &Z::DANE_SW_RTF, o | Swiadczeniodawca},
        {"sw_regon", &Z::sw_regon, o | Swiadczeniodawca},
        {"sw_drukuj", &Z::sw_drukuj, o | Swiadczeniodawca, Mapa::Rodzaj::TakGdyJeden},
        {"sw_drukuj_kodnfz", &Z::sw_drukuj_kodnfz, o | Swiadczeniodawca},
        {"PacjentDane", &Z::PacjentDane, o | Pacjent},
        {"PacjentUlica", &Z::PacjentUlica, o | Pacjent},
        {"PacjentAdres", &Z::PacjentAdres, o | Pacjent},
        {"PacjentPESEL", &Z::PacjentPESEL, o | Pacjent},
        {"PacjentAdnotacja", &Z::PacjentAdnotacja, o | Pacjent},
        {"lek_nazwa", &Z::lek_nazwa, o | Lekarz},
        {"lek_pwz", &Z::lek_pwz, o | Lekarz},
        {"lek_telefon", &Z::lek_telefon, o | Lekarz},
        {"lek_pwzkod", &Z::lek_pwzkod, o | Lekarz},
        {"lek_drukuj", &Z::lek_drukuj, o | Lekarz, Mapa::Rodzaj::TakGdyJeden},
        {"recepty_start", &Z::recepty_start, o | Numery},
        {"recepty_end", &Z::recepty_end, o | Numery},
        {"recepty_puste", &Z::recepty_puste, o | Numery},
        {"recepty_zakres", &Z::recepty_zakres, o | Numery, Mapa::Rodzaj::TakGdyJeden},
        {"recepty_ilosc", &Z::recepty_ilosc, o},
        {"druk", &Z::druk, o | Druk, Mapa::Rodzaj::TakGdyJeden},
        {"data_druk", &Z::data_druk, o | Druk},
    };
    return m;
}

} // namespace ZestawyReceptWBazie

namespace {

using ZestawyReceptWBazie::Mapa;

// The columns of the sections the flags choose, beside those the mapping writes as they are:
// the REGON flag as 1 or 2, the speciality moved to lek_spec_long, the count and the list.
struct Zmiana {
    // The section flags passed to the map's update.
    unsigned maska = 0;
    QStringList kolumny;
    QVariantList wartosci;

    // Keeps each column name and its value at the same index, in the order the update's
    // placeholders take them.
    void dodaj(const char *kolumna, const QVariant &wartosc)
    {
        kolumny << QString::fromLatin1(kolumna);
        wartosci << wartosc;
    }
};

// Chooses sections from the flags. status is always written as 1, while Druk and an empty uwagi
// are written only for a new row.
Zmiana zmianaSekcji(const _DaneRecepty &z, bool nowy, bool zachowaj, bool numery, bool swiadczeniodawca, bool lekarz)
{
    using namespace ZestawyReceptWBazie;
    Zmiana zm;
    if (swiadczeniodawca) {
        zm.maska |= Swiadczeniodawca;
        // The REGON flag is stored as 1 for yes and 2 for no; when reading, WczytajZestawRecept
        // takes any other value as sw_drukuj.
        zm.dodaj("sw_drukuj_regon", z.sw_drukuj_regon ? 1 : 2);
    }
    // The patient section is written only when the provider and doctor sections both are.
    if (swiadczeniodawca && lekarz)
        zm.maska |= Pacjent;
    if (lekarz) {
        zm.maska |= Lekarz;
        // The speciality is written to lek_spec_long and lek_spec is emptied. Reading prefers
        // lek_spec and falls back to lek_spec_long.
        zm.dodaj("lek_spec_long", z.lek_spec);
        zm.dodaj("lek_spec", QString());
    }
    if (numery) {
        zm.maska |= Numery;
        // With zachowaj the count from the data is kept; otherwise it is the length of the list.
        zm.dodaj("recepty_ilosc", zachowaj ? z.recepty_ilosc : int(z.recepty_lista.size()));
        // A range set stores an empty list.
        zm.dodaj("recepty_lista", z.recepty_zakres ? QString() : z.recepty_lista.join(QLatin1Char(',')));
    }
    zm.dodaj("status", 1);
    // A stored set's printed mark, its date and a print run's own mark in uwagi are the print run's
    // (OznaczeniaZestawowWBazie): no save of a stored set writes them, so none clears a print.
    if (nowy) {
        zm.maska |= Druk;
        zm.dodaj("uwagi", QString());
    }
    return zm;
}

} // namespace

// True when any stored set has either given number as its first or last number, compared as whole
// texts only. A failed query carries the database's reason.
Rezultat<bool> TDataModuleFak::ZestawReceptIstnieje(const QString &pierwszy, const QString &ostatni)
{
    Zapytanie q(&ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from ZESTAWY_RECEPT  where recepty_start =? or "
                                                "recepty_start =? or recepty_end =? or recepty_end =?"),
                                 {pierwszy, ostatni, pierwszy, ostatni});
        !r)
        return Rezultat<bool>::Blad(r.blad());
    return Rezultat<bool>(!q.isEmpty());
}

Rezultat<> TDataModuleFak::WczytajZestawRecept(int idZestawu, _DaneRecepty &z)
{
    Zapytanie q(&ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from ZESTAWY_RECEPT  where idz=?"), {idZestawu}); !r)
        return Rezultat<>::Blad(KomunikatBleduBazy(r.blad()));
    // No row gives the deleted-set message, which WczytajZeStanem matches.
    if (q.eof())
        return Rezultat<>::Blad(kZestawUsuniety);
    ZestawyReceptWBazie::mapa().czytaj(q, z);
    const int regon = q.liczba(QStringLiteral("sw_drukuj_regon"));
    // 1 means yes and 2 means no; any other stored value follows sw_drukuj.
    z.sw_drukuj_regon = regon == 1 ? true : (regon == 2 ? false : z.sw_drukuj);
    // A stored value of 0 or below becomes 1.
    z.sw_drukuj_kodnfz = std::max(1, z.sw_drukuj_kodnfz);
    z.lek_spec = Teksty::Przytnij(q.tekst(QStringLiteral("lek_spec")));
    if (z.lek_spec.isEmpty())
        z.lek_spec = Teksty::Przytnij(q.tekst(QStringLiteral("lek_spec_long")));
    z.recepty_lista = podzielListe(q.tekst(QStringLiteral("recepty_lista")));
    // Same rule as the list window: a printed set with text in uwagi is an unconfirmed print.
    z.wydrukNiepotwierdzony = z.druk && !q.tekst(QStringLiteral("uwagi")).isEmpty();
    return {};
}

// A numbered set may not share a number with a stored numbered set, nor its first or last
// number with the first or last number of any stored set; the row pominIdz (the set's own row
// when it is edited) is left out.
static Rezultat<bool> nakladaSieNaZapisany(Zapytanie &q, const _DaneRecepty &z, int pominIdz = -1)
{
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select recepty_start, recepty_end, recepty_zakres, recepty_lista, "
                                                "recepty_puste from ZESTAWY_RECEPT where idz <> ?"),
                                 {pominIdz});
        !r)
        return Rezultat<bool>::Blad(r.blad());
    const Zestaw nowy = zestaw(z.recepty_start, z.recepty_end, z.recepty_zakres, z.recepty_lista);
    for (; !q.eof(); q.next()) {
        const QString start = q.tekst(QStringLiteral("recepty_start")), koniec = q.tekst(QStringLiteral("recepty_end"));
        // A stored unnumbered set is compared by its end texts only; the new set's form plays no
        // part.
        if (q.liczba(QStringLiteral("recepty_puste")) != 0) {
            if (start == z.recepty_start || start == z.recepty_end || koniec == z.recepty_start
                || koniec == z.recepty_end)
                return Rezultat<bool>(true);
            continue;
        }
        const Zestaw zapisany = zestaw(start,
                                       koniec,
                                       q.liczba(QStringLiteral("recepty_zakres")) == 1,
                                       podzielListe(q.tekst(QStringLiteral("recepty_lista"))));
        // The first overlap ends the scan, and the rows after it are not examined.
        if (nowy.nakladaSie(zapisany))
            return Rezultat<bool>(true);
    }
    return Rezultat<bool>(false);
}

// An edit that changes a numbered set's numbers is checked like a new set; a row gone has none.
static Rezultat<bool> zmienioneNumery(Zapytanie &q, int idZestawu, const _DaneRecepty &z)
{
    // Compares the stored numbers with the edited ones. The list is compared only for a list set,
    // so a range set's list column is ignored.
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select recepty_start, recepty_end, recepty_zakres, recepty_lista "
                                                "from ZESTAWY_RECEPT where idz=?"),
                                 {idZestawu});
        !r)
        return Rezultat<bool>::Blad(r.blad());
    // A missing row reports no change, so NakladaSie skips the check for it.
    if (q.eof())
        return Rezultat<bool>(false);
    return Rezultat<bool>(
        q.tekst(QStringLiteral("recepty_start")) != z.recepty_start
        || q.tekst(QStringLiteral("recepty_end")) != z.recepty_end
        || (q.liczba(QStringLiteral("recepty_zakres")) == 1) != z.recepty_zakres
        || (!z.recepty_zakres && podzielListe(q.tekst(QStringLiteral("recepty_lista"))) != z.recepty_lista));
}

WierszTabeli ZestawyReceptWBazie::Wiersz(int idz)
{
    // Every mapped column except the key and the entry date, plus the columns written outside the
    // map, make up the row's state for WczytajZeStanem and ZapiszJesliNiezmieniony.
    QStringList kolumny;
    for (const Mapa::Kolumna &k : mapa().kolumny())
        if (k.kolumna() != QLatin1String("idz") && k.kolumna() != QLatin1String("data_wpr"))
            kolumny << k.kolumna();
    // Written beside the map's columns (zmianaSekcji); uwagi holds a print run's mark.
    kolumny << QStringLiteral("sw_drukuj_regon") << QStringLiteral("lek_spec_long") << QStringLiteral("lek_spec")
            << QStringLiteral("recepty_lista") << QStringLiteral("status") << QStringLiteral("uwagi");
    return {QStringLiteral("ZESTAWY_RECEPT"), QStringLiteral("idz"), idz, kolumny};
}

Rezultat<WczytanyWiersz<_DaneRecepty>> ZestawyReceptWBazie::WczytajZeStanem(TDataModuleFak &dm, int idz)
{
    // Wraps the set's own read into the optional form the generic loader takes, passing a failure
    // on as it is.
    const auto czytaj = [&]() -> Rezultat<std::optional<_DaneRecepty>> {
        _DaneRecepty z;
        if (const Rezultat<> r = dm.WczytajZestawRecept(idz, z); !r)
            return r.niepowodzenie();
        return std::optional<_DaneRecepty>(z);
    };
    const Rezultat<std::optional<WczytanyWiersz<_DaneRecepty>>> wczytany =
        ::WczytajZeStanem<_DaneRecepty>(dm.ADOBaza, Wiersz(idz), czytaj);
    // A failed read of the state is told as the set's own read tells it.
    if (!wczytany && wczytany.blad() != kZestawUsuniety)
        return Rezultat<WczytanyWiersz<_DaneRecepty>>::Blad(KomunikatBleduBazy(wczytany.blad()));
    // The deleted-set message is passed through unchanged, so the caller sees the same text as for
    // a missing row.
    if (!wczytany)
        return wczytany.niepowodzenie();
    // An empty optional also becomes the deleted-set message.
    if (!wczytany->has_value())
        return Rezultat<WczytanyWiersz<_DaneRecepty>>::Blad(kZestawUsuniety);
    return **wczytany;
}

QString ZestawyReceptWBazie::NiezapisanyZestaw()
{
    return QStringLiteral("Zestaw nie został zapisany do bazy danych! ");
}

Rezultat<> ZestawyReceptWBazie::NieZapisano(const QString &powod)
{
    return Rezultat<>::Blad(KomunikatZPowodem(NiezapisanyZestaw(), powod));
}

Rezultat<QString> ZestawyReceptWBazie::NakladaSie(TDataModuleFak &dm, const _DaneRecepty &z, int pominIdz)
{
    // An unnumbered set is never checked.
    if (z.recepty_puste != 0)
        return QString();
    Zapytanie q(&dm.ADOBaza);
    // For an edit, numbers left unchanged are not checked again, so an overlap already stored does
    // not block other edits.
    if (pominIdz != -1) {
        const Rezultat<bool> zmienione = zmienioneNumery(q, pominIdz, z);
        if (!zmienione)
            return Rezultat<QString>::Blad(zmienione.blad());
        if (!*zmienione)
            return QString();
    }
    const Rezultat<bool> naklada = nakladaSieNaZapisany(q, z, pominIdz);
    if (!naklada)
        return Rezultat<QString>::Blad(naklada.blad());
    if (!*naklada)
        return QString();
    return QStringLiteral("Zestaw o numerach:\n\n") + z.recepty_start + QStringLiteral("\n") + z.recepty_end
           + QStringLiteral("\n\njest już w bazie danych!");
}

Rezultat<> TDataModuleFak::ZapiszZestawRecept(int idZestawu, _DaneRecepty &z, bool zachowaj, bool numery,
                                              bool swiadczeniodawca, bool lekarz)
{
    using ZestawyReceptWBazie::NieZapisano;
    // The overlap check, the insert and the update run in one transaction begun here and committed
    // by zatwierdz.
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(ADOBaza);
    if (!t)
        return NieZapisano(t.blad());
    Zapytanie q(&ADOBaza);
    const bool nowy = idZestawu == -1;
    // A stored set's numbers are checked only when the numbers section is written.
    if (nowy || numery) {
        const Rezultat<QString> naklada = ZestawyReceptWBazie::NakladaSie(*this, z, idZestawu);
        if (!naklada || !naklada->isEmpty()) {
            t->wycofaj(); // no other program waits for the file while the message is up
            // An overlap returns its own message as the failure, while a failed check returns the
            // not-saved text with the reason.
            return naklada ? Rezultat<>::Blad(*naklada) : NieZapisano(naklada.blad());
        }
    }
    qint64 idz = idZestawu;
    if (nowy) {
        // With zachowaj the caller's entry date is kept, and Podziel passes true; otherwise the
        // clock's current time is used.
        const QDateTime wpr = zachowaj ? z.data_wpr : Clock::currentDateTime();
        if (const Rezultat<> r =
                q.wykonaj(QStringLiteral("insert into ZESTAWY_RECEPT (data_wpr) values (?)"), {wpr}, false);
            !r)
            return NieZapisano(r.blad());
        // The new row's key is read from the connection right after the insert, before any other
        // statement runs.
        idz = q.ostatnieId();
    }
    const Mapa &mapa = ZestawyReceptWBazie::mapa();
    const Zmiana zm = zmianaSekcji(z, nowy, zachowaj, numery, swiadczeniodawca, lekarz);
    // The values follow the column order: first the map's values for the mask, then the extra
    // columns, then idz for the where clause.
    if (const Rezultat<> r =
            q.wykonaj(mapa.update(QStringLiteral("ZESTAWY_RECEPT"), QStringLiteral("idz=?"), zm.maska, zm.kolumny),
                      mapa.wartosci(z, zm.maska) + zm.wartosci + QVariantList{idz},
                      false);
        !r)
        return NieZapisano(r.blad());
    // Anything other than one changed row means no row has this idz, reported with the deleted-set
    // message.
    if (q.liczbaZmian() != 1)
        return Rezultat<>::Blad(ZPowodem(ZestawyReceptWBazie::NiezapisanyZestaw(), kZestawUsuniety));
    if (const Rezultat<> r = t->zatwierdz(); !r)
        return NieZapisano(r.blad());
    // idz is set on the caller's data only after the commit, so a failed save leaves it as it was.
    z.idz = int(idz);
    return {};
}
