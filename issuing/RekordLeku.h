#pragma once

#include "common/NameValueList.h"
#include "issuing/PozycjaLeku.h"

#include <QString>
#include <QStringList>

// The drug-line record of an e-prescription ("Name=Value" lines, column tresc of erecepty3):
// its payer and entitlement lists, the reader and the writer.
class RekordLeku
{
public:
    static const QStringList &Platnicy();
    static const QStringList &Uprawnienia();
    static const QStringList &TypyDokumentu();
    static const QStringList &RodzajeRecepty();

    // The code of an entry: the payer's first three characters, the entitlement's first two, trimmed.
    static QString KodPlatnika(int indeks);
    static QString KodUprawnienia(int indeks);
    // The first entry with that code; -1 (payer) or 0 ("X", entitlement) when none matches.
    static int IndeksPlatnika(const QString &kod);
    static int IndeksUprawnienia(const QString &kod);

    struct Odczyt {
        PozycjaLeku pozycja;
        // Keys whose stored value was malformed and was read as the field's default.
        QStringList bledneKlucze;
    };
    // Reads a stored record into the editor's values; today is the picker's date when the line
    // has no realisation date.
    static Odczyt Czytaj(const QString &tekst, const QDate &dzisiaj);
    static Odczyt Czytaj(const NameValueList &rekord, const QDate &dzisiaj);

    // Writes the record of a line that passed the editor's checks, keys in their fixed order.
    static NameValueList Zapisz(const PozycjaLeku &pozycja);

    // Whether a text is a line's number of packages: a number greater than zero in digits, with a
    // decimal comma or point ("2", "1,5"; the send turns the comma into a point) and nothing else.
    static bool JestLiczbaOpakowan(const QString &tekst);
};
