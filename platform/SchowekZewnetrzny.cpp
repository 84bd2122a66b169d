/*
 * Starts the clipboard holder as a separate process and hands it a text through a pipe tied to its
 * standard input. Przekaz spawns the program, closes its own copy of the read end, writes the
 * UTF-8 text and closes the write end, which gives the holder end of input; it never waits for the
 * child. Program takes a process-wide override set by UstawProgram, and otherwise the holder
 * beside the executable.
 */
#include "platform/SchowekZewnetrzny.h"

#include "common/BladSystemu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char **environ;

namespace SchowekZewnetrzny {

namespace {

// 0 or the errno of the write that failed.
int zapiszWszystko(int fd, const QByteArray &dane)
{
    qsizetype zapisane = 0;
    // write may take only part of the data, so it loops. An interrupted write is retried, and a
    // write of 0 bytes is reported as EPIPE.
    while (zapisane < dane.size()) {
        const ssize_t n = ::write(fd, dane.constData() + zapisane, size_t(dane.size() - zapisane));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EPIPE;
        zapisane += n;
    }
    return 0;
}

QString &programUstawiony()
{
    // A function-local static: it starts empty and is shared by every caller in the process.
    static QString program;
    return program;
}

} // namespace

QString Program()
{
    if (!programUstawiony().isEmpty())
        return programUstawiony();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("KardeloSchowek"));
}

void UstawProgram(const QString &program)
{
    programUstawiony() = program;
}

Rezultat<> Przekaz(const QString &tekst, const QString &program)
{
    if (!QFile::exists(program))
        return Rezultat<>::Blad(QStringLiteral("Brak programu [%1].").arg(program));
    int rura[2];
    // O_CLOEXEC keeps both ends out of the child except the read end, which adddup2 puts on its
    // standard input; the holder sees end of input once this process closes the write end.
    if (::pipe2(rura, O_CLOEXEC) != 0)
        return Rezultat<>::Blad(BladSystemu::opis(errno));
    posix_spawn_file_actions_t akcje;
    posix_spawnattr_t atrybuty;
    posix_spawn_file_actions_init(&akcje);
    posix_spawn_file_actions_adddup2(&akcje, rura[0], STDIN_FILENO);
    posix_spawnattr_init(&atrybuty);
    posix_spawnattr_setflags(&atrybuty, POSIX_SPAWN_SETSID);
    const QByteArray sciezka = QFile::encodeName(program);
    char *argumenty[] = {const_cast<char *>(sciezka.constData()), nullptr};
    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting errno, and it is reported below the
    // same way as a write error.
    const int uruchomienie = posix_spawn(&pid, sciezka.constData(), &akcje, &atrybuty, argumenty, environ);
    posix_spawn_file_actions_destroy(&akcje);
    posix_spawnattr_destroy(&atrybuty);
    ::close(rura[0]);
    // A holder that ends early must not end Kardelo with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    // After a failed spawn nothing is written, but the write end is still closed.
    const int blad = uruchomienie != 0 ? uruchomienie : zapiszWszystko(rura[1], tekst.toUtf8());
    ::close(rura[1]);
    if (blad != 0)
        return Rezultat<>::Blad(QStringLiteral("Program [%1]: %2").arg(program, BladSystemu::opis(blad)));
    return {};
}

} // namespace SchowekZewnetrzny
