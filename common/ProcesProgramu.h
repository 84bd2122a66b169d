#pragma once

class QProcess;

// What every program (Kardelo, its clipboard holder, Vesperin) sets for itself as it starts, and
// gives back to the programs it starts.
namespace ProcesProgramu {

// The first step of main(): files and folders the program makes, Qt's own among them (the file
// dialogs' "~/.config"), are its user's only (umask 077), whatever umask it was started with; and
// a write past a per-file size limit fails (EFBIG) and is told, instead of SIGXFSZ ending the
// program with a temporary file left behind. The umask it was started with is kept for its children.
void Przygotuj();

// The program started through proces (the desktop's opener and what it opens, Vesperin) gets the
// umask its user started this program with and the default action of SIGXFSZ, instead of
// inheriting the program's own. Before Przygotuj has run the umask is left as it is. A descriptor it
// is to keep open is handed over by DziedziczonyDeskryptor.
void PrzywrocDomyslneDlaPotomnego(QProcess &proces);
// The same, in the child between fork and exec, where only async-signal-safe calls may be made: for a
// step of the child's own.
void PrzywrocDomyslneWPotomnym();

} // namespace ProcesProgramu
