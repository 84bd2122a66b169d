#pragma once

#include "common/Rezultat.h"
#include "common/ZPowodem.h"
#include "data/StanWiersza.h"
#include "data/Transakcja.h"

#include <QString>

#include <optional>

class Polaczenie;

// How the save of a row an editor loaded ended. The data file may be open in another program that
// changed or deleted the row after the editor read it: such a save changes nothing, so the editor
// can keep what was typed and ask what to do.
enum class ZmianaWiersza { Zapisana, ZmienionaWMiedzyczasie, UsunietaWMiedzyczasie };

// The one way a row read before is written, within one transaction (BEGIN IMMEDIATE, so no other
// program writes between the read and the write): the row's columns as stored now (StanWiersza)
// are none → deleted meanwhile; unlike their state as the editor loaded it (`wczytany`) → changed
// meanwhile; otherwise `zapisz` (the UPDATE, () -> Rezultat<>) runs and the transaction is
// committed. Without `wczytany` (the user chose to overwrite) only a deleted row stops the write.
// poZapisie, when given, takes the state as written, for the next save to compare with.
template <typename Zapisz>
Rezultat<ZmianaWiersza> ZapiszJesliNiezmieniony(Polaczenie &polaczenie, const WierszTabeli &wiersz,
                                                const std::optional<StanWiersza> &wczytany, Zapisz zapisz,
                                                StanWiersza *poZapisie = nullptr)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(polaczenie);
    if (!t)
        return t.niepowodzenie();
    const Rezultat<std::optional<StanWiersza>> teraz = StanWiersza::Czytaj(polaczenie, wiersz);
    if (!teraz)
        return teraz.niepowodzenie();
    if (!teraz->has_value())
        return ZmianaWiersza::UsunietaWMiedzyczasie;
    if (wczytany && !(**teraz == *wczytany))
        return ZmianaWiersza::ZmienionaWMiedzyczasie;
    if (const Rezultat<> zapis = zapisz(); !zapis)
        return zapis.niepowodzenie();
    if (poZapisie) {
        const Rezultat<std::optional<StanWiersza>> zapisany = StanWiersza::Czytaj(polaczenie, wiersz);
        if (!zapisany)
            return zapisany.niepowodzenie();
        if (zapisany->has_value())
            *poZapisie = **zapisany;
    }
    if (const Rezultat<> zatwierdzona = t->zatwierdz(); !zatwierdzona)
        return zatwierdzona.niepowodzenie();
    return ZmianaWiersza::Zapisana;
}

// The state of a row just added, for the editor's next save to compare with: Zapisana with stan
// filled, UsunietaWMiedzyczasie when another program deleted it already.
[[nodiscard]] inline Rezultat<ZmianaWiersza> StanNowego(const Polaczenie &polaczenie, const WierszTabeli &wiersz,
                                                        StanWiersza &stan)
{
    const Rezultat<std::optional<StanWiersza>> teraz = StanWiersza::Czytaj(polaczenie, wiersz);
    if (!teraz)
        return teraz.niepowodzenie();
    if (!teraz->has_value())
        return ZmianaWiersza::UsunietaWMiedzyczasie;
    stan = **teraz;
    return ZmianaWiersza::Zapisana;
}

// The question when another program changed the row meanwhile, what was not saved above it. Asked
// with "Tak" (overwrite: save what was typed over the other program's change), "Nie" (load the
// stored row into the editor) and "Anuluj" (default: back to the typed values, nothing saved).
inline QString PytanieOZmianieWMiedzyczasie(const QString &coNieZapisano)
{
    return ZPowodem(coNieZapisano, QStringLiteral("Inny program zmienił ten rekord, odkąd otwarto to okno."))
           + QStringLiteral("\n\nTak - zapisz wpisane dane, zastępując zmiany innego programu.\r\n"
                            "Nie - wczytaj zapisany rekord (wpisane zmiany zostaną utracone).\r\n"
                            "Anuluj - wróć do edycji bez zapisywania.");
}

// What a write that asks nothing says of a row another program changed or deleted meanwhile: it
// was not written.
inline QString KomunikatZmianyWMiedzyczasie(const QString &coNieZapisano, ZmianaWiersza zmiana)
{
    return ZPowodem(coNieZapisano,
                    zmiana == ZmianaWiersza::UsunietaWMiedzyczasie
                        ? QStringLiteral("Inny program usunął ten rekord w międzyczasie.")
                        : QStringLiteral("Inny program zmienił ten rekord w międzyczasie."));
}

// The message when another program deleted the row meanwhile. Where the list takes new rows it is a
// question: "Tak" saves what was typed as a new row, "Nie" (default) keeps the editor open as typed.
inline QString KomunikatUsunieciaWMiedzyczasie(const QString &coNieZapisano, bool moznaZapisacJakoNowy)
{
    const QString komunikat =
        ZPowodem(coNieZapisano, QStringLiteral("Inny program usunął ten rekord, odkąd otwarto to okno."));
    return moznaZapisacJakoNowy ? komunikat + QStringLiteral("\n\nCzy zapisać wpisane dane jako nowy rekord?")
                                : komunikat;
}
