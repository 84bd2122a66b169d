#include "data/PodzialOpakowania.h"

#include "common/Przytnij.h"

#include <QRegularExpression>

PodzialOpakowania PodzialOpakowania::Podziel(const QString &opakowanie)
{
    const QString calosc = Teksty::Przytnij(opakowanie);
    // A bare number counts the pieces; taking it for a unit would send a package of one "20".
    if (calosc.isEmpty() || SamaLiczba(calosc))
        return {calosc, QString()};
    const qsizetype odstep = calosc.indexOf(QLatin1Char(' '));
    if (odstep > 0) {
        const QString liczba = Teksty::Przytnij(calosc.left(odstep));
        if (SamaLiczba(liczba))
            return {liczba, Teksty::Przytnij(calosc.mid(odstep + 1))};
    }
    return {QStringLiteral("1"), calosc};
}

bool PodzialOpakowania::SamaLiczba(const QString &tekst)
{
    static const QRegularExpression kCyfry(QStringLiteral("^[+-]?[0-9]+$"));
    const QString liczba = Teksty::Przytnij(tekst);
    if (!kCyfry.match(liczba).hasMatch())
        return false;
    bool ok = false;
    liczba.toInt(&ok);
    return ok;
}
