#pragma once

#include "common/Rezultat.h"
#include "data/DaneSwiadczeniodawcy.h"
#include "data/ZmianaWiersza.h"

#include <QList>
#include <QString>

#include <optional>

class TDataModuleFak;

// Reads and writes of the providers table DANE_JEDNOSTKI. Every value is bound; a failure
// carries the reason.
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

Rezultat<QList<DaneSwiadczeniodawcy>> Lista(TDataModuleFak &dm, const Filtr &filtr);
// The row, or none when it does not exist.
Rezultat<std::optional<DaneSwiadczeniodawcy>> Wczytaj(TDataModuleFak &dm, int idj);
// Inserts s as a new row with kod 0 and gives it its idj. A stored row changes only through
// ZapiszZmiany (which keeps its kod).
Rezultat<> Dodaj(TDataModuleFak &dm, DaneSwiadczeniodawcy &s);
// The editor's columns of the row idj (kod is not one of them).
WierszTabeli Wiersz(int idj);
// The row with the state of those columns; none when it does not exist.
Rezultat<std::optional<WczytanyWiersz<DaneSwiadczeniodawcy>>> WczytajZeStanem(TDataModuleFak &dm, int idj);
// Updates the editor's columns of s.idj through ZapiszJesliNiezmieniony, only while they are
// stored as in wczytany (none: whatever is stored is overwritten); a row deleted meanwhile is not
// written. poZapisie takes the state as written.
Rezultat<ZmianaWiersza> ZapiszZmiany(TDataModuleFak &dm, const DaneSwiadczeniodawcy &s,
                                     const std::optional<StanWiersza> &wczytany, StanWiersza *poZapisie = nullptr);
// The database's reason when the delete fails.
Rezultat<> Usun(TDataModuleFak &dm, int idj);
// In one transaction every kod becomes 0 and the row's 100; on failure the old default stays and
// the reason is given.
Rezultat<> UstawDomyslny(TDataModuleFak &dm, int idj);

} // namespace JednostkiWBazie
