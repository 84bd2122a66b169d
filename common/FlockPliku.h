#pragma once

#include "common/Rezultat.h"

#include <QString>

// The core of the locks on the exchange folder's files and beside the data file (BlokadaPliku, BlokadaZapytania): the
// file under the name is opened without following a link and without waiting on a FIFO, refused unless it is a
// regular file, locked with flock (or a record lock), and checked, once locked, to still bear the name. A lock on a file that lost its name (its holder
// removed it as it let go, or another file took the name) excludes nobody who opens the name, so the name is
// opened again.
namespace FlockPliku {

enum class Stan {
    Wziety, // locked, and the file bears the name
    Zajety, // a live process holds it (only without waiting), or the name kept going to other files
    Brak    // nothing under the name (never when the file is made)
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

// Fails with the reason in Polish when the file cannot be opened or locked: "plik jest dowiązaniem
// symbolicznym", "nie jest zwykłym plikiem", or the system's reason of the open or the lock. A file the attempt made
// goes again when it cannot be locked.
Rezultat<Zajecie> Zajmij(const QString &sciezka, Sposob sposob);

} // namespace FlockPliku
