#pragma once

#include "common/Rezultat.h"
#include "platform/PodajnikDrukarki.h"
#include "platform/UstawieniaDrukarki.h"
#include "platform/ZadanieDruku.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The installed printers and their jobs. The program talks to CUPS through it; tests install a
// scripted backend that records the jobs. The backend in use always adds the file entry
// "Drukuj do pliku PDF" after the print queues, and makes it the default when there is no queue.
class DrukarkiBackend
{
public:
    virtual ~DrukarkiBackend() = default;

    virtual QStringList Drukarki() = 0;
    // Empty when no printer is installed.
    virtual QString DomyslnaDrukarka() = 0;
    // The printer's own settings: its default paper in portrait, its own tray, its resolution
    // and margins.
    virtual UstawieniaDrukarki Domyslne(const QString &drukarka) = 0;
    // False when the printer cannot be asked or names no paper.
    virtual bool Papiery(const QString &drukarka, QStringList &papiery) = 0;
    // False when the printer cannot be asked or names no tray.
    virtual bool Podajniki(const QString &drukarka, QList<PodajnikDrukarki> &podajniki) = 0;
    // Hands the job over; the reason (for NieWydrukowano) when it was not accepted.
    virtual Rezultat<> Drukuj(const ZadanieDruku &zadanie) = 0;

    // The message of a job that was not printed: "Nie wydrukowano." with the reason, made a sentence, under it.
    static QString NieWydrukowano(const QString &powod);

    // The backend in use: CUPS unless another was installed, with the file entry.
    static DrukarkiBackend &Biezacy();
    // Installs a backend (nullptr: CUPS again) and makes its default printer the program's
    // printer.
    static void Ustaw(std::unique_ptr<DrukarkiBackend> backend);
    static UstawieniaDrukarki &DrukarkaProgramu();
};
