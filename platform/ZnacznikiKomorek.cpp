#include "platform/ZnacznikiKomorek.h"

QString ZnacznikiKomorek::Tekst(const QString &wartosc)
{
    QString wynik = wartosc.toHtmlEscaped();
    wynik.replace(QStringLiteral("\r\n"), NowaLinia);
    wynik.replace(QLatin1Char('\n'), NowaLinia);
    return wynik;
}

QString ZnacznikiKomorek::Pogrubiony(const QString &wartosc)
{
    return QStringLiteral("<b>") + Tekst(wartosc) + QStringLiteral("</b>");
}

QString ZnacznikiKomorek::Kursywa(const QString &wartosc)
{
    return QStringLiteral("<i>") + Tekst(wartosc) + QStringLiteral("</i>");
}
