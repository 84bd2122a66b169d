#pragma once

#include "common/Rezultat.h"
#include "data/ESkierowaniaWBazie.h"
#include "data/LinieEReceptWBazie.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>

class TDataModuleFak;

// The claim of a row that an exchange with the platform works on, which is also the mark of one that may
// have been taken. Another program may have the same data file open: before the sender starts, the rows
// are claimed by an update that takes each only while it reads as it was read, and the claim stands until
// the result is definite (keys stored, or nothing sent for sure), so a program killed meanwhile leaves its
// rows marked, never plain. The columns are those every release reads:
// - a send marks the key column of the unsent row (erecepty3.kluczPakiet, eskierowania.klucz), which only
//   a successful send fills and nothing reads while the row is unsent; edits keep it, copies start
//   without it, and the send that succeeds writes the real key over it;
// - a cancellation marks the status of the sent row, so its keys stay where they are.
namespace NiepewneWysylkiWBazie {

inline const QString kZnacznik = QStringLiteral("WYSYLKA_NIEPEWNA");
// The status of a sent row while its cancellation runs, and after one whose result is not known.
inline const QString kAnulowanieNiepewne = QStringLiteral("Anulowanie niepewne");

enum class Zajecie { WysylkaLinii, WysylkaSkierowania, AnulowanieLinii, AnulowanieSkierowania };

// One claimed row: its marked column as read, and as the claim wrote it.
struct ZajetyWiersz {
    int ider = -1;
    QString odczytana;
    QString zajeta;
};

// The value a claim of the run named `przebieg` writes over the one read: the mark and the run's name,
// so that no two runs ever write the same value, and a row tells which run holds it. A row marked by an
// earlier version (the mark alone, or with a random suffix) still reads as marked.
QString WartoscZajecia(Zajecie zajecie, const QString &przebieg);
// The run's name a claim value carries; empty for an earlier version's mark, which names no run.
QString PrzebiegOznaczenia(const QString &oznaczenie);

// A run that claims rows holds a lock beside the data file (BlokadaPrzyBazie, named after the run) from before its first
// mark to its end, and its sender holds it with it, so every program on the data file sees the run live, whatever its
// exchange folder. The lock's file stays while the run's claim is not settled: its run was killed, or left what it
// could not store to the pickup of its own exchange folder, which removes the file before the claim.
inline const QString kPoczatekBlokadyPrzebiegu = QStringLiteral("wysylka-");
QString NazwaBlokadyPrzebiegu(const QString &przebieg);
enum class StanPrzebiegu {
    Zakonczony,  // no lock file: its claim is settled (or it never claimed a row)
    Trwa,        // a live program holds the lock
    Nieodebrany, // the lock is free: its claim waits in its exchange folder for a pickup
};
// Fails when the lock cannot be tested (no rights, no regular file under its name), with why and what to check: such a
// run is taken as live.
Rezultat<StanPrzebiegu> SprawdzPrzebieg(const TDataModuleFak &dm, const QString &przebieg);
// Removes the lock files of runs that nobody holds and whose run no row's mark names (a run killed between its lock
// and its first mark, or whose settlement removed its rows' marks but not its lock file), but those of the runs
// zostaw names (whose claims their settlement takes care of). What could not be removed, each named with the system's
// reason.
Rezultat<QStringList> UsunPorzuconeBlokadyPrzebiegow(TDataModuleFak &dm,
                                                     const std::function<bool(const QUuid &przebieg)> &zostaw = {});
// Every claim value the rows carry, of both tables: the marks of the runs whose claims may stand.
Rezultat<QSet<QString>> Oznaczenia(TDataModuleFak &dm);

// Claims the rows for the run named `przebieg` in one transaction, filling each one's `zajeta`: a send
// takes an unsent row whose key reads as `odczytana`, a cancellation a row whose status does, each only
// under a profile that still exists. Gives the ids of the rows that did not read so (another program sent,
// claimed, changed or deleted them meanwhile, or deleted their profile); then none is claimed.
Rezultat<QList<int>> Zajmij(TDataModuleFak &dm, Zajecie zajecie, const QString &przebieg, QList<ZajetyWiersz> &wiersze);
// Whether one of the rows lies under a profile that is gone: what refused their claim.
Rezultat<bool> BezProfilu(TDataModuleFak &dm, Zajecie zajecie, const QList<int> &idery);
// After a run that sent nothing: each row as it was read again, where it still holds this claim.
Rezultat<> Zwolnij(TDataModuleFak &dm, Zajecie zajecie, const QList<ZajetyWiersz> &wiersze);

// Adds the number of the document a send went out as to the row it claimed (erecepty3.idrecepty,
// eskierowania.numer, which a successful send overwrites), while the row is unsent and holds that claim:
// a possibly-taken row names the documents to check in P1. A number already there is not repeated.
Rezultat<> DopiszNumer(TDataModuleFak &dm, Zajecie zajecie, const ZajetyWiersz &wiersz, const QString &numer);

// An unsent row whose last send may have been taken: its status and the content of its key column.
bool Niepewna(const QString &status, const QString &klucz);
bool Niepewna(const WierszERecepty &wiersz);
bool Niepewna(const WierszSkierowania &wiersz);
// A sent row whose cancellation runs or may have been taken.
bool AnulowanieNiepewne(const QString &status);

// A line or referral that a run claimed: one being sent or cancelled now, or left possibly taken.
struct OznaczonyWiersz {
    bool skierowanie = false;
    int ider = -1;
    QString nazwa;
    QString numer; // the numbers of the documents it went out as, or its number once sent
    bool anulowanie = false;
    QString oznaczenie; // the marked column: the key of an unsent row, the status of a sent one
    QString pacjent;    // the patient's surname and first name
};
// Every such row of the patient, lines first, each table in the order of its rows.
Rezultat<QList<OznaczonyWiersz>> OznaczonePacjenta(TDataModuleFak &dm, int idp);
// Every such row of the profile, in the same order.
Rezultat<QList<OznaczonyWiersz>> OznaczoneProfilu(TDataModuleFak &dm, int idProfilu);

enum class Wlasciciel { Pacjent, Profil };
// A delete's re-check inside its own write transaction: whether every marked row of the patient or the profile
// carries one of the marks its question named (no run claimed one of them since).
Rezultat<bool> TylkoOznaczenia(TDataModuleFak &dm, Wlasciciel wlasciciel, int id, const QSet<QString> &oznaczenia);

} // namespace NiepewneWysylkiWBazie
