#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QString>

struct sqlite3;

// One SQLCipher connection: the practice database (keyed, read-write) or a drug base
// (read-only, no key). Every connection enforces foreign keys and knows the Polish collation.
class Polaczenie
{
public:
    Polaczenie() = default;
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
    // full disk): a write now would commit on its own, outside what it belongs to.
    bool transakcjaWycofana() const;
    // Why such a write is refused.
    static QString kTransakcjaWycofana();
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
    // Transakcja objects open on this connection: the outermost and its savepoints.
    int transakcje_ = 0;
};
