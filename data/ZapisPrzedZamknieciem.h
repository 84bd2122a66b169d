#pragma once

#include "common/Rezultat.h"
#include "data/ZmianaWiersza.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <utility>

// The outcome of a store that writes without reading the row first (a new row, a row no other
// program edits): stored, or the failure.
inline Rezultat<ZmianaWiersza> ZapisBezWarunku(const Rezultat<> &zapis)
{
    if (!zapis)
        return zapis.niepowodzenie();
    return ZmianaWiersza::Zapisana;
}

// How the caller's store is asked to keep what a window's "Zapisz" closes it with.
enum class SposobZapisu {
    // As the row the window was opened on (a new row when it was opened for one).
    JakWczytany,
    // As a new row, after another program deleted the one the window was opened on.
    JakoNowy,
};

// The store of what a window stores when "Zapisz" closes it: the caller keeps the row, hands its
// store to the window's entry point, and the window's logic runs it before the window closes. A
// failure is the message to show; a row another program changed or deleted meanwhile is not
// written either. Either way the window stays open with everything typed; its Nadpisz,
// WczytajZapisany and ZapiszJakoNowy are the steps ZapisEdytora::Zapisz then takes.
//
//   funkcja: (rekord, sposob) -> Rezultat<ZmianaWiersza>
//     On ZmienionaWMiedzyczasie it leaves in rekord the row as stored now, and compares the next
//     save with that row, so a save after the user chose to overwrite writes what was typed.
template <typename Rekord>
class ZapisPrzedZamknieciem
{
public:
    using Funkcja = std::function<Rezultat<ZmianaWiersza>(Rekord &rekord, SposobZapisu sposob)>;

    // coNieZapisano: what a refused save of an existing row names first; jakoNowy: the caller's
    // list takes the typed record as a new row once the one opened is gone.
    explicit ZapisPrzedZamknieciem(Funkcja funkcja, QString coNieZapisano = QString(), bool jakoNowy = false)
        : funkcja_(std::move(funkcja))
        , coNieZapisano_(std::move(coNieZapisano))
        , jakoNowy_(jakoNowy)
    {
        if (!funkcja_)
            qFatal("A window opened without the store of what it saves");
    }

    const QString &NieZapisano() const { return coNieZapisano_; }
    bool JakoNowyDozwolony() const { return jakoNowy_; }

    // What was typed, as the row the window was opened on. After "Anuluj" to a change meanwhile the
    // store compares with the other program's row already, so it would write over it unasked: the
    // change is told again instead, until the user overwrites it or loads it.
    [[nodiscard]] Rezultat<ZmianaWiersza> Zapisz(const Rekord &wpisany)
    {
        wpisany_ = wpisany;
        if (zmianaBezOdpowiedzi_)
            return ZmianaWiersza::ZmienionaWMiedzyczasie;
        return uruchom(SposobZapisu::JakWczytany);
    }
    // What was typed again, over the change another program made meanwhile.
    [[nodiscard]] Rezultat<ZmianaWiersza> Nadpisz() { return uruchom(SposobZapisu::JakWczytany); }
    // What was typed as a new row, the one opened having been deleted meanwhile.
    [[nodiscard]] Rezultat<ZmianaWiersza> ZapiszJakoNowy() { return uruchom(SposobZapisu::JakoNowy); }
    // After another program changed the row: the store left it as stored now in Zapisany(), for the
    // window to show.
    [[nodiscard]] Rezultat<bool> WczytajZapisany()
    {
        zmianaBezOdpowiedzi_ = false;
        return Rezultat<bool>(true);
    }

    // The record as the store left it: after Zapisana as stored (with the key a new row was given),
    // after ZmienionaWMiedzyczasie as another program stored it.
    const Rekord &Zapisany() const { return zapisany_; }

private:
    Rezultat<ZmianaWiersza> uruchom(SposobZapisu sposob)
    {
        zapisany_ = wpisany_;
        Rezultat<ZmianaWiersza> zmiana = funkcja_(zapisany_, sposob);
        zmianaBezOdpowiedzi_ = zmiana && *zmiana == ZmianaWiersza::ZmienionaWMiedzyczasie;
        return zmiana;
    }

    Funkcja funkcja_;
    QString coNieZapisano_;
    bool jakoNowy_;
    Rekord wpisany_{};
    Rekord zapisany_{};
    bool zmianaBezOdpowiedzi_ = false; // the last store met a change the user has not answered yet
};
