#pragma once

#include "common/Rezultat.h"

class TDataModuleFak;

// Whether a patient row is still stored, so a reload by idp never brings a deleted patient back.
namespace PacjentIstniejeWBazie {

// Whether D_PACJENT holds the row of that idp; fails when the query did (not connected, damaged
// file).
[[nodiscard]] Rezultat<bool> Sprawdz(TDataModuleFak &dm, int idp);

} // namespace PacjentIstniejeWBazie
