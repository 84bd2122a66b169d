/*
 * Checks that a drug line written by RekordLeku::Zapisz survives a round trip into a Vesperin
 * request file and back through PlikZapytania and RequestReader. Two sample lines, a refunded
 * ready drug and a compounded drug with two ingredients, give each field its own value, so a
 * swapped field would show. przezVesperina adds "1_" in front of each key, encodes the request,
 * reads it back and parses the "1_" fields. One test checks every written key against the names
 * declared in PlikiWymiany::Dokument.
 */
#include "DokumentyFixture.h"

#include "sender/PlikZapytania.h"
#include "sender/RequestReader.h"

#include "common/PlikiWymiany.h"
#include "data/Globals.h"
#include "issuing/RekordLeku.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace D = PlikiWymiany::Dokument;

// A drug line of Kardelo's editor with every field it writes holding a value of its own.
PozycjaLeku lekRefundowany()
{
    PozycjaLeku p;
    p.typ = QStringLiteral("Rpw");
    p.rpw = true;
    p.rodzaj = QStringLiteral("G");
    p.rodzajRecepty = 1;
    p.iloscSubChemT = QStringLiteral("1,5");
    p.jednostka = QStringLiteral("g");
    p.ean = QStringLiteral("05909990733620");
    p.nazwa = QStringLiteral("Żółta maść");
    p.postac = QStringLiteral("maść");
    p.dawka = QStringLiteral("10 mg/g");
    p.opakWielkosc = QStringLiteral("30");
    p.opakJedWielkosc = QStringLiteral("g tuba");
    // The comma decimal is expected back as "2.5".
    p.ilosc = QStringLiteral("2,5");
    p.dawkowanie = QStringLiteral("2 x dziennie");
    p.odplatnosc = QStringLiteral("30%");
    // Reason 0 reads back as "NFZ", and uprawnienia 2 as RekordLeku::KodUprawnienia(2).
    p.powod = 0;
    p.uprawnienia = 2;
    p.numerDokumentu = QStringLiteral("DOK-1");
    p.typDokumentu = 2;
    p.wazna365 = true;
    p.nieZamieniac = true;
    p.dataRealizacji = true;
    // Read back as yyyyMMdd digits, and for display through DataSlownie.
    p.data = QDate(2026, 4, 2);
    p.informacjaDlaOsobyWydajacej = QStringLiteral("wydać w całości");
    return p;
}

// A compounded drug with two ingredients.
PozycjaLeku lekRecepturowy()
{
    PozycjaLeku p;
    p.rodzaj = QStringLiteral("R");
    p.nazwa = QStringLiteral("Maść salicylowa");
    p.ilosc = QStringLiteral("1");
    p.dawkowanie = QStringLiteral("na skórę");
    // The comma decimal is expected back as "50.5".
    p.recepturaIlosc = QStringLiteral("50,5");
    p.recepturaJednostka = QStringLiteral("g");
    p.recepturaOpakowanie = QStringLiteral("słoik");
    p.recepturaOpakowanieIlosc = QStringLiteral("2");
    p.recepturaPodsumuj = QStringLiteral("T");
    // Each ingredient gives name, note, quantity, unit and id in that order. The second has an
    // empty note and a quantity with text.
    p.skladniki = {{QStringLiteral("Acidum salicylicum - Kwas salicylowy"), QStringLiteral("rozetrzeć"),
                    QStringLiteral("1,5"), QStringLiteral("g"), QStringLiteral("100116082")},
                   {QStringLiteral("Vaselinum album"), QString(), QStringLiteral("ad 50"), QStringLiteral("g"),
                    QStringLiteral("7")}};
    return p;
}

// The parsed fields and the raw list are both kept, because ingredient keys are read only from the
// list.
struct Przeczytane {
    RequestFields pola;
    NameValueList lista;
};

// The line as the send puts it into a request file ("1_" before every key), read back by Vesperin.
Przeczytane przezVesperina(const PozycjaLeku &p)
{
    const NameValueList rekord = RekordLeku::Zapisz(p);
    QStringList linie;
    for (const QString &linia : rekord.lines())
        linie << QStringLiteral("1_") + linia;
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("{R}.txt"));
    // A request with no changes, plus the prefixed drug lines, encoded as a request file is
    // encoded.
    TestSupport::writeAll(plik, PlikZapytania::zakoduj(DokumentyFixture::zapytanie({}, linie)));
    PlikZapytania odczyt;
    EXPECT_TRUE(odczyt.wczytaj(plik));
    Przeczytane wynik{{}, odczyt.lista()};
    // Only keys that start with "1_" are parsed into the fields.
    EXPECT_TRUE(RequestReader::czytajDane(odczyt.lista(), QStringLiteral("1_"), wynik.pola));
    return wynik;
}

// Every key Kardelo writes into a drug line is one of the declared names.
TEST(LiniaLekuKardela, EveryKeyKardeloWritesIsDeclared)
{
    // The allowed keys are every name in D::wszystkie plus these two.
    QStringList zadeklarowane{D::recepta365, D::lek_opakowanie};
    for (QLatin1String k : D::wszystkie)
        zadeklarowane << k;
    for (const PozycjaLeku &p : {lekRefundowany(), lekRecepturowy()}) {
        QStringList skladniki;
        // Ingredient keys are numbered from 1, one set of five fields per ingredient.
        for (int i = 1; i <= p.skladniki.size(); ++i)
            for (QLatin1String pole : {D::Skladnik::nazwa, D::Skladnik::uwaga, D::Skladnik::ilosc,
                                       D::Skladnik::jednostka, D::Skladnik::id})
                skladniki << D::kluczSkladnika(i, pole);
        const NameValueList rekord = RekordLeku::Zapisz(p);
        for (const QString &linia : rekord.lines()) {
            const QString klucz = NameValueList::nameOf(linia);
            EXPECT_TRUE(zadeklarowane.contains(klucz) || skladniki.contains(klucz)) << klucz.toStdString();
        }
    }
}

TEST(LiniaLekuKardela, VesperinReadsEveryFieldOfAReadyDrugAsKardeloWroteIt)
{
    const PozycjaLeku p = lekRefundowany();
    const RequestFields f = przezVesperina(p).pola;
    EXPECT_EQ(f.receptaTyp, QStringLiteral("Rpw"));
    EXPECT_TRUE(f.lekKontrolowany);
    EXPECT_FALSE(f.lekPsychotropowy);
    EXPECT_EQ(f.receptaRodzaj, p.rodzaj);
    // rodzajRecepty 1 is expected as "1" and also sets proAuctoreProFamilia.
    EXPECT_EQ(f.receptaZWPAPF, QStringLiteral("1"));
    EXPECT_TRUE(f.proAuctoreProFamilia);
    EXPECT_EQ(f.receptaRpwISC, p.iloscSubChemT);
    EXPECT_EQ(f.receptaRpwJednostka, p.jednostka);
    EXPECT_EQ(f.data_realizacji, QStringLiteral("20260402"));
    EXPECT_EQ(f.data_realizacji_display, DataSlownie(p.data));
    EXPECT_EQ(f.lek_NZ, QStringLiteral("T"));
    EXPECT_EQ(f.lek_ean, p.ean);
    EXPECT_EQ(f.lek_nazwa, p.nazwa);
    EXPECT_EQ(f.lek_postac, p.postac);
    EXPECT_EQ(f.lek_dawka, p.dawka);
    EXPECT_EQ(f.lek_opakowanieWielkosc, p.opakWielkosc);
    // The reader keeps the unit's words together for the document.
    EXPECT_EQ(f.lek_opakowanieWielkoscJednostka, QStringLiteral("g\u00A0tuba"));
    EXPECT_EQ(f.lek_liczba, QStringLiteral("2.5"));
    EXPECT_EQ(f.lek_dawkowanie, p.dawkowanie);
    EXPECT_EQ(f.lek_odplatnosc, p.odplatnosc);
    EXPECT_EQ(f.refundacjaRecepty, QStringLiteral("Tak"));
    EXPECT_EQ(f.refundacja_powod, QStringLiteral("NFZ"));
    EXPECT_EQ(f.refundacja_uprawnienia, RekordLeku::KodUprawnienia(p.uprawnienia));
    EXPECT_EQ(f.refundacja_dokument, p.numerDokumentu);
    EXPECT_EQ(f.refundacja_dokument_typ, QStringLiteral("2"));
    EXPECT_EQ(f.lek_informacja_dla_osoby_wydajacej, p.informacjaDlaOsobyWydajacej);
}

TEST(LiniaLekuKardela, VesperinReadsEveryFieldOfACompoundedDrugAsKardeloWroteIt)
{
    const PozycjaLeku p = lekRecepturowy();
    const Przeczytane w = przezVesperina(p);
    const RequestFields &f = w.pola;
    // A line with no type set is expected to read back as "Rp".
    EXPECT_EQ(f.receptaTyp, QStringLiteral("Rp"));
    EXPECT_EQ(f.receptaRodzaj, QStringLiteral("R"));
    EXPECT_EQ(f.lek_nazwa, p.nazwa);
    EXPECT_EQ(f.lek_receptura_ilosc, QStringLiteral("50.5"));
    EXPECT_EQ(f.lek_receptura_jednostka, p.recepturaJednostka);
    EXPECT_EQ(f.lek_receptura_opakowanie, p.recepturaOpakowanie);
    EXPECT_EQ(f.lek_receptura_opakowanie_ilosc, p.recepturaOpakowanieIlosc);
    EXPECT_EQ(f.refundacjaRecepty, QStringLiteral("Nie"));
    // The document filler reads the summary and the ingredients from the list itself.
    const auto zLinii = [&w](const QString &klucz) { return w.lista.value(QStringLiteral("1_") + klucz); };
    EXPECT_EQ(zLinii(D::lek_receptura_podsumuj), p.recepturaPodsumuj);
    // The count must be right before the loop indexes the ingredients.
    ASSERT_EQ(zLinii(D::lek_receptura_liczba), QStringLiteral("2"));
    for (int i = 1; i <= p.skladniki.size(); ++i) {
        const PozycjaLeku::Skladnik &s = p.skladniki.at(i - 1);
        EXPECT_EQ(zLinii(D::kluczSkladnika(i, D::Skladnik::nazwa)), s.nazwa);
        EXPECT_EQ(zLinii(D::kluczSkladnika(i, D::Skladnik::uwaga)), s.uwaga);
        EXPECT_EQ(zLinii(D::kluczSkladnika(i, D::Skladnik::ilosc)), s.ilosc);
        EXPECT_EQ(zLinii(D::kluczSkladnika(i, D::Skladnik::jednostka)), s.jednostka);
        EXPECT_EQ(zLinii(D::kluczSkladnika(i, D::Skladnik::id)), s.id);
    }
}

} // namespace
