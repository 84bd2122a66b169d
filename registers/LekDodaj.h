#pragma once

#include "common/Rezultat.h"
#include "data/Konfiguracja.h"
#include "data/SzablonLeku.h"
#include "registers/EdycjaWiersza.h"

#include <QString>
#include <QStringList>

class TDataModuleFak;

// The drug-template editor "Dane leku": one row of the own drug base, a ready drug or a
// compounded recipe, and its save. It reads and writes the row by its id.
class LekDodaj : public EdycjaWiersza<SzablonLeku>
{
public:
    // The default unit comes from ustawienia, which outlives the editor.
    LekDodaj(TDataModuleFak &dm, const Konfiguracja &ustawienia);
    LekDodaj(TDataModuleFak &dm, const Konfiguracja &&) = delete;

    bool Zapisano = false;
    int IdLeku = -1;
    SzablonLeku Dane;  // Tresc is not used here: the two texts below hold it
    QString Receptura; // composition of a recipe
    QString Uwagi;     // remarks of a ready drug

    // Defaults ("100%", quantity "1", the unit DomyslnyJM of the settings); an idbl (not -1) then loads that row.
    // False when it is missing; a failed read gives the message.
    Rezultat<bool> Przygotuj(int idbl);
    // A drug copied from the register: a new entry with these fields and the refund level
    // mapped from the register's level.
    void Przepisz(const QString &nazwa, const QString &postac, const QString &dawka, const QString &opakowanie,
                  const QString &ean, const QString &odplatnosc);
    QString Tytul() const;

    static const QStringList &Odplatnosci();
    // Index of the refund item with that text, letter case aside; "100%" when none matches.
    static int IndeksOdplatnosci(const QString &odplatnosc);
    static QString OdplatnoscZRejestru(const QString &poziom);
    // The ready-drug fields show exactly when the box "Lek recepturowy" is clear.
    static bool PolaLekuGotowego(bool receptura) { return !receptura; }
    // The groups of the own drug base for the drop-down, read afresh.
    [[nodiscard]] Rezultat<QStringList> ListaGrup() const;

    // Steps of "Zapisz": the name check, the kind's columns, the row stored, IdLeku and Zapisano
    // set; on a failure Zapisano stays false. A row deleted meanwhile can be stored as a new entry;
    // WczytajZapisany puts the stored row into the fields.
    using EdycjaWiersza::ZapiszJakoNowy;
    static QString NieZapisano() { return QStringLiteral("Nie udało się zapisać leku w bazie własnej."); }

private:
    // The defaults of an entry, new or about to be read.
    void wyczysc(bool nowy);
    Rezultat<bool> wczytaj(int idbl);
    Rezultat<SzablonLeku> doZapisu() override;
    Rezultat<ZmianaWiersza> dodaj(SzablonLeku &lek, StanWiersza &stan) override;
    Rezultat<ZmianaWiersza> zmien(SzablonLeku &lek, const std::optional<StanWiersza> &jakWczytany,
                                  StanWiersza &stan) override;
    void zapisano(const SzablonLeku &lek) override;
    Rezultat<bool> wczytajZapisany() override { return wczytaj(Dane.idbl); }

    TDataModuleFak &dm_;
    const Konfiguracja &ustawienia_;
    bool przepisany_ = false;
};
