#pragma once

#include "common/Rezultat.h"
#include "data/Konfiguracja.h"

#include <QString>

// Renders the built referral document "skierowanie_valid.xml" of the exchange folder into an HTML
// page with the national stylesheet "CDA_PL_IG_1.3.1.xsl" beside it (both written there by the
// sender). Every document the transform reads (the two inputs, xsl:include and xsl:import targets,
// document() arguments) is a local file parsed without network access, DTD or entities; the transform
// may neither write files nor reach the network, runs within bounds of memory, steps and time, and
// the page is written to a temporary file and renamed.
class PodgladSkierowania
{
public:
    static const QString kDokument;
    static const QString kArkusz;
    static const QString kStronaDomyslna;

    // Bounds of one transform; the national stylesheet renders a referral's page in a few hundred
    // kilobytes and under twenty thousand steps, so only a runaway stylesheet reaches them.
    struct Limity {
        qint64 bajty = 64LL * 1024 * 1024; // memory the transform holds while it runs (its output among it)
        unsigned long kroki = 10'000'000;  // instructions of the stylesheet, and as many XPath steps
        int sekundy = 10;
    };

    // The page path used for an empty one: the exchange folder's "skierowanie.html".
    static QString Strona(const Konfiguracja::SekcjaFoldery &foldery, const QString &strona);
    // Deletes the old page, then renders: true when the page was written, false when the transform
    // made none (no built document, a failed transform or one past its bounds: nothing to tell).
    // Fails with the message when the stylesheet is missing or the page cannot be written.
    static Rezultat<bool> Renderuj(const Konfiguracja::SekcjaFoldery &foldery, const QString &strona);
    static Rezultat<bool> Renderuj(const Konfiguracja::SekcjaFoldery &foldery, const QString &strona,
                                   const Limity &limity);
};
