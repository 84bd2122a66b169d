#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QString>

// Reading a whole data file the program ships or downloads (the ICD-9 list, the dosage texts).
namespace OdczytPliku {

// The bytes of the file, or "Nie można odczytać pliku <path>: <the system's reason in Polish>"
// when it is missing or cannot be read.
Rezultat<QByteArray> Czytaj(const QString &plik);

} // namespace OdczytPliku
