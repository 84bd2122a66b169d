#pragma once

#include "common/Rezultat.h"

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
    // .<stem>.out.rezerwa: the room held for the result; hidden, and no request's name can be it.
    static QString sciezkaRezerwy(const QString &sciezkaZapytania);

    // "#$#" in place of CR LF, then LF, then CR; any other control character but tab becomes "?", so
    // every value stays one readable line.
    static QString zakoduj(const QString &tekst);
    // The coded text in slices of 500 characters; an empty text gives no slice.
    static QStringList plastry(const QString &tekst);

    // The bytes of <stem>.out: CR LF line ends; cp1250, or UTF-8 with a byte-order mark.
    static QByteArray tresc(const WynikWymiany &wynik, const QString &wersja, bool utf8);
    // The same in at most `limit` bytes where the keys allow it: the diagnostic text and the platform's
    // message lose their middles, the note kSkrot in their place; the keys and numbers stay whole.
    static QByteArray trescZwiezla(const WynikWymiany &wynik, const QString &wersja, bool utf8, qsizetype limit);
    static const QString kSkrot;

    // Writes <stem>.out with CR LF line ends, replacing what stood under that name; cp1250, or UTF-8 with a
    // byte-order mark when the request came so. On failure the old file stays as it was.
    // `zastepczy`: the "INIT" file written before sending, which the final one replaces; it is not waited
    // onto the disk.
    static Rezultat<> zapiszWynik(const QString &sciezkaZapytania, const WynikWymiany &wynik, const QString &wersja,
                                  bool utf8 = false, bool zastepczy = false);
    // The answer as re-serialised, CR LF line ends, cp1250 without BOM.
    static Rezultat<> zapiszOdpowiedz(const QString &sciezkaZapytania, const QString &odpowiedz);
    // An answer that is no XML document, or what arrived of one that was not taken, byte for byte as it came.
    static Rezultat<> zapiszOdpowiedzSurowa(const QString &sciezkaZapytania, const QByteArray &tresc);
    // UTF-8 with BOM.
    static Rezultat<> zapiszDokument(const QString &sciezka, const QByteArray &utf8);
};
