#pragma once

#include "common/Rezultat.h"
#include "data/ZnakiWydruku.h"

#include <QList>

class TDataModuleFak;

// The printed marks a print job of paper prescriptions writes, each call in one transaction: the
// job takes its prescriptions before it goes to the printer and gives them back when nothing
// printed, so of two programs printing one prescription only one prints it. A take nobody
// confirmed or gave back (its program may print now, or was closed before the question) is marked
// printed or given back when the user says so.
namespace OznaczeniaReceptWBazie {

// A prescription of the job (id: its idr); wczytany: its rows' state as the print read it, or as
// its job last took it or gave it back. It is written only while its rows are still stored so.
using Recepta = ZnakiWydruku::Wiersz;
// A prescription of the call left as it was, another program having changed or deleted it
// meanwhile; wydrukowany: it is stored printed (or taken by another print job).
using Pominieta = ZnakiWydruku::Pominiety;

// Takes the prescriptions for a print job, all or none, each only while its rows read as wczytany:
// it is stored printed under the run's own mark znak (a number other than 0 and 1, which every
// reader of the printed mark takes as printed), so every other program reads it as printed from
// then on. When another program printed, took, changed or deleted one meanwhile, nothing is taken
// and those are given. Once taken, each wczytany holds its state as taken.
[[nodiscard]] Rezultat<QList<Pominieta>> Zajmij(TDataModuleFak &dm, QList<Recepta> &recepty, int znak);

// Gives the prescriptions of a job that printed nothing back (not printed), each only while it
// still reads as wczytany, the state the job took it in; one another program changed or deleted
// meanwhile is left and given. Each one given back gets its state as written in wczytany. A
// failure gives nothing back.
[[nodiscard]] Rezultat<QList<Pominieta>> Oddaj(TDataModuleFak &dm, QList<Recepta> &recepty);

// Marks printed the prescriptions of a take whose print the user confirmed, each only while it
// still reads as wczytany; one another program changed or deleted meanwhile is left and given. A
// failure marks nothing.
[[nodiscard]] Rezultat<QList<Pominieta>> Potwierdz(TDataModuleFak &dm, QList<Recepta> &recepty);

// Marks printed the prescriptions of the run's own take znak once the user confirmed its print, each
// only while still stored as the take left it (wczytany). One another program changed under the take
// (edited while the job was at its question) is not marked but given back, to print again, and comes
// back with oddany: its paper shows what is no longer stored. One another program took back, marked
// or deleted is left and given. A failure marks nothing.
[[nodiscard]] Rezultat<QList<Pominieta>> PotwierdzWydruk(TDataModuleFak &dm, const QList<Recepta> &recepty, int znak);

// Whether a prescription is stored under the take znak.
[[nodiscard]] Rezultat<bool> ZnakWUzyciu(TDataModuleFak &dm, int znak);

} // namespace OznaczeniaReceptWBazie
