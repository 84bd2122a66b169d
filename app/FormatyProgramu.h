#pragma once

#include <QDate>
#include <QString>

// The program's own formats, set at its first activation and used wherever a date or a number is
// shown or printed: dates as day-month-year with "-" (05-03-2024), the decimal comma and a blank
// as the thousands separator (1 234,50).
class FormatyProgramu
{
public:
    static constexpr char SeparatorDaty = '-';
    static constexpr char SeparatorDziesietny = ',';
    static constexpr char SeparatorTysiecy = ' ';

    // "dd-mm-yyyy"; "" for an invalid date.
    static QString Data(const QDate &data);
    // A number with the given count of decimal places, e.g. Liczba(-1234.5, 2) = "-1 234,50".
    static QString Liczba(double wartosc, int miejsca);
    // A whole number, e.g. "12 345".
    static QString Liczba(qint64 wartosc);
};
