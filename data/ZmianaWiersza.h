#pragma once

#include "common/Rezultat.h"
#include "data/Transakcja.h"

#include <QString>

#include <optional>

class Polaczenie;

// How the save of a row an editor loaded ended. The data file may be open in another program that
// changed or deleted the row after the editor read it: such a save changes nothing, so the editor
// can keep what was typed and ask what to do.
enum class ZmianaWiersza { Zapisana, ZmienionaWMiedzyczasie, UsunietaWMiedzyczasie };

// Writes the row only while it reads as it did when the editor loaded it. Within one transaction
// (BEGIN IMMEDIATE, so no other program writes between the read and the write) the row is read
// again: none → deleted meanwhile; another value than `wczytany` → changed meanwhile; otherwise
// `zapisz` runs and the transaction is committed. Without `wczytany` (the user chose to overwrite)
// only a deleted row stops the write.
//
//   czytaj: () -> Rezultat<std::optional<Rekord>>   the row as stored now
//   zapisz: () -> Rezultat<>                        the UPDATE of the row
template <typename Rekord, typename Czytaj, typename Zapisz>
Rezultat<ZmianaWiersza>
ZapiszJesliNiezmieniony(Polaczenie &polaczenie, const std::optional<Rekord> &wczytany, Czytaj czytaj, Zapisz zapisz)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(polaczenie);
    if (!t)
        return t.niepowodzenie();
    const Rezultat<std::optional<Rekord>> teraz = czytaj();
    if (!teraz)
        return teraz.niepowodzenie();
    if (!teraz->has_value())
        return ZmianaWiersza::UsunietaWMiedzyczasie;
    if (wczytany && !(**teraz == *wczytany))
        return ZmianaWiersza::ZmienionaWMiedzyczasie;
    if (const Rezultat<> zapis = zapisz(); !zapis)
        return zapis.niepowodzenie();
    if (const Rezultat<> zatwierdzona = t->zatwierdz(); !zatwierdzona)
        return zatwierdzona.niepowodzenie();
    return ZmianaWiersza::Zapisana;
}

// The question when another program changed the row meanwhile, what was not saved above it. Asked
// with "Tak" (overwrite: save what was typed over the other program's change), "Nie" (default:
// load the stored row into the editor) and "Anuluj" (back to the typed values, nothing saved).
inline QString PytanieOZmianieWMiedzyczasie(const QString &coNieZapisano)
{
    return coNieZapisano
           + QStringLiteral("\r\n\r\nInny program zmienił ten rekord, odkąd otwarto to okno.\r\n\r\n"
                            "Tak - zapisz wpisane dane, zastępując zmiany innego programu.\r\n"
                            "Nie - wczytaj zapisany rekord (wpisane zmiany zostaną utracone).\r\n"
                            "Anuluj - wróć do edycji bez zapisywania.");
}

// The message when another program deleted the row meanwhile. Where the list takes new rows it is a
// question: "Tak" saves what was typed as a new row, "Nie" (default) keeps the editor open as typed.
inline QString KomunikatUsunieciaWMiedzyczasie(const QString &coNieZapisano, bool moznaZapisacJakoNowy)
{
    const QString komunikat =
        coNieZapisano + QStringLiteral("\r\n\r\nInny program usunął ten rekord, odkąd otwarto to okno.");
    return moznaZapisacJakoNowy ? komunikat + QStringLiteral("\r\n\r\nCzy zapisać wpisane dane jako nowy rekord?")
                                : komunikat;
}
