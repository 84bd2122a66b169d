/*
 * Writes a print run's marks on its rows, each through the guard of ZapiszJesliNiezmieniony, all
 * inside one call-wide transaction. Zapisz collects the rows left as they were, and Potwierdz adds
 * a give-back write for rows changed meanwhile.
 */
#include "data/ZnakiWydruku.h"

#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"

namespace ZnakiWydruku {

Rezultat<QList<Pominiety>> Zapisz(TDataModuleFak &dm, const Tabela &tabela, QList<Wiersz> &wiersze,
                                  bool wszystkieAlboZaden, const Zapis &zapisz)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    if (!t)
        return t.niepowodzenie();
    Zapytanie q(&dm.ADOBaza);
    QList<Pominiety> pominiete;
    QList<std::optional<StanWiersza>> zapisane;
    for (const Wiersz &w : wiersze) {
        StanWiersza zapisany;
        bool zapisano = true;
        // A false from zapisz still lets the guard end as Zapisana, so zapisano carries it out and
        // the row is reported as changed meanwhile.
        const auto zapisWiersza = [&]() -> Rezultat<> {
            const Rezultat<bool> r = zapisz(q, w.id);
            if (!r)
                return r.niepowodzenie();
            zapisano = *r;
            return {};
        };
        const Rezultat<ZmianaWiersza> zmiana =
            ZapiszJesliNiezmieniony(dm.ADOBaza, tabela.wiersz(w.id), w.wczytany, zapisWiersza, &zapisany);
        if (!zmiana)
            return zmiana.niepowodzenie();
        if (*zmiana == ZmianaWiersza::Zapisana && zapisano) {
            // zapisane runs index for index with wiersze: every row adds one entry, either its
            // state as written or nullopt.
            zapisane << zapisany;
            continue;
        }
        const Rezultat<bool> wydrukowany = tabela.wydrukowany(q, w.id);
        if (!wydrukowany)
            return wydrukowany.niepowodzenie();
        pominiete << Pominiety{w.id, zapisano ? *zmiana : ZmianaWiersza::ZmienionaWMiedzyczasie, *wydrukowany};
        zapisane << std::nullopt;
    }
    if (wszystkieAlboZaden && !pominiete.isEmpty())
        return pominiete; // the transaction is rolled back
    if (Rezultat<> r = t->zatwierdz(); !r)
        return r.niepowodzenie();
    // States are copied back only after a successful commit, so a failed or rolled-back call
    // leaves the caller's wczytany as it was.
    for (qsizetype i = 0; i < wiersze.size(); ++i)
        if (zapisane.at(i))
            wiersze[i].wczytany = *zapisane.at(i);
    return pominiete;
}

Rezultat<QList<Pominiety>> Potwierdz(TDataModuleFak &dm, const Tabela &tabela, QList<Wiersz> wiersze,
                                     const Zapis &potwierdz, const Zapis &oddajZmieniony)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    if (!t)
        return t.niepowodzenie();
    // wiersze is a copy here, so the states Zapisz writes back never reach the caller.
    Rezultat<QList<Pominiety>> pominiete = Zapisz(dm, tabela, wiersze, false, potwierdz);
    if (!pominiete)
        return pominiete;
    Zapytanie q(&dm.ADOBaza);
    for (Pominiety &p : *pominiete) {
        if (p.zmiana != ZmianaWiersza::ZmienionaWMiedzyczasie)
            continue;
        const Rezultat<bool> oddany = oddajZmieniony(q, p.id);
        if (!oddany)
            return oddany.niepowodzenie();
        if (*oddany) {
            p.oddany = true;
            // A row given back is no longer under the take, so its report no longer reads as
            // printed.
            p.wydrukowany = false;
        }
    }
    if (Rezultat<> r = t->zatwierdz(); !r)
        return r.niepowodzenie();
    return pominiete;
}

} // namespace ZnakiWydruku
