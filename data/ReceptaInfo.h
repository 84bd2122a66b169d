#pragma once

#include "data/LekInfo.h"
#include "data/PacjentInfo.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/ReceptyWymiary.h"

#include <QDate>
#include <QList>
#include <QString>

// One paper prescription (a D_RECEPTA row with its D_LEKI rows); also the carrier handed to the printouts.
struct _ReceptaInfo {
    int idr = -1; // -1: not stored yet
    _PacjentInfo pacjent;
    _ReceptaWystawcaInfo wystawca;
    _ReceptyWymiary wymiary;
    // Set by the print dialog right before drawing.
    bool Nadruk = false;
    bool ShowPacjentaAdres = false;
    bool ShowPacjentaTelefon = false;
    bool ShowBadaniaWykonane = false;
    bool ShowWynikiBadan = false;
    bool ShowZalaczniki = false;
    QString numer;
    QString typRecepty; // "Rp" or "Rpw"
    bool druk = false;
    // druk holds a print job's own mark: taken for a print that nobody confirmed or gave back yet.
    bool wydrukNiepotwierdzony = false;
    int znakWydruku = 0; // that mark, by which its job's lock is found; 0 for no take
    bool cykliczna = false;
    QDate data;
    bool proF = false;
    bool proA = false;
    bool Realizacja = false;
    QDate data_realizacji;
    QString przewlekle = QStringLiteral("X");
    QString uprawnienia = QStringLiteral("X");
    QString oddzialNFZ = QStringLiteral("X");
    QList<_LekInfo> leki;

    // Dates of issue and realisation are today (Clock::today()).
    _ReceptaInfo();

    bool ZawieraReceptureLubPsychotrop() const;
    QString OpisLekow() const;
    QString LekiWJednejLinii(bool zeSzczegolami) const;

    void DodajLek(const _LekInfo &lek);
    _LekInfo *ZnajdzLek(int idl); // nullptr: none
    int LiczbaLekow() const;
    _LekInfo &Lek(int index);
    const _LekInfo &Lek(int index) const;
    // Removes the line that lek points at (an element of leki); later lines move up.
    void UsunLek(const _LekInfo *lek);
    void UsunLeki() { leki.clear(); }
};

// True when the prescription's kind is exactly "Rpw".
bool IsRpw(const _ReceptaInfo &recepta);
// "Rpw" for an Rpw prescription, else empty (the kind column of the paper list).
QString TekstTypuRecepty(const _ReceptaInfo &recepta);
