#pragma once

#include "sender/RezerwaMiejsca.h"

#include "common/KluczeWysylki.h"
#include "common/Rezultat.h"

#include <QByteArray>
#include <QString>

struct WynikWymiany;

// The result file of one client run, written so that a send the platform answered always leaves it: the
// "INIT" placeholder before anything is sent, room for the result held before the post, the placeholder
// marked "Wysylanie=Tak" on disk once connected, right before the request goes out, the result with its
// keys as soon as the answer is read (before any copy can take the folder's room), and the final result,
// with the copies that could not be kept, at the end. A marked placeholder goes only by a later result
// taking its name.
class ZapisWyniku
{
public:
    // The short form of a result file takes at most this (PlikiWyniku::trescZwiezla); the room held is
    // twice as much, for the result after the answer and for the final one.
    static constexpr qsizetype kRozmiarZwiezly = 4096;
    // StatusInfo of a send refused because that room could not be held.
    static const QString kBrakMiejsca;
    // StatusInfo of a result written in its short form (on a failure, after the failure's own text), with
    // why the whole did not fit under it and, when it was kept, where the raw answer is (kOdpowiedzWPliku).
    static const QString kSkroconyWynik;
    static const QString kOdpowiedzWPliku;

    explicit ZapisWyniku(const QString &wersja);

    // The request whose result this is, and whether it came as UTF-8 (so does its result).
    void ustawCel(const QString &sciezkaZapytania, bool utf8);

    // Before anything is sent: the reserves and temporaries that ended runs left in the folder go, then the
    // result as it stands (so far "INIT") is written over any stale one. Fails when the folder takes no file.
    Rezultat<> zapiszZastepczy(const WynikWymiany &wynik);
    // Before the post: holds the room of two short results. Fails, holding nothing, when it cannot be had:
    // then nothing may be sent.
    Rezultat<> zarezerwuj();
    // Once connected, right before the request goes out: writes the result as it stands ("INIT") marked
    // "Wysylanie=Tak", on disk. Fails, giving the room back, when it cannot: then nothing may be sent. It may
    // run on the transfer's thread while the run waits for the post.
    Rezultat<> oznacz(const WynikWymiany &wynik);
    // The answer read, before any copy: the result with its keys, in half of the room held.
    Rezultat<> zapiszPoOdpowiedzi(const WynikWymiany &wynik);
    // The raw answer is on disk: a short result names it, as the platform's whole text is there.
    void zachowanoOdpowiedz() { m_odpowiedzZachowana = true; }
    // The end of the run: the rest of the room goes and the final result is written, in its short form
    // when the whole does not fit. When it cannot be written after the post began, the marked placeholder
    // (or the result written after the answer) stays and the failure ends with the keys line; before the
    // post no result of this run stays.
    Rezultat<> zapiszKoncowy(const WynikWymiany &wynik);

    // The keys of an accepted send, prescription keys under their document's number.
    static KluczeWysylki klucze(const WynikWymiany &wynik);

private:
    enum class Stan { Brak, Zastepczy, Oznaczony, ZOdpowiedzia };

    Rezultat<> zapisz(const WynikWymiany &wynik);
    WynikWymiany doZapisu(const WynikWymiany &wynik) const;
    WynikWymiany skrocony(const WynikWymiany &wynik, const QString &powod) const;
    QString sciezkaWyniku() const;

    QString m_wersja;
    QString m_sciezkaZapytania;
    bool m_utf8 = false;
    bool m_odpowiedzZachowana = false;
    QByteArray m_calyNaDysku; // the whole result this writer last put on disk
    Stan m_stan = Stan::Brak;
    RezerwaMiejsca m_rezerwa;
};
