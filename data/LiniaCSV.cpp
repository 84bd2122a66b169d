#include "data/LiniaCSV.h"

QStringList LiniaCSV::Podziel(const QString &linia, QChar separator)
{
    QStringList pola;
    // Trimmed of blanks and control characters at both ends.
    qsizetype poczatek = 0, koniec = linia.size();
    while (poczatek < koniec && linia.at(poczatek).unicode() <= 0x20)
        ++poczatek;
    while (koniec > poczatek && linia.at(koniec - 1).unicode() <= 0x20)
        --koniec;
    const QString tekst = linia.mid(poczatek, koniec - poczatek);
    QString pole;
    bool wCudzyslowie = false;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        if (c == separator && !wCudzyslowie) {
            pola << pole;
            pole.clear();
        } else if (pole.isEmpty() && !wCudzyslowie) {
            if (c == QLatin1Char('"'))
                wCudzyslowie = true;
            else
                pole += c;
        } else if (c == QLatin1Char('"')) {
            if (i + 1 < tekst.size() && tekst.at(i + 1) == QLatin1Char('"')) {
                pole += c;
                ++i;
            } else {
                wCudzyslowie = false;
            }
        } else {
            pole += c;
        }
    }
    pola << pole;
    return pola;
}
