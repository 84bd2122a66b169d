/*
 * Tests saving and loading a patient's prescriptions with their drug lines through ZapiszRecepte,
 * WczytajReceptyPacjenta, OznaczReceptyWydrukowane and ReceptyWBazie::Usun. SetUp adds patients 1
 * and 2, so tests can check that one patient's rows never show up for the other. Small helpers
 * build prescriptions of kind "Rp" for a date and save them, returning the id. The tests cover
 * order, kind normalisation, period filters, editing with drug line sync, roll-back when a drug
 * insert fails or refers to another prescription's lines, and a round-trip of every field.
 */
#include "support/BazaTestowa.h"
#include "support/ZegarTestowy.h"

#include "data/ReceptyLista.h"
#include "data/ReceptyWBazie.h"

namespace {

_LekInfo lek(const QString &nazwa)
{
    _LekInfo l;
    l.nazwa = nazwa;
    return l;
}

// Sets both the issue date and the realisation date to the given day. Drugs are added in list
// order, which the loading tests rely on.
_ReceptaInfo recepta(const QDate &data, const QStringList &leki = {})
{
    _ReceptaInfo r;
    r.data = data;
    r.data_realizacji = data;
    r.typRecepty = QStringLiteral("Rp");
    for (const QString &n : leki)
        r.DodajLek(lek(n));
    return r;
}

QStringList nazwyLekow(const _ReceptaInfo &r)
{
    QStringList n;
    for (const _LekInfo &l : r.leki)
        n << l.nazwa;
    return n;
}

} // namespace

class DataModuleReceptyTest : public BazaTestowa
{
protected:
    void SetUp() override
    {
        BazaTestowa::SetUp();
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst("insert into D_PACJENT (idp) values (1), (2)"));
    }

    // Returns the ids in the order the loader gives them, so comparisons also check the ordering.
    QList<int> idRecept(int pacjent, int okres = 0, bool flaga = false)
    {
        _ReceptyLista lista;
        lista = WartoscRezultatu(modul->WczytajReceptyPacjenta(pacjent, okres, flaga));
        QList<int> id;
        for (const _ReceptaInfo &r : lista.recepty)
            id << r.idr;
        return id;
    }

    // Returns the highest idr in the table, which is the id of the prescription just inserted. For
    // an edit of an older row it would not be that row's id.
    int zapisz(int pacjent, const _ReceptaInfo &r)
    {
        EXPECT_TRUE(modul->ZapiszRecepte(pacjent, r));
        return jednaWartosc(QStringLiteral("select max(idr) from D_RECEPTA")).toInt();
    }

    // 31 March 2024 is used because a month earlier lands at the end of a leap-year February, and
    // the period test relies on that.
    const QDate dzien{2024, 3, 31};
};

TEST_F(DataModuleReceptyTest, NewestFirstWithDrugsInOrderAdded)
{
    const int pierwsza = zapisz(1, recepta(dzien, {"A", "B", "C"}));
    const int druga = zapisz(1, recepta(dzien));
    _ReceptyLista lista;
    lista = WartoscRezultatu(modul->WczytajReceptyPacjenta(1, 0, false));
    ASSERT_EQ(lista.Liczba(), 2);
    // Newest first: the second save comes first, while the first save keeps its drugs in the order
    // they were added.
    EXPECT_EQ(lista[0].idr, druga);
    EXPECT_EQ(lista[0].LiczbaLekow(), 0);
    EXPECT_EQ(lista[1].idr, pierwsza);
    EXPECT_EQ(nazwyLekow(lista[1]), QStringList({"A", "B", "C"}));
    EXPECT_EQ(lista[1].data, dzien);
    EXPECT_FALSE(lista[1].druk);
}

TEST_F(DataModuleReceptyTest, KindOtherThanRpwLoadsAsRp)
{
    _ReceptaInfo r = recepta(dzien);
    // Saved in the order empty, "Rpw", "xx" and read back newest first. Both the empty and unknown
    // kinds come back as "Rp"; only "Rpw" is kept.
    for (const QString &typ : {QString(), QStringLiteral("Rpw"), QStringLiteral("xx")}) {
        r.typRecepty = typ;
        zapisz(1, r);
    }
    _ReceptyLista lista;
    lista = WartoscRezultatu(modul->WczytajReceptyPacjenta(1, 0, false));
    QStringList typy;
    for (const _ReceptaInfo &x : lista.recepty)
        typy << x.typRecepty;
    EXPECT_EQ(typy, QStringList({"Rp", "Rpw", "Rp"}));
}

TEST_F(DataModuleReceptyTest, PeriodAndCyclicOrUnprintedFilters)
{
    // The clock is fixed at noon on dzien, so the period filters are measured from that day.
    const TestSupport::ZegarTestowy zegar(QDateTime(dzien, QTime(12, 0)));
    const int dzis = zapisz(1, recepta(dzien));
    const int koniecLutego = zapisz(1, recepta({2024, 2, 29}));
    const int przedMiesiacem = zapisz(1, recepta({2024, 2, 28}));
    const int rokTemu = zapisz(1, recepta({2023, 3, 31}));
    const int dawno = zapisz(1, recepta({2020, 1, 1}));
    zapisz(2, recepta(dzien));
    EXPECT_EQ(idRecept(1, 0), QList<int>({dzis, koniecLutego, przedMiesiacem, rokTemu, dawno}));
    // From the results: period 1 keeps only today, period 2 reaches back to 29 February but not
    // the 28th, period 3 reaches back to exactly one year earlier, and period 0 keeps everything.
    // Patient 2's row never appears.
    EXPECT_EQ(idRecept(1, 1), QList<int>({dzis}));
    EXPECT_EQ(idRecept(1, 2), QList<int>({dzis, koniecLutego}));
    EXPECT_EQ(idRecept(1, 3), QList<int>({dzis, koniecLutego, przedMiesiacem, rokTemu}));

    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("update D_RECEPTA set druk=1"));
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("update D_RECEPTA set cykliczna=1 where idr=?"), false, {rokTemu}));
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("update D_RECEPTA set druk=0 where idr=?"), false, {dawno}));
    // After every row is marked printed, only the cyclic one and the one set back to unprinted
    // pass the flag filter, newest first.
    EXPECT_EQ(idRecept(1, 0, true), QList<int>({rokTemu, dawno}));
}

TEST_F(DataModuleReceptyTest, EditingKeepsPrintedMarkAndSyncsDrugRows)
{
    const int idr = zapisz(1, recepta(dzien, {"A", "B", "C"}));
    ASSERT_TRUE(modul->OznaczReceptyWydrukowane(1, {idr}));
    _ReceptyLista lista;
    lista = WartoscRezultatu(modul->WczytajReceptyPacjenta(1, 0, false));
    _ReceptaInfo r = lista[0];
    const int idlA = r.Lek(0).idl, idlC = r.Lek(2).idl;
    // Removes B, changes A's dosage, adds D and sets the cyclic flag, so one save must update,
    // delete and insert drug lines together.
    r.UsunLek(&r.Lek(1));
    r.Lek(0).Dawakowanie = QStringLiteral("1 x dziennie");
    r.DodajLek(lek(QStringLiteral("D")));
    r.cykliczna = true;
    ASSERT_TRUE(modul->ZapiszRecepte(1, r));

    lista = WartoscRezultatu(modul->WczytajReceptyPacjenta(1, 0, false));
    ASSERT_EQ(lista.Liczba(), 1);
    const _ReceptaInfo &po = lista[0];
    EXPECT_TRUE(po.druk);
    EXPECT_TRUE(po.cykliczna);
    EXPECT_EQ(nazwyLekow(po), QStringList({"A", "C", "D"}));
    // A and C keep their idl, so existing lines are updated in place rather than deleted and
    // inserted again.
    EXPECT_EQ(po.Lek(0).idl, idlA);
    EXPECT_EQ(po.Lek(1).idl, idlC);
    EXPECT_EQ(po.Lek(0).Dawakowanie, QStringLiteral("1 x dziennie"));

    _ReceptaInfo brak = r;
    // An idr that does not exist makes the save fail instead of inserting a new row.
    brak.idr = idr + 100;
    EXPECT_FALSE(modul->ZapiszRecepte(1, brak));
}

TEST_F(DataModuleReceptyTest, FailureInSecondDrugLeavesNoRows)
{
    // The temporary trigger fails the second drug's insert. The test then checks that the
    // prescription and the first drug are undone, and that idr goes back to -1.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("create temp trigger awaria before insert on D_LEKI when new.nazwa='BLAD' "
                                            "begin select raise(abort, 'awaria'); end"));
    _ReceptaInfo r = recepta(dzien, {"dobry", "BLAD", "trzeci"});
    EXPECT_FALSE(modul->ZapiszRecepte(1, r));
    EXPECT_EQ(r.idr, -1);
    EXPECT_EQ(jednaWartosc("select count(*) from D_RECEPTA").toInt(), 0);
    EXPECT_EQ(jednaWartosc("select count(*) from D_LEKI").toInt(), 0);
}

TEST_F(DataModuleReceptyTest, EveryDrugFieldRoundTripsIncludingQuotesAndPolishLetters)
{
    _LekInfo l;
    // Quotes, a percent sign, an underscore and Polish letters are mixed in, and each field gets a
    // different suffix, so swapped columns would also be caught.
    const QString t = QStringLiteral("Żółć 'x' \"y\" 50% a_b");
    l.receptura = true;
    l.nazwa = t + QStringLiteral("1");
    l.Dawakowanie = t + QStringLiteral("2");
    l.Postac = t + QStringLiteral("3");
    l.Dawka = t + QStringLiteral("4");
    l.IloscWOpakowaniu = t + QStringLiteral("5");
    l.JednostkaMiary = t + QStringLiteral("6");
    l.Ilosc = t + QStringLiteral("7");
    l.cCito = true;
    l.NieZamieniac = true;
    l.trescRecptury = t + QStringLiteral("\r\nRp.");
    l.odplatnosc = QStringLiteral("50%");
    l.psychotrop = true;
    l.calkowitaIloscSubstT = t + QStringLiteral("8");
    l.DawkaJednorazowa = t + QStringLiteral("9");
    l.DawkaDobowa = t + QStringLiteral("10");
    _ReceptaInfo r = recepta(dzien);
    r.DodajLek(l);
    r.numer = t;
    r.przewlekle = QStringLiteral("P-EP");
    r.uprawnienia = QStringLiteral("IB");
    r.oddzialNFZ = QStringLiteral("07");
    r.proA = true;
    r.Realizacja = true;
    r.data_realizacji = dzien.addDays(5);
    zapisz(1, r);

    _ReceptyLista lista;
    lista = WartoscRezultatu(modul->WczytajReceptyPacjenta(1, 0, false));
    ASSERT_EQ(lista.Liczba(), 1);
    const _ReceptaInfo &w = lista[0];
    EXPECT_EQ(w.numer, t);
    EXPECT_EQ(w.przewlekle, QStringLiteral("P-EP"));
    EXPECT_EQ(w.uprawnienia, QStringLiteral("IB"));
    EXPECT_EQ(w.oddzialNFZ, QStringLiteral("07"));
    EXPECT_TRUE(w.proA);
    EXPECT_TRUE(w.Realizacja);
    EXPECT_EQ(w.data_realizacji, dzien.addDays(5));
    ASSERT_EQ(w.LiczbaLekow(), 1);
    const _LekInfo &z = w.Lek(0);
    const QStringList przed = {l.nazwa,
                               l.Dawakowanie,
                               l.Postac,
                               l.Dawka,
                               l.IloscWOpakowaniu,
                               l.JednostkaMiary,
                               l.Ilosc,
                               l.trescRecptury,
                               l.odplatnosc,
                               l.calkowitaIloscSubstT,
                               l.DawkaJednorazowa,
                               l.DawkaDobowa};
    const QStringList po = {z.nazwa,
                            z.Dawakowanie,
                            z.Postac,
                            z.Dawka,
                            z.IloscWOpakowaniu,
                            z.JednostkaMiary,
                            z.Ilosc,
                            z.trescRecptury,
                            z.odplatnosc,
                            z.calkowitaIloscSubstT,
                            z.DawkaJednorazowa,
                            z.DawkaDobowa};
    EXPECT_EQ(po, przed);
    EXPECT_TRUE(z.receptura && z.cCito && z.NieZamieniac && z.psychotrop);
}

TEST_F(DataModuleReceptyTest, OnlyPrintedPrescriptionsOfThePatientAreMarked)
{
    const int a = zapisz(1, recepta(dzien));
    const int b = zapisz(1, recepta(dzien));
    const int obca = zapisz(2, recepta(dzien));
    // Ids that do not belong to the patient are returned and left unmarked. Only b gets druk=1,
    // and an empty id list still succeeds.
    EXPECT_EQ(WartoscRezultatu(modul->OznaczReceptyWydrukowane(1, {b, obca})), QList<int>{obca})
        << "not a prescription of the patient";
    EXPECT_EQ(jednaWartosc("select group_concat(idr) from D_RECEPTA where druk=1").toString(), QString::number(b));
    EXPECT_TRUE(modul->OznaczReceptyWydrukowane(1, {}));
    ASSERT_TRUE(WartoscRezultatu(ReceptyWBazie::Usun(*modul, a, false)));
    EXPECT_EQ(idRecept(1), QList<int>({b}));
}

TEST_F(DataModuleReceptyTest, LinesOfAnotherPrescriptionRollTheSaveBack)
{
    const int a = zapisz(1, recepta(dzien, {"A1", "A2"}));
    const int b = zapisz(1, recepta(dzien, {"B1", "B2"}));
    _ReceptyLista lista;
    lista = WartoscRezultatu(modul->WczytajReceptyPacjenta(1, 0, false));
    _ReceptaInfo ra = *lista.Znajdz(a);
    const _ReceptaInfo &rb = *lista.Znajdz(b);
    const QString przed =
        jednaWartosc("select group_concat(id_recepta || ':' || idl || ':' || nazwa) from D_LEKI").toString();
    // Gives a's drug lines the idl values of b's lines. The save must refuse them, and the whole
    // save, including the cyclic flag, must be rolled back.
    for (int i = 0; i < ra.LiczbaLekow(); ++i)
        ra.Lek(i).idl = rb.Lek(i).idl;
    ra.cykliczna = true;

    EXPECT_FALSE(modul->ZapiszRecepte(1, ra));
    EXPECT_EQ(jednaWartosc("select group_concat(id_recepta || ':' || idl || ':' || nazwa) from D_LEKI").toString(),
              przed);
    EXPECT_EQ(jednaWartosc("select cykliczna from D_RECEPTA where idr=?", {a}).toInt(), 0);
}
