/*
 * Builds one booklet line, e.g. nr 2, liczba 50 gives "pula 2 [50] …".
 */
#include "registers/PodsumowanieW.h"

QString PodsumowanieW::LiniaBloczka(const QString &zakres, int nr, int liczba, const QString &opis)
{
    return QStringLiteral("pula %1 [%2] %3 %4").arg(nr).arg(liczba).arg(zakres, opis);
}
