/*
 * Drives the number pool editor through the EdycjaWiersza save cycle. Przygotuj resets the fields
 * and, for an existing pool, reads it through wczytajZapisany, which also records the row's state
 * as loaded. Counts and step buttons work on a _PulaNumerow built from the current fields. A save
 * passes doZapisu's checks before dodaj inserts a new pool or zmien updates an existing one.
 */
#include "registers/PulaDodaj.h"

#include "common/Clock.h"
#include "data/NumeryRecept.h"
#include "data/PulaNumerow.h"
#include "data/RejestryNumerowWBazie.h"

namespace {

_PulaNumerow pula(const PulaDodaj &p)
{
    // Every count and step goes through this one construction, with the list joined by commas as
    // stored.
    return _PulaNumerow(p.numerP, p.numerO, p.numerB, p.ListaRecept.join(QLatin1Char(',')));
}

} // namespace

Rezultat<> PulaDodaj::Przygotuj(TDataModuleFak &dm, int idPuli)
{
    dm_ = &dm;
    Nowy = idPuli == -1;
    IdPuli = idPuli;
    ListaRecept.clear();
    numerP.clear();
    numerO.clear();
    numerB.clear();
    aktywna = true;
    dataWstawienia = Clock::currentDateTime();
    NumerBZapisany.clear();
    // Forgets any earlier loaded state, so a new pool has none to compare against.
    Wczytany(std::nullopt);
    if (Nowy)
        return {};
    const Rezultat<bool> wczytano = WczytajZapisany();
    if (!wczytano)
        return Rezultat<>::Blad(wczytano.blad());
    if (!*wczytano)
        return Rezultat<>::Blad(QStringLiteral("Puli nie ma w bazie danych."));
    return {};
}

void PulaDodaj::pokaz(const PuleWBazie::WierszPuli &w)
{
    numerP = NumerZCyfraKontrolna(w.numerP);
    numerO = NumerZCyfraKontrolna(w.numerO);
    numerB = NumerZCyfraKontrolna(w.numerB);
    aktywna = w.aktywna;
    dataWstawienia = w.data;
    // An empty stored list must give no numbers; splitting an empty string gives one empty item.
    ListaRecept = w.REC_LISTA.isEmpty() ? QStringList() : w.REC_LISTA.split(QLatin1Char(','));
    // Kept as the floor for stepping back on an existing pool.
    NumerBZapisany = numerB;
}

Rezultat<bool> PulaDodaj::wczytajZapisany()
{
    const auto pula = PuleWBazie::WczytajPule(*dm_, IdPuli);
    if (!pula)
        return Rezultat<bool>::Blad(pula.blad());
    if (!pula->has_value())
        return Rezultat<bool>(false);
    pokaz((*pula)->rekord);
    Wczytany((*pula)->stan);
    return Rezultat<bool>(true);
}

PulaDodaj::Stan PulaDodaj::Odswiez() const
{
    const _PulaNumerow p = pula(*this);
    Stan s;
    s.liczbaRecept = p.LiczbaRecept();
    s.liczbaDoWydruku = p.LiczbaWolnych();
    s.nastepny = numerB != numerO;
    // Back is offered while the last used number is above its floor: the first number for a new
    // pool, or the stored last used number for an existing one, so numbers already handed out
    // cannot be taken back.
    s.poprzedni = numerB != (Nowy ? numerP : NumerBZapisany);
    return s;
}

bool PulaDodaj::Nastepny()
{
    _PulaNumerow p = pula(*this);
    if (!p.NastepnyNumer())
        return false;
    numerB = p.numerB;
    return true;
}

bool PulaDodaj::Poprzedni()
{
    if (!Nowy && numerB == NumerBZapisany)
        return false;
    _PulaNumerow p = pula(*this);
    if (!p.PoprzedniNumer())
        return false;
    numerB = p.numerB;
    return true;
}

bool PulaDodaj::SprawdzNumery(QString &komunikat, QString &pole) const
{
    const QString pierwszy = QStringLiteral("AdvEditNazwaNumer1");
    // Only the length is checked here; the range check below refuses numbers _PulaNumerow cannot
    // count.
    if (numerP.size() != 22) {
        komunikat = QStringLiteral("Numer pierwszej recepty musi zawierać 22 cyfry!");
        pole = pierwszy;
        return false;
    }
    if (numerO.size() != 22) {
        komunikat = QStringLiteral("Numer ostatniej recepty musi zawierać 22 cyfry!");
        pole = QStringLiteral("AdvEditNazwaNumerO");
        return false;
    }
    // The range starts at the first number, whichever end is wrong.
    if (pula(*this).LiczbaRecept() == QLatin1String("?")) {
        komunikat = QStringLiteral("Błędne numery recept!");
        pole = pierwszy;
        return false;
    }
    return true;
}

Rezultat<QStringList> PulaDodaj::NumeryWZestawach(TDataModuleFak &dm) const
{
    // An existing pool is never checked against the sets.
    if (!Nowy)
        return QStringList();
    return RejestryNumerowWBazie::WZestawach(dm, {{numerP, numerO, ListaRecept}}, -1);
}

Rezultat<PuleWBazie::WierszPuli> PulaDodaj::doZapisu()
{
    if (QString komunikat, pole; !SprawdzNumery(komunikat, pole))
        return Odmowa(komunikat, pole);
    // The insertion date is not set here; dodaj stamps it when writing.
    PuleWBazie::WierszPuli w;
    w.numerP = numerP;
    w.numerO = numerO;
    w.numerB = numerB;
    w.aktywna = aktywna;
    return w;
}

Rezultat<ZmianaWiersza> PulaDodaj::dodaj(PuleWBazie::WierszPuli &w, StanWiersza &)
{
    w.data = Clock::currentDateTime();
    const Rezultat<PuleWBazie::Wynik> dodano = PuleWBazie::DodajPule(*dm_, IdProfilu, w);
    if (!dodano)
        return OpiszNiepowodzenie(NieZapisano(), dodano.niepowodzenie());
    // A duplicate pool is refused with its own message instead of the general failure.
    if (*dodano == PuleWBazie::Wynik::Duplikat)
        return Rezultat<ZmianaWiersza>::Blad(PuleWBazie::KomunikatDuplikatu(w));
    return ZmianaWiersza::Zapisana;
}

Rezultat<ZmianaWiersza> PulaDodaj::zmien(PuleWBazie::WierszPuli &w, const std::optional<StanWiersza> &jakWczytany,
                                         StanWiersza &stan)
{
    // Only the last used number and the active flag are written, and only while the stored row
    // matches jakWczytany.
    return OpiszNiepowodzenie(NieZapisano(),
                              PuleWBazie::ZmienPule(*dm_, IdPuli, w.numerB, w.aktywna, jakWczytany, &stan));
}
