/*
 * Lays out and draws the pages of a blank-form print-out: first the pages of blanks built from
 * Pozycje, then the text pages in StronyTekstu. PrzygotujWydruk and PokazPrzelew read the program
 * printer's page layout and metrics, set LiczbaStron and StronyTekstu, and then pass the object to
 * the static Podglad hook. RysujStrone runs Prepaint for every page number, and Prepaint draws
 * slips or blanks according to Dane. Pages after LiczbaStron also get their text typeset by
 * RysujTekst. Every length is derived from MetrykiDrukarki at the painting device's resolution, so
 * the same code serves the preview and the printer.
 */
#include "blanks/TFormPrzelew.h"

#include "blanks/Blankiet.h"
#include "blanks/OpcjeDrukuBlankietow.h"
#include "blanks/RysowanieBlankietu.h"
#include "platform/DrukarkaProgramu.h"
#include "printouts/CzcionkaKomorki.h"
#include "printouts/PO_Podajniki.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

OknoNaZadanie<TFormPrzelew> FormPrzelew;

// Empty until it is assigned: PrzygotujWydruk then returns false and PokazPrzelew shows nothing.
std::function<bool(TFormPrzelew &)> TFormPrzelew::Podglad;

// When there is no primary screen this falls back to 96. It is a std::function, so it can be
// reassigned.
std::function<double()> TFormPrzelew::DpiEkranu = [] {
    const QScreen *ekran = QGuiApplication::primaryScreen();
    return ekran ? ekran->logicalDotsPerInch() : 96.0;
};

namespace {

// Indents the receipt's numbers and count by 26 spaces, under their label lines.
const QString kSpacje26 = QString(26, QLatin1Char(' '));

// Text styles of the receipt pages by number: 0 "Normal text", 2 "Subheading".
QTextCharFormat StylTekstu(int styl)
{
    ZaladujCzcionkiWydrukow();
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Tahoma")});
    f.setFontPointSize(10);
    // Only style 2 changes anything (bold, navy); every other number gives plain 10-point Tahoma.
    if (styl == 2) {
        f.setFontWeight(QFont::Bold);
        f.setForeground(QColor(0, 0, 128));
    }
    return f;
}

// The right cell of the slip page's table, after a first cell 350 screen pixels wide.
constexpr int kAkapitKomorki = 5;

// Paragraph styles by number: 0 space after, 2 left, 4 indented with space before, and the slip
// page's right cell; lengths in screen pixels brought to the printer's resolution.
QTextBlockFormat StylAkapitu(int akapit, double skala)
{
    // Screen-pixel lengths are multiplied by skala. For example, a 600 dpi printer and a 96 dpi
    // screen give skala 6.25, so the 10-pixel indent becomes 62.5 device pixels and the 350-pixel
    // cell offset becomes 2187.5. Numbers other than 0, 4 and the cell style are only
    // left-aligned.
    QTextBlockFormat f;
    f.setAlignment(Qt::AlignLeft);
    if (akapit == 0)
        f.setBottomMargin(4 * skala);
    if (akapit == 4) {
        f.setLeftMargin(10 * skala);
        f.setRightMargin(10 * skala);
        f.setTopMargin(10 * skala);
    }
    if (akapit == kAkapitKomorki)
        f.setLeftMargin(350 * skala);
    return f;
}

} // namespace

_DaneRecepty ZestawNaPozycji(const QList<_DaneRecepty> &lista, int i)
{
    // A negative index or an index past the end gives a default item with pusty set, so that slot
    // is drawn empty.
    if (i >= 0 && i < lista.size())
        return lista.at(i);
    _DaneRecepty pusty;
    pusty.pusty = true;
    return pusty;
}

int TFormPrzelew::LiczbaStronBlankietow(int n, int P, int trybStosu, int K, int receptNaKartce)
{
    // Mode 1 ignores P. n / k counts whole booklets, that count is rounded up to a multiple of the
    // booklets per sheet, and each sheet of booklets takes k pages. For example, n=150, K=50,
    // receptNaKartce=2 gives b=3, rounded up to 4, so 4/2*50 = 100 pages. The max(…, 1) calls keep
    // the divisions off zero.
    if (trybStosu == 1) {
        const int k = std::max(K, 1);
        const int naKartce = std::max(receptNaKartce, 1);
        int b = n / k;
        while (b % naKartce != 0)
            ++b;
        return b / naKartce * k;
    }
    // Other modes round up: n=7, P=3 gives (7+2)/3 = 3 pages.
    const int p = std::max(P, 1);
    return (n + p - 1) / p;
}

int TFormPrzelew::IndeksPozycji(int p, int s, int P, int trybStosu, int N)
{
    if (P == 1)
        return p - 1;
    // Unstacked: page p holds consecutive items, so P=3 and p=2 give items 3, 4 and 5.
    if (trybStosu == 0)
        return (p - 1) * P + s;
    // Stacked: sheet position s takes the run of N items starting at s*N. With N=10, page 2
    // position 1 gives item 11, so each position's pile comes out in order.
    return s * N + p - 1;
}

bool TFormPrzelew::PrzygotujWydruk(int receptNaStronie, bool pokwitowania)
{
    // Cleared first, so the text pages of an earlier run never trail this one.
    StronyTekstu.clear();
    ReceptNaStronie = receptNaStronie;
    // The orientation is set before the metrics are read, so the rows are placed on the page that
    // prints.
    if (receptNaStronie == 3 || receptNaStronie == 6)
        PO_Podajniki().UstawOrientacje(receptNaStronie == 6);
    OdczytajDrukarke();

    LiczbaStron =
        LiczbaStronBlankietow(int(Pozycje.size()), receptNaStronie, TrybStosu, PozycjiWBloczku, ReceptNaKartce);
    if (pokwitowania) {
        // One receipt per set: only an item marked pierwszy that is not a cover starts one.
        for (int i = 0; i < Pozycje.size(); ++i) {
            if (!Pozycje.at(i).okladka && Pozycje.at(i).pierwszy)
                StronyTekstu << Pokwitowanie(i);
        }
    }
    // Pages are counted only after the receipts are added, so a run made only of receipts still
    // shows.
    if (LiczbaStronWydruku() < 1 || !Podglad)
        return false;
    return Podglad(*this);
}

void TFormPrzelew::OdczytajDrukarke()
{
    // Both are kept for drawing: UkladStrony for the page size and Metryki as the fallback
    // resolution.
    UkladStrony = DrukarkaProgramu().UkladStrony();
    Metryki = MetrykiDrukarki::Z(DrukarkaProgramu());
}

void TFormPrzelew::PokazPrzelew()
{
    OdczytajDrukarke();
    // With no blank pages, page 1 maps to StronyTekstu[0] in RysujStrone, and Prepaint draws the
    // slip on that same page.
    LiczbaStron = 0;
    QList<LiniaPokwitowania> komorka;
    if (Dane.tryb_kopii == 1) {
        // In copy mode 1, five empty lines push the addressee cell down before "Adresat:" and the
        // address lines.
        for (int i = 0; i < 5; ++i)
            komorka << LiniaPokwitowania{QString(), 0, kAkapitKomorki};
        if (!Dane.adresat.isEmpty()) {
            komorka << LiniaPokwitowania{QStringLiteral("Adresat:"), 0, kAkapitKomorki};
            QString adresat = Dane.adresat;
            // CRLF is reduced to LF first, so splitting on '\n' leaves no '\r' at the end of a
            // line.
            adresat.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            for (const QString &linia : adresat.split(QLatin1Char('\n')))
                komorka << LiniaPokwitowania{linia, 0, kAkapitKomorki};
        }
    } else {
        komorka << LiniaPokwitowania{QString(), 0, kAkapitKomorki};
    }
    StronyTekstu = {komorka};
    if (Podglad)
        Podglad(*this);
}

QList<LiniaPokwitowania> TFormPrzelew::Pokwitowanie(int i) const
{
    const _DaneRecepty &z = Pozycje.at(i);
    // The count starts at 1 for item i itself. It grows for each later item until the next one
    // marked pierwszy, and covers and empty slots are skipped. For example, first A, A, cover, A,
    // then first B gives 3.
    int liczba = 1;
    for (int j = i + 1; j < Pozycje.size(); ++j) {
        const _DaneRecepty &d = Pozycje.at(j);
        if (d.okladka || d.pusty)
            continue;
        if (d.pierwszy)
            break;
        ++liczba;
    }
    return {
        {QStringLiteral("Pokwitowanie odbioru recept") + QString(12, QLatin1Char(' ')), 0, 4},
        {z.lek_nazwa + QLatin1Char(' ') + z.lek_spec, 2, 4},
        {QString(), 2, 2},
        {QStringLiteral("Recepty z zakresu: "), 0, 4},
        {QStringLiteral("Numer pierwszej recepty: "), 0, 4},
        {kSpacje26 + z.recepty_start, 0, 4},
        {QStringLiteral("Numer ostatniej recepty: "), 0, 4},
        {kSpacje26 + z.recepty_end, 0, 4},
        {QStringLiteral("Liczba recept: "), 0, 4},
        {kSpacje26 + QString::number(liczba), 0, 4},
        {QStringLiteral(" otrzymał(e/a)m w dniu: . . . . . . . . . . . . . . . . . . . . ."), 0, 4},
    };
}

void TFormPrzelew::RysujStrone(QPainter &p, int strona, const QRectF &prostokat) const
{
    // Fonts take the device's resolution, so the page is laid out for it rather than scaled.
    const int dpi = p.device() && p.device()->logicalDpiX() > 0 ? p.device()->logicalDpiX() : Metryki.LOGPIXELSX;
    const MetrykiDrukarki m = MetrykiDrukarki::Z(UkladStrony, dpi);
    p.save();
    p.translate(prostokat.topLeft());
    // Maps the physical page at that dpi onto prostokat, then moves the origin to the printable
    // corner. A zero physical width skips the scaling.
    if (m.PHYSICALWIDTH > 0)
        p.scale(prostokat.width() / m.PHYSICALWIDTH, prostokat.height() / m.PHYSICALHEIGHT);
    p.translate(m.PHYSICALOFFSETX, m.PHYSICALOFFSETY);
    Prepaint(p, strona, m);
    // Text pages follow the blank pages: with LiczbaStron 4, page 5 takes index 0 and page 6 takes
    // index 1.
    const int tekst = strona - LiczbaStron - 1;
    if (tekst >= 0 && tekst < StronyTekstu.size())
        RysujTekst(p, StronyTekstu.at(tekst), m);
    p.restore();
}

void TFormPrzelew::RysujTekst(QPainter &p, const QList<LiniaPokwitowania> &linie, const MetrykiDrukarki &m) const
{
    QTextDocument dokument;
    // Layout runs on the painter's device, so fonts are measured at its resolution. The margin is
    // zero so text starts at the printable origin.
    dokument.documentLayout()->setPaintDevice(p.device());
    dokument.setDocumentMargin(0);
    dokument.setTextWidth(m.HORZRES);
    const double skala = m.LOGPIXELSX / DpiEkranu();
    QTextCursor kursor(&dokument);
    bool pierwsza = true;
    for (const LiniaPokwitowania &l : linie) {
        // The first line reformats the document's existing empty block instead of inserting a new
        // one, which would leave a blank first paragraph.
        if (pierwsza)
            kursor.setBlockFormat(StylAkapitu(l.akapit, skala));
        else
            kursor.insertBlock(StylAkapitu(l.akapit, skala));
        pierwsza = false;
        kursor.insertText(l.tekst, StylTekstu(l.styl));
    }
    dokument.drawContents(&p, QRectF(0, 0, m.HORZRES, m.VERTRES));
}

void TFormPrzelew::RVPrint1PagePrepaint(QPainter &p, int PageNo) const
{
    // Uses the metrics read from the printer, not those of the painter's device.
    Prepaint(p, PageNo, Metryki);
}

void TFormPrzelew::Prepaint(QPainter &p, int PageNo, const MetrykiDrukarki &m) const
{
    using RysowanieBlankietu::Mm;
    const OpcjeDrukuBlankietow &o = Opcje;
    const int d = m.LOGPIXELSX;
    // Pixels per millimetre, d / 25.4. At 600 dpi, 10 mm of RecMargX gives int(236.2) = 236.
    const double mmpx = d / 2.54 * 0.1;
    const double barScale = d / DpiEkranu();
    const int X = int(o.RecMargX * mmpx);
    const int W = int(o.RecSzer * mmpx);
    const int Y1 = Mm(o.RecMargY, d);
    const int S = Mm(o.PrzesuniecieDolnejLiniiRecept, d);
    // The lower row starts at half the printable height plus the physical offset, the top margin
    // and the shift. C is the same line without the margin.
    const int Y2 = m.VERTRES / 2 + m.PHYSICALOFFSETY + Y1 + S;
    const int C = m.VERTRES / 2 + m.PHYSICALOFFSETY + S;

    _Blankiet b;
    b.UstawPrzelew(Dane);
    // Slip kinds draw on every page whatever PageNo is.
    if (Dane.rodzaj_wydruku == 1 || Dane.rodzaj_wydruku == 2) {
        RysujPrzelewy(p, b, m);
        return;
    }
    // Only kind 3 draws blanks, and only on blank pages, so text pages stay clear.
    if (Dane.rodzaj_wydruku != 3 || PageNo > LiczbaStron)
        return;
    b.Opcje = Opcje;
    b.Ramka = Ramka;
    b.DrukujOddzial = DrukujOddzial;
    b.DrukujNumerPWZ = DrukujNumerPWZ;
    b.RysujLinie = RysujLinie;
    b.PogrubioneLinie = PogrubioneLinie;
    b.LiniePodzialu = LiniePodzialu;
    b.CentrujSwiadcz = CentrujSwiadcz;
    b.Skala = Skala;
    b.Stopka1 = Stopka1;
    b.Stopka2 = Stopka2;

    const int P = ReceptNaStronie;
    // Any count other than 3 or 6 prints one blank per page, taking item PageNo - 1.
    if (P != 3 && P != 6) {
        b.recepta = ZestawNaPozycji(Pozycje, PageNo - 1);
        b.RysujBlankietRecepty(p, X, Y1, 0, 0, d, barScale, 0);
        return;
    }
    for (int s = 0; s < P; ++s) {
        b.recepta = ZestawNaPozycji(Pozycje, IndeksPozycji(PageNo, s, P, TrybStosu, LiczbaStron));
        const bool dolny = s >= 3;
        // Positions 0–2 form the top row at Y1 and positions 3–5 form the lower row at Y2. s % 3
        // picks the column.
        b.RysujBlankietRecepty(p, X, dolny ? Y2 : Y1, dolny ? C : 0, s % 3, d, barScale, W);
    }
}

void TFormPrzelew::RysujPrzelewy(QPainter &p, _Blankiet &b, const MetrykiDrukarki &m) const
{
    const int d = m.LOGPIXELSX;
    // The max keeps a screen dpi below 1 from making the divisor zero.
    const double skala = d / std::max(1, int(DpiEkranu()));
    if (Dane.rodzaj_wydruku == 2) {
        // The ZUS slip is drawn twice: a first pass, then a second pass after the background, text
        // and frame colours are set.
        b.RysujPrzelewZUS(p, true, d, skala);
        b.UstawKolorTla(OpcjeDrukuBlankietow::KolorZWartosci(0xE1E2E3));
        b.UstawKolorTekstu(Qt::black);
        b.UstawKolorRamek(Qt::black);
        b.RysujPrzelewZUS(p, false, d, skala);
        return;
    }
    if (Dane.tylko_tekst) {
        b.RysujPrzelew(p, true, false, d, skala);
        return;
    }
    b.RysujPrzelewZPokwitowaniem(p, true, Dane.tryb_kopii == 1, d, skala);
    // Only copy mode 0 adds the second slip-with-receipt pass.
    if (Dane.tryb_kopii == 0)
        b.RysujPrzelewZPokwitowaniem(p, false, false, d, skala);
}
