#pragma once

#include <QString>

// Rules of the dialog "Informacja o wydruku": the booklet lines the user ticks.
class PodsumowanieW
{
public:
    // "pula <nr> [<liczba>] <zakres> <opis>"
    static QString LiniaBloczka(const QString &zakres, int nr, int liczba, const QString &opis);
    static QString BrakZaznaczenia() { return QStringLiteral("Należy zazanczyć przynajmniej jedną pozycję!"); }
};
