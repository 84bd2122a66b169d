/*
 * Builds the content of a booklet cover from a set's data: the fixed rows of the HTML block and
 * the list of prints that go below it. Set values are HTML-escaped before they join the cover's
 * own tags. Rows the block leaves empty print nothing.
 */
#include "blanks/OkladkaBloczka.h"

#include "blanks/RysowanieBlankietu.h"
#include "data/DaneRecepty.h"

namespace OkladkaBloczka {

namespace {

// The number part appears only when the booklet number is positive, with "/count" added only when
// the count is positive too. For example, booklet 3 of 10 gives "Nr bloczka: 3/10", while booklet
// number 0 leaves only the kind.
QString Tytul(const _DaneRecepty &d)
{
    QString nr;
    if (d.nr_bloczka > 0) {
        nr = QStringLiteral("Nr bloczka: ") + QString::number(d.nr_bloczka);
        if (d.liczba_bloczkow > 0)
            nr += QLatin1Char('/') + QString::number(d.liczba_bloczkow);
    }
    // A zero recepty_puste marks the booklet as coded and any other value as uncoded, the same
    // test that chooses the steps below the block.
    const QString rodzaj = d.recepty_puste == 0 ? QStringLiteral("kodowanych") : QStringLiteral("niekodowanych");
    return QStringLiteral("<b>Bloczek recept ") + rodzaj + QStringLiteral(". ") + nr + QStringLiteral("</b>");
}

QString Swiadczeniodawca(const _DaneRecepty &d, bool centruj, const QColor &kolor)
{
    QString tekst = d.sw_nazwa.toHtmlEscaped();
    // All six address lines follow the name, each on its own line, with empty ones included.
    for (const QString *linia : {&d.sw_linia1, &d.sw_linia2, &d.sw_linia3, &d.sw_linia4, &d.sw_linia5, &d.sw_linia6})
        tekst += QStringLiteral("<BR>") + linia->toHtmlEscaped();
    const QString akapit = centruj ? QStringLiteral("<p align=\"center\">") : QStringLiteral("<p align=\"left\">");
    return RysowanieBlankietu::TekstHTMLWKolorze(akapit + tekst + QStringLiteral("</p>"), kolor);
}

QString LekarzOkladki(const _DaneRecepty &d, const QColor &kolor)
{
    using RysowanieBlankietu::TekstHTMLWKolorze;
    // Trimming drops the trailing space when the PWZ number or phone is empty, so only the label
    // remains.
    const QString pwz = (QStringLiteral("Numer PWZ: ") + d.lek_pwz).trimmed();
    const QString telefon = (QStringLiteral("Numer telefonu:  ") + d.lek_telefon).trimmed();
    return TekstHTMLWKolorze(d.lek_nazwa.toHtmlEscaped() + QStringLiteral("<BR><BR>") + d.lek_spec.toHtmlEscaped(),
                             kolor)
           + QStringLiteral("<BR><BR>") + TekstHTMLWKolorze(pwz.toHtmlEscaped(), kolor) + QStringLiteral("<BR>")
           + TekstHTMLWKolorze(telefon.toHtmlEscaped(), kolor);
}

Krok KrokTekstu(int przed, const QString &html, int punkty = 12, int po = 0)
{
    Krok k;
    k.przed = przed;
    k.html = html;
    k.punkty = punkty;
    k.po = po;
    return k;
}

Krok KrokKodu(const QString &kod, int po)
{
    Krok k;
    // Every barcode starts two rows below the previous print.
    k.przed = 2;
    k.kod = kod;
    k.po = po;
    return k;
}

} // namespace

QStringList Wiersze(const _DaneRecepty &d, bool centruj, const QColor &kolorSw, const QColor &kolorLekarz)
{
    // Every row except 0, 2, 4, 16 and 18 stays an empty string.
    QStringList wiersze(LiczbaWierszy);
    wiersze[0] = Tytul(d);
    wiersze[2] = QStringLiteral("<b>Świadczeniodawca</b>");
    wiersze[4] = Swiadczeniodawca(d, centruj, kolorSw);
    wiersze[16] = QStringLiteral("<B>Recepty przeznaczone dla:</B>");
    wiersze[18] = LekarzOkladki(d, kolorLekarz);
    return wiersze;
}

QList<Krok> Kroki(const _DaneRecepty &d)
{
    QList<Krok> kroki;
    const QString liczba = d.liczba_w_bloczku.toHtmlEscaped();
    if (d.recepty_puste == 0) {
        kroki << KrokTekstu(0, QStringLiteral("<B>Zakres numerów recept</B>"));
        kroki << KrokTekstu(1, QStringLiteral("(liczba sztuk: ") + liczba + QStringLiteral(")"));
        kroki << KrokTekstu(2, QStringLiteral("Początkowy numer recepty"));
        kroki << KrokKodu(d.numer_blankietu, 4);
        kroki << KrokTekstu(0, QStringLiteral("Końcowy numer recepty"));
        // When the last number is empty, its barcode step adds no gap after it.
        kroki << KrokKodu(d.numer_ostatni, d.numer_ostatni.isEmpty() ? 0 : 4);
    } else {
        kroki << KrokTekstu(1, QStringLiteral("<B>Liczba recept niekodowanych</B>: ") + liczba, 12, 4);
    }
    if (d.pokwitowanie) {
        kroki << KrokTekstu(1, QStringLiteral("<B>Pokwitowanie odbioru recept</B>"));
        kroki << KrokTekstu(3, QStringLiteral("Data odbioru: . . . . . . . . . . . . . . . . . . . . ."));
        // Seventy dots make the line for the receiver's name and signature.
        kroki << KrokTekstu(3, QString(70, QLatin1Char('.')));
        kroki << KrokTekstu(1, QStringLiteral("        (imię i nazwisko oraz podpis osoby odbierającej)"), 10);
    }
    return kroki;
}

} // namespace OkladkaBloczka
