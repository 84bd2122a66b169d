#pragma once

#include "common/Rezultat.h"

#include <QDate>
#include <QList>
#include <QString>

class TDataModuleFak;

// The rows of the prescription window's e-document grids: a patient's e-prescription lines
// (erecepty3) and e-referrals (eskierowania) of one profile, newest first (by data, then ider).
namespace ListyEDokumentowWBazie {

struct WierszERecepty {
    int ider = -1;
    QDate data;
    QString typ;
    QString rodzaj;
    QString nazwa;
    QString status;
    QString pin;
    QString kluczPakiet;
    QString idrecepty; // of an unsent row: the numbers of the documents its uncertain sends went out as
    QString tresc;     // the drug-line record
};

struct WierszSkierowania {
    int ider = -1;
    QDate data;
    QDate data_anulowania;
    QString status;
    QString pin;
    QString klucz;
    QString numer; // of an unsent row: the numbers of the documents its uncertain sends went out as
    QString nfz;
    QString tresc; // the referral record
};

Rezultat<QList<WierszERecepty>> ERecepty(TDataModuleFak &dm, int idProfilu, int idPacjenta);
Rezultat<QList<WierszSkierowania>> Skierowania(TDataModuleFak &dm, int idProfilu, int idPacjenta);

} // namespace ListyEDokumentowWBazie
