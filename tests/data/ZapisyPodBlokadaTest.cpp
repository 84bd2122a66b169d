/*
 * Checks that the data layer's writes of several rows either run inside a transaction that has
 * begun or are refused before writing anything, when another program holds or reads the database
 * file, or after SQLite has itself rolled back the open transaction. The fixture seeds one row of
 * each kind the writes touch, one pool and a stored 400-number blank-form set. BlokadaZapisu then
 * takes the file's lock in the mode a test picks. Each test counts the lock refusals through
 * odmowy(), compares the file's checksum before and after, and checks the exact Polish text the
 * user is shown.
 */
#include "support/BazaTestowa.h"
#include "support/BlokadaZapisu.h"

#include "common/ZPowodem.h"
#include "data/BadaniaTypWBazie.h"
#include "data/DaneRecepty.h"
#include "data/JednostkiWBazie.h"
#include "data/JednostkiZestawowWBazie.h"
#include "data/LinieEReceptWBazie.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "data/NumeryRecept.h"
#include "data/OznaczeniaZestawowWBazie.h"
#include "data/ProfilePuleWBazie.h"
#include "data/PuleWBazie.h"
#include "data/ReceptyWBazie.h"
#include "data/SchematBazy.h"
#include "data/Transakcja.h"
#include "data/ZestawyListaWBazie.h"

#include <functional>

namespace {

// The exact text a user sees when the file is locked: the program's message on the first line, the
// database's reason on the second. The table test only checks that an error contains it; the
// single-write tests compare it whole.
const QString kBazaZajetaTekst =
    QStringLiteral("Baza danych jest używana przez inny program. Spróbuj ponownie za chwilę.\n"
                   "plik bazy danych jest zablokowany przez inny program (database is locked)");

// Joins a fixed 8-digit prefix, the serial zero-padded to 12 digits and the suffix "80", then
// passes the result to NumerZCyfraKontrolna. For example, seryjny 1 gives "01123456" +
// "000000000001" + "80", 22 characters before that call.
QString numerPodBlokada(qint64 seryjny)
{
    return NumerZCyfraKontrolna(QStringLiteral("01123456") + QStringLiteral("%1").arg(seryjny, 12, 10, QLatin1Char('0'))
                                + QStringLiteral("80"));
}

// Keeps only the error of a Rezultat<T>, so writes that return a value fit the table's
// std::function<Rezultat<>()> entries. A success becomes an empty successful Rezultat<>.
template <typename T>
Rezultat<> bezWartosciBlokady(const Rezultat<T> &r)
{
    return r ? Rezultat<>() : Rezultat<>::Blad(r.blad());
}

// Every write of several rows (or of a row with the check it depends on) against one database: a
// profile with a pool, a patient, a blank-form set of 400 numbers, a provider, an examination
// template and an unsent e-prescription line.
class ZapisyPodBlokadaTest : public BazaTestowa
{
protected:
    void SetUp() override
    {
        BazaTestowa::SetUp();
        // Seeds one row in each table the writes below touch, each keyed 1, the id the cases pass
        // (ider 1 in the sent-line case, for one). The e-prescription line starts with an empty
        // status.
        ASSERT_TRUE(Udany(modul->ADOBaza.wykonajTekst(
            "insert into D_SWIAD (ids) values (1); insert into D_PACJENT (idp) values (1);"
            "insert into DANE_JEDNOSTKI (idj, umowa, nazwa1, kod) values (1, '123456789', 'Przychodnia', 0);"
            "insert into D_BADANIA_TYP (idbadtyp, id_profil, nazwa) values (1, 1, 'Morfologia');"
            "insert into erecepty3 (ider, id_profil, id_pacjent, status) values (1, 1, 1, '')")));
        Zapytanie q(&modul->ADOBaza);
        // One active pool whose numerP, numerO and numerB are built from serials 1, 9 and 4, bound
        // as parameters rather than spliced into the SQL.
        ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into D_PULE (idpuli, id_profil, numerP, numerO, numerB, "
                                                   "aktywna) values (1, 1, ?, ?, ?, 1)"),
                                    {numerPodBlokada(1), numerPodBlokada(9), numerPodBlokada(4)},
                                    false)));
        // The blank-form set spans serials 1001 to 1400, which is exactly the 400 numbers
        // recepty_ilosc states.
        zestaw.recepty_start = numerPodBlokada(1001);
        zestaw.recepty_end = numerPodBlokada(1400);
        zestaw.recepty_zakres = true;
        zestaw.recepty_ilosc = 400;
        // The set is saved here, with no lock held, so the later cases that split or mark a set
        // act on one that is stored.
        ASSERT_TRUE(Udany(modul->ZapiszZestawRecept(-1, zestaw, true, true, true, true)));
        // The assert requires exactly the one pool inserted above, because the cases read pule[0].
        pule = WartoscRezultatu(modul->WczytajPule(1));
        ASSERT_EQ(pule.size(), 1);
        // A prescription of type "Rp" with one drug, so its save has a drug line to write.
        recepta.typRecepty = QStringLiteral("Rp");
        _LekInfo lek;
        lek.nazwa = QStringLiteral("Lek");
        recepta.DodajLek(lek);
    }

    // The stored set, the pools the cases pass, and the prescription they save. SetUp rebuilds all
    // three for each test.
    _DaneRecepty zestaw;
    _PulaNumerowLista pule;
    _ReceptaInfo recepta;
};

} // namespace

// Another program holds the write lock past the wait: each write is refused before its first row,
// writes nothing (also when the other program lets go right after) and says why.
TEST_F(ZapisyPodBlokadaTest, EveryWriteOfSeveralRowsStartsOnlyOnceItsTransactionHasBegun)
{
    // Pairs a description, used in the failure trace, with a write wrapped to return Rezultat<>.
    struct Przypadek {
        const char *opis;
        std::function<Rezultat<>()> zapisz;
    };
    // Sixteen writes, each run once in each lock mode: 32 runs, all checked against one checksum
    // taken before the first.
    const Przypadek przypadki[] = {
        {"a prescription with its drug lines", [&] { return ReceptyWBazie::Zapisz(*modul, 1, recepta); }},
        {"a prescription with a pool number",
         [&] { return bezWartosciBlokady(ReceptyWBazie::ZapiszRecepteZNumerem(*modul, 1, recepta, 1, pule, false)); }},
        {"a number taken from the pools",
         [&] {
             return bezWartosciBlokady(
                 ProfilePuleWBazie::PobierzNumerZBazy(*modul, 1, pule, QStringLiteral("Rp"), false));
         }},
        {"numbers reserved for blanks",
         [&] {
             // Out-parameters of ZarezerwujNumery. Their contents are not checked here; only the
             // refusal matters.
             QStringList numery;
             QString poprzedni;
             return ProfilePuleWBazie::ZarezerwujNumery(*modul, pule, 1, 3, numery, poprzedni);
         }},
        {"reserved numbers given back",
         [&] { return ProfilePuleWBazie::CofnijNumery(*modul, pule, 1, numerPodBlokada(4), numerPodBlokada(2)); }},
        {"a pool added",
         [&] {
             PuleWBazie::WierszPuli w;
             w.numerP = numerPodBlokada(20);
             w.numerO = numerPodBlokada(29);
             return bezWartosciBlokady(PuleWBazie::DodajPule(*modul, 1, w));
         }},
        {"examination templates added",
         [&] {
             _BadaniaTyp t;
             t.nazwa = QStringLiteral("OB");
             return BadaniaTypWBazie::DodajSzablony(*modul, 1, {t, t});
         }},
        {"an examination template removed",
         [&] { return bezWartosciBlokady(BadaniaTypWBazie::UsunSzablon(*modul, 1)); }},
        {"the default provider chosen", [&] { return JednostkiWBazie::UstawDomyslny(*modul, 1); }},
        {"a provider stored as the default",
         [&] {
             DaneSwiadczeniodawcy s;
             s.umowa = QStringLiteral("123456789");
             s.nazwa[0] = QStringLiteral("Przychodnia");
             return bezWartosciBlokady(JednostkiZestawowWBazie::ZapiszJakoDomyslny(*modul, s, -1, std::nullopt));
         }},
        {"a blank-form set stored",
         [&] {
             // A second range, serials 2001 to 2300, distinct from the stored set's 1001 to 1400.
             _DaneRecepty nowy = zestaw;
             nowy.recepty_start = numerPodBlokada(2001);
             nowy.recepty_end = numerPodBlokada(2300);
             return modul->ZapiszZestawRecept(-1, nowy, false, true, true, true);
         }},
        {"a blank-form set split",
         [&] {
             // Splits the stored set after serial 1300: 1001 to 1300 is 300 numbers, 1301 to 1400
             // the other 100, together the 400 the set holds.
             _DaneRecepty pierwsza = zestaw, druga = zestaw;
             pierwsza.recepty_ilosc = 300;
             pierwsza.recepty_end = numerPodBlokada(1300);
             druga.recepty_start = numerPodBlokada(1301);
             druga.recepty_ilosc = 100;
             return bezWartosciBlokady(ZestawyListaWBazie::Podziel(*modul, pierwsza, druga, std::nullopt));
         }},
        {"blank-form sets marked printed",
         [&] {
             return bezWartosciBlokady(OznaczeniaZestawowWBazie::Oznacz(
                 *modul, {{zestaw.idz, std::nullopt}}, true, QDateTime(QDate(2024, 5, 1), {})));
         }},
        {"the answer of an e-prescription send",
         [&] {
             LinieEReceptWBazie::WyslanaLinia l;
             l.ider = 1;
             l.nrrecepty = QStringLiteral("1");
             return bezWartosciBlokady(
                 LinieEReceptWBazie::ZapiszWyslanie(*modul, {l}, QStringLiteral("1234"), QStringLiteral("k"), {}));
         }},
        {"e-prescription lines claimed for a send",
         [&] {
             QList<NiepewneWysylkiWBazie::ZajetyWiersz> wiersze{{1, QString(), QString()}};
             return bezWartosciBlokady(NiepewneWysylkiWBazie::Zajmij(
                 *modul, NiepewneWysylkiWBazie::Zajecie::WysylkaLinii, QStringLiteral("{R}"), wiersze));
         }},
        {"the schema upgrade", [&] { return SchematBazy::aktualizuj(modul->ADOBaza); }},
    };
    // Checksum of the file before any write. It is compared once after all 32 runs, so a row
    // written by any case fails the test.
    const QByteArray przed = sumaKontrolna(plik);
    for (const auto tryb : {BlokadaZapisu::Tryb::Trzyma, BlokadaZapisu::Tryb::ZwalniaPoOdmowie}) {
        for (const Przypadek &p : przypadki) {
            SCOPED_TRACE(p.opis);
            SCOPED_TRACE(tryb == BlokadaZapisu::Tryb::Trzyma ? "lock held" : "lock let go after the refusal");
            // Copy of the in-memory pools, used to show that a refused write has not advanced
            // numerB.
            const _PulaNumerowLista pulePrzed = pule;
            // A new lock for each case, so odmowy() counts the refusals of this case's write
            // alone. The mode decides whether the other program keeps the lock or lets go right
            // after refusing.
            BlokadaZapisu blokada(modul->ADOBaza, plik, tryb);
            const Rezultat<> zapis = p.zapisz();
            EXPECT_FALSE(zapis.ok());
            EXPECT_TRUE(zapis.blad().contains(kBazaZajetaTekst)) << qPrintable(zapis.blad());
            EXPECT_EQ(blokada.odmowy(), 1) << "the lock is asked for once";
            EXPECT_EQ(pule[0].numerB, pulePrzed[0].numerB) << "the pools in memory follow the file";
        }
    }
    EXPECT_EQ(sumaKontrolna(plik), przed) << "nothing was written";
}

// Once the database has undone a transaction (an error it rolls back on), what was to be a
// savepoint in it is refused instead of becoming a transaction of its own, and the outer one
// cannot be committed.
TEST_F(ZapisyPodBlokadaTest, SavepointOfATransactionTheDatabaseUndidIsRefused)
{
    Rezultat<Transakcja> zewnetrzna = Transakcja::Rozpocznij(modul->ADOBaza);
    ASSERT_TRUE(Udany(zewnetrzna));
    {
        Rezultat<Transakcja> wewnetrzna = Transakcja::Rozpocznij(modul->ADOBaza);
        ASSERT_TRUE(Udany(wewnetrzna));
        // A ROLLBACK run as plain SQL ends the whole SQLite transaction underneath both wrappers.
        ASSERT_TRUE(Udany(modul->ADOBaza.wykonajTekst("ROLLBACK")));
        EXPECT_FALSE(wewnetrzna->zatwierdz());
    }
    // While the undo is still pending in the outer wrapper, a new begin is refused.
    // sqlite3_get_autocommit returning non-zero means SQLite has no transaction open.
    const Rezultat<Transakcja> po = Transakcja::Rozpocznij(modul->ADOBaza);
    EXPECT_FALSE(po.ok());
    EXPECT_EQ(po.blad(), QStringLiteral("transakcja, której częścią jest zapis, została wycofana przez bazę danych"));
    EXPECT_NE(sqlite3_get_autocommit(modul->ADOBaza.uchwyt()), 0) << "no transaction of its own was begun";
    EXPECT_FALSE(zewnetrzna->zatwierdz());

    // After the outer wrapper's refused commit, a begin works again; autocommit 0 shows a real
    // transaction is open.
    Rezultat<Transakcja> nowa = Transakcja::Rozpocznij(modul->ADOBaza);
    ASSERT_TRUE(Udany(nowa));
    EXPECT_EQ(sqlite3_get_autocommit(modul->ADOBaza.uchwyt()), 0);
    EXPECT_TRUE(Udany(nowa->zatwierdz()));
}

TEST_F(ZapisyPodBlokadaTest, WriteAfterTheDatabaseUndidItsTransactionIsRefused)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(modul->ADOBaza);
    ASSERT_TRUE(Udany(t));
    // The ROLLBACK runs as plain SQL behind the wrapper t, so t is still unfinished when the next
    // write comes.
    ASSERT_TRUE(Udany(modul->ADOBaza.wykonajTekst("ROLLBACK")));
    Zapytanie q(&modul->ADOBaza);
    const Rezultat<> zapis = q.wykonaj(QStringLiteral("insert into D_PACJENT (idp) values (2)"), {}, false);
    EXPECT_EQ(zapis.blad(),
              QStringLiteral("transakcja, której częścią jest zapis, została wycofana przez bazę danych"));
    EXPECT_TRUE(Udany(q.wykonaj(QStringLiteral("select count(*) from D_PACJENT"), {}, true))) << "reads still run";
    EXPECT_EQ(q.wartosc(0).toInt(), 1) << "the row did not commit on its own";
    EXPECT_FALSE(t->zatwierdz());
}

// A single write outside a transaction (a patient added while another program holds the file) is
// told as the database in use, in Polish, whichever way it runs.
TEST_F(ZapisyPodBlokadaTest, SingleWriteUnderAnotherProgramsLockIsToldAsTheDatabaseInUse)
{
    // Default mode of BlokadaZapisu. Each statement asks for the lock once, hence two refusals for
    // the two writes below.
    BlokadaZapisu blokada(modul->ADOBaza, plik);
    Zapytanie q(&modul->ADOBaza);
    EXPECT_EQ(q.wykonaj(QStringLiteral("insert into D_PACJENT (idp) values (2)"), {}, false).blad(), kBazaZajetaTekst);
    EXPECT_EQ(modul->ADOBaza.wykonajTekst("delete from D_PACJENT").blad(), kBazaZajetaTekst);
    EXPECT_EQ(blokada.odmowy(), 2);
}

// A statement whose failure makes the database undo the transaction (here a trigger's ROLLBACK)
// is the reason told for every write after it and for the commit, not a text of its own.
TEST_F(ZapisyPodBlokadaTest, TransactionTheDatabaseUndidIsToldByWhatUndidIt)
{
    // A temp trigger that raises ROLLBACK only for idp 2. The first insert therefore undoes the
    // transaction, and the idp 3 inserts show what follows.
    ASSERT_TRUE(Udany(modul->ADOBaza.wykonajTekst("create temp trigger wycofaj before insert on D_PACJENT when "
                                                  "new.idp = 2 begin select raise(rollback, 'wycofano'); end")));
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(modul->ADOBaza);
    ASSERT_TRUE(Udany(t));
    Zapytanie q(&modul->ADOBaza);
    // The reason carries the trigger's message in parentheses. The test expects this same text
    // from the later insert, from the new begin and from the commit.
    const QString powod = QStringLiteral("zapis narusza więzy spójności bazy danych (wycofano)");
    EXPECT_EQ(q.wykonaj(QStringLiteral("insert into D_PACJENT (idp) values (2)"), {}, false).blad(), powod);
    EXPECT_EQ(q.wykonaj(QStringLiteral("insert into D_PACJENT (idp) values (3)"), {}, false).blad(), powod);
    EXPECT_EQ(Transakcja::Rozpocznij(modul->ADOBaza).blad(), powod);
    EXPECT_EQ(t->zatwierdz().blad(), powod);
    // Count 1 is the SetUp patient alone: neither insert remained.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_PACJENT")).toInt(), 1);
    // After the refused commit, a write outside any transaction goes through.
    EXPECT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into D_PACJENT (idp) values (3)"), {}, false)))
        << "the next transaction starts clean";
}

// A blank-form set saved while another program reads cannot be committed: the user is told what
// was not done and that the database is in use.
TEST_F(ZapisyPodBlokadaTest, BlankFormSetSavedWhileAnotherProgramReadsSaysTheDatabaseIsInUse)
{
    const QByteArray przed = sumaKontrolna(plik);
    _DaneRecepty nowy = zestaw;
    nowy.recepty_start = numerPodBlokada(2001);
    nowy.recepty_end = numerPodBlokada(2300);
    // Czyta mode: the other program only reads the file. The expected error is the set's unsaved
    // message joined to the busy text by ZPowodem, and the checksum shows the file unchanged.
    BlokadaZapisu blokada(modul->ADOBaza, plik, BlokadaZapisu::Tryb::Czyta);
    const Rezultat<> zapis = modul->ZapiszZestawRecept(-1, nowy, false, true, true, true);
    EXPECT_EQ(zapis.blad(), ZPowodem(QStringLiteral("Zestaw nie został zapisany do bazy danych! "), kBazaZajetaTekst));
    EXPECT_EQ(blokada.odmowy(), 1);
    EXPECT_EQ(sumaKontrolna(plik), przed);
}
