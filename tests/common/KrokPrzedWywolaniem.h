#pragma once

#include <QString>

#include <functional>

// While it lives, a step runs once just before the process's next flock() on the file under the given path, or
// its next unlink() of that path; the system's call then goes on, or, given an error number, fails with it: that call
// only, or every one from then on (razy -1). It stands for another program acting at that very moment, which no
// timing can hit (between a taker's open and its lock, or as a holder removes its file), or for a system that keeps
// refusing the call.
// Only the executable that holds it has these calls replaced (the fsync recorder's way).
class KrokPrzedWywolaniem
{
public:
    enum class Wywolanie { Flock, Unlink };

    KrokPrzedWywolaniem(Wywolanie wywolanie, const QString &sciezka, std::function<void()> krok, int blad = 0,
                        int razy = 1);
    ~KrokPrzedWywolaniem();
    KrokPrzedWywolaniem(const KrokPrzedWywolaniem &) = delete;
    KrokPrzedWywolaniem &operator=(const KrokPrzedWywolaniem &) = delete;

    bool Wykonany() const;
};
