#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <functional>

struct sqlite3;

// One SQLCipher connection: the practice database (keyed, read-write) or a drug base
// (read-only, no key). Every connection enforces foreign keys and knows the Polish collation.
class Polaczenie
{
public:
    Polaczenie();
    ~Polaczenie();
    Polaczenie(const Polaczenie &) = delete;
    Polaczenie &operator=(const Polaczenie &) = delete;

    // Opens an existing file. A wrong key, a damaged or foreign file fails with the reason; the
    // file is never created or changed by a failed opening.
    [[nodiscard]] Rezultat<> otworz(const QString &plik, const QString &klucz, bool tylkoOdczyt);
    void zamknij();
    // Closes this connection and takes over the other's open one (the other is left closed).
    void przejmij(Polaczenie &inna);

    bool polaczona() const { return db_ != nullptr; }
    // Why the last opening failed, while the connection stays closed after it; empty otherwise.
    const QString &bladOtwarcia() const { return bladOtwarcia_; }
    bool tylkoOdczyt() const;
    sqlite3 *uchwyt() const { return db_; }
    // True when a Transakcja is open here but the database has undone it (a trigger's ROLLBACK, a
    // full disk), or a statement in it failed for a reason of the file (another program holding it,
    // a full disk, an I/O error): a write now would commit on its own or without what failed.
    bool transakcjaWycofana() const;
    // Why such a write is refused: the failure that undid the transaction, or kTransakcjaWycofana
    // when none was seen here (a ROLLBACK run as text).
    QString powodWycofania() const;
    static QString kTransakcjaWycofana();

    // How long a statement waits for another program's lock before it fails as the database in use.
    void ustawCzekanie(int ms) { czekanieMs_ = ms; }
    int czekanie() const { return czekanieMs_; }
    // Called each time a statement is kept waiting for another program's lock (also when it gives
    // up), so a long run can say why it stands still; empty: nobody is told.
    void ustawPrzyCzekaniu(std::function<void()> przyCzekaniu) { przyCzekaniu_ = std::move(przyCzekaniu); }

    // Run around each statement on the connection: przedPoleceniem forgets a wait given up
    // before; poPoleceniu gives the outcome of rc (with the library's text), a failure in Polish.
    // A statement SQLite finished although a wait of it was given up (its page cache waits to be
    // written) fails as the database in use, since the write it belongs to cannot be committed.
    // A failure that undoes the open transaction, or is one of the file, is kept as its reason.
    void przedPoleceniem() const;
    [[nodiscard]] Rezultat<> poPoleceniu(int rc, const QString &tekst) const;
    QString plik() const { return plik_; }

    // Runs fixed SQL text without bound values (pragmas, transaction control).
    [[nodiscard]] Rezultat<> wykonajTekst(const char *sql);

private:
    // Keeps the count of the transactions open on the connection.
    friend class Transakcja;

    Rezultat<> otworzPlik(const QString &plik, const QString &klucz, bool tylkoOdczyt);
    Rezultat<> otworzZKluczem(const QString &plik, const QByteArray &klucz, bool tylkoOdczyt);
    // The first read, the writability check and the connection's pragmas of a fresh opening.
    Rezultat<> przygotuj(const QString &plik, bool tylkoOdczyt);

    sqlite3 *db_ = nullptr;
    QString plik_;
    QString bladOtwarcia_;
    // The busy handler: waits in short steps up to czekanieMs_, telling przyCzekaniu_.
    static int czekaj(void *dane, int proba);
    void ustawTransakcje(int liczba);

    // Transakcja objects open on this connection: the outermost and its savepoints.
    int transakcje_ = 0;
    int czekanieMs_;
    std::function<void()> przyCzekaniu_;
    // State of the statement running now and of the open transaction.
    mutable QElapsedTimer czekanie_;
    mutable bool zrezygnowano_ = false;
    mutable bool wTransakcjiPrzed_ = false;
    mutable QString powodWycofania_;
};
