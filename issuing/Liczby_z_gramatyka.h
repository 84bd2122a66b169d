#pragma once

#include <QString>
#include <QtGlobal>

// Whole numbers written out in Polish words.
class Liczby_z_gramatyka
{
public:
    // "zero" for 0; otherwise words each followed by one blank, "minus " first for a negative
    // number, the group words in their grammatical number ("jeden tysiąc", "dwa tysiące" …).
    static QString Slownie(qint64 liczba);
};
