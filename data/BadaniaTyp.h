#pragma once

#include <QList>
#include <QString>

// One examination type (a template of an examination record) of a profile, as loaded from
// D_BADANIA_TYP. szablon_wnioski and pole4..pole6 are not loaded.
struct _BadaniaTyp {
    int idbadtyp = -1;
    QString nazwaSkrot;
    QString nazwa;
    QString szablon;
    QString pole1;
    QString pole2;
    QString pole3;
    bool zdjecia = false;
    bool aktywne = false;
};

using _BadaniaTypyLista = QList<_BadaniaTyp>;
