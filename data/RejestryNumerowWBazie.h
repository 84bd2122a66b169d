#pragma once

#include "data/ZbiorNumerow.h"

#include <QString>
#include <QStringList>

class TDataModuleFak;

// The two registers of prescription numbers, the profiles' pools (D_PULE) and the coded
// blank-form sets (ZESTAWY_RECEPT), checked against each other: numbers about to enter one must
// not stand in the other, or one number could be printed twice.
namespace RejestryNumerowWBazie {

// Numbers about to enter a register, named in the messages by their first and last number.
struct NoweNumery {
    NoweNumery(const QString &od, const QString &doNumeru, const QStringList &numery = {})
        : pierwszy(od)
        , ostatni(doNumeru)
        , lista(numery)
    {}

    QString pierwszy;
    QString ostatni;
    QStringList lista; // empty for a range

    ZbiorNumerow Zbior() const { return ZbiorNumerow(pierwszy, ostatni, lista); }
};

// One message for each stored pool of any profile that holds some of the numbers:
// "Numery <first> - <last> są już w puli profilu [<profile>]." False with blad when the
// database cannot be read.
bool WPulach(TDataModuleFak &dm, const QList<NoweNumery> &numery, QStringList &nakladki, QString &blad);
// The same against the stored coded sets, except the set pominIdz (the one being edited):
// "Numery <first> - <last> są już w zestawie z dnia <dd-MM-yyyy>[ [<doctor>]]."
bool WZestawach(TDataModuleFak &dm, const QList<NoweNumery> &numery, int pominIdz, QStringList &nakladki,
                QString &blad);

// The question that lets the user go on despite the overlaps (asked with "Nie" preselected).
QString Pytanie(const QStringList &nakladki);

} // namespace RejestryNumerowWBazie
