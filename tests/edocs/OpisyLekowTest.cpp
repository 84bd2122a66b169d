/*
 * Checks the text descriptions of prescription lines and the table of remote results kept per line
 * number. Each table row parses a newline-separated key=value record into a NameValueList. It
 * passes that list to OpisLeku with three flags: one line, without ingredients, and for print. The
 * result is compared character for character, including the CRLF endings. The other tests check
 * that DodajLinie adds a line only when there is a value, and how DodajDaneLek and UsunDaneLek
 * treat a key that is added or removed twice.
 */
#include "edocs/OpisyLekow.h"
#include "common/NameValueList.h"
#include "edocs/WynikiZdalne.h"

#include <gtest/gtest.h>

namespace {

// NameValueList does the parsing from text, so the description functions see only the parsed pairs
// and never the raw record.
NameValueList lekOpisu(const QString &tekst)
{
    return NameValueList(tekst);
}

// A ready-made drug record (kind G). With several lines, each part becomes its own CRLF line and
// the description ends with an empty line. With one line, the parts are joined by ", " and a
// single CRLF ends the text.
const QString kGotowy = QStringLiteral("receptaRodzaj=G\nlek_nazwa=Apap\nlek_dawka=500 mg\nlek_postac=tabletki\n"
                                       "lek_liczba=1\nlek_opakowanieWielkosc=10\n"
                                       "lek_opakowanieWielkoscJednostka=szt.\nlek_odplatnosc=100%");

const QString kReceptura =
    QStringLiteral("receptaRodzaj=R\nlek_nazwa= Maść \nlek_NZ=T\nlek_receptura_ilosc=50\nlek_receptura_jednostka=g\n"
                   "lek_dawkowanie=2 x dziennie\nlek_odplatnosc=R\nlek_receptura_liczba=3\n"
                   "lek_receptura_sub_1_nazwa=Acidum X - Kwas X\nlek_receptura_sub_1_ilosc=10\n"
                   "lek_receptura_sub_1_jednostka=g\nlek_receptura_sub_2_nazwa=Vaselinum\n"
                   "lek_receptura_sub_3_nazwa=-Aqua \nlek_receptura_sub_3_ilosc=5\nlek_receptura_sub_3_jednostka=ml");

} // namespace

// The print flag adds the explanation of the payment level, e.g. "100%" becomes "100%
// (pełnopłatne)" and "R" becomes "R (ryczałt)". Without it only the code is printed.
TEST(OpisyLekow, DescriptionsOfTheThreeUses)
{
    // The fields follow OpisLeku's parameters: the record, then the one-line, without-ingredients
    // and print flags, then the exact expected text.
    const struct {
        QString tekst;
        bool jednaLinia, bezSkladnikow, wydruk;
        QString opis;
    } przypadki[] = {
        {kGotowy,
         false,
         false,
         false,
         QStringLiteral("Apap 500 mg\r\ntabletki\r\n1 op. po 10 szt.\r\nOdpłatność: 100%\r\n\r\n")},
        {kGotowy, true, false, false, QStringLiteral("Apap 500 mg, tabletki, 1 op. po 10 szt., Odpłatność: 100%\r\n")},
        {kGotowy,
         false,
         true,
         true,
         QStringLiteral("Apap 500 mg\r\ntabletki\r\n1 op. po 10 szt.\r\nOdpłatność: 100% (pełnopłatne)\r\n\r\n")},
        {kGotowy + QStringLiteral("\nlek_NZ=T\nlek_opakowanie=30 kaps.\nlek_dawkowanie=1 x 1\nlek_odplatnosc=B"),
         false,
         true,
         true,
         QStringLiteral("Apap 500 mg NZ\r\ntabletki\r\n1 op. po 30 kaps.\r\nD.S. 1 x 1\r\n"
                        "Odpłatność: 100% (pełnopłatne)\r\n\r\n")},
        {QStringLiteral("receptaRodzaj=G\nlek_nazwa=Gentamycyna\nlek_liczba=1\nlek_opakowanieWielkosc=20\n"
                        "lek_odplatnosc=100%"),
         true,
         false,
         true,
         QStringLiteral("Gentamycyna, 1 op. po 20, Odpłatność: 100% (pełnopłatne)\r\n")},
        {QStringLiteral("receptaRodzaj=G\nlek_nazwa=Gentamycyna\nlek_liczba=1\nlek_opakowanieWielkosc=20\n"
                        "lek_odplatnosc=100%"),
         false,
         false,
         false,
         QStringLiteral("Gentamycyna\r\n1 op. po 20\r\nOdpłatność: 100%\r\n\r\n")},
        {QStringLiteral("receptaRodzaj=S\nlek_nazwa=Bebilon\nlek_NZ=T\nlek_liczba=2\nlek_opakowanieWielkosc=400\n"
                        "lek_opakowanieWielkoscJednostka=g\nlek_odplatnosc=B"),
         true,
         false,
         true,
         QStringLiteral("Bebilon, 2 op. po 400 g, Odpłatność: B (bezpłatne)\r\n")},
        {QStringLiteral("receptaRodzaj=W\nlek_nazwa=Pasek\nlek_NZ=T\nlek_liczba=1\nlek_odplatnosc=30%\n"
                        "receptaRpwISC=0,5\nreceptaRpwJednostka=g"),
         true,
         false,
         true,
         QStringLiteral("Pasek, 1 op. po , Odpłatność: 30% (30% limitu), "
                        "Potwierdzenie ilości substancji czynnej: 0,5 g\r\n")},
        {kReceptura,
         false,
         false,
         false,
         QStringLiteral("Maść NZ\r\n1 x pojemnik zaw. po 50 g\r\nD.S. 2 x dziennie\r\nOdpłatność: R\r\n/*\r\n"
                        "Acidum X 10 g\r\nVaselinum\r\n-Aqua 5 ml\r\n*/\r\n\r\n")},
        {kReceptura,
         true,
         false,
         true,
         QStringLiteral("Maść NZ, 1 x pojemnik zaw. po 50 g, D.S. 2 x dziennie, Odpłatność: R (ryczałt)\r\n")},
        {kReceptura + QStringLiteral("\nlek_receptura_opakowanie=słoik\nlek_receptura_opakowanie_ilosc=2"),
         false,
         true,
         false,
         QStringLiteral("Maść NZ\r\n2 x słoik zaw. po 50 g\r\nD.S. 2 x dziennie\r\nOdpłatność: R\r\n\r\n")},
    };
    // On failure the record text is streamed, so the failing row can be found among rows whose
    // expected texts look alike.
    for (const auto &p : przypadki)
        EXPECT_EQ(OpisyLekow::OpisLeku(lekOpisu(p.tekst), p.jednaLinia, p.bezSkladnikow, p.wydruk), p.opis)
            << qPrintable(p.tekst);
}

TEST(OpisyLekow, AddedLineNeedsAValue)
{
    QStringList linie;
    // An empty value adds nothing, not even the bare prefix. Only the second call leaves an entry,
    // made of prefix plus value.
    OpisyLekow::DodajLinie(linie, QString(), QStringLiteral("D.S. "));
    OpisyLekow::DodajLinie(linie, QStringLiteral("1 x 1"), QStringLiteral("D.S. "));
    EXPECT_EQ(linie, QStringList{QStringLiteral("D.S. 1 x 1")});
}

TEST(WynikiZdalne, FirstEntryStaysAndRemovalTellsWhetherOneWasThere)
{
    MyIntWithStrList wyniki;
    DodajDaneLek(wyniki, 7, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("123456"));
    // A second add for key 7 does not overwrite the first: the text "a" and the PIN from the first
    // call stay.
    DodajDaneLek(wyniki, 7, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("9999"));
    // An entry may be added with an empty PIN.
    DodajDaneLek(wyniki, 3, QStringLiteral("c"), QStringLiteral("d"), QString());
    ASSERT_EQ(wyniki.size(), 2u);
    // Key 3 comes first although it was added last, so the list is walked in ascending key order.
    EXPECT_EQ(wyniki.begin()->first, 3);
    EXPECT_EQ(wyniki.at(7).Tekst1, QStringLiteral("a"));
    // Only the first four characters of "123456" are stored as the PIN.
    EXPECT_EQ(wyniki.at(7).Pin, QStringLiteral("1234"));
    // The return value tells whether the key was there: true while it is present, false once it is
    // gone.
    EXPECT_TRUE(UsunDaneLek(wyniki, 7));
    EXPECT_FALSE(UsunDaneLek(wyniki, 7));
    EXPECT_EQ(wyniki.size(), 1u);
}
