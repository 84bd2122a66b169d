/*
 * Checks the text form of TrescZajecia both ways. Czytaj turns name=value lines into a claim, or
 * refuses with a reason. Tekst writes a claim back as CRLF-ended lines. The refusal table shows
 * which faults give the general reason and which name the broken row by its number. The write test
 * pins the exact bytes with and without a kept result, and the read test feeds LF-only lines with
 * no patient line.
 */
#include "edocs/TrescZajecia.h"

#include <gtest/gtest.h>

namespace {

// One whole row numbered 1 with an empty read value. mid(10) drops exactly "1_ider=7\r\n" (8
// characters plus CRLF), leaving a row without its id.
const QByteArray kWiersz = "1_ider=7\r\n1_odczytana=\r\n1_zajeta=WYSYLKA_NIEPEWNA:{G}\r\n1_opis=Lek A\r\n";

} // namespace

// What holds no whole claim is refused with why, whatever else the file holds: nothing is done over its rows.
TEST(TrescZajecia, WhatHoldsNoWholeClaimIsRefused)
{
    // Each case gives its name for SCOPED_TRACE, the bytes read and the reason expected.
    const struct {
        const char *nazwa;
        QByteArray tresc;
        QString powod;
    } kOdmowy[] = {
        {"an empty file", "", TrescZajecia::kNieZapisWysylki},
        {"no kind", "Liczba=1\r\n" + kWiersz, TrescZajecia::kNieZapisWysylki},
        {"a kind past the last", "Rodzaj=4\r\nLiczba=1\r\n" + kWiersz, TrescZajecia::kNieZapisWysylki},
        {"no rows", "Rodzaj=0\r\nLiczba=0\r\n", TrescZajecia::kNieZapisWysylki},
        {"more rows than a claim holds", "Rodzaj=0\r\nLiczba=101\r\n" + kWiersz, TrescZajecia::kNieZapisWysylki},
        {"a count that is no number", "Rodzaj=0\r\nLiczba=jeden\r\n" + kWiersz, TrescZajecia::kNieZapisWysylki},
        {"a row without its id", "Rodzaj=0\r\nLiczba=1\r\n" + kWiersz.mid(10), TrescZajecia::kUrwane.arg(1)},
        {"a row whose id is no row",
         "Rodzaj=0\r\nLiczba=1\r\n1_ider=0\r\n" + kWiersz.mid(10),
         TrescZajecia::kUrwane.arg(1)},
        {"a row without the value read",
         "Rodzaj=0\r\nLiczba=1\r\n1_ider=7\r\n1_zajeta=WYSYLKA_NIEPEWNA:{G}\r\n",
         TrescZajecia::kUrwane.arg(1)},
        {"a row without its claim",
         "Rodzaj=0\r\nLiczba=1\r\n1_ider=7\r\n1_odczytana=\r\n1_zajeta=\r\n",
         TrescZajecia::kUrwane.arg(1)},
        {"a second row cut after its id",
         "Rodzaj=0\r\nLiczba=2\r\n" + kWiersz + "2_ider=8\r\n",
         TrescZajecia::kUrwane.arg(2)},
    };
    for (const auto &p : kOdmowy) {
        SCOPED_TRACE(p.nazwa);
        // Faults in the header (empty input, a missing or past-range kind, a count of 0, 101 or no
        // number) give kNieZapisWysylki. Faults inside a row give kUrwane with that row's number:
        // the second row holding only its id gives kUrwane.arg(2).
        const Rezultat<TrescZajecia> z = TrescZajecia::Czytaj(p.tresc);
        ASSERT_FALSE(z);
        EXPECT_EQ(z.blad(), p.powod);
    }
}

// The claim is written as earlier versions wrote it, byte for byte, so a claim either version left is read by the
// other.
TEST(TrescZajecia, AClaimIsWrittenAsEarlierVersionsWroteIt)
{
    TrescZajecia z;
    z.rodzaj = NiepewneWysylkiWBazie::Zajecie::WysylkaLinii;
    z.przedNadawca = true;
    z.pacjent = QStringLiteral("Anna Żak, PESEL: 80010112345");
    // Matches kWiersz: id 7, an empty read value, the claim and the description "Lek A".
    z.wiersze.append({{7, QString(), QStringLiteral("WYSYLKA_NIEPEWNA:{G}")}, QStringLiteral("Lek A")});
    // przedNadawca adds NicNieWyslano=Tak, and no reported row leaves 1_zgloszony empty. The
    // literal is split after \xBB because the next "a" is a hex digit and would otherwise extend
    // the escape.
    EXPECT_EQ(z.Tekst(),
              "Rodzaj=0\r\nLiczba=1\r\nNicNieWyslano=Tak\r\nPacjent=Anna \xC5\xBB"
              "ak, PESEL: 80010112345\r\n"
                  + kWiersz + "1_zgloszony=\r\n");

    z.przedNadawca = false;
    // Index 0 marks the first row, so it is written as 1_zgloszony=Tak.
    z.zgloszone << 0;
    // A kept result adds Wynik=Tak and its fields. DocumentNumer is written even when empty, and
    // each document's fields carry its 1-based number.
    z.wynik = WymianaZNadawca::Wynik{};
    z.wynik->Status = QStringLiteral("OK");
    z.wynik->KluczPakietuRecept = QStringLiteral("K");
    z.wynik->KodPakietuRecept = QStringLiteral("1234");
    z.wynik->Dokumenty.append({QStringLiteral("N1"), QStringLiteral("1"), QStringLiteral("KR")});
    EXPECT_EQ(z.Tekst(),
              "Rodzaj=0\r\nLiczba=1\r\nPacjent=Anna \xC5\xBB"
              "ak, PESEL: 80010112345\r\n"
                  + kWiersz
                  + "1_zgloszony=Tak\r\nWynik=Tak\r\nStatus=OK\r\nKluczPakietuRecept=K\r\nKodPakietuRecept=1234\r\n"
                    "DocumentNumer=\r\n1_NumerRecepty=N1\r\n1_NumerReceptyWPakiecie=1\r\n1_KluczRecepty=KR\r\n");
}

// A claim an earlier version wrote, with no patient and no word of its sender, is read: its rows and its kept
// result.
TEST(TrescZajecia, AnEarlierVersionsClaimWithoutAPatientIsRead)
{
    // LF-only line ends are accepted; Rodzaj=1 reads as the referral send kind.
    const Rezultat<TrescZajecia> z =
        TrescZajecia::Czytaj("Rodzaj=1\nLiczba=1\n1_ider=9\n1_odczytana=\n"
                             "1_zajeta=WYSYLKA_NIEPEWNA:{G}\n1_opis=Skierowanie\n"
                             "Wynik=Tak\nStatus=OK\nKluczPakietuRecept=K\nDocumentNumer=D1\n");
    ASSERT_TRUE(z) << z.blad().toStdString();
    EXPECT_EQ(z->rodzaj, NiepewneWysylkiWBazie::Zajecie::WysylkaSkierowania);
    EXPECT_FALSE(z->przedNadawca);
    EXPECT_TRUE(z->pacjent.isEmpty());
    ASSERT_EQ(z->wiersze.size(), 1);
    EXPECT_EQ(z->wiersze[0].zajety.ider, 9);
    EXPECT_EQ(z->wiersze[0].zajety.zajeta, QStringLiteral("WYSYLKA_NIEPEWNA:{G}"));
    EXPECT_EQ(z->wiersze[0].opis, QStringLiteral("Skierowanie"));
    // No 1_zgloszony lines leave zgloszone empty.
    EXPECT_TRUE(z->zgloszone.isEmpty());
    ASSERT_TRUE(z->wynik);
    EXPECT_EQ(z->wynik->KluczPakietuRecept, QStringLiteral("K"));
    EXPECT_EQ(z->wynik->DocumentNumer, QStringLiteral("D1"));
}
