/*
 * Matches a typed password to the stored value, and also hashes it when the matched stored value
 * is not a hash yet.
 */
#include "registers/LogowanieDoProfilu.h"

#include "registers/HasloProfilu.h"

LogowanieDoProfilu::Wynik LogowanieDoProfilu::Sprawdz(const QString &wpisane, const QString &zapisane)
{
    Wynik wynik;
    wynik.zgodne = HasloProfilu::Zgodne(wpisane, zapisane);
    if (wynik.zgodne && !HasloProfilu::JestSkrotem(zapisane)) {
        wynik.nowySkrot = HasloProfilu::Skrot(wpisane);
    }
    return wynik;
}
