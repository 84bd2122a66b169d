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
namespace FlockPliku {

enum class Stan {
    Wziety,  // locked, and the file bears the name
    Zajety,  // a live process holds it (only without waiting)
    Brak,    // nothing under the name (never when the file is made)
    Istnieje // Utworz only: a file stands under the name already
};

struct Zajecie {
    Stan stan = Stan::Brak;
    int plik = -1; // when Wziety: open, holding the lock; closing it lets go
};

struct Sposob {
    bool utworz = false; // make the file (mode 0600) when it is missing
    bool czekaj = false; // wait while another process holds the lock
    // A record lock on the whole file (fcntl, of its open file description) in place of flock: the kind the data
    // file's own locks are, so it reaches every computer they reach. A file this account may only read is locked for
    // reading, which still excludes the writer's lock its holder has.
    bool rekordowa = false;
};

// Why a take gave up on a name whose file kept going or being replaced while it was opened and locked.
inline const QString kNazwaWciazZmieniana = QStringLiteral("plik pod tą nazwą wciąż znikał albo był zastępowany innym");

// Fails with the reason in Polish when the file cannot be opened or locked: "plik jest dowiązaniem
// symbolicznym", "nie jest zwykłym plikiem", the system's reason of the open or the lock (also of a lock interrupted
// by a signal every time), or kNazwaWciazZmieniana. A file the attempt made goes again when it cannot be locked.
Rezultat<Zajecie> Zajmij(const QString &sciezka, Sposob sposob);

// Makes a new file under the name (mode 0600), already locked (sposob.czekaj and utworz are not read): the file is
// made and locked under a temporary name beside it (JestTymczasowa), given what przygotuj sets on it (its bits, its
// group), and only then linked under the name, which a link never takes from another file. So no process that opens
// the name ever finds the file there unlocked, and none that tests it at that very instant makes this take fail.
// Wziety, or Istnieje when a file stands under the name. Fails with the system's reason; the temporary name does not
// stay, but after a kill.
Rezultat<Zajecie> Utworz(const QString &sciezka, Sposob sposob, const std::function<void(int plik)> &przygotuj = {});

// Whether nazwa, a file name, is a temporary name Utworz makes the file named nazwaPliku under before it links it:
// ".<nazwaPliku>.<random>" beside it.
bool JestTymczasowa(const QString &nazwa, const QString &nazwaPliku);

} // namespace FlockPliku
