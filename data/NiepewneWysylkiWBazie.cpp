/*
 * Marks e-prescription lines and e-referrals as claimed by one run of a send or a cancellation, so
 * that another run does not act on the same row and an uncertain outcome stays visible. A send
 * claim is written into the key column of an unsent row, and a cancellation claim into its status.
 * Both are a marker, a colon and the run's UUID, and whether the run is alive is read from a
 * database lock named after that UUID. Zajmij claims rows in one transaction, DopiszNumer records
 * document numbers under a claim, and Zwolnij restores the values read. The readers find marked
 * rows, and UsunPorzuconeBlokadyPrzebiegow removes the locks of runs whose marks are gone.
 */
#include "data/NiepewneWysylkiWBazie.h"

#include "data/BlokadaPrzyBazie.h"
#include "data/ProfilDokumentu.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"

#include <QUuid>

#include <algorithm>
#include <optional>

namespace {

using NiepewneWysylkiWBazie::Zajecie;

bool wysylka(Zajecie zajecie)
{
    return zajecie == Zajecie::WysylkaLinii || zajecie == Zajecie::WysylkaSkierowania;
}

QString tabela(Zajecie zajecie)
{
    return zajecie == Zajecie::WysylkaLinii || zajecie == Zajecie::AnulowanieLinii ? QStringLiteral("erecepty3")
                                                                                   : QStringLiteral("eskierowania");
}

// Zajmij uses PodProfilem, so a row whose profile is gone is not claimed; Zwolnij uses Zawsze, so
// a claim is undone whatever became of the profile.
enum class Przestawienie { Zawsze, PodProfilem };

// Sets the marked column of the row from one value to another; false when it did not hold the first, or when a
// claim's row lies under a profile that is gone.
Rezultat<bool> przestaw(TDataModuleFak &dm, Zajecie zajecie, int ider, const QString &z, const QString &na,
                        Przestawienie warunek)
{
    QString sql;
    // A send writes its claim into the key only on a row with an empty status whose key still
    // equals z. A cancellation swaps the status itself, so z is the status that was read. Example:
    // claiming a line read with key "" binds {claim, ider, ""}, and the update hits no row once
    // another run has put its own claim there.
    switch (zajecie) {
    case Zajecie::WysylkaLinii:
        sql = QStringLiteral("update erecepty3 set kluczPakiet = ? where ider = ? and coalesce(status, '') = '' "
                             "and coalesce(kluczPakiet, '') = ?");
        break;
    case Zajecie::WysylkaSkierowania:
        sql = QStringLiteral("update eskierowania set klucz = ? where ider = ? and coalesce(status, '') = '' "
                             "and coalesce(klucz, '') = ?");
        break;
    case Zajecie::AnulowanieLinii:
        sql = QStringLiteral("update erecepty3 set status = ? where ider = ? and coalesce(status, '') = ?");
        break;
    case Zajecie::AnulowanieSkierowania:
        sql = QStringLiteral("update eskierowania set status = ? where ider = ? and coalesce(status, '') = ?");
        break;
    }
    // The profile test is joined with "and" after the column tests, so it only narrows which rows
    // may change.
    if (warunek == Przestawienie::PodProfilem)
        sql += QStringLiteral(" and ") + ProfilDokumentu::IstniejeProfilWiersza(tabela(zajecie));
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(sql, {na, ider, z}, false); !r)
        return r.niepowodzenie();
    // Zero changed rows means the row no longer matched; callers treat this as a lost row, not as
    // an error.
    return Rezultat<bool>(q.liczbaZmian() > 0);
}

using NiepewneWysylkiWBazie::Wlasciciel;

// The claimed rows of the patient's or the profile's lines and referrals.
Rezultat<QList<NiepewneWysylkiWBazie::OznaczonyWiersz>> oznaczone(TDataModuleFak &dm, Wlasciciel wlasciciel, int id)
{
    // The marks are told by the predicates of the namespace, not by a pattern: "_" is a wildcard of LIKE.
    const QString sql =
        QStringLiteral(
            "select 0 as skierowanie, e.ider as ider, e.nazwa, e.idrecepty as numer, coalesce(e.status, '') as "
            "status, coalesce(e.kluczPakiet, '') as klucz, p.nazwisko, p.imie from erecepty3 e left join D_PACJENT p "
            "on p.idp = e.id_pacjent where e.%1 = ? union all select 1, s.ider, s.nazwa, s.numer, coalesce(s.status, "
            "''), coalesce(s.klucz, ''), p.nazwisko, p.imie from eskierowania s left join D_PACJENT p on p.idp = "
            "s.id_pacjent where s.%1 = ? order by skierowanie, ider")
            .arg(wlasciciel == Wlasciciel::Pacjent ? QStringLiteral("id_pacjent") : QStringLiteral("id_profil"));
    // The same id is bound twice, once for each half of the union; lines come before referrals
    // (skierowanie 0, then 1), and each group is ordered by ider.
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(sql, {id, id}); !r)
        return r.niepowodzenie();
    QList<NiepewneWysylkiWBazie::OznaczonyWiersz> wiersze;
    for (; !q.eof(); q.next()) {
        const QString status = q.tekst(QStringLiteral("status"));
        const QString klucz = q.tekst(QStringLiteral("klucz"));
        // Filtering happens here rather than in SQL. A row is kept when its status starts with the
        // cancellation marker, or when its status is empty and its key starts with the send
        // marker. The claim kept is the status for a cancellation and the key otherwise.
        const bool anulowanie = NiepewneWysylkiWBazie::AnulowanieNiepewne(status);
        if (!anulowanie && !NiepewneWysylkiWBazie::Niepewna(status, klucz))
            continue;
        // Because of the left join, a patient missing from D_PACJENT gives empty name parts, which
        // trim to an empty string rather than a lone space.
        wiersze.append(
            {q.liczba(QStringLiteral("skierowanie"), 0) != 0,
             q.liczba(QStringLiteral("ider"), -1),
             q.tekst(QStringLiteral("nazwa")),
             q.tekst(QStringLiteral("numer")),
             anulowanie,
             anulowanie ? status : klucz,
             (q.tekst(QStringLiteral("nazwisko")) + QLatin1Char(' ') + q.tekst(QStringLiteral("imie"))).trimmed()});
    }
    return wiersze;
}

} // namespace

QString NiepewneWysylkiWBazie::WartoscZajecia(Zajecie zajecie, const QString &przebieg)
{
    // The marker tells a send from a cancellation, and the text after the colon names the run.
    return (wysylka(zajecie) ? kZnacznik : kAnulowanieNiepewne) + QLatin1Char(':') + przebieg;
}

QString NiepewneWysylkiWBazie::PrzebiegOznaczenia(const QString &oznaczenie)
{
    // Only the text after the first colon counts. No colon, or a suffix that is not a UUID, gives
    // an empty string, which matches no run.
    const qsizetype dwukropek = oznaczenie.indexOf(QLatin1Char(':'));
    if (dwukropek < 0)
        return QString();
    const QString przebieg = oznaczenie.sliced(dwukropek + 1);
    // An earlier version's random suffix is no run's name.
    return QUuid::fromString(przebieg).isNull() ? QString() : przebieg;
}

QString NiepewneWysylkiWBazie::NazwaBlokadyPrzebiegu(const QString &przebieg)
{
    // The run is normalised to a UUID without braces, so the same run written with or without
    // braces names the same lock.
    return kPoczatekBlokadyPrzebiegu + QUuid::fromString(przebieg).toString(QUuid::WithoutBraces);
}

Rezultat<NiepewneWysylkiWBazie::StanPrzebiegu> NiepewneWysylkiWBazie::SprawdzPrzebieg(const TDataModuleFak &dm,
                                                                                      const QString &przebieg)
{
    const BlokadaPrzyBazie::Sprawdzenie sprawdzenie = BlokadaPrzyBazie::Sprawdz(dm, NazwaBlokadyPrzebiegu(przebieg));
    // A held lock means the run is still going, a free lock means nobody holds it (Nieodebrany),
    // and no lock means the run ended. An unknown state returns the check's reason as a failure.
    switch (sprawdzenie.stan) {
    case BlokadaPrzyBazie::Stan::Trzymana:
        return StanPrzebiegu::Trwa;
    case BlokadaPrzyBazie::Stan::Wolna:
        return StanPrzebiegu::Nieodebrany;
    case BlokadaPrzyBazie::Stan::Brak:
        return StanPrzebiegu::Zakonczony;
    case BlokadaPrzyBazie::Stan::Nieznany:
        break;
    }
    return Rezultat<StanPrzebiegu>::Blad(sprawdzenie.powod);
}

Rezultat<QStringList>
NiepewneWysylkiWBazie::UsunPorzuconeBlokadyPrzebiegow(TDataModuleFak &dm,
                                                      const std::function<bool(const QUuid &przebieg)> &zostaw)
{
    // For each lock suffix, the callback answers true only for a valid run id that zostaw does not
    // keep and that no mark in the tables still names. A suffix that is not a UUID gives false
    // without reading the marks.
    return BlokadaPrzyBazie::UsunPorzucone(dm, kPoczatekBlokadyPrzebiegu, [&dm, &zostaw](const QString &reszta) {
        const QUuid przebieg = QUuid::fromString(reszta);
        if (!przebieg.isNull() && zostaw && zostaw(przebieg))
            return Rezultat<bool>(false);
        // Read once the lock was found free: a run marks its rows only while it holds its lock, so none comes after.
        const Rezultat<QSet<QString>> oznaczenia = przebieg.isNull() ? QSet<QString>() : Oznaczenia(dm);
        // A failed read of the marks is passed on as a failure rather than answered either way.
        if (!oznaczenia)
            return Rezultat<bool>(oznaczenia.niepowodzenie());
        return Rezultat<bool>(!przebieg.isNull()
                              && std::none_of(oznaczenia->cbegin(), oznaczenia->cend(), [&przebieg](const QString &o) {
                                     // Each mark is reduced to its run through PrzebiegOznaczenia,
                                     // so a mark in an older form, which names no run, never keeps
                                     // a lock alive.
                                     return QUuid::fromString(PrzebiegOznaczenia(o)) == przebieg;
                                 }));
    });
}

Rezultat<QSet<QString>> NiepewneWysylkiWBazie::Oznaczenia(TDataModuleFak &dm)
{
    // Compared by their beginning: "_" is a wildcard of LIKE.
    const QString sql = QStringLiteral(
        "select kluczPakiet as o from erecepty3 where coalesce(status, '') = '' and substr(kluczPakiet, 1, ?) = ? "
        "union select klucz from eskierowania where coalesce(status, '') = '' and substr(klucz, 1, ?) = ? "
        "union select status from erecepty3 where substr(status, 1, ?) = ? "
        "union select status from eskierowania where substr(status, 1, ?) = ?");
    Zapytanie q(&dm.ADOBaza);
    // Each marker is bound as its length and its text for substr(col, 1, n) = marker. Send marks
    // count only on rows with an empty status, while cancellation marks count wherever the status
    // starts with the marker. The union drops duplicates, so a run that claimed many rows appears
    // once.
    const int wysylka = int(kZnacznik.size());
    const int anulowanie = int(kAnulowanieNiepewne.size());
    if (Rezultat<> r = q.wykonaj(
            sql,
            {wysylka, kZnacznik, wysylka, kZnacznik, anulowanie, kAnulowanieNiepewne, anulowanie, kAnulowanieNiepewne});
        !r)
        return r.niepowodzenie();
    QSet<QString> oznaczenia;
    for (; !q.eof(); q.next())
        oznaczenia << q.tekst(QStringLiteral("o"));
    return oznaczenia;
}

Rezultat<QList<int>> NiepewneWysylkiWBazie::Zajmij(TDataModuleFak &dm, Zajecie zajecie, const QString &przebieg,
                                                   QList<ZajetyWiersz> &wiersze)
{
    // All claims share one transaction, so if any row is lost, none of the claims is kept.
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    if (!t)
        return t.niepowodzenie();
    QList<int> zajete;
    for (ZajetyWiersz &w : wiersze) {
        // The claim is stored on the row before the update, so the caller holds the value written,
        // which Zwolnij and DopiszNumer match later; it stays set even when the transaction is
        // undone.
        w.zajeta = WartoscZajecia(zajecie, przebieg);
        const Rezultat<bool> zajety = przestaw(dm, zajecie, w.ider, w.odczytana, w.zajeta, Przestawienie::PodProfilem);
        if (!zajety)
            return zajety.niepowodzenie();
        // The loop does not stop at a lost row, so every ider that was taken meanwhile or lies
        // under a removed profile is reported. An empty input commits nothing and returns an empty
        // list.
        if (!*zajety)
            zajete << w.ider;
    }
    // The transaction is undone when it goes out of scope uncommitted.
    if (!zajete.isEmpty())
        return zajete;
    // This is reached only when every row was claimed: an empty list after the commit means
    // success, while a non-empty list returned above means nothing was kept.
    if (Rezultat<> r = t->zatwierdz(); !r)
        return r.niepowodzenie();
    return zajete;
}

Rezultat<bool> NiepewneWysylkiWBazie::BezProfilu(TDataModuleFak &dm, Zajecie zajecie, const QList<int> &idery)
{
    // Returns true at the first ider whose row exists but whose profile does not. A row missing
    // entirely matches nothing and does not count, and an empty list gives false.
    for (const int ider : idery) {
        Zapytanie q(&dm.ADOBaza);
        const QString sql = QStringLiteral("select ider from %1 where ider = ? and not ").arg(tabela(zajecie))
                            + ProfilDokumentu::IstniejeProfilWiersza(tabela(zajecie));
        if (Rezultat<> r = q.wykonaj(sql, {ider}); !r)
            return r.niepowodzenie();
        if (!q.eof())
            return Rezultat<bool>(true);
    }
    return Rezultat<bool>(false);
}

Rezultat<> NiepewneWysylkiWBazie::Zwolnij(TDataModuleFak &dm, Zajecie zajecie, const QList<ZajetyWiersz> &wiersze)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    if (!t)
        return t.niepowodzenie();
    // Each restore is checked only for failure: a row that no longer holds w.zajeta is left as it
    // is.
    for (const ZajetyWiersz &w : wiersze) {
        // A row another program claimed or stored meanwhile is its own.
        if (const Rezultat<bool> r = przestaw(dm, zajecie, w.ider, w.zajeta, w.odczytana, Przestawienie::Zawsze); !r)
            return r.niepowodzenie();
    }
    // All restores are committed together; one failed statement above returns before the commit,
    // so none of them is kept.
    return t->zatwierdz();
}

Rezultat<> NiepewneWysylkiWBazie::DopiszNumer(TDataModuleFak &dm, Zajecie zajecie, const ZajetyWiersz &wiersz,
                                              const QString &numer)
{
    // Cancellations and blank numbers write nothing and report success.
    if (!wysylka(zajecie) || numer.trimmed().isEmpty())
        return {};
    const bool linia = zajecie == Zajecie::WysylkaLinii;
    const QString tabela = linia ? QStringLiteral("erecepty3") : QStringLiteral("eskierowania");
    const QString numery = linia ? QStringLiteral("idrecepty") : QStringLiteral("numer");
    const QString klucz = linia ? QStringLiteral("kluczPakiet") : QStringLiteral("klucz");
    // Numbers are kept as a comma-space list. An empty list becomes the number, a number already
    // present as a whole entry leaves the list unchanged, and any other number is appended.
    // Example: "A1" plus "A2" gives "A1, A2", and adding "A1" again keeps it; padding both sides
    // with ", " stops "A1" from matching inside "A12". The write happens only while the status is
    // empty and the key holds this claim.
    const QString sql =
        QStringLiteral("update %1 set %2 = case when coalesce(%2, '') = '' then ? when instr(', ' || %2 || ', ', "
                       "', ' || ? || ', ') > 0 then %2 else %2 || ', ' || ? end where ider = ? and "
                       "coalesce(status, '') = '' and coalesce(%3, '') = ?")
            .arg(tabela, numery, klucz);
    Zapytanie q(&dm.ADOBaza);
    // The number is bound three times for the three placeholders of the case, then the ider and
    // the claim.
    return q.wykonaj(sql, {numer, numer, numer, wiersz.ider, wiersz.zajeta}, false);
}

bool NiepewneWysylkiWBazie::Niepewna(const QString &status, const QString &klucz)
{
    // Any non-empty status, such as "OK" after a stored send, makes the row no longer uncertain,
    // whatever its key holds.
    return status.isEmpty() && klucz.startsWith(kZnacznik);
}

bool NiepewneWysylkiWBazie::Niepewna(const WierszERecepty &wiersz)
{
    return Niepewna(wiersz.status, wiersz.kluczPakiet);
}

bool NiepewneWysylkiWBazie::Niepewna(const WierszSkierowania &wiersz)
{
    return Niepewna(wiersz.status, wiersz.klucz);
}

bool NiepewneWysylkiWBazie::AnulowanieNiepewne(const QString &status)
{
    // Unlike a send, a cancellation keeps its mark in the status itself, so no key is checked.
    return status.startsWith(kAnulowanieNiepewne);
}

Rezultat<QList<NiepewneWysylkiWBazie::OznaczonyWiersz>> NiepewneWysylkiWBazie::OznaczonePacjenta(TDataModuleFak &dm,
                                                                                                 int idp)
{
    return oznaczone(dm, Wlasciciel::Pacjent, idp);
}

Rezultat<QList<NiepewneWysylkiWBazie::OznaczonyWiersz>> NiepewneWysylkiWBazie::OznaczoneProfilu(TDataModuleFak &dm,
                                                                                                int idProfilu)
{
    return oznaczone(dm, Wlasciciel::Profil, idProfilu);
}

Rezultat<bool> NiepewneWysylkiWBazie::TylkoOznaczenia(TDataModuleFak &dm, Wlasciciel wlasciciel, int id,
                                                      const QSet<QString> &oznaczenia)
{
    const Rezultat<QList<OznaczonyWiersz>> wiersze = oznaczone(dm, wlasciciel, id);
    if (!wiersze)
        return wiersze.niepowodzenie();
    // True when the claim of every marked row is in oznaczenia; with no marked rows the answer is
    // true.
    return Rezultat<bool>(std::all_of(wiersze->cbegin(), wiersze->cend(), [&oznaczenia](const OznaczonyWiersz &w) {
        return oznaczenia.contains(w.oznaczenie);
    }));
}
