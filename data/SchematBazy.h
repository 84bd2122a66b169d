#pragma once

#include "common/Rezultat.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Polaczenie;

// The schema of the practice database: one fixed list of 61 steps that creates an empty file's
// tables, brings an older file up to date and leaves a current file alone. The file carries no
// version; the newest table tells whether the list has to run.
class SchematBazy
{
public:
    static constexpr int LiczbaKrokow = 61;

    // True when the newest table answers (the schema is current). A probe: any failure means the
    // upgrade runs, and that reports what is wrong with the file.
    [[nodiscard]] static bool sondaUdana(Polaczenie &polaczenie);

    // Runs steps 1..doKroku in one transaction. Only "already exists" failures are harmless;
    // any other failure rolls everything back and is returned. Tests stop early to build an
    // older file.
    [[nodiscard]] static Rezultat<> aktualizuj(Polaczenie &polaczenie, int doKroku = LiczbaKrokow);

    // Sets up the tables and indexes of a new file at the current version: opens it with the key,
    // runs every step and closes it. A failure leaves no journal beside the file and says why.
    [[nodiscard]] static Rezultat<> ustawNowyPlik(const QString &plik, const QString &klucz);

    // Indexes of the patients register and of the lookups of its editor and import; created when
    // missing (also in files made before they existed), leaving the rows as they are.
    [[nodiscard]] static Rezultat<> utworzIndeksyPacjentow(Polaczenie &polaczenie);

    // The 14 tables with their columns in step order, as the full schema holds them.
    static QList<QPair<QString, QStringList>> pelnySchemat();
};
