/*
 * Draws the patient's information sheet for one group of the global gEReceptyLista onto a
 * QPainter. DrukujInformacjeERecept places the sheet with PoczatekFormularza and draws its frame.
 * It then draws the signed statement, anchored to the sheet's bottom edge. After that it draws
 * top-down: the title, the group key barcode, the header rows, and one block per prescription. A
 * running y moves down as wrapped rows grow. StyleArkusza and StylLinii set fonts and rules, while
 * the other helpers build texts from the issuer's name-value record and the group. A group of
 * exactly four prescriptions uses a compact style with lower barcodes and tighter gaps.
 */
#include "printouts/InformacjaERecept.h"

#include "common/NameValueList.h"
#include "common/PlikiWymiany.h"
#include "data/Globals.h"
#include "data/eReceptyLista.h"
#include "printouts/CzcionkaKomorki.h"
#include "printouts/FormularzRecepty.h"
#include "printouts/KodKreskowy.h"
#include "printouts/RysowanieElementow.h"
#include "printouts/WierszeArkusza.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

namespace Z = PlikiWymiany::Zapytanie;

// The sheet's own text styles, all from the item defaults.
struct Style {
    // Each field keeps the item defaults except what StyleArkusza sets.
    _ReceptaParamItem tytul, uwaga, oswiadczenie, pasy, podpisPasow, wiersz;
};

// Compact mode lowers the barcode bars from 6 to 5 mm and the barcode caption from 3 to 2.5. uwaga
// copies tytul before its own changes, so it stays centred.
Style StyleArkusza(bool kompaktowy)
{
    Style s;
    s.tytul.FontSize = 4;
    s.tytul.Align = 1;
    s.uwaga = s.tytul;
    s.uwaga.FontSize = 2.5;
    s.uwaga.MarginY = 0;
    s.oswiadczenie.FontSize = 2.5;
    s.oswiadczenie.Align = 1;
    s.pasy.Height = kompaktowy ? 5 : 6;
    s.pasy.MarginY = 0;
    s.pasy.Align = 1;
    s.podpisPasow.FontSize = kompaktowy ? 2.5 : 3;
    s.podpisPasow.MarginY = 0;
    s.podpisPasow.Align = 1;
    s.wiersz.Height = 3;
    s.wiersz.MarginY = 0;
    s.wiersz.Align = 0;
    return s;
}

// One line setting shared by every rule on the sheet, built anew for each draw.
_ReceptaParamSet StylLinii()
{
    _ReceptaParamSet linie;
    linie.CiagaKolor = 0;
    linie.CiagaPrzerywana = 0.5;
    linie.PrzerywanaKolor = 0;
    linie.PrzerywanaGrubosc = 0.1;
    linie.PrzerywanaSpace = 0.5;
    linie.PrzerywanaUkryj = false;
    return linie;
}

// A "yyyymmdd" text; an invalid QDate for anything else.
QDate DataZapisu(const QString &tekst)
{
    // Any text that is not exactly eight characters gives an invalid date without being parsed. An
    // eight-character text that does not parse is also invalid.
    return tekst.size() == 8 ? QDate::fromString(tekst, QStringLiteral("yyyyMMdd")) : QDate();
}

// Example: pin "1234567890" gives "1234", or "1234 567890" with pelnyKod. A pin shorter than four
// characters is kept whole, and with pelnyKod it gains a trailing blank.
QString KodDostepu(const QString &pin, bool pelnyKod)
{
    QString kod = pin.left(4);
    if (pelnyKod) {
        kod += QLatin1Char(' ') + pin.mid(4, 100);
    }
    return kod;
}

// If any prescription in the group is pro auctore or pro familiae (receptaZWPAPF "1" or "2"), the
// issuer's home phone is used. Otherwise issuer type 1 uses the practice phone, and types 2 and 3
// use the entity's phone. Any other type gives no text.
QString Telefon(const NameValueList &e, const eReceptaDane &grupa)
{
    for (const eReceptaLek &lek : grupa.pozycje) {
        if (lek.receptaZWPAPF == QLatin1String("1") || lek.receptaZWPAPF == QLatin1String("2")) {
            return QStringLiteral("tel. ") + e.value(Z::numerTelefonu_zamieszkania_wystawcy);
        }
    }
    const QString typ = e.value(Z::TypWystawcyDokumentu);
    if (typ == QLatin1String("1")) {
        return QStringLiteral("tel. ") + e.value(Z::tel_praktyki);
    }
    if (typ == QLatin1String("2") || typ == QLatin1String("3")) {
        return QStringLiteral("tel. ") + e.value(Z::tel_podmiotu);
    }
    return QString();
}

QString Wystawca(const NameValueList &e)
{
    // The two first names are trimmed together, so a missing second name leaves no double blank.
    // The surname is appended as it is.
    const QString imiona = (e.value(Z::imie1Pracownik) + QLatin1Char(' ') + e.value(Z::imie2Pracownik)).trimmed();
    return imiona + QLatin1Char(' ') + e.value(Z::nazwiskoPracownik);
}

// A split group always counts "z 5", and its second part continues from podzial. Example: podzial
// 3 and the second part's first item give "Recepta 4 z 5".
QString NaglowekPozycji(const eReceptaDane &grupa, int j, int n, int podzial)
{
    if (!grupa.podzielona) {
        return QStringLiteral("Recepta %1 z %2").arg(j + 1).arg(n);
    }
    return QStringLiteral("Recepta %1 z 5").arg(grupa.pierwszaCzesc ? j + 1 : j + podzial + 1);
}

} // namespace

void DrukujInformacjeERecept(const _ReceptaInfo &info, QPainter &p, const RysunekInformacji &r)
{
    // The check comes before any access to the list.
    if (r.grupa < 0 || r.grupa >= gEReceptyLista.LiczbaGrup()) {
        return;
    }
    const eReceptaDane &g = gEReceptyLista.Grupa(r.grupa);
    const int n = gEReceptyLista.LiczbaPozycji(r.grupa);
    // k converts millimetres to device pixels at the current zoom; every offset below is in
    // millimetres times k.
    const double k = r.pikseliNaMm * r.zoom;
    const _ReceptyWymiary &wym = info.wymiary;
    const QPointF poczatek = PoczatekFormularza(wym, r);
    const double X = poczatek.x();
    const double Y = poczatek.y();
    const double wpx = std::trunc(wym.cRecSzerokosc * k);
    const double hpx = std::trunc(wym.cRecWysokosc * k);
    // Only a group of exactly four prescriptions is drawn compact.
    const bool kompaktowy = n == 4;
    const Style s = StyleArkusza(kompaktowy);
    const _ReceptaParamSet linie = StylLinii();
    const NameValueList e(info.wystawca.ereceptadane);
    // Every rule is inset 2 mm from both sides of the sheet.
    auto linia = [&](double y, int rodzaj) {
        RysujLinieZestawu(p, linie, X + 2 * k, y, X + wpx - 2 * k, y, rodzaj, k);
    };

    // The corner crosses have 6 mm arms, and the outline is drawn 2 px short.
    RysujRamkeFormularza(p, X, Y, wpx, hpx, r.ramka, r.slot, std::trunc(6 * k), 2);

    // The statement block is laid out from the bottom edge, independently of the running y: its
    // two lines sit 7.75 and 5.25 mm above the rule, and "data i podpis" sits 0.5 mm below it.
    const double L = Y + hpx - 4 * k;
    linia(L, 2);
    RysujElementZestawu(p,
                        X,
                        L - 7.75 * k,
                        wpx,
                        true,
                        s.oswiadczenie,
                        k,
                        QStringLiteral("Oświadczam, że nie realizowałem/am wcześniej w/w recept."),
                        false);
    RysujElementZestawu(p,
                        X,
                        L - 5.25 * k,
                        wpx,
                        true,
                        s.oswiadczenie,
                        k,
                        QStringLiteral("Jestem świadomy odpowiedzialności karnej za złożenie fałszywego oświadczenia."),
                        false);
    RysujElementZestawu(p, X, L + 0.5 * k, wpx, true, s.oswiadczenie, k, QStringLiteral("data i podpis"), false);

    QString tytul = QStringLiteral("Informacja o receptach elektronicznych");
    // Each half of a split group is marked 1/2 or 2/2 in the title.
    if (g.podzielona) {
        tytul += g.pierwszaCzesc ? QStringLiteral(" 1/2") : QStringLiteral(" 2/2");
    }
    RysujElementZestawu(p, X, Y + 1 * k, wpx, true, s.tytul, k, tytul, false);
    linia(Y + 6 * k, 1);

    const double wysokoscPasow = s.pasy.Height * k;
    // The group key serves as both the bar data and the caption. yb is the first position below
    // the bars and their caption.
    RysujKodKreskowy(p, X, Y + 7 * k + wysokoscPasow, wpx, s.pasy, s.podpisPasow, k, g.klucz, g.klucz);
    const double yb = Y + 7 * k + wysokoscPasow + s.podpisPasow.FontSize * k;
    RysujElementZestawu(p,
                        X,
                        yb,
                        wpx,
                        true,
                        s.uwaga,
                        k,
                        QStringLiteral("Informacja umożliwia realizację recept elektronicznych,"),
                        false);
    RysujElementZestawu(
        p, X, yb + 2.5 * k, wpx, true, s.uwaga, k, QStringLiteral("nie zastępując jednak ich treści"), false);
    linia(yb + 6 * k, 1);

    // Header rows; a value too long for its line wraps and moves the rows below it down.
    const double krok = (s.wiersz.Height + (kompaktowy ? 0.5 : 1.0)) * k;
    // There are four labels for six values: the NPWZ row and the phone row continue the Wystawca
    // block without labels of their own.
    const QString etykiety[] = {QStringLiteral("Kod dostępowy"),
                                QStringLiteral("Pacjent"),
                                QStringLiteral("Wystawiono"),
                                QStringLiteral("Wystawca")};
    _ReceptaParamItem wartosc = s.wiersz;
    wartosc.Bold = true;
    const QString wartosci[] = {KodDostepu(g.pin, r.pelnyKod),
                                info.pacjent.imie + QLatin1Char(' ') + info.pacjent.nazwisko,
                                g.dataWyswietlana,
                                Wystawca(e),
                                QStringLiteral("NPWZ ") + e.value(Z::idPracownikaExt),
                                Telefon(e, g)};
    double y = yb + 7 * k;
    // RysujWierszArkusza returns the next row's top, which moves down by krok or more when a value
    // wraps.
    for (int i = 0; i < 6; ++i) {
        if (i < 4) {
            RysujElementZestawu(p, X, y, wpx, true, s.wiersz, k, etykiety[i], false);
        }
        y = RysujWierszArkusza(p, X + 20 * k, y, wpx - 20 * k, wartosc, k, wartosci[i], krok);
    }
    linia(y, 1);

    y += 0.5 * k;
    _ReceptaParamItem naglowek = s.wiersz;
    naglowek.Bold = true;
    // miejsceTypu is the width of "  Rpw  " in the bold header font. The pro text is right-aligned
    // that far in from the edge, so it ends before the type text.
    const double miejsceTypu = QFontMetricsF(CzcionkaKomorki::Dla(naglowek, k, p.device()).font, p.device())
                                   .horizontalAdvance(QStringLiteral("  Rpw  "));
    for (int j = 0; j < n; ++j) {
        const eReceptaLek &lek = gEReceptyLista.Pozycja(r.grupa, j);
        _ReceptaParamItem styl = naglowek;
        RysujElementZestawu(p, X, y, wpx, true, styl, k, NaglowekPozycji(g, j, n, gEReceptyLista.podzial), false);
        const QString pro = lek.receptaZWPAPF == QLatin1String("2")   ? QStringLiteral("pro familiae")
                            : lek.receptaZWPAPF == QLatin1String("1") ? QStringLiteral("pro auctore")
                                                                      : QString();
        styl.Italic = true;
        styl.Align = 2;
        // Align 2 and Bold stay set for the type drawn next, so the type sits at the right edge.
        RysujElementZestawu(p, X, y, wpx - miejsceTypu, true, styl, k, pro, false);
        styl.Italic = false;
        styl.FontColor = lek.typ == QLatin1String("Rpw") ? 255 : 0;
        RysujElementZestawu(p, X, y, wpx, true, styl, k, lek.typ, false);
        // The header row takes 3 mm plus a 1.5 mm gap.
        y += (s.wiersz.Height + 1.5) * k;

        RysujKodKreskowy(
            p, X, y + wysokoscPasow, wpx, s.pasy, s.podpisPasow, k, lek.kluczDokumentu, lek.kluczDokumentu);
        y += wysokoscPasow + s.podpisPasow.FontSize * k;

        RysujElementZestawu(p, X, y, wpx, true, s.wiersz, k, QStringLiteral("Przepisano"), false);
        // The description wraps in the 20 mm value column and is followed by a 0.3 mm gap.
        y = RysujZawinietyArkusza(p, X + 20 * k, y, wpx - 20 * k, s.wiersz, k, lek.opis.trimmed()) + 0.3 * k;

        const QDate realizacja = DataZapisu(lek.dataRealizacji);
        // A realisation date is shown only when it is present and parses.
        if (!lek.dataRealizacji.isEmpty() && realizacja.isValid()) {
            RysujElementZestawu(p, X, y, wpx, true, s.wiersz, k, QStringLiteral("Realizacja od"), false);
            RysujElementZestawu(p, X + 20 * k, y, wpx - 20 * k, true, s.wiersz, k, DataSlownie(realizacja), false);
            y += 3 * k;
        }
        // The 365-day limit counts from the realisation date when one is given, and from the
        // group's issue date otherwise. A realisation text that is given but fails to parse makes
        // the base invalid, so no line is drawn.
        const QDate podstawa = lek.dataRealizacji.isEmpty() ? DataZapisu(g.data) : realizacja;
        if (lek.recepta365 && podstawa.isValid()) {
            RysujElementZestawu(p, X, y, wpx, true, s.wiersz, k, QStringLiteral("Realizacja do"), false);
            RysujElementZestawu(
                p, X + 20 * k, y, wpx - 20 * k, true, s.wiersz, k, DataSlownie(podstawa.addDays(365)), false);
            y += 3 * k;
        }
        // The gap before the closing rule is 0.3 mm in compact mode and 2 mm otherwise.
        y += (kompaktowy ? 0.3 : 2.0) * k;
        linia(y, 1);
        y += 1 * k;
    }
}
