#pragma once

#include <QString>

// The page range of a print from the shared preview: all pages (1), the current page (2), from
// the current page on (3) or the pages StronaOd to StronaDo (4).
struct ZakresWydruku {
    int Zakres = 1;
    int LiczbaStron = 0;
    int StronaOd = 1;
    int StronaDo = 1;

    // Takes the choice; "" when it stands, else the message and nothing changes.
    QString Ustaw(int zakres, int od, int doStrony);
};
