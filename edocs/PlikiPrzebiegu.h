#pragma once

#include "common/Rezultat.h"

#include <QString>

// The files one run leaves in the exchange folder, what each state of them proves, and the one order in which
// they go. Every conclusion drawn from the folder rests on that order, so both are kept here, side by side.
//
// - The request <name>.txt: Kardelo writes it before the sender starts and removes it as soon as the sender
//   has ended, before anything is done with the result.
// - The result <name>.out: the sender writes its "INIT" placeholder before anything, marks it "Wysylanie=Tak"
//   on disk before its first byte goes out, and never removes it after that; only its final result replaces
//   it. Without the mark, it removes the placeholder only when it sent nothing.
// - The raw answer <name>_odpP1.txt: the sender writes it once the platform answered.
// - The claim <name>.zajecie (ZajecieWierszy), under its lock <name>.zajecie.lock: written before any row is
//   marked, it goes last, once every row it names is settled.
// - The result not stored <name>_wynikNiezapisany.txt: a success some row could not take (another run holds it, or
//   it was deleted), kept for good once a message names it; no clean-up takes it.
//
// A clean-up removes the request first and stops when it cannot: the result and the raw answer never go while
// the request stands. The result goes last, so a raw answer found without it is one a clean-up kept and named.
// Hence a claim whose request still stands with neither a result nor a raw answer beside it belongs to a run
// whose sender wrote nothing, as does a claim that still says its sender had not started: either way nothing
// reached the platform. A claim left with neither proves nothing: its run may have removed what it stored.
class PlikiPrzebiegu
{
public:
    static QString SciezkaWyniku(const QString &sciezkaZapytania);
    static QString SciezkaOdpowiedzi(const QString &sciezkaZapytania);
    // Every request a run writes is under a lock of its own (the request's path and ".lock", a BlokadaPliku),
    // taken before the request is written and held while its run lives, so a request whose lock no live program
    // holds was left by a run that was killed.
    static QString SciezkaBlokadyZapytania(const QString &sciezkaZapytania);
    // The lock a claim's run holds for as long as it lives.
    static QString SciezkaBlokadyZajecia(const QString &plikZajecia);
    // Where a result the sender did not rename is kept, beside the raw answer
    // (WymianaZNadawca::ZachowajNiedokonczonyWynik).
    static QString SciezkaNiedokonczonegoWyniku(const QString &sciezkaZapytania);
    // Where a success that some row could not take is kept for good, in the claim's own format
    // (ZajecieWierszy::ZachowajNiezapisany), beside the raw answer.
    static QString SciezkaNiezapisanegoWyniku(const QString &sciezkaZapytania);

    // A claim left without its result (przedNadawca: it says its sender had not started): whether nothing of its
    // run can have reached the platform, so its rows go back as they were read.
    static bool NicNieWyslano(const QString &sciezkaZapytania, bool przedNadawca);

    // The clean-ups, each in the order above. A request that cannot be removed stops the clean-up there: its
    // failure names it, and the rest stays for the next pickup. Any other file that cannot go is named in the
    // failure (kNieUsunietoPliku, with the system's reason), and the others go all the same.
    static Rezultat<> Sprzataj(const QString &sciezkaZapytania);
    // The same, but the raw answer stays.
    static Rezultat<> SprzatajZostawiajacOdpowiedz(const QString &sciezkaZapytania);
    // The request only: the result and the raw answer stay.
    static Rezultat<> SprzatajZostawiajacWynik(const QString &sciezkaZapytania);

    // Deletes one file of the exchange folder; one that is not there is gone already. A failure names the file
    // (kNieUsunietoPliku) with the system's reason why it could not be deleted.
    static Rezultat<> UsunPlik(const QString &sciezka);
    // An exchange file that could not be removed (%1: its full path); the system's reason goes under it.
    static const QString kNieUsunietoPliku;
    // Whether anything stands under the name in the exchange folder, a link (also one that leads nowhere) or a FIFO
    // too; nothing is followed.
    static bool JestPodNazwa(const QString &sciezka);
};
