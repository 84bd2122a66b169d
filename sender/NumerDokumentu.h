#pragma once

#include <QString>

// Number of one built document: a random UUID without its dashes, upper-cased, cut to 22 characters.
class NumerDokumentu
{
public:
    static QString nowy();
};
