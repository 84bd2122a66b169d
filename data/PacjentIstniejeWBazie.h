#pragma once

class TDataModuleFak;

// Whether a patient row is still stored, so a reload by idp never brings a deleted patient back.
namespace PacjentIstniejeWBazie {

// False when the query failed (not connected, damaged file); *istnieje tells whether D_PACJENT
// holds the row of that idp.
bool Sprawdz(TDataModuleFak &dm, int idp, bool *istnieje);

} // namespace PacjentIstniejeWBazie
