#pragma once

#include "common/Rezultat.h"

#include <QString>

// Hands a text to the clipboard holder KardeloSchowek, which keeps it on the clipboard after
// Kardelo has ended. The holder runs in its own session and reads the text from its standard
// input; Kardelo does not wait for it.
namespace SchowekZewnetrzny {

// KardeloSchowek beside the running executable, or the holder set by UstawProgram.
QString Program();
// Tests: the holder to start instead of the one beside the executable; "" restores that one.
void UstawProgram(const QString &program);
// Fails with the reason when the holder cannot be started or does not take the whole text.
Rezultat<> Przekaz(const QString &tekst, const QString &program = Program());

} // namespace SchowekZewnetrzny
