#pragma once

#include "common/Rezultat.h"
#include "data/wrLekDane.h"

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
        QStringList komunikaty; // the missing-base messages with their reasons, in order
        QString bladWlasnej;    // the message of a failed own-base search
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
    // Whether a picker of that type (0 all, 1 medical devices only, 2 foods only) lists other
    // rows than the current one: the list is then searched again when the window opens.
    bool ZmieniaTyp(int typ) const;
    bool PokazFiltrOdplatnosci() const;
    void WyczyscWyniki();
    Wynik ZmianaFiltru(TDataModuleFak &dm, bool wylaczBLR);
    // The groups (templates) of the own drug base, in order.
    [[nodiscard]] static Rezultat<QStringList> GrupyLekow(TDataModuleFak &dm);
    // Takes a copy of result row indeks as the chosen drug; false for no such row.
    bool Wybierz(int indeks);

    // Controls that follow the box "Własna baza leków".
    struct StanWlasnej {
        bool przepiszWidoczny = true;
        bool grupaWlaczona = false;
        bool dodaj = false;
        bool usun = false;
        bool edytuj = false;
        bool tylkoRefundacjaWidoczna = true;
    };
    static StanWlasnej StanPrzelacznikaWlasnej(bool wlasna);

    // The details panel of result row indeks: visible only for a refund-list row.
    struct Szczegoly {
        bool widoczny = false;
        QString grupa;
        QString zakres;
    };
    Szczegoly SzczegolyWiersza(int indeks) const;

    // A copy of result row indeks, taken before a command opens a dialog.
    std::optional<wrLekDane> Rekord(int indeks) const;
    // The own-base row an edit works on: none outside the own base or past the list.
    std::optional<int> IdDoEdycji(int indeks) const;

    // What "Usuń" needs of row indeks, copied before the question is asked.
    struct Usuwany {
        int id = -1;
        QString nazwa;
        int idSasiada = -1; // the row before, else the row after, else -1
    };
    std::optional<Usuwany> DoUsuniecia(int indeks) const;
    static QString PytanieOUsuniecie(const QString &nazwa);
    // Deletes the row and marks its neighbour to be made current; fails with the reason.
    [[nodiscard]] Rezultat<> Usun(TDataModuleFak &dm, const Usuwany &usuwany);

    static QString TekstPomocy();
    static QString OdmowaModyfikacji();

    // Words of the name text, read as the delimited text of a string list (blank delimiter,
    // double quotes around a word with blanks, "" inside for one quote).
    static QStringList Slowa(const QString &tekst);
    // Parts of a text split at "#" as the platform's string extraction does.
    static QStringList Czesci(const QString &tekst);
    // The refund list's name "<name>, <form>, <dose>…" into name, form and dose.
    static void PodzielNazweRefundacji(const QString &nazwa, wrLekDane &lek);

private:
    void Dodaj(const wrLekDane &lek);
    void WczytajWlasne(Zapytanie &q, int limit);
    void WczytajRejestr(Zapytanie &q, int limit);
    void WczytajRefundacje(Zapytanie &q, int limit);
};
