#pragma once

#include "common/Rezultat.h"
#include "platform/UstawieniaDrukarki.h"

#include <QString>
#include <QStringList>

#include <functional>

struct ZadanieDruku;

// The program printer's file entry "Drukuj do pliku PDF": it stands in the printer list beside the
// print queues, and a job sent to it writes the pages the printer would get to a PDF file the
// user names for that job.
class DrukDoPliku
{
public:
    static const QString kNazwa;

    // Asks for the job's file, starting in the given folder; empty when the user cancels. The
    // windows install the dialog; with none installed every job is refused.
    static std::function<QString(const QString &folder)> WybierzPlik;

    // A4 portrait at 600 dpi; a file has no margins.
    static UstawieniaDrukarki Ustawienia();
    static QStringList Papiery();
    // Copies the job's PDF into the file the user names (mode 0600: it holds personal data).
    // The reason when no file was named or it cannot be written.
    static Rezultat<> Drukuj(const ZadanieDruku &zadanie);
};
