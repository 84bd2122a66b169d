#pragma once

#include <QString>

// One drug line of a paper prescription (a D_LEKI row).
struct _LekInfo {
    int idl = -1; // -1: not stored yet
    bool receptura = false;
    QString nazwa;
    QString Dawakowanie;
    QString Postac;
    QString Dawka;
    QString IloscWOpakowaniu;
    QString JednostkaMiary;
    QString Ilosc = QStringLiteral("1");
    bool cCito = false;
    bool NieZamieniac = false;
    QString trescRecptury;
    QString odplatnosc = QStringLiteral("100%");
    bool psychotrop = false;
    QString calkowitaIloscSubstT;
    QString DawkaJednorazowa;
    QString DawkaDobowa;

    QString PostacIDawka() const;
    QString OpakowanieIIlosc() const;
};
