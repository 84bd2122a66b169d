#pragma once

#include "common/Rezultat.h"
#include "data/DaneLekarza.h"
#include "registers/EdycjaWiersza.h"

#include <QString>
#include <QStringList>

class TDataModuleFak;

// The doctor editor: the presets a caller fills for a new person, the row being edited and its
// save. It reads and writes the row itself, so it works also when the list was never shown.
class LekarzDodaj : public EdycjaWiersza<DaneLekarza>
{
public:
    explicit LekarzDodaj(TDataModuleFak &dm);

    // Presets for a new entry.
    QString Nazwisko;
    QString Imiona;
    QString Pesel;
    QString NumerPWZ;

    bool UkryjSwiadczeniodawce = true;
    DaneLekarza Dane;

    void WyczyscDane();
    // The presets go into the fields ("Imię i nazwisko" is Imiona + " " + Nazwisko); an idl of an
    // existing row (not -1) then loads that row. False when it is missing; a failed read gives
    // the message.
    Rezultat<bool> Przygotuj(int idl, bool ukryjSwiadczeniodawce);
    QString Tytul() const;
    // Focus on "PESEL" when it is empty, else on "Imię i nazwisko".
    bool FokusNaPesel() const { return Dane.kodLekarza.isEmpty(); }
    // The providers' short names for the drop-down, read afresh.
    [[nodiscard]] Rezultat<QStringList> ListaSwiadczeniodawcow() const;
    static const QStringList &ZakresyWydruku();

    // "Zapisz" has no checks: a new person is inserted, an existing one written only while its row
    // is as this editor loaded it; WczytajZapisany puts the stored row into Dane.
    using EdycjaWiersza::ZapiszJakoNowy;
    static QString NieZapisano() { return QStringLiteral("Nie udało się zapisać danych lekarza."); }

private:
    Rezultat<bool> wczytaj(int idl);
    Rezultat<DaneLekarza> doZapisu() override;
    Rezultat<ZmianaWiersza> dodaj(DaneLekarza &l, StanWiersza &stan) override;
    Rezultat<ZmianaWiersza> zmien(DaneLekarza &l, const std::optional<StanWiersza> &jakWczytany,
                                  StanWiersza &stan) override;
    void zapisano(const DaneLekarza &l) override { Dane = l; }
    Rezultat<bool> wczytajZapisany() override { return wczytaj(Dane.idl); }

    TDataModuleFak &dm_;
};
