#pragma once

#include "common/Rezultat.h"
#include "data/PacjenciRejestr.h"

#include <QString>

#include <functional>

class TDataModuleFak;

// The logic of the patients list "Baza pacjentów": picker mode, the filter texts and the header
// sort of the register model, and the row commands.
class BazaPacjentow
{
public:
    // A question defaulting to "Nie"; true for "Tak".
    using Pytanie = std::function<bool(const QString &tekst)>;
    using Komunikat = std::function<void(const QString &tekst)>;

    static const QString kPytanieUsuniecia;
    // A patient whose documents a live run sends or cancels now is not deleted: they follow.
    static const QString kDokumentyWysylane;
    // Put before the delete question of a patient whose documents a run that ended may have issued or cancelled.
    static const QString kRyzykoUsunieciaPacjenta;
    // Another run claimed one of the patient's documents while the question was open.
    static const QString kWysylkaWMiedzyczasie;
    // A print job took one of the patient's paper prescriptions while the question was open.
    static const QString kWydrukWMiedzyczasie;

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
    // Deletes the row's patient after pytanie and re-reads the list; true when deleted. A patient whose line
    // or referral a live run sends or cancels now is neither asked about nor deleted: komunikat tells why and
    // names them. So is one whose document carries a mark the pickup did not see end (a run that claimed it while
    // the pickup ran). The question names the documents a run that ended may have issued or cancelled and the paper
    // prescriptions a print job holds, and the delete takes them only while no other run claimed any of the
    // patient's documents and no print job took any other of its prescriptions since (else komunikat tells
    // which). A row outside the list fails; so does a refused read or delete, and a refused re-read after the
    // delete.
    Rezultat<bool> Usun(int wiersz, const Pytanie &pytanie, const Komunikat &komunikat);
    // Re-reads the list and gives the patient's row (read up to it), -1 when the patient is not
    // listed; a refused re-read is the failure, never "not listed".
    Rezultat<int> OdswiezNaPacjencie(int idp);

private:
    TDataModuleFak &dm_;
    PacjenciRejestr &rejestr_;
    bool trybWyboru_ = false;
    int idWybranego_ = -1;
};
