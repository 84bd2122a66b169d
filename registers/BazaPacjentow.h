#pragma once

#include "common/Rezultat.h"
#include "data/PacjenciRejestr.h"

#include <QString>

class TDataModuleFak;

// The logic of the patients list "Baza pacjentów": picker mode, the filter texts and the header
// sort of the register model, and the row commands.
class BazaPacjentow
{
public:
    BazaPacjentow(TDataModuleFak &dm, PacjenciRejestr &rejestr);

    PacjenciRejestr &Rejestr() { return rejestr_; }

    void UstawTrybWyboru(bool tryb);
    bool TrybWyboru() const { return trybWyboru_; }
    int IdWybranego() const { return idWybranego_; }

    // The filter boxes as typed.
    QString FiltrPesel;
    QString FiltrNazwisko;
    QString FiltrDataUr;
    bool BlokujFiltr = false;

    // Re-reads the register with the filter boxes and the sort (nothing while BlokujFiltr is set).
    // The database's reason when it refused; the list is then empty and closed.
    Rezultat<> ZmianaFiltru();
    // Header click on a grid column: that field in the direction the grid now shows.
    Rezultat<> KlikNaglowka(int kolumna, bool malejaco);
    // Empties the PESEL and surname boxes (the birth date stays) and re-reads.
    Rezultat<> UsunFiltr();

    // idp of a read row; -1 for none (an empty list).
    int IdWiersza(int wiersz) const;
    // Choosing a row in picker mode: true and IdWybranego set; false outside picker mode or on
    // no row.
    bool Wybierz(int wiersz);
    // Deletes the row's patient (the caller has asked) and re-reads the list. A row outside the
    // list fails; so does a refused delete, and a refused re-read after the delete.
    Rezultat<> Usun(int wiersz);
    // Re-reads the list and gives the patient's row (read up to it), -1 when the patient is not
    // listed; a refused re-read is the failure, never "not listed".
    Rezultat<int> OdswiezNaPacjencie(int idp);

private:
    TDataModuleFak &dm_;
    PacjenciRejestr &rejestr_;
    bool trybWyboru_ = false;
    int idWybranego_ = -1;
};
