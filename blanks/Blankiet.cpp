/*
 * Draws a prescription blank or a pad cover onto a QPainter at a given resolution, and draws bank
 * and ZUS transfer forms by handing them to DrukPrzelewu. RysujBlankietRecepty converts the print
 * options from millimetres to pixels once, into a Miary, and places the blank in one of three
 * slots side by side. It draws the frame and cutting marks, then either the cover, which ends the
 * drawing, or the sections in a fixed order: lines, department column, number, provider, patient,
 * doctor and footer. The barcodes come last because they need the footer's top. The section
 * methods share the Miary, the recepta and the options, and they leave the painter's font changed,
 * so later steps set their own font before measuring.
 */
#include "blanks/Blankiet.h"

#include "blanks/OkladkaBloczka.h"
#include "blanks/OpcjeDrukuBlankietow.h"
#include "blanks/RysowanieBlankietu.h"
#include "data/Globals.h"
#include "platform/RtfReader.h"
#include "printouts/CzcionkaKomorki.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

using namespace RysowanieBlankietu;

// Pixel measures of one blank, computed once per drawing. W and H are the frame; Sw, Pac and Lek
// are the heights of the provider, patient and doctor bands; PacW is the x offset of the
// department column; modul is the barcode module width. nrl hides the department divider and its
// labels. rpw switches the labels to Rpw, drops the realisation date and moves the column divider
// down through the drug area.
struct _Blankiet::Miary {
    int dpi = 0;
    int mm1 = 0; // one millimetre; k x mm1 is k times its pixel value
    int W = 0, H = 0, Sw = 0, Pac = 0, Lek = 0, DataW = 0, PacW = 0, Gap = 0, FootGap = 0;
    int c2 = 0, c3 = 0, c6 = 0; // the converted constants 2, 3 and 6 mm
    int P = 1;                  // line pen width
    int X0 = 0, Y0 = 0;
    int M = 0; // the doctor's cell starts at X0 + M
    int modul = 1;
    bool nrl = false;
    bool rpw = false;
    QString podpis;
    QString N; // the number written on the blank
};

namespace {

void Czcionka(QPainter &p, int punkty)
{
    ZaladujCzcionkiWydrukow();
    QFont czcionka(QStringLiteral("Tahoma"));
    czcionka.setPointSize(punkty);
    p.setFont(czcionka);
}

void Pioro(QPainter &p, int szerokosc, const QColor &kolor = Qt::black)
{
    p.setPen(QPen(kolor, szerokosc, Qt::SolidLine, Qt::FlatCap));
}

// Measured with the painter's device metrics, so widths match the printer's resolution rather than
// the screen's.
int SzerokoscTekstu(const QPainter &p, const QString &tekst)
{
    return QFontMetrics(p.font(), p.device()).horizontalAdvance(tekst);
}

// Rich text of the cover printed into a rectangle at the given font size; the height it took.
int DrukujHtml(QPainter &p, const QString &html, int punkty, int lewo, int gora, int szerokosc)
{
    // Empty rich text takes no height, so a caller's running bottom stays where it was.
    if (html.isEmpty())
        return 0;
    QTextDocument dokument;
    // The layout is set against the painter's device so that point sizes map to that device's dpi.
    dokument.documentLayout()->setPaintDevice(p.device());
    ZaladujCzcionkiWydrukow();
    QFont czcionka(QStringLiteral("Tahoma"));
    czcionka.setPointSize(punkty);
    dokument.setDefaultFont(czcionka);
    dokument.setDocumentMargin(0);
    // pre-wrap keeps runs of spaces and the line breaks of the cover text.
    dokument.setHtml(QStringLiteral("<div style=\"white-space:pre-wrap\">") + html + QStringLiteral("</div>"));
    dokument.setTextWidth(szerokosc);
    p.save();
    p.translate(lewo, gora);
    dokument.drawContents(&p);
    p.restore();
    // The height is rounded up so that the next text never overlaps this one by a fraction of a
    // pixel.
    return int(std::ceil(dokument.size().height()));
}

void KodZPodpisem(QPainter &p, const QString &dane, int modul, int lewo, int gora, int wysokosc, const QString &podpis)
{
    RysujKod(p, dane, modul, lewo, gora, wysokosc);
    if (podpis.isEmpty())
        return;
    const int szerokosc = SzerokoscKodu(dane, modul);
    // The caption is centred under the code. A caption wider than the code gets a negative offset
    // and starts left of the code.
    Pisz(p, lewo + (szerokosc - SzerokoscTekstu(p, podpis)) / 2, gora + wysokosc, podpis);
}

} // namespace

void _Blankiet::RysujBlankietRecepty(QPainter &p, double x, double y, double yCut, int slot, int dpi, double barScale,
                                     int widthPx)
{
    const OpcjeDrukuBlankietow &o = Opcje;
    // Units and set-up.
    Czcionka(p, 8);
    // The 8 pt font is set before this check, so an empty blank still leaves it on the painter.
    if (recepta.pusty)
        return;
    Miary m;
    m.dpi = dpi;
    // recepty_puste 2 or 4 marks the layout without the department column.
    m.nrl = recepta.recepty_puste == 2 || recepta.recepty_puste == 4;
    // A 22-character number with '9' at index 20, or recepty_puste 10, selects the Rpw layout.
    m.rpw = (recepta.numer_blankietu.size() == 22 && recepta.numer_blankietu.at(20) == QLatin1Char('9'))
            || recepta.recepty_puste == 10;
    m.podpis = m.rpw ? QStringLiteral("Dane i podpis lekarza") : QStringLiteral("Dane i podpis osoby uprawnionej");
    m.mm1 = Mm(1, dpi);
    // A nonzero widthPx overrides the width from the options.
    m.W = widthPx != 0 ? widthPx : Mm(int(o.RecSzer), dpi);
    m.H = Mm(o.RecWys, dpi);
    m.Sw = Mm(o.WysRamkaSwiadczeniodawca, dpi);
    m.Pac = Mm(o.WysRamkaPacjent, dpi);
    m.Lek = Mm(o.WysRamkaDaneLekarz, dpi);
    m.DataW = Mm(o.WysRamkaDataWystawienia, dpi);
    m.PacW = Mm(int(o.RecSzer - o.SzerRamkaOddzial), dpi);
    m.Gap = Mm(int(o.Odstep), dpi);
    m.FootGap = Mm(o.OdstepStopka, dpi);
    m.c2 = Mm(2, dpi);
    m.c3 = Mm(3, dpi);
    m.c6 = Mm(6, dpi);
    // Bold lines are a third of a millimetre wide: if mm1 is 12, the pen is 4 px.
    m.P = PogrubioneLinie ? m.mm1 / 3 : 1;
    // Slot 0 starts at x, and slots 1 and 2 one and two blank-plus-gap widths to the right. With x
    // 0, W 1000 and Gap 50, they start at 0, 1050 and 2100.
    m.X0 = slot == 1 ? int(x + m.W + m.Gap) : (slot == 2 ? int(x + 2 * (m.W + m.Gap)) : int(x));
    m.Y0 = int(y);
    // With Skala 100 and barScale 1.5 the module is 2 * 100 / 100 * 1.5 = 3 px.
    m.modul = int((2 * Skala / 100) * barScale);
    // The doctor's cell starts at 37% of the width, less the widening option in millimetres. With
    // W 1000, mm1 12 and a widening of 5, M is 370 - 60 = 310.
    m.M = int(m.W * 0.37 - o.ZwiekszRamkeDaneLekarza * m.mm1);
    Pioro(p, 1);
    p.setBrush(Qt::NoBrush);

    // Items common to covers and blanks: the frame and the cutting marks.
    if (Ramka)
        p.drawRect(m.X0, m.Y0, m.W, m.H);
    // Marks are drawn only after slots 0 and 1, in the middle of the gap to the next blank, as
    // ticks 5 to 10 mm from the top and bottom.
    if (LiniePodzialu && (slot == 0 || slot == 1)) {
        const int xm = m.X0 + m.W + m.Gap / 2;
        p.drawLine(xm, m.Y0 + 5 * m.mm1, xm, m.Y0 + 10 * m.mm1);
        p.drawLine(xm, m.Y0 + m.H - 5 * m.mm1, xm, m.Y0 + m.H - 10 * m.mm1);
        // The horizontal mark at yCut is drawn only when the blank starts more than 1000 px down.
        if (m.Y0 > 1000) {
            const int q = Mm(10, dpi) / 4;
            p.drawLine(xm - q, int(yCut), xm + q, int(yCut));
        }
    }
    // A cover shares only the frame and the cutting marks with a blank.
    if (recepta.okladka) {
        RysujOkladke(p, m);
        return;
    }

    // The number is printed only when recepty_puste is 0. An empty N also suppresses the number's
    // barcode in RysujKody.
    m.N = recepta.recepty_puste == 0 ? recepta.numer_blankietu : QString();
    RysujLinieGorne(p, m);
    RysujKolumneOddzialu(p, m);
    // The number line: the number lands where it would follow the label.
    Czcionka(p, 11);
    // With lines drawn, the label and the number are printed together. Without them, the number
    // alone is moved right by the width of the placeholder label.
    if (RysujLinie)
        Pisz(p, m.X0 + m.c2, m.Y0, QStringLiteral(" Recepta ") + m.N);
    else
        Pisz(p, m.X0 + SzerokoscTekstu(p, QStringLiteral("--Recepta---")), m.Y0, m.N);
    if (recepta.sw_drukuj)
        RysujSwiadczeniodawce(p, m);
    RysujLinieDolne(p, m);
    RysujPacjenta(p, m);
    if (recepta.lek_drukuj)
        RysujLekarza(p, m);
    // The footer returns its top so that the doctor's code can sit above it.
    const int gornaStopki = RysujStopke(p, m);
    RysujKody(p, m, gornaStopki);
    Pioro(p, 1);
    p.setBrush(Qt::NoBrush);
}

void _Blankiet::RysujLinieGorne(QPainter &p, const Miary &m) const
{
    if (!RysujLinie)
        return;
    Pioro(p, m.P);
    p.drawLine(m.X0, m.Y0 + m.Sw, m.X0 + m.W, m.Y0 + m.Sw);
    // This is the vertical divider between the patient and department columns, left out in the nrl
    // layout.
    if (!m.nrl)
        p.drawLine(m.X0 + m.PacW, m.Y0 + m.Sw, m.X0 + m.PacW, m.Y0 + m.Sw + m.Pac);
    Pioro(p, 1);
}

void _Blankiet::RysujKolumneOddzialu(QPainter &p, const Miary &m) const
{
    // sw_drukuj_kodnfz 2 forces the department code on, 3 forces it off, and any other value keeps
    // the global setting.
    bool oddzial = DrukujOddzial;
    if (recepta.sw_drukuj_kodnfz == 2)
        oddzial = true;
    else if (recepta.sw_drukuj_kodnfz == 3)
        oddzial = false;
    if (oddzial && recepta.recepty_puste == 0) {
        Czcionka(p, 12);
        const int w = SzerokoscTekstu(p, recepta.numer_blankietu.left(2));
        const int h = WysokoscTekstu(p);
        // The code is centred in the department column, a quarter of the way down the patient
        // band.
        Pisz(p,
             m.X0 + m.PacW + (m.W - m.PacW - w) / 2,
             m.Y0 + m.Sw + m.Pac / 4 - h / 2,
             recepta.numer_blankietu.mid(2, 2));
        Czcionka(p, 8);
    }
    Czcionka(p, 7);
    if (RysujLinie && !m.nrl) {
        const int s = SzerokoscTekstu(p, QStringLiteral(" "));
        const int x = m.X0 + m.PacW + s;
        Pisz(p, x, m.Y0 + m.Sw + m.mm1, QStringLiteral("Uprawnienia"));
        Pisz(p, x, m.Y0 + m.Sw + m.mm1 + int(1.2 * WysokoscTekstu(p)), QStringLiteral("dodatkowe"));
        Pisz(p, x, m.Y0 + m.Sw + m.Pac + m.mm1, QStringLiteral("Odpłatność"));
    }
}

void _Blankiet::RysujSwiadczeniodawce(QPainter &p, const Miary &m) const
{
    Czcionka(p, 11);
    const int T11 = WysokoscTekstu(p);
    const int goraTekstu = m.Y0 + int(4.5 * m.mm1);
    // The stamp area is the provider band less an 11 pt line plus 1 mm at the top and 3 mm at the
    // bottom. It loses 6 mm more when the REGON code is printed, which RysujKody places in that
    // strip.
    double wysokoscObrazu = m.Sw - (T11 + m.mm1) - 3 * m.mm1;
    if (recepta.sw_drukuj_regon)
        wysokoscObrazu -= m.c6;
    const bool pieczatka =
        RysujObrazWProstokacie(p, recepta.sw_p, m.X0 + m.c3, m.Y0 + T11 + m.mm1, m.W - 2 * m.c3, wysokoscObrazu, true);
    // A drawn stamp image replaces both the logo and the RTF text block.
    if (!pieczatka) {
        const bool logo = RysujObrazWProstokacie(p,
                                                 recepta.sw_logo,
                                                 m.X0 + m.mm1,
                                                 int(m.Y0 + 4.5 * m.mm1 + m.mm1),
                                                 m.W / 4 - 2 * m.mm1,
                                                 m.Sw - 4 * T11,
                                                 true);
        // With a logo the text starts at a quarter of the width; without one it starts 1 mm in.
        const int lewo = logo ? m.X0 + m.W / 4 : m.X0 + m.mm1;
        RysujBlokSwiadczeniodawcyRTF(p,
                                     QRect(QPoint(lewo, goraTekstu), QPoint(m.X0 + m.W - m.mm1, m.Y0 + m.Sw - m.mm1)));
    }
    Czcionka(p, 9);
    if (RysujLinie && !m.nrl) {
        const int y = int(m.Y0 + m.Sw - WysokoscTekstu(p) - 0.2 * m.mm1);
        Pisz(p, m.X0 + m.c2, y, QStringLiteral(" Świadczeniodawca"));
    }
}

void _Blankiet::RysujLinieDolne(QPainter &p, const Miary &m) const
{
    const OpcjeDrukuBlankietow &o = Opcje;
    // Without lines this returns before the date and signature labels, so those are not printed
    // either.
    if (!RysujLinie)
        return;
    Czcionka(p, 9);
    Pisz(p, m.X0 + m.c2, int(m.Y0 + m.Sw + 0.2 * m.mm1), QStringLiteral(" Pacjent"));
    if (o.DrukujPESEL)
        Pisz(p, m.X0 + m.c2, m.Y0 + m.Sw + m.Pac - WysokoscTekstu(p), QStringLiteral(" PESEL"));
    Pisz(
        p, m.X0 + m.c2, int(m.Y0 + m.Sw + m.Pac + 0.2 * m.mm1), m.rpw ? QStringLiteral(" Rpw") : QStringLiteral(" Rp"));

    Pioro(p, m.P);
    p.drawLine(m.X0, m.Y0 + m.Sw + m.Pac, m.X0 + m.W, m.Y0 + m.Sw + m.Pac);
    p.drawLine(m.X0, m.Y0 + m.H - m.Lek, m.X0 + m.W, m.Y0 + m.H - m.Lek);
    // The realisation-date row only exists outside the Rpw layout, and its line runs from the left
    // edge to the doctor's cell.
    if (!m.rpw)
        p.drawLine(m.X0, m.Y0 + m.H - m.Lek + m.DataW, m.X0 + m.M, m.Y0 + m.H - m.Lek + m.DataW);
    p.drawLine(m.X0 + m.M, m.Y0 + m.H, m.X0 + m.M, m.Y0 + m.H - m.Lek);
    Pioro(p, 1);
    // In Rpw the column divider goes on, with a thin pen, from the patient band down to the doctor
    // band.
    if (m.rpw)
        p.drawLine(m.X0 + m.PacW, m.Y0 + m.Sw + m.Pac, m.X0 + m.PacW, m.Y0 + m.H - m.Lek);

    // Dashed drug lines.
    if (o.WysokoscPolaNaLek > 0 && !m.rpw) {
        // The dash width is 0.2 mm, so it is 0 when mm1 is below 5.
        const int szerokosc = int(m.mm1 * 0.2);
        int yl = m.Y0 + m.Sw + m.Pac + o.WysokoscPolaNaLekOdstep * m.mm1;
        int ostatnia = yl;
        // Six lines are drawn, WysokoscPolaNaLek mm apart. ostatnia keeps the last drawn y because
        // yl has moved one step past it. With a start of 500 and a step of 120 px, the lines fall
        // at 500 to 1100, and the vertical divider ends at 1100.
        for (int i = 0; i < 6; ++i) {
            RysujLiniePrzerywana(p, m.X0, yl, m.X0 + m.W, yl, szerokosc);
            ostatnia = yl;
            yl = int(yl + o.WysokoscPolaNaLek * m.mm1);
        }
        if (!m.nrl)
            RysujLiniePrzerywana(p, m.X0 + m.PacW, m.Y0 + m.Sw + m.Pac, m.X0 + m.PacW, ostatnia, szerokosc);
    }

    Czcionka(p, 6);
    Pisz(p, m.X0 + m.c2, m.Y0 + m.H - m.Lek + m.mm1, QStringLiteral(" Data wystawienia:"));
    if (!m.rpw)
        Pisz(p, m.X0 + m.c2, m.Y0 + m.H - m.Lek + m.DataW + m.mm1, QStringLiteral(" Data realizacji „od dnia”:"));
    Pisz(p, m.X0 + m.M + m.c2, m.Y0 + m.H - m.Lek + m.mm1, m.podpis);
    Czcionka(p, 7);
}

void _Blankiet::RysujPacjenta(QPainter &p, const Miary &m) const
{
    Czcionka(p, 7);
    const int Tp = WysokoscTekstu(p);
    const int x = m.X0 + m.c2 + 2 * m.mm1;
    const int y = m.Y0 + m.Sw + 3 * m.mm1;
    // The address lines are one text height apart; the annotation goes at 4.2 heights, leaving a
    // small extra gap.
    Pisz(p, x, y + Tp, recepta.PacjentDane);
    Pisz(p, x, y + 2 * Tp, recepta.PacjentUlica);
    Pisz(p, x, y + 3 * Tp, recepta.PacjentAdres);
    Pisz(p, x, int(y + 4.2 * Tp), recepta.PacjentAdnotacja);

    Czcionka(p, 9);
    const int wysokosc9 = WysokoscTekstu(p);
    Pisz(p, m.X0 + m.c2 + 15 * m.mm1, m.Y0 + m.Sw + m.Pac - wysokosc9, recepta.PacjentPESEL);
    Czcionka(p, 7);
    // Only an 11-character PESEL gets a barcode, built with a check digit and drawn 6 mm high
    // above the PESEL text.
    if (recepta.PacjentPESEL.size() == 11) {
        const int gora = m.Y0 + m.Sw + m.Pac - wysokosc9 - m.c6 - m.mm1;
        RysujKod(p, DopiszCyfreKontrolna(recepta.PacjentPESEL), m.modul, m.X0 + m.c2 + 15 * m.mm1, gora, m.c6);
    }
}

void _Blankiet::RysujLekarza(QPainter &p, const Miary &m) const
{
    const OpcjeDrukuBlankietow &o = Opcje;
    QStringList linie;
    if (!recepta.lek_nazwa.isEmpty())
        linie << recepta.lek_nazwa;
    if (!recepta.lek_spec.isEmpty())
        linie << recepta.lek_spec;
    const QString a = o.PrefiksPWZ.trimmed() + QLatin1Char(' ') + recepta.lek_pwz.trimmed();
    const QString b = o.PrefiksTELEFON.trimmed() + QLatin1Char(' ') + recepta.lek_telefon.trimmed();
    // Each part is trimmed and the result trimmed again, so an empty number, phone and prefixes
    // give no line. A prefix whose value is empty still prints.
    const QString pwzTelefon = (a + QLatin1Char(' ') + b).trimmed();
    if (!pwzTelefon.isEmpty())
        linie << pwzTelefon;
    Czcionka(p, 7);
    // The cell begins one 7 pt line plus 1 mm below the top of the doctor band, under the
    // signature label.
    const QRect komorka(QPoint(m.X0 + m.M, m.Y0 + m.H - m.Lek + WysokoscTekstu(p) + m.mm1),
                        QPoint(m.X0 + m.W, m.Y0 + m.H));
    Pioro(p, 1, o.KolorLekarz);
    p.drawText(komorka, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, linie.join(QLatin1Char('\n')));
    Pioro(p, 1);
}

int _Blankiet::RysujStopke(QPainter &p, const Miary &m) const
{
    const OpcjeDrukuBlankietow &o = Opcje;
    // The footer size is 5 pt less the option: an option of 1 gives 4 pt, and a negative option
    // enlarges it.
    Czcionka(p, 5 - o.WielkoscCzcionkiStopki);
    const int Tf = WysokoscTekstu(p);
    const int dol = m.Y0 + m.H - m.FootGap;
    const bool obie = !Stopka1.trimmed().isEmpty() && !Stopka2.trimmed().isEmpty();
    // The block holds the title plus one or two footer lines. Its top is returned even when no
    // lines are drawn, so the doctor's code keeps its place.
    const int gora = dol - (obie ? 3 : 2) * Tf;
    if (RysujLinie) {
        int y = gora;
        Pisz(p, m.X0 + m.M + m.c2, y, QStringLiteral("Dane podmiotu drukującego"));
        Pioro(p, 1, o.KolorStopka);
        for (const QString *stopka : {&Stopka1, &Stopka2}) {
            if (stopka->trimmed().isEmpty())
                continue;
            y += Tf;
            Pisz(p, m.X0 + m.M + m.c2, y, *stopka);
        }
        Pioro(p, 1);
    }
    return gora;
}

void _Blankiet::RysujKody(QPainter &p, const Miary &m, int gornaStopki) const
{
    const OpcjeDrukuBlankietow &o = Opcje;
    Czcionka(p, 6);
    const int T6 = WysokoscTekstu(p);
    if (!m.N.isEmpty()) {
        const int szerokosc = SzerokoscKodu(m.N, m.modul);
        // The number's code sits 1.5 × 6 mm above the doctor band, centred. std::max keeps a code
        // wider than the blank at the left edge.
        const int gora = int(m.Y0 + m.H - m.Lek - 1.5 * m.c6);
        KodZPodpisem(p, m.N, m.modul, m.X0 + std::max(0, (m.W - szerokosc) / 2), gora, m.c6, m.N);
    }
    if (!recepta.sw_regon.isEmpty() && recepta.sw_drukuj_regon) {
        const QString R = recepta.sw_regon;
        // The REGON code is '2', the REGON and '000', plus a check digit. It is right-aligned
        // OdstepRegon mm from the right edge and lies in the 6 mm strip that RysujSwiadczeniodawce
        // keeps free.
        const QString S = DopiszCyfreKontrolna(QStringLiteral("2") + R + QStringLiteral("000"));
        const int prawo = m.X0 + m.W - o.OdstepRegon * m.mm1;
        // There is no caption unless DrukujNumerPWZ is set; then the caption is either the full
        // code or the bare number.
        const QString podpis = DrukujNumerPWZ ? (o.DrukujKodPWZ_REGON_ZAKOD ? S : R) : QString();
        KodZPodpisem(p, S, m.modul, prawo - SzerokoscKodu(S, m.modul), m.Y0 + m.Sw - m.c6 - 3 * m.mm1, m.c6, podpis);
    }
    if (!recepta.lek_pwz.isEmpty() && !recepta.lek_pwzkod.isEmpty()) {
        const QString kod = DopiszCyfreKontrolna(recepta.KodLekarza());
        const int szerokosc = SzerokoscKodu(kod, m.modul);
        const QString podpis = DrukujNumerPWZ ? (o.DrukujKodPWZ_REGON_ZAKOD ? kod : recepta.lek_pwz) : QString();
        // The doctor's code is centred in the doctor's cell and raised above the footer by enough
        // room for its 6 pt caption.
        KodZPodpisem(p, kod, m.modul, m.X0 + m.M + (m.W - m.M - szerokosc) / 2, gornaStopki - m.c6 - T6, m.c6, podpis);
    }
}

void _Blankiet::RysujOkladke(QPainter &p, const Miary &m) const
{
    const OpcjeDrukuBlankietow &o = Opcje;
    // The row height is measured with the font already on the painter, which RysujBlankietRecepty
    // set to 8 pt before calling.
    const int R = WysokoscTekstu(p);
    const QStringList wiersze = OkladkaBloczka::Wiersze(recepta, CentrujSwiadcz, o.KolorSw, o.KolorLekarz);
    const int lewo = m.X0 + 2 * m.mm1;
    const int prawo = m.X0 + m.mm1 + int(0.9 * m.W);
    // Each text goes where its rows put it, moved down by as much as the texts above ran past their
    // own rows: a title that wraps on a narrow blank, or a line taller than a row, pushes the rest
    // down rather than being printed over.
    int dol = m.Y0;
    int przesuniecie = 0;
    // The shift only grows. With a row at 100 and the text above ending at 130, the shift becomes
    // 30 and the text goes at 130; the next row, at 150, then goes at 180 even when nothing
    // overlaps it.
    const auto gora = [&dol, &przesuniecie](int miejsce) {
        przesuniecie = std::max(przesuniecie, dol - miejsce);
        return miejsce + przesuniecie;
    };
    for (int k = 0; k < wiersze.size(); ++k) {
        if (wiersze.at(k).isEmpty())
            continue;
        const int y = gora(m.Y0 + (k + 1) * R);
        // Rows 0 and 2 print at 12 pt, and every other row at 8 pt.
        dol = std::max(dol, y + DrukujHtml(p, wiersze.at(k), k == 0 || k == 2 ? 12 : 8, lewo, y, prawo - lewo));
    }

    // The steps begin 29 rows below the top; each step advances przed rows before it and po rows
    // after it.
    int r = m.Y0 + 26 * R + 3 * R;
    for (const OkladkaBloczka::Krok &krok : OkladkaBloczka::Kroki(recepta)) {
        r += krok.przed * R;
        if (!krok.kod.isEmpty()) {
            const int y = gora(r);
            RysujKod(p, krok.kod, m.modul, lewo, y, m.c6);
            Pisz(p, lewo, y + m.c6, krok.kod);
            dol = std::max(dol, y + m.c6 + R);
        } else if (!krok.html.isEmpty()) {
            const int y = gora(r);
            // A width of 5000 px leaves the step's text practically unwrapped.
            dol = std::max(dol, y + DrukujHtml(p, krok.html, krok.punkty, lewo, y, 5000));
        }
        r += krok.po * R;
    }
}

void _Blankiet::RysujBlokSwiadczeniodawcyRTF(QPainter &p, const QRect &prostokat) const
{
    if (recepta.DANE_SW_RTF.isEmpty() || prostokat.width() <= 0 || prostokat.height() <= 0)
        return;
    QTextDocument dokument;
    dokument.documentLayout()->setPaintDevice(p.device());
    // Stamps saved on systems with another charset still hold cp1250 bytes: Polish letters print.
    if (!RtfReader::read(recepta.DANE_SW_RTF, dokument, RtfReader::kCharsetCentralEuropean))
        return;
    dokument.setDocumentMargin(0);
    dokument.setTextWidth(prostokat.width());
    p.save();
    p.translate(prostokat.topLeft());
    // Drawing is clipped to the rectangle, so text that runs past it is not painted.
    dokument.drawContents(&p, QRectF(0, 0, prostokat.width(), prostokat.height()));
    p.restore();
    p.setBrush(Qt::NoBrush);
}

WygladPrzelewu _Blankiet::Wyglad() const
{
    return {przelew, KolorTla, KolorTekstu, KolorRamek};
}

int _Blankiet::RysujPrzelewZPokwitowaniem(QPainter &p, bool pierwsza, bool zOdcinkiem, int dpi, double skala) const
{
    // The two bank forms differ only in the last argument passed to Bankowy; each returns 1.
    DrukPrzelewu(Wyglad(), p, dpi, skala).Bankowy(pierwsza, zOdcinkiem, false);
    return 1;
}

int _Blankiet::RysujPrzelew(QPainter &p, bool pierwsza, bool zOdcinkiem, int dpi, double skala) const
{
    DrukPrzelewu(Wyglad(), p, dpi, skala).Bankowy(pierwsza, zOdcinkiem, true);
    return 1;
}

int _Blankiet::RysujPrzelewZUS(QPainter &p, bool pierwsza, int dpi, double skala) const
{
    DrukPrzelewu(Wyglad(), p, dpi, skala).ZUS(pierwsza);
    return 1;
}

void _Blankiet::PiszWKratkach(QPainter &p, int x, int y, double kratka, int start, int ile, const QString &tekst,
                              bool calosc)
{
    RysowanieBlankietu::PiszWKratkach(p, x, y, kratka, start, ile, tekst, calosc);
}

int _Blankiet::PiszObrocony(QPainter &p, const QString &tekst, int x, int y, int kat, double skala)
{
    return RysowanieBlankietu::PiszObrocony(p, tekst, x, y, kat, skala);
}

void _Blankiet::RysujLiniePoziome(QPainter &p, int x1, int y1, int x2, int y2)
{
    RysowanieBlankietu::RysujLiniePoziome(p, x1, y1, x2, y2);
}

void PrzypiszDoOznaczonych(QList<_DaneRecepty> &pozycje, int liczba)
{
    // -1 means there is no count to assign. Only covers still at -1 take the count, and covers
    // that already have one keep it.
    if (liczba == -1)
        return;
    for (_DaneRecepty &d : pozycje) {
        if (d.okladka && d.liczba_bloczkow == -1)
            d.liczba_bloczkow = liczba;
    }
}
