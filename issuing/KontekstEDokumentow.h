#pragma once

#include "data/Konfiguracja.h"
#include "data/PacjentInfo.h"
#include "data/ReceptaWystawcaInfo.h"
#include "issuing/DaneLek.h"
#include "issuing/MyStrStrList.h"

#include <QString>

// What the e-document rules work with, seen live through the prescription window's state: the
// profile and patient, what the e-prescription tab keeps between its commands, in a remote start
// the results the calling program is answered with, and the program's settings.
struct KontekstEDokumentow {
    const _ReceptaWystawcaInfo &Profil;
    const _PacjentInfo &Pacjent;
    const int &IdProfilu;
    const bool &TrybZdalny;
    // Where a remote start collects its sent and cancelled documents.
    MyIntWithStrList &WynikiZdalne;

    // The e-prescription grid's count of unsent lines.
    int &LiczbaNiewyslanych;
    // The day "Powiel wszystkie recepty z dnia" copies; empty when none.
    QString &DataDoPowielenia;
    MyStrStrList &HistoriaReceptur;
    const Konfiguracja &Ustawienia;

    bool JestPacjent() const { return Pacjent.idp != -1; }
};
