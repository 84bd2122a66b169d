#include "common/ProcesProgramu.h"

#include <QProcess>

#include <csignal>
#include <sys/stat.h>

namespace ProcesProgramu {

namespace {

constexpr mode_t kPrywatna = 077;

// The umask the program was started with; -1 until Przygotuj has run. Read in the child between
// fork and exec, where only async-signal-safe calls may be made.
int maskaUzytkownika = -1;

} // namespace

void Przygotuj()
{
    maskaUzytkownika = int(::umask(kPrywatna));
    std::signal(SIGXFSZ, SIG_IGN);
}

void PrzywrocDomyslneDlaPotomnego(QProcess &proces)
{
    proces.setChildProcessModifier(&PrzywrocDomyslneWPotomnym);
}

void PrzywrocDomyslneWPotomnym()
{
    if (maskaUzytkownika >= 0)
        ::umask(mode_t(maskaUzytkownika));
    // An ignored signal stays ignored across exec.
    std::signal(SIGXFSZ, SIG_DFL);
}

} // namespace ProcesProgramu
