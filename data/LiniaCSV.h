#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace LiniaCSV {

// The fields of one CSV line: trimmed of blanks and control characters at both ends; a field
// that starts with a double quote may hold the separator; a doubled quote gives one quote. The
// list always ends with the last field, even an empty one.
QStringList Podziel(const QString &linia, QChar separator);

// The same, stopping as soon as the line turns out to hold more than maksPol fields (false).
bool Podziel(QStringView linia, QChar separator, int maksPol, QStringList &pola);

// Where the record that starts at od ends in a text whose line ends are LF: the first LF outside
// a quoted part as Podziel reads quotes, or the end of the text.
qsizetype KoniecRekordu(QStringView tekst, qsizetype od, QChar separator);

// A spreadsheet runs a cell that starts with "=", "+", "-" or "@" as a formula: such a value is
// written behind an apostrophe, and so is a value that starts with an apostrophe, so that
// ZPolaArkusza gives every value back unchanged.
QString DoArkusza(const QString &wartosc);
QString ZPolaArkusza(const QString &pole);

} // namespace LiniaCSV
