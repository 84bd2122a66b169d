/*
 * Plain checks on digit strings and dates built on QDate. They cover the PESEL with its century,
 * birth date, sex and check digit, the 9-digit REGON check, the NFZ branch prefix, age as years,
 * months and days, and the dd-mm-yyyy reader. Cyfra, shared by the checks, trusts the caller to
 * have confirmed the position holds a digit.
 */
#include "data/Walidatory.h"

#include <array>

bool SameCyfry(const QString &tekst)
{
    for (const QChar c : tekst) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

static int Cyfra(const QString &tekst, int i)
{
    // No bounds or digit check here: SprawdzPesel and SprawdzRegon check the length and digits
    // before calling it.
    return tekst.at(i).unicode() - '0';
}

int SprawdzPesel(const QString &pesel, QDate &dataUrodzenia, int &plec)
{
    if (pesel.size() != 11 || !SameCyfry(pesel))
        return -1;

    int rok = 10 * Cyfra(pesel, 0) + Cyfra(pesel, 1);
    int miesiac = 10 * Cyfra(pesel, 2) + Cyfra(pesel, 3);
    const int dzien = 10 * Cyfra(pesel, 4) + Cyfra(pesel, 5);
    // Only the 20th and 21st centuries are recognised; other month codes give no month.
    if (miesiac <= 20) {
        rok += 1900;
    } else {
        rok += 2000;
        miesiac -= 20;
    }
    const QDate data(rok, miesiac, dzien);
    // Also refuses a day the month lacks, such as 31 in month 04 or 29 February of a non-leap
    // year.
    if (!data.isValid())
        return -1;

    static constexpr std::array<int, 10> wagi{1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += wagi[i] * Cyfra(pesel, i);
    // Example: a weighted sum of 146 needs check digit (10 - 6) % 10 = 4; a sum ending in 0 needs
    // 0.
    if ((10 - suma % 10) % 10 != Cyfra(pesel, 10))
        return -1;

    dataUrodzenia = data;
    // The digit at index 9 gives 1 when odd and 0 when even.
    plec = Cyfra(pesel, 9) % 2;
    return 1;
}

QString PlecZPesel(const QString &pesel)
{
    // Only the character at index 9 is looked at, so a text SprawdzPesel refuses can still give a
    // sex here.
    if (pesel.size() <= 10)
        return QString();
    const QChar c = pesel.at(9);
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        return QString();
    return (c.unicode() - '0') % 2 == 0 ? QStringLiteral("F") : QStringLiteral("M");
}

bool ObliczWiek(const QDate &od, const QDate &doDnia, int &lata, int &miesiace, int &dni)
{
    // Each unit is counted up from the date reached by the larger ones; the limits only bound the loops.
    lata = 0;
    // Example: from 31 January to 1 March of a leap year gives 0 years, 1 month (addMonths stops
    // at 29 February) and 1 day; a start after the end gives all zeros.
    while (lata < 1001 && od.addYears(lata + 1) <= doDnia)
        ++lata;
    const QDate poLatach = od.addYears(lata);
    miesiace = 0;
    while (miesiace < 21 && poLatach.addMonths(miesiace + 1) <= doDnia)
        ++miesiace;
    const QDate poMiesiacach = poLatach.addMonths(miesiace);
    dni = 0;
    while (dni < 51 && poMiesiacach.addDays(dni + 1) <= doDnia)
        ++dni;
    return true;
}

bool SprawdzRegon(const QString &regon)
{
    if (regon.size() != 9 || !SameCyfry(regon))
        return false;
    constexpr std::array<int, 8> wagi{8, 9, 2, 3, 4, 5, 6, 7};
    int suma = 0;
    for (std::size_t i = 0; i < wagi.size(); ++i)
        suma += wagi[i] * Cyfra(regon, int(i));
    // A remainder of 10 counts as check digit 0.
    const int kontrolna = suma % 11 == 10 ? 0 : suma % 11;
    return kontrolna == Cyfra(regon, 8);
}

bool SprawdzKodNFZ(const QString &kod)
{
    // Only the first two characters count, trimmed: "01" and "1 " both read as 1 and pass, while
    // "1A" fails the number read, becomes 0 and is refused.
    const QString poczatek = kod.left(2).trimmed().toUpper();
    if (poczatek.isEmpty())
        return false;
    bool ok = false;
    int numer = poczatek.toInt(&ok);
    if (!ok)
        numer = 0;
    return (numer >= 1 && numer <= 16) || numer == 93 || numer == 94 || numer == 97 || numer == 98;
}

QDate DataZTekstu(const QString &tekst)
{
    const QStringList czesci = tekst.trimmed().split(QLatin1Char('-'));
    if (czesci.size() != 3)
        return QDate();
    const QString &d = czesci.at(0), &m = czesci.at(1), &r = czesci.at(2);
    // Day and month take one or two digits and the year exactly four, so "5-3-2020" passes.
    if (d.isEmpty() || d.size() > 2 || m.isEmpty() || m.size() > 2 || r.size() != 4)
        return QDate();
    if (!SameCyfry(d) || !SameCyfry(m) || !SameCyfry(r))
        return QDate();
    // An impossible combination such as day 31 of month 02 gives an invalid QDate.
    return QDate(r.toInt(), m.toInt(), d.toInt());
}
