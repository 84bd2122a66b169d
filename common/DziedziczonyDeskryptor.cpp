#include "common/DziedziczonyDeskryptor.h"

#include "common/BladSystemu.h"
#include "common/ProcesProgramu.h"

#include <QProcess>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

DziedziczonyDeskryptor::DziedziczonyDeskryptor(QProcess &proces, int deskryptor)
{
    if (deskryptor < 0) {
        ProcesProgramu::PrzywrocDomyslneDlaPotomnego(proces);
        return;
    }
    if (::pipe2(raport_, O_CLOEXEC | O_NONBLOCK) != 0) {
        blad_ = errno;
        raport_[0] = raport_[1] = -1;
    }
    const int raport = raport_[1];
    // Only async-signal-safe calls: the step runs in the child between fork and exec.
    proces.setChildProcessModifier([deskryptor, raport] {
        ProcesProgramu::PrzywrocDomyslneWPotomnym();
        if (raport < 0)
            ::_exit(kBezUruchomienia);
        if (::fcntl(deskryptor, F_SETFD, 0) != 0) {
            const int blad = errno;
            // When this write fails too, the exit status alone tells the program was not run: nothing is posted
            // without the lock.
            static_cast<void>(::write(raport, &blad, sizeof blad));
            ::_exit(kBezUruchomienia);
        }
    });
}

DziedziczonyDeskryptor::~DziedziczonyDeskryptor()
{
    for (const int koniec : raport_) {
        if (koniec >= 0)
            ::close(koniec);
    }
}

Rezultat<> DziedziczonyDeskryptor::Przekazany()
{
    if (blad_ != 0)
        return Rezultat<>::Blad(BladSystemu::opis(blad_));
    if (raport_[0] < 0)
        return {};
    // The child's end closed as it ran the program or ended; this one goes now, so nothing more can come.
    if (raport_[1] >= 0) {
        ::close(raport_[1]);
        raport_[1] = -1;
    }
    int blad = 0;
    if (::read(raport_[0], &blad, sizeof blad) == ssize_t(sizeof blad))
        return Rezultat<>::Blad(BladSystemu::opis(blad));
    return {};
}
