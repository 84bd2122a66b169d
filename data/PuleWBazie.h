#pragma once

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

// The profile's pools, newest first. False with the reason on a database error.
bool PuleProfilu(TDataModuleFak &dm, int idProfilu, QList<WierszPuli> &pule, QString &blad);
// False when the row is missing or cannot be read.
bool CzytajPule(TDataModuleFak &dm, int idPuli, WierszPuli &pula, QString &blad);

enum class Wynik { Zapisano, Duplikat, Blad };

// Adds a pool unless its numbers meet a stored pool of any profile: a range overlapping a stored
// range of the same prefix (characters 1-8) and kind (character 21), or a number of it that a
// stored pool holds. The check and the insert are one write transaction.
[[nodiscard]] Wynik DodajPule(TDataModuleFak &dm, int idProfilu, const WierszPuli &pula, QString &blad);
// An existing pool takes only its last used number and its active flag.
[[nodiscard]] bool ZmienPule(TDataModuleFak &dm, int idPuli, const QString &numerB, bool aktywna, QString &blad);
[[nodiscard]] bool UsunPule(TDataModuleFak &dm, int idPuli, QString &blad);

} // namespace PuleWBazie
