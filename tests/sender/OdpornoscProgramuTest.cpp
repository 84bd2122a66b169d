#include "ZapytanieTestowe.h"

#include "common/Cp1250.h"
#include "sender/Nadawca.h"
#include "sender/PlikiWyniku.h"

#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A request that ends at the first check, so a run takes no network.
QString zapytanieBezDatyUrodzenia(QTemporaryDir &dir)
{
    const QString sciezka = dir.filePath(QStringLiteral("{P}.txt"));
    TestSupport::writeAll(
        sciezka, Cp1250::encode(ZapytanieTestowe::recepty(1, {{QStringLiteral("birthPacjent"), QString()}}).text()));
    return sciezka;
}

QProcessEnvironment srodowisko(QTemporaryDir &config)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    return env;
}

// A caller that writes one byte now and then never holds the program beyond the grace period: the
// program ends while the trickle still goes on.
TEST(OdpornoscProgramu, TricklingStandardInputDoesNotHoldTheRun)
{
    QTemporaryDir dir;
    QTemporaryDir config;
    const QString sciezka = zapytanieBezDatyUrodzenia(dir);
    QProcess p;
    QProcessEnvironment env = srodowisko(config);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(TestSupport::binPath(QStringLiteral("Vesperin")), {QStringLiteral("client"), sciezka});
    ASSERT_TRUE(p.waitForStarted(TestSupport::kCzekanieMs));
    // A byte a second for as long as the program runs: only a program the trickle holds reaches the bound.
    const QDeadlineTimer koniec(TestSupport::kCzekanieMs);
    while (!p.waitForFinished(1000) && !koniec.hasExpired()) {
        p.write("x");
    }
    ASSERT_EQ(p.state(), QProcess::NotRunning) << "the trickle still holds the program";
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("{P}.out"))));
}

// Standard input that cannot be read (a folder) is told on the error output, which Kardelo shows; the run
// goes on with the request's own passwords and answers as usual.
TEST(OdpornoscProgramu, UnreadableStandardInputIsTold)
{
    QTemporaryDir dir;
    QTemporaryDir config;
    const QString sciezka = zapytanieBezDatyUrodzenia(dir);
    QProcess p;
    QProcessEnvironment env = srodowisko(config);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setStandardInputFile(config.path());
    p.start(TestSupport::binPath(QStringLiteral("Vesperin")), {QStringLiteral("client"), sciezka});
    ASSERT_TRUE(p.waitForStarted(TestSupport::kCzekanieMs));
    ASSERT_TRUE(p.waitForFinished(TestSupport::kCzekanieMs));
    const QString bledy = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(bledy.startsWith(QStringLiteral("Nie można odczytać haseł ze standardowego wejścia: ")))
        << bledy.toStdString();
    const QByteArray out = TestSupport::readAll(dir.filePath(QStringLiteral("{P}.out")));
    EXPECT_TRUE(out.contains("Status=ERROR")) << out.constData();
}

// A request whose lock the system refuses (here: it is a link, which the lock never follows) is neither read nor
// sent: the run's result says that nothing was sent and why, and the run fails, the reason on its error output.
TEST(OdpornoscProgramu, ARequestItCannotLockIsNeitherReadNorSent)
{
    QTemporaryDir dir;
    QTemporaryDir config;
    const QString prawdziwe = zapytanieBezDatyUrodzenia(dir);
    const QString sciezka = dir.filePath(QStringLiteral("{L}.txt"));
    ASSERT_TRUE(QFile::link(prawdziwe, sciezka));
    QProcess p;
    QProcessEnvironment env = srodowisko(config);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(TestSupport::binPath(QStringLiteral("Vesperin")), {QStringLiteral("client"), sciezka});
    ASSERT_TRUE(p.waitForStarted(TestSupport::kCzekanieMs));
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(TestSupport::kCzekanieMs));
    EXPECT_EQ(p.exitCode(), 1);
    const QString bledy = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(bledy.startsWith(QStringLiteral("Nie można zablokować pliku zapytania ["))) << bledy.toStdString();
    const QString wynik = Cp1250::decode(TestSupport::readAll(dir.filePath(QStringLiteral("{L}.out"))));
    EXPECT_TRUE(wynik.contains(QStringLiteral("Status=ERROR"))) << wynik.toStdString();
    EXPECT_TRUE(wynik.contains(QStringLiteral("StatusInfo=") + PlikiWyniku::zakoduj(Nadawca::kBezBlokady)))
        << wynik.toStdString();
    EXPECT_FALSE(wynik.contains(QStringLiteral("Wysylanie=Tak"))) << wynik.toStdString();
    EXPECT_FALSE(wynik.contains(QStringLiteral("birth"), Qt::CaseInsensitive)) << "the request was read";
}

TEST(OdpornoscProgramu, WithoutADisplayTheClientRunsOffscreen)
{
    QTemporaryDir dir;
    QTemporaryDir config;
    const QString sciezka = zapytanieBezDatyUrodzenia(dir);
    QProcess p;
    QProcessEnvironment env = srodowisko(config);
    for (const char *zmienna : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(zmienna));
    }
    p.setProcessEnvironment(env);
    p.start(TestSupport::binPath(QStringLiteral("Vesperin")), {QStringLiteral("client"), sciezka});
    ASSERT_TRUE(p.waitForStarted(TestSupport::kCzekanieMs));
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(TestSupport::kCzekanieMs));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    const QByteArray out = TestSupport::readAll(dir.filePath(QStringLiteral("{P}.out")));
    EXPECT_TRUE(out.contains("Status=ERROR")) << out.constData();
}

} // namespace
