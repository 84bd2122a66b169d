/*
 * Checks that the lookup of a patient by surname, first name, street and town searches the
 * D_PACJENT_NAZWISKO index, and that a database made with an older index gets it on connecting.
 * planWyszukaniaOsoby traces the SQL of the one statement OsobaIstnieje runs, then explains that
 * statement's query plan with the same four values and returns the plan's detail lines. The other
 * helpers read every patient row as one string and check whether an index of a given name exists.
 */
#include "support/BazaTestowa.h"
#include "data/PacjenciRejestrWBazie.h"
#include "data/Zapytanie.h"
#include "support/RezultatTestu.h"

#include <sqlcipher/sqlite3.h>

#include <gtest/gtest.h>

namespace {

// Collects the text of every statement the connection starts.
int zapiszSql(unsigned, void *lista, void *, void *sql)
{
    // With SQLITE_TRACE_STMT the last argument is the statement's SQL text, and lista is the
    // context pointer given at registration. Returning 0 is what the trace callback must do.
    static_cast<QStringList *>(lista)->append(QString::fromUtf8(static_cast<const char *>(sql)));
    return 0;
}

class IndeksyPacjentowTest : public BazaTestowa
{
protected:
    // The query plan's lines of the statement the lookup by name and address runs.
    QStringList planWyszukaniaOsoby()
    {
        QStringList sql;
        sqlite3 *db = modul->ADOBaza.uchwyt();
        // Tracing is switched on just for the lookup and off again before the plan runs. The list
        // then holds exactly the one statement, and the callback no longer points at a local that
        // is about to go away.
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, zapiszSql, &sql);
        const Rezultat<bool> istnieje = PacjenciRejestrWBazie::OsobaIstnieje(
            *modul, QStringLiteral("Nowak"), QStringLiteral("Jan"), QStringLiteral("Długa"), QStringLiteral("Łódź"));
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        EXPECT_TRUE(Udany(istnieje));
        // The test database holds no such patient, so the lookup succeeds with false.
        EXPECT_FALSE(istnieje && *istnieje);
        EXPECT_EQ(sql.size(), 1);
        Zapytanie plan(&modul->ADOBaza);
        EXPECT_TRUE(Udany(plan.wykonaj(
            QStringLiteral("explain query plan ") + sql.value(0),
            {QStringLiteral("Nowak"), QStringLiteral("Jan"), QStringLiteral("Długa"), QStringLiteral("Łódź")})));
        QStringList linie;
        for (; !plan.eof(); plan.next())
            linie << plan.tekst(QStringLiteral("detail"));
        return linie;
    }

    QString wszystkieWiersze()
    {
        // Rows are ordered by idp inside the subquery, so two reads of unchanged rows give the
        // same string.
        return jednaWartosc(QStringLiteral("select group_concat(idp || '|' || nazwisko || '|' || imie || '|' || "
                                           "ulica || '|' || miejscowosc, ';') from (select * from D_PACJENT "
                                           "order by idp)"))
            .toString();
    }

    bool maIndeks(const char *nazwa)
    {
        // A count of 1 means an index of exactly that name exists.
        return jednaWartosc(QStringLiteral("select count(*) from sqlite_master where type='index' and name=?"),
                            {QString::fromLatin1(nazwa)})
                   .toInt()
               == 1;
    }
};

} // namespace

// One plan line starting with SEARCH, not SCAN, shows that the lookup goes through the index on
// surname and first name.
TEST_F(IndeksyPacjentowTest, LookupByNameAndAddressSearchesAnIndexInsteadOfScanningTheTable)
{
    const QStringList plan = planWyszukaniaOsoby();
    ASSERT_EQ(plan.size(), 1) << qPrintable(plan.join(QLatin1Char('\n')));
    EXPECT_TRUE(plan.first().startsWith(QStringLiteral("SEARCH "))) << qPrintable(plan.first());
    EXPECT_TRUE(plan.first().contains(QStringLiteral("INDEX D_PACJENT_NAZWISKO (nazwisko=? AND imie=?")))
        << qPrintable(plan.first());
}

TEST_F(IndeksyPacjentowTest, FileMadeBeforeTheIndexGetsItOnConnectWithItsRowsUnchanged)
{
    // Makes the file look as an older one did: the current index is replaced by the four-column
    // D_PACJENT_OSOBA, and two rows are added, one with an empty street and Polish letters.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("drop index D_PACJENT_NAZWISKO"));
    ASSERT_TRUE(
        modul->ADOBaza.wykonajTekst("create index D_PACJENT_OSOBA on D_PACJENT (nazwisko, imie, miejscowosc, ulica)"));
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
        "insert into D_PACJENT (nazwisko, imie, ulica, miejscowosc) values ('Nowak', 'Jan', 'Krótka', 'Łódź'), "
        "('Żółć', 'Ewa', '', 'Kraków')"));
    const QString przed = wszystkieWiersze();
    ASSERT_FALSE(maIndeks("D_PACJENT_NAZWISKO"));
    modul->ADOBaza.zamknij();

    // Reconnecting with the default password runs the steps done on connect, which are expected to
    // add D_PACJENT_NAZWISKO and drop D_PACJENT_OSOBA.
    ASSERT_TRUE(Udany(modul->PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy())));
    EXPECT_TRUE(maIndeks("D_PACJENT_NAZWISKO"));
    EXPECT_FALSE(maIndeks("D_PACJENT_OSOBA")) << "the exact index nothing searches is dropped";
    EXPECT_EQ(wszystkieWiersze(), przed);
    EXPECT_EQ(planWyszukaniaOsoby().value(0).contains(QStringLiteral("D_PACJENT_NAZWISKO")), true);
}
