/*
 * Holds the program-wide list of layout sets, finds and removes sets by name, and renders a date
 * by a set's DataFormat. The two Roman-month patterns are recognised only as whole strings. Any
 * other pattern has "rrrr" turned into "yyyy" and then goes through a small token formatter.
 */
#include "data/ReceptaParamZestawy.h"

#include <algorithm>
#include <array>

_ReceptaParamZestawy gReceptaParamZestawy;

// The non-const overload reuses the const search; casting the result back is sound because lista
// itself is not const.
_ReceptaParamSet *ZnajdzZestaw(_ReceptaParamZestawy &lista, const QString &nazwa)
{
    return const_cast<_ReceptaParamSet *>(ZnajdzZestaw(std::as_const(lista), nazwa));
}

const _ReceptaParamSet *ZnajdzZestaw(const _ReceptaParamZestawy &lista, const QString &nazwa)
{
    for (const _ReceptaParamSet &zestaw : lista) {
        if (zestaw.Name == nazwa) {
            return &zestaw;
        }
    }
    return nullptr;
}

void UsunZestaw(_ReceptaParamZestawy &lista, const QString &nazwa)
{
    // Erase-remove keeps the remaining sets in their order and does nothing when no name matches.
    lista.erase(std::remove_if(
                    lista.begin(), lista.end(), [&](const _ReceptaParamSet &zestaw) { return zestaw.Name == nazwa; }),
                lista.end());
}

namespace {

QString DwieCyfry(int liczba)
{
    // Pads to two digits with zeros; a number of three or more digits is not cut.
    return QStringLiteral("%1").arg(liczba, 2, 10, QLatin1Char('0'));
}

QString DataRzymska(const QDate &data, QChar separator)
{
    static const std::array<const char *, 12> miesiace = {
        "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    // The clamp keeps the month inside the twelve-entry table.
    const int miesiac = std::clamp(data.month(), 1, 12);
    // Day 5 of month 3 with '.' gives "05.III." followed by the year padded to four digits.
    return DwieCyfry(data.day()) + separator + QLatin1String(miesiace[miesiac - 1]) + separator
           + QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
}

// The date formatter's tokens: d/dd day, m/mm month, yy/yyyy year, in any letter case; every
// other character stands as it is. No locale is involved.
QString FormatujDate(const QString &wzor, const QDate &data)
{
    QString wynik;
    qsizetype i = 0;
    // The pattern is split into runs of one letter regardless of case, so "dd.mm.yyyy" gives "dd",
    // ".", "mm", ".", "yyyy". A run that is not a token, such as "ddd" or "yyy", is copied
    // unchanged.
    while (i < wzor.size()) {
        const QChar znak = wzor.at(i).toLower();
        qsizetype dlugosc = 1;
        while (i + dlugosc < wzor.size() && wzor.at(i + dlugosc).toLower() == znak) {
            ++dlugosc;
        }
        if (znak == QLatin1Char('d') && dlugosc <= 2) {
            wynik += dlugosc == 2 ? DwieCyfry(data.day()) : QString::number(data.day());
        } else if (znak == QLatin1Char('m') && dlugosc <= 2) {
            wynik += dlugosc == 2 ? DwieCyfry(data.month()) : QString::number(data.month());
        } else if (znak == QLatin1Char('y') && dlugosc == 4) {
            wynik += QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
        } else if (znak == QLatin1Char('y') && dlugosc == 2) {
            wynik += DwieCyfry(data.year() % 100);
        } else {
            wynik += wzor.mid(i, dlugosc);
        }
        i += dlugosc;
    }
    return wynik;
}

} // namespace

QString DataWgFormatu(const _ReceptaParamSet &zestaw, const QDate &data)
{
    // Character 2 of either pattern is its separator, '.' or a space.
    if (zestaw.DataFormat == QLatin1String("dd.X.rrrr") || zestaw.DataFormat == QLatin1String("dd X rrrr")) {
        return DataRzymska(data, zestaw.DataFormat.at(2));
    }
    QString wzor = zestaw.DataFormat;
    // The replacement ignores case, so "RRRR" also becomes a four-digit year; a shorter "rr" is
    // left and copied as it stands.
    wzor.replace(QStringLiteral("rrrr"), QStringLiteral("yyyy"), Qt::CaseInsensitive);
    return FormatujDate(wzor, data);
}
