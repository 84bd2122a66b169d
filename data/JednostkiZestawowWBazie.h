#pragma once

#include "common/Rezultat.h"
#include "data/DaneSwiadczeniodawcy.h"
#include "data/ZmianaWiersza.h"

#include <QString>

#include <optional>

class TDataModuleFak;

// Provider lookups of the blank-form sets in DANE_JEDNOSTKI. Values are bound and matched
// exactly apart from letter case ("%" and "_" in them are plain characters). Each lookup gives
// the first row found, none when no row matches, or the database's reason when it fails.
namespace JednostkiZestawowWBazie {

Rezultat<std::optional<DaneSwiadczeniodawcy>> PoSkrocie(TDataModuleFak &dm, const QString &skrot);
Rezultat<std::optional<DaneSwiadczeniodawcy>> PoRegonie(TDataModuleFak &dm, const QString &regon);
Rezultat<std::optional<DaneSwiadczeniodawcy>> PoRegonieIMiejscu(TDataModuleFak &dm, const QString &regon,
                                                                const QString &kodMiejsca);
// The row whose kod is 100.
Rezultat<std::optional<DaneSwiadczeniodawcy>> Domyslny(TDataModuleFak &dm);

// How many rows carry the REGON; the message naming the statement when it fails.
Rezultat<int> LiczbaZRegonem(TDataModuleFak &dm, const QString &regon);

// The provider of the set editor stored as a default: the one row with its REGON is updated, or a
// new row added, with kod 100; the other rows keep their kod, so several may be default.
// Refused with the message when two or more rows carry the REGON; nothing is written then. A failed
// read or write is told as the provider not saved, above the database's reason. The row idjWczytany,
// when it is the one with the REGON, is written through ZapiszJesliNiezmieniony, only while it is
// stored as in wczytany (none: whatever is stored is overwritten).
Rezultat<ZmianaWiersza> ZapiszJakoDomyslny(TDataModuleFak &dm, DaneSwiadczeniodawcy &s, int idjWczytany,
                                           const std::optional<StanWiersza> &wczytany);
QString NieZapisano();

} // namespace JednostkiZestawowWBazie
