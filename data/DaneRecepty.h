#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// One set of blank prescription forms (a ZESTAWY_RECEPT row) and, while a print run lays out its
// pages, one printed item: a blank, a booklet cover or an empty slot. Fields without a column
// (the item fields and the doctor's PESEL from a number file) are never stored.
struct _DaneRecepty {
    int idz = -1; // -1: not saved yet
    bool druk = false;
    // Stored printed under a print run's own mark: taken, and nobody confirmed the print or gave it back.
    bool wydrukNiepotwierdzony = false;
    QDateTime data_druk;
    QDateTime data_wpr;
    QString numer_blankietu;  // a blank's number; a cover's first number
    QString numer_ostatni;    // a cover's last number
    QString liczba_w_bloczku; // a cover's count of blanks, decimal
    int nr_bloczka = -1;      // 0 or less: unnumbered
    int liczba_bloczkow = -1; // 0 or less: unknown
    QString recepty_start;
    QString recepty_end;
    // 0 coded, 1 uncoded Rp, 2 uncoded Rp in the NRL layout, 3 uncoded Rp for nurses and midwives,
    // 4 the NRL layout for nurses and midwives, 10 uncoded Rpw
    int recepty_puste = 0;
    bool pusty = false; // an empty slot: nothing is drawn
    bool recepty_zakres = false;
    bool okladka = false;
    bool pokwitowanie = false;
    bool lek_drukuj = true;
    bool sw_drukuj = true;
    bool sw_drukuj_regon = true;
    int sw_drukuj_kodnfz = 1; // 1 as the program's option, 2 always, 3 never
    QStringList recepty_lista;
    int recepty_ilosc = 300;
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
    QString lek_pwzkod = QStringLiteral("TAK"); // "TAK": print the doctor's barcode
    QString lek_nazwa;
    QString lek_spec;
    QString lek_pesel; // the doctor's PESEL as a number file gives it
    bool pierwszy = false; // a blank carrying the first number of its set

    // "30" and the PWZ digits padded to seven with leading zeros; "" without a PWZ.
    QString KodLekarza() const
    {
        if (lek_pwz.isEmpty())
            return QString();
        QString cyfry;
        for (const QChar c : lek_pwz) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                cyfry += c;
        }
        return QStringLiteral("30") + cyfry.rightJustified(7, QLatin1Char('0'));
    }
};
