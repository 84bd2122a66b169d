#include "registers/PulaDodaj.h"

#include "common/Clock.h"
#include "data/KomunikatBazy.h"
#include "data/NumeryRecept.h"
#include "data/PulaNumerow.h"
#include "data/PuleWBazie.h"
#include "data/RejestryNumerowWBazie.h"

namespace {

_PulaNumerow pula(const PulaDodaj &p)
{
    return _PulaNumerow(p.numerP, p.numerO, p.numerB, p.ListaRecept.join(QLatin1Char(',')));
}

} // namespace

Rezultat<> PulaDodaj::Przygotuj(TDataModuleFak &dm, int idPuli)
{
    Nowy = idPuli == -1;
    IdPuli = idPuli;
    ListaRecept.clear();
    numerP.clear();
    numerO.clear();
    numerB.clear();
    aktywna = true;
    dataWstawienia = Clock::currentDateTime();
    NumerBZapisany.clear();
    if (Nowy)
        return {};
    const Rezultat<PuleWBazie::WierszPuli> pula = PuleWBazie::CzytajPule(dm, idPuli);
    if (!pula)
        return Rezultat<>::Blad(pula.blad());
    const PuleWBazie::WierszPuli &w = *pula;
    numerP = NumerZCyfraKontrolna(w.numerP);
    numerO = NumerZCyfraKontrolna(w.numerO);
    numerB = NumerZCyfraKontrolna(w.numerB);
    aktywna = w.aktywna;
    dataWstawienia = w.data;
    ListaRecept = w.REC_LISTA.isEmpty() ? QStringList() : w.REC_LISTA.split(QLatin1Char(','));
    NumerBZapisany = numerB;
    return {};
}

PulaDodaj::Stan PulaDodaj::Odswiez() const
{
    const _PulaNumerow p = pula(*this);
    Stan s;
    s.liczbaRecept = p.LiczbaRecept();
    s.liczbaDoWydruku = p.LiczbaWolnych();
    s.nastepny = numerB != numerO;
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

bool PulaDodaj::SprawdzNumery(QString &komunikat) const
{
    if (numerP.size() != 22) {
        komunikat = QStringLiteral("Numer pierwszej recepty musi zawierać 22 cyfry!");
        return false;
    }
    if (numerO.size() != 22) {
        komunikat = QStringLiteral("Numer ostatniej recepty musi zawierać 22 cyfry!");
        return false;
    }
    if (pula(*this).LiczbaRecept() == QLatin1String("?")) {
        komunikat = QStringLiteral("Błędne numery recept!");
        return false;
    }
    return true;
}

Rezultat<QStringList> PulaDodaj::NumeryWZestawach(TDataModuleFak &dm) const
{
    if (!Nowy)
        return QStringList();
    return RejestryNumerowWBazie::WZestawach(dm, {{numerP, numerO, ListaRecept}}, -1);
}

Rezultat<> PulaDodaj::Zapisz(TDataModuleFak &dm)
{
    if (QString komunikat; !SprawdzNumery(komunikat))
        return Rezultat<>::Blad(komunikat);
    const QString nieZapisano = QStringLiteral("Nie udało się zapisać puli numerów.");
    if (!Nowy) {
        if (const Rezultat<> zmieniono = PuleWBazie::ZmienPule(dm, IdPuli, numerB, aktywna); !zmieniono)
            return Rezultat<>::Blad(KomunikatZPowodem(nieZapisano, zmieniono.blad()));
        return {};
    }
    PuleWBazie::WierszPuli w;
    w.numerP = numerP;
    w.numerO = numerO;
    w.numerB = numerB;
    w.aktywna = aktywna;
    w.data = Clock::currentDateTime();
    const Rezultat<PuleWBazie::Wynik> dodano = PuleWBazie::DodajPule(dm, IdProfilu, w);
    if (!dodano)
        return Rezultat<>::Blad(KomunikatZPowodem(nieZapisano, dodano.blad()));
    if (*dodano == PuleWBazie::Wynik::Duplikat)
        return Rezultat<>::Blad(PuleWBazie::KomunikatDuplikatu(w));
    return {};
}
