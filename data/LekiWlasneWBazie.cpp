/*
 * Maps D_LEKI_BAZA rows to SzablonLeku. It offers single reads, reads of one group, an insert, a
 * guarded update and a delete. WczytajWiersz reads every column, ean included. kolumnyLeku decides
 * what the insert and the update write, and leaves ean out unless zapiszEan is set. The state
 * guard always uses the set with ean, so a changed EAN is seen even by a write that does not store
 * it. ZapiszZmiany expects the state that WczytajZeStanem returned.
 */
#include "data/LekiWlasneWBazie.h"

#include "data/KolumnyWiersza.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"
#include "data/ZmianaWiersza.h"

namespace {

void WczytajWiersz(const Zapytanie &q, SzablonLeku &lek)
{
    lek.idbl = q.liczba(QStringLiteral("idbl"), -1);
    lek.grupa = q.tekst(QStringLiteral("grupa"));
    lek.nazwa = q.tekst(QStringLiteral("nazwa"));
    lek.receptura = q.logiczna(QStringLiteral("receptura"));
    lek.Dawakowanie = q.tekst(QStringLiteral("Dawakowanie"));
    lek.Postac = q.tekst(QStringLiteral("Postac"));
    lek.Dawka = q.tekst(QStringLiteral("Dawka"));
    lek.IloscWOpakowaniu = q.tekst(QStringLiteral("IloscWOpakowaniu"));
    lek.JednostkaMiary = q.tekst(QStringLiteral("JednostkaMiary"));
    lek.Ilosc = q.tekst(QStringLiteral("Ilosc"));
    lek.Tresc = q.tekst(QStringLiteral("Tresc"));
    lek.odplatnosc = q.tekst(QStringLiteral("odplatnosc"));
    lek.ean = q.tekst(QStringLiteral("ean"));
}

const QString kTabelaLekow = QStringLiteral("D_LEKI_BAZA");
const QString kKluczLeku = QStringLiteral("idbl");

// The editor's columns with their values, ean only when it is written: what the insert and the
// update write; the guard compares them all, ean among them.
KolumnyWiersza kolumnyLeku(const SzablonLeku &lek, bool zapiszEan)
{
    KolumnyWiersza k;
    k.dodaj(QStringLiteral("receptura"), lek.receptura)
        .dodaj(QStringLiteral("nazwa"), lek.nazwa)
        .dodaj(QStringLiteral("grupa"), lek.grupa)
        .dodaj(QStringLiteral("Dawakowanie"), lek.Dawakowanie)
        .dodaj(QStringLiteral("Postac"), lek.Postac)
        .dodaj(QStringLiteral("Dawka"), lek.Dawka)
        .dodaj(QStringLiteral("IloscWOpakowaniu"), lek.IloscWOpakowaniu)
        .dodaj(QStringLiteral("JednostkaMiary"), lek.JednostkaMiary)
        .dodaj(QStringLiteral("Ilosc"), lek.Ilosc)
        .dodaj(QStringLiteral("Tresc"), lek.Tresc)
        .dodaj(QStringLiteral("odplatnosc"), lek.odplatnosc);
    // ean is added last; without zapiszEan, neither the insert nor the update names the ean
    // column.
    if (zapiszEan)
        k.dodaj(QStringLiteral("ean"), lek.ean);
    return k;
}

} // namespace

Rezultat<std::optional<SzablonLeku>> LekiWlasneWBazie::Wczytaj(TDataModuleFak &dm, int idbl)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from D_LEKI_BAZA where idbl = ?"), {idbl}); !r)
        return Rezultat<std::optional<SzablonLeku>>::Blad(r.blad());
    // No row with that idbl gives an empty optional, not an error.
    if (q.eof())
        return std::optional<SzablonLeku>();
    SzablonLeku lek;
    WczytajWiersz(q, lek);
    return std::optional<SzablonLeku>(lek);
}

Rezultat<QList<SzablonLeku>> LekiWlasneWBazie::WczytajGrupe(TDataModuleFak &dm, const QString &grupa)
{
    Zapytanie q(&dm.ADOBaza);
    // grupa is compared with = rather than like, so wildcard characters in it have no special
    // meaning; rows come back by ascending idbl.
    Rezultat<> r = q.wykonaj(QStringLiteral("select * from D_LEKI_BAZA where grupa = ? order by idbl"), {grupa});
    if (!r)
        return Rezultat<QList<SzablonLeku>>::Blad(r.blad());
    QList<SzablonLeku> leki;
    for (; !q.eof(); q.next()) {
        // emplace_back appends a default SzablonLeku and returns a reference to it, which
        // WczytajWiersz fills in place.
        WczytajWiersz(q, leki.emplace_back());
    }
    return leki;
}

Rezultat<> LekiWlasneWBazie::Dodaj(TDataModuleFak &dm, SzablonLeku &lek, bool zapiszEan)
{
    const KolumnyWiersza k = kolumnyLeku(lek, zapiszEan);
    Zapytanie q(&dm.ADOBaza);
    Rezultat<> zapis = q.wykonaj(k.insert(kTabelaLekow), k.wartosci(), false);
    // idbl is set only after a successful insert; on failure lek keeps its old idbl.
    if (zapis)
        lek.idbl = static_cast<int>(q.ostatnieId());
    return zapis;
}

WierszTabeli LekiWlasneWBazie::Wiersz(int idbl)
{
    // zapiszEan is true here, so the guarded columns always include ean, even when ZapiszZmiany
    // writes without it.
    return kolumnyLeku(SzablonLeku(), true).wiersz(kTabelaLekow, kKluczLeku, idbl);
}

Rezultat<std::optional<WczytanyWiersz<SzablonLeku>>> LekiWlasneWBazie::WczytajZeStanem(TDataModuleFak &dm, int idbl)
{
    return ::WczytajZeStanem<SzablonLeku>(dm.ADOBaza, Wiersz(idbl), [&] { return Wczytaj(dm, idbl); });
}

Rezultat<ZmianaWiersza> LekiWlasneWBazie::ZapiszZmiany(TDataModuleFak &dm, const SzablonLeku &lek, bool zapiszEan,
                                                       const std::optional<StanWiersza> &wczytany,
                                                       StanWiersza *poZapisie)
{
    const KolumnyWiersza k = kolumnyLeku(lek, zapiszEan);
    return ZapiszJesliNiezmieniony(
        dm.ADOBaza,
        Wiersz(lek.idbl),
        wczytany,
        [&] {
            Zapytanie q(&dm.ADOBaza);
            // lek.idbl is bound after the column values, for the key condition of k.update. k is
            // captured by reference and lives until ZapiszJesliNiezmieniony returns.
            return q.wykonaj(k.update(kTabelaLekow, kKluczLeku), k.wartosci() + QVariantList{lek.idbl}, false);
        },
        poZapisie);
}

Rezultat<> LekiWlasneWBazie::Usun(TDataModuleFak &dm, int idbl)
{
    Zapytanie q(&dm.ADOBaza);
    // The count of deleted rows is not checked, so a missing idbl is not reported here.
    return q.wykonaj(QStringLiteral("delete from D_LEKI_BAZA where idbl = ?"), {idbl}, false);
}
