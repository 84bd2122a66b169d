/*
 * Reads and writes D_PULE rows and keeps a new pool from overlapping any stored one. ZbiorPul
 * indexes stored pools: well-formed ranges as merged serial intervals per series (prefix plus
 * kind), list entries without their check digit, and malformed or reversed rows kept aside for
 * pairwise tests. DodajPule builds the index from the whole table inside a transaction, tests the
 * new pool, inserts it and adds it to the index, so pools added in turn through one ZbiorPul also
 * see each other. ZmienPule writes numerB and aktywna through ZapiszJesliNiezmieniony, keeping a
 * stored numerB that lies further on than the typed one.
 */
#include "data/PuleWBazie.h"

#include "data/KomunikatBazy.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"

#include <iterator>

namespace PuleWBazie {

namespace {

QString bladPuli(const Rezultat<> &wynik)
{
    return KomunikatBleduBazy(wynik.blad());
}

// Maps one row of select * onto WierszPuli; REC_LISTA stays the raw comma-separated text.
WierszPuli wiersz(const Zapytanie &q)
{
    WierszPuli w;
    w.idpuli = q.liczba(QStringLiteral("idpuli"));
    w.numerP = q.tekst(QStringLiteral("numerP"));
    w.numerO = q.tekst(QStringLiteral("numerO"));
    w.numerB = q.tekst(QStringLiteral("numerB"));
    w.aktywna = q.logiczna(QStringLiteral("aktywna"));
    w.data = q.dataCzas(QStringLiteral("data"));
    w.REC_LISTA = q.tekst(QStringLiteral("REC_LISTA"));
    return w;
}

// A 22-digit number as its series (prefix and kind) and its serial.
struct Numer {
    bool poprawny = false;
    QString seria;
    qint64 seryjny = 0;
};

// The series is the first 8 characters plus the kind at position 20, so numbers differing only in
// their check digit share series and serial. A number is valid only when it has 22 characters and
// its serial part converts.
Numer rozloz(const QString &numer)
{
    Numer n;
    if (numer.size() != 22)
        return n;
    bool ok = false;
    n.seryjny = numer.mid(8, 12).toLongLong(&ok);
    n.seria = numer.left(8) + numer.mid(20, 1);
    n.poprawny = ok;
    return n;
}

QStringList numeryPuli(const QString &tekst)
{
    return tekst.isEmpty() ? QStringList() : tekst.split(QLatin1Char(','));
}

// Whether the number lies in the stored range, or (for a malformed range) equals one of its ends.
bool wZakresie(const QString &numer, const WierszPuli &zapisana)
{
    const Numer n = rozloz(numer), p = rozloz(zapisana.numerP), o = rozloz(zapisana.numerO);
    if (!n.poprawny || !p.poprawny || !o.poprawny)
        return numer == zapisana.numerP || numer == zapisana.numerO;
    return n.seria == p.seria && n.seryjny >= p.seryjny && n.seryjny <= o.seryjny;
}

bool zakresyNachodza(const WierszPuli &nowa, const WierszPuli &zapisana)
{
    const Numer a = rozloz(nowa.numerP), b = rozloz(nowa.numerO);
    const Numer p = rozloz(zapisana.numerP), o = rozloz(zapisana.numerO);
    if (!a.poprawny || !b.poprawny || !p.poprawny || !o.poprawny)
        return nowa.numerP == zapisana.numerP || nowa.numerO == zapisana.numerO;
    // Two intervals meet when each starts no later than the other ends. New 100..150 against
    // stored 140..200 gives 100 <= 200 and 140 <= 150, so they overlap. The series are taken from
    // the start numbers.
    return a.seria == p.seria && a.seryjny <= o.seryjny && p.seryjny <= b.seryjny;
}

// Check digits aside: numbers are compared on their first 21 characters.
QString bezCyfry(const QString &numer)
{
    return numer.left(21);
}

bool nachodzi(const WierszPuli &nowa, const WierszPuli &zapisana)
{
    const QStringList noweNumery = numeryPuli(nowa.REC_LISTA);
    const QStringList zapisaneNumery = numeryPuli(zapisana.REC_LISTA);
    // A new range is tested as a range even against a stored list, by that list's ends.
    if (noweNumery.isEmpty())
        return zakresyNachodza(nowa, zapisana);
    // A new list against a stored range: any listed number inside the range is an overlap.
    if (zapisaneNumery.isEmpty()) {
        for (const QString &n : noweNumery)
            if (wZakresie(n, zapisana))
                return true;
        return false;
    }
    // Two lists overlap on any shared number, compared without check digits.
    QSet<QString> zapisane;
    for (const QString &n : zapisaneNumery)
        zapisane.insert(bezCyfry(n));
    for (const QString &n : noweNumery)
        if (zapisane.contains(bezCyfry(n)))
            return true;
    return false;
}

// Adds the range to disjoint ranges, merging those it overlaps.
void dolacz(std::map<qint64, qint64> &przedzialy, qint64 od, qint64 doNumeru)
{
    // upper_bound(od) finds the first interval starting after od, so only the one before it can
    // start at or before od and reach it. With {10:20, 30:40}, adding 18..32 absorbs 10:20, giving
    // od 10, then 30:40, giving end 40, and leaves {10:40}.
    auto it = przedzialy.upper_bound(od);
    if (it != przedzialy.begin()) {
        const auto poprzedni = std::prev(it);
        if (poprzedni->second >= od) {
            od = poprzedni->first;
            doNumeru = qMax(doNumeru, poprzedni->second);
            it = przedzialy.erase(poprzedni);
        }
    }
    while (it != przedzialy.end() && it->first <= doNumeru) {
        doNumeru = qMax(doNumeru, it->second);
        it = przedzialy.erase(it);
    }
    przedzialy.emplace(od, doNumeru);
}

// Whether disjoint ranges meet od..doNumeru (od <= doNumeru): the last one starting by its end
// is the only one that can.
bool przecina(const QHash<QString, std::map<qint64, qint64>> &serie, const QString &seria, qint64 od, qint64 doNumeru)
{
    const auto s = serie.constFind(seria);
    if (s == serie.cend())
        return false;
    // Stored intervals are disjoint, so with {10:40, 50:60} a query of 41..49 checks only 10:40,
    // and 40 >= 41 fails.
    auto it = s->upper_bound(doNumeru);
    if (it == s->begin())
        return false;
    return std::prev(it)->second >= od;
}

// Where the number lies in the pool's order: its serial in a range, its place in a list; none when
// it is not one of the pool's numbers.
std::optional<qint64> miejsceWPuli(const WierszPuli &pula, const QString &numer)
{
    const QStringList lista = numeryPuli(pula.REC_LISTA);
    if (lista.isEmpty()) {
        const Numer n = rozloz(numer);
        // In a range pool the serial alone gives the order.
        return n.poprawny ? std::optional<qint64>(n.seryjny) : std::nullopt;
    }
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (bezCyfry(lista.at(i)) == bezCyfry(numer))
            return i;
    return std::nullopt;
}

// The last used number an edit of the pool writes: the typed one, unless the stored one lies further
// on (or the typed one is none of the pool's), a number another program has handed out meanwhile
// never being handed out again.
QString dalszyNumer(const WierszPuli &zapisana, const QString &wpisany)
{
    const std::optional<qint64> zapisany = miejsceWPuli(zapisana, zapisana.numerB);
    const std::optional<qint64> nowy = miejsceWPuli(zapisana, wpisany);
    // With stored numerB at serial 130, a typed 120 keeps 130 and a typed 140 is written. A typed
    // number outside the pool keeps the stored one. An empty or unplaceable stored numerB lets the
    // typed one through.
    return zapisany && (!nowy || *nowy < *zapisany) ? zapisana.numerB : wpisany;
}

} // namespace

bool ZbiorPul::nachodzi(const WierszPuli &nowa) const
{
    // Odd stored rows are always compared pairwise.
    for (const WierszPuli &zapisana : nieregularne_)
        if (PuleWBazie::nachodzi(nowa, zapisana))
            return true;
    const QStringList noweNumery = numeryPuli(nowa.REC_LISTA);
    if (noweNumery.isEmpty()) {
        const Numer a = rozloz(nowa.numerP), b = rozloz(nowa.numerO);
        // Malformed new ends are matched only as exact strings against regular pools' ends.
        if (!a.poprawny || !b.poprawny)
            return poczatki_.contains(nowa.numerP) || konce_.contains(nowa.numerO);
        // A reversed new range cannot be tested against merged intervals, so it is compared
        // pairwise with every regular pool.
        if (a.seryjny > b.seryjny) {
            for (const WierszPuli &zapisana : regularne_)
                if (PuleWBazie::nachodzi(nowa, zapisana))
                    return true;
            return false;
        }
        // spany_ cover every regular pool from numerP to numerO, list pools included, so a new
        // range also meets a list pool by its span.
        return przecina(spany_, a.seria, a.seryjny, b.seryjny);
    }
    for (const QString &n : noweNumery) {
        const Numer numer = rozloz(n);
        // A listed number hits a stored range's interval, or, if it is malformed, a range end
        // exactly; then it is checked against stored list entries.
        if (numer.poprawny ? przecina(zakresy_, numer.seria, numer.seryjny, numer.seryjny) : konceZakresow_.contains(n))
            return true;
        if (numeryList_.contains(bezCyfry(n)))
            return true;
    }
    return false;
}

void ZbiorPul::dodaj(const WierszPuli &pula)
{
    const Numer p = rozloz(pula.numerP), o = rozloz(pula.numerO);
    // Malformed or reversed rows go aside for pairwise tests.
    if (!p.poprawny || !o.poprawny || p.seryjny > o.seryjny) {
        nieregularne_ << pula;
        return;
    }
    regularne_ << pula;
    poczatki_.insert(pula.numerP);
    konce_.insert(pula.numerO);
    dolacz(spany_[p.seria], p.seryjny, o.seryjny);
    const QStringList numery = numeryPuli(pula.REC_LISTA);
    if (numery.isEmpty()) {
        // Only range pools enter zakresy_, so a new list number collides with a list pool through
        // its actual entries, not the gaps between them.
        dolacz(zakresy_[p.seria], p.seryjny, o.seryjny);
        konceZakresow_.insert(pula.numerP);
        konceZakresow_.insert(pula.numerO);
    }
    for (const QString &n : numery)
        numeryList_.insert(bezCyfry(n));
}

Rezultat<ZbiorPul> ZbiorPulWBazie(TDataModuleFak &dm)
{
    Zapytanie q(&dm.ADOBaza);
    // Only the three columns the overlap test reads are selected.
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select numerP, numerO, REC_LISTA from D_PULE")); !r)
        return Rezultat<ZbiorPul>::Blad(bladPuli(r));
    ZbiorPul zbior;
    for (; !q.eof(); q.next()) {
        WierszPuli w;
        w.numerP = q.tekst(QStringLiteral("numerP"));
        w.numerO = q.tekst(QStringLiteral("numerO"));
        w.REC_LISTA = q.tekst(QStringLiteral("REC_LISTA"));
        zbior.dodaj(w);
    }
    return zbior;
}

Rezultat<QList<WierszPuli>> PuleProfilu(TDataModuleFak &dm, int idProfilu)
{
    Zapytanie q(&dm.ADOBaza);
    // Newest first, with the higher idpuli breaking ties.
    Rezultat<> r = q.wykonaj(QStringLiteral("select * from D_PULE where id_profil=? order by data desc, idpuli desc"),
                             {idProfilu});
    if (!r)
        return Rezultat<QList<WierszPuli>>::Blad(bladPuli(r));
    QList<WierszPuli> pule;
    for (; !q.eof(); q.next())
        pule << wiersz(q);
    return pule;
}

Rezultat<WierszPuli> CzytajPule(TDataModuleFak &dm, int idPuli)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from D_PULE where idpuli=?"), {idPuli}); !r)
        return Rezultat<WierszPuli>::Blad(bladPuli(r));
    // Here a missing row is a failure, whereas WczytajPule gives an empty optional.
    if (q.eof())
        return Rezultat<WierszPuli>::Blad(QStringLiteral("Puli nie ma w bazie danych."));
    return wiersz(q);
}

QString KomunikatDuplikatu(const WierszPuli &pula)
{
    return QStringLiteral("Pula o numerze: %1 - %2 jest już w bazie danych!").arg(pula.numerP, pula.numerO);
}

Rezultat<Wynik> DodajPule(TDataModuleFak &dm, int idProfilu, const WierszPuli &pula)
{
    // Reading the whole table and inserting happen in one transaction; it is committed only when
    // the pool was inserted.
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    if (!t)
        return Rezultat<Wynik>::Blad(KomunikatBleduBazy(t.blad()));
    Rezultat<ZbiorPul> zbior = ZbiorPulWBazie(dm);
    if (!zbior)
        return Rezultat<Wynik>::Blad(zbior.blad());
    const Rezultat<Wynik> wynik = DodajPule(dm, idProfilu, pula, *zbior);
    if (!wynik || *wynik == Wynik::Duplikat)
        return wynik;
    if (Rezultat<> r = t->zatwierdz(); !r)
        return Rezultat<Wynik>::Blad(bladPuli(r));
    return Wynik::Zapisano;
}

Rezultat<Wynik> DodajPule(TDataModuleFak &dm, int idProfilu, const WierszPuli &pula, ZbiorPul &zbior)
{
    // A duplicate inserts nothing and leaves zbior unchanged.
    if (zbior.nachodzi(pula))
        return Wynik::Duplikat;
    Zapytanie q(&dm.ADOBaza);
    const Rezultat<> zapisano =
        q.wykonaj(QStringLiteral("insert into D_PULE (id_profil, numerP, numerO, numerB, aktywna, data, REC_LISTA) "
                                 "values (?,?,?,?,?,?,?)"),
                  {idProfilu, pula.numerP, pula.numerO, pula.numerB, pula.aktywna, pula.data, pula.REC_LISTA},
                  false);
    if (!zapisano)
        return Rezultat<Wynik>::Blad(bladPuli(zapisano));
    // Added only after the insert succeeds, so a later call with the same zbior sees this pool.
    zbior.dodaj(pula);
    return Wynik::Zapisano;
}

WierszTabeli Wiersz(int idPuli)
{
    // Describes the row for WczytajZeStanem and ZapiszJesliNiezmieniony: table D_PULE, key idpuli,
    // columns numerB and aktywna.
    return {QStringLiteral("D_PULE"), QStringLiteral("idpuli"), idPuli, {QStringLiteral("numerB"), QStringLiteral("aktywna")}};
}

Rezultat<std::optional<WczytanyWiersz<WierszPuli>>> WczytajPule(TDataModuleFak &dm, int idPuli)
{
    return WczytajZeStanem<WierszPuli>(dm.ADOBaza, Wiersz(idPuli), [&]() -> Rezultat<std::optional<WierszPuli>> {
        Zapytanie q(&dm.ADOBaza);
        if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from D_PULE where idpuli=?"), {idPuli}); !r)
            return Rezultat<std::optional<WierszPuli>>::Blad(bladPuli(r));
        // A row that is gone gives an empty optional rather than an error.
        if (q.eof())
            return std::optional<WierszPuli>();
        return std::optional<WierszPuli>(wiersz(q));
    });
}

Rezultat<ZmianaWiersza> ZmienPule(TDataModuleFak &dm, int idPuli, const QString &numerB, bool aktywna,
                                  const std::optional<StanWiersza> &wczytany, StanWiersza *poZapisie)
{
    const auto zmien = [&]() -> Rezultat<> {
        // Re-read inside the write, so dalszyNumer compares against what is stored at that moment.
        const Rezultat<WierszPuli> zapisana = CzytajPule(dm, idPuli);
        if (!zapisana)
            return Rezultat<>::Blad(zapisana.blad());
        const QString numer = dalszyNumer(*zapisana, numerB);
        Zapytanie q(&dm.ADOBaza);
        if (Rezultat<> r = q.wykonaj(QStringLiteral("update D_PULE set numerB=?, aktywna=? where idpuli=?"),
                                     {numer, aktywna, idPuli},
                                     false);
            !r)
            return Rezultat<>::Blad(bladPuli(r));
        return {};
    };
    return ZapiszJesliNiezmieniony(dm.ADOBaza, Wiersz(idPuli), wczytany, zmien, poZapisie);
}

Rezultat<> UsunPule(TDataModuleFak &dm, int idPuli)
{
    Zapytanie q(&dm.ADOBaza);
    // Deletes only the row, without checking that it existed.
    if (Rezultat<> r = q.wykonaj(QStringLiteral("delete from D_PULE where idpuli=?"), {idPuli}, false); !r)
        return Rezultat<>::Blad(bladPuli(r));
    return {};
}

} // namespace PuleWBazie
