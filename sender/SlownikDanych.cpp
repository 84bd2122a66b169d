#include "sender/SlownikDanych.h"

#include "common/NameValueList.h"
#include "sender/Szablony.h"

QString SlownikDanych::wartosc(const QString &key, bool zeSpacja)
{
    // Parsed again only when the text changes (an edit in the developer workbench).
    thread_local QString zrodlo;
    thread_local NameValueList slownik;
    const QString tekst = Szablony::tekst(QStringLiteral("MemoDaneSlownik.txt"));
    if (tekst != zrodlo) {
        zrodlo = tekst;
        slownik.setText(tekst);
    }
    QString label = slownik.value(key);
    if (zeSpacja) {
        label += QLatin1Char(' ');
    }
    return label;
}
