#pragma once

#include "common/Rezultat.h"
#include "data/WierszPacjenta.h"
#include "registers/EdycjaWiersza.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TDataModuleFak;

// The logic of the patient editor "Dane pacjenta": the values of its controls (pola), the rules
// that tie them together (PESEL, branch, identifier, pro boxes), the country list and the
// checked save of one D_PACJENT row.
class PacjentDodaj : public EdycjaWiersza<WierszPacjenta>
{
public:
    explicit PacjentDodaj(TDataModuleFak &dm);

    static const QStringList &Oddzialy();           // 21 items, the first empty
    static const QStringList &Uprawnienia();        // 13 items, "X" first
    static const QStringList &TypyIdentyfikatora(); // the 5 types, stored as position + 1
    static const QStringList &Plcie();              // "F", "M", "UN"
    static const QStringList &Przewlekle();         // "X", "P", "P-EP"
    static QString KodPanstwa(const QString &nazwa);

    // The longest text a field of the editor holds: PESEL 11, birth date 10, postal code 6
    // characters, any other line as much as a line edit takes. An import brings nothing longer; a
    // stored value that is longer (older data, another program) is shown whole and is asked to be
    // shortened when saved, never cut.
    struct DlugoscPola {
        QString WierszPacjenta::*pole;
        QString etykieta;
        int najwiecej;
        QString kontrolka; // the field's objectName
    };
    static const QList<DlugoscPola> &DlugosciPol();
    // The entry of one text field (every text column of the editor has one).
    static const DlugoscPola &Dlugosc(QString WierszPacjenta::*pole);
    static int NajwiecejZnakow(QString WierszPacjenta::*pole) { return Dlugosc(pole).najwiecej; }
    // "Pole [<label>] może mieć najwyżej <n> znaków, a ma <m>. Popraw je!" for the first field
    // longer than it holds, with that field's entry; empty when every one fits.
    static QString ZaDlugiePole(const WierszPacjenta &wiersz, const DlugoscPola **za = nullptr);

    // Empties the values and, for an edit (idp >= 0), reads the patient's row; then the rules run.
    // The message to show when the row cannot be read or is gone.
    Rezultat<> Przygotuj(bool nowy, int idp);

    QString Tytul() const;

    WierszPacjenta pola;            // the controls' values (idp: the row being edited, -1 new)
    bool innyIdentyfikator = false; // "Inny identyfikator"

    // Visibility the rules decide.
    bool BladPeselWidoczny() const { return bladPesel_; }
    bool UprawnieniaWidoczne() const { return uprawnieniaWidoczne_; }
    bool NumerUprawnienWidoczny() const { return numerUprawnienWidoczny_; }

    // A valid PESEL sets the birth date ("dd-mm-yyyy") and sex; otherwise the error label shows
    // when the PESEL is not empty.
    void RegulaPesel();
    // Rights shown for a valid branch; the rights-document number for rights other than "X".
    void RegulaOddzialu();
    // Checking one pro box unchecks the other.
    void ZaznaczProF(bool zaznaczony);
    void ZaznaczProA(bool zaznaczony);
    // Names for the identifier-country drop-down: all 249 for types 4 and 5, else the 33 "T".
    QStringList ListaPanstw() const;
    // Why a branch is refused: an empty one is asked for, any other is named with the rule it breaks.
    static QString OdmowaOddzialu(const QString &oddzial);

    struct WynikZapisu {
        bool zapisano = false;
        QStringList komunikaty; // shown in order; the last one is the failure when not saved
        QString pole;           // the field a check refused (objectName); empty for a failed write
        // Set once the checks passed and the row was written (Zapisana) or found changed or deleted
        // by another program since this editor read it (nothing written).
        std::optional<ZmianaWiersza> zmiana;
    };
    // The checks in their order, then one INSERT, or an UPDATE of the 22 columns made only while
    // the row is as this editor loaded it. Nadpisz writes the checked values over another
    // program's change; WczytajZapisany puts the stored row into pola and runs the rules again.
    [[nodiscard]] WynikZapisu Zapisz();
    // After another program deleted the row: the checked values stored as a new patient, unless
    // another patient holds the PESEL.
    [[nodiscard]] Rezultat<ZmianaWiersza> ZapiszJakoNowy();
    static QString NieZapisano() { return QStringLiteral("Nie udało się zapisać danych pacjenta."); }

private:
    Rezultat<bool> wczytaj(int idp);
    // A new patient's PESEL another row holds: the message why it is not saved.
    Rezultat<> sprawdzDuplikatPesel();
    Rezultat<WierszPacjenta> doZapisu() override { return pola; }
    Rezultat<ZmianaWiersza> dodaj(WierszPacjenta &wiersz, StanWiersza &stan) override;
    Rezultat<ZmianaWiersza> zmien(WierszPacjenta &wiersz, const std::optional<StanWiersza> &jakWczytany,
                                  StanWiersza &stan) override;
    void zapisano(const WierszPacjenta &wiersz) override { pola = wiersz; }
    Rezultat<bool> wczytajZapisany() override;

    TDataModuleFak &dm_;
    bool bladPesel_ = false;
    bool uprawnieniaWidoczne_ = false;
    bool numerUprawnienWidoczny_ = false;
};
