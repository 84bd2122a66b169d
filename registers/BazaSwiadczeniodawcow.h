#pragma once

#include "data/JednostkiWBazie.h"
#include "registers/RejestrFiltrowany.h"
#include "registers/SwiadczeniodawcyModel.h"

#include <QString>

class TDataModuleFak;

// The providers list "Baza świadczeniodawców": filter boxes, the order chosen by a header click
// (kept for the window's life), the grid's rows, the default provider, deletion and the picker
// mode. Messages and questions come back as texts for the window to show.
class BazaSwiadczeniodawcow final : public RejestrFiltrowany
{
public:
    explicit BazaSwiadczeniodawcow(TDataModuleFak &dm);

    QString FiltrRegon;
    QString FiltrSkrot;
    QString FiltrNazwa;

    SwiadczeniodawcyModel &Model() { return model_; }
    int LiczbaZapytan() const { return liczbaZapytan_; }

    // "Ustaw jako domyślny": the message when the row cannot be made default (empty list, or
    // already the default), else empty; then the question to ask.
    QString KomunikatDomyslny(int wiersz) const;
    QString PytanieDomyslny(int wiersz) const;
    // After "Tak": one transaction, the list filtered again. The success message only after the
    // commit and the reading; else the failure's message (after the success message when only
    // the reading failed).
    Rezultat<QString> UstawDomyslny(int wiersz);

    static QString PytanieUsun();
    QString PytanieUsuniecia() const override { return PytanieUsun(); }
    QString PoleSortowania(int kolumna) const override { return SwiadczeniodawcyModel::poleKolumny(kolumna); }

private:
    Rezultat<> wczytaj() override;
    void wyczyscFiltry() override;
    int liczbaWierszy() const override { return model_.rowCount(); }
    int idRekordu(int w) const override { return model_.wiersz(w).idj; }
    Rezultat<> usunRekord(int id) override;

    TDataModuleFak &dm_;
    SwiadczeniodawcyModel model_;
    int liczbaZapytan_ = 0;
};
