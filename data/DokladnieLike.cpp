/*
 * Escapes the backslash first, so the escapes added for "%" and "_" stay single.
 */
#include "data/DokladnieLike.h"

QString DokladnieLike(QString tekst)
{
    tekst.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    tekst.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    tekst.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return tekst;
}
