#pragma once

#include "common/Rezultat.h"

#include <QString>

// 22-digit prescription numbers: prefix (2), carried digits (6), serial (12), kind "8"/"9" (1),
// check digit (1). Texts shorter than a function needs are never read past their end.

// 22 digits beginning with "01", "02", "07" or "03".
bool PoprawnyFormatNumeruRecepty(const QString &numer);

// Weighted 7, 9, 1, 3, ... sum of the digits modulo 10, as one digit.
QString CyfraKontrolna(const QString &tekst);
QString CyfraKontrolnaNumeruRecepty(const QString &tekst);

// Succeeds for a valid number; fails with the reason for the user otherwise.
[[nodiscard]] Rezultat<> SprawdzNumerRecepty(const QString &numer);

// A 22-character text with its last character replaced by the right check digit.
QString NumerZCyfraKontrolna(const QString &numer);

// Numbers of a print range (22-character numbers or the 19/20-character forms without prefix).
int LiczbaNumerowWZakresie(const QString &pierwszy, const QString &ostatni);

// The number (19/20-character form) with the serial in characters 7-18 moved on by n.
QString PrzesunNumer(const QString &numer, int n);
