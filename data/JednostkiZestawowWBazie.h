#pragma once

#include "data/DaneSwiadczeniodawcy.h"

#include <QString>

class TDataModuleFak;

// Provider lookups of the blank-form sets in DANE_JEDNOSTKI. Values are bound and matched
// exactly apart from letter case ("%" and "_" in them are plain characters). Each lookup
// returns false when the query fails; znaleziony tells whether a row was found, and s then
// holds the first one.
namespace JednostkiZestawowWBazie {

bool PoSkrocie(TDataModuleFak &dm, const QString &skrot, DaneSwiadczeniodawcy &s, bool &znaleziony);
bool PoRegonie(TDataModuleFak &dm, const QString &regon, DaneSwiadczeniodawcy &s, bool &znaleziony);
bool PoRegonieIMiejscu(TDataModuleFak &dm, const QString &regon, const QString &kodMiejsca, DaneSwiadczeniodawcy &s,
                       bool &znaleziony);
// The row whose kod is 100.
bool Domyslny(TDataModuleFak &dm, DaneSwiadczeniodawcy &s, bool &znaleziony);

// How many rows carry the REGON; false with the message naming the statement when it fails.
bool LiczbaZRegonem(TDataModuleFak &dm, const QString &regon, int &liczba, QString &blad);

// The provider of the set editor stored as a default: the one row with its REGON is updated, or a
// new row added, with kod 100; the other rows keep their kod, so several may be default.
// Refused with the message when two or more rows carry the REGON; nothing is written then.
[[nodiscard]] bool ZapiszJakoDomyslny(TDataModuleFak &dm, DaneSwiadczeniodawcy &s, QString &blad);

} // namespace JednostkiZestawowWBazie
