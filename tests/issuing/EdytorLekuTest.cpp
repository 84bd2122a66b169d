/*
 * Tests the pure helpers of EdytorLeku. They decide which controls show, map refund levels, load a
 * selected drug into a PozycjaLeku, compute the refund and Rpw panels, step pack counts, add
 * months and format numbers. Each helper takes plain values and returns a state or a text, so the
 * tests drive it with tables of cases and compare the result field by field. LekZRejestru supplies
 * a register drug that the loading tests alter one field at a time.
 */
#include "issuing/EdytorLeku.h"

#include <gtest/gtest.h>

namespace {

// PoRodzaju maps the kind letter to a caption and a set of visible controls. W keeps only the
// dictionary, S hides the do-not-substitute and psychotropic boxes, and R alone drops the
// dictionary in favour of the compounding tab.
TEST(EdytorLeku, ControlsByKind)
{
    struct Przypadek {
        const char *rodzaj;
        const char *tytul;
        bool slownik, receptura, dawka, wazna365, nieZamieniac, rpw, psychotrop, informacja;
    };
    const Przypadek przypadki[] = {
        {"G", "Lek gotowy", true, false, true, true, true, true, true, true},
        {"W", "Wyrób medyczny", true, false, false, false, false, false, false, false},
        {"S",
         "Środek spożywczy specjalnego przeznaczenia żywieniowego",
         true,
         false,
         true,
         true,
         false,
         true,
         false,
         true},
        {"R", "Lek recepturowy", false, true, true, true, true, true, false, true},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.rodzaj);
        const EdytorLeku::Widocznosc w = EdytorLeku::PoRodzaju(QString::fromLatin1(p.rodzaj));
        EXPECT_EQ(w.tytul, QString::fromUtf8(p.tytul));
        EXPECT_EQ(w.slownik, p.slownik);
        EXPECT_EQ(w.zakladkaReceptury, p.receptura);
        EXPECT_EQ(w.dawka, p.dawka);
        EXPECT_EQ(w.wazna365, p.wazna365);
        EXPECT_EQ(w.nieZamieniac, p.nieZamieniac);
        EXPECT_EQ(w.rpw, p.rpw);
        EXPECT_EQ(w.psychotrop, p.psychotrop);
        EXPECT_EQ(w.informacja, p.informacja);
    }
}

// Only the first character decides: b or B gives B, 'ryczałt' or R gives R, 30% and 50% are kept,
// and anything else, including '-' and empty, gives 100%.
TEST(EdytorLeku, RefundLevelFromTheFirstCharacter)
{
    const std::pair<const char *, const char *> przypadki[] = {
        {"b", "B"},
        {"B", "B"},
        {"ryczałt", "R"},
        {"R", "R"},
        {"30%", "30%"},
        {"50%", "50%"},
        {"x", "100%"},
        {"", "100%"},
        {"-", "100%"},
        {"100%", "100%"},
    };
    for (const auto &[wejscie, wynik] : przypadki) {
        EXPECT_EQ(EdytorLeku::Odplatnosc(QString::fromUtf8(wejscie)), QString::fromLatin1(wynik)) << wejscie;
    }
}

// A register drug whose '-' level and Rp availability lead to the defaults: 100% and no Rpw flag.
wrLekDane LekZRejestru()
{
    wrLekDane lek;
    lek.baza = QStringLiteral("Rejestr leków");
    lek.ean = QStringLiteral("5909990000028");
    lek.nazwa = QStringLiteral("Amotaks");
    lek.postac = QStringLiteral("kaps.");
    lek.dawka = QStringLiteral("500 mg");
    lek.wielkosc = QStringLiteral("16");
    lek.jednostkaWielkosci = QStringLiteral("szt.");
    lek.odplatnosc = QStringLiteral("-");
    lek.dostepnosc = QStringLiteral("Rp");
    return lek;
}

// Loading a register drug replaces the product fields and resets the line. The quantity goes to 1,
// the level to 100% (from '-'), and the ingredients and wazna365 are cleared. The empty dosage
// stays empty, typDokumentu is kept, and the empty return means no warning.
TEST(EdytorLeku, FillingFromARegisterDrugResetsTheLine)
{
    PozycjaLeku p;
    p.dawkowanie.clear();
    p.ilosc = QStringLiteral("4");
    p.odplatnosc = QStringLiteral("30%");
    p.skladniki = {{QStringLiteral("Ureum"), {}, {}, {}, QStringLiteral("100020991")}};
    p.wazna365 = true;
    p.typDokumentu = 2;
    EXPECT_EQ(EdytorLeku::WczytajWybranyLek(p, LekZRejestru()), "");
    EXPECT_EQ(p.nazwa, "Amotaks");
    EXPECT_EQ(p.ean, "5909990000028");
    EXPECT_EQ(p.postac, "kaps.");
    EXPECT_EQ(p.dawka, "500 mg");
    EXPECT_EQ(p.opakWielkosc, "16");
    EXPECT_EQ(p.opakJedWielkosc, "szt.");
    EXPECT_EQ(p.dawkowanie, "");
    EXPECT_EQ(p.ilosc, "1");
    EXPECT_EQ(p.odplatnosc, "100%");
    EXPECT_TRUE(p.skladniki.isEmpty());
    EXPECT_FALSE(p.wazna365);
    EXPECT_EQ(p.typDokumentu, 2);
    EXPECT_FALSE(p.rpw);
}

// The drug's dosage replaces the line's only when it comes from the own base ('Własna') and is not
// empty, and only the own base supplies the pack count. Register 3x1 keeps 1x1, own base takes 3x1
// and 2, and own base with no dosage keeps 3x1.
TEST(EdytorLeku, OwnBaseDosageAndPackCountAreTakenOtherDosagesKept)
{
    PozycjaLeku p;
    p.dawkowanie = QStringLiteral("1x1");
    wrLekDane lek = LekZRejestru();
    lek.dawkowanie = QStringLiteral("3x1");
    EdytorLeku::WczytajWybranyLek(p, lek);
    EXPECT_EQ(p.dawkowanie, "1x1");

    lek.baza = QStringLiteral("Własna");
    lek.ilosc = QStringLiteral("2");
    EdytorLeku::WczytajWybranyLek(p, lek);
    EXPECT_EQ(p.dawkowanie, "3x1");
    EXPECT_EQ(p.ilosc, "2");

    lek.dawkowanie.clear();
    EdytorLeku::WczytajWybranyLek(p, lek);
    EXPECT_EQ(p.dawkowanie, "3x1");
}

// Rpw availability switches a line of the default kind to type Rpw, sets rpw, clears psychotrop
// and returns the reminder about the total quantity; a device (W) stays Rp.
TEST(EdytorLeku, RpwAvailabilityTurnsAReadyDrugIntoRpwButNotADevice)
{
    wrLekDane lek = LekZRejestru();
    lek.dostepnosc = QStringLiteral("Rpw");
    PozycjaLeku gotowy;
    gotowy.psychotrop = true;
    EXPECT_EQ(EdytorLeku::WczytajWybranyLek(gotowy, lek),
              "Lek ma dostępność Rpw należy wypełnić pole [Całkowita ilość substancji chemicznej]!");
    EXPECT_EQ(gotowy.typ, "Rpw");
    EXPECT_TRUE(gotowy.rpw);
    EXPECT_FALSE(gotowy.psychotrop);

    PozycjaLeku wyrob;
    wyrob.rodzaj = QStringLiteral("W");
    EXPECT_EQ(EdytorLeku::WczytajWybranyLek(wyrob, lek), "");
    EXPECT_EQ(wyrob.typ, "Rp");
    EXPECT_FALSE(wyrob.rpw);

    // Availability is compared exactly, so 'Rpw ' with a trailing space is not treated as Rpw and
    // gives no reminder.
    lek.dostepnosc = QStringLiteral("Rpw ");
    PozycjaLeku inny;
    EXPECT_EQ(EdytorLeku::WczytajWybranyLek(inny, lek), "");
}

// Loading no product into a compounded line (R) resets it to 100%, one package and no ingredients,
// even from level B.
TEST(EdytorLeku, CompoundedDrugWithoutAProductOpensAtFullPrice)
{
    PozycjaLeku p;
    p.rodzaj = QStringLiteral("R");
    p.odplatnosc = QStringLiteral("B");
    p.recepturaOpakowanieIlosc = QStringLiteral("4");
    EXPECT_EQ(EdytorLeku::WczytajWybranyLek(p, std::nullopt), "");
    EXPECT_EQ(p.odplatnosc, "100%");
    EXPECT_EQ(p.recepturaOpakowanieIlosc, "1");
    EXPECT_TRUE(p.skladniki.isEmpty());
}

TEST(EdytorLeku, RefundPanel)
{
    using R = EdytorLeku::PanelRefundacji;
    // 100% -> 30%: the payer box opens at "NFZ" with "X".
    R r = EdytorLeku::Refundacja(QStringLiteral("30%"), false, -1, 0);
    EXPECT_TRUE(r.platnikWidoczny);
    EXPECT_EQ(r.powod, 0);
    EXPECT_EQ(r.uprawnienia, 0);
    EXPECT_TRUE(r.uprawnieniaWidoczne);
    EXPECT_FALSE(r.numerWidoczny);
    EXPECT_FALSE(r.typWidoczny);
    // Back to 100%: everything closed, number emptied, entitlement "X".
    r = EdytorLeku::Refundacja(QStringLiteral("100%"), true, 0, 5);
    EXPECT_FALSE(r.platnikWidoczny);
    EXPECT_EQ(r.powod, -1);
    EXPECT_EQ(r.uprawnienia, 0);
    EXPECT_FALSE(r.uprawnieniaWidoczne);
    EXPECT_FALSE(r.numerWidoczny);
    EXPECT_TRUE(r.wyczyscNumer);

    struct Przypadek {
        int powod, uprawnienia;
        bool uprawnieniaWidoczne, numer, typ, podPlatnikiem;
    };
    // With level B, the payer index decides the panel. At 0, entitlements show, and the number
    // shows only for a non-zero entitlement. At 1, entitlements hide and the number sits under the
    // payer. Foreign indices 2 and 21 show number and type, -1 hides them all, and in none of
    // these cases is the number cleared.
    const Przypadek przypadki[] = {
        {0, 0, true, false, false, false},   // NFZ, X
        {0, 3, true, true, false, false},    // NFZ with an entitlement
        {1, 3, false, true, false, true},    // KP - Karta Polaka
        {21, 0, false, true, true, false},   // DE - Niemcy
        {2, 0, false, true, true, false},    // AT - Austria
        {-1, 0, false, false, false, false}, // stored payer matching no entry
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.powod);
        r = EdytorLeku::Refundacja(QStringLiteral("B"), true, p.powod, p.uprawnienia);
        EXPECT_EQ(r.powod, p.powod);
        EXPECT_EQ(r.uprawnienia, p.uprawnienia);
        EXPECT_EQ(r.uprawnieniaWidoczne, p.uprawnieniaWidoczne);
        EXPECT_EQ(r.numerWidoczny, p.numer);
        EXPECT_EQ(r.typWidoczny, p.typ);
        EXPECT_EQ(r.numerPodPlatnikiem, p.podPlatnikiem);
        EXPECT_FALSE(r.wyczyscNumer);
    }
}

TEST(EdytorLeku, RpwAndPsychotropicAreExclusiveOnAClick)
{
    using K = EdytorLeku::Klik;
    // When both boxes are ticked, the clicked one stays and the other is cleared; the quantity
    // group opens only while a visible box remains ticked.
    EdytorLeku::StanRpw s = EdytorLeku::Rpw(QStringLiteral("G"), true, true, K::Psychotrop);
    EXPECT_FALSE(s.rpw);
    EXPECT_TRUE(s.psychotrop);
    EXPECT_TRUE(s.grupaIlosci);
    s = EdytorLeku::Rpw(QStringLiteral("G"), true, true, K::Rpw);
    EXPECT_TRUE(s.rpw);
    EXPECT_FALSE(s.psychotrop);
    s = EdytorLeku::Rpw(QStringLiteral("G"), false, false, K::Brak);
    EXPECT_FALSE(s.grupaIlosci);
    // A device shows neither; a stale psychotropic tick of a food does not open the group.
    s = EdytorLeku::Rpw(QStringLiteral("W"), true, false, K::Brak);
    EXPECT_FALSE(s.rpwWidoczny);
    EXPECT_FALSE(s.psychotropWidoczny);
    EXPECT_FALSE(s.grupaIlosci);
    s = EdytorLeku::Rpw(QStringLiteral("S"), false, true, K::Brak);
    EXPECT_TRUE(s.rpwWidoczny);
    EXPECT_FALSE(s.psychotropWidoczny);
    EXPECT_FALSE(s.grupaIlosci);
    // A compounded line (R) with Rpw clicked also opens the quantity group.
    s = EdytorLeku::Rpw(QStringLiteral("R"), true, false, K::Rpw);
    EXPECT_TRUE(s.grupaIlosci);
}

// Steps a pack count by the delta with a floor of 1, so '0' minus one gives '1'. Text that is not
// a bare whole number, such as '1 op.' or empty, gives an empty result.
TEST(EdytorLeku, KeypadPlusAndMinusOnThePackCount)
{
    EXPECT_EQ(EdytorLeku::ZmienLiczbeOpakowan(QStringLiteral("1"), -1), QStringLiteral("1"));
    EXPECT_EQ(EdytorLeku::ZmienLiczbeOpakowan(QStringLiteral("3"), -1), QStringLiteral("2"));
    EXPECT_EQ(EdytorLeku::ZmienLiczbeOpakowan(QStringLiteral("3"), 1), QStringLiteral("4"));
    EXPECT_EQ(EdytorLeku::ZmienLiczbeOpakowan(QStringLiteral("0"), -1), QStringLiteral("1"));
    EXPECT_FALSE(EdytorLeku::ZmienLiczbeOpakowan(QStringLiteral("1 op."), 1));
    EXPECT_FALSE(EdytorLeku::ZmienLiczbeOpakowan(QString(), -1));
}

// The day is kept when the target month has it and is otherwise clamped to the last day. 31
// January plus 3 gives 30 April, plus 1 in 2024 gives 29 February, and 31 August 2026 plus 6 gives
// 28 February 2027.
TEST(EdytorLeku, MonthMenuClampsToTheMonthsEnd)
{
    EXPECT_EQ(EdytorLeku::DataPlusMiesiace(QDate(2025, 1, 31), 3), QDate(2025, 4, 30));
    EXPECT_EQ(EdytorLeku::DataPlusMiesiace(QDate(2024, 1, 31), 1), QDate(2024, 2, 29));
    EXPECT_EQ(EdytorLeku::DataPlusMiesiace(QDate(2026, 8, 31), 6), QDate(2027, 2, 28));
    EXPECT_EQ(EdytorLeku::DataPlusMiesiace(QDate(2026, 12, 13), 2), QDate(2027, 2, 13));
}

// Decimal-comma text is cut to its shortest form: trailing zeros go, then a bare comma, so '2,0'
// becomes '2'; non-numeric or empty text gives an empty string.
TEST(EdytorLeku, CalculatorTextInItsShortestForm)
{
    const std::pair<const char *, const char *> przypadki[] = {
        {"1,50000", "1,5"},
        {"2,0", "2"},
        {"0,12345", "0,12345"},
        {"12", "12"},
        {"0", "0"},
        {"abc", ""},
        {"", ""},
    };
    for (const auto &[wejscie, wynik] : przypadki) {
        EXPECT_EQ(EdytorLeku::TekstKalkulatora(QString::fromLatin1(wejscie)), QString::fromLatin1(wynik)) << wejscie;
    }
}

} // namespace

// The pattern must match the whole text. It allows up to twelve integer digits and, optionally, a
// comma with up to five decimals; '12,' and ',5' are both accepted. Empty text passes, while a
// dot, a second comma, a sign or a unit is rejected.
TEST(EdytorLeku, TotalQuantityTakesTwelveDigitsAndFiveDecimalsAfterAComma)
{
    const struct {
        const char *tekst;
        bool przyjety;
    } przypadki[] = {{"", true},
                     {"0", true},
                     {"123456789012", true},
                     {"1234567890123", false},
                     {"12,", true},
                     {"0,25", true},
                     {",5", true},
                     {"1,12345", true},
                     {"1,123456", false},
                     {"1.5", false},
                     {"1,2,3", false},
                     {"-1", false},
                     {"1 g", false}};
    const QRegularExpression wzor = EdytorLeku::WzorIlosciSubstancji();
    // Checked first, since an invalid expression matches nothing and every rejected case would
    // then pass by accident.
    ASSERT_TRUE(wzor.isValid());
    for (const auto &p : przypadki)
        EXPECT_EQ(wzor.match(QString::fromLatin1(p.tekst)).hasMatch(), p.przyjety) << p.tekst;
}

