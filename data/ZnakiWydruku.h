#pragma once

#include "common/Rezultat.h"
#include "data/StanWiersza.h"
#include "data/ZmianaWiersza.h"

#include <QList>

#include <functional>
#include <optional>

class TDataModuleFak;
class Zapytanie;

// The one write of the printed marks a print run keeps on its rows (paper prescriptions, blank-form
// sets): every row of a call in one transaction, each through the guard of the row as read before,
// so a failure changes none of them and no run is left half marked.
namespace ZnakiWydruku {

// A row of the call by its key. wczytany: its state as the print last read or wrote it; the row is
// then written only while still stored so. Without it only a deleted row is left out.
struct Wiersz {
    int id = -1;
    std::optional<StanWiersza> wczytany;
};

// A row of the call left as it was, another program having changed or deleted it meanwhile;
// wydrukowany: it is stored printed (or taken by another print job). oddany: another program changed
// it under the call's own take, and the confirmation gave it back, its paper showing what is no
// longer stored.
struct Pominiety {
    int id = -1;
    ZmianaWiersza zmiana = ZmianaWiersza::ZmienionaWMiedzyczasie;
    bool wydrukowany = false;
    bool oddany = false;
};

// The rows' table: the columns the guard of a row compares, and whether a row reads as printed
// (one gone does not).
struct Tabela {
    WierszTabeli (*wiersz)(int id);
    Rezultat<bool> (*wydrukowany)(Zapytanie &q, int id);
};

// The write of one row's mark, run under its guard: true when the row is as the write needs it;
// false leaves it as it is, as a row another program changed meanwhile.
using Zapis = std::function<Rezultat<bool>(Zapytanie &q, int id)>;

// Writes the mark of every row through its guard; a row another program changed or deleted since is
// left as it is and given back. With wszystkieAlboZaden such a row leaves every row of the call as
// it was. The rows written get their state as written in wczytany.
[[nodiscard]] Rezultat<QList<Pominiety>> Zapisz(TDataModuleFak &dm, const Tabela &tabela, QList<Wiersz> &wiersze,
                                                bool wszystkieAlboZaden, const Zapis &zapisz);

// The confirmation of a take, in one transaction: every row still stored as the take left it (wczytany)
// is written through potwierdz; a row changed since is given to oddajZmieniony, which gives it back
// when it is still under the take (true: the row comes back with oddany set), so it prints again; the
// others are left and given as Zapisz gives them.
[[nodiscard]] Rezultat<QList<Pominiety>> Potwierdz(TDataModuleFak &dm, const Tabela &tabela, QList<Wiersz> wiersze,
                                                   const Zapis &potwierdz, const Zapis &oddajZmieniony);

} // namespace ZnakiWydruku
