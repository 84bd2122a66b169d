/*
 * Turns a parsed number file into a summary for the dialog (Opisz), a check of which ticked
 * booklets already stand in blank-form sets (NumeryWZestawach), or stored number pools of a
 * profile (Importuj). Both database paths build each booklet's numbers through pulaZBloczka, so a
 * booklet yields the same first number, last number and list whether it is checked or imported.
 * The caller picks booklets through zaznaczony with 1-based numbers, the same numbers Opisz puts
 * in each summary line. Importuj reads the stored pools once, adds each ticked booklet inside one
 * transaction and commits at the end, also after a failure.
 */
#include "registers/ImportPul.h"

#include "common/Clock.h"
#include "data/KomunikatBazy.h"
#include "data/NumeryRecept.h"
#include "data/PuleWBazie.h"
#include "data/RejestryNumerowWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "registers/Wniosek.h"

#include <optional>

ImportPul::Podsumowanie ImportPul::Opisz(const _Wniosek &w)
{
    // The counts are filled before the empty check, so a file without booklets gives no lines and
    // an empty nazwa and regon.
    Podsumowanie p;
    p.liczbaBloczkow = int(w.bloczki.size());
    p.liczbaRecept = w.LiczbaRecept();
    if (w.bloczki.isEmpty())
        return p;
    // The header name and REGON come from the first booklet; a later booklet shows its own REGON
    // only where it differs from that one.
    const _Bloczek &pierwszy = w.bloczki.first();
    p.nazwa = pierwszy.nazwa;
    p.regon = pierwszy.regon;
    for (int i = 0; i < w.bloczki.size(); ++i) {
        const _Bloczek &b = w.bloczki.at(i);
        QString opis = QStringLiteral(" Adres: ") + b.adres;
        if (b.regon != pierwszy.regon)
            opis += QStringLiteral(" REGON: ") + b.regon;
        if (b.proAuctore)
            opis += QStringLiteral(" [pro auctora/pro famillae]");
        // nr is i + 1, the number zaznaczony is asked about when checking or importing this
        // booklet.
        p.linie << Podsumowanie::Linia{b.imiona + QLatin1Char(' ') + b.nazwisko, i + 1, b.liczba, opis};
    }
    return p;
}

namespace {

// The pool a booklet gives: formats 2 and 3 as lists, 1 and 4 as ranges, check digits recomputed;
// none for a booklet without numbers.
std::optional<PuleWBazie::WierszPuli> pulaZBloczka(const _Wniosek &w, const _Bloczek &b)
{
    PuleWBazie::WierszPuli pula;
    if (w.format == 2 || w.format == 3) {
        if (b.numery.isEmpty())
            return std::nullopt;
        QStringList lista;
        for (const QString &n : b.numery)
            lista << NumerZCyfraKontrolna(n);
        // First and last follow the file's order and are not sorted; a list of one number makes
        // numerP equal numerO.
        pula.numerP = lista.first();
        pula.numerO = lista.last();
        // Stored comma-joined; NumeryWZestawach splits it back into single numbers.
        pula.REC_LISTA = lista.join(QLatin1Char(','));
    } else {
        if (b.nrOd.isEmpty() || b.nrDo.isEmpty())
            return std::nullopt;
        pula.numerP = NumerZCyfraKontrolna(b.nrOd);
        pula.numerO = NumerZCyfraKontrolna(b.nrDo);
    }
    return pula;
}

} // namespace

Rezultat<QStringList> ImportPul::NumeryWZestawach(TDataModuleFak &dm, const _Wniosek &w,
                                                  const std::function<bool(int)> &zaznaczony)
{
    // Only reads: each ticked booklet with numbers becomes one entry, a range with an empty list,
    // and nothing is written.
    QList<RejestryNumerowWBazie::NoweNumery> numery;
    for (int i = 0; i < w.bloczki.size(); ++i) {
        if (!zaznaczony(i + 1))
            continue;
        if (const auto pula = pulaZBloczka(w, w.bloczki.at(i)))
            numery << RejestryNumerowWBazie::NoweNumery{
                pula->numerP,
                pula->numerO,
                pula->REC_LISTA.isEmpty() ? QStringList() : pula->REC_LISTA.split(QLatin1Char(','))};
    }
    return RejestryNumerowWBazie::WZestawach(dm, numery, -1);
}

ImportPul::Wynik ImportPul::Importuj(TDataModuleFak &dm, int idProfilu, const _Wniosek &w,
                                     const std::function<bool(int)> &zaznaczony)
{
    Wynik wynik;
    // The booklets go in one transaction, begun before the first: without it nothing is written.
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    if (!t) {
        wynik.komunikaty << KomunikatBleduBazy(t.blad());
        return wynik;
    }
    // The stored pools are read once: the import holds the write lock, so only its own pools join them.
    Rezultat<PuleWBazie::ZbiorPul> zbior = PuleWBazie::ZbiorPulWBazie(dm);
    if (!zbior) {
        wynik.komunikaty << zbior.blad();
        return wynik;
    }
    // Counts only pools reported as Zapisano; a duplicate adds a message instead and the loop goes
    // on.
    int zapisane = 0;
    for (int i = 0; i < w.bloczki.size(); ++i) {
        if (!zaznaczony(i + 1))
            continue;
        std::optional<PuleWBazie::WierszPuli> wiersz = pulaZBloczka(w, w.bloczki.at(i));
        if (!wiersz)
            continue;
        PuleWBazie::WierszPuli &pula = *wiersz;
        // Each pool is stored active and stamped with the time its booklet is reached.
        pula.aktywna = true;
        pula.data = Clock::currentDateTime();
        const Rezultat<PuleWBazie::Wynik> dodano = PuleWBazie::DodajPule(dm, idProfilu, pula, *zbior);
        if (!dodano) {
            // Ends the import; the pools written before it stay.
            wynik.komunikaty << dodano.blad();
            break;
        }
        switch (*dodano) {
        case PuleWBazie::Wynik::Zapisano:
            ++zapisane;
            break;
        case PuleWBazie::Wynik::Duplikat:
            wynik.komunikaty << PuleWBazie::KomunikatDuplikatu(pula);
            break;
        }
    }
    if (const Rezultat<> zatwierdzono = t->zatwierdz(); !zatwierdzono) {
        // A failure of the file refuses the commit with the reason already told.
        const QString komunikat = KomunikatBleduBazy(zatwierdzono.blad());
        // The commit's message is left out when it equals the last one already listed, so one
        // failure is not shown twice.
        if (wynik.komunikaty.isEmpty() || wynik.komunikaty.last() != komunikat)
            wynik.komunikaty << komunikat;
        return wynik;
    }
    // Set only after a successful commit, so a refused commit reports 0 pools.
    wynik.zapisane = zapisane;
    return wynik;
}
