#include "common/ProcesProgramu.h"

#include "support/StanUruchomionego.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

// The state of a program started from here, given back the user's umask and SIGXFSZ or not.
TestSupport::StanUruchomionego stanUruchomionego(const QTemporaryDir &katalog, bool przywroc)
{
    const QString program = katalog.filePath(QStringLiteral("program"));
    const QString stan = katalog.filePath(QStringLiteral("stan"));
    EXPECT_TRUE(TestSupport::ZapiszProgramStanu(program, stan));
    QProcess proces;
    if (przywroc)
        ProcesProgramu::PrzywrocDomyslneDlaPotomnego(proces);
    proces.start(program, {});
    EXPECT_TRUE(proces.waitForFinished(TestSupport::kCzekanieMs));
    return TestSupport::CzytajStan(stan);
}

bool ignorujeXfsz()
{
    struct sigaction obecna {};
    ::sigaction(SIGXFSZ, nullptr, &obecna);
    return obecna.sa_handler == SIG_IGN;
}

// Runs each test under the umasks a user may start the program with, and gives the test process
// its own umask and SIGXFSZ action back at the end.
class ProcesProgramuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_katalog.isValid());
        ::sigaction(SIGXFSZ, nullptr, &m_xfsz);
    }
    void TearDown() override { ::sigaction(SIGXFSZ, &m_xfsz, nullptr); }

    static constexpr mode_t kMaskiUzytkownika[] = {022, 0};
    TestSupport::Umaska m_umaska{022};
    QTemporaryDir m_katalog;
    struct sigaction m_xfsz {};
};

// Files and folders made without a mode of their own, Qt's settings files among them, are the
// user's only, also for a user whose umask lets everyone write.
TEST_F(ProcesProgramuTest, PreparedProgramMakesOnlyPrivateFilesWhateverUmaskItWasStartedWith)
{
    for (const mode_t maska : kMaskiUzytkownika) {
        SCOPED_TRACE(maska);
        m_umaska.Ustaw(maska);
        ProcesProgramu::Przygotuj();
        const QString folder = m_katalog.filePath(QStringLiteral("%1/.config").arg(maska));
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile plik(folder + QStringLiteral("/plik"));
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
        plik.close();
        {
            QSettings ustawienia(folder + QStringLiteral("/QtProject.conf"), QSettings::IniFormat);
            ustawienia.setValue(QStringLiteral("klucz"), 1);
        }
        EXPECT_EQ(TestSupport::mode(folder), 0700);
        EXPECT_EQ(TestSupport::mode(plik.fileName()), 0600);
        EXPECT_EQ(TestSupport::mode(folder + QStringLiteral("/QtProject.conf")), 0600);
        EXPECT_TRUE(ignorujeXfsz());
    }
}

// A program started (the desktop's opener, Vesperin) writes with the umask its user started this
// one with, and a size limit may end it as it would any program of the user: neither the private
// umask nor the ignored SIGXFSZ of this one is passed on.
TEST_F(ProcesProgramuTest, StartedProgramGetsTheUsersUmaskAndTheDefaultSigxfszBack)
{
    for (const mode_t maska : kMaskiUzytkownika) {
        SCOPED_TRACE(maska);
        m_umaska.Ustaw(maska);
        ProcesProgramu::Przygotuj();
        const TestSupport::StanUruchomionego przywrocony = stanUruchomionego(m_katalog, true);
        EXPECT_EQ(przywrocony.umaska, int(maska));
        EXPECT_FALSE(przywrocony.ignorujeXfsz);
        // What it would inherit otherwise.
        const TestSupport::StanUruchomionego odziedziczony = stanUruchomionego(m_katalog, false);
        EXPECT_EQ(odziedziczony.umaska, 077);
        EXPECT_TRUE(odziedziczony.ignorujeXfsz);
    }
}

} // namespace
