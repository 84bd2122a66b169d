#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

// A CSV file read for the patient import: its bytes decoded once, then one record after another.
// A record ends at a line break (CR LF, CR or LF) outside a quoted part, so a quoted field may
// hold line breaks; each record is split as LiniaCSV::Podziel splits a line.
class PlikCSV
{
public:
    // Larger files are refused before they are read.
    static constexpr qint64 MaksRozmiar = 64LL * 1024 * 1024;
    // A record with more fields is refused before the rest of it is split.
    static constexpr int MaksPol = 1000;

    enum class Kodowanie { Ansi, Utf8, Utf16LE, Utf16BE, Nieznane };
    // UTF-8 when the bytes start with its mark, or are valid UTF-8 holding some byte above 127
    // that is no Polish cp1250 letter or punctuation mark (cp1250 "ÓŁ" is valid UTF-8 too);
    // UTF-16 by its mark; bytes holding a NUL (UTF-16 without a mark) are Nieznane; all else cp1250.
    static Kodowanie Rozpoznaj(const QByteArray &bajty);

    // Reads the file whole: false when it is missing; a Polish message when it is too large or of
    // an unknown encoding, and "Nie można otworzyć pliku: <path>" with the system's reason under it
    // when it is there but cannot be read.
    Rezultat<bool> Otworz(const QString &plik);
    // The same for bytes already read.
    Rezultat<> Ustaw(const QByteArray &bajty);

    bool Pusty() const { return tekst_.isEmpty(); }

    // The next record's fields, none after the last record; the message when it has more than
    // MaksPol. The line it starts on is NumerWiersza().
    Rezultat<std::optional<QStringList>> Nastepny(QChar separator);
    int NumerWiersza() const { return numerWiersza_; }

private:
    QString tekst_;         // line ends made LF
    qsizetype pozycja_ = 0; // start of the next record
    int numerWiersza_ = 0;  // line of the last record read, from 1
    int nastepnyWiersz_ = 1;
};
