/*
 * Tests that deleting a profile, a prescription or a dictionary row reports whether the row went.
 * A case table runs each deleter twice on a seeded key: the first call must succeed and empty its
 * table, and the second must fail with a message of its own. The second test shows that
 * UsunSlownik succeeds even when no rows match and fails only when the statement cannot run, here
 * after disconnecting.
 */
#include "support/BazaTestowa.h"

#include "data/KomunikatBazy.h"
#include "data/ReceptyWBazie.h"
#include "data/SL_SlownikList.h"

#include <functional>

// Every delete of data/ says whether it removed what it was asked to.
class DataModuleUsuwanieTest : public BazaTestowa
{};

TEST_F(DataModuleUsuwanieTest, DeletesReportWhetherTheRowWent)
{
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
        "insert into D_PACJENT (idp) values (1); insert into D_SWIAD (ids, PROFIL_NAZWA) values (5, 'p');"
        "insert into D_RECEPTA (idr, id_pacjent) values (6, 1);"
        "insert into sl_opisy_form (id, idst, typ, nazwa) values (8, 0, 'UWAGI', 'x')"));
    // Each case holds a label, a deleter taking the key, the seeded key, the table that must end
    // up empty, and the message expected from the second call.
    struct Przypadek {
        const char *opis;
        std::function<Rezultat<>(int)> usun;
        int klucz;
        const char *tabela;
        QString komunikat;
    };
    const QList<Przypadek> przypadki = {
        {"profile",
         [&](int k) { return modul->UsunProfil(k); },
         5,
         "D_SWIAD",
         QStringLiteral("Nie można usunąć profilu.")},
        {"prescription",
         [&](int k) -> Rezultat<> {
             // Only the success or failure of the Rezultat<bool> is kept; a failure is passed on
             // as Rezultat<>.
             const Rezultat<bool> usunieta = ReceptyWBazie::Usun(*modul, k, false);
             return usunieta ? Rezultat<>() : usunieta.niepowodzenie();
         },
         6,
         "D_RECEPTA",
         QStringLiteral("Nie można usunąć recepty.")},
        {"dictionary row",
         [&](int k) { return modul->UsunPozycjeSlownika(k); },
         8,
         "sl_opisy_form",
         QStringLiteral("Nie można usunąć pozycji słownika.")},
    };
    for (const Przypadek &p : przypadki) {
        EXPECT_TRUE(p.usun(p.klucz)) << p.opis;
        EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from %1").arg(QLatin1String(p.tabela))).toInt(), 0)
            << p.opis;
        // The key no longer exists, so this call must fail.
        const Rezultat<> drugie = p.usun(p.klucz);
        EXPECT_FALSE(drugie) << p.opis;
        EXPECT_EQ(drugie.blad(), p.komunikat) << p.opis;
    }
}

TEST_F(DataModuleUsuwanieTest, DictionaryDeleteFailsOnlyWhenTheStatementFails)
{
    // Deleting a type that has no rows still counts as success.
    EXPECT_TRUE(modul->UsunSlownik(QStringLiteral("PUSTY")));
    modul->RozlaczWszystko();
    const Rezultat<> usuniecie = modul->UsunSlownik(QStringLiteral("PUSTY"));
    EXPECT_FALSE(usuniecie);
    // The error text is KomunikatBleduBazy applied to the connection failure.
    EXPECT_EQ(usuniecie.blad(), KomunikatBleduBazy(QStringLiteral("brak połączenia z bazą")));
    EXPECT_FALSE(modul->UsunProfil(5));
}
