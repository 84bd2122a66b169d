/*
 * Finds a doctor in LEKARZE by kodLekarza or numer_umowy, and changes a doctor's nazwa1 or
 * numer_umowy one column at a time. A lookup first selects the lowest matching idl, then loads the
 * whole row through LekarzeWBazie::Wczytaj. Each single-column change goes through
 * ZapiszJesliNiezmieniony with the row description from LekarzeWBazie::Wiersz, so it shares its
 * state check with the doctor editor.
 */
#include "data/LekarzeZestawowWBazie.h"

#include "data/DokladnieLike.h"
#include "data/LekarzeWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"

namespace {

Rezultat<std::optional<DaneLekarza>> znajdzLekarza(TDataModuleFak &dm, const QString &sql, const QString &wartosc)
{
    Zapytanie q(&dm.ADOBaza);
    // The value passes through DokladnieLike and is bound to a like whose escape character is
    // backslash.
    if (Rezultat<> r = q.wykonaj(sql, {DokladnieLike(wartosc)}); !r)
        return Rezultat<std::optional<DaneLekarza>>::Blad(r.blad());
    if (q.eof())
        return std::optional<DaneLekarza>();
    // The row is read again by idl; if it is gone by then, Wczytaj gives an empty optional.
    return LekarzeWBazie::Wczytaj(dm, q.liczba(QStringLiteral("idl")));
}

Rezultat<ZmianaWiersza> zmien(TDataModuleFak &dm, int idl, const QString &sql, const QString &wartosc,
                              const std::optional<StanWiersza> &wczytany, StanWiersza *poZapisie)
{
    const auto zapisz = [&] {
        Zapytanie q(&dm.ADOBaza);
        // wartosc and idl are bound in the order of the two placeholders in each caller's update
        // text.
        return q.wykonaj(sql, {wartosc, idl}, false);
    };
    // The write runs only while the editor's whole column set is stored as in wczytany, not just
    // the one column it writes.
    return ZapiszJesliNiezmieniony(dm.ADOBaza, LekarzeWBazie::Wiersz(idl), wczytany, zapisz, poZapisie);
}

} // namespace

Rezultat<std::optional<DaneLekarza>> LekarzeZestawowWBazie::PoPeselu(TDataModuleFak &dm, const QString &pesel)
{
    // coalesce turns a null kodLekarza into an empty text, and order by idl makes the lowest
    // matching idl the one returned.
    return znajdzLekarza(dm,
                         QStringLiteral("select idl from LEKARZE where coalesce(kodLekarza, '') like ? escape '\\' "
                                        "order by idl"),
                         pesel);
}

Rezultat<std::optional<DaneLekarza>> LekarzeZestawowWBazie::PoNumerzePWZ(TDataModuleFak &dm, const QString &numer)
{
    return znajdzLekarza(dm,
                         QStringLiteral("select idl from LEKARZE where coalesce(numer_umowy, '') like ? escape '\\' "
                                        "order by idl"),
                         numer);
}

Rezultat<ZmianaWiersza> LekarzeZestawowWBazie::ZmienNazwe(TDataModuleFak &dm, int idl, const QString &nazwa,
                                                           const std::optional<StanWiersza> &wczytany,
                                                           StanWiersza *poZapisie)
{
    return zmien(
        dm, idl, QStringLiteral("update LEKARZE set nazwa1 = ? where idl = ?"), nazwa, wczytany, poZapisie);
}

Rezultat<ZmianaWiersza> LekarzeZestawowWBazie::ZmienNumerPWZ(TDataModuleFak &dm, int idl, const QString &numer,
                                                              const std::optional<StanWiersza> &wczytany,
                                                              StanWiersza *poZapisie)
{
    return zmien(
        dm, idl, QStringLiteral("update LEKARZE set numer_umowy = ? where idl = ?"), numer, wczytany, poZapisie);
}
