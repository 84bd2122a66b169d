#pragma once

#include "common/Rezultat.h"
#include "data/ZnakiWydruku.h"

#include <QDateTime>
#include <QList>
#include <QString>

class TDataModuleFak;

// The printed marks of blank-form sets, each call in one transaction: a failure changes none of
// its sets, so no run is left half marked. A print run takes its sets for every print job, marks
// them when the user says they printed and gives them back when the user says the print failed. A
// taken set holds the run's own mark in uwagi until the run's confirmation, a give-back or a
// marking button ends the take: a set stored printed with a mark in uwagi is one whose print nobody
// confirmed (its program may print it now, or was closed before the question).
namespace OznaczeniaZestawowWBazie {

// A set to mark (id: its idz). wczytany: its row's state as the print run last read or wrote it; the
// set is then written only while its row is still stored so. Without it only a deleted set is left
// out.
using Zestaw = ZnakiWydruku::Wiersz;
// A set of the call left as it was, another program having changed or deleted it meanwhile;
// wydrukowany: its row is stored printed (or taken by another print run).
using Pominiety = ZnakiWydruku::Pominiety;

// Printed: druk=1 with the date, a set already printed keeping its first date, and a take's mark
// ended; not printed: druk=0 without a date. Gives the sets left as they were, each through the one
// guarded write of a row read before; the others are marked. On failure nothing changes and the
// error names every set of the call, by its numbers and doctor, so the user knows which sets must
// not be printed again.
[[nodiscard]] Rezultat<QList<Pominiety>> Oznacz(TDataModuleFak &dm, const QList<Zestaw> &zestawy, bool wydrukowany,
                                                const QDateTime &data);

// Takes the sets for a print job, all or none: each only while its row reads as wczytany. A set is
// taken by storing it printed (druk=1 with the date) under the run's own mark znak in uwagi, so
// every other program reads it as printed from then on; a set this run took already stays as it
// is. When another program printed, marked, took, changed or deleted a set meanwhile, nothing is
// taken and those sets are given. Once taken, each set's wczytany holds its state as taken.
[[nodiscard]] Rezultat<QList<Pominiety>> Zajmij(TDataModuleFak &dm, QList<Zestaw> &zestawy, const QString &znak,
                                                const QDateTime &data);

// The user confirmed the print of the run marked znak: each set still stored as the take left it
// (wczytany) keeps its printed mark and date, and the take's mark goes. A set another program changed
// under the take (an edit or a paste while the run was at its question) is given back (druk=0 without
// a date), to print again, and comes back with oddany: its paper shows what is no longer stored. A set
// no longer under the take (given back, marked, taken by another run or deleted) is left and given,
// wydrukowany when it is stored printed. Without wczytany only the take's mark is compared. On failure
// nothing changes and the error names every set.
[[nodiscard]] Rezultat<QList<Pominiety>> Potwierdz(TDataModuleFak &dm, const QList<Zestaw> &zestawy,
                                                   const QString &znak);

// Gives the sets of a print that failed back (druk=0 without a date), each only while its row still
// reads as wczytany, the state the run took it in; a set another program changed or deleted
// meanwhile is left and given. Each set given back gets its state as written in wczytany. A
// failure gives nothing back and names every set.
[[nodiscard]] Rezultat<QList<Pominiety>> Oddaj(TDataModuleFak &dm, QList<Zestaw> &zestawy);

} // namespace OznaczeniaZestawowWBazie
