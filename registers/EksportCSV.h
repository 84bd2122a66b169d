#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class PacjenciRejestr;

// "Export CSV" of the patients list: every row of the list in its current filter and order, every
// column but idp, each field quoted, CR LF after every line; cp1250 or UTF-8 (no BOM) and ";" or
// "," by the entry chosen in the save dialog. A value a spreadsheet would run as a formula is
// written behind an apostrophe (LiniaCSV::DoArkusza), which the import takes off again.
class EksportCSV
{
public:
    // The four entries as the save dialog names them (without their "*.csv" mask).
    static const QStringList &Wpisy();
    static QChar Separator(int wpis);
    static bool Utf8(int wpis);

    // Shown once after an export whose cp1250 file got "?" for characters it cannot hold.
    static const QString &KomunikatZnakow();

    struct Plik {
        QByteArray tresc;        // an empty list gives no bytes
        bool zastapiono = false; // some character became "?" in a cp1250 file
    };

    // The whole file; a failed read of the rows gives the database message.
    static Rezultat<Plik> Tresc(const PacjenciRejestr &rejestr, int wpis);
    // Writes the file atomically, readable by its owner only (personal data); the file written,
    // or the message of the failed read or write.
    static Rezultat<Plik> Zapisz(const PacjenciRejestr &rejestr, const QString &plik, int wpis);
};
