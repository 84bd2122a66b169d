#pragma once

#include "common/Rezultat.h"
#include "platform/PodajnikDrukarki.h"
#include "platform/UstawieniaDrukarki.h"
#include "platform/ZadanieDruku.h"

#include <QList>
#include <QString>
#include <QStringList>

// The printers of the local CUPS server: trays are the printer's "media-source" values, named as
// CUPS localises them and numbered from 1 in the printer's order; a job is a PDF file sent with
// its tray. The backend in use reaches CUPS through these calls unless a test installed another.
class DrukarkiCups final
{
public:
    static QStringList Drukarki();
    static QString DomyslnaDrukarka();
    static UstawieniaDrukarki Domyslne(const QString &drukarka);
    static bool Papiery(const QString &drukarka, QStringList &papiery);
    static bool Podajniki(const QString &drukarka, QList<PodajnikDrukarki> &podajniki);
    // CUPS's own reason when the server did not take the job.
    static Rezultat<> Drukuj(const ZadanieDruku &zadanie);
};
