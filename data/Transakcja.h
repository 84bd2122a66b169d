#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QString>

class Polaczenie;

// Writes that belong together: BEGIN IMMEDIATE takes the write lock at once, so another program
// on the same file waits instead of reading a value this one is about to change. Inside a
// transaction open on the connection it becomes a savepoint. Not committed → rolled back when it
// goes out of scope.
//
// A transaction exists only once it has begun, so no write can run outside the one it belongs to:
//
//   Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
//   if (!t) return Rezultat<>::Blad(t.blad());
//   ... writes ...
//   return t->zatwierdz();
class Transakcja
{
public:
    // Fails, having written nothing, when the connection is closed, when another program holds
    // the database past the wait (KomunikatBazyZajetej with the reason) or when the transaction
    // this one would be part of has been undone by the database meanwhile: a savepoint begun
    // then would be a transaction of its own.
    [[nodiscard]] static Rezultat<Transakcja> Rozpocznij(Polaczenie &polaczenie);

    Transakcja(Transakcja &&inna) noexcept;
    Transakcja &operator=(Transakcja &&) = delete;
    ~Transakcja();

    // A commit refused because another program is reading the database fails with
    // KomunikatBazyZajetej; one of a transaction a write of which failed for a reason of the file
    // (or that the database undid) is refused with that reason. Every failure rolls the writes back.
    [[nodiscard]] Rezultat<> zatwierdz();
    void wycofaj();

private:
    Transakcja(Polaczenie &polaczenie, bool zagniezdzona, QByteArray nazwa);
    void zakoncz();

    Polaczenie *polaczenie_;
    bool otwarta_ = true;
    bool zagniezdzona_;
    QByteArray nazwa_;
};
