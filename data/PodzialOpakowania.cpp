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

// The size a text of digits alone reads as, its leading zeros dropped ("020" is 20); empty when the
// text is no whole number from 1 to 999 999 999 in digits alone.
QString wielkoscBezZer(const QString &tekst)
{
    static const QRegularExpression kCyfry(QStringLiteral("^[0-9]+$"));
    if (!kCyfry.match(tekst).hasMatch())
        return {};
    const qsizetype poczatek = std::find_if(tekst.cbegin(), tekst.cend(), [](QChar c) { return c != u'0'; })
                               - tekst.cbegin();
    const QString cyfry = tekst.mid(poczatek);
    return cyfry.isEmpty() || cyfry.size() > 9 ? QString() : cyfry;
}

} // namespace

PodzialOpakowania PodzialOpakowania::Podziel(const QString &opakowanie)
{
    const QString calosc = Teksty::Przytnij(opakowanie);
    const qsizetype odstep = std::find_if(calosc.cbegin(), calosc.cend(), Teksty::Odstep) - calosc.cbegin();
    const QString pierwsze = calosc.left(odstep);
    // A number that is no size is never taken for a unit: a package of one "0" would be issued.
    const QString rozmiar = wielkoscBezZer(pierwsze);
    if (calosc.isEmpty() || (liczba(pierwsze) && rozmiar.isEmpty()))
        return {};
    if (!rozmiar.isEmpty())
        return {rozmiar, Teksty::Przytnij(calosc.mid(odstep))};
    return {QStringLiteral("1"), calosc};
}

bool PodzialOpakowania::JestWielkoscia(const QString &tekst)
{
    return !wielkoscBezZer(tekst).isEmpty();
}

const QString &PodzialOpakowania::WzorWielkosci()
{
    static const QString wzor = QStringLiteral("([1-9][0-9]{0,8})?");
    return wzor;
}
