#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// One set of blank prescription forms (a ZESTAWY_RECEPT row), in the order the blank-form
// printing hands it to the data module.
struct _DaneRecepty {
    int idz = -1; // -1: not saved yet
    bool druk = false;
    QDateTime data_druk;
    QDateTime data_wpr;
    QString recepty_start;
    QString recepty_end;
    int recepty_puste = 0; // 0 numbered, 1 unnumbered Rp, 10 unnumbered Rpw
    bool recepty_zakres = false;
    bool lek_drukuj = false;
    bool sw_drukuj = false;
    bool sw_drukuj_regon = false;
    int sw_drukuj_kodnfz = 1;
    QStringList recepty_lista;
    int recepty_ilosc = 0;
    QString sw_regon;
    QString sw_nazwa;
    QString sw_skrot;
    QString sw_linia1;
    QString sw_linia2;
    QString sw_linia3;
    QString sw_linia4;
    QString sw_linia5;
    QString sw_linia6;
    QString DANE_SW_RTF;
    QString sw_p;
    QString sw_logo;
    QString PacjentDane;
    QString PacjentUlica;
    QString PacjentAdres;
    QString PacjentPESEL;
    QString PacjentAdnotacja;
    QString lek_pwz;
    QString lek_telefon;
    QString lek_pwzkod;
    QString lek_nazwa;
    QString lek_spec;
};
