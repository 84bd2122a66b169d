/*
 * Holds the reads and writes of D_PACJENT for the patients register, its editor and its CSV
 * import, all driven by the one column map that mapa() builds. WczytajWiersz reads the editor's
 * row. WczytajZeStanem pairs that read with the stored state of the columns Wiersz lists.
 * ZapiszZmiany updates only through ZapiszJesliNiezmieniony with that same list, so the guard
 * checks exactly the columns the UPDATE writes. UsunPacjenta checks run marks and print jobs
 * inside one transaction, then deletes and commits.
 */
#include "data/PacjenciRejestrWBazie.h"

#include "data/MapaRekordu.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "data/Polaczenie.h"
#include "data/ReceptyWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/WierszPacjenta.h"
#include "data/Zapytanie.h"
#include "data/ZmianaWiersza.h"

#include <QStringList>
#include <QVariantList>

namespace PacjenciRejestrWBazie {

namespace {

using Mapa = MapaRekordu<WierszPacjenta>;

// The one table name used by Wiersz and by the map's INSERT and UPDATE builders.
const QString kTabela = QStringLiteral("D_PACJENT");

// The columns a CSV import fills; the rest of its row stays empty.
constexpr unsigned kImport = Mapa::PierwszyWlasny;

// Every column of the row, declared once: the editor's read, INSERT and UPDATE, the columns its
// guard compares (in the order it writes them) and the import's INSERT all come from this list.
const Mapa &mapa()
{
    // A function-local static, built on the first call and shared afterwards. idp carries only
    // Odczyt, so no INSERT or UPDATE built from Dodanie, Zmiana or kImport selects the key. The
    // kImport bit marks the twelve columns from pesel to telefon. Entries with no flags take the
    // map's default.
    static const Mapa m = {
        {"idp", &WierszPacjenta::idp, Mapa::Odczyt},
        {"pesel", &WierszPacjenta::pesel, Mapa::Wszedzie | kImport},
        {"imie", &WierszPacjenta::imie, Mapa::Wszedzie | kImport},
        {"nazwisko", &WierszPacjenta::nazwisko, Mapa::Wszedzie | kImport},
        {"data_ur", &WierszPacjenta::data_ur, Mapa::Wszedzie | kImport},
        {"miejscowosc", &WierszPacjenta::miejscowosc, Mapa::Wszedzie | kImport},
        {"kod", &WierszPacjenta::kod, Mapa::Wszedzie | kImport},
        {"ulica", &WierszPacjenta::ulica, Mapa::Wszedzie | kImport},
        {"numerDomu", &WierszPacjenta::numerDomu, Mapa::Wszedzie | kImport},
        {"mumerMieszkania", &WierszPacjenta::mumerMieszkania, Mapa::Wszedzie | kImport},
        {"uprawnienia", &WierszPacjenta::uprawnienia, Mapa::Wszedzie | kImport},
        {"oddzialNFZ", &WierszPacjenta::oddzialNFZ, Mapa::Wszedzie | kImport},
        {"telefon", &WierszPacjenta::telefon, Mapa::Wszedzie | kImport},
        {"panstwo", &WierszPacjenta::panstwo},
        {"plec", &WierszPacjenta::plec},
        {"poczta", &WierszPacjenta::poczta},
        {"proF", &WierszPacjenta::proF},
        {"proA", &WierszPacjenta::proA},
        {"przewlekle", &WierszPacjenta::przewlekle},
        {"upr_dokument_numer", &WierszPacjenta::upr_dokument_numer},
        {"inny_dokument_typ", &WierszPacjenta::inny_dokument_typ},
        {"inny_dokument_panstwo", &WierszPacjenta::inny_dokument_panstwo},
        {"inny_dokument_numer", &WierszPacjenta::inny_dokument_numer},
    };
    return m;
}

} // namespace

Rezultat<std::optional<WierszPacjenta>> WczytajWiersz(TDataModuleFak &dm, int idp)
{
    Zapytanie q(&dm.ADOBaza);
    // The key is bound, and a failed query returns the database's reason rather than an empty
    // result.
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from D_PACJENT where idp=?"), {idp}); !r)
        return Rezultat<std::optional<WierszPacjenta>>::Blad(r.blad());
    // No row gives an empty optional, not an error, so callers can tell a missing patient from a
    // failed read.
    if (q.isEmpty())
        return std::optional<WierszPacjenta>();
    WierszPacjenta wiersz;
    mapa().czytaj(q, wiersz);
    return std::optional<WierszPacjenta>(wiersz);
}

WierszTabeli Wiersz(int idp)
{
    // The Zmiana columns in map order: the set the state guard compares.
    QStringList kolumny;
    for (const Mapa::Kolumna &k : mapa().wybrane(Mapa::Zmiana))
        kolumny << k.kolumna();
    return {kTabela, QStringLiteral("idp"), idp, kolumny};
}

Rezultat<std::optional<WczytanyWiersz<WierszPacjenta>>> WczytajZeStanem(TDataModuleFak &dm, int idp)
{
    // The lambda captures dm and idp by reference, so it must run within this call.
    return ::WczytajZeStanem<WierszPacjenta>(dm.ADOBaza, Wiersz(idp), [&] { return WczytajWiersz(dm, idp); });
}

Rezultat<bool> PeselZajety(TDataModuleFak &dm, const QString &pesel, int pominIdp)
{
    Zapytanie q(&dm.ADOBaza);
    // idp<>? leaves out the row being edited, so a patient keeping their own PESEL does not count
    // as taken. Only existence matters, hence limit 1.
    if (Rezultat<> r =
            q.wykonaj(QStringLiteral("select idp from D_PACJENT where pesel=? and idp<>? limit 1"), {pesel, pominIdp});
        !r)
        return Rezultat<bool>::Blad(r.blad());
    return Rezultat<bool>(!q.isEmpty());
}

Rezultat<bool> OsobaIstnieje(TDataModuleFak &dm, const QString &nazwisko, const QString &imie, const QString &ulica,
                             const QString &miejscowosc)
{
    Zapytanie q(&dm.ADOBaza);
    // Compared as the register orders names: in Polish, letter case aside.
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select idp from D_PACJENT where nazwisko=? collate PL and imie=? "
                                                "collate PL and ulica=? collate PL and miejscowosc=? collate PL "
                                                "limit 1"),
                                 {nazwisko, imie, ulica, miejscowosc});
        !r)
        return Rezultat<bool>::Blad(r.blad());
    return Rezultat<bool>(!q.isEmpty());
}

Rezultat<> DodajWiersz(TDataModuleFak &dm, WierszPacjenta &wiersz)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(mapa().insert(kTabela), mapa().wartosci(wiersz, Mapa::Dodanie), false); !r)
        return r;
    // The new key is read from the same query right after its INSERT, before any other statement
    // runs on it.
    wiersz.idp = int(q.ostatnieId());
    return {};
}

Rezultat<ZmianaWiersza> ZapiszZmiany(TDataModuleFak &dm, const WierszPacjenta &wiersz,
                                     const std::optional<StanWiersza> &wczytany, StanWiersza *poZapisie)
{
    const auto zmien = [&]() -> Rezultat<> {
        Zapytanie q(&dm.ADOBaza);
        // The SET values come first and idp is appended last, matching the order of the
        // placeholders with the trailing idp=? condition.
        return q.wykonaj(mapa().update(kTabela, QStringLiteral("idp=?")),
                         mapa().wartosci(wiersz, Mapa::Zmiana) << wiersz.idp,
                         false);
    };
    // Uses the same Wiersz(idp) column list as WczytajZeStanem, so the state stored in wczytany is
    // compared on the same columns.
    return ZapiszJesliNiezmieniony(dm.ADOBaza, Wiersz(wiersz.idp), wczytany, zmien, poZapisie);
}

Rezultat<Usuniecie> UsunPacjenta(TDataModuleFak &dm, int idp, const QSet<QString> &oznaczenia,
                                 const QSet<int> &drukowane)
{
    // The marks are read under the write lock the delete takes: no run claims a row or takes a prescription
    // between them.
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    if (!t)
        return t.niepowodzenie();
    const Rezultat<bool> tylkoNazwane =
        NiepewneWysylkiWBazie::TylkoOznaczenia(dm, NiepewneWysylkiWBazie::Wlasciciel::Pacjent, idp, oznaczenia);
    if (!tylkoNazwane)
        return tylkoNazwane.niepowodzenie();
    // A claimed line or referral whose mark the user did not agree to lose ends here, before the
    // delete and without zatwierdz.
    if (!*tylkoNazwane)
        return Usuniecie::WysylkaWMiedzyczasie;
    const Rezultat<_ReceptyLista> zajete = ReceptyWBazie::NiepotwierdzonePacjenta(dm, idp);
    if (!zajete)
        return zajete.niepowodzenie();
    // Every unconfirmed prescription must be in drukowane; an empty list passes straight through
    // to the delete.
    for (const _ReceptaInfo &r : zajete->recepty) {
        if (!drukowane.contains(r.idr))
            return Usuniecie::WydrukWMiedzyczasie;
    }
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("delete from D_PACJENT where idp=?"), {idp}, false); !r)
        return r.niepowodzenie();
    // Commits only after the delete succeeded; a failed commit returns its reason instead of
    // Usuniety.
    if (Rezultat<> r = t->zatwierdz(); !r)
        return r.niepowodzenie();
    return Usuniecie::Usuniety;
}

Rezultat<> WstawZImportu(TDataModuleFak &dm, const WierszPacjenta &w)
{
    // The import fills no entitlement: the column gets an empty text.
    WierszPacjenta importowany = w;
    // uprawnienia is one of the kImport columns, so this empty text is written in place of
    // whatever w carried.
    importowany.uprawnienia = QStringLiteral("");
    Zapytanie q(&dm.ADOBaza);
    // Both the INSERT's column list and its values come from kImport, so they stay in the same
    // order.
    return q.wykonaj(mapa().insert(kTabela, kImport), mapa().wartosci(importowany, kImport), false);
}

} // namespace PacjenciRejestrWBazie
