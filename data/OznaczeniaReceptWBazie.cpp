#include "data/OznaczeniaReceptWBazie.h"

#include "data/ReceptyWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"

#include <functional>
#include <optional>

namespace OznaczeniaReceptWBazie {

namespace {

// The write of one prescription's mark, run under the guard once its rows read as the caller knew them.
using ZapisZnaku = std::function<Rezultat<>(Zapytanie &q, int idr)>;

// A row gone reads as not printed.
Rezultat<bool> zapisanaJakoWydrukowana(Zapytanie &q, int idr)
{
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select druk from D_RECEPTA where idr=?"), {idr}); !r)
        return r.niepowodzenie();
    return Rezultat<bool>(!q.eof() && q.logiczna(QStringLiteral("druk")));
}

// Every prescription's mark in one transaction, each through the guard of rows read before: one
// another program changed or deleted since is left as it is and given back. With
// wszystkieAlboZadna such a prescription leaves every one of the call as it was. Those written get
// their state as written.
Rezultat<QList<Pominieta>> zapiszZnaki(TDataModuleFak &dm, QList<Recepta> &recepty, bool wszystkieAlboZadna,
                                       const ZapisZnaku &zapisz)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    if (!t)
        return t.niepowodzenie();
    Zapytanie q(&dm.ADOBaza);
    QList<Pominieta> pominiete;
    QList<std::optional<StanWiersza>> zapisane;
    for (const Recepta &r : recepty) {
        StanWiersza zapisana;
        const Rezultat<ZmianaWiersza> zmiana = ZapiszJesliNiezmieniony(
            dm.ADOBaza, ReceptyWBazie::Wiersz(r.idr), r.wczytana, [&] { return zapisz(q, r.idr); }, &zapisana);
        if (!zmiana)
            return zmiana.niepowodzenie();
        if (*zmiana == ZmianaWiersza::Zapisana) {
            zapisane << zapisana;
            continue;
        }
        const Rezultat<bool> wydrukowana = zapisanaJakoWydrukowana(q, r.idr);
        if (!wydrukowana)
            return wydrukowana.niepowodzenie();
        pominiete << Pominieta{r.idr, *zmiana, *wydrukowana};
        zapisane << std::nullopt;
    }
    if (wszystkieAlboZadna && !pominiete.isEmpty())
        return pominiete; // the transaction is rolled back
    if (Rezultat<> r = t->zatwierdz(); !r)
        return r.niepowodzenie();
    for (qsizetype i = 0; i < recepty.size(); ++i)
        if (zapisane.at(i))
            recepty[i].wczytana = *zapisane.at(i);
    return pominiete;
}

} // namespace

Rezultat<QList<Pominieta>> Zajmij(TDataModuleFak &dm, QList<Recepta> &recepty, int znak)
{
    return zapiszZnaki(dm, recepty, true, [znak](Zapytanie &q, int idr) {
        return q.wykonaj(QStringLiteral("update D_RECEPTA set druk=? where idr=?"), {znak, idr}, false);
    });
}

Rezultat<QList<Pominieta>> Oddaj(TDataModuleFak &dm, QList<Recepta> &recepty)
{
    return zapiszZnaki(dm, recepty, false, [](Zapytanie &q, int idr) {
        return q.wykonaj(QStringLiteral("update D_RECEPTA set druk=0 where idr=?"), {idr}, false);
    });
}

} // namespace OznaczeniaReceptWBazie
