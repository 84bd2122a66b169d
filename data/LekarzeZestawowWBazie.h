#pragma once

#include "data/DaneLekarza.h"

#include <QString>

class TDataModuleFak;

// The doctors of a number file matched in LEKARZE. Values are bound and matched exactly apart
// from letter case. Each function returns false when the database fails; znaleziony tells whether
// a row was found, and l then holds the first one.
namespace LekarzeZestawowWBazie {

bool PoPeselu(TDataModuleFak &dm, const QString &pesel, DaneLekarza &l, bool &znaleziony);
bool PoNumerzePWZ(TDataModuleFak &dm, const QString &numer, DaneLekarza &l, bool &znaleziony);
[[nodiscard]] bool ZmienNazwe(TDataModuleFak &dm, int idl, const QString &nazwa);
[[nodiscard]] bool ZmienNumerPWZ(TDataModuleFak &dm, int idl, const QString &numer);

} // namespace LekarzeZestawowWBazie
