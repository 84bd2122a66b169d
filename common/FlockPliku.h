#pragma once

#include "common/Rezultat.h"

#include <QString>

#include <functional>

// The core of the locks on the exchange folder's files and beside the data file (BlokadaPliku, BlokadaZapytania,
// BlokadaPrzyBazie): the file under the name is opened without following a link and without waiting on a FIFO,
// refused unless it is a regular file, locked with flock (or a record lock), and checked, once locked, to still bear
// the name. A lock on a file that lost its name (its holder removed it as it let go, or another file took the name)
// excludes nobody who opens the name, so the name is opened again. Every retry is bounded: what keeps failing is
// refused with its reason.
//
// A record lock covers two bytes of its (empty) file, offsets 0 and 1, so that only a holder is ever seen as one. A
// holder (the owner from the instant its file bears its name, or a program that takes an ended owner's file over)
// holds both. A test only looks at the first (Sprawdz), taking nothing: no test is seen by another program, nor makes
// its take fail. Every take locks for writing, so a test sees every holder and every take excludes every other; an
// account that may only read the file tests it, but neither takes it nor sweeps it. A sweep takes only the second
// byte, for the instant it removes a file nothing names any more (ZajmijDoUsuniecia): no test sees it either, and a
// sweep and a holder, each removing the file it holds, never meet on one file.
namespace FlockPliku {

enum class Stan {
    Wziety,   // locked, and the file bears the name
    Zajety,   // a live process holds it (only without waiting)
    Brak,     // nothing under the name (never when the file is made)
    Istnieje, // Utworz only: a file stands under the name already
    Wolny     // Sprawdz only: the file stands and nobody holds it
};

struct Zajecie {
    Stan stan = Stan::Brak;
    int plik = -1; // when Wziety: open, holding the lock, and closing it lets go; when Wolny: open, holding nothing
};

struct Sposob {
    bool utworz = false; // make the file (mode 0600) when it is missing
    bool czekaj = false; // wait while another process holds the lock
    // A record lock (fcntl, of its open file description) in place of flock: the kind the data file's own locks are,
    // so it reaches every computer they reach. It is a lock for writing, taken only on a file this account may write.
    bool rekordowa = false;
};

// Why a take gave up on a name whose file kept going or being replaced while it was opened and locked.
inline const QString kNazwaWciazZmieniana = QStringLiteral("plik pod tą nazwą wciąż znikał albo był zastępowany innym");
// Why a record lock's take gave up on a name whose file another program's sweep kept removing, holding its removal
// byte, or whose removal byte was refused every time.
inline const QString kUsuwanyPrzezInny = QStringLiteral("inny program właśnie usuwa ten plik");
// Why a take refused what stands under the name.
inline const QString kDowiazanie = QStringLiteral("plik jest dowiązaniem symbolicznym");
inline const QString kNieZwyklyPlik = QStringLiteral("nie jest zwykłym plikiem");

// Fails with the reason in Polish when the file cannot be opened or locked: kDowiazanie, kNieZwyklyPlik, the system's
// reason of the open or the lock (also of a lock interrupted by a signal every time, and EACCES of a record lock's file
// this account may only read), kNazwaWciazZmieniana or kUsuwanyPrzezInny. A file the attempt made goes again when it
// cannot be locked. An open that finds nothing where a file stands, and a removal byte held for an instant, are tried
// again: Brak only once nothing is under the name.
Rezultat<Zajecie> Zajmij(const QString &sciezka, Sposob sposob);

// Makes a new file under the name (mode 0600), already locked (sposob.czekaj and utworz are not read): the file is
// made and locked under a temporary name beside it (JestTymczasowa), given what przygotuj sets on it (its bits, its
// group), and only then linked under the name, which a link never takes from another file. So no process that opens
// the name ever finds the file there unlocked, and none that tests it at that very instant makes this take fail.
// Wziety, or Istnieje when a file stands under the name. Fails with the system's reason; the temporary name does not
// stay, but after a kill.
Rezultat<Zajecie> Utworz(const QString &sciezka, Sposob sposob, const std::function<void(int plik)> &przygotuj = {});

// A record lock's test: whether a holder holds the file under the name, taking no lock and making no file. Zajety,
// Brak, or Wolny with the file left open (for writing where this account may write it, else for reading), for the
// caller to close or to take for its removal (ZajmijDoUsuniecia).
// Fails as Zajmij does, also when the system cannot test the lock.
Rezultat<Zajecie> Sprawdz(const QString &sciezka);

// A sweep's take of a record lock's file that Sprawdz found free and that nothing names any more (plik, still open):
// the second byte, then a look that no holder has come and that the file still bears the name. Wziety: plik holds the
// byte, and the file is removed before plik closes; Zajety: a holder, or another sweep, has it; Brak: it lost its
// name. plik stays open either way. Fails with the system's reason, and with EACCES's where plik was opened for
// reading only (this account may not write the file).
Rezultat<Stan> ZajmijDoUsuniecia(int plik, const QString &sciezka);

// Whether the reason a take or a test failed is one the user can check: this account's rights to open the file, or
// what stands under the name (a link, no regular file), not a name another program keeps changing or a lock call the
// system refuses or interrupts.
bool PowodWDostepie(const QString &powod);

// Whether nazwa, a file name, is a temporary name Utworz makes the file named nazwaPliku under before it links it:
// ".<nazwaPliku>.<random>" beside it.
bool JestTymczasowa(const QString &nazwa, const QString &nazwaPliku);

} // namespace FlockPliku
