/*
 * Draws payment slips on an A4 page in device pixels: the bank or cash transfer slip, with an
 * optional receipt stub, and the social-insurance slip. Every position is X0 and Y0, which
 * Polozenie sets for the chosen copy, plus millimetre offsets through M, the box width kratka and
 * the row pitch skok fixed in the constructor. Bankowy and ZUS draw frames, rows and captions in a
 * set order. Their helpers change the painter's font, pen, brush and background mode as they go,
 * so each drawing step sets the state it needs first.
 */
#include "blanks/DrukPrzelewu.h"

#include "blanks/RysowanieBlankietu.h"
#include "printouts/CzcionkaKomorki.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

const QColor kSzary(0x80, 0x80, 0x80);

QStringList LinieNazwy(const QString &tekst)
{
    QString t = tekst;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(QLatin1Char('\n'));
}

} // namespace

DrukPrzelewu::DrukPrzelewu(const WygladPrzelewu &blankiet, QPainter &painter, int dpi_, double skala_)
    : b(blankiet)
    , p(painter)
    , dpi(dpi_)
    , skala(skala_)
{
    // 27 boxes span the 147 mm slip less a 6 mm margin on each side; 9 row pitches fill 76 mm, and
    // each box is 3 mm shorter than its pitch to leave room for the label above it.
    kratka = (M(147) - 2 * M(6)) / 27.0;
    skok = M(76) / 9.0;
    wysokosc = skok - M(3);
}

int DrukPrzelewu::M(int mm) const
{
    return RysowanieBlankietu::Mm(mm, dpi);
}

double DrukPrzelewu::Kx(double j) const
{
    // Box j counts from 0; a fractional j such as 3.5 falls mid-box.
    return X0 + M(6) + j * kratka;
}

double DrukPrzelewu::Gora(int wiersz) const
{
    // Rows count from 1; row 1's box starts 3 mm below the slip top, under its label.
    return Y0 + M(3) + (wiersz - 1) * skok;
}

void DrukPrzelewu::Polozenie(bool pierwsza, bool zOdcinkiem)
{
    // 8.2677 by 11.6929 inches is A4 (210 by 297 mm); at 300 dpi the page is 2480 by 3508 pixels.
    const int szerokoscStrony = qRound(dpi * 8.2677);
    const int wysokoscStrony = qRound(dpi * 11.6929);
    // With the stub the slip sits right of it (6 mm margin, 51 mm stub, a quarter margin) and 4 mm
    // above the page bottom; pierwsza is then ignored.
    if (zOdcinkiem) {
        X0 = M(6) + M(51) + M(6) / 4;
        Y0 = wysokoscStrony - M(106) - M(4);
        return;
    }
    // Otherwise two 106 mm slips with a 20 mm gap are centred on the page, and the lower copy
    // moves down by one slip plus the gap.
    X0 = (szerokoscStrony - M(147)) / 2;
    Y0 = (wysokoscStrony - 2 * M(106) - M(20)) / 2;
    if (!pierwsza)
        Y0 += M(106) + M(20);
}

void DrukPrzelewu::Czcionka(int punkty, const QString &rodzina)
{
    ZaladujCzcionkiWydrukow();
    QFont f(rodzina);
    f.setPointSize(punkty);
    p.setFont(f);
}

void DrukPrzelewu::Pioro(const QColor &kolor, double szerokosc, Qt::PenStyle styl)
{
    // The width is at least one pixel, and flat caps with mitred joins keep line ends and corners
    // on the given coordinates instead of past them.
    p.setPen(QPen(kolor, std::max(1.0, szerokosc), styl, Qt::FlatCap, Qt::MiterJoin));
}

void DrukPrzelewu::Tlo(bool biale)
{
    // In opaque mode text is drawn on a white box, so a label written over a frame line blanks the
    // line behind it; callers switch back to transparent afterwards.
    p.setBackgroundMode(biale ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(Qt::white);
}

int DrukPrzelewu::Wysokosc(const QString &tekst) const
{
    return QFontMetrics(p.font(), p.device()).boundingRect(tekst).height();
}

void DrukPrzelewu::Prostokat(double x1, double y1, double x2, double y2, const QColor &wypelnienie, const QColor &obrys,
                             double pioro)
{
    // An invalid QColor, as QColor() gives, means no fill or no outline.
    p.setBrush(wypelnienie.isValid() ? QBrush(wypelnienie) : QBrush(Qt::NoBrush));
    if (obrys.isValid())
        Pioro(obrys, pioro);
    else
        p.setPen(Qt::NoPen);
    p.drawRect(QRect(QPoint(int(x1), int(y1)), QPoint(int(x2), int(y2))));
    // Clearing the brush keeps later shapes such as the ellipses unfilled.
    p.setBrush(Qt::NoBrush);
}

void DrukPrzelewu::Prowadnice(bool zOdcinkiem)
{
    const int szerokoscStrony = qRound(dpi * 8.2677);
    const int wysokoscStrony = qRound(dpi * 11.6929);
    Pioro(kSzary, 1, Qt::DashDotDotLine);
    if (zOdcinkiem) {
        // With the stub only the slip's left edge, down to the page bottom, and its top edge are
        // marked; otherwise both pairs of edges run across the whole page.
        p.drawLine(X0, Y0, X0, wysokoscStrony);
        p.drawLine(0, Y0, szerokoscStrony, Y0);
        return;
    }
    for (const int x : {X0, X0 + M(147)})
        p.drawLine(x, 0, x, wysokoscStrony);
    for (const int y : {Y0, Y0 + M(106)})
        p.drawLine(0, y, szerokoscStrony, y);
}

void DrukPrzelewu::PoleBlokowe()
{
    // The line at 77 mm runs to the full 147 mm width and tops the code strip.
    Prostokat(X0 + M(6), Y0 + M(1), X0 + M(141), Y0 + M(85), b.KolorTla, b.KolorRamek, 1);
    Pioro(b.KolorRamek, 1);
    p.drawLine(X0 + M(6), Y0 + M(77), X0 + M(147), Y0 + M(77));
}

void DrukPrzelewu::Kody(const QString &pierwsza, const QString &druga)
{
    Czcionka(14);
    Tlo(false);
    Pioro(b.KolorTekstu, 1);
    // The two characters are centred vertically in the 8 mm strip between 77 and 85 mm, a quarter
    // box into the boxes at 131 and 136 mm.
    const int y = Y0 + M(77) + (M(8) - Wysokosc(QStringLiteral("0"))) / 2;
    RysowanieBlankietu::Pisz(p, int(X0 + M(131) + kratka / 4), y, pierwsza);
    RysowanieBlankietu::Pisz(p, int(X0 + M(136) + kratka / 4), y, druga);
}

void DrukPrzelewu::Narozniki(double pioro)
{
    // Corner marks sit a quarter of the 6 mm margin outside the field; the lower left one rises
    // one box height from the 77 mm line, and the upper two reach down one row pitch.
    const int q = M(6) / 4;
    const int piata = M(6) / 5;
    const int lewo = X0 + M(6) - q;
    const int prawo = X0 + M(141) + q;
    Pioro(Qt::black, pioro);
    const int dol = Y0 + M(77) + piata;
    p.drawPolyline(QPolygon{QPoint(lewo, int(Y0 + M(77) - wysokosc)), QPoint(lewo, dol), QPoint(X0 + M(12), dol)});
    const int gora = Y0 + M(1);
    const int nizej = int(gora + skok);
    p.drawPolyline(QPolygon{QPoint(X0 + M(12), gora), QPoint(lewo, gora), QPoint(lewo, nizej)});
    p.drawPolyline(QPolygon{QPoint(X0 + M(141) - M(6), gora), QPoint(prawo, gora), QPoint(prawo, nizej)});
}

void DrukPrzelewu::Dol(bool tylkoTekst)
{
    // The small fee boxes start 8 mm, a third of the 24 mm band from 79 to 103 mm, above 103 mm.
    const double goraMalych = Y0 + M(103) - M(24) / 3;
    if (!tylkoTekst) {
        Prostokat(X0 + M(6), Y0 + M(79), X0 + M(74), Y0 + M(103), Qt::white, b.KolorRamek, skala);
        Prostokat(X0 + M(96), Y0 + M(79), X0 + M(119), Y0 + M(103), Qt::white, b.KolorRamek, skala);
        const double w = M(23) / 5.0;
        const double h = M(24) / 5.0;
        Pioro(b.KolorRamek, 1, Qt::DotLine);
        // The dotted ellipse is inset a fifth of the second box on each side.
        p.drawEllipse(QRectF(QPointF(X0 + M(96) + w, Y0 + M(79) + h), QPointF(X0 + M(119) - w, Y0 + M(103) - h)));
        for (int i = 0; i < 4; ++i) {
            const double x = X0 + M(75) + i * kratka;
            Prostokat(x, goraMalych, x + kratka, goraMalych + wysokosc, Qt::white, b.KolorRamek, 1);
        }
    }
    Czcionka(6);
    Tlo(true);
    Pioro(b.KolorRamek, 1);
    // The caption is written in both modes, on an opaque background.
    RysowanieBlankietu::Pisz(p, X0 + M(75), int(goraMalych - wysokosc), QStringLiteral("Opłata"));
    Tlo(false);
}

void DrukPrzelewu::Krzyzyk(double gora)
{
    // forma_wplaty 1 crosses box 8, under the letter W; any other value crosses box 9, under P.
    const double lewo = b.przelew.forma_wplaty == 1 ? Kx(8) : Kx(9);
    Pioro(b.KolorTekstu, 2 * skala);
    p.drawLine(QPointF(lewo, gora), QPointF(lewo + kratka, gora + wysokosc));
    p.drawLine(QPointF(lewo + kratka, gora), QPointF(lewo, gora + wysokosc));
}

void DrukPrzelewu::Etykieta(double x, double y, const QString &tekst)
{
    RysowanieBlankietu::Pisz(p, int(x), int(y), tekst);
}

void DrukPrzelewu::Bankowy(bool pierwsza, bool zOdcinkiem, bool tylkoTekst)
{
    // Polozenie must come first, as every later coordinate depends on X0 and Y0.
    Polozenie(pierwsza, zOdcinkiem);
    if (!tylkoTekst)
        Prowadnice(zOdcinkiem);
    if (zOdcinkiem)
        Odcinek(tylkoTekst);
    if (!tylkoTekst)
        PoleBlokowe();
    if (!tylkoTekst) {
        Prostokat(X0 + M(131), Y0 + M(77), X0 + M(141), Y0 + M(85), Qt::white, b.KolorRamek, 1);
        p.drawLine(X0 + M(136), Y0 + M(77), X0 + M(136), Y0 + M(85));
    }
    Kody(QStringLiteral("0"), QStringLiteral("6"));
    for (int k = 1; k <= 9; ++k)
        WierszBankowy(k, tylkoTekst);
    if (!tylkoTekst) {
        // A cash payment gets a thick frame from row 4's label space down to row 5's box bottom,
        // around the amount and the amount in words.
        if (b.przelew.forma_wplaty == 1)
            Prostokat(Kx(0), Gora(4) - M(3), Kx(27), Gora(5) + wysokosc, QColor(), b.KolorRamek, 2 * skala);
        // The outer frame is drawn again after the rows, whose white fills reach its edge at boxes
        // 0 and 27.
        Prostokat(X0 + M(6), Y0 + M(1), X0 + M(141), Y0 + M(85), QColor(), b.KolorRamek, skala);
        Narozniki(skala);
    }
    Dol(tylkoTekst);
    if (tylkoTekst)
        return;
    Pioro(kSzary, 1);
    Tlo(false);
    // Rotated captions are placed up from the 104 mm line, each by its own multiple of 20 mm.
    const int podpisy = Y0 + M(104);
    RysowanieBlankietu::PiszObrocony(p,
                            QStringLiteral("*W - wpłata gotówkowa   *P - polecenie przelewu"),
                            X0 + M(6) / 4,
                            podpisy - M(20),
                            90,
                            skala);
    if (pierwsza)
        RysowanieBlankietu::PiszObrocony(p,
                                QStringLiteral("odcinek dla instytucji przyjmującej zlecenie"),
                                X0 + M(141),
                                int(podpisy - 1.6 * M(20)),
                                90,
                                skala);
    else
        RysowanieBlankietu::PiszObrocony(
            p, QStringLiteral("odcinek dla wpłacającego"), X0 + M(141), int(podpisy - 2.3 * M(20)), 90, skala);
    // The stub caption sits near the page's left edge, not relative to X0.
    if (zOdcinkiem)
        RysowanieBlankietu::PiszObrocony(p,
                                QStringLiteral("Dowód / Pokwitowanie dla zleceniodawcy"),
                                M(6) / 3,
                                int(podpisy - 1.5 * M(20)),
                                90,
                                skala);
}

void DrukPrzelewu::WierszBankowy(int k, bool tylkoTekst)
{
    const _PrzelewDane &d = b.przelew;
    // Any forma_wplaty other than 1 counts as a transfer: row 5 then holds the payer's account in
    // 26 boxes; for cash it holds the amount in words across 27, with no dividers.
    const bool przelew = d.forma_wplaty != 1;
    const bool konto = k == 3 || (k == 5 && przelew);
    const bool slownie = k == 5 && !przelew;
    const double gora = Gora(k);
    const double dol = gora + wysokosc;

    if (!tylkoTekst) {
        if (k == 4) {
            Prostokat(Kx(8), gora, Kx(10), dol, Qt::white, b.KolorRamek, 1);
            Prostokat(Kx(11), gora, Kx(14), dol, Qt::white, b.KolorRamek, 1);
            Prostokat(Kx(15), gora, Kx(27), dol, Qt::white, QColor(), 1);
        } else {
            // Account rows use 26 boxes, all other rows 27.
            Prostokat(Kx(0), gora, Kx(konto ? 26 : 27), dol, Qt::white, QColor(), 1);
        }
        if (!slownie) {
            Pioro(b.KolorTla, skala);
            for (int j = 0; j <= 26; ++j) {
                // Boxes 8 and 11 start fields of row 4 whose outlined rectangles already draw
                // those edges.
                if (k == 4 && (j == 8 || j == 11))
                    continue;
                p.drawLine(QPointF(Kx(j), gora), QPointF(Kx(j), dol));
            }
        }
    }

    // Labels.
    Czcionka(6);
    Tlo(true);
    Pioro(b.KolorRamek, 1);
    static const char *const etykiety[] = {" nazwa odbiorcy ",
                                           " nazwa odbiorcy cd. ",
                                           " nr rachunku odbiorcy ",
                                           "",
                                           "",
                                           " nazwa zleceniodawcy ",
                                           " nazwa zleceniodawcy cd. ",
                                           " tytułem ",
                                           " tytułem cd. "};
    // Labels sit inside the 3 mm gap above the box; row 2's is placed a quarter of the gap higher.
    const double yEtykiety = gora - (k == 2 ? M(3) * 3 / 4.0 : M(3) / 2.0);
    // Rows 4 and 5 have empty table entries: row 5's label is chosen below, and row 4 writes its
    // own three.
    QString etykieta = QString::fromUtf8(etykiety[k - 1]);
    if (k == 5)
        etykieta = przelew ? QStringLiteral(" numer rachunku zleceniodawcy ") : QStringLiteral(" kwota słownie ");
    if (k == 4) {
        Etykieta(Kx(11) + kratka / 2, gora - M(3) / 2.0, QStringLiteral(" waluta "));
        Etykieta(Kx(15) + kratka / 2, gora - M(3) / 2.0, QStringLiteral(" kwota "));
        Etykieta(Kx(10) + kratka / 4, gora - M(3) / 2.0, QStringLiteral("*"));
    } else {
        Etykieta(Kx(0) + kratka / 2, yEtykiety, etykieta);
    }
    Tlo(false);

    // Values.
    Czcionka(11);
    const int y = int(gora);
    // Free text is passed with x a quarter box in and the last argument true; account numbers and
    // row 4 values are passed at the box edge with false.
    const int calosc = int(Kx(0) + kratka / 4);
    if (k == 4) {
        Pioro(b.KolorRamek, 1);
        RysowanieBlankietu::Pisz(p, int(Kx(8) + kratka / 4), y, QStringLiteral("W"));
        RysowanieBlankietu::Pisz(p, int(Kx(9) + kratka / 4), y, QStringLiteral("P"));
        Krzyzyk(gora);
        Pioro(b.KolorTekstu, 1);
        RysowanieBlankietu::PiszWKratkach(p, int(Kx(11)), y, kratka, 1, d.waluta.size(), d.waluta, false);
        RysowanieBlankietu::PiszWKratkach(p, int(Kx(15)), y, kratka, 1, d.KwotaTekst().size(), d.KwotaTekst(), false);
        if (!tylkoTekst)
            Prostokat(Kx(15), gora - M(3), Kx(27), dol, QColor(), b.KolorRamek, 2 * skala);
        // Row 4 returns here, so it never gets the account frame below.
        return;
    }
    Pioro(b.KolorTekstu, 1);
    // The payer's name is split on line breaks, CRLF counting as one: the first line goes to row
    // 6, and the others, joined with commas, go to row 7.
    const QStringList zleceniodawca = LinieNazwy(d.nazwa_zleceniodawcy);
    switch (k) {
    case 1:
        RysowanieBlankietu::PiszWKratkach(p, calosc, y, kratka, 1, 27, d.nazwa_odbiorcy, true);
        break;
    case 2:
        RysowanieBlankietu::PiszWKratkach(p, calosc, y, kratka, 1, 27, d.nazwa_odbiorcy_cd, true);
        break;
    case 3:
        RysowanieBlankietu::PiszWKratkach(p, int(Kx(0)), y, kratka, 1, 26, d.RachunekOdbiorcy(true), false);
        break;
    case 5:
        if (przelew)
            RysowanieBlankietu::PiszWKratkach(p, int(Kx(0)), y, kratka, 1, 26, d.RachunekZleceniodawcy(true), false);
        else if (d.kwota > 0)
            RysowanieBlankietu::PiszWKratkach(p, calosc, y, kratka, 1, 27, d.KwotaSlownie(), true);
        break;
    case 6:
        RysowanieBlankietu::PiszWKratkach(p, calosc, y, kratka, 1, 27, zleceniodawca.value(0), true);
        break;
    case 7:
        RysowanieBlankietu::PiszWKratkach(p, calosc, y, kratka, 1, 27, zleceniodawca.mid(1).join(QStringLiteral(", ")), true);
        break;
    case 8:
        RysowanieBlankietu::PiszWKratkach(p, calosc, y, kratka, 1, 27, d.tytul, true);
        break;
    case 9:
        RysowanieBlankietu::PiszWKratkach(p, calosc, y, kratka, 1, 27, d.tytul_cd, true);
        break;
    default:
        break;
    }
    if (konto && !tylkoTekst) {
        Prostokat(Kx(0), gora - M(3), Kx(26), dol, QColor(), b.KolorRamek, 2 * skala);
        Pioro(b.KolorRamek, 2 * skala);
        // Ticks after boxes 2, 6, 10 and so on group the 26 characters as 2 and then fours, rising
        // from half the box height.
        for (const int j : {2, 6, 10, 14, 18, 22})
            p.drawLine(QPointF(Kx(j), gora + wysokosc / 2), QPointF(Kx(j), dol - skala));
    }
}

void DrukPrzelewu::Odcinek(bool tylkoTekst)
{
    const _PrzelewDane &d = b.przelew;
    // Y adds Y0 to a pixel offset; the stub's x positions are measured from the page's left edge.
    const auto Y = [this](double mm) { return Y0 + mm; };
    const int lewo = M(6);
    const int prawo = M(57);
    if (!tylkoTekst) {
        Prostokat(lewo, Y(M(1)), prawo, Y(M(75)), QColor(), b.KolorRamek, 1);
        Prostokat(lewo, Y(M(9)), prawo, Y(M(17)), QColor(), b.KolorRamek, 1);
        Prostokat(lewo, Y(M(34)), prawo, Y(M(42)), QColor(), b.KolorRamek, 1);
    }

    // Labels on the frames' edges.
    Czcionka(6);
    Tlo(true);
    Pioro(b.KolorRamek, 1);
    const QFontMetrics fm(p.font(), p.device());
    const int h = fm.height();
    const int k = fm.horizontalAdvance(QStringLiteral("k"));
    // Edge labels are centred vertically on their frame line; the first two are also centred
    // across the 51 mm stub width.
    Etykieta(lewo + (M(51) - fm.horizontalAdvance(QStringLiteral(" nr rachunku odbiorcy "))) / 2,
             Y(M(1)) - h / 2,
             QStringLiteral("nr rachunku odbiorcy"));
    const QString cd = QStringLiteral(" nr rachunku odbiorcy cd. ");
    Etykieta(lewo + (M(51) - fm.horizontalAdvance(cd)) / 2, Y(M(9)) - h / 2, cd);
    Etykieta(lewo + k, Y(M(17)) - h / 2, QStringLiteral(" odbiorca "));
    Etykieta(lewo + k, Y(M(34)) - h / 2, QStringLiteral(" kwota "));
    Etykieta(lewo + k, Y(M(42)) - h / 2, QStringLiteral(" zleceniodawca "));
    const int srodek = (lewo + prawo) / 2;
    const int koniec = prawo - M(4);
    Tlo(false);
    if (!tylkoTekst) {
        Pioro(b.KolorRamek, 1, Qt::DotLine);
        // The dotted ellipse spans 6 to 23 mm across and 83 to 100 mm down; the fee line runs from
        // the stub's middle to 4 mm before its right edge.
        p.drawEllipse(QRect(QPoint(lewo, int(Y(M(83)))), QPoint(M(23), int(Y(M(100))))));
        Pioro(b.KolorRamek, 1);
        p.drawLine(srodek, int(Y(M(100))), koniec, int(Y(M(100))));
    }
    Tlo(true);
    Etykieta(srodek + (koniec - srodek - fm.horizontalAdvance(QStringLiteral("opłata"))) / 2,
             Y(M(100)),
             QStringLiteral("opłata"));
    Tlo(false);

    // Values.
    Czcionka(7);
    Pioro(b.KolorTekstu, 1);
    const QFontMetrics fv(p.font(), p.device());
    // Single-line values are centred vertically in their 8 mm box.
    const int hp = fv.height();
    const int x = lewo + M(8) / 4;
    _PrzelewDane kopia = d;
    Etykieta(x, Y(M(1)) + (M(8) - hp) / 2, kopia.FormatujRachunek());
    // The recipient name wraps in a box four lines high; the payer block below allows ten lines
    // for name, continuation, a blank line and the two title lines.
    const QRect odbiorca(QPoint(lewo + M(2), int(Y(M(17)) + M(8) / 3)), QSize(prawo - M(2) - (lewo + M(2)), 4 * hp));
    p.drawText(odbiorca,
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               d.nazwa_odbiorcy + QLatin1Char('\n') + d.nazwa_odbiorcy_cd);
    Etykieta(x, Y(M(34)) + (M(8) - hp) / 2, d.KwotaTekst() + QLatin1Char(' ') + d.waluta);
    const QRect zleceniodawca(QPoint(lewo + M(2), int(Y(M(42)) + M(8) / 3)),
                              QSize(prawo - M(2) - (lewo + M(2)), 10 * hp));
    p.drawText(zleceniodawca,
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               d.nazwa_zleceniodawcy + QLatin1Char('\n') + d.nazwa_zleceniodawcy_cd + QStringLiteral("\n\n") + d.tytul
                   + QLatin1Char('\n') + d.tytul_cd);
}

void DrukPrzelewu::ZUS(bool pierwsza)
{
    // This slip always draws in full colour and never has a stub; rows 1 and 2 give way to the
    // institution's name and the legends.
    Polozenie(pierwsza, false);
    Prowadnice(false);
    PoleBlokowe();
    Prostokat(X0 + M(131), Y0 + M(77), X0 + M(141), Y0 + M(85), Qt::white, b.KolorRamek, 1);
    p.drawLine(X0 + M(136), Y0 + M(77), X0 + M(136), Y0 + M(85));
    Kody(QStringLiteral("0"), QStringLiteral("0"));
    for (int k = 3; k <= 9; ++k)
        WierszZUS(k);
    Prostokat(X0 + M(6), Y0 + M(1), X0 + M(141), Y0 + M(85), QColor(), b.KolorRamek, skala);
    // Its corner marks are twice as thick as the bank slip's.
    Narozniki(2 * skala);
    Dol(false);

    Legenda(Kx(15),
            Y0 + M(3),
            {QStringLiteral("07. Typ drugiego"),
             QStringLiteral("identyfikatora"),
             QStringLiteral("N - NUSP"),
             QStringLiteral("R - REGON"),
             QStringLiteral("P - PESEL"),
             QStringLiteral("1 - Dowód osobisty"),
             QStringLiteral("2 - Paszport")});
    Legenda(Kx(18),
            Y0 + M(3),
            {QStringLiteral("01. Nr rachunku bankowego ZUS"),
             QStringLiteral("Ubezpieczenie społeczne - wpisać 83 w 1 i 2 kratce"),
             QStringLiteral("oraz 1 w 21 kratce"),
             QStringLiteral("Ubezpieczenie zdrowotne - wpisać 78 w 1 i 2 kratce"),
             QStringLiteral("oraz 2 w 21 kratce"),
             QStringLiteral("FP i FGŚP - wpisać 73 w 1 i 2 kratce oraz 3 w 21 kratce")});
    Legenda(Kx(23),
            Y0 + M(104) + M(2) - M(20),
            {QStringLiteral("09. Typ wpłaty"),
             QStringLiteral("S - składka za 1 m-c"),
             QStringLiteral("M - składka dłuższa niż m-c"),
             QStringLiteral("U - układ ratalny"),
             QStringLiteral("T - odroczenie terminu"),
             QStringLiteral("D - dodatkowa opłata"),
             QStringLiteral("E - koszty egzekucyjne"),
             QStringLiteral("A - dodatkowa opłata"),
             QStringLiteral("za błędy podatnika")});
    Tlo(false);
    Czcionka(9, QStringLiteral("Verdana"));
    Pioro(b.KolorRamek, 1);
    Etykieta(Kx(3.5), Y0 + 1.5 * wysokosc, QStringLiteral("Należności z tytułu składek"));
    Czcionka(12, QStringLiteral("Verdana"));
    Pioro(Qt::black, 1);
    Etykieta(Kx(0) + kratka / 2, Y0 + M(3), QStringLiteral("Zakład Ubezpieczeń Społecznych"));

    Pioro(b.KolorRamek, 1);
    const int podpisy = Y0 + M(104);
    RysowanieBlankietu::PiszObrocony(p,
                            QStringLiteral("Polecenie przelewu / wpłata gotówkowa"),
                            X0 + M(6) / 4,
                            int(podpisy - 1.6 * M(20)),
                            90,
                            skala);
    if (pierwsza)
        RysowanieBlankietu::PiszObrocony(
            p, QStringLiteral("odcinek dla banku"), X0 + M(141), int(podpisy - 2.6 * M(20)), 90, skala);
    else
        RysowanieBlankietu::PiszObrocony(
            p, QStringLiteral("odcinek dla płatnika"), X0 + M(141), int(podpisy - 2.3 * M(20)), 90, skala);
}

void DrukPrzelewu::Legenda(double x, double y, const QStringList &linie)
{
    Czcionka(4, QStringLiteral("Verdana"));
    Tlo(false);
    Pioro(b.KolorRamek, 1);
    // The legend is one line per font height at 4 pt, starting at y, with no background box behind
    // it.
    const int h = QFontMetrics(p.font(), p.device()).height();
    for (int i = 0; i < linie.size(); ++i)
        Etykieta(x, y + i * h, linie.at(i));
}

void DrukPrzelewu::WierszZUS(int k)
{
    // od and doKratki are the box indexes of the field's edges; start and ile go to PiszWKratkach
    // with the value, and ile 0 is used for the empty W/P field.
    struct Pole {
        int od, doKratki; // box edges
        QString wartosc;
        int start = 1;
        int ile = 0;
    };
    const _PrzelewDane &d = b.przelew;
    const bool gotowka = d.forma_wplaty == 1;
    QList<Pole> pola;
    QList<QPair<double, QString>> etykiety;
    QList<int> znaczniki;
    switch (k) {
    case 3:
        pola = {{0, 26, d.RachunekOdbiorcy(true), 1, 26}};
        etykiety = {{Kx(0) + kratka / 4, QStringLiteral("01. Nr rachunku bankowego ZUS")}};
        znaczniki = {2, 6, 10, 14, 18, 22};
        break;
    case 4:
        pola = {{8, 10, QString(), 1, 0}, {11, 14, d.waluta, 1, 3}, {15, 27, d.KwotaTekst(), 1, 12}};
        etykiety = {{Kx(15), QStringLiteral("03. Kwota ")}};
        break;
    case 5:
        pola = {{0, gotowka ? 27 : 26, gotowka ? QString() : d.RachunekZleceniodawcy(true), 1, 26}};
        etykiety = {{Kx(0) + kratka / 4, QStringLiteral("04. Nr rachunku bankowego płatnika / kwota słownie ")}};
        znaczniki = {2, 6, 10, 14, 18, 22};
        break;
    case 6:
        pola = {{0, 27, d.nazwa_zleceniodawcy, 1, 27}};
        etykiety = {{Kx(0) + kratka / 4, QStringLiteral("05. Nazwa skrócona płatnika lub nazwisko i imię płatnika")}};
        break;
    case 7:
        // Row 7 passes the payer name again with start 28, after the 27 characters given to row 6.
        pola = {{0, 27, d.nazwa_zleceniodawcy, 28, 27}};
        etykiety = {{Kx(0) + kratka / 4, QStringLiteral("Nazwa skrócona płatnika lub nazwisko i imię płatnika c.d.")}};
        break;
    case 8:
        pola = {
            {0, 10, d.NipPlatnika(), 1, 10}, {11, 12, d.typ_identyfikatora, 1, 1}, {13, 27, d.identyfikator, 1, 14}};
        etykiety = {{Kx(0) + kratka / 4, QStringLiteral("06. NIP płatnika")},
                    {Kx(11), QStringLiteral("07.")},
                    {Kx(13), QStringLiteral("08. Drugi identyfikator płatnika")}};
        break;
    // Only row 9 reaches this branch, as ZUS draws rows 3 to 9.
    default:
        pola = {{0, 1, d.typ_wplaty, 1, 1},
                {2, 4, d.nr_deklaracji, 1, 2},
                {5, 11, d.deklaracja, 1, 6},
                {12, 27, d.nr_decyzji, 1, 15}};
        etykiety = {{Kx(0) + kratka / 4, QStringLiteral("09.")},
                    {Kx(2) - kratka / 2, QStringLiteral("10. Nr deklaracji")},
                    {Kx(5), QStringLiteral("11. Deklaracja")},
                    {Kx(12), QStringLiteral("12. Numer decyzji / umowy / tytułu wykonawczego")}};
        for (int j = 12; j <= 27; ++j)
            znaczniki << j;
        break;
    }
    const double gora = Gora(k);
    const double dol = gora + wysokosc;
    for (const Pole &pole : pola)
        Prostokat(Kx(pole.od), gora, Kx(pole.doKratki), dol, Qt::white, QColor(), 1);
    // Row 3's horizontal lines are 1 pixel wide, the other rows' are skala wide.
    Pioro(b.KolorRamek, k == 3 ? 1 : skala);
    for (const Pole &pole : pola)
        RysowanieBlankietu::RysujLiniePoziome(p, int(Kx(pole.od)), int(gora), int(Kx(pole.doKratki)), int(dol));
    Pioro(b.KolorRamek, skala);
    // Row 4 gets dividers only from box 8 on, leaving its left part open.
    for (int j = k == 4 ? 8 : 0; j <= 26; ++j)
        p.drawLine(QPointF(Kx(j), gora), QPointF(Kx(j), dol));
    Pioro(b.KolorRamek, 3 * skala);
    // Ticks are three times skala wide and rise from two thirds of the box height.
    for (const int j : znaczniki)
        p.drawLine(QPointF(Kx(j), gora + wysokosc * 2 / 3), QPointF(Kx(j), dol - skala));

    Czcionka(5);
    Tlo(false);
    Pioro(b.KolorRamek, 1);
    // Labels sit one line height of the 5 pt font above the box.
    const int hp = Wysokosc(QStringLiteral("hp"));
    for (const auto &e : etykiety)
        Etykieta(e.first, gora - hp, e.second);

    Czcionka(11);
    const int y = int(gora);
    if (k == 4) {
        RysowanieBlankietu::Pisz(p, int(Kx(8) + kratka / 4), y, QStringLiteral("W"));
        RysowanieBlankietu::Pisz(p, int(Kx(9) + kratka / 4), y, QStringLiteral("P"));
        Krzyzyk(gora);
    }
    Pioro(b.KolorTekstu, 1);
    // For cash, row 5 writes the amount in words when it is non-zero and skips the field list.
    if (k == 5 && gotowka) {
        if (d.kwota != 0)
            RysowanieBlankietu::PiszWKratkach(p, int(Kx(0) + kratka / 4), y, kratka, 1, 27, d.KwotaSlownie(), true);
        return;
    }
    for (const Pole &pole : pola)
        RysowanieBlankietu::PiszWKratkach(p, int(Kx(pole.od)), y, kratka, pole.start, pole.ile, pole.wartosc, false);
}
