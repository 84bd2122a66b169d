/*
 * Tests the shared behaviour of RejestrFiltrowany through ListaTestowa, an in-memory subclass that
 * counts reads and can refuse reads and deletions. The base drives the hooks: sorting and filter
 * changes call wczytaj, clearing filters calls wyczyscFiltry under BlokujFiltr, and deletion calls
 * usunRekord and then reads again. The tests observe those calls from outside through the public
 * counters and lists.
 */
#include "registers/RejestrFiltrowany.h"
#include "data/KomunikatBazy.h"
#include "support/RezultatTestu.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A list of ids held in memory; column 0 does not sort, column 1 sorts by "id".
class ListaTestowa final : public RejestrFiltrowany
{
public:
    // Baza holds the records, and wiersze_ is the copy shown, refreshed only by wczytaj. The two
    // therefore differ between a deletion and the next read.
    QList<int> Baza{10, 20, 30};
    QString Filtr;
    int Odczyty = 0;
    // Odmowa refuses both reading and deleting.
    bool Odmowa = false;
    bool OdmowaOdczytu = false; // only the reading is refused
    QList<int> Usuniete;

    QString PytanieUsuniecia() const override { return QStringLiteral("Usunąć?"); }
    QString PoleSortowania(int kolumna) const override { return kolumna == 1 ? QStringLiteral("id") : QString(); }

private:
    // The rows are copied before the refusal is returned, so a refused read still changes what the
    // list shows. Odczyty counts refused reads too.
    Rezultat<> wczytaj() override
    {
        ++Odczyty;
        wiersze_ = Baza;
        if (!Odmowa && !OdmowaOdczytu)
            return {};
        return Rezultat<>::Blad(QStringLiteral("odmowa"));
    }
    // The base must hold BlokujFiltr while clearing, so that emptying the filters does not start a
    // read of its own.
    void wyczyscFiltry() override
    {
        EXPECT_TRUE(BlokujFiltr);
        Filtr.clear();
    }
    int liczbaWierszy() const override { return int(wiersze_.size()); }
    // Expects a row in range; the tests show IdWiersza returning -1 for rows outside it.
    int idRekordu(int w) const override { return wiersze_.at(w); }
    Rezultat<> usunRekord(int id) override
    {
        if (Odmowa)
            return Rezultat<>::Blad(QStringLiteral("nie"));
        Usuniete << id;
        Baza.removeOne(id);
        return {};
    }

    QList<int> wiersze_;
};

} // namespace

// Column 0 has no sort field, so Sortuj succeeds without reading and keeps the ascending default.
// Column 1 sets "id" and reads once per click, so two clicks give Odczyty 2.
TEST(RejestrFiltrowany, HeaderClicksOnSortableColumnsSetTheOrderAndReadAgain)
{
    ListaTestowa lista;
    EXPECT_TRUE(lista.poleSortowania().isEmpty());
    EXPECT_TRUE(lista.Sortuj(0, true));
    EXPECT_EQ(lista.Odczyty, 0);
    EXPECT_TRUE(lista.poleSortowania().isEmpty());
    EXPECT_FALSE(lista.malejaco());
    for (const bool malejaco : {false, true}) {
        ASSERT_TRUE(lista.Sortuj(1, malejaco));
        EXPECT_EQ(lista.poleSortowania(), QStringLiteral("id"));
        EXPECT_EQ(lista.malejaco(), malejaco);
    }
    EXPECT_EQ(lista.Odczyty, 2);
}

// ZmianaFiltru under the lock succeeds without reading, and UstawTrybWyboru(true) releases the
// lock. UsunFiltr clears the filters with the lock held, releases it and reads exactly once. A
// refused read from ZmianaFiltru passes the hook's text through unchanged.
TEST(RejestrFiltrowany, TheLockSkipsReadingAndClearingReadsOnce)
{
    ListaTestowa lista;
    lista.BlokujFiltr = true;
    EXPECT_TRUE(lista.ZmianaFiltru());
    EXPECT_EQ(lista.Odczyty, 0);
    lista.UstawTrybWyboru(true);
    EXPECT_FALSE(lista.BlokujFiltr);
    EXPECT_TRUE(lista.TrybWyboru);
    lista.Filtr = QStringLiteral("x");
    EXPECT_TRUE(lista.UsunFiltr());
    EXPECT_TRUE(lista.Filtr.isEmpty());
    EXPECT_FALSE(lista.BlokujFiltr);
    EXPECT_EQ(lista.Odczyty, 1);
    lista.Odmowa = true;
    const Rezultat<> odczyt = lista.ZmianaFiltru();
    EXPECT_FALSE(odczyt);
    EXPECT_EQ(odczyt.blad(), QStringLiteral("odmowa"));
}

// Pusta holds before the first read. Rows -1 and 3 lie outside the three shown, so they have id -1
// and Usun refuses them without calling usunRekord. Deleting row 1 removes id 20 and reads again,
// after which row 1 is id 30.
TEST(RejestrFiltrowany, RowsOutsideTheListHaveNoIdAndAreNotDeleted)
{
    ListaTestowa lista;
    EXPECT_TRUE(lista.Pusta());
    ASSERT_TRUE(lista.ZmianaFiltru());
    for (const int w : {-1, 3}) {
        EXPECT_EQ(lista.IdWiersza(w), -1) << w;
        EXPECT_FALSE(lista.Usun(w)) << w;
    }
    EXPECT_TRUE(lista.Usuniete.isEmpty());
    EXPECT_EQ(lista.IdWiersza(1), 20);
    ASSERT_TRUE(Udany(lista.Usun(1)));
    EXPECT_EQ(lista.Usuniete, QList<int>{20});
    EXPECT_EQ(lista.IdWiersza(1), 30) << "read again after the deletion";
    lista.Odmowa = true;
    const Rezultat<> usunieto = lista.Usun(0);
    EXPECT_FALSE(usunieto);
    EXPECT_EQ(usunieto.blad(), QStringLiteral("nie"));
}

// Here the deletion succeeds but the read after it is refused. Usun still fails, and its text is
// wrapped by KomunikatBleduBazy, unlike the plain text ZmianaFiltru passes on.
TEST(RejestrFiltrowany, AFailedReadingAfterADeletionIsTold)
{
    ListaTestowa lista;
    ASSERT_TRUE(lista.ZmianaFiltru());
    lista.OdmowaOdczytu = true;
    const Rezultat<> usunieto = lista.Usun(0);
    EXPECT_EQ(lista.Usuniete, QList<int>{10});
    EXPECT_FALSE(usunieto) << "the list shown is no longer the base's";
    EXPECT_EQ(usunieto.blad(), KomunikatBleduBazy(QStringLiteral("odmowa")));
}
