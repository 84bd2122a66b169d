#pragma once

#include "data/JednostkiWBazie.h"
#include "registers/SwiadczeniodawcyModel.h"

#include <QString>

class TDataModuleFak;

// The providers list "Baza świadczeniodawców": filter boxes, the order chosen by a header click
// (kept for the window's life), the grid's rows, the default provider, deletion and the picker
// mode. Messages and questions come back as texts for the window to show.
class BazaSwiadczeniodawcow
{
public:
    explicit BazaSwiadczeniodawcow(TDataModuleFak &dm);

    bool TrybWyboru = false;
    bool BlokujFiltr = false;
    QString FiltrRegon;
    QString FiltrSkrot;
    QString FiltrNazwa;

    void UstawTrybWyboru(bool tryb);
    // Reads the rows again from the filter boxes and the order; skipped while BlokujFiltr is set.
    // False with the reason in blad() when the database refused.
    bool ZmianaFiltru();
    // Empties the three boxes under BlokujFiltr, then filters once.
    bool UsunFiltr();
    // A header click: the column's field in the given direction, then filtered again.
    bool Sortuj(int kolumna, bool malejaco);
    // " order by <field> asc|desc", empty before the first header click.
    QString Sortowanie() const;

    SwiadczeniodawcyModel &Model() { return model_; }
    bool Pusta() const { return model_.rowCount() == 0; }
    int IdWiersza(int wiersz) const;
    int LiczbaZapytan() const { return liczbaZapytan_; }

    // "Ustaw jako domyślny": the message when the row cannot be made default (empty list, or
    // already the default), else empty; then the question to ask.
    QString KomunikatDomyslny(int wiersz) const;
    QString PytanieDomyslny(int wiersz) const;
    // After "Tak": one transaction, the list filtered again; komunikat is the success message
    // only after the commit, else the reason.
    bool UstawDomyslny(int wiersz, QString &komunikat);

    static QString PytanieUsun();
    [[nodiscard]] bool Usun(int wiersz, QString &komunikat);

    QString blad() const { return blad_; }

private:
    bool wiersz(int w) const { return w >= 0 && w < model_.rowCount(); }

    TDataModuleFak &dm_;
    SwiadczeniodawcyModel model_;
    QString poleSortowania_;
    bool malejaco_ = false;
    int liczbaZapytan_ = 0;
    QString blad_;
};
