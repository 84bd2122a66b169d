#pragma once

#include "common/Rezultat.h"
#include "data/StanWiersza.h"
#include "data/ZmianaWiersza.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

class TDataModuleFak;

// The number pools of a profile (D_PULE) as the pools page and the pool editor read and write them.
namespace PuleWBazie {

// One D_PULE row as stored.
struct WierszPuli {
    int idpuli = -1;
    QString numerP;
    QString numerO;
    QString numerB;
    bool aktywna = true;
    QDateTime data;
    QString REC_LISTA; // comma-separated numbers; empty for a range
};

// The profile's pools, newest first, or the reason on a database error.
Rezultat<QList<WierszPuli>> PuleProfilu(TDataModuleFak &dm, int idProfilu);
// The row; a failure when it is missing or cannot be read.
Rezultat<WierszPuli> CzytajPule(TDataModuleFak &dm, int idPuli);

enum class Wynik { Zapisano, Duplikat };

// The numbers of stored pools arranged so that whether a new pool meets any of them is found
// without going through them all: ranges merged per series (prefix, characters 1-8, and kind,
// character 21), the numbers of lists in a set. Pools with malformed or reversed ends are kept
// aside and compared one by one.
class ZbiorPul
{
public:
    // Whether the pool's numbers meet a pool of the set: a range overlapping a stored pool's
    // range (a list's from its first to its last number), or a number of a list that lies in a
    // stored range or is held by a stored list (check digits aside).
    bool nachodzi(const WierszPuli &nowa) const;
    void dodaj(const WierszPuli &pula);

private:
    using Przedzialy = std::map<qint64, qint64>; // disjoint serial ranges: first → last

    QList<WierszPuli> nieregularne_; // malformed or reversed ends
    QList<WierszPuli> regularne_;    // the rest, for a new pool of reversed ends
    QSet<QString> poczatki_;
    QSet<QString> konce_;
    QHash<QString, Przedzialy> spany_;   // every pool's first to last number, by series
    QHash<QString, Przedzialy> zakresy_; // range pools only
    QSet<QString> konceZakresow_;        // first and last numbers of range pools
    QSet<QString> numeryList_;           // numbers of list pools without the check digit
};

// The pools of every profile, for DodajPule; the reason on a database error.
Rezultat<ZbiorPul> ZbiorPulWBazie(TDataModuleFak &dm);

// Adds a pool unless its numbers meet a stored pool of any profile (ZbiorPul::nachodzi). The
// check and the insert are one write transaction.
Rezultat<Wynik> DodajPule(TDataModuleFak &dm, int idProfilu, const WierszPuli &pula);
// The same for many pools in one transaction already begun: checked against zbior (read by
// ZbiorPulWBazie in that transaction), which takes in the pool added.
Rezultat<Wynik> DodajPule(TDataModuleFak &dm, int idProfilu, const WierszPuli &pula, ZbiorPul &zbior);
// What the user is told of a pool DodajPule found stored already.
QString KomunikatDuplikatu(const WierszPuli &pula);
// The columns the pool editor writes of an existing pool.
WierszTabeli Wiersz(int idPuli);
// The pool with the state of those columns, for the editor; none when it is missing.
Rezultat<std::optional<WczytanyWiersz<WierszPuli>>> WczytajPule(TDataModuleFak &dm, int idPuli);
// An existing pool takes only its last used number and its active flag, through
// ZapiszJesliNiezmieniony with its state as loaded (none: over whatever is stored). A last used
// number behind the stored one is not written: the stored one stays, so a number another program
// handed out is not handed out again.
Rezultat<ZmianaWiersza> ZmienPule(TDataModuleFak &dm, int idPuli, const QString &numerB, bool aktywna,
                                  const std::optional<StanWiersza> &wczytany, StanWiersza *poZapisie = nullptr);
Rezultat<> UsunPule(TDataModuleFak &dm, int idPuli);

} // namespace PuleWBazie
