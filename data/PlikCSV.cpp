/*
 * Loads a whole CSV file into memory and guesses its encoding from a byte order mark or from which
 * bytes above 127 occur. It decodes the file into one QString with every line end turned into LF,
 * then hands out one record at a time. Otworz checks the size and reads the bytes, Ustaw decodes
 * them and resets the reading state, and Nastepny moves pozycja_ forward with LiniaCSV while
 * tracking the line each record starts on. Otworz or Ustaw must run before Nastepny; calling
 * either again restarts reading on the new text.
 */
#include "data/PlikCSV.h"

#include "common/Cp1250.h"
#include "data/LiniaCSV.h"
#include "common/OdczytPliku.h"
#include "common/ZPowodem.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace {

const QByteArray kBomUtf8("\xEF\xBB\xBF");
const QByteArray kBomUtf16LE("\xFF\xFE");
const QByteArray kBomUtf16BE("\xFE\xFF");

// Bytes above 127 that a Polish cp1250 text holds: the 18 Polish letters, quotes, dashes, the
// ellipsis, the euro sign, a no-break space, section and degree signs and guillemets.
bool polskiBajtCp1250(uchar b)
{
    // Kept in ascending order because std::binary_search needs a sorted range; a byte added out of
    // order would be missed.
    static constexpr uchar kBajty[] = {0x80, 0x84, 0x85, 0x8C, 0x8F, 0x91, 0x92, 0x93, 0x94, 0x96, 0x97,
                                       0x9C, 0x9F, 0xA0, 0xA3, 0xA5, 0xA7, 0xAB, 0xAF, 0xB0, 0xB3, 0xB9,
                                       0xBB, 0xBF, 0xC6, 0xCA, 0xD1, 0xD3, 0xE6, 0xEA, 0xF1, 0xF3};
    return std::binary_search(std::begin(kBajty), std::end(kBajty), b);
}

// The MiB figure is derived from MaksRozmiar, so the message follows the constant (64 MiB now).
QString komunikatRozmiaru()
{
    return QStringLiteral("Plik jest za duży. Największy dopuszczalny rozmiar pliku CSV to %1 MiB.")
        .arg(PlikCSV::MaksRozmiar / (1024 * 1024));
}

} // namespace

PlikCSV::Kodowanie PlikCSV::Rozpoznaj(const QByteArray &bajty)
{
    // Marks are tested before the NUL check, because UTF-16 text with a mark holds NUL bytes and
    // would otherwise be refused.
    if (bajty.startsWith(kBomUtf8))
        return Kodowanie::Utf8;
    if (bajty.startsWith(kBomUtf16LE))
        return Kodowanie::Utf16LE;
    if (bajty.startsWith(kBomUtf16BE))
        return Kodowanie::Utf16BE;
    if (bajty.contains('\0'))
        return Kodowanie::Nieznane;
    // Pure ASCII also counts as only Polish and goes to Ansi, which decodes it the same way. Only
    // a high byte outside the cp1250 list, inside valid UTF-8, makes the text Utf8.
    const bool tylkoPolskie =
        std::all_of(bajty.begin(), bajty.end(), [](char c) { return uchar(c) < 128 || polskiBajtCp1250(uchar(c)); });
    return !tylkoPolskie && bajty.isValidUtf8() ? Kodowanie::Utf8 : Kodowanie::Ansi;
}

Rezultat<bool> PlikCSV::Otworz(const QString &plik)
{
    const QFileInfo info(plik);
    // A missing path is not an error: the caller gets false and can tell it apart from a read
    // failure.
    if (!info.exists())
        return Rezultat<bool>(false);
    // The size is checked only for regular files; anything else is limited by the capped read
    // below.
    if (info.isFile() && info.size() > MaksRozmiar)
        return Rezultat<bool>::Blad(komunikatRozmiaru());
    // No more than the size checked, should the file grow meanwhile.
    const Rezultat<QByteArray> dane = OdczytPliku::Czytaj(plik, MaksRozmiar);
    if (!dane)
        return Rezultat<bool>::Blad(ZPowodem(QStringLiteral("Nie można otworzyć pliku: ") + plik, dane.blad()));
    if (const Rezultat<> ustawiono = Ustaw(*dane); !ustawiono)
        return Rezultat<bool>::Blad(ustawiono.blad());
    return Rezultat<bool>(true);
}

Rezultat<> PlikCSV::Ustaw(const QByteArray &bajty)
{
    // State is reset before decoding. After a Nieznane failure the object is therefore empty
    // (Pusty true), and Nastepny returns no record instead of rows from the previous text.
    tekst_.clear();
    pozycja_ = 0;
    numerWiersza_ = 0;
    nastepnyWiersz_ = 1;
    switch (Rozpoznaj(bajty)) {
    case Kodowanie::Utf8:
        tekst_ = QString::fromUtf8(bajty.startsWith(kBomUtf8) ? bajty.mid(kBomUtf8.size()) : bajty);
        break;
    case Kodowanie::Utf16LE:
        tekst_ = QStringDecoder(QStringDecoder::Utf16LE)(bajty.mid(kBomUtf16LE.size()));
        break;
    case Kodowanie::Utf16BE:
        tekst_ = QStringDecoder(QStringDecoder::Utf16BE)(bajty.mid(kBomUtf16BE.size()));
        break;
    case Kodowanie::Ansi:
        tekst_ = Cp1250::decode(bajty);
        break;
    case Kodowanie::Nieznane:
        return Rezultat<>::Blad(QStringLiteral("Nie można odczytać pliku: nierozpoznane kodowanie znaków (np. UTF-16 "
                                               "bez znacznika BOM). Zapisz plik w kodowaniu ANSI lub UTF-8."));
    }
    // CR LF is replaced first. Turning lone CRs into LF first would make each CR LF two line
    // breaks and throw the line numbers off.
    tekst_.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return {};
}

Rezultat<std::optional<QStringList>> PlikCSV::Nastepny(QChar separator)
{
    // Once pozycja_ reaches or passes the end of the text, the result is an empty optional, not an
    // error.
    if (pozycja_ >= tekst_.size())
        return std::optional<QStringList>();
    const qsizetype koniec = LiniaCSV::KoniecRekordu(tekst_, pozycja_, separator);
    const QStringView rekord = QStringView(tekst_).mid(pozycja_, koniec - pozycja_);
    numerWiersza_ = nastepnyWiersz_;
    nastepnyWiersz_ += int(rekord.count(QLatin1Char('\n'))) + 1;
    // The position moves past the record and its terminator before splitting, so after a
    // too-many-fields error the next call continues with the following record.
    pozycja_ = koniec + 1;
    QStringList pola;
    if (!LiniaCSV::Podziel(rekord, separator, MaksPol, pola))
        return Rezultat<std::optional<QStringList>>::Blad(
            QStringLiteral("Wiersz %1 pliku ma więcej niż %2 pól (największa dopuszczalna liczba pól w wierszu).")
                .arg(numerWiersza_)
                .arg(MaksPol));
    return std::optional<QStringList>(pola);
}
