/*
 * Splits CSV lines into fields, finds where a record ends when quoted fields span lines, and
 * escapes values against spreadsheet formulas. Podziel and KoniecRekordu read quotes by the same
 * rules, so a record cut out by KoniecRekordu splits as expected.
 */
#include "data/LiniaCSV.h"

namespace {

bool bialy(QChar c)
{
    // Space and every code below it count, so tab, CR and LF are trimmed too; a CRLF line loses
    // its CR.
    return c.unicode() <= 0x20;
}

bool poczatekFormuly(QChar c)
{
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@');
}

const QChar kApostrof = QLatin1Char('\'');
const QChar kCudzyslow = QLatin1Char('"');

} // namespace

QStringList LiniaCSV::Podziel(const QString &linia, QChar separator)
{
    QStringList pola;
    // -1 sets no field limit, so the bool result is always true and is dropped.
    Podziel(linia, separator, -1, pola);
    return pola;
}

bool LiniaCSV::Podziel(QStringView linia, QChar separator, int maksPol, QStringList &pola)
{
    pola.clear();
    // Trimmed of blanks and control characters at both ends.
    qsizetype poczatek = 0, koniec = linia.size();
    while (poczatek < koniec && bialy(linia.at(poczatek)))
        ++poczatek;
    while (koniec > poczatek && bialy(linia.at(koniec - 1)))
        --koniec;
    const QStringView tekst = linia.mid(poczatek, koniec - poczatek);
    QString pole;
    bool wCudzyslowie = false;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        if (c == separator && !wCudzyslowie) {
            // The check comes before the field is added. With maksPol 2, the second unquoted
            // separator finds 1 field stored, and 1 + 1 >= 2 fails the line. pola keeps the fields
            // read so far.
            if (maksPol >= 0 && pola.size() + 1 >= maksPol)
                return false;
            pola << pole;
            pole.clear();
        } else if (pole.isEmpty() && !wCudzyslowie) {
            if (c == kCudzyslow)
                wCudzyslowie = true;
            else
                pole += c;
        } else if (c == kCudzyslow) {
            // Example: "x""y" gives x"y. The doubled quote adds one quote and skips its twin; a
            // lone quote ends quoting, and any text after it joins the same field.
            if (i + 1 < tekst.size() && tekst.at(i + 1) == kCudzyslow) {
                pole += c;
                ++i;
            } else {
                wCudzyslowie = false;
            }
        } else {
            pole += c;
        }
    }
    // The last field is added even when empty, so "a," gives two fields and an empty line gives
    // one.
    pola << pole;
    return true;
}

qsizetype LiniaCSV::KoniecRekordu(QStringView tekst, qsizetype od, QChar separator)
{
    const QChar lf = QLatin1Char('\n');
    // The leading blanks Podziel trims decide whether a quote opens the first field.
    qsizetype i = od;
    // The skip also stops at LF, because bialy counts LF as blank and an empty line must end at
    // its own LF.
    while (i < tekst.size() && tekst.at(i) != lf && bialy(tekst.at(i)))
        ++i;
    bool wCudzyslowie = false;
    bool polePuste = true;
    // Mirrors Podziel but tracks only whether the field is still empty, not its text. Example:
    // a,"x\ny"\nb read from 0 ends at 7, the LF after the closing quote.
    for (; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        if (c == lf && !wCudzyslowie)
            return i;
        if (c == separator && !wCudzyslowie) {
            polePuste = true;
        } else if (polePuste && !wCudzyslowie) {
            if (c == kCudzyslow)
                wCudzyslowie = true;
            else
                polePuste = false;
        } else if (c == kCudzyslow) {
            if (i + 1 < tekst.size() && tekst.at(i + 1) == kCudzyslow) {
                polePuste = false;
                ++i;
            } else {
                wCudzyslowie = false;
            }
        } else {
            polePuste = false;
        }
    }
    // When no LF lies outside quoting, an unclosed quote included, the record runs to the end of
    // the text.
    return tekst.size();
}

QString LiniaCSV::DoArkusza(const QString &wartosc)
{
    // Examples: "=SUM(A1)" becomes "'=SUM(A1)", "'abc" becomes "''abc", and "abc" is unchanged.
    if (!wartosc.isEmpty() && (poczatekFormuly(wartosc.front()) || wartosc.front() == kApostrof))
        return kApostrof + wartosc;
    return wartosc;
}

QString LiniaCSV::ZPolaArkusza(const QString &pole)
{
    // One apostrophe is dropped only before a formula character or another apostrophe, the cases
    // DoArkusza prefixes. So "''abc" gives back "'abc", while "'abc" stays as it is.
    if (pole.size() >= 2 && pole.front() == kApostrof && (poczatekFormuly(pole.at(1)) || pole.at(1) == kApostrof))
        return pole.mid(1);
    return pole;
}
