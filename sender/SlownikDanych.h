#pragma once

#include <QString>

// The sender's key-to-label dictionary (MemoDaneSlownik), kept as the resource ":/templates/MemoDaneSlownik.txt".
class SlownikDanych
{
public:
    // The label of `key` (first line wins, missing key gives ""); `zeSpacja` appends one blank.
    static QString wartosc(const QString &key, bool zeSpacja = false);
};
