#pragma once

#include <QDate>
#include <QString>

class TDataModuleFak;

// Reads and writes of the e-referral rows (table eskierowania). Every value is bound; on failure the
// functions return false with the database's reason in blad.
namespace ESkierowaniaWBazie {

bool Usun(TDataModuleFak &dm, int ider, QString &blad);

} // namespace ESkierowaniaWBazie
