#include "edocs/WymianaZNadawca.h"

#include "data/Globals.h"
#include "support/FolderProgramuTestowy.h"
#include "support/RezultatTestu.h"
#include "support/StanUruchomionego.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Vesperin, started by Kardelo, sets its own umask and SIGXFSZ as it starts; until then, and for
// any other program in its place, it has the user's umask and the default SIGXFSZ, not Kardelo's.
TEST(UruchomienieNadawcy, SenderStartsWithTheUsersUmaskAndTheDefaultSigxfsz)
{
    QTemporaryDir katalog;
    ASSERT_TRUE(TestSupport::UstawFolderyProgramu(katalog.path()));
    const QString stan = katalog.filePath(QStringLiteral("stan"));
    ASSERT_TRUE(TestSupport::ZapiszProgramStanu(WymianaZNadawca::SciezkaNadawcy(gKonfiguracja.Foldery), stan));
    WymianaZNadawca wymiana(_PacjentInfo{}, _ReceptaWystawcaInfo{}, gKonfiguracja.Foldery);
    const QString zapytanie = katalog.filePath(QStringLiteral("zapytanie.txt"));
    TestSupport::SprawdzStanPotomnego(stan, [&] {
        ASSERT_TRUE(TestSupport::writeAll(zapytanie, "wersja=1\r\n"));
        EXPECT_TRUE(Udany(wymiana.UruchomNadawce(zapytanie)));
    });
}
