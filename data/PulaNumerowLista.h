#pragma once

#include "data/PulaNumerow.h"

#include <QList>
#include <QString>
#include <QStringList>

// The pools of one profile, held by value.
using _PulaNumerowLista = QList<_PulaNumerow>;

// bezNumerow: the profile's TYP_PROFILU_BEZNUMEROW or the NadrukRecept setting.
// Messages come back as texts for the caller to show.

int LiczbaWolnychWPulach(const _PulaNumerowLista &pule);
// Items of the low-pool warning's threshold list; item 0 switches the warning off.
const QStringList &ProgiWolnychNumerow();
// True when the free numbers call for no warning under the threshold item komunikat; prog gets
// the item's threshold (10 for an item that is not a number) and is left alone when the warning is
// switched off.
bool SprawdzProgWolnychNumerow(int komunikat, int wolne, int &prog);
// The first pool with that idpuli; nullptr when none.
_PulaNumerow *ZnajdzPule(_PulaNumerowLista &pule, int idpuli);
[[nodiscard]] bool SprawdzWolnyNumerWPulach(const _PulaNumerowLista &pule, const QString &typ, QString &komunikat,
                                            bool bezNumerow);
[[nodiscard]] bool PobierzWolnyNumer(_PulaNumerowLista &pule, const QString &typ, QString &numer, int &idPuli,
                                     QString &komunikat, bool bezNumerow);
[[nodiscard]] bool PobierzNumerZPuli(_PulaNumerowLista &pule, int idPuli, QString &numer, QString &komunikat,
                                     bool bezNumerow);
