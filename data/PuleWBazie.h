#pragma once

#include "common/Rezultat.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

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

// Adds a pool unless its numbers meet a stored pool of any profile: a range overlapping a stored
// range of the same prefix (characters 1-8) and kind (character 21), or a number of it that a
// stored pool holds. The check and the insert are one write transaction.
Rezultat<Wynik> DodajPule(TDataModuleFak &dm, int idProfilu, const WierszPuli &pula);
// What the user is told of a pool DodajPule found stored already.
QString KomunikatDuplikatu(const WierszPuli &pula);
// An existing pool takes only its last used number and its active flag.
Rezultat<> ZmienPule(TDataModuleFak &dm, int idPuli, const QString &numerB, bool aktywna);
Rezultat<> UsunPule(TDataModuleFak &dm, int idPuli);

} // namespace PuleWBazie
