#pragma once

#include "common/Rezultat.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "edocs/WymianaZNadawca.h"

#include <QList>
#include <QString>

class TDataModuleFak;

// The rows of one exchange with the platform (a send or a cancellation), claimed before the sender starts
// so that another program on the same data file neither sends nor cancels them at the same time. The
// claim stands until the result is definite: a run that sent nothing for sure gives the rows back as they
// were read; any other leaves them marked (the list shows the send or the cancellation as uncertain)
// until keys or a cancellation are stored over the mark.
class ZajecieWierszy
{
public:
    using Rodzaj = NiepewneWysylkiWBazie::Zajecie;

    // Put after what was not done when the rows could not be given back.
    static const QString kNieZwolniono;

    ZajecieWierszy(TDataModuleFak &dm, Rodzaj rodzaj);

    // A row to claim with its marked column (a send: the key; a cancellation: the status) as read.
    void Dodaj(int ider, const QString &odczytana);
    // Claims every row added in one transaction. False when another program sent, claimed, changed or
    // deleted one of them meanwhile (none is claimed then); a failure gives the database's reason.
    Rezultat<bool> Zajmij();

    // Whether a finished exchange certainly sent nothing: no final result of a run whose post never
    // began, or an error result other than a connection broken after the post.
    static bool NicNieWyslano(const Rezultat<WymianaZNadawca::Wynik> &wynik, const WymianaZNadawca &wymiana);
    // After the exchange: gives the rows back when nothing was sent. What to tell when they could not be
    // given back (they stay marked), else empty.
    QString PoWymianie(const Rezultat<WymianaZNadawca::Wynik> &wynik, const WymianaZNadawca &wymiana);

private:
    TDataModuleFak &dm_;
    Rodzaj rodzaj_;
    QList<NiepewneWysylkiWBazie::ZajetyWiersz> wiersze_;
};
