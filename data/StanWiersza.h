#pragma once

#include "common/Rezultat.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class Polaczenie;

// The rows of another table that belong to a row and are written with it (a prescription's drug
// lines): every row whose column klucz holds the row's key, ordered by the first of kolumny.
struct WierszePodrzedne {
    QString tabela;
    QString klucz;
    QStringList kolumny;
};

// One row of a table as a store of an existing row names it: the table, its key column, the key
// and the columns the store writes, with the rows it writes together with it.
struct WierszTabeli {
    QString tabela;
    QString klucz;
    QVariant id;
    QStringList kolumny;
    QList<WierszePodrzedne> podrzedne = {};
};

// The columns of one row as SQLite stores them: each value with its storage class (typeof), so a
// value that another program stored in another type or that converts to the same thing (1 and 2 as
// a flag, "0" and "0x" as a number) still reads as another value.
class StanWiersza
{
public:
    // The row as stored now, followed by its rows of other tables; none when it is missing.
    [[nodiscard]] static Rezultat<std::optional<StanWiersza>> Czytaj(const Polaczenie &polaczenie,
                                                                     const WierszTabeli &wiersz);

    // The state of columns that hold these texts, for a write that checked them as texts.
    static StanWiersza Teksty(const QStringList &teksty);

    bool operator==(const StanWiersza &inny) const;

private:
    struct Pole {
        QString typ;
        QVariant wartosc;
        bool operator==(const Pole &inne) const;
    };
    // Appends every row of the select, each column as a typeof and a value pair; gives the count.
    [[nodiscard]] Rezultat<int> dopisz(const Polaczenie &polaczenie, const QString &sql, const QVariant &id);
    QList<Pole> pola_;
};

// A row an editor loads together with its state, for the store to compare with when it saves.
template <typename Rekord>
struct WczytanyWiersz {
    Rekord rekord;
    StanWiersza stan;
};

// The state of the row, then the record through czytaj: () -> Rezultat<std::optional<Rekord>>.
// The state is read first, so a change made between the two reads makes the next save ask rather
// than write over it. None when the row is missing.
template <typename Rekord, typename Czytaj>
Rezultat<std::optional<WczytanyWiersz<Rekord>>> WczytajZeStanem(const Polaczenie &polaczenie,
                                                                const WierszTabeli &wiersz, Czytaj czytaj)
{
    using Wynik = std::optional<WczytanyWiersz<Rekord>>;
    const Rezultat<std::optional<StanWiersza>> stan = StanWiersza::Czytaj(polaczenie, wiersz);
    if (!stan)
        return stan.niepowodzenie();
    if (!stan->has_value())
        return Wynik();
    const Rezultat<std::optional<Rekord>> rekord = czytaj();
    if (!rekord)
        return rekord.niepowodzenie();
    if (!rekord->has_value())
        return Wynik();
    return Wynik(WczytanyWiersz<Rekord>{std::move(**rekord), std::move(**stan)});
}
