/*
 * Parses typed dates. The text is trimmed and a trailing "r." is dropped. Digits alone are cut by
 * position, and any other text is split into parts at separators. Every candidate is checked by
 * QDate and against the earliest allowed year.
 */
#include "platform/TekstDaty.h"

#include <QRegularExpression>
#include <QStringList>

namespace TekstDaty {

namespace {

std::optional<QDate> Z(int rok, int miesiac, int dzien)
{
    const QDate data(rok, miesiac, dzien);
    // A date the calendar lacks, such as 31 April, or a year before kNajwczesniejszyRok gives no
    // date.
    if (!data.isValid() || rok < kNajwczesniejszyRok)
        return std::nullopt;
    return data;
}

// A year of two digits is this century's; one of four is as typed; any other length is no year.
std::optional<int> Rok(const QString &cyfry)
{
    if (cyfry.size() == 2)
        return 2000 + cyfry.toInt();
    if (cyfry.size() == 4)
        return cyfry.toInt();
    return std::nullopt;
}

bool DzienLubMiesiac(const QString &cyfry)
{
    return cyfry.size() == 1 || cyfry.size() == 2;
}

// Digits alone: day and month of two digits each, then the year.
std::optional<QDate> ZCyfr(const QString &cyfry)
{
    // Six digits carry a two-digit year and eight a four-digit one: "150327" gives 15 March 2027.
    if (cyfry.size() != 6 && cyfry.size() != 8)
        return std::nullopt;
    const std::optional<int> rok = Rok(cyfry.mid(4));
    return rok ? Z(*rok, cyfry.mid(2, 2).toInt(), cyfry.left(2).toInt()) : std::nullopt;
}

std::optional<QDate> ZCzesci(const QStringList &czesci)
{
    if (czesci.size() != 3)
        return std::nullopt;
    const QString &pierwsza = czesci.at(0);
    const QString &druga = czesci.at(1);
    const QString &trzecia = czesci.at(2);
    // A four-digit first part is read as year, month, day; otherwise the year comes last and must
    // have 2 or 4 digits.
    if (pierwsza.size() == 4) {
        if (!DzienLubMiesiac(druga) || !DzienLubMiesiac(trzecia))
            return std::nullopt;
        return Z(pierwsza.toInt(), druga.toInt(), trzecia.toInt());
    }
    const std::optional<int> rok = Rok(trzecia);
    if (!rok || !DzienLubMiesiac(pierwsza) || !DzienLubMiesiac(druga))
        return std::nullopt;
    return Z(*rok, druga.toInt(), pierwsza.toInt());
}

} // namespace

std::optional<QDate> Czytaj(const QString &tekst)
{
    // Removes a final "r" or "r.", in either case and with any blanks before it: "15.03.2027 r."
    // becomes "15.03.2027".
    static const QRegularExpression kRoku(QStringLiteral("\\s*r\\.?$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kTylkoCyfry(QStringLiteral("^[0-9]+$"));
    // Groups of digits parted by runs of separators; a leading or trailing separator makes the
    // text no date.
    static const QRegularExpression kCzesci(QStringLiteral("^[0-9]+(?:[\\s.,/-]+[0-9]+)*$"));
    static const QRegularExpression kSeparator(QStringLiteral("[\\s.,/-]+"));

    QString dane = tekst.trimmed();
    dane.remove(kRoku);
    if (kTylkoCyfry.match(dane).hasMatch())
        return ZCyfr(dane);
    if (!kCzesci.match(dane).hasMatch())
        return std::nullopt;
    return ZCzesci(dane.split(kSeparator));
}

QString Wzor(const QString &format)
{
    QString wzor = format;
    // Every M and y is replaced wherever it stands; other letters, such as d, stay as they are.
    wzor.replace(QLatin1Char('M'), QLatin1Char('m'));
    wzor.replace(QLatin1Char('y'), QLatin1Char('r'));
    return wzor;
}

} // namespace TekstDaty
