#pragma once

#include "common/Rezultat.h"
#include "data/ZmianaWiersza.h"

#include <QString>

#include <functional>
#include <utility>

class QWidget;

// What "Zapisz" of an editor of one row does when another program changed or deleted the row since
// the editor read it: the user is asked, and the answer is carried out. Every editor comes here the
// one way: Zapisz with its logic, then Zakoncz in its window.
namespace ZapisEdytora {

// How the editor goes on: closes after a save, shows the stored row it reloaded, or stays open with
// everything typed.
enum class Koniec { Zapisany, Wczytany, Otwarty };

namespace detail {

// The editor's steps for the answers.
struct Kroki {
    QString nieZapisano;                                     // what was not saved, above every message
    std::function<Rezultat<ZmianaWiersza>()> nadpisz;        // "Tak": what was typed over the change
    std::function<Rezultat<bool>()> wczytajZapisany;         // "Nie": the stored row; false when it is gone
    std::function<Rezultat<ZmianaWiersza>()> zapiszJakoNowy; // "Tak" to a deleted row; empty: no new rows
    std::function<QString()> uwaga; // what the question about a change adds at its end; empty: nothing
};

// From the outcome of the save: a change meanwhile asks "Tak" (overwrite), "Nie" (reload the stored
// row) or "Anuluj" (default, so Enter neither overwrites nor throws away what was typed: back to
// typing); a deletion asks whether to save as a new row ("Nie" by default: stay), or only says so
// where the list takes no new rows. A failure of the save or of a step is given back.
[[nodiscard]] Rezultat<Koniec> Rozstrzygnij(QWidget *okno, Rezultat<ZmianaWiersza> zmiana, const Kroki &kroki);

template <typename Logika>
Kroki kroki(Logika &logika)
{
    Kroki k{logika.NieZapisano(),
            [&logika] { return logika.Nadpisz(); },
            [&logika] { return logika.WczytajZapisany(); },
            {},
            {}};
    // A logic whose caller decides whether its list takes new rows says so at run time.
    if constexpr (requires { logika.JakoNowyDozwolony(); }) {
        if (!logika.JakoNowyDozwolony())
            return k;
    }
    if constexpr (requires { logika.ZapiszJakoNowy(); })
        k.zapiszJakoNowy = [&logika] { return logika.ZapiszJakoNowy(); };
    return k;
}

} // namespace detail

// "Zapisz" of an editor whose logic offers NieZapisano, Nadpisz, WczytajZapisany ("Nie": the row as
// stored now into the logic; false when it is gone) and, where its list takes new rows,
// ZapiszJakoNowy: zmiana is the outcome of the logic's own first save, resolved with the user.
template <typename Logika>
[[nodiscard]] Rezultat<Koniec> Zapisz(QWidget *okno, Logika &logika, Rezultat<ZmianaWiersza> zmiana)
{
    return detail::Rozstrzygnij(okno, std::move(zmiana), detail::kroki(logika));
}

// The same where the question about a change meanwhile ends with what uwaga says of the row as
// stored now (nothing when it gives an empty text), asked anew at every question.
template <typename Logika>
[[nodiscard]] Rezultat<Koniec> Zapisz(QWidget *okno, Logika &logika, Rezultat<ZmianaWiersza> zmiana,
                                      std::function<QString()> uwaga)
{
    detail::Kroki kroki = detail::kroki(logika);
    kroki.uwaga = std::move(uwaga);
    return detail::Rozstrzygnij(okno, std::move(zmiana), kroki);
}

// The same where the logic's Zapisz gives just the outcome.
template <typename Logika>
[[nodiscard]] Rezultat<Koniec> Zapisz(QWidget *okno, Logika &logika)
{
    return Zapisz(okno, logika, logika.Zapisz());
}

// The end of "Zapisz" in the window: the reloaded row is shown with pokazWczytany, a failure told
// with pokazBlad (the dialog service's message of its kind). True once saved: the window may close;
// otherwise it stays open.
[[nodiscard]] bool Zakoncz(QWidget *okno, const Rezultat<Koniec> &koniec, const std::function<void()> &pokazWczytany,
                           void (*pokazBlad)(QWidget *, const QString &, const QString &));

} // namespace ZapisEdytora
