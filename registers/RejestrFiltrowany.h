#pragma once

#include "common/Rezultat.h"

#include <QString>

// What the doctors and providers lists share: filter boxes read under a lock, the order chosen by a
// header click (kept for the window's life), the picker mode and deletion of the current row. The
// list itself reads its rows and names its fields; failures come back as results for the window.
class RejestrFiltrowany
{
public:
    virtual ~RejestrFiltrowany() = default;

    bool TrybWyboru = false;
    bool BlokujFiltr = false;

    void UstawTrybWyboru(bool tryb);
    // Reads the rows again from the filter boxes and the order; skipped while BlokujFiltr is set.
    // The reason when the database refused.
    Rezultat<> ZmianaFiltru();
    // Empties the boxes under BlokujFiltr, then filters once.
    Rezultat<> UsunFiltr();
    // A header click: the column's field in the given direction, then filtered again.
    Rezultat<> Sortuj(int kolumna, bool malejaco);
    // The field of the last header click (empty before the first) and its direction; the list
    // hands them to its query.
    const QString &poleSortowania() const { return poleSortowania_; }
    bool malejaco() const { return malejaco_; }

    bool Pusta() const { return liczbaWierszy() == 0; }
    int IdWiersza(int wiersz) const;
    // Deletes the row's record and reads the list again. A row outside the list fails, and so does
    // the refusal of the delete or of the reading after it; the failure is the message to show.
    Rezultat<> Usun(int wiersz);
    virtual QString PytanieUsuniecia() const = 0;
    // The field a click on the column's header sorts by; empty for a column that does not sort.
    virtual QString PoleSortowania(int kolumna) const = 0;

protected:
    bool wiersz(int w) const { return w >= 0 && w < liczbaWierszy(); }
    virtual Rezultat<> wczytaj() = 0;
    virtual void wyczyscFiltry() = 0;
    virtual int liczbaWierszy() const = 0;
    virtual int idRekordu(int wiersz) const = 0;
    // The failure names what was not deleted above the database's reason.
    virtual Rezultat<> usunRekord(int id) = 0;

private:
    QString poleSortowania_;
    bool malejaco_ = false;
};
