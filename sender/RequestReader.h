#pragma once

#include "sender/RequestFields.h"

#include "common/Rezultat.h"

#include <QString>

class NameValueList;

// Reads the request file's key=value list into RequestFields (TForm2::CzytajDane). Runs once with "1_"
// and again for every document with that document's prefix; each run reads every key again.
class RequestReader
{
public:
    // Fills `fields` from `request` for the document of `prefix` ("<n>_"), as far as it can also when the
    // request is not usable; then it fails with the Polish reason (bad document count, bad platform
    // switch). Never throws.
    static Rezultat<> czytajDane(const NameValueList &request, const QString &prefix, RequestFields &fields);

    // "#$#" becomes CR LF; leading and trailing blanks and control characters are dropped.
    static QString dekodujNowaLinie(const QString &text);

    static const QString &bladLiczbyRecept(); // "Nieprawidłowa liczba recept w zapytaniu!!!"
    static QString bladPlatformyTestowej(const QString &value);
};
