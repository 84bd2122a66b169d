/*
 * Checks the prescription model DaneRecepty without a window: its caption, the refund-level
 * mappings and combo lists, saving the header, and adding, changing and removing drug lines. Tests
 * that depend on the Zapisano and Zmieniono flags call Przygotuj first, because it clears both
 * flags. Those flags decide whether closing asks a question. Adding or changing a line takes a
 * callback that the model calls to ask whether a level other than 100% should become 100%. The
 * tests count its calls to show when it is asked. A fixture over BazaTestowa writes template drugs
 * into the own base, so that DodajLekiZGrupy reads whole groups through a real query.
 */
#include "issuing/DaneRecepty.h"

#include "data/KomunikatBazy.h"
#include "data/LekiWlasneWBazie.h"
#include "data/SzablonLeku.h"
#include "support/BazaTestowa.h"
#include "support/ZapisTestowy.h"

#include <gtest/gtest.h>

namespace {

// Builds a ready-drug line with dosage fixed at 1x1 and quantity at 1, so only the name and the
// refund level vary between cases; the level defaults to 100%.
RegulyLeku::Linia Gotowy(const QString &nazwa, const QString &odplatnosc = QStringLiteral("100%"))
{
    RegulyLeku::Linia l;
    l.nazwa = nazwa;
    l.dawkowanie = QStringLiteral("1x1");
    l.ilosc = QStringLiteral("1");
    l.odplatnosc = odplatnosc;
    return l;
}

// Until a number is set the caption shows [nowa]; after that the number goes between the brackets
// exactly as stored.
TEST(DaneRecepty, CaptionOfNewAndNumberedPrescription)
{
    DaneRecepty d;
    EXPECT_EQ(d.Tytul(), "Recepta [nowa]");
    d.Recepta.numer = QStringLiteral("0200000000000000000182");
    EXPECT_EQ(d.Tytul(), "Recepta [0200000000000000000182]");
}

// The cases show that OdplatnoscZBazy trims spaces ('50% ' gives 50%) and takes 'bezpłatny', 'b'
// and 'B' as B and 'ryczałt' or 'r' as R. It is case-sensitive on the long words: 'Bezpłatny'
// falls through to 100%, like unknown or empty text.
TEST(DaneRecepty, RefundLevelOfADrugFromTheDrugBase)
{
    const std::pair<const char *, const char *> przypadki[] = {
        {"bezpłatny", "B"},
        {"ryczałt", "R"},
        {"30%", "30%"},
        {"50% ", "50%"},
        {"100%", "100%"},
        {"X", "100%"},
        {"", "100%"},
        {"r", "R"},
        {"b", "B"},
        {"B", "B"},
        {"Bezpłatny", "100%"},
    };
    for (const auto &[tekst, poziom] : przypadki) {
        EXPECT_EQ(DaneRecepty::OdplatnoscZBazy(QString::fromUtf8(tekst)), QString::fromUtf8(poziom)) << tekst;
    }
    // OdplatnoscZListy takes the one-letter form but not the long word, so 'ryczałt' gives 100%
    // here, unlike OdplatnoscZBazy.
    EXPECT_EQ(DaneRecepty::OdplatnoscZListy(QStringLiteral("r")), "R");
    EXPECT_EQ(DaneRecepty::OdplatnoscZListy(QStringLiteral("ryczałt")), "100%");
}

// Both combo lists are compared by exact text, so the trailing space of the BW entry and the
// missing space in 'GR- Grecja' and 'ES- Hiszpania' are part of what is pinned.
TEST(DaneRecepty, ComboItems)
{
    ASSERT_EQ(DaneRecepty::Uprawnienia().size(), 13);
    EXPECT_EQ(DaneRecepty::Uprawnienia().first(), "X");
    EXPECT_EQ(DaneRecepty::Uprawnienia().at(2), "BW - decyzji wójta (burmistrza, prezydenta) ");
    EXPECT_EQ(DaneRecepty::Uprawnienia().last(), "C - ciężarna");
    // Oddzialy layout: index 0 is empty, 1 is X, 2 to 17 hold the sixteen numbered entries, 18 is
    // 'X - brak', and foreign entries run from 19 to 48.
    const QStringList &oddzialy = DaneRecepty::Oddzialy();
    ASSERT_EQ(oddzialy.size(), 49);
    EXPECT_EQ(oddzialy.at(0), "");
    EXPECT_EQ(oddzialy.at(1), "X");
    EXPECT_EQ(oddzialy.at(2), "01 - Dolnośląski");
    EXPECT_EQ(oddzialy.at(17), "16 - Zachodniopomorski");
    EXPECT_EQ(oddzialy.at(18), "X - brak");
    EXPECT_EQ(oddzialy.at(19), "AT - Austria");
    EXPECT_TRUE(oddzialy.contains("GR- Grecja"));
    EXPECT_TRUE(oddzialy.contains("ES- Hiszpania"));
    EXPECT_EQ(oddzialy.last(), "IT - Włochy");
}

// After Przygotuj there is no question on close; OznaczZmiane turns it on, and Zapisz turns it off
// while copying the header into Recepta.
TEST(DaneRecepty, SaveCopiesTheHeaderAndEndsTheCloseQuestion)
{
    DaneRecepty d;
    d.Przygotuj(7, false, ZapisBezBazy<_ReceptaInfo>());
    EXPECT_FALSE(d.PytajPrzyZamknieciu());
    d.OznaczZmiane();
    EXPECT_TRUE(d.PytajPrzyZamknieciu());
    // Naglowek is filled by position; the asserts below show which positions land in proF,
    // uprawnienia, oddzialNFZ, Realizacja, data_realizacji, cykliczna and data.
    const DaneRecepty::Naglowek n{true,
                                  false,
                                  QStringLiteral("x"),
                                  QStringLiteral("07 - Mazowiecki"),
                                  true,
                                  QDate(2025, 2, 3),
                                  true,
                                  QDate(2025, 2, 1)};
    d.Zapisz(n);
    EXPECT_FALSE(d.PytajPrzyZamknieciu());
    EXPECT_TRUE(d.Recepta.proF);
    EXPECT_EQ(d.Recepta.uprawnienia, "x");
    EXPECT_EQ(d.Recepta.oddzialNFZ, "07 - Mazowiecki");
    EXPECT_TRUE(d.Recepta.Realizacja);
    EXPECT_EQ(d.Recepta.data_realizacji, QDate(2025, 2, 3));
    EXPECT_TRUE(d.Recepta.cykliczna);
    EXPECT_EQ(d.Recepta.data, QDate(2025, 2, 1));
    // Preparing again clears both flags, so a reused model carries no earlier save or change.
    d.Przygotuj(7, false, ZapisBezBazy<_ReceptaInfo>());
    EXPECT_FALSE(d.Zapisano);
    EXPECT_FALSE(d.Zmieniono);
}

// Each case runs Dodaj and then Zmien with the same level. The question comes only when
// brakUprawnien is set and the level is not 100%; a yes raises the line to 100% and a no keeps it.
TEST(DaneRecepty, AddChangeAndRemoveLinesWithThe100PercentQuestion)
{
    struct Przypadek {
        bool brakUprawnien;
        const char *odplatnosc;
        bool odpowiedz;
        int pytania;
        const char *wynik;
    };
    const Przypadek przypadki[] = {
        {false, "30%", true, 0, "30%"},
        {true, "30%", false, 1, "30%"},
        {true, "30%", true, 1, "100%"},
        {true, "100%", true, 0, "100%"},
    };
    // A fresh model per case keeps line counts and question counts from leaking between cases.
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.odplatnosc);
        DaneRecepty d;
        d.Przygotuj(1, p.brakUprawnien, ZapisBezBazy<_ReceptaInfo>());
        int pytania = 0;
        const auto pytanie = [&] {
            ++pytania;
            return p.odpowiedz;
        };
        // Success is an empty string; the new line gets idl -1 and the model is marked changed.
        EXPECT_EQ(d.Dodaj(Gotowy(QStringLiteral("Apap"), QString::fromLatin1(p.odplatnosc)), pytanie), "");
        EXPECT_EQ(pytania, p.pytania);
        ASSERT_EQ(d.Recepta.LiczbaLekow(), 1);
        EXPECT_EQ(d.Recepta.Lek(0).odplatnosc, p.wynik);
        EXPECT_EQ(d.Recepta.Lek(0).idl, -1);
        EXPECT_TRUE(d.Zmieniono);

        pytania = 0;
        EXPECT_EQ(d.Zmien(0, Gotowy(QStringLiteral("Apap forte"), QString::fromLatin1(p.odplatnosc)), pytanie), "");
        EXPECT_EQ(pytania, p.pytania);
        EXPECT_EQ(d.Recepta.Lek(0).nazwa, "Apap forte");
        EXPECT_EQ(d.Recepta.Lek(0).odplatnosc, p.wynik);
    }

    // Rejections: a failed Dodaj adds nothing, and a failed Zmien leaves the stored line as it
    // was.
    DaneRecepty d;
    d.Przygotuj(1, false, ZapisBezBazy<_ReceptaInfo>());
    const auto nie = [] { return false; };
    ASSERT_EQ(d.Dodaj(Gotowy(QStringLiteral("A")), nie), "");
    ASSERT_EQ(d.Dodaj(Gotowy(QStringLiteral("B")), nie), "");
    // A blank name returns the field message and the count stays at 2.
    EXPECT_EQ(d.Dodaj(Gotowy(QString()), nie), "Wypełnij pole [Nazwa leku]");
    EXPECT_EQ(d.Recepta.LiczbaLekow(), 2);
    d.Recepta.typRecepty = QStringLiteral("Rpw");
    EXPECT_EQ(d.Zmien(1, Gotowy(QStringLiteral("C")), nie), "Wpisz słownie całkowitą ilość substancji chemicznej!");
    EXPECT_EQ(d.Recepta.Lek(1).nazwa, "B");
    // Cleared here so that the check after Usun proves removal itself sets Zmieniono.
    d.Zmieniono = false;
    d.Usun(0);
    ASSERT_EQ(d.Recepta.LiczbaLekow(), 1);
    EXPECT_EQ(d.Recepta.Lek(0).nazwa, "B");
    EXPECT_TRUE(d.Zmieniono);
}

// Stores template drugs in the own base through LekiWlasneWBazie::Dodaj, using the module from
// BazaTestowa. Every row gets the same form, dose, pack and notes, so only group, name and level
// differ.
class DaneReceptySzablonTest : public BazaTestowa
{
protected:
    void DodajDoGrupy(const QString &grupa, const QString &nazwa, const QString &odplatnosc)
    {
        SzablonLeku lek;
        lek.grupa = grupa;
        lek.nazwa = nazwa;
        lek.Postac = QStringLiteral("tabl.");
        lek.Dawka = QStringLiteral("10 mg");
        lek.IloscWOpakowaniu = QStringLiteral("30");
        lek.Dawakowanie = QStringLiteral("1x1");
        lek.JednostkaMiary = QStringLiteral("op.");
        lek.Ilosc = QStringLiteral("2");
        lek.Tresc = QStringLiteral("uwagi");
        lek.odplatnosc = odplatnosc;
        const Rezultat<> zapisano = LekiWlasneWBazie::Dodaj(*modul, lek, true);
        // An ASSERT inside a void helper returns only from the helper, printing the database
        // error.
        ASSERT_TRUE(zapisano) << qPrintable(zapisano.blad());
    }
};

// Seven levels are added as one group, including lowercase 'b', 'ryczałt' and empty; 'Obcy' sits
// in another group and must not appear. The expected lists show 'b' becoming B while 'ryczałt' and
// empty become 100%. The question is asked once for the whole group, not per line, and a yes sets
// every line to 100%.
TEST_F(DaneReceptySzablonTest, TemplateLinesSkipTheRulesAndAskOnce)
{
    const QStringList poziomy = {"b", "R", "30%", "50%", "100%", "ryczałt", ""};
    for (int i = 0; i < 7; ++i) {
        DodajDoGrupy(QStringLiteral("Kardiologia"), QStringLiteral("Lek %1").arg(i), poziomy.at(i));
    }
    DodajDoGrupy(QStringLiteral("Inna"), QStringLiteral("Obcy"), QStringLiteral("B"));

    struct Przypadek {
        bool brakUprawnien;
        bool odpowiedz;
        int pytania;
        QStringList wynik;
    };
    const Przypadek przypadki[] = {
        {false, true, 0, {"B", "R", "30%", "50%", "100%", "100%", "100%"}},
        {true, false, 1, {"B", "R", "30%", "50%", "100%", "100%", "100%"}},
        {true, true, 1, {"100%", "100%", "100%", "100%", "100%", "100%", "100%"}},
    };
    for (const Przypadek &p : przypadki) {
        DaneRecepty d;
        d.Przygotuj(1, p.brakUprawnien, ZapisBezBazy<_ReceptaInfo>());
        int pytania = 0;
        EXPECT_TRUE(d.DodajLekiZGrupy(*modul, QStringLiteral("Kardiologia"), [&] {
            ++pytania;
            return p.odpowiedz;
        }));
        EXPECT_EQ(pytania, p.pytania);
        ASSERT_EQ(d.Recepta.LiczbaLekow(), 7);
        QStringList wynik;
        // Every line taken from a template is new, so each has idl -1.
        for (const _LekInfo &l : d.Recepta.leki) {
            wynik << l.odplatnosc;
            EXPECT_EQ(l.idl, -1);
        }
        EXPECT_EQ(wynik, p.wynik);
        // The first line shows that each template field is copied into the matching _LekInfo field
        // and that the flags start cleared.
        const _LekInfo &pierwszy = d.Recepta.Lek(0);
        EXPECT_EQ(pierwszy.nazwa, "Lek 0");
        EXPECT_EQ(pierwszy.Postac, "tabl.");
        EXPECT_EQ(pierwszy.Dawka, "10 mg");
        EXPECT_EQ(pierwszy.IloscWOpakowaniu, "30");
        EXPECT_EQ(pierwszy.Dawakowanie, "1x1");
        EXPECT_EQ(pierwszy.JednostkaMiary, "op.");
        EXPECT_EQ(pierwszy.Ilosc, "2");
        EXPECT_EQ(pierwszy.trescRecptury, "uwagi");
        EXPECT_FALSE(pierwszy.psychotrop || pierwszy.cCito || pierwszy.NieZamieniac);
        EXPECT_TRUE(d.Zmieniono);
    }
}

// '%' and '_' are SQL LIKE wildcards, so a pattern match on '10%' would also catch '100' and
// '1_0%'; only the exactly named group may come back.
TEST_F(DaneReceptySzablonTest, GroupNameIsMatchedExactly)
{
    DodajDoGrupy(QStringLiteral("10%"), QStringLiteral("Dziesięć"), QStringLiteral("100%"));
    DodajDoGrupy(QStringLiteral("100"), QStringLiteral("Sto"), QStringLiteral("100%"));
    DodajDoGrupy(QStringLiteral("1_0%"), QStringLiteral("Podkreślnik"), QStringLiteral("100%"));
    DaneRecepty d;
    ASSERT_TRUE(d.DodajLekiZGrupy(*modul, QStringLiteral("10%"), [] { return false; }));
    ASSERT_EQ(d.Recepta.LiczbaLekow(), 1);
    EXPECT_EQ(d.Recepta.Lek(0).nazwa, "Dziesięć");
}

TEST_F(DaneReceptySzablonTest, FailedTemplateQueryAddsNothingButMarksAChange)
{
    // Dropping D_LEKI_BAZA makes the group query fail. The result then carries the database
    // message prefix, no line is added and the model is still marked changed.
    Zapytanie q(&modul->ADOBaza);
    ASSERT_TRUE(q.wykonaj(QStringLiteral("drop table D_LEKI_BAZA"), {}, false));
    DaneRecepty d;
    const Rezultat<> dodano = d.DodajLekiZGrupy(*modul, QStringLiteral("Kardiologia"), [] { return true; });
    EXPECT_FALSE(dodano);
    EXPECT_TRUE(dodano.blad().startsWith(KomunikatBleduBazy()));
    EXPECT_EQ(d.Recepta.LiczbaLekow(), 0);
    EXPECT_TRUE(d.Zmieniono);
}

} // namespace
