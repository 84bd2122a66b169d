#include "common/Przytnij.h"

QString Teksty::Przytnij(const QString &tekst)
{
    qsizetype poczatek = 0;
    qsizetype koniec = tekst.size();
    while (poczatek < koniec && tekst.at(poczatek).unicode() <= 0x20) {
        ++poczatek;
    }
    while (koniec > poczatek && tekst.at(koniec - 1).unicode() <= 0x20) {
        --koniec;
    }
    return tekst.mid(poczatek, koniec - poczatek);
}
