#pragma once

#include "common/Rezultat.h"
#include "issuing/PozycjaLeku.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The composition of a compounded drug: the raw-material list read from "surowce.txt", its
// search, the adding of an ingredient and the reading of a free-text composition.
class Receptura
{
public:
    struct Surowiec {
        QString id; // 9 digits
        QString nazwa;
        bool operator==(const Surowiec &) const = default;
    };

    static const QString kBrakNazwy;
    static const QString kUsunWiersz;
    static const QString kUsunWszystko;

    // Lines "<9 digits>:<name>", the name being all after the first ":"; UTF-8 when the bytes
    // are valid UTF-8, else cp1250; other lines are skipped.
    static QList<Surowiec> CzytajSurowce(const QByteArray &dane);
    // The list of the file; empty when there is no file (the list is not shipped), a failure naming
    // the file when it is there but cannot be read.
    static Rezultat<QList<Surowiec>> WczytajPlik(const QString &sciezka);
    // "surowce.txt" beside the executable.
    static QString SciezkaListy();

    // The names containing the trimmed search text, letters compared upper-cased, each once,
    // in alphabetical order; empty for an empty search text.
    static QStringList Szukaj(const QList<Surowiec> &lista, const QString &tekst);

    // A new ingredient row for the search text: the first raw material of that exact name
    // (letters without case, text untrimmed) with its id, else a free-text row. None for blanks.
    static std::optional<PozycjaLeku::Skladnik> Dodaj(const QList<Surowiec> &lista, const QString &tekst);

    struct Tekst {
        QList<PozycjaLeku::Skladnik> skladniki;
        std::optional<QString> podsumowanie; // the last "M.f." line
    };
    // The lines of a free-text composition: "Rp."/"Rpw" and empty lines skipped, "M.f." lines the
    // closing instruction, every other line a row.
    static Tekst Rozbierz(const QString &tekst);
};
