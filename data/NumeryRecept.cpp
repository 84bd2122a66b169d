/*
 * Checks, completes and steps through 22-digit prescription numbers. SprawdzNumerRecepty joins the
 * format test with the weighted check digit, while the range count and the shift both work on the
 * 12-digit serial that SeryjnyBezPrefiksu reads from the prefix-less form.
 */
#include "data/NumeryRecept.h"

#include "data/Walidatory.h"

#include <array>
#include <limits>

namespace {

// Characters 7-18 of the 19/20-character form; 0 when they are missing or not a number.
qint64 SeryjnyBezPrefiksu(const QString &numer)
{
    // Guards the mid(6, 12) below: shorter text would give only part of the serial, so it reads as
    // 0 instead.
    if (numer.size() < 18)
        return 0;
    const QString seryjny = numer.mid(6, 12);
    // A serial with any non-digit gives 0, not part of a number; at most 999999999999, it fits a
    // qint64.
    return SameCyfry(seryjny) ? seryjny.toLongLong() : 0;
}

} // namespace

bool PoprawnyFormatNumeruRecepty(const QString &numer)
{
    // Length and digits come first, so the prefix test below only sees well-formed text.
    if (numer.size() != 22 || !SameCyfry(numer))
        return false;
    const QString prefiks = numer.left(2);
    return prefiks == QLatin1String("01") || prefiks == QLatin1String("02") || prefiks == QLatin1String("07")
           || prefiks == QLatin1String("03");
}

QString CyfraKontrolna(const QString &tekst)
{
    // The weights repeat every four characters, so any length is weighted the same way.
    static constexpr std::array<int, 4> wagi{7, 9, 1, 3};
    int suma = 0;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            suma += wagi[i % 4] * (c.unicode() - '0');
    }
    return QString::number(suma % 10);
}

QString CyfraKontrolnaNumeruRecepty(const QString &tekst)
{
    return CyfraKontrolna(tekst);
}

Rezultat<> SprawdzNumerRecepty(const QString &numer)
{
    if (!PoprawnyFormatNumeruRecepty(numer))
        return Rezultat<>::Blad(
            QStringLiteral("Numer recepty musi być 22 cyfrowy. Dwie pierwsze cyfry to 01 lub 02 lub 07."));
    // The check digit covers the first 21 characters and must equal the 22nd.
    if (CyfraKontrolnaNumeruRecepty(numer.left(21)) != numer.mid(21, 1))
        return Rezultat<>::Blad(QStringLiteral("Błędna cyfra kontrolna!"));
    return {};
}

QString NumerZCyfraKontrolna(const QString &numer)
{
    // Any other length comes back unchanged, so only a full number is ever rewritten.
    if (numer.size() != 22)
        return numer;
    return numer.left(21) + CyfraKontrolnaNumeruRecepty(numer.left(21));
}

int LiczbaNumerowWZakresie(const QString &pierwszy, const QString &ostatni)
{
    // A 22-digit number drops its 2-digit prefix, so both ends are read at the positions of the
    // 19/20-character form.
    const auto bezPrefiksu = [](const QString &numer) { return numer.size() == 22 ? numer.mid(2) : numer; };
    const qint64 od = SeryjnyBezPrefiksu(bezPrefiksu(pierwszy));
    const qint64 doNumeru = SeryjnyBezPrefiksu(bezPrefiksu(ostatni));
    if (doNumeru <= od)
        return 0;
    // A range wider than an int can count must not wrap into a small or negative count.
    return int(qMin<qint64>(doNumeru - od + 1, std::numeric_limits<int>::max()));
}

QString PrzesunNumer(const QString &numer, int n)
{
    if (numer.size() < 18)
        return numer;
    // Example: serial 000000000041 with n = 2 gives 43, padded back to 000000000043; the rest of
    // the number stays as it was.
    QString seryjny = QString::number(SeryjnyBezPrefiksu(numer) + n).rightJustified(12, QLatin1Char('0'));
    seryjny.truncate(12);
    QString wynik = numer;
    wynik.replace(6, 12, seryjny);
    return wynik;
}
