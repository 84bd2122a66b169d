#pragma once

#include "common/Rezultat.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "edocs/WymianaZNadawca.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The claim file of a run (<name>.zajecie, ZajecieWierszy on disk) as its bytes hold it: written and read with no
// lock, file or data file touched, so that anything found in the exchange folder can be fed to the reader.
struct TrescZajecia {
    // One claimed row and the one-line description its messages name it by.
    struct Wiersz {
        NiepewneWysylkiWBazie::ZajetyWiersz zajety;
        QString opis;
    };

    // Not a claim: no kind or row count, or one out of range.
    static const QString kNieZapisWysylki;
    // A row cut away (%1: the row).
    static const QString kUrwane;
    // A claim names at most this many rows.
    static constexpr int kMaksWierszy = 100;

    NiepewneWysylkiWBazie::Zajecie rodzaj = NiepewneWysylkiWBazie::Zajecie::WysylkaLinii;
    // The claim says that its sender had not started.
    bool przedNadawca = false;
    QString pacjent;
    QList<Wiersz> wiersze;
    // The places of the rows whose trouble was told.
    QList<int> zgloszone;
    std::optional<WymianaZNadawca::Wynik> wynik;

    QByteArray Tekst() const;
    // The claim the bytes hold; a failure (kNieZapisWysylki, kUrwane) when they hold no whole claim.
    static Rezultat<TrescZajecia> Czytaj(const QByteArray &tresc);
};
