#pragma once

#include "platform/DrukarkiBackend.h"

#include <QList>
#include <QString>
#include <QStringList>

// Chooses the program's printer by name and one of its trays by name, sets paper and orientation,
// and afterwards puts printer and tray back. Works on DrukarkaProgramu(), so its changes hold for
// every later job until they are put back. Made for one job and dropped afterwards.
class PO_Podajniki
{
public:
    QString Drukarka;               // the name last given to UstawDrukarke or WybierzDrukarke
    int StaryIndeks = -1;           // index of the printer that was current before WybierzDrukarke
    bool ZmienionoDrukarke = false; // WybierzDrukarke made another printer current
    int NowyPodajnik = -1;          // tray WybierzDrukarke set; -1 when it left the tray alone
    int StaryPodajnik = -1;         // tray that was set before; -1 when the tray was left alone

    // The printer's trays in its order, each with its number. False, with the list empty, for an
    // empty name, a printer that names no paper or no tray, or one that cannot be asked.
    bool PobierzPodajniki(const QString &drukarka, QList<PodajnikDrukarki> &podajniki);
    // The printer's paper names in its order; false, with the list empty, as above.
    bool PobierzPapiery(const QString &drukarka, QStringList &papiery);
    // The number of the first tray named exactly so; false when none is.
    bool ZnajdzPodajnik(const QString &drukarka, const QString &nazwaPodajnika, int &numer);
    // The current printer's own settings again: paper, orientation and tray set before are gone.
    void OdswiezDrukarke();
    // With zastosuj set: "REC" the user size szerokosc × dlugosc mm, orientation kept;
    // "DRUKIREC_A4" A4 landscape; "DRUKIREC_A3" A3 portrait; anything else, or a size not above 0,
    // A4 portrait. Works on the current printer.
    void UstawPapier(const QString &drukarka, const QString &rodzaj, int szerokosc, int dlugosc, bool zastosuj = true);
    void UstawOrientacje(bool pionowa);
    // Makes the named printer current (names compared without case) and, unless podajnik is -1,
    // sets that tray, remembering what was there. False when no installed printer has that name.
    bool WybierzDrukarke(const QString &drukarka, int podajnik);
    // Looks the tray up by name (empty: the tray is left alone) and calls WybierzDrukarke. False,
    // with nothing changed, when the printer is not installed or names no such tray.
    bool UstawDrukarke(const QString &drukarka, const QString &nazwaPodajnika);
    // Puts back the tray and then the printer that were current before the last successful
    // WybierzDrukarke of this object.
    void PrzywrocDrukarke();
};
