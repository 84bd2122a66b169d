#pragma once

#include "common/Rezultat.h"
#include "data/DaneLekarza.h"
#include "data/ZmianaWiersza.h"

#include <QList>
#include <QString>

#include <QStringList>
#include <optional>

class TDataModuleFak;

// Reads and writes of the doctors table LEKARZE. Every value is bound; a failure
// carries the reason.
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

Rezultat<QList<DaneLekarza>> Lista(TDataModuleFak &dm, const Filtr &filtr);
// The row, or none when it does not exist.
Rezultat<std::optional<DaneLekarza>> Wczytaj(TDataModuleFak &dm, int idl);
// Inserts l as a new row and gives it its idl. PodpisL1 and PodpisL2 are never written. A stored
// row changes only through ZapiszZmiany.
Rezultat<> Dodaj(TDataModuleFak &dm, DaneLekarza &l);
// The editor's columns of the row idl.
WierszTabeli Wiersz(int idl);
// The row with the state of those columns; none when it does not exist.
Rezultat<std::optional<WczytanyWiersz<DaneLekarza>>> WczytajZeStanem(TDataModuleFak &dm, int idl);
// Updates the editor's columns of l.idl through ZapiszJesliNiezmieniony, only while they are stored
// as in wczytany (none: whatever is stored is overwritten); a row deleted meanwhile is not written.
// poZapisie takes the state as written.
Rezultat<ZmianaWiersza> ZapiszZmiany(TDataModuleFak &dm, const DaneLekarza &l,
                                     const std::optional<StanWiersza> &wczytany, StanWiersza *poZapisie = nullptr);
// The database's reason when the delete fails.
Rezultat<> Usun(TDataModuleFak &dm, int idl);

} // namespace LekarzeWBazie
