#include "platform/SchowekZewnetrzny.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Runs the holder on a virtual display: the answer is read back with xclip, in both forms, then
// xclip takes the clipboard and the holder has to end, with exit code 0 (which the sanitizer build
// turns into an error code on a leak). The server picks a free display itself (-displayfd): two
// "xvfb-run -a" started together can pick the same one and leave one run's clients unable to
// connect. Two servers starting at the same moment can still both take display :0 (the check's two passes
// run this test together), so a lock on a file in the temporary folder lets one server up at a time; no
// child keeps its descriptor. The server never resets: by default it does so as its last client leaves (here
// an xclip that polled before a slow, sanitized holder connected), dropping the holder's connection. The holder
// is waited for up to two minutes: a sanitized holder on a loaded machine takes seconds to start.
const char *const kSkrypt = R"(
exec 9>>"${TMPDIR:-/tmp}/kardelo-test-xvfb.lock"
flock -w 300 9 || exit 1
SECONDS=0
coproc XVFB { exec 9>&- Xvfb -displayfd 1 -noreset -nolisten tcp -screen 0 640x480x24 2>/dev/null; }
trap 'kill $XVFB_PID' EXIT
read -r -t 120 numer <&"${XVFB[0]}" || exit 1
export DISPLAY=:$numer
export QT_QPA_PLATFORM=xcb
printf '%s' "$ODPOWIEDZ" | "$SCHOWEK" 9>&- &
pid=$!
while [ $SECONDS -lt 120 ]; do
  if xclip -o -selection clipboard > "$KATALOG/utf8" 2>/dev/null && [ -s "$KATALOG/utf8" ]; then break; fi
  sleep 0.05
done
xclip -o -selection clipboard -t 'text/plain;charset=windows-1250' > "$KATALOG/cp1250"
printf 'inny' | xclip -i -selection clipboard 9>&-
timeout 30 tail --pid=$pid -f /dev/null
koniec=$?
if [ $koniec -eq 0 ]; then wait $pid; koniec=$?; fi
echo $koniec > "$KATALOG/koniec"
)";

} // namespace

TEST(SchowekZewnetrzny, HolderKeepsTheAnswerUntilAnotherProgramTakesTheClipboard)
{
    const QString schowek = TestSupport::binPath(QStringLiteral("KardeloSchowek"));
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty() || !QFile::exists(schowek))
        GTEST_SKIP() << "Xvfb, xclip or KardeloSchowek missing";
    QTemporaryDir katalog;
    const QString odpowiedz = QStringLiteral("Apap 500 mg\r\nPIN: 1234\r\nZALECENIA\r\nŻółć\r\n");
    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    srodowisko.insert(QStringLiteral("ODPOWIEDZ"), odpowiedz);
    srodowisko.insert(QStringLiteral("SCHOWEK"), schowek);
    srodowisko.insert(QStringLiteral("KATALOG"), katalog.path());
    QProcess x;
    x.setProcessEnvironment(srodowisko);
    x.start(QStringLiteral("bash"), {QStringLiteral("-c"), QString::fromLatin1(kSkrypt)});
    ASSERT_TRUE(x.waitForFinished(TestSupport::kCzekanieMs)) << "the holder did not end";
    EXPECT_EQ(QString::fromUtf8(TestSupport::readAll(katalog.filePath(QStringLiteral("utf8")))), odpowiedz);
    EXPECT_EQ(TestSupport::readAll(katalog.filePath(QStringLiteral("cp1250"))),
              QByteArray("Apap 500 mg\r\nPIN: 1234\r\nZALECENIA\r\n\xaf\xf3\xb3\xe6\r\n"));
    EXPECT_EQ(TestSupport::readAll(katalog.filePath(QStringLiteral("koniec"))).trimmed(), QByteArray("0"))
        << x.readAllStandardError().toStdString();
}

TEST(SchowekZewnetrzny, MissingHolderIsReported)
{
    const Rezultat<> przekazanie =
        SchowekZewnetrzny::Przekaz(QStringLiteral("x"), QStringLiteral("/nonexistent/KardeloSchowek"));
    EXPECT_EQ(przekazanie.blad(), QStringLiteral("Brak programu [/nonexistent/KardeloSchowek]."));
}

// A holder whose error output is a log already at the per-file size limit, with SIGXFSZ at its default
// action as a user's shell leaves it: Qt's messages there fail to be written, and the holder still
// ends on its own, with exit code 0.
TEST(SchowekZewnetrzny, HolderOutlivesAFullErrorLogUnderASizeLimit)
{
    constexpr qint64 kLimit = 4096;
    QTemporaryDir katalog;
    const QString log = katalog.filePath(QStringLiteral("bledy.log"));
    ASSERT_TRUE(TestSupport::writeAll(log, QByteArray(kLimit, '.')));
    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    srodowisko.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    srodowisko.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=true"));
    QProcess schowek;
    schowek.setProcessEnvironment(srodowisko);
    schowek.setStandardErrorFile(log, QIODevice::Append);
    schowek.setChildProcessModifier([] {
        rlimit r{};
        ::getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = rlim_t(kLimit);
        ::setrlimit(RLIMIT_FSIZE, &r);
        ::signal(SIGXFSZ, SIG_DFL);
    });
    schowek.start(TestSupport::binPath(QStringLiteral("KardeloSchowek")), {});
    ASSERT_TRUE(schowek.waitForStarted(TestSupport::kCzekanieMs)) << schowek.errorString().toStdString();
    schowek.write("Apap 500 mg");
    schowek.closeWriteChannel();
    ASSERT_TRUE(schowek.waitForFinished(TestSupport::kCzekanieMs));
    EXPECT_EQ(schowek.exitStatus(), QProcess::NormalExit) << "ended by signal " << schowek.exitCode();
    EXPECT_EQ(schowek.exitCode(), 0);
    EXPECT_EQ(QFileInfo(log).size(), kLimit);
}
