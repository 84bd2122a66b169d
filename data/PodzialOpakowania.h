#pragma once

#include <QString>

// A drug's package text ("30 kaps.", "tuba", "20") as the size and unit of its package. The drug
// bases' texts and the single package text of older drug lines go through this one rule.
struct PodzialOpakowania {
    QString wielkosc;
    QString jednostka;

    // "30 kaps." gives 30 and "kaps."; a whole number alone gives that number and no unit; any
    // other text gives 1 and the whole text; an empty text gives neither, so the line asks for both.
    static PodzialOpakowania Podziel(const QString &opakowanie);
    // Whether a text, blanks aside, is a whole number: a size that counts pieces and needs no unit.
    static bool SamaLiczba(const QString &tekst);

    bool operator==(const PodzialOpakowania &) const = default;
};
