#pragma once

#include "platform/DrukarkiBackend.h"

#include <QByteArray>
#include <QList>

// A scripted printer backend: the printers, papers and trays the test puts in, and every job
// kept with its PDF.
class DrukarkiFake final : public DrukarkiBackend
{
public:
    struct Drukarka {
        UstawieniaDrukarki domyslne; // domyslne.nazwa is the printer's name
        QStringList papiery{QStringLiteral("A4"), QStringLiteral("A5")};
        QList<PodajnikDrukarki> podajniki;
        bool podajnikiCzytelne = true;
    };
    struct Zadanie {
        ZadanieDruku zadanie;
        QByteArray pdf;
    };

    QList<Drukarka> drukarki;
    QString domyslna;
    bool odrzucaj = false; // every job is refused
    QList<Zadanie> zadania;

    // Installs a fresh fake with the given printers (the first is the default), A4 portrait at
    // 300 dpi with 5 mm margins, each with the trays "Auto" (1), "Podajnik 1" (2), "Podajnik 2" (3);
    // the program's printer becomes the first. Returns the installed fake.
    static DrukarkiFake &Zainstaluj(const QStringList &nazwy = {QStringLiteral("Biuro"), QStringLiteral("Gabinet")});
    // The printer named exactly so, or nullptr.
    Drukarka *Znajdz(const QString &nazwa);

    QStringList Drukarki() override;
    QString DomyslnaDrukarka() override;
    UstawieniaDrukarki Domyslne(const QString &drukarka) override;
    bool Papiery(const QString &drukarka, QStringList &papiery) override;
    bool Podajniki(const QString &drukarka, QList<PodajnikDrukarki> &podajniki) override;
    Rezultat<> Drukuj(const ZadanieDruku &zadanie) override;
};
