#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct WynikWymiany;

// The files the sender leaves beside the request: the result file, the raw answer and the built document.
class PlikiWyniku
{
public:
    static QString sciezkaWyniku(const QString &sciezkaZapytania);     // <stem>.out
    static QString sciezkaOdpowiedzi(const QString &sciezkaZapytania); // <stem>_odpP1.txt

    // "#$#" in place of CR LF, then LF, then CR; any other control character but tab becomes "?", so
    // every value stays one readable line.
    static QString zakoduj(const QString &tekst);
    // The coded text in slices of 500 characters; an empty text gives no slice.
    static QStringList plastry(const QString &tekst);

    // Writes <stem>.out with CR LF line ends, replacing what stood under that name; cp1250, or UTF-8 with a
    // byte-order mark when the request came so. False with `blad` on failure (the old file then stays).
    // `zastepczy`: the "INIT" file written before sending, which the final one replaces; it is not waited
    // onto the disk.
    static bool zapiszWynik(const QString &sciezkaZapytania, const WynikWymiany &wynik, const QString &wersja,
                            bool utf8 = false, QString *blad = nullptr, bool zastepczy = false);
    // The answer as re-serialised, CR LF line ends, cp1250 without BOM.
    static bool zapiszOdpowiedz(const QString &sciezkaZapytania, const QString &odpowiedz);
    // An answer that is no XML document, byte for byte as it came.
    static bool zapiszOdpowiedzSurowa(const QString &sciezkaZapytania, const QByteArray &tresc);
    // UTF-8 with BOM.
    static bool zapiszDokument(const QString &sciezka, const QByteArray &utf8);
};
