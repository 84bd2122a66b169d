/*
 * Trims the recommendations text and puts the caret after a trailing line break.
 */
#include "issuing/Zalecenia.h"

#include "common/Przytnij.h"

QString Zalecenia::PobierzTresc(const QString &tekst)
{
    return Teksty::Przytnij(tekst);
}

int Zalecenia::PozycjaKursora(const QString &tekst)
{
    return tekst.endsWith(QLatin1Char('\n')) ? int(tekst.size()) : 0;
}
