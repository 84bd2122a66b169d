#pragma once

#include "data/PulaNumerow.h"

#include <QList>
#include <QString>

// The pools of one profile, held by value.
using _PulaNumerowLista = QList<_PulaNumerow>;

// bezNumerow: the profile's TYP_PROFILU_BEZNUMEROW or the NadrukRecept setting.
// Messages come back as texts for the caller to show.

int LiczbaWolnychWPulach(const _PulaNumerowLista &pule);
// The first pool with that idpuli; nullptr when none.
_PulaNumerow *ZnajdzPule(_PulaNumerowLista &pule, int idpuli);
bool SprawdzWolnyNumerWPulach(const _PulaNumerowLista &pule, const QString &typ, QString &komunikat, bool bezNumerow);
bool PobierzWolnyNumer(_PulaNumerowLista &pule, const QString &typ, QString &numer, int &idPuli, QString &komunikat,
                       bool bezNumerow);
bool PobierzNumerZPuli(_PulaNumerowLista &pule, int idPuli, QString &numer, QString &komunikat, bool bezNumerow);
