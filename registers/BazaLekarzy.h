#pragma once

#include "registers/LekarzeModel.h"
#include "registers/RejestrFiltrowany.h"

#include <QString>

class TDataModuleFak;

// The doctors list "Baza lekarzy, pielęgniarek i położnych": four filter boxes, the order
// chosen by a header click, the grid's rows, deletion and the picker mode. Questions and
// failures come back as texts for the window to show.
class BazaLekarzy final : public RejestrFiltrowany
{
public:
    explicit BazaLekarzy(TDataModuleFak &dm);

    QString FiltrNumer;
    QString FiltrSwiadczeniodawca;
    QString FiltrPesel;
    QString FiltrNazwa;

    LekarzeModel &Model() { return model_; }

    static QString PytanieUsun();
    QString PytanieUsuniecia() const override { return PytanieUsun(); }
    QString PoleSortowania(int kolumna) const override { return LekarzeModel::poleKolumny(kolumna); }

private:
    Rezultat<> wczytaj() override;
    void wyczyscFiltry() override;
    int liczbaWierszy() const override { return model_.rowCount(); }
    int idRekordu(int w) const override { return model_.wiersz(w).idl; }
    Rezultat<> usunRekord(int id) override;

    TDataModuleFak &dm_;
    LekarzeModel model_;
};
