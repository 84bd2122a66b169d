/*
 * Joins the fields of a drug line into printable texts, trimming so that empty parts leave no
 * stray spaces.
 */
#include "data/LekInfo.h"

QString _LekInfo::PostacIDawka() const
{
    return (Postac + QLatin1Char(' ') + Dawka).trimmed();
}

QString _LekInfo::OpakowanieIIlosc() const
{
    const QString opakowanie = IloscWOpakowaniu.trimmed().isEmpty()
                                   ? QString()
                                   : QStringLiteral("(") + IloscWOpakowaniu + QStringLiteral(" w op) x ");
    const QString ilosc = Ilosc + QLatin1Char(' ') + JednostkaMiary;
    // Example: IloscWOpakowaniu "30", Ilosc "2" and JednostkaMiary "op." give "(30 w op) x 2 op.";
    // an empty pack size gives just "2 op.".
    return (opakowanie.trimmed() + QLatin1Char(' ') + ilosc.trimmed()).trimmed();
}
