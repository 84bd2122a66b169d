#pragma once

#include "common/Rezultat.h"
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
// "Numery <first> - <last> są już w puli profilu [<profile>]." The reason when the database
// cannot be read.
Rezultat<QStringList> WPulach(TDataModuleFak &dm, const QList<NoweNumery> &numery);
// The same against the stored coded sets, except the set pominIdz (the one being edited):
// "Numery <first> - <last> są już w zestawie z dnia <dd-MM-yyyy>[ [<doctor>]]."
Rezultat<QStringList> WZestawach(TDataModuleFak &dm, const QList<NoweNumery> &numery, int pominIdz);

// The question that lets the user go on despite the overlaps (asked with "Nie" preselected).
QString Pytanie(const QStringList &nakladki);

} // namespace RejestryNumerowWBazie
