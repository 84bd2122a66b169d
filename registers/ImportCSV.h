#pragma once

#include "common/Rezultat.h"
#include "data/WierszPacjenta.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TDataModuleFak;

// The logic of "Import z pliku CSV": the header read into the mapping lists, one record mapped
// onto ten patient fields, and the import (or its preview) with the uniqueness lookups.
class ImportCSV
{
public:
    // The ten mapped fields, in the window's order.
    enum Pole {
        Imie,
        Nazwisko,
        Pesel,
        Kod,
        Miejscowosc,
        Ulica,
        NumerDomu,
        NumerMieszkania,
        Telefon,
        Oddzial,
        LiczbaPol
    };
    // The fields that have a split list.
    enum Czesc { CzescImie, CzescNazwisko, CzescKod, CzescMiejscowosc, LiczbaCzesci };
    enum Opcja { CalePole, PrzedSpacja, PoSpacji };

    static const QString &Pomin(); // "* pomiń *"
    static const QStringList &OpcjeCzesci();
    static const QStringList &OpcjeUnikatowosci();

    explicit ImportCSV(TDataModuleFak &dm);

    QString Plik;
    QChar Separator = QLatin1Char(';');
    int Unikatowosc = 0;                    // 0 "PESEL", 1 PESEL or surname, first name, place, street
    std::array<int, LiczbaPol> Mapowanie{}; // selected item: 0 (or less) skips, k + 1 takes field k
    std::array<int, LiczbaCzesci> Czesci{}; // Opcja of each split list

    // Empties the file name and the mapping; separator, splits and uniqueness stay.
    void Przygotuj();

    enum class Naglowek { BrakPliku, Pusty, Wczytany, Odrzucony };
    // The header's fields (not trimmed) for the mapping lists; Odrzucony with the message in
    // komunikat when the file is too large, of an unknown encoding or the header too wide.
    Naglowek WczytajNaglowek(QStringList &pola, QString &komunikat) const;

    static QString CzescPola(const QString &wartosc, int opcja);
    WierszPacjenta PobierzPola(const QStringList &rekord) const;
    static QString TekstPodgladu(const WierszPacjenta &w);

    struct Podsumowanie {
        int rekordy = 0;
        int wstawione = 0;
        int odrzucone = 0;
        int bledy = 0;             // rows whose lookup or insert failed
        QList<int> krotkieWiersze; // lines (from 1) of records with fewer fields than the header
        QString Tekst() const;
    };
    // What the progress window shows: the records gone through, or the wait for another program.
    static QString TekstPostepu(int rekordy);
    static const QString &TekstOczekiwania();
    enum class Wynik { BrakNazwy, BrakPliku, Odrzucony, Przerwany, Zakonczony };
    // Preview (podglad) shows each record through pokaz, which returns false to stop, and writes
    // nothing. The import writes in one transaction and counts what it committed. komunikat holds
    // the message for BrakNazwy, BrakPliku and Odrzucony; Odrzucony leaves the database as it was:
    // a file refused part way (a record too wide), or a run the database did not take (another
    // program holding it past the wait, a full disk, a failed commit), told with the reason. A
    // record with fewer fields than the header is refused and its line counted. A value longer than
    // the patient editor's field it goes to refuses the file, naming its line, column and limit. The
    // run, the preview too, tells postep how far it is as it reads the file and, while the import
    // waits for another program, TekstOczekiwania.
    [[nodiscard]] Wynik ImportujDane(bool podglad, const std::function<bool(const QString &tekst)> &pokaz,
                                     Podsumowanie &podsumowanie, QString &komunikat,
                                     const std::function<void(const QString &tekst)> &postep = {});

private:
    QString pole(const QStringList &rekord, Pole p) const;
    // Why a mapped value is longer than the editor's field it goes to, naming the file's line and
    // column and the limit; empty when every value fits.
    QString zaDlugaWartosc(const WierszPacjenta &w, const QStringList &naglowek, int wiersz) const;
    // Whether the row is already stored, by the chosen uniqueness rule.
    Rezultat<bool> istnieje(const WierszPacjenta &w);

    TDataModuleFak &dm_;
};
