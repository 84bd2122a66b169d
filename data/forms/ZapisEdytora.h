#pragma once

#include "common/Rezultat.h"
#include "data/ZmianaWiersza.h"

#include <QString>

#include <functional>

class QDialog;
class QWidget;

// What "Zapisz" of an editor of one row does when another program changed or deleted the row since
// the editor read it: the user is asked, and the answer is carried out.
namespace ZapisEdytora {

// How the editor goes on: closes after a save, shows the stored row it reloaded, or stays open with
// everything typed.
enum class Koniec { Zapisany, Wczytany, Otwarty };

// The editor's steps for the answers.
struct Kroki {
    QString nieZapisano;                                     // what was not saved, above every message
    std::function<Rezultat<ZmianaWiersza>()> nadpisz;        // "Tak": what was typed over the change
    std::function<Rezultat<bool>()> wczytajZapisany;         // "Nie": the stored row; false when it is gone
    std::function<Rezultat<ZmianaWiersza>()> zapiszJakoNowy; // "Tak" to a deleted row; empty: no new rows
};

// From the outcome of the save: a change meanwhile asks "Tak" (overwrite), "Nie" (reload the stored
// row) or "Anuluj" (default, so Enter neither overwrites nor throws away what was typed: back to
// typing); a deletion asks whether to save as a new row ("Nie"
// by default: stay), or only says so where the list takes no new rows. A failure of the save or of a
// step is given back for the editor to show.
[[nodiscard]] Rezultat<Koniec> Rozstrzygnij(QWidget *okno, Rezultat<ZmianaWiersza> zmiana, const Kroki &kroki);

// The steps of an editor's logic that offers Nadpisz, WczytajZapisany and NieZapisano, and
// ZapiszJakoNowy where its list takes new rows.
template <typename Logika>
Kroki KrokiLogiki(Logika &logika)
{
    Kroki kroki{Logika::NieZapisano(),
                [&logika] { return logika.Nadpisz(); },
                [&logika] { return logika.WczytajZapisany(); },
                {}};
    if constexpr (requires { logika.ZapiszJakoNowy(); })
        kroki.zapiszJakoNowy = [&logika] { return logika.ZapiszJakoNowy(); };
    return kroki;
}

// "Zapisz" of such a logic whose Zapisz gives the outcome, resolved with the user.
template <typename Logika>
[[nodiscard]] Rezultat<Koniec> Zapisz(QWidget *okno, Logika &logika)
{
    return Rozstrzygnij(okno, logika.Zapisz(), KrokiLogiki(logika));
}

// The end of "Zapisz" in the window: it closes once saved, shows the reloaded row with
// pokazWczytany, or tells the failure with pokazBlad (the dialog service's message of its kind).
void Zakoncz(QDialog *okno, const Rezultat<Koniec> &koniec, const std::function<void()> &pokazWczytany,
             void (*pokazBlad)(QWidget *, const QString &, const QString &));

} // namespace ZapisEdytora
