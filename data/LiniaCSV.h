#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace LiniaCSV {

// The fields of one CSV line: trimmed of blanks and control characters at both ends; a field
// that starts with a double quote may hold the separator; a doubled quote gives one quote. The
// list always ends with the last field, even an empty one.
QStringList Podziel(const QString &linia, QChar separator);

} // namespace LiniaCSV
