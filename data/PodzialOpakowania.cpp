#include "data/PodzialOpakowania.h"

#include <QRegularExpression>

namespace {

// Trims blanks and control characters.
QString przytnij(const QString &tekst)
{
    qsizetype a = 0;
    qsizetype b = tekst.size();
    while (a < b && tekst.at(a).unicode() <= 0x20)
        ++a;
    while (b > a && tekst.at(b - 1).unicode() <= 0x20)
        --b;
    return tekst.mid(a, b - a);
}

} // namespace

PodzialOpakowania PodzialOpakowania::Podziel(const QString &opakowanie)
{
    const QString calosc = przytnij(opakowanie);
    // A bare number counts the pieces; taking it for a unit would send a package of one "20".
    if (calosc.isEmpty() || SamaLiczba(calosc))
        return {calosc, QString()};
    const qsizetype odstep = calosc.indexOf(QLatin1Char(' '));
    if (odstep > 0) {
        const QString liczba = przytnij(calosc.left(odstep));
        if (SamaLiczba(liczba))
            return {liczba, przytnij(calosc.mid(odstep + 1))};
    }
    return {QStringLiteral("1"), calosc};
}

bool PodzialOpakowania::SamaLiczba(const QString &tekst)
{
    static const QRegularExpression kCyfry(QStringLiteral("^[+-]?[0-9]+$"));
    const QString liczba = przytnij(tekst);
    if (!kCyfry.match(liczba).hasMatch())
        return false;
    bool ok = false;
    liczba.toInt(&ok);
    return ok;
}
