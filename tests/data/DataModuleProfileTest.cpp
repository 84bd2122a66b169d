/*
 * Tests prescriber profiles, prescription number pools and number hand-out against a test database
 * provided by BazaTestowa. Profiles are read or created with WczytajProfil, and pools are read
 * with WczytajPule and advanced with ZapiszNumerPuli. Numbers are taken through
 * ProfilePuleWBazie::PobierzNumerZBazy, which reads the stored pool state rather than the caller's
 * list. Several tests change the file from a second data module or from child processes, then
 * check that a number is never given twice. The helper test DataModulePulaPomocnik.TakeNumbers
 * only runs when TwoProgramsNeverShareANumber starts this same executable as a child process.
 */
#include "support/BazaTestowa.h"

#include "data/Globals.h"
#include "data/KomunikatBazy.h"
#include "data/NumeryRecept.h"
#include "data/ProfilePuleWBazie.h"
#include "data/ReceptaInfo.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/ReceptyLista.h"
#include "data/ReceptyWBazie.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>

#include <cstdio>

namespace {

// Builds a test number from a fixed eight-digit prefix, the serial zero-padded to 12 digits, the
// kind character and a trailing '0', then passes it through NumerZCyfraKontrolna. For example,
// serial 10 gives the prefix followed by "000000000010", then "8" and "0", so the string is 22
// characters before that call.
QString numerProfilu(qint64 seryjny, char rodzaj = '8')
{
    return NumerZCyfraKontrolna(QStringLiteral("01123456") + QStringLiteral("%1").arg(seryjny, 12, 10, QLatin1Char('0'))
                                + QLatin1Char(rodzaj) + QLatin1Char('0'));
}

} // namespace

class DataModuleProfileTest : public BazaTestowa
{
protected:
    // Inserts a pool row with bound parameters and returns its new id. The id is read from the
    // same query object right after the insert, so no other statement may run in between.
    int dodajPule(int idProfilu, const QString &p, const QString &o, const QString &b, bool aktywna = true,
                  const QString &lista = QString())
    {
        EXPECT_TRUE(modul->WykonajSQL(QStringLiteral("insert into D_PULE (id_profil, numerP, numerO, numerB, aktywna, "
                                                     "REC_LISTA) values (?,?,?,?,?,?)"),
                                      false,
                                      {idProfilu, p, o, b, aktywna, lista}));
        return int(modul->ADOQuery.ostatnieId());
    }
    // Reads the stored numerB directly from the table, so tests can compare the database with the
    // in-memory pool list.
    QString numerB(int idPuli)
    {
        return jednaWartosc(QStringLiteral("select numerB from D_PULE where idpuli=?"), {idPuli}).toString();
    }
};

TEST_F(DataModuleProfileTest, MissingProfileLeavesRecordAloneCreateFlagAddsRow)
{
    _ReceptaWystawcaInfo p;
    p.ids = 5;
    p.nazwa1 = QStringLiteral("zostaje");
    // Profile 99 does not exist and the create flag is off, so the load still succeeds. It only
    // resets ids to -1 and leaves the other fields as they were.
    EXPECT_TRUE(modul->WczytajProfil(p, 99, false));
    EXPECT_EQ(p.ids, -1);
    EXPECT_EQ(p.nazwa1, QStringLiteral("zostaje"));

    _ReceptaWystawcaInfo nowy;
    nowy.PROFIL_NAZWA = QStringLiteral("nowy profil");
    // With id -1 and the create flag set, a row is inserted. The new row gets an empty PASS and
    // the defaults checked below.
    EXPECT_TRUE(modul->WczytajProfil(nowy, -1, true));
    ASSERT_GT(nowy.ids, 0);
    EXPECT_EQ(jednaWartosc("select PROFIL_NAZWA || '|' || PASS from D_SWIAD where ids=?", {nowy.ids}).toString(),
              QStringLiteral("nowy profil|"));
    EXPECT_EQ(nowy.LekarzPokazDane, 1);
    EXPECT_EQ(nowy.receptaDrukWymiary, QStringLiteral("0"));
    EXPECT_EQ(nowy.msc, QStringLiteral("[nazwę miejscowości ustaw w profilu]"));
    EXPECT_EQ(nowy.TYP_PROFILU, 0);
    EXPECT_EQ(nowy.NIL_POKAZKODY, 0);

    _ReceptaWystawcaInfo trudny;
    // Quotes, a percent sign and an underscore must reach the database unchanged, which holds only
    // if the name is bound and not pasted into the SQL text.
    trudny.PROFIL_NAZWA = QStringLiteral("Gabinet 'Żółć' \"50%\" a_b");
    EXPECT_TRUE(modul->WczytajProfil(trudny, -1, true));
    ASSERT_GT(trudny.ids, nowy.ids);
    EXPECT_EQ(trudny.PROFIL_NAZWA, QStringLiteral("Gabinet 'Żółć' \"50%\" a_b"));
}

TEST_F(DataModuleProfileTest, ProfileThatCannotBeAddedTellsWhy)
{
    // The trigger aborts every insert into D_SWIAD, so the trigger's message must show up in the
    // returned error.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
        "create trigger bez_profili before insert on D_SWIAD begin select raise(abort, 'zablokowane'); end"));
    _ReceptaWystawcaInfo p;
    p.PROFIL_NAZWA = QStringLiteral("nowy profil");
    const Rezultat<> dodanie = ProfilePuleWBazie::DodajProfil(*modul, p);
    EXPECT_FALSE(dodanie);
    EXPECT_EQ(p.ids, -1);
    EXPECT_TRUE(dodanie.blad().contains(QLatin1String("zablokowane"))) << qPrintable(dodanie.blad());

    // The loader with its create flag reports the same.
    _ReceptaWystawcaInfo q;
    const Rezultat<> wczytanie = modul->WczytajProfil(q, -1, true);
    EXPECT_FALSE(wczytanie);
    EXPECT_EQ(q.ids, -1);
    EXPECT_TRUE(wczytanie.blad().contains(QLatin1String("zablokowane"))) << qPrintable(wczytanie.blad());
    EXPECT_EQ(jednaWartosc("select count(*) from D_SWIAD").toInt(), 0);
}

TEST_F(DataModuleProfileTest, ProfileFieldsAreNormalisedOnLoad)
{
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
        "insert into D_SWIAD (ids, LekarzPokazDane, receptaDrukWymiary, NAGLOWEK, PASS, MSC, Nazwa1, TYP_PROFILU) "
        "values (1, 2, '2', 'Nagłówek', 'tajne', 'Łódź', 'Ośrodek ''Zdrowie''', 1);"
        "insert into D_SWIAD (ids, LekarzPokazDane, receptaDrukWymiary) values (2, 0, '3')"));
    _ReceptaWystawcaInfo p;
    EXPECT_TRUE(modul->WczytajProfil(p, 1, false));
    EXPECT_EQ(p.LekarzPokazDane, 2);
    EXPECT_EQ(p.receptaDrukWymiary, QStringLiteral("2"));
    EXPECT_EQ(p.naglowek, QStringLiteral("Nagłówek"));
    EXPECT_EQ(p.pass, QStringLiteral("tajne"));
    EXPECT_EQ(p.msc, QStringLiteral("Łódź"));
    EXPECT_EQ(p.nazwa1, QStringLiteral("Ośrodek 'Zdrowie'"));
    EXPECT_EQ(p.TYP_PROFILU, 1);

    // TYP_PROFILU_BEZNUMEROW is not stored in the row; it follows the NadrukRecept setting read at
    // load time.
    for (bool nadruk : {false, true}) {
        ustawieniaBazy.NadrukRecept = nadruk;
        EXPECT_TRUE(modul->WczytajProfil(p, 2, false));
        EXPECT_EQ(p.LekarzPokazDane, 1);
        EXPECT_EQ(p.receptaDrukWymiary, QStringLiteral("0"));
        EXPECT_EQ(p.TYP_PROFILU_BEZNUMEROW, nadruk ? 1 : 0);
    }
}

TEST_F(DataModuleProfileTest, PoolsOfferOnlyUsableActiveOnesWithRepairedCheckDigits)
{
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("insert into D_SWIAD (ids) values (1), (2)"));
    QString zlaCyfra = numerProfilu(10);
    // Flips the last character (index 21) so that this pool's start number carries a wrong final
    // digit. The loader is expected to return it as numerProfilu(10) again.
    zlaCyfra[21] = zlaCyfra[21] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    const int pusta = dodajPule(1, numerProfilu(1), numerProfilu(5), QString());
    // An end number cut to 21 characters makes this pool unusable, so it must not be offered even
    // though it is active.
    dodajPule(1, numerProfilu(1), numerProfilu(5).left(21), QString());
    const int naprawiona = dodajPule(1, zlaCyfra, numerProfilu(20), numerProfilu(12));
    dodajPule(1, numerProfilu(30), numerProfilu(40), QString(), false);
    const int inna = dodajPule(2, numerProfilu(50), numerProfilu(60), QString());

    _PulaNumerowLista pule;
    pule = WartoscRezultatu(modul->WczytajPule(1));
    // Only two pools are offered: the inactive pool, the truncated one and profile 2's pool are
    // all left out.
    ASSERT_EQ(pule.size(), 2);
    EXPECT_EQ(pule[0].idpuli, pusta);
    EXPECT_TRUE(pule[0].numerB.isEmpty());
    EXPECT_EQ(pule[1].idpuli, naprawiona);
    EXPECT_EQ(pule[1].numerP, numerProfilu(10));

    // With shared pools, profile 2's pool is added after profile 1's. A profile id of -1 still
    // yields nothing.
    ustawieniaBazy.WspolnePuleRecept = true;
    pule = WartoscRezultatu(modul->WczytajPule(1));
    EXPECT_EQ(pule.size(), 3);
    EXPECT_EQ(pule.last().idpuli, inna);
    pule = WartoscRezultatu(modul->WczytajPule(-1));
    EXPECT_TRUE(pule.isEmpty());
}

TEST_F(DataModuleProfileTest, PoolNumberIsStoredUnlessSkipped)
{
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("insert into D_SWIAD (ids) values (1)"));
    const int id = dodajPule(1, numerProfilu(1), numerProfilu(5), numerProfilu(2));
    // With the skip flag set, nothing is written. With it cleared, the number is stored, and an
    // unknown pool id is reported as a failure.
    EXPECT_TRUE(modul->ZapiszNumerPuli(id, numerProfilu(3), true));
    EXPECT_EQ(numerB(id), numerProfilu(2));
    EXPECT_TRUE(modul->ZapiszNumerPuli(id, numerProfilu(3), false));
    EXPECT_EQ(numerB(id), numerProfilu(3));
    EXPECT_FALSE(modul->ZapiszNumerPuli(id + 100, numerProfilu(3), false));
}

TEST_F(DataModuleProfileTest, ExaminationTypesComeOrderedByName)
{
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
        "insert into D_SWIAD (ids) values (1), (2);"
        "insert into D_BADANIA_TYP (id_profil, nazwa, nazwaSkrot, zdjecia, aktywne, pole1) values "
        "(1, 'Żylaki', 'ż', 1, 0, 'p'), (1, 'Badanie', 'b', 0, 1, null), (2, 'Inny', 'i', 0, 1, null)"));
    // The list starts with one element to show that the loaded result replaces the old contents
    // rather than being appended.
    _BadaniaTypyLista typy = {_BadaniaTyp{}};
    typy = WartoscRezultatu(modul->WczytajTypyBadan(1));
    // Only profile 1's types are returned, inactive ones included, sorted by name so that
    // "Badanie" comes before "Żylaki".
    ASSERT_EQ(typy.size(), 2);
    EXPECT_EQ(typy[0].nazwa, QStringLiteral("Badanie"));
    EXPECT_TRUE(typy[0].aktywne);
    EXPECT_EQ(typy[1].nazwaSkrot, QStringLiteral("ż"));
    EXPECT_TRUE(typy[1].zdjecia);
    EXPECT_EQ(typy[1].pole1, QStringLiteral("p"));
}

TEST_F(DataModuleProfileTest, NumberTakenFromStoredPoolNotFromStaleCopy)
{
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("insert into D_SWIAD (ids) values (1)"));
    const int id = dodajPule(1, numerProfilu(1), numerProfilu(3), QString());
    // Both lists are loaded while the pool is still unused, so each holds the same stale numerB,
    // and the takes below alternate between them.
    _PulaNumerowLista naszeAle, inneOkno;
    naszeAle = WartoscRezultatu(modul->WczytajPule(1));
    inneOkno = WartoscRezultatu(modul->WczytajPule(1));

    const auto pobierz = [&](_PulaNumerowLista &pule, bool bezNumerow) {
        return WartoscRezultatu(
            ProfilePuleWBazie::PobierzNumerZBazy(*modul, 1, pule, QStringLiteral("Rp"), bezNumerow));
    };
    const ProfilePuleWBazie::NumerZPuli n1 = pobierz(inneOkno, false);
    const ProfilePuleWBazie::NumerZPuli n2 = pobierz(naszeAle, false);
    EXPECT_EQ(n1.numer, numerProfilu(1));
    // naszeAle still says the pool is unused, yet it receives 2 because the take reads the stored
    // numerB; its list entry is then brought up to date. The 1..3 pool is empty after three takes,
    // so the fourth take gets the message instead of a number.
    EXPECT_EQ(n2.numer, numerProfilu(2));
    EXPECT_EQ(n2.idPuli, id);
    EXPECT_EQ(naszeAle[0].numerB, numerProfilu(2));
    EXPECT_EQ(pobierz(inneOkno, false).numer, numerProfilu(3));
    const ProfilePuleWBazie::NumerZPuli n4 = pobierz(naszeAle, false);
    EXPECT_TRUE(n4.numer.isEmpty());
    EXPECT_EQ(n4.brakNumeru,
              QStringLiteral("W żadnej aktywnej puli numerów recept nie ma wolnego numeru!\n"
                             "Przejdź do edycji profilu i dodaj nowe pule numerów!"));
    // With bezNumerow set, the take neither gives a number nor complains, and the stored numerB
    // stays at 3.
    const ProfilePuleWBazie::NumerZPuli bez = pobierz(naszeAle, true);
    EXPECT_TRUE(bez.brakNumeru.isEmpty());
    EXPECT_TRUE(bez.numer.isEmpty());
    EXPECT_EQ(numerB(id), numerProfilu(3));
}

// Two programs on one data file: the hand-out reads the profile's pools as the other program left
// them, not only the pools this program's list holds.
TEST_F(DataModuleProfileTest, HandOutUsesThePoolsAsAnotherProgramLeftThem)
{
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("insert into D_SWIAD (ids) values (1), (2)"));
    const int pierwsza = dodajPule(1, numerProfilu(1), numerProfilu(2), QString());
    dodajPule(2, numerProfilu(50), numerProfilu(59), QString());
    // A second data module on the same file stands in for another program. Its changes bypass this
    // module's pool list.
    TDataModuleFak inny{gKonfiguracja.Ustawienia};
    ASSERT_TRUE(Udany(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy())));
    const auto wInnym = [&](const QString &sql, const QVariantList &parametry) {
        ASSERT_TRUE(Udany(inny.WykonajSQL(sql, false, parametry)));
    };
    const QString brakPul = QStringLiteral("Brak zdefiniowanych puli numerów dla danego Profilu!\n"
                                           "Przejdź do edycji profilu i dodaj nowe pule numerów!");
    const auto opis = [](const _PulaNumerowLista &lista) {
        QStringList pola;
        for (const _PulaNumerow &p : lista)
            pola << QString::number(p.idpuli) + QLatin1Char(':') + p.numerB;
        return pola.join(QLatin1Char(' ')).toStdString();
    };
    _PulaNumerowLista pule = WartoscRezultatu(modul->WczytajPule(1));
    // The steps run in order and build on each other. Each one first changes the pools through the
    // other module, then takes a number through modul using the now stale list.
    const struct {
        const char *opis;
        std::function<void()> inny;
        QString numer;
        QString brakNumeru;
    } kroki[] = {
        {"pool switched off",
         [&] { wInnym(QStringLiteral("update D_PULE set aktywna=0 where idpuli=?"), {pierwsza}); },
         QString(),
         brakPul},
        {"switched on again",
         [&] { wInnym(QStringLiteral("update D_PULE set aktywna=1 where idpuli=?"), {pierwsza}); },
         numerProfilu(1),
         QString()},
        {"used up and a new pool added",
         [&] {
             wInnym(QStringLiteral("update D_PULE set numerB=numerO where idpuli=?"), {pierwsza});
             wInnym(QStringLiteral("insert into D_PULE (id_profil, numerP, numerO, numerB, aktywna) values "
                                   "(1, ?, ?, '', 1)"),
                    {numerProfilu(20), numerProfilu(29)});
         },
         numerProfilu(20),
         QString()},
    };
    for (const auto &k : kroki) {
        SCOPED_TRACE(k.opis);
        k.inny();
        const ProfilePuleWBazie::NumerZPuli n =
            WartoscRezultatu(ProfilePuleWBazie::PobierzNumerZBazy(*modul, 1, pule, QStringLiteral("Rp"), false));
        EXPECT_EQ(n.numer.toStdString(), k.numer.toStdString());
        EXPECT_EQ(n.brakNumeru.toStdString(), k.brakNumeru.toStdString());
        // After every take, the caller's list must match a fresh load, including pools the other
        // module added or switched off.
        EXPECT_EQ(opis(pule), opis(WartoscRezultatu(modul->WczytajPule(1)))) << "the list follows the stored pools";
    }
}

TEST_F(DataModuleProfileTest, PrescriptionWithNumberIsAllOrNothing)
{
    ASSERT_TRUE(
        modul->ADOBaza.wykonajTekst("insert into D_SWIAD (ids) values (1); insert into D_PACJENT (idp) values (1)"));
    const int id = dodajPule(1, numerProfilu(1), numerProfilu(9), QString());
    _PulaNumerowLista pule;
    pule = WartoscRezultatu(modul->WczytajPule(1));
    _ReceptaInfo r;
    r.typRecepty = QStringLiteral("Rp");
    _LekInfo lek;
    lek.nazwa = QStringLiteral("BLAD");
    r.DodajLek(lek);
    // A temporary trigger exists only on this connection. It makes the drug insert fail after the
    // number has already been taken inside the save.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("create temp trigger awaria before insert on D_LEKI when new.nazwa='BLAD' "
                                            "begin select raise(abort, 'awaria'); end"));
    EXPECT_FALSE(ReceptyWBazie::ZapiszRecepteZNumerem(*modul, 1, r, 1, pule, false));
    // The failed save must undo the number as well: it stays unused both in the table and in the
    // caller's list, and no prescription row is left.
    EXPECT_TRUE(numerB(id).isEmpty());
    EXPECT_TRUE(pule[0].numerB.isEmpty());
    EXPECT_EQ(jednaWartosc("select count(*) from D_RECEPTA").toInt(), 0);

    r.leki[0].nazwa = QStringLiteral("Lek");
    const Rezultat<ProfilePuleWBazie::NumerZPuli> zapis =
        ReceptyWBazie::ZapiszRecepteZNumerem(*modul, 1, r, 1, pule, false);
    ASSERT_TRUE(Udany(zapis));
    EXPECT_TRUE(zapis->brakNumeru.isEmpty());
    // On success the number is written to the prescription, the pool and the D_RECEPTA row
    // together.
    EXPECT_EQ(r.numer, numerProfilu(1));
    EXPECT_EQ(numerB(id), numerProfilu(1));
    EXPECT_EQ(jednaWartosc("select numer from D_RECEPTA").toString(), numerProfilu(1));
}

// Run by TwoProgramsNeverShareANumber as a separate process: takes numbers and prints them.
TEST(DataModulePulaPomocnik, TakeNumbers)
{
    // The database file and the count come from the environment set by the parent test. Without
    // them the test is skipped, so a normal run does nothing here.
    const QString plik = qEnvironmentVariable("KARDELO_TEST_PULA");
    if (plik.isEmpty())
        GTEST_SKIP() << "only as a helper process";
    TDataModuleFak modul{gKonfiguracja.Ustawienia};
    ASSERT_TRUE(Udany(modul.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy())));
    _PulaNumerowLista pule;
    pule = WartoscRezultatu(modul.WczytajPule(1));
    const int ile = qEnvironmentVariableIntValue("KARDELO_TEST_PULA_ILE");
    // A process looping on the pool can hold the file past the other's wait on a loaded machine;
    // a take refused as "in use" is taken again, as the user does after that message. What is
    // tested is that no number is ever given twice, not how long a take waits.
    QElapsedTimer czas;
    // The timer is started once for the whole loop, so kCzekanieMs bounds all retries of this
    // process together, not each take.
    czas.start();
    for (int i = 0; i < ile; ++i) {
        Rezultat<ProfilePuleWBazie::NumerZPuli> n =
            ProfilePuleWBazie::PobierzNumerZBazy(modul, 1, pule, QStringLiteral("Rp"), false);
        // Only a refusal recognised by BazaZajeta is retried. Any other failure, or running out of
        // time, ends in the assertion below.
        while (!n && BazaZajeta(n.blad()) && czas.elapsed() < TestSupport::kCzekanieMs)
            n = ProfilePuleWBazie::PobierzNumerZBazy(modul, 1, pule, QStringLiteral("Rp"), false);
        ASSERT_TRUE(Udany(n));
        ASSERT_TRUE(n->brakNumeru.isEmpty()) << qPrintable(n->brakNumeru);
        // The parent test collects lines starting with "NUMER ", so this format must match the
        // parsing there.
        std::printf("NUMER %s\n", qPrintable(n->numer));
    }
    std::fflush(stdout);
}

TEST_F(DataModuleProfileTest, TwoProgramsNeverShareANumber)
{
    constexpr int kIle = 500;
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("insert into D_SWIAD (ids) values (1)"));
    // The pool holds 5000 numbers, more than the 2 × 500 taken, so running out cannot cause a
    // failure.
    dodajPule(1, numerProfilu(1), numerProfilu(5000), QString());
    // Disconnects this module before the children open the same file.
    modul->RozlaczWszystko();

    QList<QProcess *> procesy;
    for (int i = 0; i < 2; ++i) {
        auto *p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KARDELO_TEST_PULA"), plik);
        env.insert(QStringLiteral("KARDELO_TEST_PULA_ILE"), QString::number(kIle));
        p->setProcessEnvironment(env);
        // Each child runs this same executable filtered to the helper test, which only takes
        // numbers because the two variables are set.
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DataModulePulaPomocnik.*")});
        procesy << p;
    }
    QSet<QString> numery;
    for (QProcess *p : procesy) {
        ASSERT_TRUE(p->waitForFinished(TestSupport::kCzekanieMs));
        const QByteArray wyjscie = p->readAllStandardOutput();
        // On failure, only the last 2000 bytes of the child's output are shown.
        EXPECT_EQ(p->exitCode(), 0) << wyjscie.right(2000).constData();
        for (const QByteArray &linia : wyjscie.split('\n'))
            if (linia.startsWith("NUMER "))
                numery.insert(QString::fromLatin1(linia.mid(6)));
        delete p;
    }
    // The set drops duplicates, so exactly 1000 entries means every take printed a number and no
    // number was given out twice.
    EXPECT_EQ(numery.size(), 2 * kIle);
}
