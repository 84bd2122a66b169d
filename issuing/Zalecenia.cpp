#include "issuing/Zalecenia.h"

namespace {

bool Pomijany(QChar c)
{
    return c.unicode() <= 0x20;
}

} // namespace

QString Zalecenia::PobierzTresc(const QString &tekst)
{
    qsizetype poczatek = 0;
    qsizetype koniec = tekst.size();
    while (poczatek < koniec && Pomijany(tekst.at(poczatek))) {
        ++poczatek;
    }
    while (koniec > poczatek && Pomijany(tekst.at(koniec - 1))) {
        --koniec;
    }
    return tekst.mid(poczatek, koniec - poczatek);
}

int Zalecenia::PozycjaKursora(const QString &tekst)
{
    return tekst.endsWith(QLatin1Char('\n')) ? int(tekst.size()) : 0;
}
