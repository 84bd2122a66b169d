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

    // "#$#" in place of CR LF, then LF, then CR.
    static QString zakoduj(const QString &tekst);
    // The coded text in slices of 500 characters; an empty text gives no slice.
    static QStringList plastry(const QString &tekst);

    // Writes <stem>.out (cp1250, CR LF), deleting a stale one first. False with `blad` on failure.
    static bool zapiszWynik(const QString &sciezkaZapytania, const WynikWymiany &wynik, const QString &wersja,
                            QString *blad = nullptr);
    // The answer as re-serialised, CR LF line ends, cp1250 without BOM.
    static bool zapiszOdpowiedz(const QString &sciezkaZapytania, const QString &odpowiedz);
    // UTF-8 with BOM.
    static bool zapiszDokument(const QString &sciezka, const QByteArray &utf8);
};
