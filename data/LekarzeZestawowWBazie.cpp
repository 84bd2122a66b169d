#include "data/LekarzeZestawowWBazie.h"

#include "data/DokladnieLike.h"
#include "data/LekarzeWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"

namespace {

bool znajdzLekarza(TDataModuleFak &dm, const QString &sql, const QString &wartosc, DaneLekarza &l, bool &znaleziony)
{
    znaleziony = false;
    Zapytanie q(&dm.ADOBaza);
    if (!q.wykonaj(sql, {DokladnieLike(wartosc)}))
        return false;
    if (q.eof())
        return true;
    QString blad;
    znaleziony = LekarzeWBazie::Wczytaj(dm, q.liczba(QStringLiteral("idl")), l, blad);
    return blad.isEmpty();
}

} // namespace

bool LekarzeZestawowWBazie::PoPeselu(TDataModuleFak &dm, const QString &pesel, DaneLekarza &l, bool &znaleziony)
{
    return znajdzLekarza(dm,
                  QStringLiteral("select idl from LEKARZE where coalesce(kodLekarza, '') like ? escape '\\' "
                                 "order by idl"),
                  pesel,
                  l,
                  znaleziony);
}

bool LekarzeZestawowWBazie::PoNumerzePWZ(TDataModuleFak &dm, const QString &numer, DaneLekarza &l, bool &znaleziony)
{
    return znajdzLekarza(dm,
                  QStringLiteral("select idl from LEKARZE where coalesce(numer_umowy, '') like ? escape '\\' "
                                 "order by idl"),
                  numer,
                  l,
                  znaleziony);
}

bool LekarzeZestawowWBazie::ZmienNazwe(TDataModuleFak &dm, int idl, const QString &nazwa)
{
    Zapytanie q(&dm.ADOBaza);
    return q.wykonaj(QStringLiteral("update LEKARZE set nazwa1 = ? where idl = ?"), {nazwa, idl}, false).ok();
}

bool LekarzeZestawowWBazie::ZmienNumerPWZ(TDataModuleFak &dm, int idl, const QString &numer)
{
    Zapytanie q(&dm.ADOBaza);
    return q.wykonaj(QStringLiteral("update LEKARZE set numer_umowy = ? where idl = ?"), {numer, idl}, false).ok();
}
