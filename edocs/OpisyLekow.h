#pragma once

#include <QString>
#include <QStringList>

class NameValueList;

// Readable descriptions of an e-prescription drug line (a Name=Value record): the multi-line
// text, the one-line text and the fuller form of the information printout.
class OpisyLekow
{
public:
    // The description of the line. jednaLinia joins the non-blank lines with ", " and ends them
    // with CR LF; otherwise every line ends with CR LF and an empty line follows. bezSkladnikow
    // leaves out the ingredients of a compounded drug; wydruk adds the refund note and the
    // confirmed amount of the active substance.
    static QString OpisLeku(const NameValueList &lek, bool jednaLinia, bool bezSkladnikow, bool wydruk);
    // Appends etykieta + wartosc when the value is not empty.
    static void DodajLinie(QStringList &linie, const QString &wartosc, const QString &etykieta);
};
