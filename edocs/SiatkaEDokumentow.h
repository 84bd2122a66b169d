#pragma once

#include <QString>

// What the e-document tabs read of a grid, whatever model fills it: its data rows (from 0), the
// shown text of a cell, the database id the row stands for, and the removal of one row.
class SiatkaEDokumentow
{
public:
    virtual ~SiatkaEDokumentow() = default;
    virtual int LiczbaWierszy() const = 0;
    virtual QString Tekst(int wiersz, int kolumna) const = 0;
    // -1 outside the data rows.
    virtual int Id(int wiersz) const = 0;
    virtual void UsunWiersz(int wiersz) = 0;
};
