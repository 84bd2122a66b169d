/*
 * Checks how request fields shape a prescription document and which inputs fail. A table of cases,
 * each made of field changes plus fragments that must and must not appear, drives one
 * parameterized test over the built XML. ReceptaBledy covers errors that name the prescription
 * number, cancellation without a payer, one number drawn for each built document, and well-formed
 * output when values are empty or long.
 */
#include "DokumentyFixture.h"

#include <gtest/gtest.h>

using namespace DokumentyFixture;

namespace {

// nazwa is also the test name; zawiera and niezawiera are fragments that the built XML must hold
// and must not hold.
struct PrzypadekWypelniania {
    const char *nazwa;
    Zmiany zmiany;
    std::vector<const char *> zawiera;
    std::vector<const char *> niezawiera;
};

const PrzypadekWypelniania kPrzypadki[] = {
    {"FullyPaidHasLevelButNoPayerOrInsurance",
     {{"1_lek_odplatnosc", "100%"}},
     {"13.10.1.3\" extension=\"1.3.1\"",
      "code=\"100%\"",
      "displayName=\"pełnopłatne\"",
      "<id extension=\"07\" root=\"2.16.840.1.113883.3.4424.3.1\""},
     {"<participant", "Dane o ubezpieczeniu", "extPL:boundedBy"}},
    {"NoIssuerTypeNoOrganisation", {{"_TypWystawcyDokumentu", "0"}}, {}, {"representedOrganization"}},
    {"PeselWinsOverOtherDocument",
     {{"pacjent_inny_dokument_typ", "2"}, {"pacjent_inny_dokument_numer", "P123"}},
     {"1.1.616"},
     {"P123"}},
    {"DutchPatientRoot",
     {{"peselPacjenta", ""},
      {"pacjent_inny_dokument_typ", "1"},
      {"pacjent_inny_dokument_panstwo", " holandia "},
      {"pacjent_inny_dokument_numer", "NL1"},
      {"pacjent_panstwo_kod", "528"}},
     {"<id extension=\"NL1\" root=\"2.16.840.1.113883.2.4.6.3\""},
     {}},
    {"EntitlementWithoutDocument",
     {{"1_lek_refundacja_uprawnienia", "IB"}},
     {"code=\"IB\" codeSystem=\"2.16.840.1.113883.3.4424.11.3.1\"", "<text nullFlavor=\"NA\"/>"},
     {}},
    {"EmptyReasonIsAnotherPayer",
     {{"1_lek_refundacja_powod", ""}, {"1_lek_refundacja_dokument_typ", "2"}},
     {"<id extension=\"\" root=\"2.16.840.1.113883.3.4424.11.1.49\"", "Poświadczenie NFZ: "},
     {}},
    {"RegistryIdCodesMaterialButSupplyKeepsEan",
     {{"1_lek_idrl", "100000123"}},
     {"<code code=\"100000123\" codeSystem=\"2.16.840.1.113883.3.4424.6.1\"",
      "<code code=\"05909990733620\" codeSystem=\"1.3.160\" codeSystemName=\"GS1\" displayName="},
     {}},
    {"DeviceQuantityWithPoint",
     {{"1_receptaRodzaj", "W"}, {"1_lek_liczba", "1,5"}},
     {"<quantity value=\"1.5\"/>"},
     {"moodCode=\"INT\""}},
    // A quantity goes out as the number it reads as, in the coded quantity and in the text alike.
    {"CompoundedQuantityIsTheNumberItReadsAs",
     {{"1_receptaRodzaj", "R"}, {"1_lek_receptura_liczba", "0"}, {"1_lek_receptura_opakowanie_ilosc", "01"}},
     {"<quantity value=\"1\"/>", "<content ID=\"p1_iloscLeku\">1</content>"},
     {"value=\"01\"", ">01<"}},
    {"DrugQuantityIsTheNumberItReadsAs",
     {{"1_lek_liczba", "02,50"}},
     {"<quantity value=\"2.5\"/>", "<content ID=\"p1_iloscLeku\">2.5</content>"},
     {"02.5", "2.50"}},
    {"MidwifeProFamiliaRoot",
     {{"1_receptaZWPAPF", "2"}, {"zawodMedyczny", "POL-Położna"}},
     {"root=\"2.16.840.1.113883.3.4424.2.10.3.1234567.2.1\""},
     {"representedOrganization"}},
};

} // namespace

class ReceptaWypelnianie : public ::testing::TestWithParam<PrzypadekWypelniania>
{};

TEST_P(ReceptaWypelnianie, DocumentHoldsWhatTheRequestAsks)
{
    StalyZegar zegar;
    const PrzypadekWypelniania &p = GetParam();
    const BuiltDocument doc = zbuduj(zapytanie(p.zmiany));
    ASSERT_TRUE(doc.ok) << doc.error.toStdString();
    const QString xml = QString::fromUtf8(doc.xml);
    for (const char *text : p.zawiera) {
        EXPECT_TRUE(xml.contains(QString::fromUtf8(text))) << text;
    }
    for (const char *text : p.niezawiera) {
        EXPECT_FALSE(xml.contains(QString::fromUtf8(text))) << text;
    }
}

// Test names are the nazwa strings, which use only letters so that gtest accepts them.
INSTANTIATE_TEST_SUITE_P(Tabela, ReceptaWypelnianie, ::testing::ValuesIn(kPrzypadki),
                         [](const ::testing::TestParamInfo<PrzypadekWypelniania> &info) {
                             return std::string(info.param.nazwa);
                         });

TEST(ReceptaBledy, IncompleteOrBrokenDocumentsAreErrorsNamingTheDocument)
{
    const struct {
        Zmiany zmiany;
        const char *fragment;
    } przypadki[] = {
        {{{"1_lek_odplatnosc", "40%"}}, "recepta nr 1): niewypełnione pole @@refundacja_odplatnosc@@"},
        {{{"1_receptaRodzaj", "R"}, {"1_lek_receptura_liczba", "dwa"}},
         "recepta nr 1): Nieprawidłowa liczba składników"},
        {{{"1_lek_nazwa", QString("Lek") + QChar(0x01)}}, "recepta nr 1): błąd XML"},
        // "w" is no device: the drug template is used and its kind placeholders stay unfilled.
        {{{"1_receptaRodzaj", "w"}}, "recepta nr 1): niewypełnione pole @@rl_kod@@"},
    };
    for (const auto &p : przypadki) {
        const BuiltDocument doc = zbuduj(zapytanie(p.zmiany));
        EXPECT_FALSE(doc.ok);
        // A failed build leaves no XML at all, not a partial document.
        EXPECT_TRUE(doc.xml.isEmpty());
        EXPECT_TRUE(doc.error.contains(QString::fromUtf8(p.fragment))) << doc.error.toStdString();
    }
}

TEST(ReceptaBledy, CancellationNeverNamesThePayer)
{
    const BuiltDocument doc = zbuduj(zapytanie({{"anulowanieRecepty", "Tak"}, {"anulowanaReceptaNumer", "N1"}}));
    ASSERT_TRUE(doc.ok) << doc.error.toStdString();
    // A cancellation has no participant element, so no payer is named.
    EXPECT_FALSE(doc.xml.contains("<participant"));
    EXPECT_TRUE(
        doc.xml.contains("<id extension=\"N1\" root=\"2.16.840.1.113883.3.4424.2.7.123.2.1\" displayable=\"false\"/>"));
}

TEST(ReceptaBledy, EachDocumentGetsItsOwnNumber)
{
    int n = 0;
    // The lambda hands out N1, N2 and so on, one for each build call, so the order of the two
    // builds below decides which document gets which number.
    DocumentBuilder builder([&n] { return QStringLiteral("N%1").arg(++n); });
    // Two drug lines with prefixes "1_" and "2_", and recepty_ilosc set to 2.
    const NameValueList request = zapytanie({{"recepty_ilosc", "2"}}, lekGotowy() + lekGotowy(QStringLiteral("2_")));
    const BuiltDocument first =
        plasko(builder.build(odczytaj(request, QStringLiteral("1_")), request, QStringLiteral("1_")));
    const BuiltDocument second =
        plasko(builder.build(odczytaj(request, QStringLiteral("2_")), request, QStringLiteral("2_")));
    EXPECT_EQ(first.numer, "N1");
    EXPECT_EQ(second.numer, "N2");

    // A builder made with no generator gives numbers 22 characters long.
    const BuiltDocument real = plasko(DocumentBuilder().build(odczytaj(request), request, QStringLiteral("1_")));
    EXPECT_EQ(real.numer.size(), 22);
}

TEST(ReceptaBledy, EmptyAndLongValuesGiveWellFormedDocuments)
{
    StalyZegar zegar;
    // Fields left out when wszystkieWartosci fills the request; these are the ones that choose the
    // document's kind and branches.
    const QStringList zostaw = {"recepty_ilosc",
                                "weryfikacja",
                                "platforma_testowa",
                                "anulowanieRecepty",
                                "_TypWystawcyDokumentu",
                                "1_receptaRodzaj",
                                "1_receptaZWPAPF",
                                "1_lek_odplatnosc",
                                "1_lek_refundacja_dokument_typ",
                                "1_lek_receptura_liczba",
                                "1_lek_NZ",
                                "1_lek_psychotropowy"};
    const Zmiany recepturowy = {{"1_receptaRodzaj", "R"},
                                {"1_lek_receptura_liczba", "2"},
                                {"1_lek_receptura_sub_1_id", "1"},
                                {"1_lek_receptura_sub_1_nazwa", "a - b"},
                                {"1_lek_receptura_sub_2_id", "2"}};
    const Zmiany warianty[] = {
        {{"1_lek_NZ", "T"}, {"1_lek_psychotropowy", "T"}},
        recepturowy,
        {{"1_receptaRodzaj", "W"}},
        {{"1_receptaRodzaj", "S"}, {"1_lek_odplatnosc", "100%"}, {"_TypWystawcyDokumentu", "3"}},
        {{"1_receptaZWPAPF", "1"}, {"_TypWystawcyDokumentu", "1"}, {"1_lek_refundacja_dokument_typ", "2"}},
        {{"anulowanieRecepty", "Tak"}},
    };
    // Two values, empty and dlugaWartosc(), times six variants gives twelve builds, and each must
    // give well-formed XML.
    for (const QString &wartosc : {QString(), dlugaWartosc()}) {
        for (const Zmiany &zmiany : warianty) {
            // An empty or foreign refund reason means another payer, whose document type the drug line always has.
            NameValueList request = zapytanie(zmiany);
            // The document type is set to "0" only when the variant did not set it, so the fifth
            // variant keeps its "2".
            if (!request.contains(QStringLiteral("1_lek_refundacja_dokument_typ"))) {
                request.setValue(QStringLiteral("1_lek_refundacja_dokument_typ"), QStringLiteral("0"));
            }
            const BuiltDocument doc = zbuduj(wszystkieWartosci(request, wartosc, zostaw));
            ASSERT_TRUE(doc.ok) << doc.error.toStdString();
            EXPECT_TRUE(poprawnyXml(doc.xml));
        }
    }
}
