/*
 * Tests of the data module's query runners and loaders against the database the BazaTestowa
 * fixture provides. The tests check that a failing statement leaves the scratch query empty and
 * adds nothing to the fixture's pokazane list, and that bound text round-trips unchanged. They
 * check that an EAN lookup in a separately connected drug register matches exactly and cannot
 * write, how CSV lines split, and how the providers grid shows names and its kod mark. They also
 * check that Polish names sort and match without case, that a half-read result does not block a
 * second connection, and that loaders and savers leave ADOQuery and ADOQuery2 where they were.
 */
#include "support/BazaTestowa.h"

#include "data/PacjentInfo.h"
#include "data/PolskieSortowanie.h"
#include "data/ReceptaInfo.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/ReceptyLista.h"

#include <sqlcipher/sqlite3.h>

using DataModuleRunnersTest = BazaTestowa;

TEST_F(DataModuleRunnersTest, InvalidStatementGivesFalseNoRowsAndNoMessage)
{
    // The valid select first fills ADOQuery, so the eof and isEmpty checks below prove that the
    // failed select cleared it rather than finding it empty from the start.
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("select * from D_PACJENT"), true));
    EXPECT_FALSE(modul->WykonajSQL(QStringLiteral("select * from brak_tabeli"), true));
    EXPECT_TRUE(modul->ADOQuery.eof());
    EXPECT_TRUE(modul->ADOQuery.isEmpty());
    // Across these tests the second argument is true for row-returning selects and false for
    // inserts, updates and deletes.
    EXPECT_FALSE(modul->WykonajSQL2(QStringLiteral("update brak set x=1"), false));
    // A statement with one placeholder and an empty bind list must be reported as failed.
    EXPECT_FALSE(modul->WykonajSQL(QStringLiteral("select ?"), true, {}));
    // None of the failures above may have added to pokazane, so failure is reported only through
    // the return value.
    EXPECT_TRUE(pokazane.isEmpty());
}

TEST_F(DataModuleRunnersTest, BoundTextRoundTripsUnchanged)
{
    // Quotes, percent, underscore, semicolon, a comment marker and Polish letters together: any
    // escaping or pattern handling on the way in or out would change the text read back.
    const QString tekst = QStringLiteral("O'Brien \"100%\" a_b; Zażółć gęślą jaźń --");
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("insert into D_PACJENT (nazwisko) values (?)"), false, {tekst}));
    // ostatnieId gives the id of the row just inserted, so the select below reads back exactly
    // that row.
    const qint64 id = modul->ADOQuery.ostatnieId();
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("select * from D_PACJENT where idp=?"), true, {id}));
    // Column lookup by name ignores case: "NAZWISKO" reads the nazwisko column.
    EXPECT_EQ(modul->ADOQuery.tekst(QStringLiteral("NAZWISKO")), tekst);
    // A NULL column reads as an empty QString.
    EXPECT_EQ(modul->ADOQuery.tekst(QStringLiteral("imie")), QString());
    // An unknown column name gives back the supplied default, here 7.
    EXPECT_EQ(modul->ADOQuery.liczba(QStringLiteral("brak_kolumny"), 7), 7);
}

TEST_F(DataModuleRunnersTest, DrugLookupByEanIsExactAndReadOnly)
{
    // Before PolaczLeki has run, the lookup gives no value at all.
    EXPECT_EQ(WartoscRezultatu(modul->IdLekuPoEAN(QStringLiteral("5909990000001"))), std::nullopt)
        << "register not connected";
    const QString rejestr = katalog.filePath(QStringLiteral("RejestrLekowER_2024_03.mdb"));
    {
        // The register is created empty by writeAll and filled through its own Polaczenie, which
        // closes at the end of the block before PolaczLeki opens the file.
        Polaczenie p;
        ASSERT_TRUE(TestSupport::writeAll(rejestr, {}));
        ASSERT_TRUE(p.otworz(rejestr, QString(), false));
        ASSERT_TRUE(p.wykonajTekst("create table rejestrlekow (idrl integer, ean text);"
                                   "insert into rejestrlekow values (11, '5909990000001'), (12, '5909990000002')"));
    }
    ASSERT_TRUE(Udany(modul->PolaczLeki(rejestr)));
    // The lookup returns the idrl of the matching row as text: "5909990000002" gives "12".
    EXPECT_EQ(WartoscRezultatu(modul->IdLekuPoEAN(QStringLiteral("5909990000002"))), QStringLiteral("12"));
    // The % and _ variants must find nothing, so wildcard characters in the code are matched
    // literally.
    EXPECT_EQ(WartoscRezultatu(modul->IdLekuPoEAN(QStringLiteral("590999000000%"))), std::nullopt);
    EXPECT_EQ(WartoscRezultatu(modul->IdLekuPoEAN(QStringLiteral("590999000000_"))), std::nullopt);
    EXPECT_EQ(WartoscRezultatu(modul->IdLekuPoEAN(QString())), std::nullopt);
    // The register connection is read-only, so a delete run through a Zapytanie on ADOLeki fails.
    EXPECT_TRUE(modul->ADOLeki.tylkoOdczyt());
    Zapytanie zapis(&modul->ADOLeki);
    EXPECT_FALSE(zapis.wykonaj(QStringLiteral("delete from rejestrlekow"), {}, false));
    // A refund register file that does not exist makes PolaczLekiRefundacja report failure.
    EXPECT_FALSE(modul->PolaczLekiRefundacja(katalog.filePath(QStringLiteral("brak.mdb"))));
}

TEST_F(DataModuleRunnersTest, CsvLineSplitsByTheFourRules)
{
    // The line is first trimmed of whitespace and control characters at both ends. Semicolons then
    // separate fields, and a trailing separator adds an empty field. Quotes keep a separator
    // inside a field, a doubled quote gives one quote, and a lone quote in an unquoted field is
    // dropped. For example "  \t a; b " becomes "a; b" and splits to "a" and " b".
    const QList<QPair<QString, QStringList>> przypadki = {
        {"a;b;c", {"a", "b", "c"}},
        {"a;;b", {"a", "", "b"}},
        {"a;", {"a", ""}},
        {"", {""}},
        {"\"x;y\";z", {"x;y", "z"}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"ab\"c", {"abc"}},
        {"a\"\"b", {"a\"b"}},
        {"  \t a; b ", {"a", " b"}},
        {"\x01x;y\r\n", {"x", "y"}},
    };
    for (const auto &[linia, pola] : przypadki) {
        // wynik starts with "stare" to prove that the splitter replaces the list rather than
        // appending to it.
        QStringList wynik = {"stare"};
        TDataModuleFak::PodzielLinieCSV(linia, QLatin1Char(';'), wynik);
        EXPECT_EQ(wynik, pola) << qPrintable(linia);
    }
}

TEST_F(DataModuleRunnersTest, ProvidersGridShowsDefaultMarkAndJoinedName)
{
    // One unit has three name parts with a blank middle one. The others have kod 5, a null kod and
    // an empty nazwa_skrot.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
        "insert into DANE_JEDNOSTKI (kod, nazwa1, nazwa2, nazwa3, nazwa_skrot) values (100, 'A', ' ', 'B', "
        "'Przychodnia');"
        "insert into DANE_JEDNOSTKI (kod, nazwa1, nazwa_skrot) values (5, 'Ćma', 'Apteka');"
        "insert into DANE_JEDNOSTKI (kod, nazwa1, nazwa_skrot) values (null, 'Łąka', 'Apteka');"
        "insert into DANE_JEDNOSTKI (kod, nazwa1, nazwa_skrot) values (7, 'Zet', '')"));
    // The model must be refreshed before it shows the rows just inserted.
    ASSERT_TRUE(modul->ADOQueryJednostki.odswiez());
    const ModelZapytania &m = modul->ADOQueryJednostki;
    ASSERT_EQ(m.rowCount(), 4);
    const int kod = m.kolumna(QStringLiteral("kod")), nazwa1 = m.kolumna(QStringLiteral("nazwa1"));
    QStringList kody, nazwy;
    for (int w = 0; w < m.rowCount(); ++w) {
        kody << m.data(m.index(w, kod)).toString();
        nazwy << m.data(m.index(w, nazwa1)).toString();
    }
    // The nazwa1 column shows the name parts joined by " | " with blank parts skipped: 'A', ' ',
    // 'B' give "A | B".
    EXPECT_EQ(nazwy, QStringList({"A | B", "Ćma", "Łąka", "Zet"}));
    // The kod column shows a mark, not the number: kod 100 shows "Tak", while 5, null and 7 show
    // nothing.
    EXPECT_EQ(kody, QStringList({"Tak", "", "", ""}));

    // Short names come back once each and sorted: the two "Apteka" rows give one entry, and the
    // empty name gives none.
    EXPECT_EQ(WartoscRezultatu(modul->ListaSkrotowJednostek()), QStringList({"Apteka", "Przychodnia"}));
}

TEST_F(DataModuleRunnersTest, DrugGroupsAreDistinctSortedAndAFailureIsNoEmptyList)
{
    // The group names include a duplicate, an empty string and a NULL.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
        "insert into D_LEKI_BAZA (grupa) values ('Żelazo'), ('antybiotyki'), (''), (null), ('Żelazo'), ('Ćwiczenia')"));
    // The groups are distinct, with empty and NULL dropped, in Polish order without case:
    // "antybiotyki", then "Ćwiczenia", then "Żelazo".
    EXPECT_EQ(WartoscRezultatu(modul->ListaGrupLekow()), QStringList({"antybiotyki", "Ćwiczenia", "Żelazo"}));
    // After disconnecting, the load must fail with a message instead of giving an empty list that
    // would pass for a database with no groups.
    modul->RozlaczWszystko();
    const Rezultat<QStringList> grupy = modul->ListaGrupLekow();
    EXPECT_FALSE(grupy);
    EXPECT_FALSE(grupy.blad().isEmpty());
}

TEST_F(DataModuleRunnersTest, NamesOrderAndMatchInPolishWithoutCase)
{
    const QStringList nazwiska = {"Żak", "Zenon", "źdźbło", "Łoś", "lis", "ćma", "Cyna", "ąb", "Ab", "Ósmy", "owca"};
    for (const QString &n : nazwiska)
        ASSERT_TRUE(
            modul->WykonajSQL(QStringLiteral("insert into D_PACJENT (nazwisko, imie) values (?, '')"), false, {n}));
    ASSERT_TRUE(modul->ADOQueryPacjenci.odswiez());
    QStringList kolejnosc;
    for (int w = 0; w < modul->ADOQueryPacjenci.rowCount(); ++w)
        kolejnosc << modul->ADOQueryPacjenci.tekst(w, QStringLiteral("nazwisko"));
    // The order follows the Polish alphabet without case: a before ą, c before ć, l before ł, o
    // before ó, z before ź before ż. Upper and lower case interleave by letter.
    EXPECT_EQ(kolejnosc,
              QStringList({"Ab", "ąb", "Cyna", "ćma", "lis", "Łoś", "owca", "Ósmy", "Zenon", "źdźbło", "Żak"}));

    // Each LIKE pattern comes with the count it must find. "ż%" finds "Żak", "ŁOŚ" finds "Łoś",
    // and "_b" finds both "Ab" and "ąb". "z%" finds only "Zenon", so z matches neither ź nor ż.
    const QList<QPair<QString, int>> wzorce = {{"ż%", 1}, {"ŁOŚ", 1}, {"%Ź%", 1}, {"_b", 2}, {"Ó%", 1}, {"z%", 1}};
    for (const auto &[wzorzec, liczba] : wzorce) {
        ASSERT_TRUE(modul->WykonajSQL(
            QStringLiteral("select count(*) as n from D_PACJENT where nazwisko like ?"), true, {wzorzec}));
        EXPECT_EQ(modul->ADOQuery.liczba(QStringLiteral("n")), liczba) << qPrintable(wzorzec);
    }
    // pasuje takes an escape character; "100\\%" escapes the %, so it matches only a literal
    // percent sign.
    EXPECT_TRUE(PolskieSortowanie::pasuje("100\\%", "100%", '\\'));
    EXPECT_FALSE(PolskieSortowanie::pasuje("100\\%", "1000", '\\'));
}

TEST_F(DataModuleRunnersTest, HalfReadResultDoesNotLockOutAnotherProgram)
{
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("insert into D_PACJENT (imie) values ('a'), ('b'), ('c')"));
    // ADOQuery now stands on row "a", with "b" and "c" not yet stepped to.
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("select * from D_PACJENT order by idp"), true));
    ASSERT_EQ(modul->ADOQuery.tekst(QStringLiteral("imie")), QStringLiteral("a"));

    Polaczenie inny;
    // The second connection opens the same file with the module's default password.
    ASSERT_TRUE(inny.otworz(plik, TDataModuleFak::DomyslneHasloBazy(), false));
    sqlite3_busy_timeout(inny.uchwyt(), 0); // fail at once instead of waiting for the lock
    // The delete on the other connection must succeed at once, which needs the open result of
    // ADOQuery to hold no read lock.
    EXPECT_TRUE(Udany(inny.wykonajTekst("delete from D_PACJENT")));

    modul->ADOQuery.next();
    // "b" is still returned after the other connection deleted it, so ADOQuery keeps every row of
    // its result on its own side.
    EXPECT_EQ(modul->ADOQuery.tekst(QStringLiteral("imie")), QStringLiteral("b")) << "rows read before stay readable";
}

TEST_F(DataModuleRunnersTest, LoadersAndSaversLeaveTheScratchQueriesAlone)
{
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("insert into D_PACJENT (idp, nazwisko, pesel) values (1, 'a', '1'), "
                                            "(2, 'b', '2'); insert into D_SWIAD (ids) values (3)"));
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("select nazwisko from D_PACJENT order by idp"), true));
    // Both scratch queries now hold a result whose position the calls below must not disturb.
    ASSERT_TRUE(modul->WykonajSQL2(QStringLiteral("select ids from D_SWIAD"), true));

    _ReceptaWystawcaInfo profil;
    // The profile key 3 is the D_SWIAD row inserted above.
    EXPECT_TRUE(modul->WczytajProfil(profil, 3, false));
    _PacjentInfo pacjent;
    pacjent.pesel = QStringLiteral("2");
    pacjent.ulica = QStringLiteral("Nowa");
    ASSERT_TRUE(modul->WczytajPacjenta(pacjent, true));
    _ReceptaInfo recepta;
    ASSERT_TRUE(modul->ZapiszRecepte(1, recepta));
    _ReceptyLista recepty;
    // These results are assigned only so that the loaders run; their values are not checked.
    recepty = WartoscRezultatu(modul->WczytajReceptyPacjenta(1, 0, false));
    _PulaNumerowLista pule;
    pule = WartoscRezultatu(modul->WczytajPule(3));
    EXPECT_TRUE(modul->WczytajSlownik(QStringLiteral("UWAGI")));
    QStringList lista;
    lista = WartoscRezultatu(modul->ListaSkrotowJednostek());
    lista = WartoscRezultatu(modul->ListaGrupLekow());
    // No profile has key 99, so the delete reports failure.
    EXPECT_FALSE(modul->UsunProfil(99));

    // After every call ADOQuery still stands on "a" and can step to "b", and ADOQuery2 still reads
    // ids 3, so none of the loaders or savers reused the scratch queries.
    EXPECT_EQ(modul->ADOQuery.tekst(QStringLiteral("nazwisko")), QStringLiteral("a"));
    modul->ADOQuery.next();
    EXPECT_EQ(modul->ADOQuery.tekst(QStringLiteral("nazwisko")), QStringLiteral("b"));
    EXPECT_EQ(modul->ADOQuery2.liczba(QStringLiteral("ids")), 3);
}
