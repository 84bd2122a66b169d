/*
 * Tests how modul->WczytajPacjenta loads a patient by key (szukaj false) or searches for one
 * (szukaj true) against the single D_PACJENT row with idp 7 that SetUp inserts. Each test fills a
 * _PacjentInfo, passes it through wczytaj, then checks the returned record, the stored columns
 * read back through kolumna or jednaWartosc, and the notices collected in pokazane. Tests that
 * must not write compare sumaKontrolna of plik before and after. Tests with many cases restore the
 * row before each case, so the result of one case cannot leak into the next.
 */
#include "support/BazaTestowa.h"

#include "data/PacjentInfo.h"

#include <functional>
#include <type_traits>
#include <variant>

namespace {
// This is the exact notice expected when a search changes stored data. Tests compare pokazane with
// a list holding only this text, so any other text, or a second notice, fails the check.
const QString kAktualizacja = QStringLiteral("Dokonano aktualizacji danych pacjenta.");
}

// Adds to BazaTestowa a seeded patient, a reference record that matches it, and helpers to load a
// record and read one stored column.
class DataModulePacjenciTest : public BazaTestowa
{
protected:
    // Runs the base setup first, so modul and its database exist before the seed row is inserted.
    void SetUp() override
    {
        BazaTestowa::SetUp();
        // Seeds idp 7 with every column filled except the three other-document columns, which are
        // null. Later tests rely on this single row: they expect a row count of 1 when nothing is
        // added, and new ids greater than 7.
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
            "insert into D_PACJENT (idp, pesel, imie, nazwisko, data_ur, kod, miejscowosc, ulica, numerDomu, "
            "mumerMieszkania, telefon, uprawnienia, oddzialNFZ, przewlekle, proF, proA, panstwo, poczta, plec, "
            "inny_dokument_typ, inny_dokument_panstwo, inny_dokument_numer) values (7, '80010112345', 'Jan', "
            "'Kowalski', '01-01-1980', '00-001', 'Warszawa', 'Polna', '5', '3', '600100200', 'S', '07', 'P', 1, 0, "
            "'POLSKA', 'Warszawa', 'M', null, null, null)"));
    }

    // Builds a record that agrees with the seed row in the ten fields it sets. mumerMieszkania,
    // uprawnienia, przewlekle, proF, panstwo, poczta and plec stay at their defaults, so a search
    // must fill these from the row or keep them, not erase them.
    _PacjentInfo jakWBazie() const
    {
        _PacjentInfo p;
        p.pesel = QStringLiteral("80010112345");
        p.imie = QStringLiteral("Jan");
        p.nazwisko = QStringLiteral("Kowalski");
        p.data_ur = QStringLiteral("01-01-1980");
        p.kod = QStringLiteral("00-001");
        p.miejscowosc = QStringLiteral("Warszawa");
        p.ulica = QStringLiteral("Polna");
        p.numerDomu = QStringLiteral("5");
        p.telefon = QStringLiteral("600100200");
        p.oddzialNFZ = QStringLiteral("07");
        return p;
    }

    // Loads as the prescription window does, keeping the notice it would show.
    bool wczytaj(_PacjentInfo &p, bool szukaj)
    {
        // The notice is captured only through this out-parameter. It is appended to pokazane only
        // when it is not empty, so an empty pokazane means the window would have shown nothing.
        QString komunikat;
        const bool ok = modul->WczytajPacjenta(p, szukaj, &komunikat).ok();
        if (!komunikat.isEmpty())
            pokazane << komunikat;
        return ok;
    }

    // Returns one column of the row with idp 7 as text. The name is spliced into the SQL through
    // arg, so only the fixed column names written in these tests are passed.
    QString kolumna(const char *nazwa)
    {
        return jednaWartosc(QStringLiteral("select %1 from D_PACJENT where idp=7").arg(QLatin1String(nazwa)))
            .toString();
    }
};

TEST_F(DataModulePacjenciTest, LoadByKeyOverwritesRecordAndWritesNothing)
{
    // The checksum is taken before the load, so any write to plik during the load makes the final
    // comparison fail.
    const QByteArray przed = sumaKontrolna(plik);
    _PacjentInfo p;
    p.idp = 7;
    // This value differs from the stored "Jan", so the check below proves that a load by key
    // replaces fields the caller already filled.
    p.imie = QStringLiteral("Inne");
    ASSERT_TRUE(wczytaj(p, false));
    EXPECT_EQ(p.imie, QStringLiteral("Jan"));
    EXPECT_EQ(p.mumerMieszkania, QStringLiteral("3"));
    EXPECT_TRUE(p.proF);
    // The seed row stores null here, and the load yields 0.
    EXPECT_EQ(p.inny_dokument_typ, 0);
    EXPECT_TRUE(pokazane.isEmpty());
    EXPECT_EQ(sumaKontrolna(plik), przed);
}

TEST_F(DataModulePacjenciTest, SearchWithSameDataTakesStoredExtras)
{
    // A search that brings exactly the stored values must find idp 7 and fill in the extra columns
    // without any update or notice.
    const QByteArray przed = sumaKontrolna(plik);
    _PacjentInfo p = jakWBazie();
    ASSERT_TRUE(wczytaj(p, true));
    EXPECT_EQ(p.idp, 7);
    EXPECT_EQ(p.uprawnienia, QStringLiteral("S"));
    EXPECT_EQ(p.przewlekle, QStringLiteral("P"));
    EXPECT_TRUE(p.proF);
    EXPECT_EQ(p.panstwo, QStringLiteral("POLSKA"));
    EXPECT_EQ(p.poczta, QStringLiteral("Warszawa"));
    EXPECT_EQ(p.plec, QStringLiteral("M"));
    EXPECT_TRUE(pokazane.isEmpty());
    EXPECT_EQ(sumaKontrolna(plik), przed);
}

TEST_F(DataModulePacjenciTest, SearchUpdatesChangedDataButNeverWithEmptyValues)
{
    // Each case names a change to the reference record, whether a notice is expected, and the six
    // stored columns expected afterwards.
    struct Przypadek {
        const char *opis;
        // The change is applied to a fresh copy from jakWBazie, so every case starts from the
        // stored data plus this one difference.
        std::function<void(_PacjentInfo &)> zmiana;
        bool komunikat;
        QStringList oczekiwane; // ulica numerDomu mumerMieszkania telefon oddzialNFZ plec
    };
    // Another house number brings its flat number along: its own, or none; the same house number
    // keeps the stored flat unless the record names one; a new street brings the whole address;
    // other empty values never replace stored ones.
    const QList<Przypadek> przypadki = {
        {"street", [](auto &p) { p.ulica = "Leśna"; }, true, {"Leśna", "5", "", "600100200", "07", "M"}},
        {"no house number",
         [](auto &p) {
             // Example: a new street with an empty house number is stored as street Leśna, house
             // "" and flat "", because the whole address is taken.
             p.ulica = "Leśna";
             p.numerDomu.clear();
         },
         true,
         {"Leśna", "", "", "600100200", "07", "M"}},
        {"house without flat", [](auto &p) { p.numerDomu = "9"; }, true, {"Polna", "9", "", "600100200", "07", "M"}},
        {"house and flat",
         [](auto &p) {
             p.numerDomu = "9";
             p.mumerMieszkania = "1";
         },
         true,
         {"Polna", "9", "1", "600100200", "07", "M"}},
        {"same house, new flat",
         [](auto &p) { p.mumerMieszkania = "4"; },
         true,
         {"Polna", "5", "4", "600100200", "07", "M"}},
        {"neither house nor flat",
         [](auto &p) {
             // Example: with house and flat both empty, the stored 5 and 3 stay, while the new
             // phone 500 is still written and a notice is shown.
             p.numerDomu.clear();
             p.telefon = "500";
         },
         true,
         {"Polna", "5", "3", "500", "07", "M"}},
        {"empty sex, phone and branch",
         [](auto &p) {
             // Each of these three fields is empty in the record; the stored values 600100200, 07
             // and M stay, and no notice is expected.
             p.plec.clear();
             p.telefon.clear();
             p.oddzialNFZ.clear();
         },
         false,
         {"Polna", "5", "3", "600100200", "07", "M"}},
        {"new phone", [](auto &p) { p.telefon = "O'Neil 1"; }, true, {"Polna", "5", "3", "O'Neil 1", "07", "M"}},
        {"sex", [](auto &p) { p.plec = "F"; }, true, {"Polna", "5", "3", "600100200", "07", "F"}},
    };
    // The row is reset before each case so the result never depends on the order of the cases.
    for (const Przypadek &przypadek : przypadki) {
        ASSERT_TRUE(
            modul->ADOBaza.wykonajTekst("update D_PACJENT set ulica='Polna', numerDomu='5', mumerMieszkania='3', "
                                        "telefon='600100200', oddzialNFZ='07', plec='M' where idp=7"));
        pokazane.clear();
        _PacjentInfo p = jakWBazie();
        przypadek.zmiana(p);
        ASSERT_TRUE(wczytaj(p, true));
        // The case description is streamed into each failure message to name the case that failed.
        EXPECT_EQ(pokazane, przypadek.komunikat ? QStringList{kAktualizacja} : QStringList()) << przypadek.opis;
        const QStringList wBazie = {kolumna("ulica"),
                                    kolumna("numerDomu"),
                                    kolumna("mumerMieszkania"),
                                    kolumna("telefon"),
                                    kolumna("oddzialNFZ"),
                                    kolumna("plec")};
        EXPECT_EQ(wBazie, przypadek.oczekiwane) << przypadek.opis;
        // After the search the record must carry what is stored, not what the caller sent, for the
        // street and the flat.
        EXPECT_EQ(p.ulica, wBazie[0]) << przypadek.opis;
        EXPECT_EQ(p.mumerMieszkania, wBazie[2]) << przypadek.opis;
        // uprawnienia is empty in every record here, so the stored S must survive every case.
        EXPECT_EQ(kolumna("uprawnienia"), QStringLiteral("S")) << przypadek.opis;
    }
}

TEST_F(DataModulePacjenciTest, IdentityDocumentFindsOrAddsPatient)
{
    // This record has no key and no PESEL; only the other identity document identifies it.
    _PacjentInfo p;
    p.imie = QStringLiteral("Anne");
    p.inny_dokument_typ = 5;
    p.inny_dokument_panstwo = QStringLiteral("IE");
    // The apostrophe checks that the document number is stored as given, quote included.
    p.inny_dokument_numer = QStringLiteral("P'123");
    ASSERT_TRUE(wczytaj(p, true));
    // The search adds a new row, so its id must be higher than the seeded 7.
    ASSERT_GT(p.idp, 7);
    // The three document columns are concatenated into one text, so a single comparison checks
    // type, country and number together.
    EXPECT_EQ(jednaWartosc("select inny_dokument_typ || inny_dokument_panstwo || inny_dokument_numer from D_PACJENT "
                           "where idp=?",
                           {p.idp})
                  .toString(),
              QStringLiteral("5IEP'123"));

    // A second record with the same document must find the row just added rather than add another
    // one; the count of 2 and the equal idp show this.
    _PacjentInfo ponownie;
    ponownie.imie = QStringLiteral("Anne");
    ponownie.inny_dokument_typ = 5;
    ponownie.inny_dokument_panstwo = QStringLiteral("IE");
    ponownie.inny_dokument_numer = QStringLiteral("P'123");
    ASSERT_TRUE(wczytaj(ponownie, true));
    EXPECT_EQ(ponownie.idp, p.idp);
    EXPECT_EQ(jednaWartosc("select count(*) from D_PACJENT").toInt(), 2);
    EXPECT_TRUE(pokazane.isEmpty());
}

TEST_F(DataModulePacjenciTest, NoKeyNoPeselNoDocumentClearsRecord)
{
    _PacjentInfo p;
    // With no PESEL and no document, the caller's key 99 is not looked up. The record is reset:
    // idp becomes -1, the name is cleared and the branch is set to X, and no row is added.
    p.idp = 99;
    p.imie = QStringLiteral("Ktoś");
    ASSERT_TRUE(wczytaj(p, true));
    EXPECT_EQ(p.idp, -1);
    EXPECT_TRUE(p.imie.isEmpty());
    EXPECT_EQ(p.oddzialNFZ, QStringLiteral("X"));
    EXPECT_EQ(jednaWartosc("select count(*) from D_PACJENT").toInt(), 1);
}

TEST_F(DataModulePacjenciTest, NewPeselIsInserted)
{
    _PacjentInfo p = jakWBazie();
    // A PESEL that is not stored makes the search insert a new row, carrying the surname with
    // Polish letters.
    p.pesel = QStringLiteral("90020254321");
    p.nazwisko = QStringLiteral("Żółć");
    ASSERT_TRUE(wczytaj(p, true));
    ASSERT_GT(p.idp, 7);
    EXPECT_EQ(jednaWartosc("select nazwisko from D_PACJENT where pesel='90020254321'").toString(),
              QStringLiteral("Żółć"));
    // The record's uprawnienia is empty, and the new row stores null for it, not the seed row's S.
    EXPECT_TRUE(jednaWartosc("select uprawnienia from D_PACJENT where idp=?", {p.idp}).isNull());
}

TEST_F(DataModulePacjenciTest, EveryTextOfANewPatientRoundTripsWithQuotesPercentAndPolishLetters)
{
    // Pointers to the sixteen QString members let one loop fill and then compare every text field
    // of the record.
    const QList<QString _PacjentInfo::*> pola = {&_PacjentInfo::pesel,
                                                 &_PacjentInfo::imie,
                                                 &_PacjentInfo::nazwisko,
                                                 &_PacjentInfo::data_ur,
                                                 &_PacjentInfo::miejscowosc,
                                                 &_PacjentInfo::kod,
                                                 &_PacjentInfo::ulica,
                                                 &_PacjentInfo::numerDomu,
                                                 &_PacjentInfo::mumerMieszkania,
                                                 &_PacjentInfo::oddzialNFZ,
                                                 &_PacjentInfo::telefon,
                                                 &_PacjentInfo::panstwo,
                                                 &_PacjentInfo::plec,
                                                 &_PacjentInfo::poczta,
                                                 &_PacjentInfo::inny_dokument_panstwo,
                                                 &_PacjentInfo::inny_dokument_numer};
    _PacjentInfo p;
    // Each field gets an apostrophe, double quotes, a percent sign, an underscore, Polish letters
    // and its own index, so no two fields hold the same text. For example, field 0 holds Ż'ółć "0"
    // 50% a_b.
    for (int i = 0; i < pola.size(); ++i)
        p.*pola[i] = QStringLiteral("Ż'ółć \"%1\" 50% a_b").arg(i);
    p.inny_dokument_typ = 3;
    // The first call inserts the patient, because its PESEL is not stored. The second call reads
    // it back by the new key alone, so every compared value comes from the database.
    ASSERT_TRUE(wczytaj(p, true));
    _PacjentInfo wczytany;
    wczytany.idp = p.idp;
    ASSERT_TRUE(wczytaj(wczytany, false));
    for (int i = 0; i < pola.size(); ++i)
        EXPECT_EQ(wczytany.*pola[i], p.*pola[i]) << i;
    EXPECT_EQ(wczytany.inny_dokument_typ, 3);
    EXPECT_TRUE(pokazane.isEmpty());
}

// An empty place, postal code or street is an address of its own and is taken whole; no other
// empty value replaces a stored one.
TEST_F(DataModulePacjenciTest, SearchEmptiesOnlyAnAddressPartAndNoticesOnlyRealChanges)
{
    using Pole = std::variant<QString _PacjentInfo::*, int _PacjentInfo::*>;
    // Ties a column name to the record member it maps to. adres marks the three parts whose empty
    // value is still taken, as the comment above the test states.
    struct Kolumna {
        const char *nazwa;
        Pole pole;
        bool adres = false;
    };
    // The order matches the columns of wszystkie after pesel, so the entry at index i is the value
    // at i + 1 in a row from wiersz.
    const QList<Kolumna> kolumny = {{"imie", &_PacjentInfo::imie},
                                    {"nazwisko", &_PacjentInfo::nazwisko},
                                    {"data_ur", &_PacjentInfo::data_ur},
                                    {"miejscowosc", &_PacjentInfo::miejscowosc, true},
                                    {"kod", &_PacjentInfo::kod, true},
                                    {"ulica", &_PacjentInfo::ulica, true},
                                    {"numerDomu", &_PacjentInfo::numerDomu},
                                    {"mumerMieszkania", &_PacjentInfo::mumerMieszkania},
                                    {"oddzialNFZ", &_PacjentInfo::oddzialNFZ},
                                    {"telefon", &_PacjentInfo::telefon},
                                    {"plec", &_PacjentInfo::plec},
                                    {"inny_dokument_typ", &_PacjentInfo::inny_dokument_typ},
                                    {"inny_dokument_panstwo", &_PacjentInfo::inny_dokument_panstwo},
                                    {"inny_dokument_numer", &_PacjentInfo::inny_dokument_numer}};
    const QString wszystkie =
        QStringLiteral("select pesel, imie, nazwisko, data_ur, miejscowosc, kod, ulica, numerDomu, mumerMieszkania, "
                       "oddzialNFZ, telefon, plec, inny_dokument_typ, inny_dokument_panstwo, inny_dokument_numer, "
                       "panstwo, poczta, uprawnienia, przewlekle, proF, proA from D_PACJENT where idp=7");
    // Reads every listed column of idp 7 as text, in query order. A failed query is reported by
    // EXPECT rather than by stopping the test.
    auto wiersz = [&] {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(q.wykonaj(wszystkie));
        QStringList w;
        for (int i = 0; i < q.liczbaKolumn(); ++i)
            w << q.wartosc(i).toString();
        return w;
    };
    // Mirrors the row as it stands after the update below, including the other-document columns,
    // so an unchanged record is a search that should find no difference.
    auto zapisany = [&] {
        _PacjentInfo p = jakWBazie();
        p.mumerMieszkania = QStringLiteral("3");
        p.plec = QStringLiteral("M");
        p.inny_dokument_typ = 2;
        p.inny_dokument_panstwo = QStringLiteral("PL");
        p.inny_dokument_numer = QStringLiteral("ABC123");
        return p;
    };
    // Gives the document columns stored values, so an empty or changed document value is a real
    // difference from the stored row.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("update D_PACJENT set inny_dokument_typ=2, inny_dokument_panstwo='PL', "
                                            "inny_dokument_numer='ABC123' where idp=7"));
    // Taken once; every case expects this row except for the one column under test.
    const QStringList przed = wiersz();

    for (qsizetype i = 0; i < kolumny.size(); ++i) {
        const Kolumna &k = kolumny[i];
        // Each column is tried twice: once emptied and once changed to a new value.
        for (const bool pusta : {true, false}) {
            // Restores every compared column before each attempt, so the previous attempt's write
            // is undone.
            ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
                "update D_PACJENT set imie='Jan', nazwisko='Kowalski', data_ur='01-01-1980', kod='00-001', "
                "miejscowosc='Warszawa', ulica='Polna', numerDomu='5', mumerMieszkania='3', telefon='600100200', "
                "oddzialNFZ='07', plec='M', inny_dokument_typ=2, inny_dokument_panstwo='PL', "
                "inny_dokument_numer='ABC123' where idp=7"));
            pokazane.clear();
            _PacjentInfo p = zapisany();
            QString nowa;
            // The variant dispatches on the member type. An int member gets 0 when emptied or 4
            // when changed; a text member gets an empty string or Zmienione. nowa holds the same
            // value as text for the expected row.
            std::visit(
                [&](auto pole) {
                    if constexpr (std::is_same_v<decltype(pole), int _PacjentInfo::*>) {
                        p.*pole = pusta ? 0 : 4;
                        nowa = QString::number(p.*pole);
                    } else {
                        p.*pole = pusta ? QString() : QStringLiteral("Zmienione");
                        nowa = p.*pole;
                    }
                },
                k.pole);
            ASSERT_TRUE(wczytaj(p, true)) << k.nazwa;

            // Example: an emptied ulica is still written as empty, with a notice, because it is an
            // address part. An emptied imie leaves the row as before and shows no notice. A
            // changed value of any column is written.
            const bool zmiana = !pusta || k.adres;
            QStringList oczekiwany = przed;
            if (zmiana)
                oczekiwany[i + 1] = nowa; // pesel comes first
            EXPECT_EQ(wiersz(), oczekiwany) << k.nazwa << (pusta ? " empty" : " changed");
            EXPECT_EQ(pokazane, zmiana ? QStringList{kAktualizacja} : QStringList())
                << k.nazwa << (pusta ? " empty" : " changed");
        }
    }
}

TEST_F(DataModulePacjenciTest, SearchWithOnlyPeselAndNamesKeepsTheAddress)
{
    // A record with only PESEL and names must find idp 7 and take the date of birth and the
    // address from it, with nothing written.
    const QByteArray przed = sumaKontrolna(plik);
    _PacjentInfo p;
    p.pesel = QStringLiteral("80010112345");
    p.imie = QStringLiteral("Jan");
    p.nazwisko = QStringLiteral("Kowalski");
    ASSERT_TRUE(wczytaj(p, true));
    EXPECT_EQ(p.idp, 7);
    EXPECT_EQ(p.data_ur, QStringLiteral("01-01-1980"));
    EXPECT_EQ(p.ulica, QStringLiteral("Polna"));
    EXPECT_TRUE(pokazane.isEmpty());
    EXPECT_EQ(sumaKontrolna(plik), przed);
}

// Blanks around another program's PESEL and names find the stored patient and change nothing.
TEST_F(DataModulePacjenciTest, SearchWithPaddedValuesFindsThePatientAndWritesNothing)
{
    const QByteArray przed = sumaKontrolna(plik);
    _PacjentInfo p = jakWBazie();
    // The PESEL, names and branch carry blanks and tabs at their ends. The search must trim them
    // to match, give the trimmed PESEL back, add no row and write nothing.
    p.pesel = QStringLiteral(" 80010112345\t");
    p.imie = QStringLiteral("Jan ");
    p.nazwisko = QStringLiteral("\tKowalski");
    p.oddzialNFZ = QStringLiteral("07 ");
    ASSERT_TRUE(wczytaj(p, true));
    EXPECT_EQ(p.idp, 7);
    EXPECT_EQ(p.pesel, QStringLiteral("80010112345"));
    EXPECT_EQ(p.mumerMieszkania, QStringLiteral("3"));
    EXPECT_TRUE(pokazane.isEmpty());
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_PACJENT")).toInt(), 1);
    EXPECT_EQ(sumaKontrolna(plik), przed);
}

TEST_F(DataModulePacjenciTest, AnotherProgramsAddressIsTakenAsOneUnit)
{
    // Each case brings an address and a phone, and optionally sets a branch in the record and in
    // the stored row, then states the stored address, phone and branch expected afterwards.
    struct Przypadek {
        const char *opis;
        QStringList adres; // miejscowosc kod ulica numerDomu mumerMieszkania, as the record brings it
        QString telefon;
        bool komunikat;
        QStringList oczekiwany; // the same five columns and telefon, as stored afterwards
        QString oddzial = QStringLiteral("07");       // the branch as the record brings it
        QString oddzialWBazie = QStringLiteral("07"); // the branch stored before
        QString oddzialPo = QStringLiteral("07");     // and afterwards
    };
    // Example: a stored house 5 with flat 7 and a brought house 5 with no flat keeps flat 7. A new
    // postal code, as in moved to the same house number, takes the whole address and leaves the
    // flat empty. A missing house number keeps 5 and 7 even when flat 8 is brought.
    const QList<Przypadek> przypadki = {
        {"moved to a village without a street",
         {"Wólka", "05-100", "", "12", ""},
         "600100200",
         true,
         {"Wólka", "05-100", "", "12", "", "600100200"}},
        {"moved with no house number",
         {"Kraków", "30-001", "Długa", "", ""},
         "600100200",
         true,
         {"Kraków", "30-001", "Długa", "", "", "600100200"}},
        {"same street, new house number",
         {"Warszawa", "00-950", "Przykładowa", "12", ""},
         "600100200",
         true,
         {"Warszawa", "00-950", "Przykładowa", "12", "", "600100200"}},
        {"same house number, new phone",
         {"Warszawa", "00-950", "Przykładowa", "5", ""},
         "600999888",
         true,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600999888"}},
        {"same house number, same phone",
         {"Warszawa", "00-950", "Przykładowa", "5", ""},
         "600100200",
         false,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600100200"}},
        {"same house number, another flat and a new phone",
         {"Warszawa", "00-950", "Przykładowa", "5", "8"},
         "600999888",
         true,
         {"Warszawa", "00-950", "Przykładowa", "5", "8", "600999888"}},
        {"same house number and flat",
         {"Warszawa", "00-950", "Przykładowa", "5", "7"},
         "600100200",
         false,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600100200"}},
        {"new house number and a new phone",
         {"Warszawa", "00-950", "Przykładowa", "12", ""},
         "600999888",
         true,
         {"Warszawa", "00-950", "Przykładowa", "12", "", "600999888"}},
        {"new house number with its flat",
         {"Warszawa", "00-950", "Przykładowa", "12", "3"},
         "600100200",
         true,
         {"Warszawa", "00-950", "Przykładowa", "12", "3", "600100200"}},
        {"moved to the same house number",
         {"Warszawa", "00-951", "Przykładowa", "5", ""},
         "600100200",
         true,
         {"Warszawa", "00-951", "Przykładowa", "5", "", "600100200"}},
        {"no house number, a flat and a new phone",
         {"Warszawa", "00-950", "Przykładowa", "", "8"},
         "600999888",
         true,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600999888"}},
        {"same street, no house number",
         {"Warszawa", "00-950", "Przykładowa", "", ""},
         "600100200",
         false,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600100200"}},
        {"no address",
         {"", "", "", "", ""},
         "600100200",
         false,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600100200"}},
        {"empty phone",
         {"Warszawa", "00-950", "Przykładowa", "5", "7"},
         "",
         false,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600100200"}},
        {"trailing blanks",
         {"Warszawa ", "00-950 ", "Przykładowa ", "5 ", ""},
         "600100200 ",
         false,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600100200"}},
        {"leading blanks and tabs",
         {" \tWarszawa", "\t00-950", "\tPrzykładowa\t", " 5\t", " "},
         "\t600100200",
         false,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600100200"}},
        {"place and street in other letter case",
         {"WARSZAWA", "00-950", "przykładowa", "5", ""},
         "600100200",
         false,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600100200"}},
        {"Polish capitals, padded",
         {"warszawa ", "00-950", " PRZYKŁADOWA", "5", ""},
         "600100200",
         false,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600100200"}},
        {"other letter case and a new house number",
         {"WARSZAWA", "00-950", "PRZYKŁADOWA", "12 ", ""},
         "600100200",
         true,
         {"Warszawa", "00-950", "Przykładowa", "12", "", "600100200"}},
        {"padded move",
         {" Kraków ", "30-001\t", " Długa ", "3 ", " 4 "},
         " 600999888 ",
         true,
         {"Kraków", "30-001", "Długa", "3", "4", "600999888"}},
        // The branch is the same when its code is; the stored text stays.
        {"branch by its code",
         {"Warszawa", "00-950", "Przykładowa", "5", ""},
         "600100200",
         false,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600100200"},
         "07",
         "07 - Mazowiecki",
         "07 - Mazowiecki"},
        {"branch code with a blank",
         {"Warszawa", "00-950", "Przykładowa", "5", ""},
         "600100200",
         false,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600100200"},
         "07 ",
         "07 - Mazowiecki",
         "07 - Mazowiecki"},
        {"branch with its name",
         {"Warszawa", "00-950", "Przykładowa", "5", ""},
         "600100200",
         false,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600100200"},
         "07 - Mazowiecki",
         "07 - Mazowiecki",
         "07 - Mazowiecki"},
        {"branch stored as its code, brought with its name",
         {"Warszawa", "00-950", "Przykładowa", "5", ""},
         "600100200",
         false,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600100200"},
         "07 - Mazowiecki",
         "07",
         "07"},
        {"branch by its code and a new phone",
         {"Warszawa", "00-950", "Przykładowa", "5", ""},
         "600999888",
         true,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600999888"},
         "07",
         "07 - Mazowiecki",
         "07 - Mazowiecki"},
        {"another branch's code",
         {"Warszawa", "00-950", "Przykładowa", "5", ""},
         "600100200",
         true,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600100200"},
         "14",
         "07 - Mazowiecki",
         "14"},
        {"another branch with its name",
         {"Warszawa", "00-950", "Przykładowa", "5", ""},
         "600100200",
         true,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600100200"},
         "01 - Dolnośląski",
         "07 - Mazowiecki",
         "01 - Dolnośląski"},
        {"no branch",
         {"Warszawa", "00-950", "Przykładowa", "5", ""},
         "600100200",
         false,
         {"Warszawa", "00-950", "Przykładowa", "5", "7", "600100200"},
         "",
         "07 - Mazowiecki",
         "07 - Mazowiecki"},
    };
    // The address, phone and branch are reset before each case, so every case compares against the
    // same stored data.
    for (const Przypadek &przypadek : przypadki) {
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
            "update D_PACJENT set miejscowosc='Warszawa', kod='00-950', ulica='Przykładowa', numerDomu='5', "
            "mumerMieszkania='7', telefon='600100200' where idp=7"));
        // The branch is passed as a bound value, so texts such as 07 - Mazowiecki are stored
        // exactly as given.
        ASSERT_TRUE(modul->WykonajSQL(
            QStringLiteral("update D_PACJENT set oddzialNFZ=? where idp=7"), false, {przypadek.oddzialWBazie}));
        pokazane.clear();
        // Starts from the reference record and replaces only the address, phone and branch, so the
        // names and PESEL still find idp 7.
        _PacjentInfo p = jakWBazie();
        p.oddzialNFZ = przypadek.oddzial;
        p.miejscowosc = przypadek.adres[0];
        p.kod = przypadek.adres[1];
        p.ulica = przypadek.adres[2];
        p.numerDomu = przypadek.adres[3];
        p.mumerMieszkania = przypadek.adres[4];
        p.telefon = przypadek.telefon;
        ASSERT_TRUE(wczytaj(p, true)) << przypadek.opis;
        const QStringList wBazie = {kolumna("miejscowosc"),
                                    kolumna("kod"),
                                    kolumna("ulica"),
                                    kolumna("numerDomu"),
                                    kolumna("mumerMieszkania"),
                                    kolumna("telefon")};
        // Both sides are joined with a bar so a failure prints the whole address row on one line.
        EXPECT_EQ(wBazie.join(u'|'), przypadek.oczekiwany.join(u'|')) << przypadek.opis;
        // The record must carry the stored values after the search, trimmed and in the stored
        // letter case, not the text that was brought.
        EXPECT_EQ(QStringList({p.miejscowosc, p.kod, p.ulica, p.numerDomu, p.mumerMieszkania, p.telefon}).join(u'|'),
                  wBazie.join(u'|'))
            << przypadek.opis;
        EXPECT_EQ(pokazane, przypadek.komunikat ? QStringList{kAktualizacja} : QStringList()) << przypadek.opis;
        // Branches are compared by their code. For example, 07 brought against a stored 07 -
        // Mazowiecki keeps the stored text with no notice, while 14 replaces it and shows a
        // notice.
        EXPECT_EQ(kolumna("oddzialNFZ"), przypadek.oddzialPo) << przypadek.opis;
        EXPECT_EQ(p.oddzialNFZ, przypadek.oddzialPo) << przypadek.opis;
        // Changing the address must leave the names untouched.
        EXPECT_EQ(kolumna("imie"), QStringLiteral("Jan")) << przypadek.opis;
    }
}
