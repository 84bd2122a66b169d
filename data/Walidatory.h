#pragma once

#include <QDate>
#include <QString>

// Checks of national identifiers and the personal data derived from them. Nothing here shows
// anything; invalid input gives -1, false or an empty text.

// Every character is one of "0".."9" (true for the empty text).
bool SameCyfry(const QString &tekst);

// 1 and the encoded birth date and sex (0 female, 1 male) for a valid PESEL, -1 otherwise.
int SprawdzPesel(const QString &pesel, QDate &dataUrodzenia, int &plec);

// "F" or "M" from the PESEL's sex digit; "" when it is missing or not a digit.
QString PlecZPesel(const QString &pesel);

// Whole years, then months, then days from one date to the other; always true.
bool ObliczWiek(const QDate &od, const QDate &doDnia, int &lata, int &miesiace, int &dni);

// A valid 9-digit REGON: the one the blank forms print (their barcode is built from its nine
// digits) and every editor of a provider takes; a 14-digit REGON is refused.
bool SprawdzRegon(const QString &regon);

// The text begins with an NFZ branch code (01..16, 93, 94, 97, 98).
bool SprawdzKodNFZ(const QString &kod);

// data_ur in the program's date format ("dd-mm-yyyy"); an invalid QDate when it cannot be read.
QDate DataZTekstu(const QString &tekst);
