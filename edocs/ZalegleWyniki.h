#pragma once

#include "data/Konfiguracja.h"

#include <QString>

#include <functional>

class TDataModuleFak;

// What runs left behind in the exchange folder when their result was not stored at once: Kardelo ended
// while the sender ran, the data file was locked when the keys came, or another run had claimed the row.
// Each such run's claim (ZajecieWierszy on disk) names its rows; once no live run holds it, its result
// (kept with the claim, or the sender's result file) is stored over the rows that still hold the claim,
// the rows of a run that sent nothing for sure are given back, those of an unknown result stay marked,
// and the request, result and claim files go. Runs at start, when a list is shown, and before any
// question about sending again.
class ZalegleWyniki
{
public:
    static const QString kZapisanoWysylke;
    static const QString kZapisanoAnulowanie;
    static const QString kNieZapisano;
    static const QString kNieczytelnyWynik;
    static const QString kOdpowiedzNieznanegoWyniku;

    // Stores what it can and tells it; true when a row changed.
    static bool Dokoncz(TDataModuleFak &dm, const Konfiguracja::SekcjaFoldery &foldery,
                        const std::function<void(const QString &tekst)> &komunikat);
};
