/*
 * Converts between the layout-set editor's comma-decimal text and doubles, and packs a colour into
 * its stored integer.
 */
#include "printouts/LiczbyEdytora.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

QString LiczbaWyswietlana(double wartosc)
{
    // Rounding adds 0.5 before trunc, so it rounds half up only for positives: 3.54 → 35 → 3.5,
    // but -3.54 → trunc(-34.9) → -3.4.
    const double zaokraglona = std::trunc(wartosc / 0.1 + 0.5) * 0.1;
    QString tekst = QString::number(zaokraglona, 'g', 15);
    // A value such as -0.06 gives trunc(-0.1) = -0, which would print as "-0".
    if (tekst == QLatin1String("-0"))
        tekst = QStringLiteral("0");
    return tekst.replace(QLatin1Char('.'), QLatin1Char(','));
}

bool CzytajLiczbe(const QString &tekst, double &wartosc)
{
    static const QRegularExpression wzor(QStringLiteral("^[+-]?(\\d+,?\\d*|,\\d+)([eE][+-]?\\d+)?$"));
    const QString t = tekst.trimmed();
    if (!wzor.match(t).hasMatch())
        return false;
    bool ok = false;
    const double w = QLocale::c().toDouble(QString(t).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    if (!ok || !std::isfinite(w))
        return false;
    wartosc = w;
    return true;
}

QString BladLiczby(const QString &tekst)
{
    return QStringLiteral("'%1' nie jest poprawną wartością liczbową").arg(tekst);
}

int KolorZapisany(const QColor &kolor)
{
    return kolor.red() | (kolor.green() << 8) | (kolor.blue() << 16);
}
