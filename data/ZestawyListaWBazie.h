#pragma once

#include "common/Rezultat.h"
#include "data/ZmianaWiersza.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class TDataModuleFak;
struct _DaneRecepty;

// The list of the window of blank-form sets: its filters, sort orders and rows, and the deletion
// and the split of sets. Every value is bound; the order comes only from the table of sorts.
namespace ZestawyListaWBazie {

// Items of the date and print filters, in the order of their combo boxes.
enum Okres { Dzisiaj, Wczoraj, Ostatnie7Dni, Ostatnie30Dni, Wszystko };
enum Wydrukowany { Wszystkie, Niewydrukowane, Wydrukowane };

struct Filtr {
    int okres = Dzisiaj;
    QString lekarz;           // a text anywhere in lek_nazwa
    QString swiadczeniodawca; // a text anywhere in sw_skrot or sw_nazwa
    int wydrukowany = Wszystkie;
    int sortowanie = 1; // position in Sortowania(): "Daty >"
};

// What a row of the list shows, with its set's idz.
struct Wiersz {
    int idz = -1;
    QDateTime data_wpr;
    QString lek_nazwa;
    QString sw_skrot;
    QString sw_nazwa;
    QString recepty_start;
    QString recepty_end;
    int recepty_ilosc = 0;
    bool druk = false;
    QDateTime data_druk;
    // Stored printed under a print run's own mark: taken for a print that nobody confirmed.
    bool niepotwierdzony = false;
};

constexpr int MaksLiczbaWierszy = 1000;

// The 16 items of "Sortuj wg".
const QStringList &Sortowania();

// At most MaksLiczbaWierszy rows in the chosen order; the date bounds are midnights of the day
// of teraz. The reason when the query fails.
Rezultat<QList<Wiersz>> Lista(TDataModuleFak &dm, const Filtr &filtr, const QDateTime &teraz);

// The reason when the statement fails.
Rezultat<> Usun(TDataModuleFak &dm, int idz);

// The split of a set in one transaction through ZapiszJesliNiezmieniony: pierwsza is written over
// its row, only while the row is stored as in wczytany (its printed mark among the columns; none:
// whatever is stored), and druga added as a new row with the entry date of pierwsza. A row changed
// or deleted meanwhile is not written. The set keeps its printed mark and druga takes it as the
// set is stored. When either save is refused nothing changes; the failure carries the saver's
// message (empty when the database failed without one).
Rezultat<ZmianaWiersza> Podziel(TDataModuleFak &dm, _DaneRecepty &pierwsza, _DaneRecepty &druga,
                                const std::optional<StanWiersza> &wczytany);

} // namespace ZestawyListaWBazie
