/*
 * Draws a paper prescription by a layout set. Oblicz turns the form's millimetre dimensions into
 * pixel columns and rule rows; the rules, labels, dates, doctor, patient, provider, number, drugs
 * and barcodes are then each placed at those coordinates by the set's items. A profile of type 1
 * goes to the fixed layout instead. When Nadruk is set, the form's rules and printed labels are
 * left out and only the data is drawn, with the doctor, provider and barcode parts further gated
 * by the print settings.
 */
#include "printouts/DrukRecepty.h"

#include "data/Globals.h"
#include "data/NumeryRecept.h"
#include "data/ReceptaParamZestawy.h"
#include "data/Walidatory.h"
#include "data/ZestawDomyslny.h"
#include "printouts/DrukReceptyStalej.h"
#include "printouts/FormularzRecepty.h"
#include "printouts/KodKreskowy.h"
#include "printouts/RysowanieElementow.h"

#include <QPainter>

#include <cmath>

namespace {

// The form's outline in pixels.
struct Geometria {
    // X,Y is the origin, Wf and Hf the form size, Wp and Wo the two upper column widths and Wb
    // their sum; T is a third of Wb, Xo the right column's left edge, y1 to y5 the rule rows, m
    // whole pixels per mm and u pixels per mm.
    double X, Y, Wf, Hf, Wp, Wo, Wb, T, Xo, y1, y2, y3, y4, y5, m, u;
};

Geometria Oblicz(const _ReceptyWymiary &w, QPointF poczatek, double u)
{
    Geometria g{};
    g.u = u;
    g.X = poczatek.x();
    g.Y = poczatek.y();
    // Every length is truncated to whole pixels; for example 100 mm at u = 11.81 gives 1181 px.
    g.Wf = std::trunc(w.cRecSzerokosc * u);
    g.Hf = std::trunc(w.cRecWysokosc * u);
    g.Wp = std::trunc(w.cSzerRamkaPacjent * u);
    g.Wo = std::trunc(w.cSzerRamkaOddzial * u);
    g.Wb = std::trunc((w.cSzerRamkaPacjent + w.cSzerRamkaOddzial) * u);
    // Integer division: Wb = 1000 gives T = 333, so the bottom rows split into one T for the dates
    // and 2T for the doctor.
    g.T = static_cast<double>(static_cast<long long>(g.Wb) / 3);
    g.Xo = g.X + g.Wb - g.Wo;
    g.y1 = g.Y + std::trunc(w.cWysRamkaSw * u);
    g.y2 = g.Y + std::trunc((w.cWysRamkaSw + w.cWysRamkaPac) * u);
    // y3 is counted up from the form's bottom by the two date rows, and y4 and y5 stack those rows
    // back down below it.
    g.y3 = g.Y + std::trunc((w.cRecWysokosc - w.cWysRamkaDataW - w.cWysRamkaDataR) * u);
    g.y4 = g.y3 + std::trunc(w.cWysRamkaDataW * u);
    g.y5 = g.y4 + std::trunc(w.cWysRamkaDataR * u);
    // m is used where a millimetre count must give whole pixels; u = 11.81 gives m = 11.
    g.m = std::trunc(u);
    return g;
}

const _ReceptaParamSet &ZestawProfilu(const _ReceptaWystawcaInfo &profil, _ReceptaParamSet &zapasowy)
{
    // Lookup order: the profile's own set, then the set named "Domyślny", then factory values
    // written into the caller's zapasowy, which must outlive the returned reference.
    if (const _ReceptaParamSet *z = ZnajdzZestaw(gReceptaParamZestawy, profil.receptaDrukZestaw)) {
        return *z;
    }
    if (const _ReceptaParamSet *z = ZnajdzZestaw(gReceptaParamZestawy, QStringLiteral("Domyślny"))) {
        return *z;
    }
    // Neither set in the list (a hand-edited file): the factory values.
    zapasowy = ZestawFabryczny(QStringLiteral("Domyślny"));
    return zapasowy;
}

void RysujLinie(QPainter &p, const _ReceptaInfo &r, const _ReceptaParamSet &z, const Geometria &g)
{
    const double u = g.u;
    RysujLinieZestawu(p, z, g.X, g.y1, g.X + g.Wb, g.y1, 1, u);
    RysujLinieZestawu(p, z, g.X, g.y2, g.X + g.Wb, g.y2, 1, u);
    RysujLinieZestawu(p, z, g.X, g.y3, g.X + g.Wb, g.y3, 1, u);
    RysujLinieZestawu(p, z, g.X + g.T, g.y3, g.X + g.T, g.y5, 1, u);
    RysujLinieZestawu(p, z, g.Xo, g.y1, g.Xo, g.y2, 1, u);
    if (IsRp(r)) {
        RysujLinieZestawu(p, z, g.X, g.y4, g.X + g.T, g.y4, 1, u);
    }
    if (IsRpw(r)) {
        const _ReceptaParamItem &kod = z[DaneNumerReceptyBarcode];
        // For Rpw the right column's divider stops above the number barcode, by its item's MarginY
        // plus Height plus 3, scaled by u.
        RysujLinieZestawu(p, z, g.Xo, g.y1, g.Xo, g.y3 - (kod.MarginY + kod.Height + 3) * u, 1, u);
    }
}

void RysujEtykiety(QPainter &p, const _ReceptaInfo &r, const _ReceptaParamSet &z, const Geometria &g)
{
    const double u = g.u;
    RysujElementZestawu(p, g.X, g.y1, g.Wf, false, z[LabelSw], u, QStringLiteral("Świadczeniodawca"), false);
    RysujElementZestawu(p, g.X, g.y1, g.Wp, true, z[LabelPacjent], u, QStringLiteral("Pacjent"), false);
    RysujElementZestawu(p, g.X, g.y2, g.Wp, false, z[LabelPesel], u, QStringLiteral("PESEL"), false);
    RysujElementZestawu(p, g.X, g.y2, g.Wp, true, z[LabelRp], u, TypDoWydruku(r), false);
    RysujElementZestawu(p, g.X + g.Wp, g.y2, g.Wo, true, z[LabelOdplatnosc], u, QStringLiteral("Odpłatność"), false);
    RysujElementZestawu(p, g.X, g.y3, g.T, true, z[LabelDataW], u, QStringLiteral("Data wystawienia:"), false);
    if (IsRp(r)) {
        RysujElementZestawu(p, g.X, g.y4, g.T, true, z[LabelDataR], u, PodpisDatyRealizacji(), false);
    }
    const QString daneLekarza =
        IsRpw(r) ? QStringLiteral("Dane i podpis lekarza") : QStringLiteral("Dane i podpis osoby uprawnionej");
    RysujElementZestawu(p, g.X + g.T, g.y3, 2 * g.T, true, z[LabelDaneLekarza], u, daneLekarza, false);
    RysujElementZestawu(
        p, g.X + g.T, g.y5, 2 * g.T, false, z[LabelWydrukWlasny], u, QStringLiteral("wydruk własny"), false);
    RysujElementZestawu(p,
                        g.X + g.T,
                        g.y5,
                        2 * g.T,
                        false,
                        z[LabelDanePodmiotDrukujacy],
                        u,
                        QStringLiteral("Dane podmiotu drukującego"),
                        false);
    RysujElementZestawu(p, g.Xo, g.y1, g.Wo, true, z[LabelUpr1], u, QStringLiteral("Uprawnienia"), false);
    RysujElementZestawu(p, g.Xo, g.y1, g.Wo, true, z[LabelUpr2], u, QStringLiteral("dodatkowe"), false);
}

void RysujDaty(QPainter &p, const _ReceptaInfo &r, const _ReceptaParamSet &z, const Geometria &g)
{
    const double u = g.u;
    RysujElementZestawu(p, g.Xo, g.y1, g.Wo, true, z[DaneUprawnienia], u, KodUprawnien(r), false);
    if (IsRp(r)) {
        // The realization date is printed in the set's date format when Realizacja is set;
        // otherwise a real date shows as "X", and no real date leaves the field empty.
        QString realizacja;
        if (r.Realizacja) {
            realizacja = DataWgFormatu(z, r.data_realizacji);
        } else if (PrawdziwaData(r.data_realizacji)) {
            realizacja = QStringLiteral("X");
        }
        RysujElementZestawu(p, g.X, g.y4, g.T, true, z[DaneDataRealizacji], u, realizacja, false);
    }
    // The issue date is drawn only for a real date and when the dimensions do not hide it.
    if (PrawdziwaData(r.data) && !r.wymiary.cUkryjDateWystawienia) {
        RysujElementZestawu(p, g.X, g.y3, g.T, true, z[DaneDataWystawienia], u, DataWgFormatu(z, r.data), false);
    }
}

void RysujLekarza(QPainter &p, const _ReceptaInfo &r, const _ReceptaParamSet &z, const Geometria &g)
{
    const double u = g.u;
    const _ReceptaWystawcaInfo &w = r.wystawca;
    // RysujElementZestawu returns the y at which the next line starts, so the three doctor lines
    // stack one under another.
    double y = RysujElementZestawu(
        p, g.X + g.T, g.y3, 2 * g.T, true, z[DaneLekarz1], u, ImieNazwiskoLekarza(w).trimmed(), false);
    y = RysujElementZestawu(p, g.X + g.T, y, 2 * g.T, true, z[DaneLekarz2], u, w.LekarzSpecjalizacja.trimmed(), true);
    RysujElementZestawu(p,
                        g.X + g.T,
                        y,
                        2 * g.T,
                        true,
                        z[DaneLekarz3],
                        u,
                        (w.LekarzPWZ + QLatin1Char(' ') + w.LekarzTelefon).trimmed(),
                        false);
}

void RysujPacjenta(QPainter &p, const _ReceptaInfo &r, const _ReceptaParamSet &z, const Geometria &g)
{
    const double u = g.u;
    const _PacjentInfo &pac = r.pacjent;
    double y = RysujElementZestawu(p, g.X, g.y1, g.Wp, true, z[DanePacjent1], u, WiekPacjenta(pac, true), false);
    y = RysujElementZestawu(p, g.X, y, g.Wp, true, z[DanePacjent2], u, pac.UlicaINumer(), false);
    RysujElementZestawu(p, g.X, y, g.Wp, true, z[DanePacjent3], u, pac.KodIMiejscowosc(), false);

    // proA takes precedence over proF; with neither the line is empty.
    const QString pro = r.proA ? QStringLiteral("pro auctore") : r.proF ? QStringLiteral("pro familia") : QString();
    RysujElementZestawu(p, g.X, g.y2, g.Wp, false, z[DanePacjentProfamilia], u, pro, false);

    // The identifier column starts 4 mm in, truncated to a whole pixel.
    const double X4 = std::trunc(g.X + 4 * u);
    const _ReceptaParamItem &pesel = z[DanePacjentPesel];
    if (!pac.pesel.isEmpty()) {
        RysujElementZestawu(p, X4, g.y2, g.Wp, false, pesel, u, pac.pesel, false);
    } else {
        // Without a PESEL, DokumentTekst(2) and DokumentTekst(5) are shown 10 mm further right;
        // the second sits FontSize whole millimetres lower and is cut to 46 characters.
        RysujElementZestawu(p, X4 + 10 * g.m, g.y2, g.Wp, false, pesel, u, pac.DokumentTekst(2), false);
        RysujElementZestawu(
            p, X4 + 10 * g.m, g.y2 + g.m * pesel.FontSize, g.Wp, false, pesel, u, pac.DokumentTekst(5).left(46), false);
    }
}

void RysujSwiadczeniodawce(QPainter &p, const _ReceptaInfo &r, const _ReceptaParamSet &z, const Geometria &g)
{
    const double u = g.u;
    const _ReceptaWystawcaInfo &w = r.wystawca;
    // A stamp image replaces the six text lines. It starts 1.3 number-line heights below a 2 mm
    // offset, spans Wb and is 25 mm high; for example u = 10 and FontSize 4 give h = 40 and ys = Y
    // + 72.
    if (!w.Pieczatka.isEmpty()) {
        const double h = std::trunc(z[DaneNumerRecepty].FontSize * u);
        const double ys = std::trunc(std::trunc(g.Y + 2 * u) + 1.3 * h);
        RysujObraz(p, w.Pieczatka, static_cast<int>(g.X), static_cast<int>(ys), g.Wb, std::trunc(25 * u));
        return;
    }
    const QString linie[] = {w.nazwa1, w.nazwa2, w.nazwa3, w.nazwa4, w.nazwa5, w.nazwa6};
    double y = g.Y;
    // Each line starts where the previous one ended, using items DaneSw1 through DaneSw1 + 5.
    for (int i = 0; i < 6; ++i) {
        y = RysujElementZestawu(p, g.X, y, g.Wf, true, z[DaneSw1 + i], u, linie[i], false);
    }
}

void RysujKody(QPainter &p, const _ReceptaInfo &r, const Konfiguracja::SekcjaWydruk &wydruk, const _ReceptaParamSet &z,
               const Geometria &g, bool kodPesel)
{
    const double u = g.u;
    const _ReceptaWystawcaInfo &w = r.wystawca;
    // The number barcode appears only outside Nadruk and only when there is a number, which serves
    // as both the coded value and the caption.
    if (!r.Nadruk && !r.numer.isEmpty()) {
        RysujKodKreskowy2z5(
            p, g.X, g.y3, g.Wf, z[DaneNumerReceptyBarcode], z[DaneNumerReceptyBarcodeLabel], u, r.numer, r.numer);
    }
    // The PESEL code needs exactly 11 characters and the caller's kodPesel; the digit from
    // CyfraKontrolna is appended to form the coded value.
    if (r.pacjent.pesel.size() == 11 && kodPesel) {
        const QString kod = r.pacjent.pesel + CyfraKontrolna(r.pacjent.pesel);
        RysujKodKreskowy2z5(p, g.X, g.y2, g.Wp, z[DanePacjentBarcode], z[DanePacjentBarcodeLabel], u, kod, kod);
    }
    // The doctor code is "30", the 7-character PWZ and a check digit, 10 characters in all; on
    // Nadruk it is drawn only with LekarzKodNadruk.
    if (w.LekarzPWZ.size() == 7 && (!r.Nadruk || wydruk.LekarzKodNadruk)) {
        const QString baza = QStringLiteral("30") + w.LekarzPWZ;
        const QString kod = baza + CyfraKontrolna(baza);
        RysujKodKreskowy2z5(p, g.X + g.T, g.y5, 2 * g.T, z[DaneLekarzBarcode], z[DaneLekarzBarcodeLabel], u, kod, kod);
    }
    // The provider code is "2", the 9-character ID, "000" and a check digit, 14 characters in all;
    // on Nadruk it is drawn only with SWKodNadruk.
    if (w.ID_OU_SW.size() == 9 && (!r.Nadruk || wydruk.SWKodNadruk)) {
        const QString baza = QStringLiteral("2") + w.ID_OU_SW + QStringLiteral("000");
        const QString kod = baza + CyfraKontrolna(baza);
        RysujKodKreskowy2z5(
            p, g.X, g.y1, g.Wf, z[DaneSwiadczeniodawcaBarcode], z[DaneSwiadczeniodawcaBarcodeLabel], u, kod, kod);
    }
}

} // namespace

void DrukujRecepte(const _ReceptaInfo &recepta, const Konfiguracja &ustawienia, QPainter &p, const RysunekRecepty &r)
{
    // Type 1 profiles bypass the layout sets entirely.
    if (recepta.wystawca.TYP_PROFILU == 1) {
        DrukujRecepteStala(recepta, ustawienia, p, r);
        return;
    }
    // zapasowy lives in this scope because z may refer to it.
    _ReceptaParamSet zapasowy;
    const _ReceptaParamSet &z = ZestawProfilu(recepta.wystawca, zapasowy);
    // u is pixels per mm at the current zoom; every set coordinate is scaled by it.
    const double u = r.pikseliNaMm * r.zoom;
    const Geometria g = Oblicz(recepta.wymiary, PoczatekFormularza(recepta.wymiary, r), u);
    const bool nadruk = recepta.Nadruk;

    // The frame comes first so that the rules and text are drawn over it; its mode and slot come
    // from the caller's RysunekRecepty, and 6 mm is truncated to whole pixels.
    RysujRamkeFormularza(p, g.X, g.Y, g.Wf, g.Hf, r.trybRamki, r.slot, std::trunc(6 * u), 2);
    if (!nadruk) {
        RysujLinie(p, recepta, z, g);
    }
    // Reset so that anything drawn from here on does not inherit a brush left by the frame or the
    // rules.
    p.setBrush(Qt::NoBrush);
    if (!nadruk) {
        RysujEtykiety(p, recepta, z, g);
    }
    RysujDaty(p, recepta, z, g);
    // Doctor data is drawn unless Nadruk is set without LekarzDaneNadruk, and never when
    // LekarzPokazDane is 2.
    if ((!nadruk || ustawienia.Wydruk.LekarzDaneNadruk) && recepta.wystawca.LekarzPokazDane != 2) {
        RysujLekarza(p, recepta, z, g);
    }
    RysujPacjenta(p, recepta, z, g);
    if (!nadruk) {
        RysujElementZestawu(p, g.X, g.Y, g.Wf, true, z[LabelRecepta], u, QStringLiteral("Recepta"), false);
    }
    // The number is drawn even on Nadruk.
    RysujElementZestawu(p, g.X, g.Y, g.Wf, true, z[DaneNumerRecepty], u, recepta.numer, false);
    if (!nadruk || ustawienia.Wydruk.SWDaneNadruk) {
        RysujSwiadczeniodawce(p, recepta, z, g);
    }
    // Drugs start below y2 by the dimensions' gap; each drug slot is cWysLekiPoz steps of m
    // pixels, and the charge goes in a Wo-wide column to the right of Wp.
    RysujLekiZestawu(recepta,
                     ustawienia.Ustawienia,
                     z,
                     p,
                     g.X,
                     g.y2 + std::trunc(recepta.wymiary.cOdstepLiniaLekiPLek * u),
                     g.Wp,
                     recepta.wymiary.cWysLekiPoz * g.m,
                     g.Wo,
                     u);
    // Barcodes come last, drawn over everything else.
    RysujKody(p, recepta, ustawienia.Wydruk, z, g, r.kodPesel);
}

bool IsRp(const _ReceptaInfo &recepta)
{
    // An empty kind counts as Rp.
    return recepta.typRecepty == QLatin1String("Rp") || recepta.typRecepty.isEmpty();
}

QString TypDoWydruku(const _ReceptaInfo &recepta)
{
    // Any kind that IsRpw rejects prints as "Rp", an empty kind included.
    return IsRpw(recepta) ? QStringLiteral("Rpw") : QStringLiteral("Rp");
}

QString KodUprawnien(const _ReceptaInfo &recepta)
{
    // For example "AB - opis" gives "AB"; without a dash the whole string is returned, trimmed.
    const qsizetype myslnik = recepta.uprawnienia.indexOf(QLatin1Char('-'));
    return (myslnik < 0 ? recepta.uprawnienia : recepta.uprawnienia.left(myslnik)).trimmed();
}

void RysujLekiZestawu(const _ReceptaInfo &recepta, const Konfiguracja::SekcjaUstawienia &opcje,
                      const _ReceptaParamSet &z, QPainter &p, double L, double y0, double W, double P, double Wo,
                      double u)
{
    const bool rpw = IsRpw(recepta);
    double koniec = y0;
    for (int i = 0; i < recepta.LiczbaLekow(); ++i) {
        const _LekInfo &lek = recepta.Lek(i);
        // Drug i starts at the truncated y0 + i P, or lower if the previous drug ran past it: y0
        // 100 and P 80, with the first drug ending at 230, put the second at 230 rather than 180.
        const double y = i == 0 ? y0 : std::max(koniec, std::trunc(y0 + i * P));
        double yn = RysujElementZestawu(p, L, y, W, true, z[DaneLekiNazwa], u, NazwaLeku(lek), true);
        // With Blokuj100Proc, a charge of "100%", surrounding spaces ignored, is not printed.
        if (!(opcje.Blokuj100Proc && lek.odplatnosc.trimmed() == QLatin1String("100%"))) {
            RysujElementZestawu(p, L + W, y, Wo, true, z[DaneLekiOdplatnosc], u, lek.odplatnosc, false);
        }
        // A receptura drug prints TrescReceptury under its name in place of the form, quantity and
        // dosage lines, and the function returns right after it.
        if (lek.receptura) {
            RysujElementZestawu(p, L, yn, W, true, z[DaneLekiReceptura], u, TrescReceptury(lek), true);
            return;
        }
        yn = RysujElementZestawu(
            p, L, yn, W, true, z[DaneLekiPostac], u, lek.Postac + QLatin1Char(' ') + lek.Dawka, true);
        yn = RysujElementZestawu(p, L, yn, W, true, z[DaneLekiIlosc], u, IloscLeku(lek), true);
        // The substance total line is always drawn for Rpw, even when empty; otherwise only when
        // it is filled.
        if (rpw || !lek.calkowitaIloscSubstT.isEmpty()) {
            yn = RysujElementZestawu(p, L, yn, W, true, z[DaneLekiRpwIloscSCh], u, lek.calkowitaIloscSubstT, true);
        }
        if (!lek.Dawakowanie.isEmpty()) {
            yn = RysujElementZestawu(p, L, yn, W, true, z[DaneLekiDawkowanie], u, lek.Dawakowanie, true);
        }
        if (rpw && !lek.DawkaJednorazowa.isEmpty()) {
            yn = RysujElementZestawu(
                p, L, yn, W, true, z[DaneLekiRpwDJ], u, lek.DawkaJednorazowa + QStringLiteral(" jednorazowo!"), true);
        }
        if (rpw && !lek.DawkaDobowa.isEmpty()) {
            yn = RysujElementZestawu(
                p, L, yn, W, true, z[DaneLekiRpwDD], u, lek.DawkaDobowa + QStringLiteral(" na dobę!"), true);
        }
        // koniec is the lowest top the next drug may take.
        koniec = yn;
    }
}
