#pragma once

#include <QString>

// A paper tray of a printer: its number (from 1; 0 means the printer's own choice), its name as
// the user reads it and the keyword the print system takes.
struct PodajnikDrukarki {
    int numer = 0;
    QString nazwa;
    QString slowo;
};
