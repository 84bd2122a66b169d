#pragma once

#include "common/Rezultat.h"
#include "data/PulaNumerow.h"

#include <QList>
#include <QString>
#include <QStringList>

// The pools of one profile, held by value.
using _PulaNumerowLista = QList<_PulaNumerow>;

// bezNumerow: the profile's TYP_PROFILU_BEZNUMEROW or the NadrukRecept setting.
// A pool that has no number to give is not a failure to read or write: its message is for the
// caller to show as it stands.

int LiczbaWolnychWPulach(const _PulaNumerowLista &pule);
// Items of the low-pool warning's threshold list; item 0 switches the warning off.
const QStringList &ProgiWolnychNumerow();
// True when the free numbers call for no warning under the threshold item komunikat; prog gets
// the item's threshold (10 for an item that is not a number) and is left alone when the warning is
// switched off.
bool SprawdzProgWolnychNumerow(int komunikat, int wolne, int &prog);
// The first pool with that idpuli; nullptr when none.
_PulaNumerow *ZnajdzPule(_PulaNumerowLista &pule, int idpuli);
// Whether an active pool still has a number of the kind; fails with the pool message for the user
// when none has (never without numbers). The pools are not stepped.
[[nodiscard]] Rezultat<> SprawdzWolnyNumerWPulach(const _PulaNumerowLista &pule, const QString &typ, bool bezNumerow);

// A number given out and the pool it came from.
struct WydanyNumer {
    QString numer;
    int idPuli = -1;
};
// The next number of the kind from the first suitable pool, which stays advanced; fails with the
// pool message when there is none. Without numbers: an empty number and no pool, nothing stepped.
[[nodiscard]] Rezultat<WydanyNumer> PobierzWolnyNumer(_PulaNumerowLista &pule, const QString &typ, bool bezNumerow);
// The next number of the pool idPuli; fails with the pool message when it has none left. Without
// numbers: an empty number.
[[nodiscard]] Rezultat<QString> PobierzNumerZPuli(_PulaNumerowLista &pule, int idPuli, bool bezNumerow);
