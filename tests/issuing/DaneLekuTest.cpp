/*
 * Tests the drug-line editor DaneLeku: it saves a PozycjaLeku into a name=value record (Rekord),
 * reads such a record back, and refuses a save with a numbered check, a message and the field to
 * fix. Every test goes through the fixture's two helpers. Zapisz opens a fresh line with
 * NowaPozycja before ButtonZapiszClick, so each save starts from an empty record. Wczytaj puts
 * text into Rekord, then calls EdytujPozycje and WczytajDaneLeku. A fixed clock is installed
 * around each test so that date checks and date defaults always count from the same day.
 */
#include "issuing/DaneLeku.h"
#include "common/Clock.h"
#include "issuing/EdytorLeku.h"
#include "issuing/RekordLeku.h"
#include "support/ZapisTestowy.h"

#include <gtest/gtest.h>

namespace {

// The fixed "today" that every date expectation counts from: ten days later is 2026-12-23, and
// 20261201 is a date before it.
const QDate kDzisiaj(2026, 12, 13);

class DaneLekuTest : public ::testing::Test
{
protected:
    // The fixed clock is installed before each test and reset to null after it, so code reading
    // Clock sees 9:30 on kDzisiaj only while this fixture is alive.
    void SetUp() override { Clock::setInstance(&m_zegar); }
    void TearDown() override { Clock::setInstance(nullptr); }

    // A ready drug that passes every check.
    static PozycjaLeku LekGotowy()
    {
        // Fills every field the checks on a ready drug read: pack size "20" is a positive whole
        // number with a unit, and "2x1" is the three-character AxB dosage form. Cases that must
        // fail change exactly one of these fields.
        PozycjaLeku p;
        p.nazwa = QStringLiteral("Polopiryna S");
        p.postac = QStringLiteral("tabl.");
        p.dawka = QStringLiteral("300 mg");
        p.opakWielkosc = QStringLiteral("20");
        p.opakJedWielkosc = QStringLiteral("tabl.");
        p.dawkowanie = QStringLiteral("2x1");
        p.ean = QStringLiteral("5909990000001");
        return p;
    }

    // A compounded drug ("R") whose amount, unit, container and summary are all set. The
    // ingredient fields come in the order nazwa, uwaga, ilosc, jednostka, id. The third row has
    // only a name that holds "=", with no amount and no unit, and check 21 accepts that.
    // recepturaOpakowanieIlosc is left at its default, and the passing compounded cases show the
    // save takes it.
    static PozycjaLeku LekRecepturowy()
    {
        PozycjaLeku p;
        p.rodzaj = QStringLiteral("R");
        p.nazwa = QStringLiteral("Maść salicylowa");
        p.dawkowanie = QStringLiteral("na noc");
        p.recepturaIlosc = QStringLiteral("100");
        p.recepturaJednostka = QStringLiteral("g");
        p.recepturaOpakowanie = QStringLiteral("słoik");
        p.recepturaPodsumuj = QStringLiteral("M.f.ung");
        p.skladniki = {{QStringLiteral("Acidum salicylicum"),
                        QString(),
                        QStringLiteral("2"),
                        QStringLiteral("g"),
                        QStringLiteral("100000001")},
                       {QStringLiteral("Vaselinum album"),
                        QStringLiteral("ad"),
                        QStringLiteral("98"),
                        QStringLiteral("g"),
                        QStringLiteral("100000002")},
                       {QStringLiteral("mieszać = dokładnie"), QString(), QString(), QString(), QString()}};
        return p;
    }

    // Opens a new line with the item's own type and kind and an in-memory store, then sets whether
    // the profile has a payer code. The default of true keeps check 11 from firing. It returns the
    // save result: zapisano, the check number kontrola, komunikat and pole.
    DaneLeku::WynikZapisu Zapisz(const PozycjaLeku &p, bool kodPlatnika = true)
    {
        m_edytor.NowaPozycja(p.typ, p.rodzaj, ZapisBezBazy<DaneLeku::Linia>());
        m_edytor.JestKodPlatnika = kodPlatnika;
        return m_edytor.ButtonZapiszClick(p);
    }

    // The text goes into Rekord before EdytujPozycje and WczytajDaneLeku, because neither call
    // takes the text itself. The result carries the parsed pozycja and a warning, ostrzezenie,
    // about values that could not be read.
    DaneLeku::WynikWczytania Wczytaj(const QString &tekst)
    {
        m_edytor.Rekord.setText(tekst);
        m_edytor.EdytujPozycje(ZapisBezBazy<DaneLeku::Linia>());
        return m_edytor.WczytajDaneLeku();
    }

    // Declared before m_edytor, so the clock is built before the editor and destroyed after it.
    FixedClock m_zegar{QDateTime(kDzisiaj, QTime(9, 30))};
    DaneLeku m_edytor;
};

// A save, load, save round trip must give back the same text, with no warning on the load. It runs
// for a ready drug using every optional part (a later date, a refunded price, payer, entitlement
// and a document number holding "/" and "=") and for the compounded drug.
TEST_F(DaneLekuTest, SaveLoadSaveGivesTheSameText)
{
    PozycjaLeku gotowy = LekGotowy();
    gotowy.dataRealizacji = true;
    gotowy.data = kDzisiaj.addDays(10);
    gotowy.odplatnosc = QStringLiteral("30%");
    gotowy.powod = 0;
    gotowy.uprawnienia = 4;
    gotowy.numerDokumentu = QStringLiteral("A/1=2");
    // The second save in each pass calls ButtonZapiszClick without NowaPozycja, so it writes into
    // the line that EdytujPozycje opened in Wczytaj.
    for (const PozycjaLeku &p : {gotowy, LekRecepturowy()}) {
        ASSERT_TRUE(Zapisz(p).zapisano);
        const QString pierwszy = m_edytor.Rekord.text();
        const DaneLeku::WynikWczytania wczytany = Wczytaj(pierwszy);
        EXPECT_TRUE(wczytany.ostrzezenie.isEmpty());
        ASSERT_TRUE(m_edytor.ButtonZapiszClick(wczytany.pozycja).zapisano);
        EXPECT_EQ(m_edytor.Rekord.text(), pierwszy);
    }
    // A fresh save, so the date lines can be checked: the date is written as yyyyMMdd and then as
    // a Polish display text, as two adjacent CRLF lines.
    EXPECT_TRUE(Zapisz(gotowy).zapisano);
    EXPECT_TRUE(m_edytor.Rekord.text().contains(QStringLiteral("data_realizacji=20261223\r\n"
                                                               "data_realizacji_display=23 grudnia 2026 r.\r\n")));
}

// The writer keeps a fixed key order: 28 header and recipe keys ending with the row count, then
// five keys per ingredient row.
TEST_F(DaneLekuTest, WriterKeyOrderOfACompoundedDrug)
{
    ASSERT_TRUE(Zapisz(LekRecepturowy()).zapisano);
    const QStringList linie = m_edytor.Rekord.lines();
    QStringList klucze;
    for (const QString &l : linie) {
        // Only the key part of each written line is kept, so the order can be compared without the
        // values.
        klucze << NameValueList::nameOf(l);
    }
    const QStringList oczekiwane = {"receptaTyp",
                                    "receptaRodzaj",
                                    "receptaZWPAPF",
                                    "receptaRpwISC",
                                    "receptaRpwJednostka",
                                    "data_realizacji",
                                    "data_realizacji_display",
                                    "lek_psychotropowy",
                                    "recepta365",
                                    "lek_NZ",
                                    "lek_ean",
                                    "lek_nazwa",
                                    "lek_postac",
                                    "lek_dawka",
                                    "lek_liczba",
                                    "lek_dawkowanie",
                                    "lek_odplatnosc",
                                    "lek_refundacja_powod",
                                    "lek_refundacja_uprawnienia",
                                    "lek_refundacja_dokument",
                                    "lek_refundacja_dokument_typ",
                                    "lek_receptura_ilosc",
                                    "lek_receptura_jednostka",
                                    "lek_receptura_opakowanie",
                                    "lek_receptura_opakowanie_ilosc",
                                    "lek_receptura_podsumuj",
                                    "lek_informacja_dla_osoby_wydajacej",
                                    "lek_receptura_liczba"};
    // Only the leading keys are compared here; the ingredient keys that follow are checked
    // separately below.
    EXPECT_EQ(klucze.mid(0, oczekiwane.size()), oczekiwane);
    EXPECT_EQ(m_edytor.Rekord.value("lek_receptura_liczba"), "3");
    EXPECT_EQ(klucze.mid(oczekiwane.size(), 5),
              QStringList({"lek_receptura_sub_1_nazwa",
                           "lek_receptura_sub_1_uwaga",
                           "lek_receptura_sub_1_ilosc",
                           "lek_receptura_sub_1_jednostka",
                           "lek_receptura_sub_1_id"}));
    // 15 = 3 rows × 5 keys, so the text-only third row still writes all five of its keys, the
    // empty ones included.
    EXPECT_EQ(linie.size(), oczekiwane.size() + 15);
    // The value keeps its own " = ", so a line splits only at its first "=".
    EXPECT_EQ(m_edytor.Rekord.value("lek_receptura_sub_3_nazwa"), "mieszać = dokładnie");
}

// A record in the older form, with one lek_opakowanie key, is split on load into size and unit at
// the first blank or tab after a leading number. A text with no leading number becomes size "1"
// with the whole text as the unit, so "duże op." stays whole. On save, the single key is dropped
// and only the two new keys are written.
TEST_F(DaneLekuTest, LegacyPackComesBackAsTwoKeys)
{
    struct Przypadek {
        const char *opakowanie;
        const char *wielkosc;
        const char *jednostka;
    };
    // The smallest ready-drug record (Rp, G) that gets past every check, with the older pack key
    // placed last.
    const auto tekst = [](const char *opakowanie) {
        return QStringLiteral("receptaTyp=Rp\r\nreceptaRodzaj=G\r\nlek_nazwa=Lek\r\nlek_liczba=1\r\nlek_dawkowanie="
                              "1x1\r\nlek_odplatnosc=100%\r\nlek_opakowanie=")
               + QString::fromUtf8(opakowanie) + QStringLiteral("\r\n");
    };
    for (const Przypadek &c : {Przypadek{"28 tabl.", "28", "tabl."},
                               Przypadek{"30\tkaps.", "30", "kaps."},
                               Przypadek{"op.", "1", "op."},
                               Przypadek{"duże op.", "1", "duże op."}}) {
        SCOPED_TRACE(c.opakowanie);
        const PozycjaLeku p = Wczytaj(tekst(c.opakowanie)).pozycja;
        EXPECT_EQ(p.opakWielkosc, QString::fromUtf8(c.wielkosc));
        EXPECT_EQ(p.opakJedWielkosc, QString::fromUtf8(c.jednostka));
        ASSERT_TRUE(m_edytor.ButtonZapiszClick(p).zapisano);
        EXPECT_FALSE(m_edytor.Rekord.contains("lek_opakowanie"));
        EXPECT_EQ(m_edytor.Rekord.value("lek_opakowanieWielkosc"), QString::fromUtf8(c.wielkosc));
        EXPECT_EQ(m_edytor.Rekord.value("lek_opakowanieWielkoscJednostka"), QString::fromUtf8(c.jednostka));
        const QString zapisany = m_edytor.Rekord.text();
        const PozycjaLeku ponownie = Wczytaj(zapisany).pozycja;
        EXPECT_EQ(ponownie.opakWielkosc, QString::fromUtf8(c.wielkosc));
        EXPECT_EQ(ponownie.opakJedWielkosc, QString::fromUtf8(c.jednostka));
    }
    // A number alone is the size with no unit, and a number that is no size gives neither: the
    // save asks for what is missing instead of guessing.
    struct BezJednostki {
        const char *opakowanie;
        const char *wielkosc;
        // The check the save is expected to report for this record.
        int kontrola;
    };
    // "20" and "1000" load as a size with no unit, so the save stops at check 18. "0" and "-5"
    // leave the size empty, so check 17 is reported first.
    for (const BezJednostki &c : {BezJednostki{"20", "20", 18},
                                  BezJednostki{"1000", "1000", 18},
                                  BezJednostki{"0", "", 17},
                                  BezJednostki{"-5", "", 17}}) {
        SCOPED_TRACE(c.opakowanie);
        const PozycjaLeku p = Wczytaj(tekst(c.opakowanie)).pozycja;
        EXPECT_EQ(p.opakWielkosc, QString::fromUtf8(c.wielkosc));
        EXPECT_EQ(p.opakJedWielkosc, QString());
        EXPECT_EQ(m_edytor.ButtonZapiszClick(p).kontrola, c.kontrola);
        // A refused save leaves the editor's Zapisano flag false.
        EXPECT_FALSE(m_edytor.Zapisano);
    }
}

TEST_F(DaneLekuTest, ReadingRules)
{
    // Keys in capitals, CR-only line ends, a value holding "=", an unknown ZWPAPF, N above the rows present.
    const PozycjaLeku p = Wczytaj("receptaTyp=Rp\rreceptaRodzaj=R\rLEK_NAZWA=A=B\rlek_nazwa=drugi\r"
                                  "receptaZWPAPF=7\rlek_odplatnosc=50%\rlek_refundacja_powod=ZZ\r"
                                  "lek_refundacja_uprawnienia=QQ\rlek_receptura_liczba=2\r"
                                  "lek_receptura_sub_1_nazwa=Surowiec\r")
                              .pozycja;
    // LEK_NAZWA matches lek_nazwa regardless of case, and the first of the two lines wins, keeping
    // "A=B" whole.
    EXPECT_EQ(p.nazwa, "A=B");
    // The unknown ZWPAPF value 7 falls back to 0, as does the unknown entitlement QQ below. The
    // unknown payer ZZ becomes -1, meaning no payer was chosen.
    EXPECT_EQ(p.rodzajRecepty, 0);
    EXPECT_EQ(p.powod, -1);
    EXPECT_EQ(p.uprawnienia, 0);
    // lek_receptura_liczba=2 sets the row count even though only row 1 is stored, so the missing
    // row is a default-constructed Skladnik.
    ASSERT_EQ(p.skladniki.size(), 2);
    EXPECT_EQ(p.skladniki[0].nazwa, "Surowiec");
    EXPECT_EQ(p.skladniki[1], PozycjaLeku::Skladnik());
    // With no data_realizacji the flag stays off, and the date defaults to today as read from the
    // fixed clock.
    EXPECT_FALSE(p.dataRealizacji);
    EXPECT_EQ(p.data, kDzisiaj);

    // An unmatched payer is refused at the save.
    PozycjaLeku bezPlatnika = p;
    // The recipe fields are filled so that checks 5 to 10 pass. The payer index -1 loaded from ZZ,
    // with a 50% price, then stops the save at check 12.
    bezPlatnika.recepturaIlosc = bezPlatnika.recepturaJednostka = bezPlatnika.recepturaOpakowanie = "x";
    bezPlatnika.recepturaPodsumuj = bezPlatnika.dawkowanie = "x";
    m_edytor.JestKodPlatnika = true;
    EXPECT_EQ(m_edytor.ButtonZapiszClick(bezPlatnika).kontrola, 12);

    // Psychotropic is honoured only for a ready drug on Rp; a passed date loads as it is.
    EXPECT_TRUE(Wczytaj("receptaTyp=Rp\r\nreceptaRodzaj=G\r\nlek_psychotropowy=T\r\ndata_realizacji=20261201")
                    .pozycja.psychotrop);
    EXPECT_FALSE(Wczytaj("receptaTyp=Rpw\r\nreceptaRodzaj=G\r\nlek_psychotropowy=T").pozycja.psychotrop);
    EXPECT_FALSE(Wczytaj("receptaTyp=Rp\r\nreceptaRodzaj=S\r\nlek_psychotropowy=T").pozycja.psychotrop);
    const PozycjaLeku przeszla = Wczytaj("receptaTyp=Rp\r\nreceptaRodzaj=G\r\ndata_realizacji=20261201").pozycja;
    EXPECT_TRUE(przeszla.dataRealizacji);
    EXPECT_EQ(przeszla.data, QDate(2026, 12, 1));
}

// With Rpw and psychotropic both off and the price left at the ready drug's default, the save
// writes the quantity, unit, refund and date keys with empty values. It does this even though p
// holds a total, a unit, a payer and a document. The keys stay in the text as empty lines rather
// than being left out.
TEST_F(DaneLekuTest, HiddenAndFullPriceFieldsAreWrittenEmpty)
{
    PozycjaLeku p = LekGotowy();
    p.iloscSubChemT = QStringLiteral("500");
    p.jednostka = QStringLiteral("mg");
    p.powod = 3;
    p.numerDokumentu = QStringLiteral("stary");
    ASSERT_TRUE(Zapisz(p).zapisano);
    const QString tekst = m_edytor.Rekord.text();
    for (const char *linia : {"receptaRpwISC=\r\n",
                              "receptaRpwJednostka=\r\n",
                              "lek_refundacja_powod=\r\n",
                              "lek_refundacja_uprawnienia=\r\n",
                              "lek_refundacja_dokument=\r\n",
                              "lek_refundacja_dokument_typ=\r\n",
                              "data_realizacji=\r\n",
                              "data_realizacji_display=\r\n",
                              "receptaTyp=Rp\r\n"}) {
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(linia))) << linia;
    }
    // The save also sets the editor's ReceptaTyp from the line it wrote.
    EXPECT_EQ(m_edytor.ReceptaTyp, "Rp");
}

TEST_F(DaneLekuTest, PayerEntitlementAndNoSubstitution)
{
    PozycjaLeku p = LekGotowy();
    p.odplatnosc = QStringLiteral("R");
    // The payer is stored as an index into RekordLeku::Platnicy(), and the save writes only its
    // code, "DE".
    p.powod = RekordLeku::Platnicy().indexOf("DE - Niemcy");
    p.uprawnienia = 4; // "DN", hidden while the payer is not NFZ
    p.numerDokumentu = QStringLiteral("EKUZ-1");
    p.typDokumentu = 2;
    ASSERT_TRUE(Zapisz(p).zapisano);
    EXPECT_EQ(m_edytor.Rekord.value("lek_refundacja_powod"), "DE");
    EXPECT_EQ(m_edytor.Rekord.value("lek_refundacja_uprawnienia"), "X");
    // The document type is written as its number.
    EXPECT_EQ(m_edytor.Rekord.value("lek_refundacja_dokument_typ"), "2");

    p.powod = 0;
    ASSERT_TRUE(Zapisz(p).zapisano);
    // With powod 0 the same entitlement index 4 is written as "DN" rather than "X".
    EXPECT_EQ(m_edytor.Rekord.value("lek_refundacja_uprawnienia"), "DN");

    PozycjaLeku srodek = LekGotowy();
    srodek.rodzaj = QStringLiteral("S");
    srodek.nieZamieniac = true;
    ASSERT_TRUE(Zapisz(srodek).zapisano);
    // For kind S with nieZamieniac set, the save writes lek_NZ as "N".
    EXPECT_EQ(m_edytor.Rekord.value("lek_NZ"), "N");
}

// Each case changes a passing drug in one way and names the single check the save must report: its
// number, its exact message and the field to focus. When several checks fail, the case shows which
// one is reported first.
TEST_F(DaneLekuTest, ChecksReportTheFirstFailure)
{
    using P = DaneLeku::Pole;
    // Shared message prefix for checks 1 and 2, which cover both Rpw and psychotropic lines.
    const QString rpwPole = QStringLiteral("Dla recepty Rpw lub dla leku psychotropowego należy wypełnić pole: ");
    struct Przypadek {
        const char *opis;
        std::function<void(PozycjaLeku &)> zmiana;
        bool kodPlatnika;
        int kontrola;
        QString komunikat;
        P pole;
    };
    const QString dawkowanie16 = QStringLiteral(
        "Wypełnij prawidłowo pole Dawkowanie!\r\nJeżeli dawkowanie składa się z trzech znaków musi mieć format AxB, "
        "gdzie A i B to liczby z przedziału od 1 do 9.");
    // Dosage rule, traced by the cases: a three-character value must be a digit 1–9, a lowercase
    // "x" and a digit 1–9. "2X1", "0x1", "2-1" and "a1b" all give check 16, while values of two or
    // four characters are not checked.
    auto dawk = [](const char *d) { return [d](PozycjaLeku &p) { p.dawkowanie = QString::fromUtf8(d); }; };
    // Sets size and unit together for the pack-size cases. Only a whole number from 1 to 999999999
    // with no sign, blank or unit passes: "00" and "0" fail, while "020" passes, as a stored older
    // drug base may give it.
    auto wielkosc = [](const char *w, const char *j) {
        return [w, j](PozycjaLeku &p) {
            p.opakWielkosc = QString::fromUtf8(w);
            p.opakJedWielkosc = QString::fromUtf8(j);
        };
    };
    const QString pakWielkosc17 =
        QStringLiteral("Wypełnij pole Opakowanie -> [Wielkość] - w to pole można wprowadzić tylko liczbę!");
    const QString pakJednostka18 = QStringLiteral("Wypełnij pole Opakowanie -> [Jednostka wielkości]!");
    // Replaces the ready drug with the compounded one before applying the change, so the change
    // hits a recipe line.
    auto recept = [](std::function<void(PozycjaLeku &)> f) {
        return [f](PozycjaLeku &p) {
            p = LekRecepturowy();
            f(p);
        };
    };
    // The cases run in the order of the check numbers, 1 to 21. A case that fails two checks shows
    // which one is reported first.
    const std::vector<Przypadek> przypadki = {
        {"passes", [](PozycjaLeku &) {}, true, 0, "", P::Brak},
        {"rpw empty",
         [](PozycjaLeku &p) {
             // An Rpw line with no total and no name reports check 1, not check 3, so the Rpw
             // checks run before the name check.
             p.rpw = true;
             p.nazwa.clear();
         },
         true,
         1,
         rpwPole + "Całkowita ilość substancji chemicznej\r\nUwaga! Należy podać tylko cyfry",
         P::IloscSubChemT},
        {"psychotropic total empty",
         [](PozycjaLeku &p) {
             // The psychotropic flag alone triggers the total-quantity check, even with a unit
             // given.
             p.psychotrop = true;
             p.jednostka = "g";
         },
         true,
         1,
         rpwPole + "Całkowita ilość substancji chemicznej\r\nUwaga! Należy podać tylko cyfry",
         P::IloscSubChemT},
        {"rpw unit",
         [](PozycjaLeku &p) {
             // The total is present as "0,5", so the missing unit is what gets reported, as check
             // 2.
             p.rpw = true;
             p.iloscSubChemT = "0,5";
         },
         true,
         2,
         rpwPole + "Jednostka",
         P::Jednostka},
        {"rpw on W ignored",
         [](PozycjaLeku &p) {
             // For kind W the Rpw flag is not checked, and this line saves.
             p.rodzaj = "W";
             p.rpw = true;
         },
         true,
         0,
         "",
         P::Brak},
        {"name", [](PozycjaLeku &p) { p.nazwa.clear(); }, true, 3, "Wypełnij pole: Nazwa", P::Nazwa},
        {"quote",
         [](PozycjaLeku &p) { p.nazwa = "Lek \"A\""; },
         true,
         4,
         "Pole Nazwa leku nie może zawierać znaku cudzysłów. Popraw nazwę leku.",
         P::Nazwa},
        {"R amount",
         recept([](PozycjaLeku &p) { p.recepturaIlosc.clear(); }),
         true,
         5,
         "Podaj ilość receptury!",
         P::RecepturaIlosc},
        {"R unit",
         recept([](PozycjaLeku &p) { p.recepturaJednostka.clear(); }),
         true,
         6,
         "Podaj jednostkę ilości!",
         P::RecepturaJednostka},
        {"R container",
         recept([](PozycjaLeku &p) { p.recepturaOpakowanie.clear(); }),
         true,
         7,
         "Podaj postać opakowania leku!",
         P::RecepturaOpakowanie},
        {"R containers",
         recept([](PozycjaLeku &p) { p.recepturaOpakowanieIlosc.clear(); }),
         true,
         8,
         "Podaj liczbę opakowań!",
         P::RecepturaOpakowanieLiczba},
        {"R rows", recept([](PozycjaLeku &p) { p.skladniki.clear(); }), true, 9, "Podaj skład receptury", P::Sklad},
        {"R summary",
         recept([](PozycjaLeku &p) { p.recepturaPodsumuj.clear(); }),
         true,
         10,
         "Podaj podsumowanie recepty [Informacja dla farmaceuty dotycząca składu, postaci i ilości leku]!",
         P::RecepturaPodsumowanie},
        {"no payer code",
         [](PozycjaLeku &p) {
             // A refunded price with no payer code in the profile gives check 11. It is the only
             // case that runs with kodPlatnika false.
             p.odplatnosc = "30%";
             p.powod = 0;
         },
         false,
         11,
         "W ustawieniach profilu nie określono Oddziału NFZ z którym podpisano umowę na wystawianie recep "
         "refundowanych.\r\nPopraw dane w ustawieniach profilu lub zmień odpłatność na 100%!",
         P::Odplatnosc},
        {"no payer",
         [](PozycjaLeku &p) { p.odplatnosc = "B"; },
         true,
         12,
         "Dla recept innych niż 100% należy podać z jakiego powodu przysługuje refundacja. Wybierz płatnika z listy!",
         P::Powod},
        {"DE without document",
         [](PozycjaLeku &p) {
             // Payer index 21 with a 50% price and no document number stops at check 13.
             p.odplatnosc = "50%";
             p.powod = 21;
         },
         true,
         13,
         "Podaj numer dokumentu!",
         P::NumerDokumentu},
        {"date today",
         [](PozycjaLeku &p) {
             // A delivery date equal to today is refused; the next case shows that tomorrow
             // passes.
             p.dataRealizacji = true;
             p.data = kDzisiaj;
         },
         true,
         14,
         "Data realizacji musi być późniejsza niż dzisiaj!",
         P::DataRealizacji},
        {"date tomorrow",
         [](PozycjaLeku &p) {
             p.dataRealizacji = true;
             p.data = kDzisiaj.addDays(1);
         },
         true,
         0,
         "",
         P::Brak},
        {"dosage empty", dawk(""), true, 15, "Wypełnij pole Dawkowanie!", P::Dawkowanie},
        {"2X1", dawk("2X1"), true, 16, dawkowanie16, P::Dawkowanie},
        {"0x1", dawk("0x1"), true, 16, dawkowanie16, P::Dawkowanie},
        {"2-1", dawk("2-1"), true, 16, dawkowanie16, P::Dawkowanie},
        {"a1b", dawk("a1b"), true, 16, dawkowanie16, P::Dawkowanie},
        {"two chars", dawk("ab"), true, 0, "", P::Brak},
        {"four chars", dawk("0X-1"), true, 0, "", P::Brak},
        {"pack empty",
         [](PozycjaLeku &p) { p.opakWielkosc.clear(); },
         true,
         17,
         "Wypełnij pole Opakowanie -> [Wielkość] - w to pole można wprowadzić tylko liczbę!",
         P::OpakWielkosc},
        {"pack unit", [](PozycjaLeku &p) { p.opakJedWielkosc.clear(); }, true, 18, pakJednostka18, P::OpakJedWielkosc},
        {"pack unit of a medical device",
         [](PozycjaLeku &p) {
             // Medical devices (W) need a pack unit too.
             p.rodzaj = "W";
             p.opakJedWielkosc.clear();
         },
         true,
         18,
         pakJednostka18,
         P::OpakJedWielkosc},
        {"pack unit of a food",
         [](PozycjaLeku &p) {
             // Kind S, with a size set so check 17 passes, still needs the unit (check 18).
             p.rodzaj = "S";
             p.opakWielkosc = "100";
             p.opakJedWielkosc.clear();
         },
         true,
         18,
         pakJednostka18,
         P::OpakJedWielkosc},
        {"pack size 1", wielkosc("1", "szt."), true, 0, "", P::Brak},
        {"pack size 999999999", wielkosc("999999999", "ml"), true, 0, "", P::Brak},
        {"pack size 0", wielkosc("0", ""), true, 17, pakWielkosc17, P::OpakWielkosc},
        {"pack size -5", wielkosc("-5", ""), true, 17, pakWielkosc17, P::OpakWielkosc},
        {"pack size +20", wielkosc("+20", ""), true, 17, pakWielkosc17, P::OpakWielkosc},
        {"pack size 00", wielkosc("00", ""), true, 17, pakWielkosc17, P::OpakWielkosc},
        {"pack size 020 of an older drug base", wielkosc("020", "tabl."), true, 0, "", P::Brak},
        {"pack size 99999999999", wielkosc("99999999999", ""), true, 17, pakWielkosc17, P::OpakWielkosc},
        {"pack size 1000000000", wielkosc("1000000000", ""), true, 17, pakWielkosc17, P::OpakWielkosc},
        {"pack size in words", wielkosc("dwadzieścia", "g"), true, 17, pakWielkosc17, P::OpakWielkosc},
        {"pack size with a blank", wielkosc("20 ", ""), true, 17, pakWielkosc17, P::OpakWielkosc},
        {"pack size with a tab and unit", wielkosc("30\tkaps.", ""), true, 17, pakWielkosc17, P::OpakWielkosc},
        {"pack size with its unit", wielkosc("30 kaps.", ""), true, 17, pakWielkosc17, P::OpakWielkosc},
        {"pack size ok. 2", wielkosc("ok. 2", ""), true, 17, pakWielkosc17, P::OpakWielkosc},
        {"pack size 1,5", wielkosc("1,5", "g"), true, 17, pakWielkosc17, P::OpakWielkosc},
        {"pack size of a medical device",
         [](PozycjaLeku &p) {
             // A medical device gets the same size check as a ready drug, while the next case
             // shows a compounded drug with size "0" is not checked at all.
             p.rodzaj = "W";
             p.opakWielkosc = "0";
         },
         true,
         17,
         pakWielkosc17,
         P::OpakWielkosc},
        {"compounded drug without a pack", recept([](PozycjaLeku &p) { p.opakWielkosc = "0"; }), true, 0, "", P::Brak},
        {"unit only",
         recept([](PozycjaLeku &p) { p.skladniki[1].ilosc.clear(); }),
         true,
         21,
         "Dla surowca Vaselinum album podano tylko jednostkę. Należy podać także ilość!",
         P::Sklad},
        {"quantity only",
         recept([](PozycjaLeku &p) { p.skladniki[0].jednostka.clear(); }),
         true,
         21,
         "Dla surowca Acidum salicylicum podano tylko ilość. Należy podać także jednostkę!",
         P::Sklad},
    };
    // Every case starts from a new ready drug, and Zapisz opens a new line. A refused save
    // therefore leaves Rekord empty, and a passing one fills it.
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.opis);
        PozycjaLeku p = LekGotowy();
        c.zmiana(p);
        const DaneLeku::WynikZapisu w = Zapisz(p, c.kodPlatnika);
        EXPECT_EQ(w.kontrola, c.kontrola);
        EXPECT_EQ(w.komunikat, c.komunikat);
        EXPECT_EQ(w.pole, c.pole);
        EXPECT_EQ(w.zapisano, c.kontrola == 0);
        EXPECT_EQ(m_edytor.Zapisano, c.kontrola == 0);
        EXPECT_EQ(m_edytor.Rekord.isEmpty(), c.kontrola != 0);
    }
}

// The number of packages goes out as the line's quantity: a number greater than zero, with a decimal
// comma (the send makes it a point) or point, and nothing else. A compounded drug, whose editor hides
// that field, goes out with its number of containers ("Liczba") as its quantity instead, held to the same
// rule (an empty one is asked for by the recipe's own check).
TEST_F(DaneLekuTest, NumberOfPackagesIsANumberGreaterThanZero)
{
    // The ready-drug message names "Liczba opakowań"; the compounded-drug message names "Liczba",
    // the field it checks instead.
    const QString komunikat =
        QStringLiteral("Wypełnij pole Liczba opakowań - w to pole można wprowadzić tylko liczbę większą od zera!");
    const QString komunikatReceptury =
        QStringLiteral("Wypełnij pole Liczba - w to pole można wprowadzić tylko liczbę większą od zera!");
    // Accepted: a positive number with one decimal comma or point and digits on both sides; a
    // leading zero is allowed, as in "01". Refused: any zero value, signs, exponents, blanks,
    // trailing or leading separators, and words.
    const struct {
        const char *ilosc;
        bool przyjeta;
    } przypadki[] = {
        {"1", true},    {"2", true},      {"12", true},     {"1,5", true},    {"0,5", true},  {"2.5", true},
        {"01", true},   {"0", false},     {"-1", false},    {"0,0", false},   {"00", false},  {"0.00", false},
        {"abc", false}, {"1 op.", false}, {"", false},      {"kaps.", false}, {" 1", false},  {"1 ", false},
        {"1,", false},  {",5", false},    {"1,5,0", false}, {"+1", false},    {"1e3", false}, {"1 000", false},
    };
    // Every kind runs through the whole table; only R takes the value from
    // recepturaOpakowanieIlosc.
    for (const char *rodzaj : {"G", "W", "S", "R"}) {
        for (const auto &c : przypadki) {
            SCOPED_TRACE(std::string(rodzaj) + " [" + c.ilosc + "]");
            const bool receptura = QByteArray(rodzaj) == "R";
            PozycjaLeku p = receptura ? LekRecepturowy() : LekGotowy();
            p.rodzaj = QString::fromLatin1(rodzaj);
            (receptura ? p.recepturaOpakowanieIlosc : p.ilosc) = QString::fromUtf8(c.ilosc);
            // The field a compounded drug hides is not read.
            if (receptura)
                p.ilosc = QStringLiteral("kaps.");
            const DaneLeku::WynikZapisu w = Zapisz(p);
            EXPECT_EQ(w.zapisano, c.przyjeta) << qPrintable(w.komunikat);
            // When the number is refused, Rekord stays empty, so lek_liczba reads back as an empty
            // string.
            if (!receptura) {
                EXPECT_EQ(w.kontrola, c.przyjeta ? 0 : 19);
                EXPECT_EQ(w.komunikat, c.przyjeta ? QString() : komunikat);
                EXPECT_EQ(w.pole, c.przyjeta ? DaneLeku::Pole::Brak : DaneLeku::Pole::Ilosc);
                EXPECT_EQ(m_edytor.Rekord.value("lek_liczba"), c.przyjeta ? p.ilosc : QString());
            } else if (*c.ilosc == '\0') {
                EXPECT_EQ(w.kontrola, 8);
                EXPECT_EQ(w.komunikat, QStringLiteral("Podaj liczbę opakowań!"));
                EXPECT_EQ(w.pole, DaneLeku::Pole::RecepturaOpakowanieLiczba);
            } else {
                // A non-empty count that is no number gives check 20, after the recipe's own
                // checks 5 to 10 have passed.
                EXPECT_EQ(w.kontrola, c.przyjeta ? 0 : 20);
                EXPECT_EQ(w.komunikat, c.przyjeta ? QString() : komunikatReceptury);
                EXPECT_EQ(w.pole, c.przyjeta ? DaneLeku::Pole::Brak : DaneLeku::Pole::RecepturaOpakowanieLiczba);
                EXPECT_EQ(m_edytor.Rekord.value("lek_receptura_opakowanie_ilosc"),
                          c.przyjeta ? p.recepturaOpakowanieIlosc : QString());
            }
            // The shared predicate gives the same verdict as the save for every input, empty
            // included.
            EXPECT_EQ(RekordLeku::JestLiczbaOpakowan(QString::fromUtf8(c.ilosc)), c.przyjeta);
        }
    }
}

// An own-base drug whose default quantity is a word ("kaps.") fills the field with it, and the save
// asks for a number instead of storing a line that would go out with that quantity.
TEST_F(DaneLekuTest, OwnBaseDrugWithAWordForItsQuantityIsAskedForANumber)
{
    // A drug from the user's own base whose default quantity is the word "kaps.".
    wrLekDane lek;
    lek.baza = QStringLiteral("Własna");
    lek.nazwa = QStringLiteral("Apap");
    lek.wielkosc = QStringLiteral("30");
    lek.jednostkaWielkosci = QStringLiteral("kaps.");
    lek.dawkowanie = QStringLiteral("2x1");
    lek.ilosc = QStringLiteral("kaps.");
    PozycjaLeku p;
    // Loading the chosen drug returns no message and copies its word quantity into p.ilosc
    // unchanged.
    EXPECT_EQ(EdytorLeku::WczytajWybranyLek(p, lek), QString());
    EXPECT_EQ(p.ilosc, QStringLiteral("kaps."));
    const DaneLeku::WynikZapisu w = Zapisz(p);
    EXPECT_EQ(w.kontrola, 19);
    EXPECT_EQ(w.pole, DaneLeku::Pole::Ilosc);
    EXPECT_FALSE(m_edytor.Zapisano);

    // Once the quantity is a number, the same line saves and writes it as lek_liczba.
    p.ilosc = QStringLiteral("2");
    EXPECT_TRUE(Zapisz(p).zapisano);
    EXPECT_EQ(m_edytor.Rekord.value("lek_liczba"), QStringLiteral("2"));
}

// Check 1 asks for a value, whatever it holds: the total quantity is never read as a number.
TEST_F(DaneLekuTest, TotalQuantityIsCheckedForEmptinessOnly)
{
    // A decimal point, a blank inside, a comma and a word all pass check 1 and are written exactly
    // as given.
    for (const char *wartosc : {"0.5", "1 000", "0,25", "ok. 2"}) {
        SCOPED_TRACE(wartosc);
        PozycjaLeku p = LekGotowy();
        p.psychotrop = true;
        p.iloscSubChemT = QString::fromUtf8(wartosc);
        p.jednostka = QStringLiteral("g");
        const DaneLeku::WynikZapisu w = Zapisz(p);
        EXPECT_EQ(w.kontrola, 0) << qPrintable(w.komunikat);
        EXPECT_EQ(m_edytor.Rekord.value("receptaRpwISC"), wartosc);

        // A stored line holding such a value saves again unchanged.
        const QString zapisany = m_edytor.Rekord.text();
        // Loading the saved line and saving it again must give back the same text.
        const DaneLeku::WynikWczytania odczyt = Wczytaj(zapisany);
        EXPECT_EQ(m_edytor.ButtonZapiszClick(odczyt.pozycja).kontrola, 0);
        EXPECT_EQ(m_edytor.Rekord.text(), zapisany);
    }
}

// A stored line whose package size is no positive whole number loads as it is, without a word, and
// is asked to be corrected when it is saved.
TEST_F(DaneLekuTest, StoredPackSizeThatIsNoSizeLoadsAsItIsAndIsAskedForOnSave)
{
    // Zero, signed, overlong, worded, blank-padded and decimal sizes. Each is read back unchanged
    // and with no warning, then refused by check 17 on save.
    for (const char *wartosc : {"0", "-5", "+20", "00", "99999999999", "dwadzieścia", "20 ", "0.5", "ok. 2"}) {
        SCOPED_TRACE(wartosc);
        const QString zapisany = QStringLiteral("receptaTyp=Rp\r\nreceptaRodzaj=G\r\nlek_nazwa=Lek\r\n"
                                                "lek_dawkowanie=1x1\r\nlek_odplatnosc=100%\r\n"
                                                "lek_opakowanieWielkosc=%1\r\nlek_opakowanieWielkoscJednostka=g\r\n")
                                     .arg(QString::fromUtf8(wartosc));
        const DaneLeku::WynikWczytania odczyt = Wczytaj(zapisany);
        EXPECT_EQ(odczyt.pozycja.opakWielkosc, QString::fromUtf8(wartosc));
        EXPECT_EQ(odczyt.ostrzezenie, QString());
        const DaneLeku::WynikZapisu w = m_edytor.ButtonZapiszClick(odczyt.pozycja);
        EXPECT_EQ(w.kontrola, 17);
        EXPECT_EQ(w.pole, DaneLeku::Pole::OpakWielkosc);
        EXPECT_FALSE(m_edytor.Zapisano);
    }
}

TEST_F(DaneLekuTest, RpwLineWritesItsQuantity)
{
    PozycjaLeku p = LekGotowy();
    p.rpw = true;
    p.psychotrop = true; // the two are exclusive: Rpw wins
    p.iloscSubChemT = QStringLiteral("0,25");
    p.jednostka = QStringLiteral("g");
    ASSERT_TRUE(Zapisz(p).zapisano);
    // Choosing Rpw changes both the editor's ReceptaTyp and the written type, and the psychotropic
    // flag is written as "N".
    EXPECT_EQ(m_edytor.ReceptaTyp, "Rpw");
    EXPECT_EQ(m_edytor.Rekord.value("receptaTyp"), "Rpw");
    EXPECT_EQ(m_edytor.Rekord.value("lek_psychotropowy"), "N");
    // The total keeps its decimal comma as given.
    EXPECT_EQ(m_edytor.Rekord.value("receptaRpwISC"), "0,25");
    EXPECT_EQ(m_edytor.Rekord.value("receptaRpwJednostka"), "g");
}

TEST_F(DaneLekuTest, MalformedStoredValuesLoadWithDefaults)
{
    // Three values cannot be read: document type "Q", date 20261340 (month 13) and row count "x".
    // The warning lists them in a fixed order, not in the order they appear in the text. Every
    // other value still loads.
    const DaneLeku::WynikWczytania w =
        Wczytaj("receptaTyp=Rp\r\nreceptaRodzaj=G\r\nlek_nazwa=Lek\r\nlek_receptura_liczba=x\r\nlek_odplatnosc=30%\r\n"
                "lek_refundacja_powod=NFZ\r\nlek_refundacja_dokument_typ=Q\r\ndata_realizacji=20261340\r\n"
                "lek_dawkowanie=3x1\r\nlek_refundacja_dokument=D1\r\n");
    EXPECT_EQ(w.ostrzezenie,
              "Niepoprawna wartość w zapisanej pozycji: [lek_refundacja_dokument_typ, "
              "data_realizacji, lek_receptura_liczba]. Przyjęto wartości domyślne.");
    EXPECT_EQ(w.pozycja.nazwa, "Lek");
    EXPECT_EQ(w.pozycja.dawkowanie, "3x1");
    // lek_refundacja_powod=NFZ loads as payer index 0, with no warning.
    EXPECT_EQ(w.pozycja.powod, 0);
    EXPECT_EQ(w.pozycja.numerDokumentu, "D1");
    EXPECT_EQ(w.pozycja.typDokumentu, 0);
    // The unreadable date leaves the delivery-date flag off, and the unreadable count leaves no
    // ingredient rows.
    EXPECT_FALSE(w.pozycja.dataRealizacji);
    EXPECT_TRUE(w.pozycja.skladniki.isEmpty());

    // For kind R, the unreadable count alone gives the warning with just that key.
    const DaneLeku::WynikWczytania tylkoLiczba = Wczytaj("receptaTyp=Rp\r\nreceptaRodzaj=R\r\nlek_receptura_liczba=x");
    EXPECT_EQ(tylkoLiczba.ostrzezenie,
              "Niepoprawna wartość w zapisanej pozycji: [lek_receptura_liczba]. Przyjęto wartości domyślne.");
}

TEST_F(DaneLekuTest, KindShownGivesItsFlagsPickerTypeAndDosageDictionary)
{
    // For each kind shown, this lists which of R, W, G, S test true and which picker type follows:
    // W gives 1, S gives 2, and anything else gives 0.
    const struct {
        const char *rodzaj;
        const char *flagi; // of "RWGS" the flags that hold
        int typ;
    } przypadki[] = {{"", "", 0}, {"R", "R", 0}, {"W", "W", 1}, {"G", "G", 0}, {"S", "S", 2}, {"X", "", 0}};
    for (const auto &p : przypadki) {
        m_edytor.RodzajPokazany = QString::fromLatin1(p.rodzaj);
        for (const QChar r : QStringLiteral("RWGSX")) {
            // Only the kind that is shown tests true. An unknown shown kind "X" sets no flag, not
            // even for 'X' itself.
            EXPECT_EQ(m_edytor.JestRodzaj(r), QString::fromLatin1(p.flagi).contains(r))
                << p.rodzaj << " " << r.toLatin1();
        }
        EXPECT_EQ(m_edytor.TypWyboru(), p.typ) << p.rodzaj;
    }
    // The kind being prepared does not count until it was shown.
    m_edytor.RodzajPokazany.clear();
    m_edytor.NowaPozycja(QStringLiteral("Rp"), QStringLiteral("W"), ZapisBezBazy<DaneLeku::Linia>());
    EXPECT_EQ(m_edytor.TypWyboru(), 0);

    // The dosage dictionary name is "DAWKOWANIE_" followed by the number.
    m_edytor.NumerSlownikaDawkowania = 7;
    EXPECT_EQ(m_edytor.SlownikDawkowania(), "DAWKOWANIE_7");

    // Only the exact text "Rpw" counts: lowercase "rpw" and an empty type do not.
    for (const char *typ : {"Rp", "Rpw", "rpw", ""}) {
        m_edytor.ReceptaTyp = QString::fromLatin1(typ);
        EXPECT_EQ(m_edytor.TypRpw(), QByteArray(typ) == "Rpw") << typ;
    }
}

TEST_F(DaneLekuTest, NewLineKeepsTheChosenDrugAndHandsBackOnlyASavedLine)
{
    // The drug passed to NowaPozycja is kept as WybranyLek, and no line is handed back until a
    // save succeeds.
    wrLekDane lek;
    lek.nazwa = QStringLiteral("Apap");
    m_edytor.NowaPozycja(QStringLiteral("Rp"), QStringLiteral("G"), ZapisBezBazy<DaneLeku::Linia>(), lek);
    EXPECT_EQ(m_edytor.WybranyLek, lek);
    EXPECT_FALSE(m_edytor.Wynik().has_value());

    PozycjaLeku p = LekGotowy();
    p.typ = QStringLiteral("Rp");
    p.rodzaj = QStringLiteral("G");
    m_edytor.JestKodPlatnika = true;
    ASSERT_TRUE(m_edytor.ButtonZapiszClick(p).zapisano);
    // After the save, Wynik hands back the written record and the line's type.
    const std::optional<DaneLeku::Linia> linia = m_edytor.Wynik();
    ASSERT_TRUE(linia.has_value());
    EXPECT_EQ(linia->rekord.text(), m_edytor.Rekord.text());
    EXPECT_EQ(linia->rekord.value("lek_nazwa"), "Polopiryna S");
    EXPECT_EQ(linia->typ, "Rp");

    // A line without a chosen drug (a compounded one) forgets the earlier drug.
    m_edytor.NowaPozycja(QStringLiteral("Rp"), QStringLiteral("R"), ZapisBezBazy<DaneLeku::Linia>());
    // Opening the next line also clears the result of the earlier save.
    EXPECT_FALSE(m_edytor.WybranyLek.has_value());
    EXPECT_FALSE(m_edytor.Wynik().has_value());
}

} // namespace
