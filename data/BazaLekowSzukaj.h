#pragma once

#include "common/Rezultat.h"

#include <QString>
#include <QStringList>

class Polaczenie;
class Zapytanie;

// The three searches of the drug-base window: the drug register (rejestrlekow), the refund list
// (A1) and the practice's own base (D_LEKI_BAZA). Words go into bound LIKE patterns as typed, so
// "%" and "_" in a word act as wildcards and a quote is just a character. Each function fills q
// with the rows found and fails with the reason when the base is missing or foreign.
//
// The register and the refund list are large and read-only: their searches run over an
// in-memory copy of the searched columns, in the order of the statement; the rows found are then
// read by their row ids. The Sql variants run the plain statements and give the same rows.
namespace BazaLekowSzukaj {

// A search uses the first words only: each word is a condition of its own (five bound patterns
// in the own base), and the database takes a bounded number of bound values.
inline constexpr int MaksSlow = 20;

// Start building the copy of a base just connected, in the background through a connection of
// its own, so the first search finds it ready; a search that comes earlier waits for it. A base
// connected, closed or changed on disk meanwhile is never answered from the copy of another.
void PrzygotujRejestr(const Polaczenie &baza);
void PrzygotujRefundacje(const Polaczenie &baza);
// Gives up the copies and the builds in progress, waiting for their threads to end: the program calls
// it before it ends, so no build outlives it.
void Porzuc();

[[nodiscard]] Rezultat<> Rejestr(const Polaczenie &baza, const QStringList &slowa, int limit, Zapytanie &q);
[[nodiscard]] Rezultat<> RejestrSql(const Polaczenie &baza, const QStringList &slowa, int limit, Zapytanie &q);

// typ: "" all, else the list's kind code ("RW", "RS"); poziom: the payment-level filter,
// "Senior" and "Ciężarna" match the range column, any other non-empty level the payment column.
[[nodiscard]] Rezultat<> Refundacja(const Polaczenie &baza, const QStringList &slowa, const QString &typ,
                                    const QString &poziom, int limit, Zapytanie &q);
[[nodiscard]] Rezultat<> RefundacjaSql(const Polaczenie &baza, const QStringList &slowa, const QString &typ,
                                       const QString &poziom, int limit, Zapytanie &q);

// No limit: the own base is small.
[[nodiscard]] Rezultat<> Wlasna(const Polaczenie &baza, const QStringList &slowa, const QString &grupa, Zapytanie &q);

// Whether the connected file can serve as the drug base of this table ("rejestrlekow" or "A1"):
// the table holds every column the search and the result list read, and at least one row. A
// check: a file that cannot be read cannot serve either.
[[nodiscard]] bool PelnaBaza(const Polaczenie &baza, const QString &tabela);
// True when the file opens read-only as a database without a key whose table ("rejestrlekow"
// or "A1") can so serve (a downloaded drug base is checked so before it replaces the working one).
[[nodiscard]] bool JestBazaZTabela(const QString &plik, const QString &tabela);

} // namespace BazaLekowSzukaj
