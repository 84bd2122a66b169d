/*
 * Formats the payment-slip record for printing: account numbers cut down to digits or grouped for
 * the stub, the payer's NIP without hyphens, and the amount with a decimal comma or in the slip's
 * short digit words with the currency sign. FormatujRachunek both returns the grouped account and
 * stores it in rachunek_odbiorcy_format, so that field reflects the current account only after a
 * call.
 */
#include "blanks/PrzelewDane.h"

#include "common/Clock.h"

namespace {

// Blanks removed, and the country letters, so the 26 digits of a Polish account remain.
QString Rachunek(const QString &numer, bool bezSpacji)
{
    // Without bezSpacji the stored text comes back unchanged, blanks and "PL" included.
    if (!bezSpacji)
        return numer;
    QString wynik = numer;
    wynik.remove(QLatin1Char(' '));
    // The country letters are matched in any case and only after the blanks are gone, so "PL 61
    // ..." and "pl61..." both lose them.
    if (wynik.startsWith(QStringLiteral("PL"), Qt::CaseInsensitive))
        wynik.remove(0, 2);
    return wynik;
}

} // namespace

_PrzelewDane::_PrzelewDane()
    : deklaracja(Clock::today().addMonths(-1).toString(QStringLiteral("MMyyyy")))
{}

QString SymbolWaluty(const QString &kod)
{
    // Comparison ignores case through toUpper, but an unknown code comes back as given, e.g. "gbp"
    // stays "gbp".
    const QString duze = kod.toUpper();
    if (duze == QLatin1String("PLN"))
        return QStringLiteral("zł");
    if (duze == QLatin1String("USD"))
        return QStringLiteral("$");
    if (duze == QLatin1String("EUR"))
        return QStringLiteral("€");
    return kod;
}

QString _PrzelewDane::KwotaTekst() const
{
    // Only an exact zero gives the empty text; e.g. 1234.5 gives "1234,50".
    if (kwota == 0)
        return QString();
    return QString::number(kwota, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString _PrzelewDane::KwotaSlownie() const
{
    static const char *const cyfry[] = {"zer*", "jed*", "dwa*", "trz*", "czt*", "pie*", "sze*", "sie*", "osi*", "dzi*"};
    // Unlike KwotaTekst, zero is not special here: it gives "0,00" and a word for its single
    // digit.
    const QString s = QString::number(kwota, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    const qsizetype przecinek = s.indexOf(QLatin1Char(','));
    QString slowa;
    // Each digit of the whole part is looked up by its value and the words are joined without
    // separators; a negative amount's '-' is not a digit, so it is skipped and "minus " stands in
    // front instead. Example 12.34 in PLN: entries 1 and 2, then " zł 34/100".
    for (const QChar c : s.left(przecinek)) {
        if (c.isDigit())
            slowa += QLatin1String(cyfry[c.digitValue()]);
    }
    const QString reszta =
        QLatin1Char(' ') + SymbolWaluty(waluta) + QLatin1Char(' ') + s.mid(przecinek + 1) + QStringLiteral("/100");
    return (kwota < 0 ? QStringLiteral("minus ") : QString()) + slowa + reszta;
}

QString _PrzelewDane::RachunekOdbiorcy(bool bezSpacji) const
{
    return Rachunek(rachunek_odbiorcy, bezSpacji);
}

QString _PrzelewDane::RachunekZleceniodawcy(bool bezSpacji) const
{
    return Rachunek(rachunek_zleceniodawcy, bezSpacji);
}

QString _PrzelewDane::NipPlatnika() const
{
    return QString(nip_platnika).remove(QLatin1Char('-'));
}

QString _PrzelewDane::FormatujRachunek()
{
    const QString cyfry = RachunekOdbiorcy(true);
    // A Polish account is 26 digits: 2 check digits and 6 groups of 4 (2 + 6 x 4 = 26).
    if (cyfry.size() != 26) {
        rachunek_odbiorcy_format = QStringLiteral("00 0000 0000 0000 0000 0000 0000");
        return rachunek_odbiorcy_format;
    }
    QString wynik = cyfry.left(2) + QLatin1Char(' ');
    // Every group is followed by a blank, so the result always ends with one.
    for (int i = 0; i < 6; ++i)
        wynik += cyfry.mid(2 + 4 * i, 4) + QLatin1Char(' ');
    rachunek_odbiorcy_format = wynik;
    return wynik;
}
