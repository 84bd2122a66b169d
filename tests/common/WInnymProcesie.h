#pragma once

#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QThread>

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

// Whether the check holds run in another process, as another program would run it (a lock of this process is
// another's there). A child that does not end within the tests' bound is killed, and the check fails.
inline bool WInnymProcesie(const std::function<bool()> &sprawdz)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(sprawdz() ? 0 : 1);
    if (pid < 0)
        return false;
    int status = 0;
    pid_t koniec = 0;
    const QDeadlineTimer termin(TestSupport::kCzekanieMs);
    while ((koniec = ::waitpid(pid, &status, WNOHANG)) == 0 && !termin.hasExpired())
        QThread::msleep(5);
    if (koniec == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return false;
    }
    return koniec == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
