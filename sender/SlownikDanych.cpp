#include "sender/SlownikDanych.h"

#include "common/NameValueList.h"
#include "sender/Szablony.h"

QString SlownikDanych::wartosc(const QString &key, bool zeSpacja)
{
    static const NameValueList slownik(Szablony::tekst(QStringLiteral("MemoDaneSlownik.txt")));
    QString label = slownik.value(key);
    if (zeSpacja) {
        label += QLatin1Char(' ');
    }
    return label;
}
