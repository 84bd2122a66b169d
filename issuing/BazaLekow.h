#pragma once

#include "issuing/wrLekDane.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TDataModuleFak;
class Zapytanie;

// The logic of the drug-base window: its filter, the search over the three bases, the sorted
// results and the picker's choice. The window copies its filter controls into Filtr and shows
// what a refresh reports.
class BazaLekow
{
public:
    struct Filtr {
        QString nazwa;
        bool wlasna = false;
        bool wlasnaWidoczna = true;
        bool tylkoRefundacja = false;
        bool tylkoRefundacjaWidoczna = true;
        QString grupa;
        QString odplatnosc;
        QString pokazRekordy = QStringLiteral("200");
    };

    // What one refresh tells the window.
    struct Wynik {
        bool wykonano = false; // false: blocked or stopped by the own base; the grid keeps its rows
        bool pokazFiltrOdplatnosci = false;
        bool dodaj = false;
        bool edytuj = false;
        bool usun = false;
        QStringList komunikaty; // the missing-base messages, in order
        QString bladWlasnej;    // why the own-base search failed
        int wierszDoZaznaczenia = -1;
    };

    bool TrybWyboru = false;
    bool BlokadaFiltru = false;
    QStringList SlowaFiltru;
    QList<wrLekDane> ListaWynikow;
    std::optional<wrLekDane> WybranyLek; // a copy: it outlives the next refresh
    bool TylkoWyroby = false;
    bool TylkoSrodkiSpozywcze = false;
    int IdDoZaznaczenia = 0;
    bool OdswiezPrzyAktywacji = true;

    Filtr filtr;
    QString Tytul = QStringLiteral("Baza leków");
    bool PrzyciskWyboruWidoczny = false;

    void UstawTrybWyboru(bool wybor, int typ);
    bool PokazFiltrOdplatnosci() const;
    void WyczyscWyniki();
    Wynik ZmianaFiltru(TDataModuleFak &dm, bool wylaczBLR);
    // Takes a copy of result row indeks as the chosen drug; false for no such row.
    bool Wybierz(int indeks);

    // Words of the name text, read as the delimited text of a string list (blank delimiter,
    // double quotes around a word with blanks, "" inside for one quote).
    static QStringList Slowa(const QString &tekst);
    // Parts of a text split at "#" as the platform's string extraction does.
    static QStringList Czesci(const QString &tekst);
    // The refund list's name "<name>, <form>, <dose>…" into name, form and dose.
    static void PodzielNazweRefundacji(const QString &nazwa, wrLekDane &lek);
    // A package text into its size and unit.
    static void PodzielOpakowanie(const QString &opakowanie, wrLekDane &lek);

private:
    void Dodaj(const wrLekDane &lek);
    void WczytajWlasne(Zapytanie &q, int limit);
    void WczytajRejestr(Zapytanie &q, int limit);
    void WczytajRefundacje(Zapytanie &q, int limit);
};
