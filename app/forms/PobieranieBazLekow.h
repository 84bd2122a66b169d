#pragma once

#include <QString>

#include <functional>

class QProgressBar;
class QWidget;

// The drug-base download command of the main window ("Pobierz bazy leków") and the offer made when
// a base of the current period is missing at start.
class PobieranieBazLekow
{
public:
    struct Bazy {
        QString plikRefundacji; // local paths of the period (PlikRefundacji, PlikRejestru)
        QString plikRejestru;
        QString adresRefundacji; // AdresRefundacji, AdresRejestru
        QString adresRejestru;
    };

    // zPrzycisku: the ribbon command; false: the call from PolaczZBazami, which first reports the
    // missing bases and leaves the connections closed afterwards. zamknijBazy closes the drug-base
    // connections so their files can be replaced; otworzBazy reopens them (ribbon command only,
    // errors ignored by the caller).
    static void PobierzBazeLekow(QWidget *okno, QProgressBar *pasek, const Bazy &bazy, bool zPrzycisku,
                                 const std::function<void()> &zamknijBazy, const std::function<void()> &otworzBazy);
};
