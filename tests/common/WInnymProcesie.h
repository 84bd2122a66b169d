#pragma once

#include "support/TestSupport.h"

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
    return TestSupport::ZaczekajNaPotomka(pid, status) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
