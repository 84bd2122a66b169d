#pragma once

#include "blanks/PamiecSwiadczeniodawcy.h"
#include "common/Rezultat.h"
#include "data/DaneRecepty.h"
#include "data/DaneSwiadczeniodawcy.h"
#include "registers/ImportPul.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDataModuleFak;
class _Wniosek;
struct _Bloczek;

// Turns a number file read into the window's request into stored sets of coded blank forms: the
// file's provider matched in the providers base, every booklet's person in the doctors base, the
// booklets the user ticks in the summary stored one set each. Questions, messages and the editors
// go through Okna, which the window (or a test) provides.
class ImportZestawow
{
public:
    class Okna
    {
    public:
        virtual ~Okna() = default;
        // Tak/Nie/Anuluj with "Nie" preselected; true only for "Tak".
        virtual bool ZapytajTakNie(const QString &pytanie) = 0;
        virtual void Komunikat(const QString &tekst) = 0;
        // The stamp editor for a new provider with the marked-up stamp, REGON and place code; true
        // when it stored the row.
        virtual bool NowySwiadczeniodawca(const QString &pieczatka, const QString &regon,
                                          const QString &kodMiejsca) = 0;
        // The doctor editor for a new person with the presets; true when it stored the row.
        virtual bool NowyLekarz(const QString &nazwisko, const QString &imiona, const QString &pesel,
                                const QString &numerPWZ, bool ukryjSwiadczeniodawce) = 0;
        // The summary dialog; false when cancelled, else the ticked lines (from 1).
        virtual bool Podsumowanie(const ImportPul::Podsumowanie &p, QList<int> &zaznaczone) = 0;
    };

    ImportZestawow(TDataModuleFak &dm, Okna &okna, _Wniosek &wniosek, PamiecSwiadczeniodawcy &pamiec);

    bool ProponujAktualizacje = false;

    // The whole road for the request's layout; false when it ended before the summary was
    // confirmed, or the user stopped it over numbers that pools hold (nothing stored then).
    [[nodiscard]] bool Importuj();
    int LiczbaZapisanych() const { return zapisane_; }
    int OstatniZestaw() const { return ostatni_; }

    // Lookups of the providers base; a failed read gives the message to show, and the import
    // ends with it.
    Rezultat<bool> WczytajSwiadczeniodawceZUmowy(_DaneRecepty &zestaw, const QString &regon, const QString &kodMiejsca);
    Rezultat<bool> SprawdzSwiadczeniodawceWBazie(const QString &regon, const QString &kodMiejsca, const QString &nazwa,
                                                 const QString &pieczatka);
    Rezultat<> WczytajSwiadczeniodawceZNazwy(const QString &skrot);
    int LiczbaZapytanPoNazwie() const { return zapytaniaPoNazwie_; }

    // The doctor of every booklet from the doctors base; false ends the import.
    bool SprawdzLekarzyWBazie(bool ukryj);

    // The m-th number stepped from a booklet's first number.
    static QString NumerZPierwszego(const QString &pierwszy, int m);
    // A listed number: 19 digits get their check digit, 20 a fresh one, other lengths stay.
    static QString NumerZListy(const QString &numer);
    // A provider row without RTF gets the RTF of its marked-up lines, and the lines lose the tags.
    static void UzupelnijRTF(DaneSwiadczeniodawcy &s);
    static void UstawSwiadczeniodawce(_DaneRecepty &zestaw, const DaneSwiadczeniodawcy &s);

private:
    enum class Decyzja { Brak, Baza, Domyslny, Plik };

    // Tells the user of a failed read; false, for the import to end.
    bool przerwij(const QString &blad);

    bool importujFormat123();
    bool importujFormat4();
    DaneSwiadczeniodawcy swiadczeniodawcaZPliku() const;
    void swiadczeniodawcaZBazy(DaneSwiadczeniodawcy &s);
    Rezultat<> pytanieODomyslnego(DaneSwiadczeniodawcy &s, const QString &uwaga);
    _DaneRecepty nowyZestaw(const _Bloczek &b) const;
    Rezultat<> domyslnyLekarza(_DaneRecepty &z, const _Bloczek &b, QString &poprzedni);
    Rezultat<Decyzja> decyzjaDlaMiejsca(_DaneRecepty &z, const _Bloczek &b);
    // The provider of the base or the default one, as the decision says, into the set. A row that
    // is not there is told, the file's values stay and the decision becomes "file".
    Rezultat<Decyzja> wczytajWedlugDecyzji(_DaneRecepty &z, const _Bloczek &b, Decyzja decyzja);
    bool zListy() const; // layouts 2 and 3 list their numbers
    // How many numbers the booklet gives; 0 for none or more than a set may hold.
    int liczbaNumerow(const _Bloczek &b) const;
    // The ticked booklets' numbers that profiles' pools already hold are named and the user
    // decides ("Nie" preselected); false ends the import with nothing stored.
    bool numeryWolneOdPul(const QList<int> &zaznaczone);
    bool numery(_DaneRecepty &z, const _Bloczek &b, int pozycja);
    void zapisz(_DaneRecepty &z);
    void zakoncz();

    TDataModuleFak &dm_;
    Okna &okna_;
    _Wniosek &wniosek_;
    PamiecSwiadczeniodawcy &pamiec_;
    int zapisane_ = 0;
    int ostatni_ = -1;
    int zapytaniaPoNazwie_ = 0;
    QStringList pominiete_;
};
