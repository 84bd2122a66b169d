/*
 * Table-driven tests of RequestReader::czytajDane. Each Przypadek row carries Zmiany, which
 * zapytanie applies to the base request from DokumentyFixture, and a lambda that checks the
 * RequestFields the reader filled. Every table row reads the document prefix 1_ and must succeed
 * before its lambda runs. Separate tests cover three more things: reading a second prefix, the
 * counts and platform values the reader must refuse with its own texts, and the newline decoder.
 */
#include "DokumentyFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace DokumentyFixture;

namespace {

// One table row. nazwa becomes the gtest case name, so it must be unique and made only of letters,
// digits and underscores. sprawdz holds all of the row's expectations.
struct Przypadek {
    const char *nazwa;
    Zmiany zmiany;
    std::function<void(const RequestFields &)> sprawdz;
};

// Decodes a UTF-8 literal into a QString; rows with Polish letters in keys or expected values go
// through it.
QString q(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Empty fixture: the parameter alone drives each case.
class RequestReaderPola : public ::testing::TestWithParam<Przypadek>
{};

TEST_P(RequestReaderPola, DerivedFields)
{
    // Built before the read and kept to the end; EmptyDatesAreToday expects one fixed yyyymmdd
    // value for empty dates while it is alive.
    StalyZegar zegar;
    const Przypadek &p = GetParam();
    RequestFields f;
    // The prefix picks the document's keys, so 1_lek_liczba lands in lek_liczba, while unprefixed
    // keys such as recepty_ilosc are read whatever the prefix.
    const Rezultat<> odczyt = RequestReader::czytajDane(zapytanie(p.zmiany), QStringLiteral("1_"), f);
    // The reader's error text is streamed so that a failed read shows its reason, not just false.
    EXPECT_TRUE(odczyt) << odczyt.blad().toStdString();
    p.sprawdz(f);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, RequestReaderPola,
    ::testing::Values(
        Przypadek{
            "NoCountMeansOne", {{"recepty_ilosc", ""}}, [](const RequestFields &f) { EXPECT_EQ(f.recepty_ilosc, 1); }},
        Przypadek{"ReferralForcesOne",
                  {{"recepty_ilosc", "3"}, {"skierowanie", "Tak"}},
                  [](const RequestFields &f) { EXPECT_EQ(f.recepty_ilosc, 1); }},
        Przypadek{"LowerCaseTakIsNoReferral",
                  {{"skierowanie", "tak"}},
                  [](const RequestFields &f) { EXPECT_FALSE(f.skierowanie); }},
        Przypadek{"PracticeIssuer",
                  {{"_TypWystawcyDokumentu", "1"},
                   {"izba_praktyki", "2.4.63-Numery"},
                   {"nrKsiegiRejestrowej", "123"},
                   {"nrKsiegiRejestrowejNumer", "01"}},
                  [](const RequestFields &f) {
                      // The chamber code before the dash in izba_praktyki, 2.4.63, is appended to
                      // the common root; the text after the dash is dropped.
                      EXPECT_EQ(f.idBiznesowePodmiotuRoot, "2.16.840.1.113883.3.4424.2.4.63");
                      EXPECT_EQ(f.idPodmiotuExt, "123");
                      // The same register number 123 feeds both the entity extension and the
                      // practice entry number.
                      EXPECT_EQ(f.numerWpisu_praktyki, "123");
                      // The workplace root is the entity root plus .1, and its extension joins
                      // nrKsiegiRejestrowej and nrKsiegiRejestrowejNumer with a dash: 123 and 01
                      // give 123-01.
                      EXPECT_EQ(f.idMiejscaPracyRoot, "2.16.840.1.113883.3.4424.2.4.63.1");
                      EXPECT_EQ(f.idMiejscaPracyExt, "123-01");
                  }},
        Przypadek{"PracticeChamberWithoutDash",
                  {{"_TypWystawcyDokumentu", "1"}, {"izba_praktyki", "Numery"}},
                  [](const RequestFields &f) { EXPECT_EQ(f.idBiznesowePodmiotuRoot, "2.16.840.1.113883.3.4424."); }},
        Przypadek{"EntityUnitAndCell",
                  {{"_TypWystawcyDokumentu", "3"}},
                  [](const RequestFields &f) {
                      // With issuer type 3 the entity root and the workplace root differ only in
                      // their last component, .1 against .3.
                      EXPECT_EQ(f.idBiznesowePodmiotuRoot, "2.16.840.1.113883.3.4424.2.3.1");
                      EXPECT_EQ(f.idMiejscaPracyRoot, "2.16.840.1.113883.3.4424.2.3.3");
                      EXPECT_EQ(f.idMiejscaPracyExt, "000000123456-01");
                  }},
        Przypadek{"ReferralWorkplaceIsRegisterNumber",
                  {{"skierowanie", "Tak"}},
                  [](const RequestFields &f) { EXPECT_EQ(f.idMiejscaPracyExt, "01"); }},
        Przypadek{"NurseRole",
                  {{"idRolaBiznesowa", "PIELEGNIARKA_POLOZNA"}, {"idPracownikaRoot", "1.2.3"}},
                  [](const RequestFields &f) { EXPECT_EQ(f.idPracownikaRoot, "2.16.840.1.113883.3.4424.1.6.3"); }},
        Przypadek{"OtherRoleKeepsRoot",
                  {{"idRolaBiznesowa", "INNA"}, {"idPracownikaRoot", "1.2.3"}},
                  [](const RequestFields &f) { EXPECT_EQ(f.idPracownikaRoot, "1.2.3"); }},
        Przypadek{"TwoSpecialties",
                  {{"specjalizacja_3", q("0714-kardiologia")}},
                  [](const RequestFields &f) {
                      // The base request already holds 0705, so adding 0714-kardiologia joins the
                      // codes with an underscore in order and the names with a comma and space.
                      // The code is taken before the dash and the name after it;
                      // kilkaSpecjalizacji marks more than one.
                      EXPECT_EQ(f.specjalizacjaKod, "0705_0714");
                      EXPECT_EQ(f.specjalizacjaNazwy, q("choroby wewnętrzne, kardiologia"));
                      EXPECT_TRUE(f.kilkaSpecjalizacji);
                  }},
        // The request is read with the one trim of outside values: control characters at the ends go.
        Przypadek{"OutsideValuesTrimmedOfControlCharacters",
                  {{"recepty_ilosc", "2\x1f"},
                   {"specjalizacja_1", q("0705-choroby wewnętrzne\x1f")},
                   {"refundacja_kod_platnika_autora", "7\x01"},
                   {"1_lek_opakowanieWielkoscJednostka", " szt. x\x1f"}},
                  [](const RequestFields &f) {
                      // The trailing control character must go before the count is parsed, or 2
                      // followed by it would not read as a number.
                      EXPECT_EQ(f.recepty_ilosc, 2);
                      // Both the leading space and the trailing control character are dropped, and
                      // the inner space still becomes U+00A0, as in QuantityAndUnit.
                      EXPECT_EQ(f.lek_opakowanieWielkoscJednostka, QString("szt.") + QChar(0x00A0) + "x");
                      EXPECT_EQ(f.specjalizacjaNazwy, q("choroby wewnętrzne"));
                      // Trimming only: 7 stays 7 and is not brought to the two-digit form 07 that
                      // AuthorPayerCode reads from the base request.
                      EXPECT_EQ(f.refundacja_kod_platnika_autora, "7");
                  }},
        Przypadek{"OneSpecialty",
                  {},
                  [](const RequestFields &f) {
                      // Without extra specialty keys only the base request's code remains, with no
                      // underscore and the flag off.
                      EXPECT_EQ(f.specjalizacjaKod, "0705");
                      EXPECT_FALSE(f.kilkaSpecjalizacji);
                  }},
        Przypadek{"QuantityAndUnit",
                  {{"1_lek_liczba", "1,5"}, {"1_lek_opakowanieWielkoscJednostka", "szt. x"}},
                  [](const RequestFields &f) {
                      // A decimal comma is turned into a dot: 1,5 gives 1.5.
                      EXPECT_EQ(f.lek_liczba, "1.5");
                      EXPECT_EQ(f.lek_opakowanieWielkoscJednostka, QString("szt.") + QChar(0x00A0) + "x");
                  }},
        Przypadek{"EmptyDatesAreToday",
                  {{"1_data_wystawienia", ""}, {"1_data_realizacji", ""}},
                  [](const RequestFields &f) {
                      // Both empty dates come back as the same day.
                      EXPECT_EQ(f.data_wystawienia, "20260315");
                      EXPECT_EQ(f.data_realizacji, "20260315");
                  }},
        Przypadek{"DocumentDefaults",
                  {{"1_lek_receptura_opakowanie_ilosc", ""}},
                  [](const RequestFields &f) {
                      // Values the request leaves empty come back as these fixed texts; an empty
                      // receptura package count becomes 1.
                      EXPECT_EQ(f.lek_informacja_dla_osoby_wydajacej, "brak");
                      EXPECT_EQ(f.lek_receptura_opakowanie, "pojemnik");
                      EXPECT_EQ(f.lek_receptura_opakowanie_ilosc, "1");
                  }},
        Przypadek{"RefundSwitch",
                  {{"1_lek_odplatnosc", "100%"}},
                  [](const RequestFields &f) { EXPECT_EQ(f.refundacjaRecepty, "Nie"); }},
        Przypadek{"EmptyLevelIsRefunded",
                  {{"1_lek_odplatnosc", ""}},
                  [](const RequestFields &f) { EXPECT_EQ(f.refundacjaRecepty, "Tak"); }},
        Przypadek{"ReferralKeepsReferralRefundKeys",
                  {{"skierowanie", "Tak"}, {"refundacja_powod", "KP"}, {"1_lek_refundacja_powod", "NFZ"}},
                  [](const RequestFields &f) {
                      // With skierowanie=Tak the unprefixed refundacja_powod (KP) is used and the
                      // document's 1_lek_refundacja_powod (NFZ) is ignored. The prescription
                      // refund switch stays empty, neither Tak nor Nie.
                      EXPECT_EQ(f.refundacja_powod, "KP");
                      EXPECT_TRUE(f.refundacjaRecepty.isEmpty());
                  }},
        Przypadek{"ControlledDrug",
                  {{"1_lek_psychotropowy", "T"}},
                  [](const RequestFields &f) { EXPECT_TRUE(f.lekKontrolowany); }},
        Przypadek{"ProFamilia",
                  {{"1_receptaZWPAPF", "2"}},
                  [](const RequestFields &f) { EXPECT_TRUE(f.proAuctoreProFamilia); }},
        Przypadek{"PhonesWithoutBlanks", {}, [](const RequestFields &f) { EXPECT_EQ(f.tel_podmiotu, "221234567"); }},
        Przypadek{
            "AuthorPayerCode", {}, [](const RequestFields &f) { EXPECT_EQ(f.refundacja_kod_platnika_autora, "07"); }},
        Przypadek{"ReferralTextDecoded",
                  {{"Tresc", "Linia 1#$#Linia 2 "}, {"szablonSkierowania", ""}},
                  [](const RequestFields &f) {
                      // #$# is the encoded line break and becomes CRLF, and the trailing space is
                      // trimmed. An empty template name falls back to 10.
                      EXPECT_EQ(f.skierowanieDane.Tresc, "Linia 1\r\nLinia 2");
                      EXPECT_EQ(f.skierowanieDane.szablonSkierowania, "10");
                  }},
        Przypadek{"CancellationKeysOnlyForCancellation",
                  {{"anulowanaReceptaNumer", "X1"}},
                  [](const RequestFields &f) { EXPECT_TRUE(f.anulowanaReceptaNumer.isEmpty()); }}),
    [](const ::testing::TestParamInfo<Przypadek> &info) { return std::string(info.param.nazwa); });

// Two drug blocks are built, for 1_ and for 2_, and only the second drug is renamed. Reading with
// 2_ must pick Drugi, while the shared recepty_ilosc=2 reads as for any prefix.
TEST(RequestReader, SecondDocumentReadsItsPrefix)
{
    const NameValueList request = zapytanie({{"recepty_ilosc", "2"}}, lekGotowy() + lekGotowy(QStringLiteral("2_")));
    NameValueList withSecond = request;
    withSecond.setValue(QStringLiteral("2_lek_nazwa"), QStringLiteral("Drugi"));
    RequestFields f;
    EXPECT_TRUE(RequestReader::czytajDane(withSecond, QStringLiteral("2_"), f));
    EXPECT_EQ(f.lek_nazwa, "Drugi");
    EXPECT_EQ(f.recepty_ilosc, 2);
}

// Each row must fail with exactly the reader's own text. abc, 0 and 6 are refused, while 2 and 3
// read in the table tests. 7 is refused even with skierowanie=Tak, so the range check holds for
// referrals although a valid 3 is then forced to 1. The platform error carries the refused value,
// whether lower-case tak or empty.
TEST(RequestReader, BadCountsAndPlatformAreErrors)
{
    const struct {
        Zmiany zmiany;
        QString blad;
    } przypadki[] = {
        {{{"recepty_ilosc", "abc"}}, RequestReader::bladLiczbyRecept()},
        {{{"recepty_ilosc", "0"}}, RequestReader::bladLiczbyRecept()},
        {{{"recepty_ilosc", "6"}}, RequestReader::bladLiczbyRecept()},
        {{{"recepty_ilosc", "7"}, {"skierowanie", "Tak"}}, RequestReader::bladLiczbyRecept()},
        {{{"platforma_testowa", "tak"}}, RequestReader::bladPlatformyTestowej(QStringLiteral("tak"))},
        {{{"platforma_testowa", ""}}, RequestReader::bladPlatformyTestowej(QString())},
    };
    for (const auto &p : przypadki) {
        RequestFields f;
        EXPECT_EQ(RequestReader::czytajDane(zapytanie(p.zmiany), QStringLiteral("1_"), f).blad(), p.blad);
    }
}

TEST(RequestReader, DecodeNewLine)
{
    // Decoding comes before trimming: the leading space, the tab and the trailing marker all
    // vanish, leaving only the inner CRLF.
    EXPECT_EQ(RequestReader::dekodujNowaLinie(QStringLiteral(" a#$#b\t#$#")), QStringLiteral("a\r\nb"));
    // A null input gives an empty result.
    EXPECT_EQ(RequestReader::dekodujNowaLinie(QString()), QString());
}
