#pragma once

#include "data/DaneLekarza.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDataModuleFak;

// Reads and writes of the doctors table LEKARZE. Every value is bound; on failure the
// functions return false with the reason in blad.
namespace LekarzeWBazie {

// Filter of the doctors list: prefixes of the licence number, the default provider and the
// PESEL, and a text anywhere in the name ("%" typed by the user stays a wildcard).
struct Filtr {
    QString numer;
    QString swiadczeniodawca;
    QString pesel;
    QString nazwa;
    QString poleSortowania; // one of PolaSortowania(); empty: by nazwa1
    bool malejaco = false;
};

const QStringList &PolaSortowania();

bool Lista(TDataModuleFak &dm, const Filtr &filtr, QList<DaneLekarza> &wynik, QString &blad);
// False with an empty blad when the row does not exist.
bool Wczytaj(TDataModuleFak &dm, int idl, DaneLekarza &l, QString &blad);
// A new row (idl -1) is inserted and gets its idl. PodpisL1 and PodpisL2 are never written.
[[nodiscard]] bool Zapisz(TDataModuleFak &dm, DaneLekarza &l, QString &blad);
[[nodiscard]] bool Usun(TDataModuleFak &dm, int idl, QString &blad);

} // namespace LekarzeWBazie
