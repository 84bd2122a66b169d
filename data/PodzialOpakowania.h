#pragma once

#include <QString>

// A drug's package text ("30 kaps.", "tuba", "20") as the size and unit of its package. The drug
// bases' texts and the single package text of older drug lines go through this one rule.
struct PodzialOpakowania {
    QString wielkosc;
    QString jednostka;

    // "30 kaps." (any blank, a tab too, between them) gives 30 and "kaps."; a size alone gives that
    // size and no unit, its leading zeros dropped ("020 tabl." gives 20 and "tabl."); a number that is
    // no size ("0", "-5", "+20", "99999999999") gives neither, as does an empty text, so the line asks;
    // any other text gives 1 and the whole text.
    static PodzialOpakowania Podziel(const QString &opakowanie);
    // Whether a text is a package size: a whole number from 1 to 999 999 999 in digits alone, with
    // no sign, blank, fraction or word; leading zeros are read as the number ("020" is 20).
    static bool JestWielkoscia(const QString &tekst);
    // The pattern of what the size field takes while it is typed: up to nine digits, no leading zero.
    static const QString &WzorWielkosci();

    bool operator==(const PodzialOpakowania &) const = default;
};
