#pragma once

#include "platform/DrukarkiBackend.h"

// The printers of the local CUPS server: trays are the printer's "media-source" values, named as
// CUPS localises them and numbered from 1 in the printer's order; a job is a PDF file sent with
// its tray.
class DrukarkiCups final : public DrukarkiBackend
{
public:
    QStringList Drukarki() override;
    QString DomyslnaDrukarka() override;
    UstawieniaDrukarki Domyslne(const QString &drukarka) override;
    bool Papiery(const QString &drukarka, QStringList &papiery) override;
    bool Podajniki(const QString &drukarka, QList<PodajnikDrukarki> &podajniki) override;
    bool Drukuj(const ZadanieDruku &zadanie, QString &blad) override;
};
