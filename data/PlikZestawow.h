#pragma once

#include "common/Rezultat.h"
#include "data/ReceptaParamZestawy.h"

class IniFile;

// The layout INI file ("<main INI>_recepty.ini"), format version 2.

// Reading (czytaj true) appends every set of the file to lista; a missing file adds none, and a
// file that is there but cannot be read (or holds no settings) adds none and fails with the
// reason. [Dane] Ilosc counts only up to the number of "Zestaw_" sections in the file and at most
// 1000 sets. Writing stores the whole list in one atomic replace; a failure carries the reason and
// the old file stays whole; a file that cannot be read is never written over. Unknown keys and
// sections of an existing file are kept.
Rezultat<> CzytajZapiszZestawy(_ReceptaParamZestawy &lista, bool czytaj, const QString &sciezka);
// Reads or writes the ten keys of one item in the given section.
void CzytajZapiszElement(_ReceptaParamItem &item, bool czytaj, const QString &sekcja, IniFile &plik);
// value rounded half up to the given decimals, decimal comma, no trailing zeros: 0.05 -> "0,1".
QString LiczbaNaTekst(double wartosc, int miejsca);
// A decimal number with a comma or a period, blanks around allowed; anything else gives domyslna.
double TekstNaLiczbe(const QString &tekst, double domyslna, bool nieujemna);
// The layout INI file beside the main INI file: its path with the extension replaced by
// "_recepty.ini".
QString SciezkaPlikuZestawow(const QString &plikUstawien);
// Start-up: reads the file into gReceptaParamZestawy and adds the factory set "Domyślny" when
// the list is still empty. Writes no file. A file that cannot be read leaves the factory set in
// the list and fails with the reason, for the start-up to tell.
[[nodiscard]] Rezultat<> WczytajZestawyWydrukow(const QString &sciezka);
