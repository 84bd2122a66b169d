#include "printouts/WierszeArkusza.h"

#include "printouts/CzcionkaKomorki.h"
#include "printouts/RysowanieElementow.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <cmath>

namespace {

bool odstep(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The word cut between its characters (never inside one) into pieces each no wider than the line,
// each after the first on a line of its own.
QString PodzielonySlowo(const QString &slowo, const QFontMetricsF &miara, double szerokosc)
{
    QString wynik;
    QString kawalek;
    QTextBoundaryFinder granice(QTextBoundaryFinder::Grapheme, slowo);
    for (qsizetype od = 0, doZnaku = granice.toNextBoundary(); doZnaku > 0;
         od = doZnaku, doZnaku = granice.toNextBoundary()) {
        const QString znak = slowo.mid(od, doZnaku - od);
        if (!kawalek.isEmpty() && miara.horizontalAdvance(kawalek + znak) > szerokosc) {
            wynik += kawalek + QStringLiteral("\r\n");
            kawalek.clear();
        }
        kawalek += znak;
    }
    return wynik + kawalek;
}

// The text with every word wider than the line broken into pieces that fit.
QString ZDlugimiSlowamiPodzielonymi(const QString &tekst, const QFontMetricsF &miara, double szerokosc)
{
    QString wynik;
    qsizetype p = 0;
    while (p < tekst.size()) {
        qsizetype koniec = p;
        while (koniec < tekst.size() && !odstep(tekst.at(koniec)))
            ++koniec;
        const QString slowo = tekst.mid(p, koniec - p);
        wynik += miara.horizontalAdvance(slowo) > szerokosc ? PodzielonySlowo(slowo, miara, szerokosc) : slowo;
        for (p = koniec; p < tekst.size() && odstep(tekst.at(p)); ++p)
            wynik += tekst.at(p);
    }
    return wynik;
}

} // namespace

double RysujZawinietyArkusza(QPainter &p, double X, double Y, double W, const _ReceptaParamItem &styl, double K,
                             const QString &tekst)
{
    const CzcionkaKomorki c = CzcionkaKomorki::Dla(styl, K, p.device());
    // The wrapping rectangle less a pixel each way, as the primitive truncates its edges.
    const double linia = W - 2 * styl.MarginX * K - 2;
    const QString podzielony = ZDlugimiSlowamiPodzielonymi(tekst, QFontMetricsF(c.font, p.device()), linia);
    return RysujElementZestawu(p, X, Y, W, true, styl, K, podzielony, true);
}

double RysujWierszArkusza(QPainter &p, double X, double Y, double W, const _ReceptaParamItem &styl, double K,
                          const QString &tekst, double krok)
{
    const double jednaLinia = Y + styl.MarginY * K + CzcionkaKomorki::Dla(styl, K, p.device()).komorka;
    return RysujZawinietyArkusza(p, X, Y, W, styl, K, tekst) - jednaLinia + Y + krok;
}
