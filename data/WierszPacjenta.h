#pragma once

#include <QString>

// The columns of one D_PACJENT row that the patient editor reads and writes.
struct WierszPacjenta {
    int idp = -1;
    QString pesel;
    QString imie;
    QString nazwisko;
    QString data_ur;
    QString miejscowosc;
    QString kod;
    QString ulica;
    QString numerDomu;
    QString mumerMieszkania;
    QString uprawnienia;
    QString oddzialNFZ;
    QString telefon;
    QString panstwo;
    QString plec;
    QString poczta;
    bool proF = false;
    bool proA = false;
    QString przewlekle;
    QString upr_dokument_numer;
    int inny_dokument_typ = 0;
    QString inny_dokument_panstwo;
    QString inny_dokument_numer;
};
