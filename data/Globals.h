#pragma once

#include "common/Rezultat.h"
#include "data/Konfiguracja.h"

#include <QDate>
#include <QString>
#include <QStringList>

// Program-wide constants and small shared helpers of Kardelo. The settings live in the settings
// object of data/Konfiguracja.h.

// The twelve month names in the genitive, "stycznia" … "grudnia".
extern const QStringList gMiesiace;

// Page-footer settings of the documents printed through the document builder.
struct AmUstawienia {
    QString stopkaTekst;
    QString stopkaObraz;
    int stopkaTekstWyrownanie = 2; // centred
    int stopkaObrazWyrownanie = 1; // left
};
extern AmUstawienia amUstawienia;

// Codes of the three refund lists of the national refund base.
QString KodRefundacjiRW();
QString KodRefundacjiRS();
QString KodRefundacjiRL();
bool JestKodemRefundacji(const QString &baza);
QString EtykietaRefundacji(const QString &baza);

// "5 marca 2024 r."
QString DataSlownie(const QDate &date);

// Appends prefix + part to text with the separator, skipping a part that is blank.
QString PolaczZSeparatorem(const QString &text, const QString &separator, const QString &prefix, const QString &part);

// Unpacks the first entry of a ZIP archive (the health fund's XMZ number file) to
// foldery.FolderDokumentow + "pliki_xml/plik_recepty.xml" and returns that path. An archive without
// entries gives ""; a file that is not a readable archive, a folder as the first entry or an entry
// over 64 MiB is a failure with the reason, and the old target stays as it was.
Rezultat<QString> RozpakujPlikXML(const QString &archivePath, const Konfiguracja::SekcjaFoldery &foldery);

// The fixed eWUŚ test login.
inline constexpr const char *kEwusLoginTestowy = "QWRZ8";
