#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QList>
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

    // The first line of the warning shown once after an export whose cp1250 file got "?" for
    // characters it cannot hold.
    static const QString &KomunikatZnakow();

    // A row of a cp1250 file in which characters became "?".
    struct Zastapienie {
        int lp = 0;        // the row's LP in the file
        QString pacjent;   // surname and first name
        QStringList znaki; // each character replaced, once, in the order of the row
    };
    struct Plik {
        QByteArray tresc;               // an empty list gives no bytes
        QList<Zastapienie> zastapienia; // the rows that lost characters, in the file's order
    };

    // The warning: KomunikatZnakow, then the patients whose characters were replaced, with those
    // characters (the first kMaksPacjentow of them, then how many more).
    static QString OstrzezenieZnakow(const QList<Zastapienie> &zastapienia);
    static constexpr int kMaksPacjentow = 10;

    // The whole file; a failed read of the rows gives the database message.
    static Rezultat<Plik> Tresc(const PacjenciRejestr &rejestr, int wpis);
    // Writes the file atomically, readable by its owner only (personal data); the file written,
    // or the message of the failed read or write.
    static Rezultat<Plik> Zapisz(const PacjenciRejestr &rejestr, const QString &plik, int wpis);
};
