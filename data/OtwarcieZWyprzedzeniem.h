#pragma once

#include <QString>

class Polaczenie;

// Opens the practice database on a worker thread while the windows are being built, so that
// SQLCipher's key derivation (tens of milliseconds) overlaps the start instead of following it.
// The first opening of the same file with the same key takes the connection over; any other
// opening, and every failure, goes the usual way, so messages and results stay those of the
// ordinary opening.
namespace OtwarcieZWyprzedzeniem {

// Starts opening an existing file; a missing file is left alone (never created).
void Zacznij(const QString &plik, const QString &klucz);
// Waits for the opening begun by Zacznij and moves its connection into cel when it opened this
// very file with this key. False (cel untouched) otherwise, also when that opening failed: the
// caller then opens the file itself and has the reason. Either way the opening is used up.
[[nodiscard]] bool Odbierz(const QString &plik, const QString &klucz, Polaczenie &cel);
// Drops an opening nobody took, once its worker has ended: the program calls it before it ends, so no
// worker outlives it.
void Porzuc();

} // namespace OtwarcieZWyprzedzeniem
