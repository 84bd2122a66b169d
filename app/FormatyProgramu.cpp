/*
 * Turns dates and numbers into the program's fixed text forms. Numbers are first written in the C
 * locale, so the decimal point is a plain '.' and there is no grouping. Then the program's decimal
 * separator replaces the point, and a shared helper adds the thousands separator.
 */
#include "app/FormatyProgramu.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// Puts the thousands separator into the digits before the decimal separator, after any sign.
QString zSeparatoremTysiecy(const QString &liczba)
{
    const qsizetype znak = liczba.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype koniec = liczba.indexOf(QLatin1Char(FormatyProgramu::SeparatorDziesietny));
    if (koniec < 0) {
        koniec = liczba.size();
    }
    QString wynik = liczba;
    // Walks left from the decimal separator in steps of three and stops before the sign. For
    // "-1234,50": znak = 1, koniec = 5, so a separator goes in at 2, giving "-1 234,50". For "123"
    // the first i is 0, which is not above znak, so nothing is inserted.
    for (qsizetype i = koniec - 3; i > znak; i -= 3) {
        wynik.insert(i, QLatin1Char(FormatyProgramu::SeparatorTysiecy));
    }
    return wynik;
}

} // namespace

QString FormatyProgramu::Data(const QDate &data)
{
    if (!data.isValid()) {
        return QString();
    }
    const QString wzor = QStringLiteral("dd%1MM%1yyyy").arg(QLatin1Char(SeparatorDaty));
    return data.toString(wzor);
}

QString FormatyProgramu::Liczba(double wartosc, int miejsca)
{
    // The C locale keeps the output free of group separators and sure to use '.', so the replace
    // below is the only separator change.
    QString tekst = QLocale::c().toString(wartosc, 'f', miejsca);
    tekst.replace(QLatin1Char('.'), QLatin1Char(SeparatorDziesietny));
    // A value that rounds to zero, such as -0.004 with 2 places, comes out as "-0.00" and is shown
    // as "0,00".
    if (tekst.startsWith(QLatin1Char('-')) && tekst.mid(1).count(QRegularExpression(QStringLiteral("[1-9]"))) == 0) {
        tekst.remove(0, 1); // no "-0,00"
    }
    return zSeparatoremTysiecy(tekst);
}

QString FormatyProgramu::Liczba(qint64 wartosc)
{
    return zSeparatoremTysiecy(QString::number(wartosc));
}
