#pragma once

#include "common/Rezultat.h"
#include "data/DaneLekarza.h"
#include "data/ZmianaWiersza.h"

#include <QString>

#include <optional>

class TDataModuleFak;

// The doctors of a number file matched in LEKARZE. Values are bound and matched exactly apart
// from letter case. A lookup gives the first row found, none when no row matches, or the
// database's reason when it fails.
namespace LekarzeZestawowWBazie {

Rezultat<std::optional<DaneLekarza>> PoPeselu(TDataModuleFak &dm, const QString &pesel);
Rezultat<std::optional<DaneLekarza>> PoNumerzePWZ(TDataModuleFak &dm, const QString &numer);
// The doctor's name or contract number, written through ZapiszJesliNiezmieniony only while the
// doctor's row is stored as in wczytany (LekarzeWBazie::WczytajZeStanem); poZapisie takes the state
// as written, for the next write.
Rezultat<ZmianaWiersza> ZmienNazwe(TDataModuleFak &dm, int idl, const QString &nazwa,
                                   const std::optional<StanWiersza> &wczytany, StanWiersza *poZapisie);
Rezultat<ZmianaWiersza> ZmienNumerPWZ(TDataModuleFak &dm, int idl, const QString &numer,
                                      const std::optional<StanWiersza> &wczytany, StanWiersza *poZapisie);

} // namespace LekarzeZestawowWBazie
