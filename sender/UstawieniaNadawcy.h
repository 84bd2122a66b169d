#pragma once

#include "common/Rezultat.h"

#include <QString>

// The sender's own settings, "Vesperin.ini" beside the executable or, when none is there, in the user's
// configuration folder. Missing keys take the defaults below.
struct UstawieniaNadawcy {
    QString hostTestowy = QStringLiteral("isus-int.ezdrowie.gov.pl");
    QString hostProdukcyjny = QStringLiteral("isus.ezdrowie.gov.pl");
    QString plikCA; // extra CA certificates (PEM), beside the system ones
    int limitPolaczeniaSek = 30;
    int limitCalkowitySek = 120;
    QString kodDewelopera; // developer access code; empty keeps developer mode off

    // A missing file gives the defaults; a file that exists but cannot be read fails with the reason.
    static Rezultat<UstawieniaNadawcy> wczytaj(const QString &sciezka);
    static QString domyslnaSciezka();
};
