#pragma once

#include <QString>
#include <QStringList>

// One booklet of a health fund number file: a range or a list of prescription numbers.
struct _Bloczek {
    int lp = 0; // booklet number; 0 when the file gives none
    QString nrPrawa;
    QString pesel;
    QString nazwisko;
    QString imiona;
    QString kodMiejsca; // place of service (format 4)
    QString telefon;
    int drukujZakres = 0;
    QString specjalizacja;
    QString domyslnySwiad;
    QString opis; // "<b>name</b>", street line, postcode and town, optional REGON line; CR LF between
    QString nazwa;
    QString regon;
    QString adres;
    QString ulica;
    QString miejscowosc;
    QString regonOpis;
    bool proAuctore = false;
    QString nrOd;
    QString nrDo;
    int liczba = 0;     // prescriptions in the booklet; 0 when the file gives none
    QStringList numery; // the numbers one by one (formats 2 and 3)
};
