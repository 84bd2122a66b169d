#pragma once

#include "data/ICD9Item.h"

#include <QList>
#include <QStringList>

// The ICD codes shown on the picker's code page, with the indexes of the last search's hits.
// Filled either from the ICD-9 file (filtrLiter true) or by the e-referral editor with ICD-10
// lines (filtrLiter false), never both at once.
class ICD9List
{
public:
    ICD9Item Pozycja(int i) const;
    int Liczba() const;
    ICD9Item PozycjaWidoczna(int r) const;
    int LiczbaWidocznych() const;
    bool Wczytana() const;
    bool FiltrLiter() const;

    void DodajPozycjeICD9(const ICD9Item &item);
    void DodajPozycjeICD10(const ICD9Item &item);
    // Leaves the visible indexes alone; the next search rebuilds them.
    void Wyczysc();

    // tylkoLitery: with codes from the ICD-9 file, keep only those beginning with an ASCII
    // capital (true) or only the others (false).
    void Szukaj(bool tylkoLitery, const QString &zapytanie);

    // The query split into upper-cased words: commas and runs of blanks separate, a part in
    // double quotes is one word.
    static QStringList SlowaZapytania(const QString &zapytanie);

private:
    void DodajJesliPasuje(int i, bool tylkoLitery, const QString &zapytanie, const QStringList &slowa);
    void Dodaj(const ICD9Item &item);

    QList<ICD9Item> pozycje;
    // Code, blank and name upper-cased once when added, so a keystroke's search only compares.
    QStringList tekstySzukania;
    QList<int> widoczne;
    bool filtrLiter = false;
};

extern ICD9List gICD9Lista;
