#pragma once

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

    // Opens an existing file. A wrong key, a damaged or foreign file gives false with the
    // reason in blad(); the file is never created or changed by a failed opening.
    bool otworz(const QString &plik, const QString &klucz, bool tylkoOdczyt);
    void zamknij();
    // Closes this connection and takes over the other's open one (the other is left closed).
    void przejmij(Polaczenie &inna);

    bool polaczona() const { return db_ != nullptr; }
    bool tylkoOdczyt() const;
    sqlite3 *uchwyt() const { return db_; }
    QString plik() const { return plik_; }
    QString blad() const { return blad_; }

    // Runs fixed SQL text without bound values (pragmas, transaction control).
    [[nodiscard]] bool wykonajTekst(const char *sql);


private:
    bool otworzZKluczem(const QString &plik, const QByteArray &klucz, bool tylkoOdczyt);

    sqlite3 *db_ = nullptr;
    QString plik_;
    QString blad_;
};
