#pragma once

#include "data/DaneSwiadczeniodawcy.h"

#include <QList>
#include <QString>

class TDataModuleFak;

// Reads and writes of the providers table DANE_JEDNOSTKI. Every value is bound; on failure the
// functions return false with the reason in blad.
namespace JednostkiWBazie {

// Filter of the providers list: REGON prefix, a text anywhere in nazwa1..nazwa7, a text anywhere
// in the short name ("%" typed by the user stays a wildcard). Empty texts filter nothing.
struct Filtr {
    QString regon;
    QString nazwa;
    QString skrot;
    QString poleSortowania; // one of PolaSortowania(); empty: by nazwa1
    bool malejaco = false;
};

// Fields the list may be sorted by.
const QStringList &PolaSortowania();

bool Lista(TDataModuleFak &dm, const Filtr &filtr, QList<DaneSwiadczeniodawcy> &wynik, QString &blad);
// False with an empty blad when the row does not exist.
bool Wczytaj(TDataModuleFak &dm, int idj, DaneSwiadczeniodawcy &s, QString &blad);
// A new row (idj -1) is inserted with kod 0 and gets its idj; an existing row keeps its kod.
[[nodiscard]] bool Zapisz(TDataModuleFak &dm, DaneSwiadczeniodawcy &s, QString &blad);
[[nodiscard]] bool Usun(TDataModuleFak &dm, int idj, QString &blad);
// In one transaction every kod becomes 0 and the row's 100; on failure the old default stays.
[[nodiscard]] bool UstawDomyslny(TDataModuleFak &dm, int idj, QString &blad);

} // namespace JednostkiWBazie
