/*
 * Shared test helpers: paths fixed at build time, whole-file reads and writes, waiting for
 * children with a bounded timeout, permission bits, byte-range locks, a check on dialog filters,
 * and two guards that put back the file-size limit and the umask they found.
 */
#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <limits>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

QString sourcePath(const QString &relative)
{
    // The macro is a string literal joined at compile time, so the folder is fixed when the tests
    // are built.
    return QStringLiteral(KARDELO_SOURCE_DIR "/") + relative;
}

QString fakesPath(const QString &relative)
{
    return QStringLiteral(KARDELO_FAKES_DIR "/") + relative;
}

QString binPath(const QString &relative)
{
    return QStringLiteral(KARDELO_BIN_DIR "/") + relative;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives the same empty result as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // A short write counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

namespace {

// Sleeps until the child ends or the deadline passes: a pidfd reads ready when the child ends. Without a pidfd
// it returns at once, and the caller polls.
void doczekajKonca(pid_t pid, const QDeadlineTimer &termin)
{
    // If pidfd_open fails, for example because the kernel lacks it or the child is already reaped,
    // this returns at once.
    const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0)
        return;
    pollfd czekanie{pidfd, POLLIN, 0};
    int gotowe = 0;
    do {
        // The timeout is clamped to int. The poll is retried after EINTR until the deadline
        // passes, and its result is ignored: the caller's waitpid decides.
        gotowe = ::poll(&czekanie, 1, int(qMin<qint64>(termin.remainingTime(), std::numeric_limits<int>::max())));
    } while (gotowe < 0 && errno == EINTR && !termin.hasExpired());
    ::close(pidfd);
}

} // namespace

bool ZaczekajNaPotomka(pid_t pid, int &status, const std::function<void()> &krok)
{
    const QDeadlineTimer termin(kCzekanieMs);
    // With krok given, the caller's step runs between checks instead of a blocking wait.
    if (!krok)
        doczekajKonca(pid, termin);
    while (!termin.hasExpired()) {
        // With WNOHANG, the call returns 0 while the child still runs.
        const pid_t koniec = ::waitpid(pid, &status, WNOHANG);
        if (koniec == pid)
            return true;
        // Any error other than EINTR (ECHILD, for example) gives false, and status is not set.
        if (koniec < 0 && errno != EINTR)
            return false;
        if (krok)
            krok();
        else
            QThread::msleep(5);
    }
    ::kill(pid, SIGKILL);
    // A killed child ends at once.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return false;
}

int mode(const QString &path)
{
    struct stat info {};
    // Masking with 0777 drops the type and the setuid bits. For example, st_mode 0100644 gives
    // 0644.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

int ZablokujBajty(int plik, off_t od, off_t ile)
{
    struct flock zakres {};
    zakres.l_type = F_WRLCK;
    zakres.l_whence = SEEK_SET;
    zakres.l_start = od;
    zakres.l_len = ile;
    // F_OFD_SETLK never waits: a range already held fails at once. A length of 0 reaches to the
    // end of the file.
    return ::fcntl(plik, F_OFD_SETLK, &zakres);
}

QStringList FiltryZPowtorzonymWzorcem(const QStringList &filtryDialogow)
{
    // Group 1 is the description and group 2 the contents of the last brackets. "Pliki (*.xml)
    // (*.xml)" gives "Pliki (*.xml) " and "*.xml", so the entry is listed. An entry without
    // brackets gives no patterns and is never listed.
    static const QRegularExpression filtr(QStringLiteral("^(.*)\\(([^()]*)\\)$"));
    QStringList powtorzone;
    for (const QString &filtry : filtryDialogow) {
        for (const QString &wpis : filtry.split(QStringLiteral(";;"))) {
            const QRegularExpressionMatch m = filtr.match(wpis.trimmed());
            const QStringList wzorce = m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString &wzorzec : wzorce) {
                if (m.captured(1).contains(wzorzec)) {
                    powtorzone << wpis;
                    break;
                }
            }
        }
    }
    return powtorzone;
}

LimitRozmiaruPlikow::LimitRozmiaruPlikow(qint64 bajty)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    poprzedni_ = qint64(limit.rlim_cur);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
    // process.
    poprzedniaObsluga_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes; the hard limit stays as it was found.
    limit.rlim_cur = rlim_t(bajty);
    setrlimit(RLIMIT_FSIZE, &limit);
}

LimitRozmiaruPlikow::~LimitRozmiaruPlikow()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(poprzedni_);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, poprzedniaObsluga_);
}

// umask returns the mask it replaced, so the first mask found is kept.
Umaska::Umaska(mode_t maska)
    : poprzednia_(::umask(maska))
{}

Umaska::~Umaska()
{
    ::umask(poprzednia_);
}

// poprzednia_ is left alone, so the destructor still restores the first umask.
void Umaska::Ustaw(mode_t maska)
{
    ::umask(maska);
}

} // namespace TestSupport
