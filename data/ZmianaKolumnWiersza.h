#pragma once

#include "data/ZmianaWiersza.h"

#include <QVariantList>

#include <optional>

// ZapiszJesliNiezmieniony for a record that holds more than its editor writes: the row counts as
// changed only when one of the columns the editor writes differs, so a column it leaves alone (the
// default flag of a provider, an EAN a recipe keeps) may change meanwhile without a question.
//
//   kolumny: (const Rekord &) -> QVariantList       the values the editor's UPDATE binds
//   czytaj:  () -> Rezultat<std::optional<Rekord>>  the row as stored now
//   zapisz:  () -> Rezultat<>                       the UPDATE of the row
template <typename Rekord, typename Kolumny, typename Czytaj, typename Zapisz>
Rezultat<ZmianaWiersza> ZapiszJesliKolumnyNiezmienione(Polaczenie &polaczenie, const std::optional<Rekord> &wczytany,
                                                       Kolumny kolumny, Czytaj czytaj, Zapisz zapisz)
{
    std::optional<QVariantList> wczytane;
    if (wczytany)
        wczytane = kolumny(*wczytany);
    const auto czytajKolumny = [&]() -> Rezultat<std::optional<QVariantList>> {
        const Rezultat<std::optional<Rekord>> teraz = czytaj();
        if (!teraz)
            return teraz.niepowodzenie();
        if (!teraz->has_value())
            return std::optional<QVariantList>();
        return std::optional<QVariantList>(kolumny(**teraz));
    };
    return ZapiszJesliNiezmieniony(polaczenie, wczytane, czytajKolumny, zapisz);
}
