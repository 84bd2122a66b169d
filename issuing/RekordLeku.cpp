#include "issuing/RekordLeku.h"

#include "data/Globals.h"
#include "data/PodzialOpakowania.h"

#include <QRegularExpression>

namespace {

const QString kRpwIsc = QStringLiteral("receptaRpwISC");
const QString kRpwJednostka = QStringLiteral("receptaRpwJednostka");
const QString kOpakowanie = QStringLiteral("lek_opakowanie");
const QString kDokumentTyp = QStringLiteral("lek_refundacja_dokument_typ");
const QString kDataRealizacji = QStringLiteral("data_realizacji");
const QString kRecepturaLiczba = QStringLiteral("lek_receptura_liczba");

QString TakNie(bool wartosc)
{
    return wartosc ? QStringLiteral("T") : QStringLiteral("N");
}

QString KluczSkladnika(int numer, const char *pole)
{
    return QStringLiteral("lek_receptura_sub_%1_%2").arg(numer).arg(QLatin1String(pole));
}

bool JestLiczbaCalkowita(const QString &tekst, int *wynik)
{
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
    return QDate(tekst.left(4).toInt(), tekst.mid(4, 2).toInt(), tekst.mid(6, 2).toInt());
}

void CzytajRefundacje(const NameValueList &r, PozycjaLeku &p, QStringList &bledne)
{
    if (!p.Refundowany()) {
        return;
    }
    p.powod = RekordLeku::IndeksPlatnika(r.value(QStringLiteral("lek_refundacja_powod")));
    p.uprawnienia = RekordLeku::IndeksUprawnienia(r.value(QStringLiteral("lek_refundacja_uprawnienia")));
    p.numerDokumentu = r.value(QStringLiteral("lek_refundacja_dokument"));
    const QString typ = r.value(kDokumentTyp);
    int indeks = 0;
    if (!typ.isEmpty()
        && (!JestLiczbaCalkowita(typ, &indeks) || indeks < 0 || indeks >= RekordLeku::TypyDokumentu().size())) {
        bledne << kDokumentTyp;
        indeks = 0;
    }
    p.typDokumentu = indeks;
}

void CzytajDateRealizacji(const NameValueList &r, PozycjaLeku &p, const QDate &dzisiaj, QStringList &bledne)
{
    const QString tekst = r.value(kDataRealizacji);
    const QDate data = DataZTekstu(tekst);
    if (!tekst.isEmpty() && !data.isValid()) {
        bledne << kDataRealizacji;
    }
    p.dataRealizacji = data.isValid();
    p.data = data.isValid() ? data : dzisiaj;
}

void CzytajSkladniki(const NameValueList &r, PozycjaLeku &p, QStringList &bledne)
{
    const QString tekst = r.value(kRecepturaLiczba);
    int n = 0;
    if (!tekst.isEmpty() && (!JestLiczbaCalkowita(tekst, &n) || n < 0)) {
        bledne << kRecepturaLiczba;
        n = 0;
    }
    for (int i = 1; i <= n; ++i) {
        p.skladniki.append({r.value(KluczSkladnika(i, "nazwa")),
                            r.value(KluczSkladnika(i, "uwaga")),
                            r.value(KluczSkladnika(i, "ilosc")),
                            r.value(KluczSkladnika(i, "jednostka")),
                            r.value(KluczSkladnika(i, "id"))});
    }
}

void ZapiszRefundacje(const PozycjaLeku &p, NameValueList &r)
{
    const bool refundowany = p.Refundowany();
    r.append(QStringLiteral("lek_refundacja_powod"), refundowany ? RekordLeku::KodPlatnika(p.powod) : QString());
    // A hidden entitlement box holds a stale choice; none applies then.
    const QString uprawnienia =
        p.UprawnieniaWidoczne() ? RekordLeku::KodUprawnienia(p.uprawnienia) : QStringLiteral("X");
    r.append(QStringLiteral("lek_refundacja_uprawnienia"), refundowany ? uprawnienia : QString());
    r.append(QStringLiteral("lek_refundacja_dokument"), refundowany ? p.numerDokumentu : QString());
    r.append(kDokumentTyp, refundowany ? QString::number(p.typDokumentu) : QString());
}

} // namespace

const QStringList &RekordLeku::Platnicy()
{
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
    return indeks >= 0 && indeks < Platnicy().size() ? Platnicy().at(indeks).left(3).trimmed() : QString();
}

QString RekordLeku::KodUprawnienia(int indeks)
{
    return indeks >= 0 && indeks < Uprawnienia().size() ? Uprawnienia().at(indeks).left(2).trimmed() : QString();
}

int RekordLeku::IndeksPlatnika(const QString &kod)
{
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
    linie.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    linie.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return Czytaj(NameValueList(linie), dzisiaj);
}

RekordLeku::Odczyt RekordLeku::Czytaj(const NameValueList &r, const QDate &dzisiaj)
{
    Odczyt wynik;
    PozycjaLeku &p = wynik.pozycja;
    p.typ = r.value(QStringLiteral("receptaTyp"));
    p.rodzaj = r.value(QStringLiteral("receptaRodzaj"));
    p.rpwWidoczny = p.RpwMozliwa();
    p.psychotropWidoczny = p.rodzaj == QLatin1String("G");

    p.iloscSubChemT = r.value(kRpwIsc);
    p.jednostka = r.value(kRpwJednostka);
    p.rpw = p.typ == QLatin1String("Rpw");
    p.psychotrop =
        !p.rpw && p.rodzaj == QLatin1String("G") && r.value(QStringLiteral("lek_psychotropowy")) == QLatin1String("T");
    p.wazna365 = r.value(QStringLiteral("recepta365")) == QLatin1String("T");
    p.nieZamieniac = r.value(QStringLiteral("lek_NZ")) == QLatin1String("T");
    const QString zwpapf = r.value(QStringLiteral("receptaZWPAPF"));
    p.rodzajRecepty = zwpapf == QLatin1String("1") ? 1 : zwpapf == QLatin1String("2") ? 2 : 0;

    p.ean = r.value(QStringLiteral("lek_ean"));
    p.nazwa = r.value(QStringLiteral("lek_nazwa"));
    p.postac = r.value(QStringLiteral("lek_postac"));
    p.dawka = r.value(QStringLiteral("lek_dawka"));
    p.opakJedWielkosc = r.value(QStringLiteral("lek_opakowanieWielkoscJednostka"));
    p.opakWielkosc = r.value(QStringLiteral("lek_opakowanieWielkosc"));
    const QString opakowanie = r.value(kOpakowanie);
    if (!opakowanie.isEmpty() && p.opakJedWielkosc.isEmpty()) {
        const PodzialOpakowania podzial = PodzialOpakowania::Podziel(opakowanie);
        p.opakWielkosc = podzial.wielkosc;
        p.opakJedWielkosc = podzial.jednostka;
    }
    p.ilosc = r.value(QStringLiteral("lek_liczba"));
    p.dawkowanie = r.value(QStringLiteral("lek_dawkowanie"));

    p.odplatnosc = r.value(QStringLiteral("lek_odplatnosc"));
    CzytajRefundacje(r, p, wynik.bledneKlucze);
    CzytajDateRealizacji(r, p, dzisiaj, wynik.bledneKlucze);

    p.recepturaIlosc = r.value(QStringLiteral("lek_receptura_ilosc"));
    p.recepturaJednostka = r.value(QStringLiteral("lek_receptura_jednostka"));
    p.recepturaOpakowanie = r.value(QStringLiteral("lek_receptura_opakowanie"));
    p.recepturaOpakowanieIlosc = r.value(QStringLiteral("lek_receptura_opakowanie_ilosc"));
    p.recepturaPodsumuj = r.value(QStringLiteral("lek_receptura_podsumuj"));
    p.informacjaDlaOsobyWydajacej = r.value(QStringLiteral("lek_informacja_dla_osoby_wydajacej"));
    CzytajSkladniki(r, p, wynik.bledneKlucze);
    return wynik;
}

NameValueList RekordLeku::Zapisz(const PozycjaLeku &p)
{
    NameValueList r;
    const bool rpwLubPsychotrop = p.JestRpw() || p.JestPsychotropem();
    r.append(QStringLiteral("receptaTyp"), p.JestRpw() ? QStringLiteral("Rpw") : QStringLiteral("Rp"));
    r.append(QStringLiteral("receptaRodzaj"), p.rodzaj);
    r.append(QStringLiteral("receptaZWPAPF"), QString::number(p.rodzajRecepty));
    r.append(kRpwIsc, rpwLubPsychotrop ? p.iloscSubChemT : QString());
    r.append(kRpwJednostka, rpwLubPsychotrop ? p.jednostka : QString());
    r.append(kDataRealizacji, p.dataRealizacji ? p.data.toString(QStringLiteral("yyyyMMdd")) : QString());
    r.append(QStringLiteral("data_realizacji_display"), p.dataRealizacji ? DataSlownie(p.data) : QString());
    r.append(QStringLiteral("lek_psychotropowy"), TakNie(p.JestPsychotropem()));
    r.append(QStringLiteral("recepta365"), TakNie(p.wazna365));
    r.append(QStringLiteral("lek_NZ"), TakNie(p.NieZamieniacWidoczne() && p.nieZamieniac));
    r.append(QStringLiteral("lek_ean"), p.ean);
    r.append(QStringLiteral("lek_nazwa"), p.nazwa);
    r.append(QStringLiteral("lek_postac"), p.postac);
    r.append(QStringLiteral("lek_dawka"), p.dawka);
    if (!p.opakWielkosc.isEmpty()) {
        r.append(QStringLiteral("lek_opakowanieWielkosc"), p.opakWielkosc);
    }
    if (!p.opakJedWielkosc.isEmpty()) {
        r.append(QStringLiteral("lek_opakowanieWielkoscJednostka"), p.opakJedWielkosc);
    }
    r.append(QStringLiteral("lek_liczba"), p.ilosc);
    r.append(QStringLiteral("lek_dawkowanie"), p.dawkowanie);
    r.append(QStringLiteral("lek_odplatnosc"), p.odplatnosc);
    ZapiszRefundacje(p, r);
    r.append(QStringLiteral("lek_receptura_ilosc"), p.recepturaIlosc);
    r.append(QStringLiteral("lek_receptura_jednostka"), p.recepturaJednostka);
    r.append(QStringLiteral("lek_receptura_opakowanie"), p.recepturaOpakowanie);
    r.append(QStringLiteral("lek_receptura_opakowanie_ilosc"), p.recepturaOpakowanieIlosc);
    r.append(QStringLiteral("lek_receptura_podsumuj"), p.recepturaPodsumuj);
    r.append(QStringLiteral("lek_informacja_dla_osoby_wydajacej"), p.informacjaDlaOsobyWydajacej);
    r.append(kRecepturaLiczba, QString::number(p.skladniki.size()));
    for (int i = 0; i < p.skladniki.size(); ++i) {
        const PozycjaLeku::Skladnik &s = p.skladniki.at(i);
        r.append(KluczSkladnika(i + 1, "nazwa"), s.nazwa);
        r.append(KluczSkladnika(i + 1, "uwaga"), s.uwaga);
        r.append(KluczSkladnika(i + 1, "ilosc"), s.ilosc);
        r.append(KluczSkladnika(i + 1, "jednostka"), s.jednostka);
        r.append(KluczSkladnika(i + 1, "id"), s.id);
    }
    return r;
}

bool RekordLeku::JestLiczbaOpakowan(const QString &tekst)
{
    static const QRegularExpression kLiczba(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
    static const QRegularExpression kNiezerowa(QStringLiteral("[1-9]"));
    return kLiczba.match(tekst).hasMatch() && kNiezerowa.match(tekst).hasMatch();
}
