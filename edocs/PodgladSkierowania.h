#pragma once

#include <QString>

// Renders the built referral document "skierowanie_valid.xml" of the exchange folder into an HTML
// page with the national stylesheet "CDA_PL_IG_1.3.1.xsl" beside it (both written there by the
// sender). Documents are parsed without network access or entity substitution, the transform may
// neither write files nor reach the network, and the page is written to a temporary file and
// renamed.
class PodgladSkierowania
{
public:
    static const QString kDokument;
    static const QString kArkusz;
    static const QString kStronaDomyslna;

    // The page path used for an empty one: the exchange folder's "skierowanie.html".
    static QString Strona(const QString &strona);
    // Deletes the old page, then renders. False with the message when the stylesheet is missing;
    // false and no message when the transform fails.
    static bool Renderuj(const QString &strona, QString *komunikat);
};
