/*
 * Turns values into cell markup and back: Tekst escapes and marks line breaks, Pogrubiony and
 * Kursywa wrap its result, and ZwyklyTekst undoes those steps.
 */
#include "platform/ZnacznikiKomorek.h"

QString ZnacznikiKomorek::Tekst(const QString &wartosc)
{
    QString wynik = wartosc.toHtmlEscaped();
    // CR LF goes first: with LF replaced first, each CR would stay in front of its "<br>".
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

QString ZnacznikiKomorek::ZwyklyTekst(const QString &komorka)
{
    QString wynik = komorka;
    wynik.replace(NowaLinia, QStringLiteral("\r\n"));
    for (const char *znacznik : {"<b>", "</b>", "<i>", "</i>"})
        wynik.remove(QLatin1String(znacznik));
    wynik.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    wynik.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    wynik.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // "&amp;" goes last, so a typed "&lt;", escaped to "&amp;lt;", comes back as "&lt;" and not as
    // "<".
    return wynik.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}
