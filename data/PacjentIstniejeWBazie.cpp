/*
 * Runs a parameterised select on D_PACJENT by idp and passes on any query error. Otherwise the
 * result is true when a row came back.
 */
#include "data/PacjentIstniejeWBazie.h"

#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"

namespace PacjentIstniejeWBazie {

Rezultat<bool> Sprawdz(TDataModuleFak &dm, int idp)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select idp from D_PACJENT where idp=?"), {idp}); !r)
        return Rezultat<bool>::Blad(r.blad());
    return Rezultat<bool>(!q.eof());
}

} // namespace PacjentIstniejeWBazie
