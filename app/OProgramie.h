#pragma once

#include <QString>

// The texts of the about box.
class OProgramie
{
public:
    // "O programie [v.<wersja>]", the caption of the installed layout.
    static QString TytulZWersja(const QString &wersja);
    // The description with the link to the program's page.
    static QString Opis();
};
