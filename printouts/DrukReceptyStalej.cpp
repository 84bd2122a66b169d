/*
 * Draws one prescription in the fixed layout onto a QPainter, with every size scaled by u = pixels
 * per millimetre × zoom. ObliczStalej turns the blank's millimetre dimensions into one
 * GeometriaStalej of truncated pixel positions. DrukujRecepteStala then draws, in order, the
 * frame, captions, patient, dates, doctor, stamp, drugs and barcodes from that geometry. In
 * overprint mode (Nadruk) the blank already carries the rules and captions, so only the data is
 * drawn. Barcodes come last, and only when the issuer's NIL_POKAZKODY is non-zero.
 */
#include "printouts/DrukReceptyStalej.h"

#include "data/Globals.h"
#include "data/Konfiguracja.h"
#include "data/NumeryRecept.h"
#include "data/Walidatory.h"
#include "platform/Kod2z5.h"
#include "printouts/CzcionkaKomorki.h"
#include "printouts/FormularzRecepty.h"
#include "printouts/KodKreskowy.h"
#include "printouts/RysowanieElementow.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// A fixed-layout font: "Tahoma" with the given cell height in whole pixels.
_ReceptaParamItem Styl(double komorka, bool bold, int align = 0)
{
    _ReceptaParamItem item;
    item.FontName = QStringLiteral("Tahoma");
    item.FontSize = komorka;
    item.Bold = bold;
    item.Align = align;
    item.MarginX = 0;
    item.MarginY = 0;
    return item;
}

// One line with its top-left corner at (x, y).
void Tekst(QPainter &p, double x, double y, const _ReceptaParamItem &styl, const QString &tekst)
{
    RysujElementZestawu(p, x, y, 0, true, styl, 1.0, tekst, false);
}

// Word-wrapped in [lewa, lewa + szerokosc] from gora; returns the height used.
double Zawiniety(QPainter &p, double lewa, double gora, double szerokosc, const _ReceptaParamItem &styl,
                 const QString &tekst)
{
    // RysujElementZestawu yields the bottom y reached, so subtracting gora gives the height;
    // callers add it to their running y.
    return RysujElementZestawu(p, lewa, gora, szerokosc, true, styl, 1.0, tekst, true) - gora;
}

// Advance width in pixels of the painter's device, measured with the same cell font the drawing
// uses, so text centred by this width lines up with what is drawn.
double Szerokosc(QPainter &p, const _ReceptaParamItem &styl, const QString &tekst)
{
    const CzcionkaKomorki c = CzcionkaKomorki::Dla(styl, 1.0, p.device());
    return QFontMetricsF(c.font, p.device()).horizontalAdvance(tekst);
}

// Pixel geometry of one blank. Only X, Y and u are kept as given; the rest are truncated to whole
// pixels. Wf × Hf is the outer frame, Wb the inner width, Wd the date column, Hs the stamp image
// height, m one millimetre, (xt, yt) the text origin, y1..y5 the rules, c the value passed to the
// frame routine and hb the bar height.
struct GeometriaStalej {
    double X, Y, Wf, Hf, Wb, Wd, Hs, m, xt, yt, y1, y2, y3, y4, y5, c, hb, u;
};

// With u = 12: Wd = 420, Hs = 300, m = 12, hb = 60, xt = X + 48. y1 and y2 count down from the
// top. y3 sits the two date rows above the blank's bottom, and y4 and y5 step down by the
// issue-date and realisation-date heights.
GeometriaStalej ObliczStalej(const _ReceptyWymiary &w, QPointF poczatek, double u)
{
    GeometriaStalej g{};
    g.u = u;
    g.X = poczatek.x();
    g.Y = poczatek.y();
    g.Wf = std::trunc(w.cRecSzerokosc * u);
    g.Hf = std::trunc(w.cRecWysokosc * u);
    g.Wb = std::trunc((w.cSzerRamkaPacjent + w.cSzerRamkaOddzial) * u);
    g.Wd = std::trunc(35 * u);
    g.Hs = std::trunc(25 * u);
    g.m = std::trunc(u);
    g.xt = std::trunc(g.X + 4 * u);
    g.yt = std::trunc(g.Y + 2 * u);
    g.y1 = std::trunc(g.Y + w.cWysRamkaSw * u);
    g.y2 = std::trunc(g.Y + (w.cWysRamkaSw + w.cWysRamkaPac) * u);
    g.y3 = std::trunc(g.Y + (w.cRecWysokosc - w.cWysRamkaDataW - w.cWysRamkaDataR) * u);
    g.y4 = std::trunc(g.y3 + w.cWysRamkaDataW * u);
    g.y5 = std::trunc(g.y4 + w.cWysRamkaDataR * u);
    g.c = std::trunc(6 * u);
    g.hb = std::trunc(5 * u);
    return g;
}

// a is truncated toward zero and then divided as integers, keeping halves and thirds on whole
// pixels: Div(7.9, 2) = 7 / 2 = 3.
double Div(double a, int b)
{
    return static_cast<double>(static_cast<long long>(a) / b);
}

// Rules for plain paper: y1, y2, y3 and y5 run across the inner width. A vertical at X + Wd closes
// the date column between y3 and y5, and y4 splits that column. The pen is 0.4 mm truncated, 4
// pixels at u = 12.
void RysujLinieStalej(QPainter &p, const GeometriaStalej &g)
{
    QPen pioro(Qt::black);
    pioro.setWidth(static_cast<int>(std::trunc(0.4 * g.u)));
    p.setPen(pioro);
    const QLineF linie[] = {{g.X, g.y1, g.X + g.Wb, g.y1},
                            {g.X, g.y2, g.X + g.Wb, g.y2},
                            {g.X, g.y3, g.X + g.Wb, g.y3},
                            {g.X, g.y5, g.X + g.Wb, g.y5},
                            {g.X + g.Wd, g.y3, g.X + g.Wd, g.y5},
                            {g.X, g.y4, g.X + g.Wd, g.y4}};
    p.drawLines(linie, 6);
}

QString KodZCyfra(const QString &baza)
{
    return baza + CyfraKontrolna(baza);
}

// One barcode of the fixed layout: real bars in a print run, else the placeholder at 1 pixel.
// Returns the bars' width.
double Pasy(QPainter &p, const QString &dane, const QString &zastepczy, bool drukowanie, double lewa, double gora,
            const GeometriaStalej &g, bool tylkoSzerokosc)
{
    // In a print run a module is half a millimetre, at least 1 pixel (6 at u = 12). On screen the
    // modules are 1 pixel wide and the bars encode the placeholder digits.
    const int modul = drukowanie ? std::max(1, static_cast<int>(std::trunc(0.5 * g.u))) : 1;
    const std::vector<int> przebiegi = Kod2z5::Przebiegi(drukowanie ? dane : zastepczy);
    int moduly = 0;
    for (const int w : przebiegi) {
        moduly += w;
    }
    // With tylkoSzerokosc the runs are only summed, so a caller can learn the width before
    // choosing where to centre the bars.
    if (!tylkoSzerokosc) {
        RysujPasy(p,
                  przebiegi,
                  static_cast<int>(std::trunc(lewa)),
                  static_cast<int>(std::trunc(gora)),
                  static_cast<int>(g.hb),
                  modul,
                  Qt::black);
    }
    return moduly * modul;
}

void RysujKodyStalej(QPainter &p, const _ReceptaInfo &r, const Konfiguracja::SekcjaWydruk &wydruk,
                     const GeometriaStalej &g, double base, double th35, bool kodPesel, bool drukowanie)
{
    const _ReceptaParamItem f3 = Styl(std::trunc(3 * g.u), false);
    const double th = f3.FontSize;
    const _ReceptaWystawcaInfo &w = r.wystawca;
    const _ReceptyWymiary &wym = r.wymiary;

    // Only an 11-character PESEL is encoded; any other length leaves the string empty and skips
    // this code.
    const QString pesel = r.pacjent.pesel.size() == 11 ? KodZCyfra(r.pacjent.pesel) : QString();
    if (!pesel.isEmpty() && kodPesel) {
        // The bars go one 3.5 mm line below the pro auctore line, and the caption goes just under
        // them, centred on the bars' width.
        const double bw = Pasy(p, pesel, QStringLiteral("1234"), drukowanie, g.xt, base + 5 * th35, g, false);
        Tekst(p, g.xt + (bw - Szerokosc(p, f3, pesel)) * 0.5, g.hb + base + 5 * th35, f3, pesel);
    }
    const QString pwz = w.LekarzPWZ.size() == 7 ? KodZCyfra(QStringLiteral("30") + w.LekarzPWZ) : QString();
    // On a pre-printed blank this code needs LekarzKodNadruk; on plain paper it is always drawn.
    if (!pwz.isEmpty() && (!r.Nadruk || wydruk.LekarzKodNadruk)) {
        // xc is the middle of the strip right of the date column: with X = 0, Wd = 420 and Wb =
        // 1200 it is 420 + Div(780, 2) = 810. yb keeps the bars, two 3 mm lines and the footer gap
        // above y5.
        const double xc = g.X + g.Wd + Div(g.Wb - g.Wd, 2);
        const double yb = g.y5 - 2 * th - wym.cOdstepStopka * g.m - g.hb;
        // This call only measures, so the second call can draw the bars centred on xc.
        const double bw = Pasy(p, pwz, QStringLiteral("123456"), drukowanie, 0, 0, g, true);
        Pasy(p, pwz, QStringLiteral("123456"), drukowanie, xc - Div(bw, 2), yb, g, false);
        Tekst(p, xc - Szerokosc(p, f3, pwz) * 0.5, yb + g.hb, f3, pwz);
    }
    // A 9-character id is given fixed leading and trailing digits before the check character is
    // appended.
    const QString regon =
        w.ID_OU_SW.size() == 9 ? KodZCyfra(QStringLiteral("2") + w.ID_OU_SW + QStringLiteral("000")) : QString();
    if (!regon.isEmpty() && (!r.Nadruk || wydruk.SWKodNadruk)) {
        // These bars start a third of the inner width from the left edge and rise 1.7 bar heights
        // above y1, with the caption ending just above that rule.
        const double lewa = g.X + Div(g.Wb, 3);
        const double bw = Pasy(p, regon, QStringLiteral("12345678"), drukowanie, lewa, g.y1 - 1.7 * g.hb, g, false);
        Tekst(p, lewa + (bw - Szerokosc(p, f3, regon)) * 0.5, g.y1 - 1.1 * th, f3, regon);
    }
}

// Each line is trimmed and empty ones are dropped. With no specialisation the block has two lines,
// and the PWZ/phone line disappears only when both parts are empty. Lines are joined with CR LF
// for the wrapping renderer.
QString Lekarz(const _ReceptaWystawcaInfo &w)
{
    QStringList linie;
    for (const QString &linia : {ImieNazwiskoLekarza(w).trimmed(),
                                 w.LekarzSpecjalizacja.trimmed(),
                                 (w.LekarzPWZ + QLatin1Char(' ') + w.LekarzTelefon).trimmed()}) {
        if (!linia.isEmpty()) {
            linie << linia;
        }
    }
    return linie.join(QStringLiteral("\r\n"));
}

} // namespace

void DrukujRecepteStala(const _ReceptaInfo &recepta, const Konfiguracja &ustawienia, QPainter &p,
                        const RysunekRecepty &r)
{
    const double u = r.pikseliNaMm * r.zoom;
    const _ReceptyWymiary &wym = recepta.wymiary;
    const GeometriaStalej g = ObliczStalej(wym, PoczatekFormularza(wym, r), u);
    const bool nadruk = recepta.Nadruk;
    // Font cells are whole pixels: at u = 12 the 3, 3.5 and 4 mm fonts are 36, 42 and 48 pixels.
    const double F3 = std::trunc(3 * u);
    const double F35 = std::trunc(3.5 * u);
    const double F4 = std::trunc(4 * u);
    const bool bold = ustawienia.Recepta.NadrukujBold;

    RysujRamkeFormularza(p, g.X, g.Y, g.Wf, g.Hf, r.trybRamki, r.slot, g.c, 0);
    if (!nadruk) {
        RysujLinieStalej(p, g);
    }
    p.setBrush(Qt::NoBrush);

    const _ReceptaParamItem f3 = Styl(F3, false);
    double th = F3;
    if (!nadruk) {
        Tekst(p, g.xt, g.y1 + g.m, f3, QStringLiteral("Pacjent"));
        Tekst(p, g.xt, g.y2 - g.m - th, f3, QStringLiteral("PESEL"));
    }
    const QString identyfikator =
        recepta.pacjent.pesel.isEmpty() ? recepta.pacjent.DokumentTekst(3) : recepta.pacjent.pesel;
    // The identifier is placed after the caption's width plus 10 mm even when the caption is not
    // drawn, so overprinted data lands in the blank's field.
    Tekst(p, g.xt + Szerokosc(p, f3, QStringLiteral("PESEL")) + 10 * g.m, g.y2 - g.m - th, f3, identyfikator);
    if (!nadruk) {
        Tekst(p, g.xt, g.y2 + g.m, f3, QStringLiteral("Rp"));
        Tekst(p, g.xt, g.y3 + g.m, f3, QStringLiteral("Data wystawienia:"));
        Tekst(p, g.X + Div(g.Wb, 2) + g.m, g.y3 + g.m, f3, QStringLiteral("Dane i podpis osoby uprawnionej"));
        Tekst(p, g.xt, g.y4 + g.m, f3, PodpisDatyRealizacji());
    }

    const _ReceptaParamItem b3 = Styl(F3, bold);
    th = F3;
    // The realisation field holds the date when Realizacja is set. It holds an X when Realizacja
    // is not set but a real date exists, and stays empty otherwise.
    QString realizacja;
    if (recepta.Realizacja) {
        realizacja = recepta.data_realizacji.toString(QStringLiteral("dd-MM-yyyy"));
    } else if (PrawdziwaData(recepta.data_realizacji)) {
        realizacja = QStringLiteral("X");
    }
    Tekst(p, g.xt, g.y4 + 6 * g.m, b3, realizacja);
    if (PrawdziwaData(recepta.data) && !wym.cUkryjDateWystawienia) {
        Tekst(p, g.xt, g.y3 + 6 * g.m, b3, recepta.data.toString(QStringLiteral("dd-MM-yyyy")));
    }
    // A LekarzPokazDane of 2 suppresses the doctor block in both modes.
    if ((!nadruk || ustawienia.Wydruk.LekarzDaneNadruk) && recepta.wystawca.LekarzPokazDane != 2) {
        Zawiniety(p, g.X + g.Wd, std::trunc(g.y3 + 1.5 * th), g.Wb - g.Wd, Styl(F3, bold, 1), Lekarz(recepta.wystawca));
    }

    const _ReceptaParamItem b35 = Styl(F35, bold);
    const double th35 = F35;
    // base sits half a 3.5 mm line below y1. Age, street and town follow at one, two and three
    // line heights, and pro auctore or pro familia at four.
    const double base = g.y1 + th35 * 0.5;
    Tekst(p, g.xt, std::trunc(base + th35), b35, WiekPacjenta(recepta.pacjent, true));
    Tekst(p, g.xt, std::trunc(base + 2 * th35), b35, recepta.pacjent.UlicaINumer());
    Tekst(p, g.xt, std::trunc(base + 3 * th35), b35, recepta.pacjent.KodIMiejscowosc());
    const QString pro = recepta.proA   ? QStringLiteral("pro auctore")
                        : recepta.proF ? QStringLiteral("pro familia")
                                       : QString();
    Tekst(p, g.xt, base + 4 * th35, b3, pro);

    if (!nadruk) {
        Tekst(p, g.xt, g.yt, Styl(F4, bold), QStringLiteral("Recepta    "));
    }
    th = F4;
    // A stored Pieczatka image, Wb × Hs, takes precedence. Without one, the text lines are centred
    // on the middle of the inner width.
    if (!nadruk || ustawienia.Wydruk.SWDaneNadruk) {
        if (recepta.wystawca.Pieczatka.isEmpty()) {
            RysujDaneSwiadczeniodawcy(
                recepta, bold, p, std::trunc(g.yt + 1.5 * th), g.X + Div(g.Wb, 2), std::trunc(3.5 * u));
        } else {
            RysujObraz(p,
                       recepta.wystawca.Pieczatka,
                       static_cast<int>(g.X),
                       static_cast<int>(std::trunc(g.yt + 1.3 * th)),
                       g.Wb,
                       g.Hs);
        }
    }

    // The drug column keeps the same margin (xt − X) on both sides, starts the blank's set offset
    // below y2, and gives each drug cWysLekiPoz millimetres.
    RysujLeki(recepta,
              ustawienia.Ustawienia,
              bold,
              p,
              g.xt,
              g.y2 + std::trunc(wym.cOdstepLiniaLekiPLek * u),
              g.Wb - 2 * (g.xt - g.X),
              wym.cWysLekiPoz * g.m,
              static_cast<int>(g.m),
              F35);

    if (recepta.wystawca.NIL_POKAZKODY != 0) {
        RysujKodyStalej(p, recepta, ustawienia.Wydruk, g, base, th35, r.kodPesel, r.drukowanie);
    }
    if (!nadruk) {
        // The footer font is two thirds of the 3 mm cell, Div(72, 3) = 24 pixels at u = 12. Its
        // two lines end cOdstepStopka millimetres above y5.
        const _ReceptaParamItem stopka = Styl(Div(F3 * 2, 3), false);
        const double ths = stopka.FontSize;
        Tekst(p, g.X + g.Wd + g.m, g.y5 - 2 * ths - wym.cOdstepStopka * g.m, stopka, QStringLiteral("wydruk własny"));
        Tekst(p,
              g.X + g.Wd + g.m,
              g.y5 - ths - wym.cOdstepStopka * g.m,
              stopka,
              QStringLiteral("Dane podmiotu drukującego"));
    }
}

void RysujDaneSwiadczeniodawcy(const _ReceptaInfo &recepta, bool bold, QPainter &p, double gora, double srodek,
                               double wysokosc)
{
    const _ReceptaWystawcaInfo &w = recepta.wystawca;
    const _ReceptaParamItem pogrubiony = Styl(std::trunc(wysokosc), bold);
    const _ReceptaParamItem zwykly = Styl(std::trunc(wysokosc), false);
    const double t1 = pogrubiony.FontSize;
    const double t2 = zwykly.FontSize;
    // The x position is truncated after halving, and both styles share one cell height, so t1
    // equals t2. An empty field still takes its row.
    auto linia = [&](const _ReceptaParamItem &styl, double y, const QString &tekst) {
        const double x = srodek - Div(Szerokosc(p, styl, tekst), 2);
        Tekst(p, std::trunc(x), std::trunc(y), styl, tekst);
    };
    linia(pogrubiony, gora, w.nazwa1);
    linia(pogrubiony, gora + t1, w.nazwa2);
    const QString dalsze[] = {w.nazwa3, w.nazwa4, w.nazwa5, w.nazwa6};
    for (int k = 0; k < 4; ++k) {
        linia(zwykly, gora + 2 * t1 + k * t2, dalsze[k]);
    }
}

void RysujLeki(const _ReceptaInfo &recepta, const Konfiguracja::SekcjaUstawienia &opcje, bool bold, QPainter &p,
               double lewa, double gora, double szerokosc, double odstep, int milimetr, double komorka)
{
    const double przerwa = static_cast<double>(milimetr) * opcje.Interlinia;
    const bool rpw = IsRpw(recepta);
    const _ReceptaParamItem zwykly = Styl(komorka, false);
    const _ReceptaParamItem pogrubiony = Styl(komorka, bold);
    const _ReceptaParamItem ilosc = Styl(komorka, bold, 2);
    // r is the running top; each wrapped block adds its height to it.
    double r = gora;
    for (int i = 0; i < recepta.LiczbaLekow(); ++i) {
        const _LekInfo &lek = recepta.Lek(i);
        if (i > 0) {
            // Drug i starts at gora + i × odstep unless the previous drug ran past that point.
            // With gora = 100 and odstep = 50, drug 1 starts at 150, or at 170 if drug 0 ended at
            // 170.
            r = std::max(r, std::trunc(gora + i * odstep));
        }
        r += Zawiniety(p, lewa, r, szerokosc, pogrubiony, NazwaLeku(lek));
        // A compounded drug prints its recipe in place of form, amount and dosing. The function
        // returns there, so drugs after it in the list are not drawn.
        if (lek.receptura) {
            Zawiniety(p, lewa, r, szerokosc, zwykly, TrescReceptury(lek));
            return;
        }
        r += Zawiniety(p, lewa, r, szerokosc, zwykly, lek.Postac + QLatin1Char(' ') + lek.Dawka);
        r += Zawiniety(p, lewa, r, szerokosc, ilosc, IloscLeku(lek));
        // For Rpw prescriptions, or when a total substance amount exists, that amount is framed by
        // line breaks on both sides.
        if (rpw || !lek.calkowitaIloscSubstT.isEmpty()) {
            r += Zawiniety(p,
                           lewa,
                           r,
                           szerokosc,
                           zwykly,
                           QStringLiteral("\r\n") + lek.calkowitaIloscSubstT + QStringLiteral("\r\n"));
        }
        if (!lek.Dawakowanie.isEmpty()) {
            r += Zawiniety(p, lewa, r, szerokosc, zwykly, lek.Dawakowanie);
        }
        // Each dose line is preceded by milimetr × Interlinia pixels and wrapped at 80% of the
        // column.
        if (rpw && !lek.DawkaJednorazowa.isEmpty()) {
            r += przerwa;
            r += Zawiniety(p,
                           lewa,
                           r,
                           std::trunc(0.8 * szerokosc),
                           zwykly,
                           lek.DawkaJednorazowa + QStringLiteral(" jednorazowo!"));
        }
        if (rpw && !lek.DawkaDobowa.isEmpty()) {
            r += przerwa;
            r += Zawiniety(
                p, lewa, r, std::trunc(0.8 * szerokosc), zwykly, lek.DawkaDobowa + QStringLiteral(" na dobę!"));
        }
    }
}
