#include "app/forms/StartProgramu.h"

#include <csignal>

int main(int argc, char *argv[])
{
    // A write past a per-file size limit fails (EFBIG) and its writer tells "Plik zbyt duży", instead
    // of the program ending there with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    return StartProgramu::Uruchom(argc, argv);
}
