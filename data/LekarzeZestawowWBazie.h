#pragma once

#include "common/Rezultat.h"
#include "data/DaneLekarza.h"

#include <QString>

#include <optional>

class TDataModuleFak;

// The doctors of a number file matched in LEKARZE. Values are bound and matched exactly apart
// from letter case. A lookup gives the first row found, none when no row matches, or the
// database's reason when it fails.
namespace LekarzeZestawowWBazie {

Rezultat<std::optional<DaneLekarza>> PoPeselu(TDataModuleFak &dm, const QString &pesel);
Rezultat<std::optional<DaneLekarza>> PoNumerzePWZ(TDataModuleFak &dm, const QString &numer);
Rezultat<> ZmienNazwe(TDataModuleFak &dm, int idl, const QString &nazwa);
Rezultat<> ZmienNumerPWZ(TDataModuleFak &dm, int idl, const QString &numer);

} // namespace LekarzeZestawowWBazie
