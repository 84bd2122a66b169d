#pragma once

#include <QString>

// What the e-document tabs read of a grid, whatever model fills it: its data rows (from 0), the
// shown text of a cell, the database id, status and key column the row stands for, and the removal of
// one row.
class SiatkaEDokumentow
{
public:
    virtual ~SiatkaEDokumentow() = default;
    virtual int LiczbaWierszy() const = 0;
    virtual QString Tekst(int wiersz, int kolumna) const = 0;
    // -1 outside the data rows.
    virtual int Id(int wiersz) const = 0;
    // The row's stored status: empty while unsent, "OK" when sent, "Anulowana" when cancelled, whatever
    // its status cell shows.
    virtual QString Status(int wiersz) const = 0;
    // An unsent row whose last send may have been taken by the platform.
    virtual bool Niepewny(int wiersz) const = 0;
    // The row's key column as read (the package or referral key; while unsent, the mark of a send that
    // may have been taken), which a send or a delete expects to find unchanged.
    virtual QString Klucz(int wiersz) const = 0;
    virtual void UsunWiersz(int wiersz) = 0;

    // The row to make current after a refill: the row of the id when it is still listed, else the
    // first row; -1 when the grid has no row.
    int WierszPoOdswiezeniu(int id) const
    {
        const int liczba = LiczbaWierszy();
        for (int w = 0; id >= 0 && w < liczba; ++w) {
            if (Id(w) == id)
                return w;
        }
        return liczba > 0 ? 0 : -1;
    }
};
