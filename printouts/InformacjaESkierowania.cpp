/*
 * Draws the patient's information sheet for one e-referral group of the global gEReceptyLista onto
 * a QPainter. The referral's data comes from the opis of the group's first position, read as a
 * name-value list, and the issuer's data from wystawca.ereceptadane. Arkusz holds the sheet's
 * origin, width, scale and base styles, and provides label, wrapped-value, fixed-row and rule
 * helpers. DrukujInformacjeESkierowania draws top-down with a running y, and each wrapped value
 * pushes later content down. The order is: head with barcode, recipient and access code, patient,
 * issuer, content sections, issuing person, and a declaration box. The other helpers turn record
 * fields into single lines or multi-line blocks.
 */
#include "printouts/InformacjaESkierowania.h"

#include "common/NameValueList.h"
#include "common/PlikiWymiany.h"
#include "data/Globals.h"
#include "data/eReceptyLista.h"
#include "printouts/FormularzRecepty.h"
#include "printouts/KodKreskowy.h"
#include "printouts/RysowanieElementow.h"
#include "printouts/WierszeArkusza.h"

#include <QPainter>

#include <cmath>

namespace {

namespace Z = PlikiWymiany::Zapytanie;

// CRLF serves both as the temporary break inside Przygotuj and as the line separator of the issuer
// block.
const QString kKoniecWiersza = QStringLiteral("\r\n");

// A record's free text on one line: "#$#" breaks become zlacznik.
QString Przygotuj(const NameValueList &zapis, const QString &klucz, const QString &zlacznik)
{
    // The text is trimmed, "#$#" becomes CRLF, and it is trimmed again so breaks at either end
    // drop off; then every CRLF, including any already in the record, becomes zlacznik. Example:
    // "a#$#b#$#" with " " gives "a b".
    QString tekst = zapis.value(klucz).trimmed();
    tekst.replace(QStringLiteral("#$#"), kKoniecWiersza);
    tekst = tekst.trimmed();
    tekst.replace(kKoniecWiersza, zlacznik);
    return tekst.trimmed();
}

QString Odbiorca(const NameValueList &zapis)
{
    // Code is split at its first blank: the part before it is the code and the rest is the name,
    // shown as "name (code)". Example: "ABC Poradnia" gives "Poradnia (ABC)"; text with no blank
    // gives the whole trimmed text followed by " ()".
    const QString code = zapis.value(Z::Code);
    const qsizetype spacja = code.indexOf(QLatin1Char(' '));
    const QString kod = spacja < 0 ? QString() : code.left(spacja).trimmed();
    const QString nazwa = spacja < 0 ? code.trimmed() : code.mid(spacja + 1).trimmed();
    return nazwa + QStringLiteral(" (") + kod + QLatin1Char(')');
}

QString LiniaPesel(const _PacjentInfo &pacjent)
{
    // Birth date and sex are added only when there is no PESEL. Sex "F" becomes "K", "M" stays,
    // and anything else gives an empty value.
    QString linia = PolaczZSeparatorem(QString(), QStringLiteral(", "), QStringLiteral("PESEL: "), pacjent.pesel);
    if (pacjent.pesel.isEmpty()) {
        linia = PolaczZSeparatorem(linia, QStringLiteral(", "), QStringLiteral("ur. "), pacjent.data_ur);
        const QString plec = pacjent.plec == QLatin1String("F")   ? QStringLiteral("K")
                             : pacjent.plec == QLatin1String("M") ? QStringLiteral("M")
                                                                  : QString();
        linia = PolaczZSeparatorem(linia, QStringLiteral(", "), QStringLiteral("płeć. "), plec);
    }
    return linia;
}

// Dolacz is PolaczZSeparatorem with no prefix.
QString Dolacz(const QString &tekst, const QString &separator, const QString &wartosc)
{
    return PolaczZSeparatorem(tekst, separator, QString(), wartosc);
}

QString Adres(const QString &ulica, const QString &dom, const QString &lokal, const QString &kod, const QString &miasto)
{
    // Street, house and flat are joined with blanks, as are postcode and town; the two parts are
    // then joined with ", ".
    const QString linia = Dolacz(
        Dolacz(Dolacz(QString(), QStringLiteral(" "), ulica), QStringLiteral(" "), dom), QStringLiteral(" "), lokal);
    const QString miejscowosc = Dolacz(Dolacz(QString(), QStringLiteral(" "), kod), QStringLiteral(" "), miasto);
    return Dolacz(linia, QStringLiteral(", "), miejscowosc);
}

QString WpisDoRejestru(const NameValueList &e)
{
    const QString izba = e.value(Z::izba_praktyki);
    const qsizetype w = izba.indexOf(QStringLiteral(" w "));
    // The seat runs from " w " to the end and is trimmed. Without " w ", the whole izba text is
    // used.
    const QString siedziba = (w < 0 ? izba : izba.mid(w)).trimmed();
    // The register prefix depends only on whether izba starts with "2.4". The book number and its
    // sequence number follow, joined by "-".
    return (izba.startsWith(QStringLiteral("2.4")) ? QStringLiteral("Wpis OIL ") : QStringLiteral("Wpis OIPIP "))
           + siedziba + QLatin1Char(' ') + e.value(Z::nrKsiegiRejestrowej) + QLatin1Char('-')
           + e.value(Z::nrKsiegiRejestrowejNumer);
}

QString WystawcaSkierowania(const NameValueList &e)
{
    // Type 1 reads the practice fields. Types 2 and 3 read the entity fields, with the entity name
    // and its unit on two lines. Any other type leaves all five parts empty.
    const QString typ = e.value(Z::TypWystawcyDokumentu);
    auto v = [&](QLatin1String klucz) { return e.value(klucz); };
    QString nazwa, wpis, regon, telefon, adres;
    if (typ == QLatin1String("1")) {
        nazwa = v(Z::nazwa_praktyki);
        wpis = WpisDoRejestru(e);
        regon = v(Z::numerRegon_praktyki);
        telefon = v(Z::tel_praktyki);
        adres = Adres(v(Z::ulica_praktyki_miejsce_pracy),
                      v(Z::numerDomu_praktyki_miejsce_pracy),
                      v(Z::numerLokalu_praktyki_miejsce_pracy),
                      v(Z::kod_pocztowy_praktyki_miejsce_pracy),
                      v(Z::miasto_praktyki_miejsce_pracy));
    } else if (typ == QLatin1String("2") || typ == QLatin1String("3")) {
        nazwa = v(Z::nazwa_podmiotu) + kKoniecWiersza + v(Z::nazwa_podmiotu_jedn_komorka);
        wpis = QStringLiteral("cz. I-VII sys. kod. res. ") + v(Z::idPodmiotuExt) + QLatin1Char('-')
               + v(Z::nrKsiegiRejestrowejNumer);
        regon = v(Z::regon14_podmiotu);
        telefon = v(Z::tel_podmiotu);
        adres = Adres(v(Z::ulica_podmiotu),
                      v(Z::numerDomu_podmiotu),
                      v(Z::numerLokalu_podmiotu),
                      v(Z::kod_pocztowy_podmiotu),
                      v(Z::miasto_podmiotu));
    }
    // The block's order is name, register entry, REGON, phone, address, then the NFZ contract,
    // joined by CRLF. Wartosc wraps it as one value.
    QString tekst = nazwa;
    tekst = PolaczZSeparatorem(tekst, kKoniecWiersza, QString(), wpis);
    tekst = PolaczZSeparatorem(tekst, kKoniecWiersza, QStringLiteral("REGON: "), regon);
    tekst = PolaczZSeparatorem(tekst, kKoniecWiersza, QStringLiteral("tel: "), telefon);
    tekst = PolaczZSeparatorem(tekst, kKoniecWiersza, QString(), adres);
    return PolaczZSeparatorem(tekst, kKoniecWiersza, QStringLiteral("Umowa NFZ: "), v(Z::refundacja_umowa_skierowanie));
}

// Side codes "1" to "3" add a side suffix to a diagnosis; any other code adds nothing.
QString Strona(const QString &strona)
{
    if (strona == QLatin1String("1")) {
        return QStringLiteral(" - strona: Lewa");
    }
    if (strona == QLatin1String("2")) {
        return QStringLiteral(" - strona: Prawa");
    }
    if (strona == QLatin1String("3")) {
        return QStringLiteral(" - strona: Lewa i prawa");
    }
    return QString();
}

QString Rozpoznania(const NameValueList &zapis)
{
    QString r1 = zapis.value(Z::Rozpoznanie1);
    QString r2 = zapis.value(Z::Rozpoznanie2);
    // Each diagnosis gets its side suffix only when the diagnosis itself is not empty.
    if (!r1.isEmpty()) {
        r1 += Strona(zapis.value(Z::Rozpoznanie1Strona));
    }
    if (!r2.isEmpty()) {
        r2 += Strona(zapis.value(Z::Rozpoznanie2Strona));
    }
    return PolaczZSeparatorem(r1, QString(), QStringLiteral(", "), r2);
}

// Positions and styles of one sheet while it is drawn top to bottom.
struct Arkusz {
    // X and Y are the sheet's top-left corner, W its width in pixels, and u pixels per millimetre.
    // cialo is the base text style, which each helper copies before setting Bold.
    QPainter &p;
    double X, Y, W, u;
    _ReceptaParamItem cialo;
    _ReceptaParamSet linie;

    // Draws at the sheet's left edge across its full width. The callers here ignore the returned
    // value.
    double Etykieta(double y, const QString &tekst, bool pogrubiona)
    {
        _ReceptaParamItem styl = cialo;
        styl.Bold = pogrubiona;
        return RysujElementZestawu(p, X, y, W, true, styl, u, tekst, false);
    }
    // A value that may run long, wrapped; returns its bottom.
    double Wartosc(double y, double kolumnaMm, const QString &tekst, bool pogrubiona)
    {
        _ReceptaParamItem styl = cialo;
        styl.Bold = pogrubiona;
        // The value column starts kolumnaMm millimetres from the left edge and runs to the sheet's
        // right edge.
        return RysujZawinietyArkusza(p, X + kolumnaMm * u, y, W - kolumnaMm * u, styl, u, tekst);
    }
    // A value of a row of the body's step; returns the next row's top.
    double Wiersz(double y, double kolumnaMm, const QString &tekst)
    {
        // Each row steps at least cialo.Height + 1 mm.
        return RysujWierszArkusza(p, X + kolumnaMm * u, y, W - kolumnaMm * u, cialo, u, tekst, (cialo.Height + 1) * u);
    }
    // This is a rule of kind 1, inset 2 mm from both sides.
    void Linia(double y) { RysujLinieZestawu(p, linie, X + 2 * u, y, X + W - 2 * u, y, 1, u); }
};

} // namespace

void DrukujInformacjeESkierowania(const _ReceptaInfo &info, QPainter &p, const RysunekInformacji &r)
{
    // The check comes before any access to the list.
    if (r.grupa < 0 || r.grupa >= gEReceptyLista.LiczbaGrup()) {
        return;
    }
    const eReceptaDane &g = gEReceptyLista.Grupa(r.grupa);
    // An empty group gives an empty record, so every value read from it is empty.
    const NameValueList zapis(gEReceptyLista.LiczbaPozycji(r.grupa) > 0 ? gEReceptyLista.Pozycja(r.grupa, 0).opis
                                                                        : QString());
    const NameValueList e(info.wystawca.ereceptadane);
    const _ReceptyWymiary &wym = info.wymiary;
    const double u = r.pikseliNaMm * r.zoom;
    const QPointF poczatek = PoczatekFormularza(wym, r);
    const double X = poczatek.x();
    const double Y = poczatek.y();
    const double W = std::trunc(wym.cRecSzerokosc * u);
    const double H = std::trunc(wym.cRecWysokosc * u);

    RysujRamkeFormularza(p, X, Y, W, H, r.ramka, r.slot, std::trunc(6 * u), 2);

    // cialo and linie start from their defaults; the dashed-line settings are filled in only just
    // before the signature line.
    Arkusz a{p, X, Y, W, u, {}, {}};
    a.cialo.FontSize = 4;
    a.linie.CiagaKolor = 0;
    a.linie.CiagaPrzerywana = 0.5;

    // Head.
    _ReceptaParamItem tytul;
    tytul.FontSize = 4;
    tytul.Align = 1;
    RysujElementZestawu(
        p, X, Y + 1 * u, W, true, tytul, u, QStringLiteral("Informacja o skierowaniu elektronicznym"), false);
    a.Linia(Y + 6 * u);
    tytul.Align = 0;
    // The label sits on the left and a fixed identifier is right-aligned on the same row.
    RysujElementZestawu(p, X, Y + 7 * u, W, true, tytul, u, QStringLiteral("ID z.w."), false);
    tytul.Align = 2;
    RysujElementZestawu(
        p, X, Y + 7 * u, W, true, tytul, u, QStringLiteral("2.16.840.1.113883.3.4424.7.4.2 432231"), false);
    _ReceptaParamItem pasy;
    pasy.Align = 1;
    pasy.MarginY = 0;
    pasy.Height = 6;
    _ReceptaParamItem podpisPasow;
    podpisPasow.FontSize = 3;
    podpisPasow.Align = 1;
    podpisPasow.MarginY = 0;
    // The group key serves as both the bar data and the caption, at 21 mm from the top.
    RysujKodKreskowy(p, X, Y + 21 * u, W, pasy, podpisPasow, u, g.klucz, g.klucz);

    // The referral.
    double y = Y + 24 * u;
    a.Etykieta(y, QStringLiteral("Skierowanie do"), true);
    // Head values wrap in a column 27 mm from the left, each followed by a 1 mm gap.
    y = a.Wartosc(y, 27, Odbiorca(zapis), true) + 1 * u;
    // The priority row appears only when Pilne is exactly "Tak".
    if (zapis.value(Z::Pilne) == QLatin1String("Tak")) {
        a.Etykieta(y, QStringLiteral("Priorytet"), false);
        y = a.Wartosc(y, 27, QStringLiteral("przypadek pilny"), false) + 1 * u;
    }
    // From here on, body rows are 3 mm high with no margin. wiersz (4 mm) is the step used for
    // blank rows and after labels.
    a.cialo.MarginY = 0;
    a.cialo.Height = 3;
    const double wiersz = (a.cialo.Height + 1) * u;
    a.Etykieta(y, QStringLiteral("Kod dostępowy"), true);
    // Only the first four characters of the pin are printed.
    y = a.Wiersz(y, 27, g.pin.left(4));
    a.Etykieta(y, QStringLiteral("Wystawiono"), true);
    y = a.Wiersz(y, 27, g.dataWyswietlana) + 1 * u;
    a.Linia(y);
    y += 1 * u;

    // Patient; a line too long wraps and moves the rows below it down.
    const _PacjentInfo &pacjent = info.pacjent;
    a.Etykieta(y, QStringLiteral("Pacjent"), true);
    y = a.Wiersz(y, 20, pacjent.imie + QLatin1Char(' ') + pacjent.nazwisko);
    // The PESEL line is drawn only when pokazPesel is set and the line has text.
    if (r.pokazPesel && !LiniaPesel(pacjent).isEmpty()) {
        y = a.Wiersz(y, 20, LiniaPesel(pacjent));
    }
    if (info.ShowPacjentaTelefon) {
        // A blank phone still takes a row, so the rows below stay in the same place.
        y = pacjent.telefon.trimmed().isEmpty() ? y + wiersz
                                                : a.Wiersz(y, 20, QStringLiteral("tel. ") + pacjent.telefon);
    }
    if (info.ShowPacjentaAdres) {
        // Each address line is drawn only when it has text; an empty one takes no row.
        for (const QString &linia : {pacjent.UlicaINumer(), pacjent.KodIMiejscowosc()}) {
            if (!linia.isEmpty()) {
                y = a.Wiersz(y, 20, linia);
            }
        }
    }
    y += 1 * u;

    // Issuer.
    a.Etykieta(y, QStringLiteral("Wystawca:"), true);
    // The issuer block wraps in a column 20 mm from the left.
    y = a.Wartosc(y, 20, WystawcaSkierowania(e), false) + 1 * u;
    a.Linia(y);
    y += 1 * u;

    // Content.
    auto sekcja = [&](const QString &etykieta, const QString &wartosc) {
        if (!etykieta.isEmpty()) {
            a.Etykieta(y, etykieta, true);
            y += wiersz + 1 * u;
        }
        y = a.Wartosc(y, 2, wartosc, false) + 1 * u;
    };
    // The free text is drawn as one line, without a label, and only when it is non-empty.
    const QString tresc = Przygotuj(zapis, Z::Tresc, QStringLiteral(" "));
    if (!tresc.isEmpty()) {
        sekcja(QString(), tresc);
    }
    // This section is always drawn, even when there are no diagnoses.
    sekcja(QStringLiteral("Rozpoznania"), Rozpoznania(zapis));
    // The first two sections are always allowed; the last three follow the info flags. Only the
    // tests list is joined with ", ", and the others with a blank.
    const struct {
        const char *etykieta;
        QLatin1String klucz;
        bool pokaz;
        const char *zlacznik;
    } dalsze[] = {
        {"Badania do wykonania:", Z::Badania, true, ", "},
        {"Uzasadnienie:", Z::CelPorady, true, " "},
        {"Badania dotychczas wykonane:", Z::BadaniaWykonane, info.ShowBadaniaWykonane, " "},
        {"Aktualne wyniki badań:", Z::WynikiBadan, info.ShowWynikiBadan, " "},
        {"Załączniki:", Z::Zalaczniki, info.ShowZalaczniki, " "},
    };
    for (const auto &d : dalsze) {
        const QString wartosc = Przygotuj(zapis, d.klucz, QLatin1String(d.zlacznik));
        // A section needs both its flag and a non-empty value.
        if (d.pokaz && !wartosc.isEmpty()) {
            sekcja(QString::fromUtf8(d.etykieta), wartosc);
        }
    }
    y += 1 * u;
    a.Linia(y);
    y += 1 * u;

    // Issuing person, wrapped inside the sheet as the sections above it.
    a.Etykieta(y, QStringLiteral("Osoba wystawiająca:"), false);
    y += wiersz + 1 * u;
    // The first names are trimmed together, then the surname and " NPWZ " with the number.
    const QString osoba = (e.value(Z::imie1Pracownik) + QLatin1Char(' ') + e.value(Z::imie2Pracownik)).trimmed()
                          + QLatin1Char(' ') + e.value(Z::nazwiskoPracownik) + QStringLiteral(" NPWZ ")
                          + e.value(Z::idPracownikaExt);
    y = a.Wartosc(y, 2, osoba, false) + 1 * u;

    // Declaration box.
    const double t = y + 3 * u;
    _ReceptaParamItem deklaracja;
    deklaracja.FontSize = 2.5;
    deklaracja.Align = 1;
    RysujElementZestawu(p,
                        X,
                        t + 2 * u,
                        W,
                        true,
                        deklaracja,
                        u,
                        QStringLiteral("Oświadczam, że nie realizowałem/am wcześniej w/w skierowania."),
                        false);
    // These dashed settings take effect only for the kind 2 line drawn next.
    a.linie.PrzerywanaKolor = 0;
    a.linie.PrzerywanaGrubosc = 0.1;
    a.linie.PrzerywanaSpace = 0.5;
    a.linie.PrzerywanaUkryj = false;
    RysujLinieZestawu(p, a.linie, X + 6 * u, t + 11 * u, X + W - 6 * u, t + 11 * u, 2, u);
    RysujElementZestawu(p, X, t + 12 * u, W, true, deklaracja, u, QStringLiteral("podpis osoby wystawiającej"), false);
    // Changed before the box is drawn, so the four box sides use 0.1.
    a.linie.CiagaPrzerywana = 0.1;
    const double lewa = X + 4 * u;
    const double prawa = X + W - 4 * u;
    // The box's bottom edge is 14 mm plus the caption's font size below t: with size 2.5, that is
    // t + 16.5 mm. Its sides are inset 4 mm.
    const double dol = t + (14 + deklaracja.FontSize) * u;
    RysujLinieZestawu(p, a.linie, lewa, t, prawa, t, 3, u);
    RysujLinieZestawu(p, a.linie, lewa, dol, prawa, dol, 3, u);
    RysujLinieZestawu(p, a.linie, lewa, t, lewa, dol, 3, u);
    RysujLinieZestawu(p, a.linie, prawa, t, prawa, dol, 3, u);
}
