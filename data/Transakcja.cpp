/*
 * Wraps SQLite transactions on a Polaczenie. Rozpocznij issues BEGIN IMMEDIATE when the connection
 * has no transaction open, or a uniquely named savepoint inside one that is open. Each live object
 * adds one to the connection's transaction count and takes it off when it ends. zatwierdz commits
 * or releases; wycofaj and the destructor roll back, and a moved-from object is closed so only its
 * successor ends the transaction.
 */
#include "data/Transakcja.h"

#include "data/Polaczenie.h"

#include <sqlcipher/sqlite3.h>

#include <utility>

namespace {

bool wTransakcji(const Polaczenie &polaczenie)
{
    // Autocommit is off (0) exactly while a transaction is open, whoever began it.
    return sqlite3_get_autocommit(polaczenie.uchwyt()) == 0;
}

} // namespace

Rezultat<Transakcja> Transakcja::Rozpocznij(Polaczenie &polaczenie)
{
    if (!polaczenie.polaczona())
        return Rezultat<Transakcja>::Blad(QStringLiteral("brak połączenia z bazą"));
    if (polaczenie.transakcjaWycofana())
        return Rezultat<Transakcja>::Blad(polaczenie.powodWycofania());
    const bool zagniezdzona = wTransakcji(polaczenie);
    QByteArray nazwa;
    Rezultat<> poczatek;
    if (zagniezdzona) {
        // One counter for every connection that never resets, so names "t1", "t2", … never repeat
        // in a run and an inner RELEASE or ROLLBACK TO cannot hit an outer savepoint.
        static int licznik = 0;
        nazwa = "t" + QByteArray::number(++licznik);
        poczatek = polaczenie.wykonajTekst(("SAVEPOINT " + nazwa).constData());
    } else {
        poczatek = polaczenie.wykonajTekst("BEGIN IMMEDIATE");
    }
    if (!poczatek)
        return Rezultat<Transakcja>::Blad(poczatek.blad());
    return Transakcja(polaczenie, zagniezdzona, nazwa);
}

Transakcja::Transakcja(Polaczenie &polaczenie, bool zagniezdzona, QByteArray nazwa)
    : polaczenie_(&polaczenie)
    , zagniezdzona_(zagniezdzona)
    , nazwa_(std::move(nazwa))
{
    // Raised only after the begin statement succeeded, so a failed Rozpocznij leaves the count as
    // it was.
    polaczenie_->ustawTransakcje(polaczenie_->transakcje_ + 1);
}

Transakcja::Transakcja(Transakcja &&inna) noexcept
    : polaczenie_(inna.polaczenie_)
    , otwarta_(std::exchange(inna.otwarta_, false))
    , zagniezdzona_(inna.zagniezdzona_)
    , nazwa_(std::move(inna.nazwa_))
{}

Transakcja::~Transakcja()
{
    wycofaj();
}

void Transakcja::zakoncz()
{
    otwarta_ = false;
    if (polaczenie_->polaczona())
        polaczenie_->ustawTransakcje(polaczenie_->transakcje_ - 1);
}

Rezultat<> Transakcja::zatwierdz()
{
    if (!otwarta_)
        return Rezultat<>::Blad(QStringLiteral("transakcja nie jest otwarta"));
    // A transaction the database undid, or one a write of which failed for a reason of the file,
    // is not committed: told by what undid it.
    if (polaczenie_->transakcjaWycofana()) {
        const QString tekst = polaczenie_->powodWycofania();
        wycofaj();
        return Rezultat<>::Blad(tekst);
    }
    const Rezultat<> wynik = zagniezdzona_ ? polaczenie_->wykonajTekst(("RELEASE " + nazwa_).constData())
                                           : polaczenie_->wykonajTekst("COMMIT");
    if (!wynik) {
        wycofaj();
        return wynik;
    }
    zakoncz();
    return {};
}

void Transakcja::wycofaj()
{
    if (!otwarta_)
        return;
    // Runs first, so the object is closed and the count lowered even when no statement can run.
    zakoncz();
    if (!polaczenie_->polaczona())
        return;
    // The caller reports the failure that led here; a rollback failing as well leaves it nothing
    // more to tell or do.
    if (zagniezdzona_) {
        // ROLLBACK TO undoes the writes but keeps the savepoint; the RELEASE removes it so the
        // outer transaction goes on without it.
        static_cast<void>(polaczenie_->wykonajTekst(("ROLLBACK TO " + nazwa_).constData()));
        static_cast<void>(polaczenie_->wykonajTekst(("RELEASE " + nazwa_).constData()));
    } else if (wTransakcji(*polaczenie_)) {
        static_cast<void>(polaczenie_->wykonajTekst("ROLLBACK"));
    }
}
