/*
 * Checks MapaRekordu mappings against both the schema and the SQL they build. The first test
 * selects every mapped column from its table in a new test database and rejects any column named
 * twice, so an unknown column fails when the statement is run. The second test builds a
 * three-field mapping and checks its insert and update text, its value list for a use, and how
 * uzupelnij copies fields between records.
 */
#include "support/BazaTestowa.h"

#include "data/PacjenciWBazie.h"
#include "data/ProfilePuleWBazie.h"
#include "data/ReceptyWBazie.h"
#include "data/ZestawyReceptWBazie.h"

namespace {

template <class R>
QStringList kolumny(const MapaRekordu<R> &mapa)
{
    QStringList nazwy;
    for (const auto &k : mapa.kolumny())
        nazwy << k.kolumna();
    return nazwy;
}

} // namespace

class MapyRekordowTest : public BazaTestowa
{};

// Every column a record mapping names is a column of its table in a new practice database.
TEST_F(MapyRekordowTest, EveryMappedColumnExistsInItsTable)
{
    const QList<QPair<QString, QStringList>> mapy = {
        {"D_PACJENT", kolumny(PacjenciWBazie::mapa())},
        {"D_RECEPTA", kolumny(ReceptyWBazie::mapaRecepty())},
        {"D_LEKI", kolumny(ReceptyWBazie::mapaLeku())},
        {"D_SWIAD", kolumny(ProfilePuleWBazie::mapaProfilu())},
        {"D_PULE", kolumny(ProfilePuleWBazie::mapaPuli())},
        {"D_BADANIA_TYP", kolumny(ProfilePuleWBazie::mapaTypuBadan())},
        {"ZESTAWY_RECEPT", kolumny(ZestawyReceptWBazie::mapa())},
    };
    for (const auto &[tabela, nazwy] : mapy) {
        ASSERT_FALSE(nazwy.isEmpty()) << qPrintable(tabela);
        Zapytanie q(&modul->ADOBaza);
        const Rezultat<> r =
            q.wykonaj(QStringLiteral("select %1 from %2").arg(nazwy.join(QStringLiteral(", ")), tabela));
        EXPECT_TRUE(r) << qPrintable(tabela) << " " << qPrintable(r.blad());
        // removeDuplicates returns how many entries it dropped, so 0 means no column is mapped
        // twice. It runs on a copy because nazwy is const.
        EXPECT_EQ(QStringList(nazwy).removeDuplicates(), 0) << qPrintable(tabela);
    }
}

// The statements a mapping builds name the columns of the use asked for, in the mapping's order.
TEST_F(MapyRekordowTest, StatementsFollowTheMapping)
{
    struct Rekord {
        int id = 0;
        QString a;
        bool b = false;
    };
    using Mapa = MapaRekordu<Rekord>;
    // id is read only. a has no use given and appears in both the insert and the update. b goes
    // only into the insert.
    const Mapa mapa = {{"id", &Rekord::id, Mapa::Odczyt}, {"a", &Rekord::a}, {"b", &Rekord::b, Mapa::Dodanie}};
    // Extra names are added after the mapped ones, one placeholder each: a, b, x become three
    // question marks.
    EXPECT_EQ(mapa.insert(QStringLiteral("T"), Mapa::Dodanie, {QStringLiteral("x")}),
              QStringLiteral("insert into T (a, b, x) values (?,?,?)"));
    EXPECT_EQ(mapa.update(QStringLiteral("T"), QStringLiteral("id=?")), QStringLiteral("update T set a=? where id=?"));
    Rekord r;
    r.a = QStringLiteral("z");
    r.b = true;
    EXPECT_EQ(mapa.wartosci(r, Mapa::Dodanie), QVariantList({QStringLiteral("z"), true}));

    Rekord zapisany;
    zapisany.a = QStringLiteral("stare");
    Rekord pusty;
    // An empty record under Wszedzie changes nothing, so the call returns false and a stays
    // "stare". Copying r under Zmiana sets a to "z" but leaves b false, since b is not part of
    // Zmiana.
    EXPECT_FALSE(mapa.uzupelnij(pusty, zapisany, Mapa::Wszedzie));
    EXPECT_EQ(zapisany.a, QStringLiteral("stare"));
    EXPECT_TRUE(mapa.uzupelnij(r, zapisany, Mapa::Zmiana));
    EXPECT_EQ(zapisany.a, QStringLiteral("z"));
    EXPECT_FALSE(zapisany.b);
}
