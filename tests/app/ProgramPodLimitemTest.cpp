#include "app/UstawieniaIni.h"
#include "data/Konfiguracja.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A watch on one folder that reports the events given (IN_DELETE, IN_CREATE …) on a file whose name
// starts with the given text.
class ZdarzenieWFolderze
{
public:
    ZdarzenieWFolderze(const QString &folder, const QString &poczatekNazwy, uint32_t zdarzenia)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
        , m_poczatek(QFile::encodeName(poczatekNazwy))
    {
        if (m_fd >= 0)
            m_dziala = ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), zdarzenia) >= 0;
    }
    ~ZdarzenieWFolderze()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ZdarzenieWFolderze(const ZdarzenieWFolderze &) = delete;
    ZdarzenieWFolderze &operator=(const ZdarzenieWFolderze &) = delete;

    bool dziala() const { return m_dziala; }
    int fd() const { return m_fd; }

    // Reads the events that came; true when one of them concerned such a file.
    bool zaszlo()
    {
        alignas(inotify_event) char bufor[4096];
        bool jest = false;
        ssize_t n = 0;
        while ((n = ::read(m_fd, bufor, sizeof bufor)) > 0) {
            for (ssize_t i = 0; i < n;) {
                const auto *zdarzenie = reinterpret_cast<const inotify_event *>(bufor + i);
                if (zdarzenie->len > 0 && QByteArray(zdarzenie->name).startsWith(m_poczatek))
                    jest = true;
                i += ssize_t(sizeof(inotify_event)) + zdarzenie->len;
            }
        }
        return jest;
    }

private:
    int m_fd;
    QByteArray m_poczatek;
    bool m_dziala = false;
};

// The real Kardelo on a fresh home, as a user's shell under `ulimit -f` starts it: no file may grow
// past the limit, and a write past it sends SIGXFSZ, at its default action ending the process.
struct KardeloNaNowymKoncie {
    QTemporaryDir katalog;

    QString sciezka(const char *nazwa) const { return katalog.filePath(QString::fromUtf8(nazwa)); }
    QString dokumenty() const { return sciezka("home/Documents/Kardelo"); }

    QProcessEnvironment srodowisko() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), sciezka("home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), sciezka("home/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), sciezka("home/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), sciezka("home/.cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), sciezka("runtime"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    // The folders of a fresh home, the runtime folder its owner's only.
    bool przygotuj() const
    {
        for (const char *folder :
             {"home/.config", "home/.local/share", "home/.cache", "runtime", "home/Documents/Kardelo"}) {
            if (!QDir().mkpath(sciezka(folder)))
                return false;
        }
        return QFile::setPermissions(sciezka("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The account's settings file with every key, so that the start has nothing to add to it.
    bool zapiszPelneUstawienia() const
    {
        Konfiguracja ustawienia;
        ustawienia.Foldery.PlikUstawien = sciezka("home/.local/share/Ambrelis/kardelo/kardelo.ini");
        return QDir().mkpath(QFileInfo(ustawienia.Foldery.PlikUstawien).path())
               && UstawieniaIni::ZapiszBrakujace(ustawienia).ok();
    }

    // Starts Kardelo with the per-file size limit and the umask a user's shell gave it.
    void uruchom(QProcess &proces, rlim_t limit, mode_t umaska = 022) const
    {
        proces.setProcessEnvironment(srodowisko());
        proces.setWorkingDirectory(sciezka("home"));
        proces.setChildProcessModifier([limit, umaska] {
            rlimit r{};
            ::getrlimit(RLIMIT_FSIZE, &r);
            r.rlim_cur = limit;
            ::setrlimit(RLIMIT_FSIZE, &r);
            ::signal(SIGXFSZ, SIG_DFL);
            ::umask(umaska);
        });
        proces.start(TestSupport::binPath(QStringLiteral("Kardelo")), {});
    }

    // Waits until the watch reports its event, or Kardelo ends, or kCzekanieMs pass.
    static bool czekajNa(ZdarzenieWFolderze &zdarzenie, QProcess &proces)
    {
        QEventLoop petla;
        bool zaszlo = false;
        QSocketNotifier zdarzenia(zdarzenie.fd(), QSocketNotifier::Read);
        QObject::connect(&zdarzenia, &QSocketNotifier::activated, &petla, [&] {
            if (zdarzenie.zaszlo()) {
                zaszlo = true;
                petla.quit();
            }
        });
        QObject::connect(&proces, &QProcess::finished, &petla, &QEventLoop::quit);
        QTimer::singleShot(TestSupport::kCzekanieMs, &petla, &QEventLoop::quit);
        petla.exec();
        return zaszlo;
    }
};

} // namespace

// The first start makes the practice database from the template. Where the template does not fit
// under the limit, the write fails, its temporary file goes, and the program lives on to tell why
// ("Plik zbyt duży" under "Brak pliku z danymi", a modal message the test does not answer: once the
// temporary file is gone it ends the program itself). The settings file lacks no key, or the start's
// write of the missing ones would fail first, told in a message of its own.
TEST(ProgramPodLimitem, FirstStartPastTheSizeLimitIsToldNotKilled)
{
    KardeloNaNowymKoncie konto;
    ASSERT_TRUE(konto.katalog.isValid());
    ASSERT_TRUE(konto.przygotuj());
    ASSERT_TRUE(konto.zapiszPelneUstawienia());
    const qint64 szablon = QFileInfo(TestSupport::binPath(QStringLiteral("tempdb"))).size();
    ASSERT_GT(szablon, 1);
    ZdarzenieWFolderze tymczasowy(konto.dokumenty(), QStringLiteral(".recepty.rec."), IN_DELETE);
    ASSERT_TRUE(tymczasowy.dziala());

    QProcess kardelo;
    konto.uruchom(kardelo, rlim_t(szablon / 2));
    ASSERT_TRUE(kardelo.waitForStarted(TestSupport::kCzekanieMs)) << kardelo.errorString().toStdString();
    const bool usunieto = KardeloNaNowymKoncie::czekajNa(tymczasowy, kardelo);

    const bool dziala = kardelo.state() == QProcess::Running;
    if (dziala) {
        kardelo.terminate();
        ASSERT_TRUE(kardelo.waitForFinished(TestSupport::kCzekanieMs));
    }
    EXPECT_TRUE(usunieto) << "the temporary copy of the template was not removed";
    EXPECT_TRUE(dziala) << "Kardelo ended before telling, "
                        << (kardelo.exitStatus() == QProcess::CrashExit ? "by signal " : "with exit code ")
                        << kardelo.exitCode();
    const QStringList pozostale =
        QDir(konto.dokumenty()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_TRUE(pozostale.isEmpty()) << pozostale.join(QLatin1Char(' ')).toStdString();
}

// Started by a user whose umask lets everyone write, Kardelo runs with a private umask from its
// first step on, so every file and folder it or Qt makes without a mode of its own is the user's
// only: once the first start has made the data file, its umask is that one.
TEST(ProgramPodLimitem, UmaskThatLetsEveryoneWriteIsMadePrivateAtTheStart)
{
    KardeloNaNowymKoncie konto;
    ASSERT_TRUE(konto.katalog.isValid());
    ASSERT_TRUE(konto.przygotuj());
    ZdarzenieWFolderze plikDanych(konto.dokumenty(), QStringLiteral("recepty.rec"), IN_CREATE | IN_MOVED_TO);
    ASSERT_TRUE(plikDanych.dziala());

    QProcess kardelo;
    konto.uruchom(kardelo, RLIM_INFINITY, 0);
    ASSERT_TRUE(kardelo.waitForStarted(TestSupport::kCzekanieMs)) << kardelo.errorString().toStdString();
    ASSERT_TRUE(KardeloNaNowymKoncie::czekajNa(plikDanych, kardelo)) << "no data file was made";
    const QByteArray stan = TestSupport::readAll(QStringLiteral("/proc/%1/status").arg(kardelo.processId()));
    kardelo.terminate();
    ASSERT_TRUE(kardelo.waitForFinished(TestSupport::kCzekanieMs));
    EXPECT_TRUE(stan.contains("\nUmask:\t0077\n")) << stan.constData();
}
