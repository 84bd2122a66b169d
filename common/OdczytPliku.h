#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reading a whole file the program ships, downloads or is handed (the ICD-9 list, the number files,
// the code lists of the referral editor, the dosage texts, a CA file, a print job's pages), with the
// system's reason in Polish when it cannot be read.
namespace OdczytPliku {

// The bytes of the file, or "Nie można odczytać pliku <path>: <the system's reason in Polish>"
// when it is missing or cannot be read.
Rezultat<QByteArray> Czytaj(const QString &plik);

// The same for a file of at most najwiecej bytes: a larger one is refused before it is read, with
// "Plik <path> nie został wczytany: jest za duży (<size> MB, najwięcej <limit> MB)."
Rezultat<QByteArray> Czytaj(const QString &plik, qint64 najwiecej);

// The first bytes of the file, at most that many; what follows them is not read.
Rezultat<QByteArray> CzytajPoczatek(const QString &plik, qint64 bajty);

// A file of a folder others may write into (the exchange folder with Vesperin): only a regular file of at
// most najwiecej bytes is read, never through a symbolic link and never waiting on a FIFO; anything else
// under the name is refused before it is read, with "Plik <path> nie został wczytany: " and why. None when
// nothing stands under the name.
Rezultat<std::optional<QByteArray>> CzytajZwykly(const QString &plik, qint64 najwiecej);

// "Plik <path> nie został wczytany: jest za duży (<size> MB, najwięcej <limit> MB)."
QString ZaDuzy(const QString &plik, qint64 rozmiar, qint64 najwiecej);

} // namespace OdczytPliku
