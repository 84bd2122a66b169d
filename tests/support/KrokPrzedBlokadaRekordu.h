#pragma once

#include <QString>

#include <functional>

// While it lives, every record lock this process takes or tests (fcntl F_OFD_SETLK, F_OFD_SETLKW or F_OFD_GETLK) on the
// file under the given path, or on any file when the path is empty, first runs a step, and then goes on to the system
// or, given an error number, fails with it: the next such call only, or every one (razy -1). It stands for another program acting at
// that very moment, which no timing can hit, or for a system that keeps refusing the lock. What the step itself locks
// goes straight to the system. Only an executable that uses it has fcntl replaced (the fsync recorder's way).
// Apart from KrokPrzedWywolaniem, which also replaces flock and unlink: the exchange tests replace those two themselves.
class KrokPrzedBlokadaRekordu
{
public:
    KrokPrzedBlokadaRekordu(const QString &sciezka, std::function<void()> krok, int blad = 0, int razy = 1);
    ~KrokPrzedBlokadaRekordu();
    KrokPrzedBlokadaRekordu(const KrokPrzedBlokadaRekordu &) = delete;
    KrokPrzedBlokadaRekordu &operator=(const KrokPrzedBlokadaRekordu &) = delete;

    // How many locks it came before.
    int Wykonane() const;
};
