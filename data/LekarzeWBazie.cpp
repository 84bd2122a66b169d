/*
 * Maps the LEKARZE table to DaneLekarza. It offers a filtered and sorted list, single reads, an
 * insert, a delete and a guarded update. All reads fill their records through czytajLekarza. The
 * insert, the update and the state guard all take one column set from kolumnyLekarza, so they
 * cover the same columns. The sort column can only be a name from PolaSortowania, and filter texts
 * are bound as parameters. ZapiszZmiany expects the state that WczytajZeStanem returned.
 */
#include "data/LekarzeWBazie.h"

#include "data/KolumnyWiersza.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"
#include "data/ZmianaWiersza.h"

namespace {

void czytajLekarza(const Zapytanie &q, DaneLekarza &l)
{
    l.idl = q.liczba(QStringLiteral("idl"), -1);
    l.kodLekarza = q.tekst(QStringLiteral("kodLekarza"));
    l.nazwa1 = q.tekst(QStringLiteral("nazwa1"));
    l.nazwa2 = q.tekst(QStringLiteral("nazwa2"));
    l.nazwa3 = q.tekst(QStringLiteral("nazwa3"));
    l.numer_umowy = q.tekst(QStringLiteral("numer_umowy"));
    l.domyslnySwiad = q.tekst(QStringLiteral("domyslnySwiad"));
    l.lek_telefon = q.tekst(QStringLiteral("lek_telefon"));
    l.lek_drukuj_zakres = q.liczba(QStringLiteral("lek_drukuj_zakres"));
}

const QString kTabelaLekarzy = QStringLiteral("LEKARZE");
const QString kKluczLekarza = QStringLiteral("idl");

// The editor's columns with their values: what the insert and the update write and the guard
// compares.
KolumnyWiersza kolumnyLekarza(const DaneLekarza &l)
{
    KolumnyWiersza k;
    k.dodaj(QStringLiteral("numer_umowy"), l.numer_umowy)
        .dodaj(QStringLiteral("nazwa1"), l.nazwa1)
        .dodaj(QStringLiteral("nazwa2"), l.nazwa2)
        .dodaj(QStringLiteral("nazwa3"), l.nazwa3)
        .dodaj(QStringLiteral("kodLekarza"), l.kodLekarza)
        .dodaj(QStringLiteral("domyslnySwiad"), l.domyslnySwiad)
        .dodaj(QStringLiteral("lek_telefon"), l.lek_telefon)
        .dodaj(QStringLiteral("lek_drukuj_zakres"), l.lek_drukuj_zakres);
    return k;
}

QString porzadekLekarzy(const LekarzeWBazie::Filtr &filtr)
{
    // Only a name from PolaSortowania reaches the SQL text; anything else, empty included, sorts
    // by nazwa1. Example: "nazwa2" with malejaco gives " order by nazwa2 collate PL desc", while
    // "xyz" gives " order by nazwa1 collate PL asc".
    const QString pole = LekarzeWBazie::PolaSortowania().contains(filtr.poleSortowania) ? filtr.poleSortowania
                                                                                        : QStringLiteral("nazwa1");
    // idl is sorted without the PL collation; every other allowed column gets it.
    const QString porownanie = pole == QLatin1String("idl") ? QString() : QStringLiteral(" collate PL");
    return QStringLiteral(" order by ") + pole + porownanie
           + (filtr.malejaco ? QStringLiteral(" desc") : QStringLiteral(" asc"));
}

} // namespace

const QStringList &LekarzeWBazie::PolaSortowania()
{
    // Built once, on the first call; this is the list porzadekLekarzy checks the requested sort
    // column against.
    static const QStringList pola = {QStringLiteral("idl"),
                                     QStringLiteral("domyslnySwiad"),
                                     QStringLiteral("kodLekarza"),
                                     QStringLiteral("nazwa1"),
                                     QStringLiteral("nazwa2"),
                                     QStringLiteral("numer_umowy"),
                                     QStringLiteral("lek_telefon")};
    return pola;
}

Rezultat<QList<DaneLekarza>> LekarzeWBazie::Lista(TDataModuleFak &dm, const Filtr &filtr)
{
    // (1=1) lets each filter clause start with " and", whichever filters are empty.
    QString warunek = QStringLiteral("(1=1) ");
    QVariantList parametry;
    const struct {
        const QString &tekst;
        const char *wyraz;
        bool wSrodku;
    } pola[] = {
        {filtr.numer, " and numer_umowy like ?", false},
        {filtr.swiadczeniodawca, " and domyslnySwiad like ?", false},
        {filtr.pesel, " and  kodLekarza like ?", false},
        {filtr.nazwa, " and nazwa1 like ?", true},
    };
    // Each non-empty filter adds its clause and its bound pattern in the same step, so
    // placeholders and parametry stay in the same order. Example: numer "12" and nazwa "Kow" give
    // "... and numer_umowy like ? and nazwa1 like ?" with "12%" and "%Kow%". The text is not
    // escaped, so a "%" or "_" in it still acts as a wildcard.
    for (const auto &p : pola) {
        if (p.tekst.isEmpty())
            continue;
        warunek += QString::fromLatin1(p.wyraz);
        parametry << (p.wSrodku ? QStringLiteral("%") : QString()) + p.tekst + QLatin1Char('%');
    }
    Zapytanie q(&dm.ADOBaza);
    Rezultat<> r =
        q.wykonaj(QStringLiteral("select * from LEKARZE where ") + warunek + porzadekLekarzy(filtr), parametry);
    // A failed query gives only its error, never a partial list.
    if (!r)
        return Rezultat<QList<DaneLekarza>>::Blad(r.blad());
    QList<DaneLekarza> wynik;
    for (; !q.eof(); q.next()) {
        DaneLekarza l;
        czytajLekarza(q, l);
        wynik << l;
    }
    return wynik;
}

Rezultat<std::optional<DaneLekarza>> LekarzeWBazie::Wczytaj(TDataModuleFak &dm, int idl)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from LEKARZE where idl = ?"), {idl}); !r)
        return Rezultat<std::optional<DaneLekarza>>::Blad(r.blad());
    // No row with that idl gives an empty optional, not an error.
    if (q.eof())
        return std::optional<DaneLekarza>();
    DaneLekarza l;
    czytajLekarza(q, l);
    return std::optional<DaneLekarza>(l);
}

Rezultat<> LekarzeWBazie::Dodaj(TDataModuleFak &dm, DaneLekarza &l)
{
    const KolumnyWiersza k = kolumnyLekarza(l);
    Zapytanie q(&dm.ADOBaza);
    Rezultat<> zapis = q.wykonaj(k.insert(kTabelaLekarzy), k.wartosci(), false);
    // The id is taken only after a successful insert; on failure l.idl keeps its old value.
    if (zapis)
        l.idl = static_cast<int>(q.ostatnieId());
    return zapis;
}

WierszTabeli LekarzeWBazie::Wiersz(int idl)
{
    // Uses the column set of kolumnyLekarza, with a default DaneLekarza as values, so the guard
    // covers the same columns the insert and the update write.
    return kolumnyLekarza(DaneLekarza()).wiersz(kTabelaLekarzy, kKluczLekarza, idl);
}

Rezultat<std::optional<WczytanyWiersz<DaneLekarza>>> LekarzeWBazie::WczytajZeStanem(TDataModuleFak &dm, int idl)
{
    return ::WczytajZeStanem<DaneLekarza>(dm.ADOBaza, Wiersz(idl), [&] { return Wczytaj(dm, idl); });
}

Rezultat<ZmianaWiersza> LekarzeWBazie::ZapiszZmiany(TDataModuleFak &dm, const DaneLekarza &l,
                                                    const std::optional<StanWiersza> &wczytany, StanWiersza *poZapisie)
{
    const KolumnyWiersza k = kolumnyLekarza(l);
    return ZapiszJesliNiezmieniony(
        dm.ADOBaza,
        Wiersz(l.idl),
        wczytany,
        [&] {
            Zapytanie q(&dm.ADOBaza);
            // l.idl is bound after the column values, for the key condition of k.update. k is
            // captured by reference and outlives the call.
            return q.wykonaj(k.update(kTabelaLekarzy, kKluczLekarza), k.wartosci() + QVariantList{l.idl}, false);
        },
        poZapisie);
}

Rezultat<> LekarzeWBazie::Usun(TDataModuleFak &dm, int idl)
{
    Zapytanie q(&dm.ADOBaza);
    // A delete that matches no row is not told apart here from one that removed a row.
    return q.wykonaj(QStringLiteral("delete from LEKARZE where idl = ?"), {idl}, false);
}
