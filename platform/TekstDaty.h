#pragma once

#include <QDate>
#include <QString>

#include <optional>

// A date as a user types it: day, month and year in that order, or the year first when it has four
// digits ("2027-03-15"). The parts are parted by dots, dashes, slashes, commas or blanks, any of
// them whatever separator the field shows ("15.03.2027", "15-3-2027", "15/03/27", "1.3.2027"), or
// typed as digits alone ("15032027", "150327"); a trailing "r." (roku) is allowed. A two-digit year
// is one of this century. A text with anything else, a part too long or a day the month lacks is no
// date: nothing is guessed, so a typed text never becomes another date.
namespace TekstDaty {

// The earliest year a date may have; an earlier one is a slip of the keys rather than a date.
inline constexpr int kNajwczesniejszyRok = 1900;

std::optional<QDate> Czytaj(const QString &tekst);

// The display format as the user reads it in a message: "dd-MM-yyyy" reads "dd-mm-rrrr".
QString Wzor(const QString &format);

} // namespace TekstDaty
