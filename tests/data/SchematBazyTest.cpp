/*
 * Tests how the data module creates and upgrades the database schema when it connects to a file.
 * Each test prepares the file first (new, built to an older step with SchematBazy::aktualizuj, or
 * damaged, foreign or missing) and then connects through the module. The file's actual tables and
 * columns are compared as text against a hand-written schema, and the fixture's pokazane list is
 * checked to see how often the upgrade notice was shown. On failure cases the file's checksum
 * taken before connecting must be unchanged afterwards. The last test checks which deletes cascade
 * to dependent tables.
 */
#include "support/BazaTestowa.h"

#include "data/SchematBazy.h"

#include <QFileInfo>
#include <QMap>

namespace {

// The one notice expected per upgrade, compared as exact text.
const char *const kKomunikat = "Baza danych zostanie zaktualizowana do nowej wersji. Kliknij OK, aby rozpocząć";

// The full schema, transcribed table by table.
const QMap<QString, QString> &oczekiwanySchemat()
{
    static const QMap<QString, QString> s = {
        {"DANE_JEDNOSTKI",
         "idj kod nazwa1 nazwa2 nazwa3 umowa nazwa4 nazwa5 nazwa6 nazwa7 logo logoSW nazwa_skrot "
         "DANE_SW_RTF kod_miejsca sw_drukuj_kodnfz sw_drukuj_zakres"},
        {"ZESTAWY_RECEPT",
         "idz sw_p sw_skrot sw_nazwa sw_linia1 sw_linia2 sw_linia3 sw_linia4 sw_linia5 sw_linia6 "
         "sw_drukuj sw_regon lek_nazwa lek_pwz lek_pwzkod lek_spec lek_drukuj recepty_start recepty_end "
         "recepty_zakres recepty_puste recepty_ilosc recepty_lista druk data_wpr data_druk status uwagi "
         "PacjentDane PacjentUlica PacjentAdres PacjentPESEL PacjentAdnotacja sw_logo lek_telefon "
         "lek_spec_long DANE_SW_RTF sw_drukuj_regon sw_drukuj_kodnfz"},
        {"LEKARZE",
         "idl kodLekarza nazwa1 nazwa2 nazwa3 numer_umowy PodpisL1 PodpisL2 domyslnySwiad lek_telefon "
         "lek_drukuj_zakres"},
        {"D_SWIAD",
         "ids Nazwa1 Nazwa2 Nazwa3 Nazwa4 Nazwa5 Nazwa6 Pieczatka LekarzImie LekarzaNaz LekarzPWZ "
         "LekarzSpecjalizacja ID_OU_SW LekarzPokazDane PROFIL_NAZWA PROFIL_NR NAGLOWEK PASS logoBadanie MSC "
         "TYP_PROFILU NIL_POKAZKODY TYP_PROFILU_BEZNUMEROW LekarzTelefon DANE_SW_RTF receptaDrukWymiary "
         "receptaDrukZestaw ereceptadane"},
        {"D_PACJENT",
         "idp imie nazwisko pesel data_ur kod miejscowosc ulica numerDomu mumerMieszkania telefon "
         "uprawnienia oddzialNFZ innyDokument proF proA przewlekle opis panstwo poczta plec "
         "inny_dokument_typ inny_dokument_panstwo inny_dokument_numer upr_dokument_numer"},
        {"D_RECEPTA",
         "idr id_pacjent numer data proF proA przewlekle Realizacja data_realizacji uprawnienia oddzialNFZ "
         "druk cykliczna typRecepty"},
        {"D_LEKI",
         "idl id_recepta nazwa receptura Dawakowanie Postac Dawka IloscWOpakowaniu JednostkaMiary Ilosc Tresc "
         "cCito NieZamieniac odplatnosc psychotrop calkowitaIloscSubstW calkowitaIloscSubstT DawkaJednorazowa "
         "DawkaDobowa trescRecptury"},
        {"D_PULE", "idpuli id_profil numerP numerO numerB data aktywna REC_LISTA"},
        {"D_LEKI_BAZA",
         "idbl grupa nazwa receptura Dawakowanie Postac Dawka IloscWOpakowaniu JednostkaMiary Ilosc Tresc "
         "odplatnosc ean"},
        {"D_BADANIA", "idbad id_pacjent typ id_profil nazwa data opis cena NOWY_TYP NAZWA_WYDRUK"},
        {"D_BADANIA_TYP",
         "idbadtyp id_profil nazwaSkrot nazwa zdjecia pole1 pole2 pole3 aktywne szablon szablon_wnioski "
         "pole4 pole5 pole6"},
        {"sl_opisy_form", "id idst pozycja grupa kod nazwa kolor typ"},
        {"erecepty3",
         "ider id_pacjent id_profil data status idrecepty nrrecepty pin kluczPakiet KluczRecepty Klucz1 typ "
         "rodzaj data_realizacji tresc nazwa"},
        {"eskierowania", "ider id_pacjent id_profil data data_anulowania status numer pin klucz tresc nazwa nfz typ"},
    };
    return s;
}

// One "table: columns" line per table, returned as std::string so googletest can print both
// schemas in full when they differ.
std::string tekstSchematu(const QMap<QString, QString> &schemat)
{
    QString t;
    for (auto it = schemat.begin(); it != schemat.end(); ++it)
        t += it.key() + QStringLiteral(": ") + it.value() + QLatin1Char('\n');
    return t.toStdString();
}

// Reads the schema the file really has; sqlite_sequence is left out because SQLite creates it by
// itself for AUTOINCREMENT tables. A failing query is recorded with EXPECT and the reading goes
// on.
std::string schematPliku(Polaczenie &p)
{
    QMap<QString, QString> wynik;
    Zapytanie tabele(&p);
    EXPECT_TRUE(tabele.wykonaj(QStringLiteral("select name from sqlite_master where type='table' "
                                              "and name <> 'sqlite_sequence'")));
    for (; !tabele.eof(); tabele.next()) {
        const QString nazwa = tabele.tekst(QStringLiteral("name"));
        Zapytanie kolumny(&p);
        // Names come from sqlite_master itself.
        EXPECT_TRUE(kolumny.wykonaj(QStringLiteral("PRAGMA table_info(%1)").arg(nazwa)));
        QStringList lista;
        for (; !kolumny.eof(); kolumny.next())
            lista << kolumny.tekst(QStringLiteral("name"));
        // Column names are space-joined just as in oczekiwanySchemat, so the two texts compare
        // line for line.
        wynik.insert(nazwa, lista.join(QLatin1Char(' ')));
    }
    return tekstSchematu(wynik);
}

} // namespace

class SchematBazyTest : public BazaTestowa
{
protected:
    // The base fixture is told not to connect, so each test can prepare the file before the module
    // opens it.
    SchematBazyTest() { polaczOdRazu = false; }

    // A file at an older step, with data written the way the program of that time wrote it.
    void zbudujStarszyPlik(int doKroku, const QStringList &sql)
    {
        // A connection of its own with the default key, separate from the module's.
        Polaczenie p;
        ASSERT_TRUE(Udany(p.otworz(plik, TDataModuleFak::DomyslneHasloBazy(), false)));
        // Builds the schema only up to step doKroku, so the later steps are left for the module's
        // upgrade.
        ASSERT_TRUE(Udany(SchematBazy::aktualizuj(p, doKroku)));
        // Each statement runs as raw SQL, and the first failure ends the helper with its text
        // shown; p goes out of scope before the test connects.
        for (const QString &s : sql)
            ASSERT_TRUE(Udany(p.wykonajTekst(s.toUtf8().constData()))) << qPrintable(s);
    }

    // wymus is handed to the base fixture's aktualizacja, which the forced-upgrade test sets to
    // true.
    Rezultat<> polacz(bool wymus = false)
    {
        return modul->PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy(), aktualizacja(wymus));
    }
};

TEST_F(SchematBazyTest, NewFileGetsExactlyTheFullSchemaAndTheNoticeOnce)
{
    ASSERT_TRUE(Udany(polacz()));
    // A new file shows the notice exactly once.
    EXPECT_EQ(pokazane, QStringList{QString::fromUtf8(kKomunikat)});
    EXPECT_EQ(schematPliku(modul->ADOBaza), tekstSchematu(oczekiwanySchemat()));

    pokazane.clear();
    modul->RozlaczWszystko();
    // Taken after RozlaczWszystko, so the checksum reflects the closed file.
    const QByteArray przed = sumaKontrolna(plik);
    ASSERT_TRUE(polacz());
    EXPECT_TRUE(pokazane.isEmpty());
    modul->RozlaczWszystko();
    // An equal checksum proves that connecting to an up-to-date file writes nothing.
    EXPECT_EQ(sumaKontrolna(plik), przed) << "a second connection wrote to the file";
}

// An upgrade that the file cannot take (a per-file size limit, as on a full disk) says it was not
// made and names the system's reason, not the library's "disk I/O error"; the file stays as it was.
TEST_F(SchematBazyTest, UpgradePastTheSizeLimitSaysItWasNotMadeAndWhy)
{
    const QByteArray przed = sumaKontrolna(plik);
    Rezultat<> polaczenie;
    {
        // The limit is the file's current size, so any growth fails; it holds only inside this
        // block and is lifted before the checks below.
        TestSupport::LimitRozmiaruPlikow pelnyDysk(QFileInfo(plik).size());
        polaczenie = polacz();
    }
    ASSERT_FALSE(polaczenie);
    // The message must open with the fixed "not upgraded" heading and carry the system's reason
    // text.
    EXPECT_TRUE(polaczenie.blad().startsWith(QStringLiteral("Nie zaktualizowano bazy danych do nowej wersji.\n")))
        << qPrintable(polaczenie.blad());
    EXPECT_TRUE(polaczenie.blad().contains(QStringLiteral("błąd odczytu lub zapisu pliku bazy danych: Plik zbyt duży")))
        << qPrintable(polaczenie.blad());
    // The module is disconnected before the file's checksum is compared.
    modul->RozlaczWszystko();
    EXPECT_EQ(sumaKontrolna(plik), przed);
}

TEST_F(SchematBazyTest, OlderFileUpgradesNumbersFirstProfileAndCopiesRecipeText)
{
    // Step 35 is before the profile columns exist, so the upgrade has to add them and fill them;
    // the doubled quote stores the text Rp. '2'.
    zbudujStarszyPlik(
        35,
        {
            "insert into D_SWIAD (Nazwa1) values ('A'), ('B'), ('C')",
            "insert into D_PACJENT (imie, nazwisko) values ('Łucja', 'Żak')",
            "insert into D_RECEPTA (id_pacjent, numer) values (1, 'X')",
            "insert into D_LEKI (id_recepta, nazwa, Tresc) values (1, 'L1', 'Rp. 1'), (1, 'L2', 'Rp. ''2''')",
        });
    ASSERT_TRUE(Udany(polacz()));
    // Many steps run, but the notice is still shown once.
    EXPECT_EQ(pokazane.size(), 1);
    EXPECT_EQ(schematPliku(modul->ADOBaza), tekstSchematu(oczekiwanySchemat()));

    Zapytanie q(&modul->ADOBaza);
    // Ordered by ids so the rows come back in insert order: only the first profile gets the name
    // "profil 1" and number 1, and the others stay empty.
    ASSERT_TRUE(q.wykonaj(QStringLiteral("select Nazwa1, PROFIL_NAZWA, PROFIL_NR from D_SWIAD order by ids")));
    const QList<QStringList> oczekiwane = {{"A", "profil 1", "1"}, {"B", "", ""}, {"C", "", ""}};
    for (const QStringList &wiersz : oczekiwane) {
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(QStringList({q.tekst("Nazwa1"), q.tekst("PROFIL_NAZWA"), q.tekst("PROFIL_NR")}), wiersz);
        q.next();
    }
    // Both drugs must have Tresc copied into trescRecptury, the one with a quote included.
    ASSERT_TRUE(q.wykonaj(QStringLiteral("select count(*) from D_LEKI where trescRecptury = Tresc")));
    EXPECT_EQ(q.liczba64(q.nazwaKolumny(0)), 2);
    // Non-ASCII text written before the upgrade must read back unchanged.
    EXPECT_EQ(jednaWartosc("select imie from D_PACJENT").toString(), QStringLiteral("Łucja"));
}

TEST_F(SchematBazyTest, ForcedUpgradeOfCurrentFileSucceedsAndKeepsRecipeTextAndProfiles)
{
    ASSERT_TRUE(polacz());
    // A current file holds a profile with a name but no number, a profile with neither, and a drug
    // whose two texts differ.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
        "insert into D_SWIAD (PROFIL_NAZWA) values ('bez numeru'), (null);"
        "insert into D_PACJENT (imie) values ('P'); insert into D_RECEPTA (id_pacjent) values (1);"
        "insert into D_LEKI (id_recepta, Tresc, trescRecptury) values (1, 'stara', 'nowa')"));
    pokazane.clear();
    // Forcing the upgrade reruns the steps and shows the notice again.
    ASSERT_TRUE(Udany(polacz(true)));
    EXPECT_EQ(pokazane, QStringList{QString::fromUtf8(kKomunikat)});
    // The existing trescRecptury is kept, not overwritten by Tresc.
    EXPECT_EQ(jednaWartosc("select trescRecptury from D_LEKI").toString(), QStringLiteral("nowa"));
    // The profile number fix belongs to the step that adds the profile columns, which found them.
    EXPECT_EQ(jednaWartosc("select group_concat(coalesce(PROFIL_NAZWA, '') || '/' || coalesce(PROFIL_NR, ''), '|') "
                           "from (select * from D_SWIAD order by ids)")
                  .toString(),
              QStringLiteral("bez numeru/|/"));
    // Rerunning the steps must not add or duplicate any column.
    EXPECT_EQ(schematPliku(modul->ADOBaza), tekstSchematu(oczekiwanySchemat()));
}

TEST_F(SchematBazyTest, FailingStepRollsBackEverythingAndFailsTheConnection)
{
    // An index holding the name of a table still to come: not an "already exists" failure.
    zbudujStarszyPlik(59, {"create index erecepty3 on D_PACJENT(imie)"});
    // Taken after the older file is built and before the upgrade, to show that the failed upgrade
    // left no trace.
    const QByteArray przed = sumaKontrolna(plik);
    const Rezultat<> polaczenie = polacz();
    EXPECT_FALSE(polaczenie);
    EXPECT_TRUE(polaczenie.blad().contains(QLatin1String("erecepty3"))) << qPrintable(polaczenie.blad());
    // After the failing step the module is left disconnected and the file matches its checksum, so
    // none of the earlier steps of this upgrade remain.
    EXPECT_FALSE(modul->ADOBaza.polaczona());
    EXPECT_EQ(sumaKontrolna(plik), przed);
}

TEST_F(SchematBazyTest, WrongKeyDamagedForeignOrMissingFileFailsAndStaysUnchanged)
{
    // A copy taken before this test connects, used below as a file opened with the wrong key.
    const QString drugi = katalog.filePath(QStringLiteral("drugi.rec"));
    ASSERT_TRUE(QFile::copy(plik, drugi));
    ASSERT_TRUE(polacz());
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("insert into D_PACJENT (nazwisko) values ('Nowak')"));
    // One patient row is loaded so that the next check can see it dropped.
    ASSERT_TRUE(modul->ADOQueryPacjenci.odswiez());
    ASSERT_EQ(modul->ADOQueryPacjenci.rowCount(), 1);
    pokazane.clear();

    const QByteArray przed = sumaKontrolna(drugi);
    // A wrong key fails without writing and also clears the rows of the file connected before.
    EXPECT_FALSE(modul->PolaczBaze(drugi, QStringLiteral("inne haslo")));
    EXPECT_EQ(sumaKontrolna(drugi), przed);
    EXPECT_EQ(modul->ADOQueryPacjenci.rowCount(), 0) << "rows of the file connected before";

    const QString uszkodzony = katalog.filePath(QStringLiteral("uszkodzony.rec"));
    // 4096 bytes that are not a database file.
    ASSERT_TRUE(TestSupport::writeAll(uszkodzony, QByteArray(4096, 'x')));
    const QByteArray przedUszkodzony = sumaKontrolna(uszkodzony);
    EXPECT_FALSE(modul->PolaczBaze(uszkodzony, TDataModuleFak::DomyslneHasloBazy()));
    EXPECT_EQ(sumaKontrolna(uszkodzony), przedUszkodzony);

    const QString obcy = katalog.filePath(QStringLiteral("obcy.rec"));
    {
        // A file opened with an empty key and holding only an unrelated table stands for another
        // program's database.
        Polaczenie bezKlucza;
        ASSERT_TRUE(TestSupport::writeAll(obcy, {}));
        ASSERT_TRUE(bezKlucza.otworz(obcy, QString(), false));
        ASSERT_TRUE(bezKlucza.wykonajTekst("create table inna(x)"));
    }
    const QByteArray przedObcy = sumaKontrolna(obcy);
    EXPECT_FALSE(modul->PolaczBaze(obcy, TDataModuleFak::DomyslneHasloBazy()));
    EXPECT_EQ(sumaKontrolna(obcy), przedObcy);

    // A missing file must fail without being created, and none of these failures shows the notice.
    const QString brak = katalog.filePath(QStringLiteral("brak.rec"));
    EXPECT_FALSE(modul->PolaczBaze(brak, TDataModuleFak::DomyslneHasloBazy()));
    EXPECT_FALSE(QFile::exists(brak));
    EXPECT_TRUE(pokazane.isEmpty());
}

TEST_F(SchematBazyTest, DeletingPatientOrProfileCascades)
{
    ASSERT_TRUE(polacz());
    // Patients 1 and 2 each have rows in every dependent table, and profile 7 is referenced by
    // both patients' rows as well as by its own tables.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("insert into D_SWIAD (ids) values (7);"
                                            "insert into D_PACJENT (idp) values (1), (2);"
                                            "insert into D_RECEPTA (idr, id_pacjent) values (10, 1), (20, 2);"
                                            "insert into D_LEKI (id_recepta) values (10), (10), (20);"
                                            "insert into D_BADANIA (id_pacjent, id_profil) values (1, 7), (2, 7);"
                                            "insert into erecepty3 (id_pacjent, id_profil) values (1, 7), (2, 7);"
                                            "insert into eskierowania (id_pacjent, id_profil) values (1, 7), (2, 7);"
                                            "insert into D_PULE (id_profil) values (7);"
                                            "insert into D_BADANIA_TYP (id_profil) values (7);"
                                            "insert into sl_opisy_form (idst, typ) values (7, 'X')"));
    // Deleting patient 1 must remove its prescription, that prescription's two drugs and its
    // examination, e-prescription and referral rows.
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("delete from D_PACJENT where idp=?"), false, {1}));
    // Deleting profile 7 removes its pools and examination types, but the counts expect patient
    // 2's rows that name profile 7, and the sl_opisy_form row with idst 7, to stay.
    ASSERT_TRUE(modul->UsunProfil(7));
    const QList<QPair<const char *, int>> liczby = {{"select count(*) from D_RECEPTA", 1},
                                                    {"select count(*) from D_LEKI", 1},
                                                    {"select count(*) from D_BADANIA", 1},
                                                    {"select count(*) from erecepty3", 1},
                                                    {"select count(*) from eskierowania", 1},
                                                    {"select count(*) from D_PULE", 0},
                                                    {"select count(*) from D_BADANIA_TYP", 0},
                                                    {"select count(*) from sl_opisy_form", 1},
                                                    {"select count(*) from D_PACJENT", 1}};
    // Each query is printed with its failure so the table that did not cascade is named.
    for (const auto &[sql, liczba] : liczby)
        EXPECT_EQ(jednaWartosc(QString::fromLatin1(sql)).toInt(), liczba) << sql;
}
