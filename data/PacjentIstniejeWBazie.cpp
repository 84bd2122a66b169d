#include "data/PacjentIstniejeWBazie.h"

#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"

namespace PacjentIstniejeWBazie {

bool Sprawdz(TDataModuleFak &dm, int idp, bool *istnieje)
{
    *istnieje = false;
    Zapytanie q(&dm.ADOBaza);
    if (!q.wykonaj(QStringLiteral("select idp from D_PACJENT where idp=?"), {idp})) {
        return false;
    }
    *istnieje = !q.eof();
    return true;
}

} // namespace PacjentIstniejeWBazie
