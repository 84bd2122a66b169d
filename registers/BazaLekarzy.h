#pragma once

#include "registers/LekarzeModel.h"

#include <QString>

class TDataModuleFak;

// The doctors list "Baza lekarzy, pielęgniarek i położnych": four filter boxes, the order
// chosen by a header click, the grid's rows, deletion and the picker mode. Questions and
// failures come back as texts for the window to show.
class BazaLekarzy
{
public:
    explicit BazaLekarzy(TDataModuleFak &dm);

    bool TrybWyboru = false;
    bool BlokujFiltr = false;
    QString FiltrNumer;
    QString FiltrSwiadczeniodawca;
    QString FiltrPesel;
    QString FiltrNazwa;

    void UstawTrybWyboru(bool tryb);
    // Reads the rows again; skipped while BlokujFiltr is set. False with blad() on failure.
    bool ZmianaFiltru();
    // Empties the four boxes under BlokujFiltr, then filters once.
    bool UsunFiltr();
    bool Sortuj(int kolumna, bool malejaco);
    // " order by <field> asc|desc", empty before the first header click.
    QString Sortowanie() const;

    LekarzeModel &Model() { return model_; }
    bool Pusta() const { return model_.rowCount() == 0; }
    int IdWiersza(int wiersz) const;

    static QString PytanieUsun();
    [[nodiscard]] bool Usun(int wiersz, QString &komunikat);

    QString blad() const { return blad_; }

private:
    bool wiersz(int w) const { return w >= 0 && w < model_.rowCount(); }

    TDataModuleFak &dm_;
    LekarzeModel model_;
    QString poleSortowania_;
    bool malejaco_ = false;
    QString blad_;
};
