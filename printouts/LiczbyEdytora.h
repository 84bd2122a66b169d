#pragma once

#include <QColor>
#include <QString>

// Numbers of the layout-set editor: always the decimal comma, whatever the locale.

// Rounded to tenths (half away from zero for positives) in the shortest form: 3.54 "3,5", 3 "3".
QString LiczbaWyswietlana(double wartosc);
// A number with an optional decimal comma (blanks around it allowed); a point or other text fails.
bool CzytajLiczbe(const QString &tekst, double &wartosc);
// The message shown when a typed number does not convert.
QString BladLiczby(const QString &tekst);
// A colour as a layout set stores it: red in the low byte.
int KolorZapisany(const QColor &kolor);
