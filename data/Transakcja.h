#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QString>

class Polaczenie;

// Writes that belong together: BEGIN IMMEDIATE takes the write lock at once, so another program
// on the same file waits instead of reading a value this one is about to change. Inside an open
// transaction it becomes a savepoint. Not committed → rolled back when it goes out of scope.
class Transakcja
{
public:
    explicit Transakcja(Polaczenie &polaczenie);
    ~Transakcja();
    Transakcja(const Transakcja &) = delete;
    Transakcja &operator=(const Transakcja &) = delete;

    bool rozpoczeta() const { return rozpoczeta_; }
    // How the start went: the reason when the transaction could not begin.
    const Rezultat<> &rozpoczecie() const { return rozpoczecie_; }
    [[nodiscard]] Rezultat<> zatwierdz();
    void wycofaj();

private:
    Polaczenie &polaczenie_;
    bool rozpoczeta_ = false;
    bool zagniezdzona_ = false;
    QByteArray nazwa_;
    Rezultat<> rozpoczecie_;
};
