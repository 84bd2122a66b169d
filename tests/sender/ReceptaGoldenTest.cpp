/*
 * Builds prescription documents from the fixture's default request plus a table of field changes,
 * and checks each against its golden file and the national CDA schema. Each Wariant pairs a golden
 * file name with its changes. The parameterized test runs every row, and two cancellation
 * documents are checked in a separate loop. Shared change sets are joined with z, so the practice
 * fields and the cancellation fields are written once and reused.
 */
#include "DokumentyFixture.h"
#include "SchematCda.h"

#include <gtest/gtest.h>

using namespace DokumentyFixture;

namespace {

// One golden case: the expected file name and the field changes applied on top of the fixture's
// default request.
struct Wariant {
    const char *plik;
    Zmiany zmiany;
};

// Fields for an issuer of type "1" with a register number and two addresses; two variants build on
// it through z.
const Zmiany kPraktyka = {
    {"_TypWystawcyDokumentu", "1"},
    {"nrKsiegiRejestrowej", "000012345"},
    {"nrKsiegiRejestrowejNumer", "01"},
    {"panstwo_praktyki", "Polska"},
    {"kod_pocztowy_praktyki", "30-001"},
    {"miasto_praktyki", QString::fromUtf8("Kraków")},
    {"ulica_praktyki", "Rynek"},
    {"numerDomu_praktyki", "1"},
    {"numerLokalu_praktyki", "3"},
    {"numerRegon_praktyki", "123456789"},
    {"nazwa_praktyki", "Gabinet Lekarski Anna Nowak"},
    {"tel_praktyki", "12 345 67 89"},
    {"panstwo_praktyki_miejsce_pracy", "Polska"},
    {"kod_pocztowy_praktyki_miejsce_pracy", "30-002"},
    {"miasto_praktyki_miejsce_pracy", QString::fromUtf8("Kraków")},
    {"ulica_praktyki_miejsce_pracy", "Krótka"},
    {"numerDomu_praktyki_miejsce_pracy", "8"},
};

// base is taken by value, so the shared constants stay unchanged; more is appended after base,
// keeping its order.
Zmiany z(Zmiany base, const Zmiany &more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// A compounded drug with two ingredients; the second has no id, amount or unit, so empty
// ingredient fields also have to match the golden file.
const Zmiany kRecepturowy = {
    {"1_receptaRodzaj", "R"},
    {"1_lek_nazwa", "Maść borowa"},
    {"1_lek_ean", ""},
    {"1_lek_receptura_opakowanie", "słoik"},
    {"1_lek_receptura_opakowanie_ilosc", "2"},
    {"1_lek_receptura_ilosc", "50,0"},
    {"1_lek_receptura_jednostka", "g"},
    {"1_lek_receptura_liczba", "2"},
    {"1_lek_receptura_sub_1_id", "100116082"},
    {"1_lek_receptura_sub_1_nazwa", "Kwas borowy - Acidum boricum"},
    {"1_lek_receptura_sub_1_ilosc", "1,5"},
    {"1_lek_receptura_sub_1_jednostka", "g"},
    {"1_lek_receptura_sub_1_uwaga", "rozpuścić"},
    {"1_lek_receptura_sub_2_id", ""},
    {"1_lek_receptura_sub_2_nazwa", "Wazelina"},
    {"1_lek_receptura_sub_2_ilosc", ""},
    {"1_lek_receptura_sub_2_jednostka", ""},
    {"1_lek_receptura_podsumuj", "M.f. ung."},
    {"1_lek_NZ", "T"},
};

// The first row changes nothing and so checks the default request itself.
const Wariant kWarianty[] = {
    {"recepta_G_30_NFZ_jednostka.xml", {}},
    {"recepta_G_100_komorka.xml", {{"1_lek_odplatnosc", "100%"}, {"_TypWystawcyDokumentu", "3"}}},
    {"recepta_G_praktyka_rejestr_NZ.xml",
     z(kPraktyka,
       {{"1_lek_idrl", "100000123"}, {"1_lek_NZ", "T"}, {"1_lek_dawkowanie", ""}, {"1_lek_odplatnosc", "R"}})},
    {"recepta_R_recepturowy.xml", kRecepturowy},
    {"recepta_W_wyrob.xml",
     {{"1_receptaRodzaj", "W"},
      {"1_lek_nazwa", "Pieluchomajtki"},
      {"1_lek_dawka", ""},
      {"1_lek_postac", ""},
      {"1_lek_opakowanieWielkosc", "30"},
      {"1_lek_liczba", "3"},
      {"1_lek_odplatnosc", "B"},
      {"1_lek_dawkowanie", "3 sztuki na dobę"}}},
    {"recepta_S_zywnosc_uprawnienia_IB.xml",
     {{"1_receptaRodzaj", "S"},
      {"1_lek_nazwa", "Nutridrink"},
      {"1_lek_odplatnosc", "50%"},
      {"1_lek_refundacja_uprawnienia", "IB"},
      {"1_lek_refundacja_dokument", "ZUS/123"}}},
    {"recepta_Rpw_365.xml",
     {{"1_receptaTyp", "Rpw"},
      {"1_receptaRpwISC", "0,5"},
      {"1_receptaRpwJednostka", "g"},
      {"1_data_realizacji", "20260320"},
      {"1_data_realizacji_display", "20 marca 2026 r."},
      {"1_data_realizacji_do", "20270314"},
      {"1_data_realizacji_do_display", "14 marca 2027 r."},
      {"1_lek_informacja_dla_osoby_wydajacej", "Wydać w oryginalnym opakowaniu"}}},
    {"recepta_KP.xml", {{"1_lek_refundacja_powod", "KP"}, {"1_lek_refundacja_dokument", "KP-000123"}}},
    {"recepta_inny_platnik_EKUZ.xml",
     {{"1_lek_refundacja_powod", "DE"},
      {"1_lek_refundacja_dokument", "80276001234"},
      {"1_lek_refundacja_dokument_typ", "0"},
      {"peselPacjenta", ""},
      {"pacjent_inny_dokument_typ", "1"},
      {"pacjent_inny_dokument_panstwo", "Niemcy"},
      {"pacjent_inny_dokument_numer", "C01X00T47"},
      {"pacjent_panstwo_kod", "276"}}},
    {"recepta_pro_familia_pielegniarka.xml",
     z(kPraktyka, {{"1_receptaZWPAPF", "2"},
                   {"zawodMedyczny", "PIEL-Pielęgniarka"},
                   {"idRolaBiznesowa", "PIELEGNIARKA_POLOZNA"},
                   {"1_lek_odplatnosc", "100%"},
                   {"numerLokalu_zamieszkania_wystawcy", "12"}})},
    {"recepta_pro_auctore_lekarz.xml", {{"1_receptaZWPAPF", "1"}, {"1_lek_odplatnosc", "100%"}}},
    {"recepta_znaki_specjalne.xml",
     {{"1_lek_nazwa", "Lek \"A&B\" <forte>"},
      {"1_lek_dawkowanie", "@@lek_ean@@ & 'więcej'"},
      {"nazwiskoPacjenta", "O'Brien & <Syn>"},
      {"adrUlicaPacjent", "Ulica @@numer_recepty@@"}}},
};

// A single-document cancellation with the cancelled prescription's key, date in both forms and
// number.
const Zmiany kAnulowanie = {
    {"recepty_ilosc", "1"},
    {"weryfikacja", ""},
    {"anulowanieRecepty", "Tak"},
    {"anulowanaReceptaKlucz", "KLUCZ-123"},
    {"anulowanaReceptaDataDisplay", "14-03-2026"},
    {"anulowanaReceptaData", "20260314"},
    {"anulowanaReceptaNumer", "ABCDEF1234567890ABCDEF"},
};

} // namespace

class ReceptaWzorzec : public ::testing::TestWithParam<Wariant>
{};

TEST_P(ReceptaWzorzec, MatchesGoldenAndTheNationalSchema)
{
    StalyZegar zegar;
    const BuiltDocument doc = zbuduj(zapytanie(GetParam().zmiany));
    ASSERT_TRUE(doc.ok) << doc.error.toStdString();
    // The fixture's build gives a fixed number, so the golden files can hold it.
    EXPECT_EQ(doc.numer, "TESTNUMER0000000000001");
    EXPECT_TRUE(poprawnyXml(doc.xml));
    // Any "@@" left in the XML would mark a placeholder that was never filled.
    EXPECT_FALSE(doc.xml.contains("@@"));
    // bledy returns an empty string when the schema finds nothing wrong.
    EXPECT_EQ(SchematCda::bledy(doc.xml), "");
    sprawdzWzorzec(QString::fromLatin1(GetParam().plik), doc.xml);
}

// Test names come from the file name up to the first dot, for example "recepta_KP.xml" gives
// "recepta_KP".
INSTANTIATE_TEST_SUITE_P(Warianty, ReceptaWzorzec, ::testing::ValuesIn(kWarianty),
                         [](const ::testing::TestParamInfo<Wariant> &info) {
                             return QString::fromLatin1(info.param.plik).section('.', 0, 0).toStdString();
                         });

TEST(AnulowanieRecepty, OrdinaryAndProAuctoreMatchGoldenAndTheNationalSchema)
{
    StalyZegar zegar;
    const struct {
        const char *plik;
        Zmiany zmiany;
    } przypadki[] = {
        {"anulowanie_recepty.xml", kAnulowanie},
        {"anulowanie_recepty_pro_auctore.xml", z(kAnulowanie, {{"1_receptaZWPAPF", "1"}})},
    };
    for (const auto &p : przypadki) {
        // A cancellation request carries only the date and kind of the cancelled line.
        const BuiltDocument doc =
            zbuduj(zapytanie(p.zmiany, {"1_data_wystawienia=20260315", QStringLiteral("1_receptaZWPAPF=0")}));
        ASSERT_TRUE(doc.ok) << doc.error.toStdString();
        EXPECT_TRUE(poprawnyXml(doc.xml));
        EXPECT_EQ(SchematCda::bledy(doc.xml), "") << p.plik;
        // Both cancellation documents are also compared with their own golden files, named in the
        // case.
        sprawdzWzorzec(QString::fromLatin1(p.plik), doc.xml);
    }
}
