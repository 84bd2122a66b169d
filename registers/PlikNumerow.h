#pragma once

#include "common/Rezultat.h"

#include <QString>

class _Wniosek;
class SL_Miejsca;

// Reading the health fund's prescription-number files (XML, or XMZ: a ZIP holding the XML).
class PlikNumerow
{
public:
    // Who reads: the window of blank-form sets, or the profile editor importing pools (which
    // takes fewer provider and person fields, no proper-case names and no person in booklets).
    enum class Wariant { DrukRecept, Profil };

    // Reads the file into wniosek (format 4 also refills miejsca). Fails with the Polish message
    // when it is no XML ("Plik nie jest w formacie XML!"), no known layout or holds a malformed
    // number; a file that cannot be read, or goes past a limit of CzytanieXml (size, attributes,
    // depth, lengths, DTD declarations, entities, namespaces, encoding), fails with the message
    // naming the file and the reason. wniosek is then empty but for its layout, and miejsca
    // unchanged. References to the file's own entities are expanded (within CzytanieXml's bound);
    // one to an entity it does not declare, or to an external one, refuses the file. Nothing is
    // fetched.
    static Rezultat<> CzytajPlikNumerow(const QString &plik, _Wniosek &wniosek, SL_Miejsca &miejsca, Wariant wariant);

    // Fills the display fields of every booklet from the request or from its place of service.
    static void OpiszBloczki(_Wniosek &wniosek, const SL_Miejsca &miejsca);

    // Proper case: capital after a blank or "-" (and at the start), lower case elsewhere.
    static QString NazwaWlasna(const QString &tekst);

    // "00950" → "00-950"; any other value unchanged.
    static QString KodPocztowy(const QString &kod);
};
