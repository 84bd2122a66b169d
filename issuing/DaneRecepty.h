#pragma once

#include "common/Rezultat.h"
#include "data/ReceptaInfo.h"
#include "data/ZapisPrzedZamknieciem.h"
#include "issuing/RegulyLeku.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDataModuleFak;

// The logic of the prescription editor: the prescription being edited, its change marks, the
// header fields, the drug lines with their rules and the lines taken from a template.
class DaneRecepty
{
public:
    // The header fields of the prescription as the controls show them.
    struct Naglowek {
        bool proF = false;
        bool proA = false;
        QString uprawnienia;
        QString oddzialNFZ;
        bool Realizacja = false;
        QDate data_realizacji;
        bool cykliczna = false;
        QDate data;
    };

    // Asked when the patient has no refund rights; true for "Tak".
    using PytanieSto = std::function<bool()>;
    // Stores the prescription where the caller keeps it (it may give it its key and number). The
    // editor closes only after it succeeded.
    using ZapisRecepty = ZapisPrzedZamknieciem<_ReceptaInfo>;

    _ReceptaInfo Recepta;
    int IdProfilu = 0;
    bool Zmieniono = false;
    bool Zapisano = false;
    bool BlokadaSlownie = false;
    bool BrakUprawnien = false;

    // Prepares the editing of Recepta, stored through zapis.
    void Przygotuj(int idProfilu, bool brakUprawnien, ZapisRecepty zapis);
    // "Recepta [nowa]" or "Recepta [<numer>]".
    QString Tytul() const;
    Naglowek NaglowekRecepty() const;
    // The save: the header copied into Recepta, no checks.
    void Zapisz(const Naglowek &naglowek);
    // Then Recepta through the store; anything but Zapisana leaves Recepta as it was and the
    // change unsaved.
    [[nodiscard]] Rezultat<ZmianaWiersza> Przechowaj();
    // The store of this opening, for the questions after a row changed or deleted meanwhile.
    ZapisRecepty &ZapisOkna() { return *zapis_; }
    // The prescription as stored once the store succeeded.
    void Zapisana();
    // The prescription another program stored meanwhile, in place of what was typed: the editor
    // holds it as stored, with no change to ask about on closing.
    void WczytajZapisana(const _ReceptaInfo &recepta);
    // Closing asks first only after an unsaved change.
    bool PytajPrzyZamknieciu() const { return Zmieniono && !Zapisano; }
    void OznaczZmiane() { Zmieniono = true; }

    // The line's rule facts (Rpw, line count, special lines) filled from Recepta.
    RegulyLeku::Linia Kontekst(RegulyLeku::Linia linia, bool dodawanie) const;
    // "&Dodaj": empty when the line was appended, else the refusal.
    QString Dodaj(const RegulyLeku::Linia &linia, const PytanieSto &pytanie);
    // "Zmień wybrany" on line indeks: empty when it was written, else the refusal.
    QString Zmien(int indeks, const RegulyLeku::Linia &linia, const PytanieSto &pytanie);
    // The field the last refusal of "&Dodaj" or "Zmień wybrany" named (objectName).
    const QString &PoleOdmowy() const { return poleOdmowy_; }
    void Usun(int indeks);

    // A template's lines appended after the one question; the change is marked also when the
    // template cannot be read, and the message given.
    Rezultat<> DodajLekiZGrupy(TDataModuleFak &dm, const QString &grupa, const PytanieSto &pytanie);

    // The refund level of a drug from the drug base.
    static QString OdplatnoscZBazy(const QString &odplatnosc);
    // The item among the five that matches regardless of case, else "100%".
    static QString OdplatnoscZListy(const QString &odplatnosc);

    static const QStringList &Odplatnosci();
    static const QStringList &Uprawnienia();
    static const QStringList &Oddzialy();
    static const QStringList &Jednostki();
    static QString PytanieOStoProcent();
    static QString PytanieOZamkniecie();
    static QString PytanieOUsuniecie();
    static QString TekstPomocy();
    static QString TekstRpw();
    // The profile's dosage dictionary.
    static QString SlownikDawkowania(int idProfilu);

private:
    QString poleOdmowy_;
    std::optional<ZapisRecepty> zapis_;

    void SprawdzStoProcent(_LekInfo &lek, const PytanieSto &pytanie) const;
};
