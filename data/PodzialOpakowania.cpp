#include "data/PodzialOpakowania.h"

#include "common/Przytnij.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// A text that reads as a number, be it a size or not.
bool liczba(const QString &tekst)
{
    static const QRegularExpression kLiczba(QStringLiteral("^[+-]?[0-9]+$"));
    return kLiczba.match(tekst).hasMatch();
}

} // namespace

PodzialOpakowania PodzialOpakowania::Podziel(const QString &opakowanie)
{
    const QString calosc = Teksty::Przytnij(opakowanie);
    const qsizetype odstep = std::find_if(calosc.cbegin(), calosc.cend(), Teksty::Odstep) - calosc.cbegin();
    const QString pierwsze = calosc.left(odstep);
    // A number that is no size is never taken for a unit: a package of one "0" would be issued.
    if (calosc.isEmpty() || (liczba(pierwsze) && !JestWielkoscia(pierwsze)))
        return {};
    if (JestWielkoscia(pierwsze))
        return {pierwsze, Teksty::Przytnij(calosc.mid(odstep))};
    return {QStringLiteral("1"), calosc};
}

bool PodzialOpakowania::JestWielkoscia(const QString &tekst)
{
    static const QRegularExpression kWielkosc(QRegularExpression::anchoredPattern(WzorWielkosci()));
    return !tekst.isEmpty() && kWielkosc.match(tekst).hasMatch();
}

const QString &PodzialOpakowania::WzorWielkosci()
{
    static const QString wzor = QStringLiteral("([1-9][0-9]{0,8})?");
    return wzor;
}
