#pragma once

#include <QString>

// The text rules of the recommendations window (also the composition of a compounded drug).
class Zalecenia
{
public:
    // The text without leading and trailing blanks and control characters.
    static QString PobierzTresc(const QString &tekst);
    // Where the caret goes after the text is set: the start of the line after the last line,
    // that is the end when the text ends with a line break, else the start.
    static int PozycjaKursora(const QString &tekst);
};
