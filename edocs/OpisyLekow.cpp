/*
 * Turns one drug record into description lines and joins them into one text. OpisLeku picks the
 * path by the record's kind: kind "R" goes through linieReceptury, any other kind through
 * linieLeku. Both paths end with the dosage and payment lines from liniePlatnosci. The printout
 * adds a refund note and a confirmed-substance line, and zlacz joins the lines in the multi-line
 * or one-line form.
 */
#include "edocs/OpisyLekow.h"

#include "common/NameValueList.h"
#include "common/PlikiWymiany.h"

namespace {

namespace D = PlikiWymiany::Dokument;

// The multi-line form ends every line with this and adds one more after the last line. The
// one-line form ends once with it.
const QString kKoniecLiniiOpisu = QStringLiteral("\r\n");

// A payment code other than the five listed, including an empty one, gets no note.
QString notkaOdplatnosci(const QString &odplatnosc)
{
    if (odplatnosc == QLatin1String("B"))
        return QStringLiteral(" (bezpłatne)");
    if (odplatnosc == QLatin1String("R"))
        return QStringLiteral(" (ryczałt)");
    if (odplatnosc == QLatin1String("30%"))
        return QStringLiteral(" (30% limitu)");
    if (odplatnosc == QLatin1String("50%"))
        return QStringLiteral(" (50% limitu)");
    if (odplatnosc == QLatin1String("100%"))
        return QStringLiteral(" (pełnopłatne)");
    return QString();
}

// An empty value falls back to the given default, so the recipe line always has a count and a
// container.
QString wartoscLubDomyslna(const NameValueList &lek, QLatin1String klucz, const QString &domyslna)
{
    const QString wartosc = lek.value(klucz);
    return wartosc.isEmpty() ? domyslna : wartosc;
}

// The Latin part before a " - " of a name that has text on both sides, with its quantity.
QString liniaSkladnika(const NameValueList &lek, int i)
{
    const QString nazwa = lek.value(D::kluczSkladnika(i, D::Skladnik::nazwa));
    // The split is at the first hyphen, with or without blanks around it. For example, "Acidum
    // boricum - kwas borowy" with quantity "3" and unit "g" gives "Acidum boricum 3 g". A name
    // like "-x" keeps its whole trimmed text.
    const qsizetype myslnik = nazwa.indexOf(QLatin1Char('-'));
    QString linia = nazwa.trimmed();
    if (myslnik >= 0 && !nazwa.left(myslnik).trimmed().isEmpty() && !nazwa.mid(myslnik + 1).trimmed().isEmpty())
        linia = nazwa.left(myslnik).trimmed();
    const QString ilosc = lek.value(D::kluczSkladnika(i, D::Skladnik::ilosc));
    if (!ilosc.isEmpty())
        linia += QLatin1Char(' ') + ilosc + QLatin1Char(' ') + lek.value(D::kluczSkladnika(i, D::Skladnik::jednostka));
    // The trim drops the trailing blank left when a quantity has no unit.
    return linia.trimmed();
}

void liniePlatnosci(const NameValueList &lek, const QString &notka, QStringList &linie)
{
    // The dosage line is added only when a dosage is set. The payment line is always added, even
    // when the payment code is empty.
    OpisyLekow::DodajLinie(linie, lek.value(D::lek_dawkowanie), QStringLiteral("D.S. "));
    linie << QStringLiteral("Odpłatność: ") + lek.value(D::lek_odplatnosc) + notka;
}

void linieReceptury(const NameValueList &lek, const QString &nz, const QString &notka, bool skladniki,
                    QStringList &linie)
{
    linie << lek.value(D::lek_nazwa).trimmed() + nz;
    // With no container count or container set, this reads e.g. "1 x pojemnik zaw. po 100 g".
    linie << wartoscLubDomyslna(lek, D::lek_receptura_opakowanie_ilosc, QStringLiteral("1"))
                 + QStringLiteral(" x ")
                 + wartoscLubDomyslna(lek, D::lek_receptura_opakowanie, QStringLiteral("pojemnik"))
                 + QStringLiteral(" zaw. po ") + lek.value(D::lek_receptura_ilosc) + QLatin1Char(' ')
                 + lek.value(D::lek_receptura_jednostka);
    liniePlatnosci(lek, notka, linie);
    if (!skladniki)
        return;
    linie << QStringLiteral("/*");
    const int liczba = lek.value(D::lek_receptura_liczba).trimmed().toInt();
    for (int i = 1; i <= liczba; ++i)
        linie << liniaSkladnika(lek, i);
    linie << QStringLiteral("*/");
}

void linieLeku(const NameValueList &lek, const QString &rodzaj, const QString &nz, const QString &notka,
               QStringList &linie)
{
    // Only these kinds get a name-and-dose line and a form line. The NZ mark goes only on kind
    // "G". Other kinds start at the package line.
    if (rodzaj == QLatin1String("G") || rodzaj == QLatin1String("S") || rodzaj == QLatin1String("W")) {
        QString nazwa =
            (lek.value(D::lek_nazwa) + QLatin1Char(' ') + lek.value(D::lek_dawka))
                .trimmed();
        if (rodzaj == QLatin1String("G"))
            nazwa += nz;
        linie << nazwa;
        OpisyLekow::DodajLinie(linie, lek.value(D::lek_postac), QString());
    }
    // A size without a unit reads "op. po 20", with no blank left after it.
    const QString opakowanie = lek.value(D::lek_opakowanie);
    const QString wielkosc = (lek.value(D::lek_opakowanieWielkosc) + QLatin1Char(' ')
                              + lek.value(D::lek_opakowanieWielkoscJednostka))
                                 .trimmed();
    // A package text, when present, is used instead of the size.
    linie << lek.value(D::lek_liczba) + QStringLiteral(" op. po ")
                 + (opakowanie.isEmpty() ? wielkosc : opakowanie);
    liniePlatnosci(lek, notka, linie);
}

QString zlacz(const QStringList &linie, bool jednaLinia)
{
    // Blank lines are kept here. For example, ["A","B"] gives "A\r\nB\r\n\r\n".
    if (!jednaLinia)
        return linie.join(kKoniecLiniiOpisu) + kKoniecLiniiOpisu + kKoniecLiniiOpisu;
    // The one-line form drops blank lines. For example, ["A"," ","B"] gives "A, B\r\n".
    QStringList niepuste;
    for (const QString &linia : linie)
        if (!linia.trimmed().isEmpty())
            niepuste << linia;
    return niepuste.join(QStringLiteral(", ")) + kKoniecLiniiOpisu;
}

} // namespace

QString OpisyLekow::OpisLeku(const NameValueList &lek, bool jednaLinia, bool bezSkladnikow, bool wydruk)
{
    const QString notka = wydruk ? notkaOdplatnosci(lek.value(D::lek_odplatnosc)) : QString();
    // The NZ mark needs the flag to be exactly "T".
    const QString nz = lek.value(D::lek_NZ) == QLatin1String("T") ? QStringLiteral(" NZ") : QString();
    const QString rodzaj = lek.value(D::receptaRodzaj);
    QStringList linie;
    // Ingredients are listed only in the multi-line form without bezSkladnikow.
    if (rodzaj == QLatin1String("R"))
        linieReceptury(lek, nz, notka, !jednaLinia && !bezSkladnikow, linie);
    else
        linieLeku(lek, rodzaj, nz, notka, linie);
    if (wydruk) {
        // The trim leaves an empty value when both parts are empty, so the line is skipped.
        const QString isc = (lek.value(D::receptaRpwISC) + QLatin1Char(' ')
                             + lek.value(D::receptaRpwJednostka))
                                .trimmed();
        DodajLinie(linie, isc, QStringLiteral("Potwierdzenie ilości substancji czynnej: "));
    }
    return zlacz(linie, jednaLinia);
}

void OpisyLekow::DodajLinie(QStringList &linie, const QString &wartosc, const QString &etykieta)
{
    // The test is not trimmed, so a value of blanks is still added.
    if (!wartosc.isEmpty())
        linie << etykieta + wartosc;
}
