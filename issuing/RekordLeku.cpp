/*
 * Converts one e-prescription drug line between the name=value record of the exchange document and
 * PozycjaLeku. Czytaj normalises line ends and fills the fields. Its refund, realisation-date and
 * ingredient helpers fall back to defaults on a malformed value and add that key to bledneKlucze.
 * Zapisz writes the fields back and blanks values the line's state makes meaningless. The payer
 * and entitlement lists turn combo indices into the short codes stored in the record, so their
 * order is part of the format.
 */
#include "issuing/RekordLeku.h"

#include "common/PlikiWymiany.h"
#include "data/Globals.h"
#include "data/PodzialOpakowania.h"

#include <QRegularExpression>

namespace {

namespace D = PlikiWymiany::Dokument;

QString TakNie(bool wartosc)
{
    // Flags are read back by comparing with "T", so any other stored text reads as false.
    return wartosc ? QStringLiteral("T") : QStringLiteral("N");
}

bool JestLiczbaCalkowita(const QString &tekst, int *wynik)
{
    // Only an optional sign and decimal digits pass. toInt can still fail on overflow, e.g.
    // "99999999999", which returns false and leaves *wynik unchanged.
    static const QRegularExpression kCyfry(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = tekst.trimmed();
    if (!kCyfry.match(t).hasMatch()) {
        return false;
    }
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok && wynik) {
        *wynik = n;
    }
    return ok;
}

// "yyyymmdd"; an invalid text gives an invalid date.
QDate DataZTekstu(const QString &tekst)
{
    static const QRegularExpression kData(QStringLiteral("^[0-9]{8}$"));
    if (!kData.match(tekst).hasMatch()) {
        return QDate();
    }
    // Text can match the pattern yet name month 13 or day 32; QDate then yields an invalid date.
    return QDate(tekst.left(4).toInt(), tekst.mid(4, 2).toInt(), tekst.mid(6, 2).toInt());
}

void CzytajRefundacje(const NameValueList &r, PozycjaLeku &p, QStringList &bledne)
{
    // A line paying 100% keeps the defaults: powod -1, uprawnienia 0, no document and type 0.
    if (!p.Refundowany()) {
        return;
    }
    // An unknown payer code becomes -1 (none), while an unknown entitlement becomes 0, "X".
    p.powod = RekordLeku::IndeksPlatnika(r.value(D::lek_refundacja_powod));
    p.uprawnienia = RekordLeku::IndeksUprawnienia(r.value(D::lek_refundacja_uprawnienia));
    p.numerDokumentu = r.value(D::lek_refundacja_dokument);
    const QString typ = r.value(D::lek_refundacja_dokument_typ);
    int indeks = 0;
    // An empty type is taken silently as 0. A non-integer or out-of-range value, e.g. "3" with
    // three document types, is reported and reset to 0.
    if (!typ.isEmpty()
        && (!JestLiczbaCalkowita(typ, &indeks) || indeks < 0 || indeks >= RekordLeku::TypyDokumentu().size())) {
        bledne << D::lek_refundacja_dokument_typ;
        indeks = 0;
    }
    p.typDokumentu = indeks;
}

void CzytajDateRealizacji(const NameValueList &r, PozycjaLeku &p, const QDate &dzisiaj, QStringList &bledne)
{
    const QString tekst = r.value(D::data_realizacji);
    const QDate data = DataZTekstu(tekst);
    // An empty date is not an error. The box is then unticked and the picker falls back to
    // dzisiaj.
    if (!tekst.isEmpty() && !data.isValid()) {
        bledne << D::data_realizacji;
    }
    p.dataRealizacji = data.isValid();
    p.data = data.isValid() ? data : dzisiaj;
}

void CzytajSkladniki(const NameValueList &r, PozycjaLeku &p, QStringList &bledne)
{
    const QString tekst = r.value(D::lek_receptura_liczba);
    int n = 0;
    // A negative or non-numeric count is reported and no ingredients are read.
    if (!tekst.isEmpty() && (!JestLiczbaCalkowita(tekst, &n) || n < 0)) {
        bledne << D::lek_receptura_liczba;
        n = 0;
    }
    // Ingredient keys are numbered from 1, matching what Zapisz writes.
    for (int i = 1; i <= n; ++i) {
        p.skladniki.append({r.value(D::kluczSkladnika(i, D::Skladnik::nazwa)),
                            r.value(D::kluczSkladnika(i, D::Skladnik::uwaga)),
                            r.value(D::kluczSkladnika(i, D::Skladnik::ilosc)),
                            r.value(D::kluczSkladnika(i, D::Skladnik::jednostka)),
                            r.value(D::kluczSkladnika(i, D::Skladnik::id))});
    }
}

void ZapiszRefundacje(const PozycjaLeku &p, NameValueList &r)
{
    const bool refundowany = p.Refundowany();
    // A non-refunded line still writes all four refund keys, with empty values.
    r.append(D::lek_refundacja_powod, refundowany ? RekordLeku::KodPlatnika(p.powod) : QString());
    // A hidden entitlement box holds a stale choice; none applies then.
    const QString uprawnienia =
        p.UprawnieniaWidoczne() ? RekordLeku::KodUprawnienia(p.uprawnienia) : QStringLiteral("X");
    r.append(D::lek_refundacja_uprawnienia, refundowany ? uprawnienia : QString());
    r.append(D::lek_refundacja_dokument, refundowany ? p.numerDokumentu : QString());
    // The type is written as its index, which CzytajRefundacje range-checks against TypyDokumentu.
    r.append(D::lek_refundacja_dokument_typ, refundowany ? QString::number(p.typDokumentu) : QString());
}

} // namespace

const QStringList &RekordLeku::Platnicy()
{
    // Index 0 must stay "NFZ", because UprawnieniaWidoczne tests powod == 0. Codes come from each
    // entry's first three characters.
    static const QStringList lista = {
        QStringLiteral("NFZ"),
        QStringLiteral("KP - Karta Polaka"),
        QStringLiteral("AT - Austria"),
        QStringLiteral("BE - Belgia"),
        QStringLiteral("BG - Bułgaria"),
        QStringLiteral("CY - Cypr"),
        QStringLiteral("CZ - Czechy"),
        QStringLiteral("DK - Dania"),
        QStringLiteral("EE - Estonia"),
        QStringLiteral("FI - Finlandia"),
        QStringLiteral("FR - Francja"),
        QStringLiteral("GR - Grecja"),
        QStringLiteral("ES - Hiszpania"),
        QStringLiteral("NL - Holandia"),
        QStringLiteral("IS - Islandia"),
        QStringLiteral("IE - Irlandia"),
        QStringLiteral("LI - Liechtenstein"),
        QStringLiteral("LT - Litwa"),
        QStringLiteral("LU - Luksemburg"),
        QStringLiteral("LV - Łotwa"),
        QStringLiteral("MT - Malta"),
        QStringLiteral("DE - Niemcy"),
        QStringLiteral("NO - Norwegia"),
        QStringLiteral("PT - Portugalia"),
        QStringLiteral("RO - Rumunia"),
        QStringLiteral("SK - Słowacja"),
        QStringLiteral("SI - Słowenia"),
        QStringLiteral("CH - Szwajcaria"),
        QStringLiteral("SE - Szwecja"),
        QStringLiteral("HU - Węgry"),
        QStringLiteral("GB - Wielka Brytania"),
        QStringLiteral("IT - Włochy"),
    };
    return lista;
}

const QStringList &RekordLeku::Uprawnienia()
{
    // Index 0 "X" is the no-entitlement value that unknown codes and hidden boxes fall back to.
    static const QStringList lista = {
        QStringLiteral("X"),
        QStringLiteral("AZ - z tytułu azbestu"),
        QStringLiteral("BW - decyzji wójta (burmistrza, prezydenta) "),
        QStringLiteral("CN - obyw. PL (ciąża, poród, połóg)"),
        QStringLiteral("DN - PL < niż 18 lat"),
        QStringLiteral("IB - inwalidzi wojenni"),
        QStringLiteral("IN - skazani, ch. psych. i zakaź., t. p. alkoholowa, w. z narkomanii"),
        QStringLiteral("IW - inwalidzi wojskowi"),
        QStringLiteral("PO - żołnierze"),
        QStringLiteral("WP - członkowie rodzin żoł., przeszk. wojskowe"),
        QStringLiteral("ZK - zasłużony dawca krwi lub przeszczepu"),
        QStringLiteral("S - senior"),
        QStringLiteral("C - ciąża"),
    };
    return lista;
}

const QStringList &RekordLeku::TypyDokumentu()
{
    static const QStringList lista = {
        QStringLiteral("Karta EKUZ"), QStringLiteral("Certyfikat"), QStringLiteral("Poświadczenie NFZ")};
    return lista;
}

const QStringList &RekordLeku::RodzajeRecepty()
{
    static const QStringList lista = {
        QStringLiteral("zwykła"), QStringLiteral("pro auctore"), QStringLiteral("pro familia")};
    return lista;
}

QString RekordLeku::KodPlatnika(int indeks)
{
    // The code is the first three characters trimmed: "NFZ" gives "NFZ" and "AT - Austria" gives
    // "AT". An out-of-range index gives an empty code.
    return indeks >= 0 && indeks < Platnicy().size() ? Platnicy().at(indeks).left(3).trimmed() : QString();
}

QString RekordLeku::KodUprawnienia(int indeks)
{
    // The first two characters trimmed: "AZ - …" gives "AZ" and "S - senior" gives "S".
    return indeks >= 0 && indeks < Uprawnienia().size() ? Uprawnienia().at(indeks).left(2).trimmed() : QString();
}

int RekordLeku::IndeksPlatnika(const QString &kod)
{
    // Every valid index yields a non-empty code, so an empty or unknown code returns -1.
    for (int i = 0; i < Platnicy().size(); ++i) {
        if (KodPlatnika(i) == kod) {
            return i;
        }
    }
    return -1;
}

int RekordLeku::IndeksUprawnienia(const QString &kod)
{
    for (int i = 0; i < Uprawnienia().size(); ++i) {
        if (KodUprawnienia(i) == kod) {
            return i;
        }
    }
    return 0;
}

RekordLeku::Odczyt RekordLeku::Czytaj(const QString &tekst, const QDate &dzisiaj)
{
    // Line ends of any kind: CR LF, LF or a lone CR.
    QString linie = tekst;
    // CR LF must be replaced before lone CRs; the other order would turn each CR LF into two LFs
    // and an empty line.
    linie.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    linie.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return Czytaj(NameValueList(linie), dzisiaj);
}

RekordLeku::Odczyt RekordLeku::Czytaj(const NameValueList &r, const QDate &dzisiaj)
{
    Odczyt wynik;
    PozycjaLeku &p = wynik.pozycja;
    p.typ = r.value(D::receptaTyp);
    p.rodzaj = r.value(D::receptaRodzaj);
    // Visibility comes from the kind: Rpw for every kind but "W", and the psychotropic box only
    // for "G".
    p.rpwWidoczny = p.RpwMozliwa();
    p.psychotropWidoczny = p.rodzaj == QLatin1String("G");

    p.iloscSubChemT = r.value(D::receptaRpwISC);
    p.jednostka = r.value(D::receptaRpwJednostka);
    p.rpw = p.typ == QLatin1String("Rpw");
    // The stored psychotropic flag counts only for a non-Rpw line of kind "G".
    p.psychotrop =
        !p.rpw && p.rodzaj == QLatin1String("G") && r.value(D::lek_psychotropowy) == QLatin1String("T");
    p.wazna365 = r.value(D::recepta365) == QLatin1String("T");
    p.nieZamieniac = r.value(D::lek_NZ) == QLatin1String("T");
    const QString zwpapf = r.value(D::receptaZWPAPF);
    // Any value other than "1" or "2" reads as an ordinary prescription, 0.
    p.rodzajRecepty = zwpapf == QLatin1String("1") ? 1 : zwpapf == QLatin1String("2") ? 2 : 0;

    p.ean = r.value(D::lek_ean);
    p.nazwa = r.value(D::lek_nazwa);
    p.postac = r.value(D::lek_postac);
    p.dawka = r.value(D::lek_dawka);
    p.opakJedWielkosc = r.value(D::lek_opakowanieWielkoscJednostka);
    p.opakWielkosc = r.value(D::lek_opakowanieWielkosc);
    const QString opakowanie = r.value(D::lek_opakowanie);
    // The combined package field is split only when the separate unit key is empty. It then
    // overrides opakWielkosc as well.
    if (!opakowanie.isEmpty() && p.opakJedWielkosc.isEmpty()) {
        const PodzialOpakowania podzial = PodzialOpakowania::Podziel(opakowanie);
        p.opakWielkosc = podzial.wielkosc;
        p.opakJedWielkosc = podzial.jednostka;
    }
    p.ilosc = r.value(D::lek_liczba);
    p.dawkowanie = r.value(D::lek_dawkowanie);

    // Payment must be set before CzytajRefundacje, which tests Refundowany on it.
    p.odplatnosc = r.value(D::lek_odplatnosc);
    CzytajRefundacje(r, p, wynik.bledneKlucze);
    CzytajDateRealizacji(r, p, dzisiaj, wynik.bledneKlucze);

    p.recepturaIlosc = r.value(D::lek_receptura_ilosc);
    p.recepturaJednostka = r.value(D::lek_receptura_jednostka);
    p.recepturaOpakowanie = r.value(D::lek_receptura_opakowanie);
    p.recepturaOpakowanieIlosc = r.value(D::lek_receptura_opakowanie_ilosc);
    p.recepturaPodsumuj = r.value(D::lek_receptura_podsumuj);
    p.informacjaDlaOsobyWydajacej = r.value(D::lek_informacja_dla_osoby_wydajacej);
    CzytajSkladniki(r, p, wynik.bledneKlucze);
    return wynik;
}

NameValueList RekordLeku::Zapisz(const PozycjaLeku &p)
{
    NameValueList r;
    // JestPsychotropem excludes Rpw, so at most one of the two holds, and the amount in words is
    // kept only then.
    const bool rpwLubPsychotrop = p.JestRpw() || p.JestPsychotropem();
    // A ticked rpw on a "W" line fails JestRpw and is written as "Rp".
    r.append(D::receptaTyp, p.JestRpw() ? QStringLiteral("Rpw") : QStringLiteral("Rp"));
    r.append(D::receptaRodzaj, p.rodzaj);
    r.append(D::receptaZWPAPF, QString::number(p.rodzajRecepty));
    r.append(D::receptaRpwISC, rpwLubPsychotrop ? p.iloscSubChemT : QString());
    r.append(D::receptaRpwJednostka, rpwLubPsychotrop ? p.jednostka : QString());
    // The date uses the eight-digit form that DataZTekstu parses, and it is written only while the
    // box is ticked.
    r.append(D::data_realizacji, p.dataRealizacji ? p.data.toString(QStringLiteral("yyyyMMdd")) : QString());
    r.append(D::data_realizacji_display, p.dataRealizacji ? DataSlownie(p.data) : QString());
    r.append(D::lek_psychotropowy, TakNie(p.JestPsychotropem()));
    r.append(D::recepta365, TakNie(p.wazna365));
    // "nie zamieniać" is written as "T" only for kinds "G" and "R", whatever the box holds.
    r.append(D::lek_NZ, TakNie(p.NieZamieniacWidoczne() && p.nieZamieniac));
    r.append(D::lek_ean, p.ean);
    r.append(D::lek_nazwa, p.nazwa);
    r.append(D::lek_postac, p.postac);
    r.append(D::lek_dawka, p.dawka);
    // Package keys are left out when empty. On reading, an absent unit key then lets the combined
    // lek_opakowanie field be split.
    if (!p.opakWielkosc.isEmpty()) {
        r.append(D::lek_opakowanieWielkosc, p.opakWielkosc);
    }
    if (!p.opakJedWielkosc.isEmpty()) {
        r.append(D::lek_opakowanieWielkoscJednostka, p.opakJedWielkosc);
    }
    r.append(D::lek_liczba, p.ilosc);
    r.append(D::lek_dawkowanie, p.dawkowanie);
    r.append(D::lek_odplatnosc, p.odplatnosc);
    ZapiszRefundacje(p, r);
    r.append(D::lek_receptura_ilosc, p.recepturaIlosc);
    r.append(D::lek_receptura_jednostka, p.recepturaJednostka);
    r.append(D::lek_receptura_opakowanie, p.recepturaOpakowanie);
    r.append(D::lek_receptura_opakowanie_ilosc, p.recepturaOpakowanieIlosc);
    r.append(D::lek_receptura_podsumuj, p.recepturaPodsumuj);
    r.append(D::lek_informacja_dla_osoby_wydajacej, p.informacjaDlaOsobyWydajacej);
    // The count comes first, then five keys per ingredient numbered from 1, which is the layout
    // CzytajSkladniki reads.
    r.append(D::lek_receptura_liczba, QString::number(p.skladniki.size()));
    for (int i = 0; i < p.skladniki.size(); ++i) {
        const PozycjaLeku::Skladnik &s = p.skladniki.at(i);
        r.append(D::kluczSkladnika(i + 1, D::Skladnik::nazwa), s.nazwa);
        r.append(D::kluczSkladnika(i + 1, D::Skladnik::uwaga), s.uwaga);
        r.append(D::kluczSkladnika(i + 1, D::Skladnik::ilosc), s.ilosc);
        r.append(D::kluczSkladnika(i + 1, D::Skladnik::jednostka), s.jednostka);
        r.append(D::kluczSkladnika(i + 1, D::Skladnik::id), s.id);
    }
    return r;
}

bool RekordLeku::JestLiczbaOpakowan(const QString &tekst)
{
    // Digits with at most one dot or comma part, plus at least one non-zero digit. "0,5" and "12"
    // pass, while "0", "0,0", "1," and "-1" fail.
    static const QRegularExpression kLiczba(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
    static const QRegularExpression kNiezerowa(QStringLiteral("[1-9]"));
    return kLiczba.match(tekst).hasMatch() && kNiezerowa.match(tekst).hasMatch();
}
