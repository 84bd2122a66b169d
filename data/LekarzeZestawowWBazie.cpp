#include "data/LekarzeZestawowWBazie.h"

#include "data/DokladnieLike.h"
#include "data/LekarzeWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"

namespace {

Rezultat<std::optional<DaneLekarza>> znajdzLekarza(TDataModuleFak &dm, const QString &sql, const QString &wartosc)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(sql, {DokladnieLike(wartosc)}); !r)
        return Rezultat<std::optional<DaneLekarza>>::Blad(r.blad());
    if (q.eof())
        return std::optional<DaneLekarza>();
    return LekarzeWBazie::Wczytaj(dm, q.liczba(QStringLiteral("idl")));
}

Rezultat<> zmien(TDataModuleFak &dm, const QString &sql, const QVariantList &parametry)
{
    Zapytanie q(&dm.ADOBaza);
    return q.wykonaj(sql, parametry, false);
}

} // namespace

Rezultat<std::optional<DaneLekarza>> LekarzeZestawowWBazie::PoPeselu(TDataModuleFak &dm, const QString &pesel)
{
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

Rezultat<> LekarzeZestawowWBazie::ZmienNazwe(TDataModuleFak &dm, int idl, const QString &nazwa)
{
    return zmien(dm, QStringLiteral("update LEKARZE set nazwa1 = ? where idl = ?"), {nazwa, idl});
}

Rezultat<> LekarzeZestawowWBazie::ZmienNumerPWZ(TDataModuleFak &dm, int idl, const QString &numer)
{
    return zmien(dm, QStringLiteral("update LEKARZE set numer_umowy = ? where idl = ?"), {numer, idl});
}
