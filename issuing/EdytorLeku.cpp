/*
 * Holds the drug-line editor's rules as static functions over plain values and PozycjaLeku,
 * keeping no state between calls. WczytajWybranyLek first resets the line with WyczyscPola, then
 * fills it from the chosen drug and maps the drug's refund text through Odplatnosc. The other
 * functions work out what a control shows from the values passed in.
 */
#include "issuing/EdytorLeku.h"

#include <algorithm>
#include <cmath>

namespace {

// kSto is the full-payment level. It is the reset value and the fallback for an empty or unknown
// refund text, and Refundacja tests for it.
const QString kSto = QStringLiteral("100%");

} // namespace

EdytorLeku::Widocznosc EdytorLeku::PoRodzaju(const QString &rodzaj)
{
    // Starts from the Widocznosc defaults (everything shown except the recipe tab), so each branch
    // only turns off what its kind hides. Any letter other than W, S or R counts as a ready drug.
    Widocznosc w;
    if (rodzaj == QLatin1String("W")) {
        w.tytul = QStringLiteral("Wyrób medyczny");
        w.dawka = false;
        w.wazna365 = false;
        w.nieZamieniac = false;
        w.rpw = false;
        w.psychotrop = false;
        w.informacja = false;
    } else if (rodzaj == QLatin1String("S")) {
        w.tytul = QStringLiteral("Środek spożywczy specjalnego przeznaczenia żywieniowego");
        w.nieZamieniac = false;
        w.psychotrop = false;
    } else if (rodzaj == QLatin1String("R")) {
        w.tytul = QStringLiteral("Lek recepturowy");
        w.slownik = false;
        w.zakladkaReceptury = true;
        w.psychotrop = false;
    } else {
        w.tytul = QStringLiteral("Lek gotowy");
    }
    return w;
}

void EdytorLeku::WyczyscPola(PozycjaLeku &p)
{
    p.jednostka.clear();
    p.iloscSubChemT.clear();
    p.skladniki.clear();
    p.nazwa.clear();
    p.recepturaIlosc.clear();
    p.recepturaJednostka.clear();
    p.recepturaPodsumuj.clear();
    p.informacjaDlaOsobyWydajacej.clear();
    p.recepturaOpakowanie.clear();
    p.postac.clear();
    p.dawka.clear();
    p.opakJedWielkosc.clear();
    p.opakWielkosc.clear();
    p.ean.clear();
    // Counts restart at "1" rather than empty, and the refund level restarts at full payment.
    p.recepturaOpakowanieIlosc = QStringLiteral("1");
    p.ilosc = QStringLiteral("1");
    p.wazna365 = false;
    p.nieZamieniac = false;
    p.rodzajRecepty = 0;
    p.odplatnosc = kSto;
}

QString EdytorLeku::Odplatnosc(const QString &odplatnoscLeku)
{
    if (odplatnoscLeku.isEmpty()) {
        return kSto;
    }
    // Only the first character decides. For example, "50%" gives '5' and so "50%", while "100%"
    // falls to the default and gives kSto.
    switch (odplatnoscLeku.at(0).unicode()) {
    case 'b':
    case 'B':
        return QStringLiteral("B");
    case 'r':
    case 'R':
        return QStringLiteral("R");
    case '3':
        return QStringLiteral("30%");
    case '5':
        return QStringLiteral("50%");
    default:
        return kSto;
    }
}

QString EdytorLeku::WczytajWybranyLek(PozycjaLeku &p, const std::optional<wrLekDane> &lek)
{
    // The reset runs even with no drug chosen, so an empty choice leaves a cleared line at full
    // payment.
    WyczyscPola(p);
    QString komunikat;
    // A recipe line (kind "R") takes no data from the drug. Its refund level is still taken from
    // the drug below.
    if (lek && p.rodzaj != QLatin1String("R")) {
        p.ean = lek->ean;
        p.nazwa = lek->nazwa;
        p.postac = lek->postac;
        p.dawka = lek->dawka;
        p.opakJedWielkosc = lek->jednostkaWielkosci;
        p.opakWielkosc = lek->wielkosc;
        // Dosage is copied only from the own base and only when it is non-empty. Otherwise the
        // line's dosage stays, because the reset keeps it.
        if (lek->baza == QStringLiteral("Własna") && !lek->dawkowanie.isEmpty()) {
            p.dawkowanie = lek->dawkowanie;
        }
        p.ilosc = lek->ilosc;
        // The line becomes Rpw only when it allows Rpw and the drug's availability is exactly
        // "Rpw". The psychotropic tick is cleared because Rpw() keeps the two exclusive.
        if (p.RpwMozliwa() && lek->dostepnosc == QLatin1String("Rpw")) {
            komunikat =
                QStringLiteral("Lek ma dostępność Rpw należy wypełnić pole [Całkowita ilość substancji chemicznej]!");
            p.typ = QStringLiteral("Rpw");
            p.rpw = true;
            p.psychotrop = false;
        }
    }
    p.odplatnosc = lek ? Odplatnosc(lek->odplatnosc) : kSto;
    return komunikat;
}

EdytorLeku::PanelRefundacji EdytorLeku::Refundacja(const QString &odplatnosc, bool platnikWidoczny, int powod,
                                                   int uprawnienia)
{
    PanelRefundacji r;
    // Full payment hides the whole panel and asks for the number to be cleared; powod stays -1.
    if (odplatnosc == kSto) {
        r.wyczyscNumer = true;
        return r;
    }
    r.platnikWidoczny = true;
    // A hidden payer counts as reason 0. Example: reason 2 with the payer visible shows the type
    // and the number and hides the entitlements. Reason 0 with entitlements 3 shows the
    // entitlements and the number, aligned with the entitlement box.
    r.powod = platnikWidoczny ? powod : 0;
    r.uprawnienia = uprawnienia;
    r.uprawnieniaWidoczne = r.powod == 0;
    r.typWidoczny = r.powod >= 2;
    r.numerWidoczny = r.powod > 0 || (r.uprawnieniaWidoczne && r.uprawnienia != 0);
    r.numerPodPlatnikiem = r.powod == 1;
    return r;
}

EdytorLeku::StanRpw EdytorLeku::Rpw(const QString &rodzaj, bool rpw, bool psychotrop, Klik klik)
{
    StanRpw s;
    s.rpwWidoczny = rodzaj != QLatin1String("W");
    s.psychotropWidoczny = rodzaj == QLatin1String("G");
    s.rpw = rpw;
    s.psychotrop = psychotrop;
    // The two ticks exclude each other only when both are shown, which happens only for kind "G".
    // The clicked tick wins. With Klik::Brak both ticks keep their values.
    if (s.rpwWidoczny && s.psychotropWidoczny) {
        if (klik == Klik::Rpw) {
            s.psychotrop = false;
        } else if (klik == Klik::Psychotrop) {
            s.rpw = false;
        }
    }
    // The quantity group opens only for a set tick whose control is visible.
    s.grupaIlosci = (s.rpwWidoczny && s.rpw) || (s.psychotropWidoczny && s.psychotrop);
    return s;
}

std::optional<QString> EdytorLeku::ZmienLiczbeOpakowan(const QString &liczba, int krok)
{
    bool ok = false;
    const int n = liczba.toInt(&ok);
    if (!ok) {
        return std::nullopt;
    }
    // Minus stops at 1: "5" gives "4", while "1", "0" and "-3" give "1". Plus has no upper bound.
    // A value such as "1,5" gives none.
    return QString::number(krok < 0 ? std::max(1, n - 1) : n + 1);
}

QDate EdytorLeku::DataPlusMiesiace(const QDate &dzisiaj, int miesiace)
{
    return dzisiaj.addMonths(miesiace);
}

QString EdytorLeku::TekstKalkulatora(const QString &tekst)
{
    bool ok = false;
    // A decimal comma becomes a point before parsing. Infinity and NaN give an empty text.
    const double wartosc = QString(tekst).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(wartosc)) {
        return QString();
    }
    // The value is rounded to 5 decimals, then trailing zeros and a bare point are stripped. For
    // example, 2.50000 becomes "2,5", and 3.00000 becomes "3." and then "3".
    QString wynik = QString::number(std::round(wartosc * 100000.0) / 100000.0, 'f', 5);
    while (wynik.endsWith(QLatin1Char('0'))) {
        wynik.chop(1);
    }
    if (wynik.endsWith(QLatin1Char('.'))) {
        wynik.chop(1);
    }
    return wynik.replace(QLatin1Char('.'), QLatin1Char(','));
}

QRegularExpression EdytorLeku::WzorIlosciSubstancji()
{
    // Both parts may be empty, so "", "," and "12," also match. This lets a partial entry pass
    // while typing.
    return QRegularExpression(QStringLiteral("^[0-9]{0,12}(,[0-9]{0,5})?$"));
}

