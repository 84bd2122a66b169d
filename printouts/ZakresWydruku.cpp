/*
 * Takes a page-range choice, refusing mode 4 when Od exceeds Do, and then leaves every field
 * unchanged.
 */
#include "printouts/ZakresWydruku.h"

QString ZakresWydruku::Ustaw(int zakres, int od, int doStrony)
{
    if (zakres == 4 && doStrony < od)
        return QStringLiteral("Błędny zakres stron. Wartość w polu [Od] jest większa niż wartość w polu [Do]!");
    Zakres = zakres;
    if (zakres == 4) {
        StronaOd = od;
        StronaDo = doStrony;
    }
    return QString();
}
