/*
 * Places a form on a page, draws its frame, and builds text lines from drug and issuer data, for
 * use by both the prescription forms and the information sheets. PoczatekFormularza finds the
 * form's top-left corner with Start for each axis, then adds the margins and the slot offset.
 * RysujRamkeFormularza draws an outline, or crosses drawn with Krzyz. The text helpers keep no
 * state and only put fields together.
 */
#include "printouts/FormularzRecepty.h"

#include "data/LekInfo.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/ReceptyWymiary.h"

#include <QPainter>

#include <cmath>

namespace {

// Alignment 1 centres the form and 2 pushes it to the right or bottom edge; any other value gives
// 0. The free space is worked out at the page's own resolution, and zoom scales only the result.
// Example: a page 2480 px wide, a 148 mm form and 11.81 px/mm give a form of 1747.88 px; centred,
// (2480 - 1747.88) * 0.5 truncates to 366, and zoom 0.25 gives 91. A form wider than the page
// gives a negative start.
double Start(int align, double strona, double rozmiarMm, double pikseliNaMm, double zoom)
{
    double start = 0;
    if (align == 1) {
        start = std::trunc((strona - rozmiarMm * pikseliNaMm) * 0.5);
    } else if (align == 2) {
        start = std::trunc(strona - rozmiarMm * pikseliNaMm);
    }
    return std::trunc(start * zoom);
}

// Each arm reaches ramie pixels from the centre, so a cross spans 2 * ramie in each direction.
void Krzyz(QPainter &p, double x, double y, double ramie)
{
    p.drawLine(QPointF(x - ramie, y), QPointF(x + ramie, y));
    p.drawLine(QPointF(x, y - ramie), QPointF(x, y + ramie));
}

} // namespace

QPointF PoczatekFormularza(const _ReceptyWymiary &wymiary, const PolozenieSlotu &s)
{
    // u is pixels per millimetre at the drawn scale; the margins use it directly.
    const double u = s.pikseliNaMm * s.zoom;
    double poziomo = Start(s.alignH, s.szerokoscStrony, wymiary.cRecSzerokosc, s.pikseliNaMm, s.zoom);
    double pionowo = Start(s.alignV, s.wysokoscStrony, wymiary.cRecWysokosc, s.pikseliNaMm, s.zoom);
    // Each margin is truncated on its own, and the sum is truncated again after the offset, so the
    // corner always lands on whole pixels.
    pionowo += std::trunc(wymiary.cMargY * u);
    poziomo += std::trunc(wymiary.cMargX * u);
    return QPointF(std::trunc(poziomo + s.offsetX), std::trunc(pionowo + s.offsetY));
}

void RysujRamkeFormularza(QPainter &p, double X, double Y, double Wf, double Hf, int tryb, int slot, double ramie,
                          int skrot)
{
    QPen pioro(Qt::black);
    pioro.setWidth(1);
    pioro.setStyle(Qt::SolidLine);
    // The pen and the disabled antialiasing stay set on the painter after this returns.
    p.setPen(pioro);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (tryb == 1) {
        // The right and bottom edges sit skrot pixels in from X+Wf and Y+Hf; both callers in these
        // files pass 2.
        const double prawa = X + Wf - skrot;
        const double dol = Y + Hf - skrot;
        const QPointF rogi[] = {{X, Y}, {prawa, Y}, {prawa, dol}, {X, dol}, {X, Y}};
        p.drawPolyline(rogi, 5);
    } else if (tryb == 2) {
        if (slot == 1) {
            Krzyz(p, X, Y, ramie);
            Krzyz(p, X, Y + Hf, ramie);
        }
        Krzyz(p, X + Wf, Y, ramie);
        Krzyz(p, X + Wf, Y + Hf, ramie);
    }
}

QString ImieNazwiskoLekarza(const _ReceptaWystawcaInfo &profil)
{
    return profil.LekarzImie + QLatin1Char(' ') + profil.LekarzaNaz;
}

bool PrawdziwaData(const QDate &data)
{
    return data.isValid() && data > QDate(1900, 1, 9);
}

QString PodpisDatyRealizacji()
{
    return QStringLiteral("Data realizacji „od dnia”:");
}

QString NazwaLeku(const _LekInfo &lek)
{
    if (lek.receptura) {
        return QString();
    }
    QString nazwa = lek.nazwa;
    if (lek.NieZamieniac) {
        nazwa += QStringLiteral(" „nie zamieniać”");
    }
    if (lek.cCito) {
        nazwa += QStringLiteral(" „Cito”");
    }
    return nazwa;
}

QString TrescReceptury(const _LekInfo &lek)
{
    // An urgent compounding text gets two CRLF breaks, then 20 spaces, then „Cito”.
    return lek.cCito ? lek.trescRecptury + QStringLiteral("\r\n\r\n") + QString(20, QLatin1Char(' '))
                           + QStringLiteral("„Cito”")
                     : lek.trescRecptury;
}

QString IloscLeku(const _LekInfo &lek)
{
    // Example: package "30", count "2", unit "op." gives "(30 w op) x 2 op."; a blank package
    // leaves " x 2 op.", which is trimmed to "x 2 op.".
    QString q = lek.IloscWOpakowaniu.trimmed().isEmpty()
                    ? QString()
                    : QStringLiteral("(") + lek.IloscWOpakowaniu + QStringLiteral(" w op)");
    q = q.trimmed() + QStringLiteral(" x ") + lek.Ilosc + QLatin1Char(' ') + lek.JednostkaMiary;
    return q.trimmed();
}
