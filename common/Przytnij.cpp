/*
 * Cuts characters up to U+0020 from both ends by moving two indices inward.
 */
#include "common/Przytnij.h"

QString Teksty::Przytnij(const QString &tekst)
{
    qsizetype poczatek = 0;
    qsizetype koniec = tekst.size();
    while (poczatek < koniec && Odstep(tekst.at(poczatek))) {
        ++poczatek;
    }
    // Stops at poczatek, so an all-blank text gives an empty one.
    while (koniec > poczatek && Odstep(tekst.at(koniec - 1))) {
        --koniec;
    }
    return tekst.mid(poczatek, koniec - poczatek);
}
