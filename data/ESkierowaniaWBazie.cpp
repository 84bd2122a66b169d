#include "data/ESkierowaniaWBazie.h"

#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"

bool ESkierowaniaWBazie::Usun(TDataModuleFak &dm, int ider, QString &blad)
{
    Zapytanie q(&dm.ADOBaza);
    if (q.wykonaj(QStringLiteral("delete from eskierowania where ider = ?"), {ider}, false))
        return true;
    blad = q.blad();
    return false;
}
