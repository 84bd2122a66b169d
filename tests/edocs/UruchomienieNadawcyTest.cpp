#include "edocs/WymianaZNadawca.h"

#include "common/ProcesProgramu.h"
#include "data/Globals.h"
#include "support/FolderProgramuTestowy.h"
#include "support/RezultatTestu.h"
#include "support/StanUruchomionego.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>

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
    const mode_t umaskaTestu = ::umask(022);
    struct sigaction xfszTestu {};
    ::sigaction(SIGXFSZ, nullptr, &xfszTestu);
    for (const mode_t maska : {mode_t(022), mode_t(0)}) {
        SCOPED_TRACE(maska);
        ::umask(maska);
        ProcesProgramu::Przygotuj();
        ASSERT_TRUE(TestSupport::writeAll(zapytanie, "wersja=1\r\n"));
        EXPECT_TRUE(Udany(wymiana.UruchomNadawce(zapytanie)));
        const TestSupport::StanUruchomionego nadawca = TestSupport::CzytajStan(stan);
        EXPECT_EQ(nadawca.umaska, int(maska));
        EXPECT_FALSE(nadawca.ignorujeXfsz);
    }
    ::umask(umaskaTestu);
    ::sigaction(SIGXFSZ, &xfszTestu, nullptr);
}
