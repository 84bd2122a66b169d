/*
 * Tests of dictionary rows in sl_opisy_form as handled by the data module: saving items with
 * ZapiszPozycjeSlownika, loading one type into the global gSlownikList with WczytajSlownik, and
 * deleting a whole type or a single row. pozycja builds an SL_Item from a type, a name and a
 * group, and nazwy reads the loaded names back in list order. A load replaces the list with the
 * rows of one type, and a failed load leaves it empty, so each check reads gSlownikList only after
 * the matching load.
 */
#include "support/BazaTestowa.h"

#include "data/SL_SlownikList.h"

namespace {

// Only typ, nazwa and grupa are set; every other field keeps its default.
SL_Item pozycja(const QString &typ, const QString &nazwa, const QString &grupa = QString())
{
    SL_Item p;
    p.typ = typ;
    p.nazwa = nazwa;
    p.grupa = grupa;
    return p;
}

QStringList nazwy()
{
    QStringList n;
    for (int i = 0; i < gSlownikList.Liczba(); ++i)
        n << gSlownikList.Pozycja(i).nazwa;
    return n;
}

} // namespace

using DataModuleSlownikTest = BazaTestowa;

TEST_F(DataModuleSlownikTest, RowsOfOneNameLoadTogetherOrderedAndGoTogether)
{
    // The type itself holds quotes, and the names below hold percent, underscore, quotes and a
    // CRLF, all of which must survive the round trip.
    const QString typ = QStringLiteral("DAWKOWANIE_'1'");
    // For a new row the second argument is stored as idst, as the next test shows with 42.
    ASSERT_TRUE(modul->ZapiszPozycjeSlownika(pozycja(typ, QStringLiteral("żółty 50% a_b")), 1));
    ASSERT_TRUE(modul->ZapiszPozycjeSlownika(pozycja(typ, QStringLiteral("Ćwierć \"tabl.\"\r\nrano")), 2));
    ASSERT_TRUE(modul->ZapiszPozycjeSlownika(pozycja(typ, QStringLiteral("amp.")), 3));
    ASSERT_TRUE(modul->ZapiszPozycjeSlownika(pozycja(QStringLiteral("INNY"), QStringLiteral("x")), 1));

    EXPECT_TRUE(modul->WczytajSlownik(typ));
    // The rows come back sorted by name in Polish order without case, not in the order they were
    // saved: "amp.", "Ćwierć", "żółty".
    EXPECT_EQ(nazwy(), QStringList({"amp.", "Ćwierć \"tabl.\"\r\nrano", "żółty 50% a_b"}));
    EXPECT_EQ(gSlownikList.Pozycja(0).typ, typ);

    // UsunSlownik removes every row of the type and leaves the INNY row in place.
    ASSERT_TRUE(modul->UsunSlownik(typ));
    EXPECT_TRUE(modul->WczytajSlownik(typ));
    EXPECT_EQ(gSlownikList.Liczba(), 0);
    EXPECT_TRUE(modul->WczytajSlownik(QStringLiteral("INNY")));
    EXPECT_EQ(nazwy(), QStringList({"x"}));
    // The row id is taken from the loaded item.
    ASSERT_TRUE(modul->UsunPozycjeSlownika(gSlownikList.Pozycja(0).id));
    EXPECT_TRUE(modul->WczytajSlownik(QStringLiteral("INNY")));
    EXPECT_EQ(gSlownikList.Liczba(), 0);
}

TEST_F(DataModuleSlownikTest, SavingNewThenEditedRowKeepsOwnerAndColour)
{
    ASSERT_TRUE(modul->ZapiszPozycjeSlownika(
        pozycja(QStringLiteral("LAB"), QStringLiteral("Morfologia"), QStringLiteral("G")), 42));
    // A new row is stored with idst 42, pozycja 1 and kolor 0xFFFFFF.
    EXPECT_EQ(jednaWartosc("select idst || '|' || pozycja || '|' || kolor from sl_opisy_form").toString(),
              QStringLiteral("42|1|%1").arg(0xFFFFFF));
    // The colour is changed directly in the table, so the save below shows whether an edited row
    // keeps its stored colour.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("update sl_opisy_form set kolor=1193046"));

    EXPECT_TRUE(modul->WczytajSlownik(QStringLiteral("LAB")));
    ASSERT_EQ(gSlownikList.Liczba(), 1);
    SL_Item p = gSlownikList.Pozycja(0);
    EXPECT_EQ(p.grupa, QStringLiteral("G"));
    EXPECT_EQ(p.kolor, 1193046);
    p.nazwa = QStringLiteral("Morfologia krwi");
    // Saving a loaded row updates it in place: idst stays 42 even though 7 is passed, kolor stays,
    // and only nazwa changes.
    ASSERT_TRUE(modul->ZapiszPozycjeSlownika(p, 7));
    EXPECT_EQ(jednaWartosc("select idst || '|' || kolor || '|' || nazwa from sl_opisy_form").toString(),
              QStringLiteral("42|1193046|Morfologia krwi"));

    p.id += 100;
    // With an id that matches no row, the update touches nothing and the save must report failure.
    EXPECT_FALSE(modul->ZapiszPozycjeSlownika(p, 7)) << "a row that is gone is not reported saved";
}

TEST_F(DataModuleSlownikTest, FailingLoadFailsAndLeavesListEmpty)
{
    ASSERT_TRUE(modul->ZapiszPozycjeSlownika(pozycja(QStringLiteral("A"), QStringLiteral("a")), 1));
    EXPECT_TRUE(modul->WczytajSlownik(QStringLiteral("A")));
    ASSERT_EQ(gSlownikList.Liczba(), 1);
    modul->RozlaczWszystko();
    // After disconnecting, the load fails and clears the list instead of leaving the previous row
    // in it.
    EXPECT_FALSE(modul->WczytajSlownik(QStringLiteral("A")));
    EXPECT_EQ(gSlownikList.Liczba(), 0);
    EXPECT_FALSE(modul->ZapiszPozycjeSlownika(pozycja(QStringLiteral("A"), QStringLiteral("b")), 1));
}
