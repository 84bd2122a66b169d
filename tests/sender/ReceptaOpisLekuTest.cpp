/*
 * Checks the drug paragraph text that OpisLeku::zbuduj writes, and through full builds the list of
 * ingredients in a compounded drug. opis reads a request made from the fixture's defaults plus the
 * given changes and builds the paragraph, with an empty string as the second argument. Each test
 * looks for fragments that a kind, type or field must add or remove.
 */
#include "DokumentyFixture.h"

#include "sender/OpisLeku.h"

#include <gtest/gtest.h>

using namespace DokumentyFixture;

namespace {

QString opis(const Zmiany &zmiany)
{
    StalyZegar zegar;
    return OpisLeku::zbuduj(odczytaj(zapytanie(zmiany)), QString());
}

} // namespace

TEST(ReceptaOpisLeku, DoNotSubstituteStandsInTheDrugParagraphOfKindG)
{
    const QString text = opis({{"1_lek_NZ", "T"}});
    EXPECT_TRUE(text.contains("<content ID=\"p1_edytuj_postacLeku\"/>\r\n<content ID=\"p1_nieZamieniac\" "
                              "styleCode=\"xPLbig\">NZ</content>\r\n</paragraph>"));
    EXPECT_TRUE(text.endsWith("</paragraph>\r\n\r\n"));
    // The same substitution flag under kind "S" adds no NZ mark, so the mark depends on the kind
    // as well as the flag.
    EXPECT_FALSE(opis({{"1_lek_NZ", "T"}, {"1_receptaRodzaj", "S"}}).contains("NZ</content>"));
}

TEST(ReceptaOpisLeku, DeviceHasNoNoteAndPlainDosage)
{
    const QString text = opis({{"1_receptaRodzaj", "W"}});
    EXPECT_FALSE(text.contains("TEXT1"));
    EXPECT_FALSE(text.contains("D.S."));
    EXPECT_TRUE(text.contains(
        "<content ID=\"p1_edytuj_stosowanie_wartosc\" styleCode=\"Bold\">1 tabletka 3 x dziennie</content>"));
    EXPECT_TRUE(text.contains("<content>Ilość: </content>"));
}

TEST(ReceptaOpisLeku, OptionalBlocks)
{
    EXPECT_FALSE(opis({{"1_lek_dawkowanie", ""}}).contains("DS_1"));
    EXPECT_FALSE(opis({}).contains("Data realizacji od"));
    EXPECT_TRUE(opis({{"1_data_realizacji", "20260320"}}).contains("Data realizacji od"));
    // Only the display form of the end date is set, and that alone does not bring in the end date
    // line.
    EXPECT_FALSE(opis({{"1_data_realizacji_do_display", "x"}}).contains("Data realizacji do"));
    // An Rpw type with no amount has no SPLY_1 block; given "0,5" and "g", the amount is printed
    // with a decimal point, as "0.5 g".
    EXPECT_FALSE(opis({{"1_receptaTyp", "Rpw"}}).contains("SPLY_1"));
    EXPECT_TRUE(opis({{"1_receptaTyp", "Rpw"}, {"1_receptaRpwISC", "0,5"}, {"1_receptaRpwJednostka", "g"}})
                    .contains("styleCode=\"Bold\">0.5 g</content>"));
    // An empty dose still leaves both separating spaces, so name and form end up two spaces apart.
    EXPECT_TRUE(opis({{"1_lek_dawka", ""}}).contains(">Polopiryna S  tabletki<"));
    const QString other = opis({{"1_receptaRodzaj", ""}});
    // An empty kind drops the SBADM_1 list but keeps ACT_1.
    EXPECT_FALSE(other.contains("SBADM_1"));
    EXPECT_TRUE(other.contains("ACT_1"));
}

TEST(ReceptaOpisLeku, CompoundedIngredientList)
{
    StalyZegar zegar;
    const NameValueList request = zapytanie({{"1_receptaRodzaj", "R"},
                                             {"1_lek_receptura_liczba", "3"},
                                             {"1_lek_receptura_sub_1_nazwa", "Kwas borowy - Acidum boricum"},
                                             {"1_lek_receptura_sub_2_nazwa", "-Wazelina"},
                                             {"1_lek_receptura_sub_3_nazwa", "Gliceryna"}});
    const BuiltDocument doc = zbuduj(request);
    ASSERT_TRUE(doc.ok) << doc.error.toStdString();
    const QString xml = QString::fromUtf8(doc.xml);
    // Text after " - " is left out, so only "Kwas borowy" is shown; "-Wazelina" has no spaced dash
    // and stays whole.
    EXPECT_TRUE(xml.contains("<content ID=\"p1_skladnikReceptury_1\">Kwas borowy</content>"));
    EXPECT_TRUE(xml.contains("<content ID=\"p1_skladnikReceptury_2\">-Wazelina</content>"));
    EXPECT_TRUE(xml.contains("<content ID=\"p1_skladnikReceptury_3\">Gliceryna</content>"));
    // No ingredient amounts were given, so no amount elements appear.
    EXPECT_FALSE(xml.contains("p1_iloscSkladnikaReceptury_"));
    EXPECT_FALSE(xml.contains("pharm:ingredient")) << "ingredients without an id get no coded entry";

    // A count of "0" still gives the SBADM_1 list, with no items in it.
    const BuiltDocument empty = zbuduj(zapytanie({{"1_receptaRodzaj", "R"}, {"1_lek_receptura_liczba", "0"}}));
    ASSERT_TRUE(empty.ok);
    EXPECT_TRUE(empty.xml.contains("<list ID=\"SBADM_1\" styleCode=\"Disc\" listType=\"unordered\">\r\n</list>"));
}
