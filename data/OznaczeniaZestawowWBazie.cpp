#include "data/OznaczeniaZestawowWBazie.h"

#include "data/KomunikatBazy.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"
#include "data/ZestawyReceptWBazie.h"

#include <QStringList>

namespace {

// "<first number> - <last number>: <doctor>", or the set's key when its row cannot be read.
QString opisZestawu(Zapytanie &q, int idz)
{
    if (!q.wykonaj(QStringLiteral("select recepty_start, recepty_end, lek_nazwa from ZESTAWY_RECEPT where idz=?"),
                   {idz})
        || q.eof())
        return QStringLiteral("zestaw nr %1").arg(idz);
    return q.tekst(QStringLiteral("recepty_start")) + QStringLiteral(" - ") + q.tekst(QStringLiteral("recepty_end"))
           + QStringLiteral(": ") + q.tekst(QStringLiteral("lek_nazwa"));
}

// The set's mark, written through the guard of a row read before: a set another program changed
// (when the run's state is given) or deleted since is left as it is.
Rezultat<ZmianaWiersza> oznaczJeden(TDataModuleFak &dm, const OznaczeniaZestawowWBazie::Zestaw &z, bool wydrukowany,
                                    const QDateTime &data)
{
    Zapytanie q(&dm.ADOBaza);
    return ZapiszJesliNiezmieniony(dm.ADOBaza, ZestawyReceptWBazie::Wiersz(z.idz), z.wczytany, [&]() -> Rezultat<> {
        if (!wydrukowany)
            return q.wykonaj(
                QStringLiteral("update ZESTAWY_RECEPT set druk=0, data_druk=null where idz=?"), {z.idz}, false);
        if (Rezultat<> r = q.wykonaj(QStringLiteral("select druk from ZESTAWY_RECEPT where idz=?"), {z.idz}); !r)
            return r;
        if (q.liczba(QStringLiteral("druk")) == 1)
            return {}; // a set already marked keeps its first date
        return q.wykonaj(
            QStringLiteral("update ZESTAWY_RECEPT set druk=1, data_druk=? where idz=?"), {data, z.idz}, false);
    });
}

// Names every set of the call and why none of them changed.
Rezultat<> blad(TDataModuleFak &dm, const QList<int> &zestawy, bool wydrukowany, const QString &powod)
{
    Zapytanie q(&dm.ADOBaza);
    QString lista;
    for (const int idz : zestawy)
        lista += opisZestawu(q, idz) + QStringLiteral("\r\n");
    if (wydrukowany)
        return Rezultat<>::Blad(KomunikatZPowodem(
            QStringLiteral("Nie udało się zapisać w bazie danych, że zestawy zostały wydrukowane:\r\n\r\n") + lista
                + QStringLiteral("\r\nNie drukuj ich ponownie."),
            powod));
    return Rezultat<>::Blad(
        KomunikatZPowodem(QStringLiteral("Nie udało się odblokować w bazie danych zestawów:\r\n\r\n") + lista
                              + QStringLiteral("\r\nZestawy pozostały zablokowane."),
                          powod));
}

} // namespace

Rezultat<QList<OznaczeniaZestawowWBazie::Pominiety>> OznaczeniaZestawowWBazie::Oznacz(TDataModuleFak &dm,
                                                                                      const QList<Zestaw> &zestawy,
                                                                                      bool wydrukowany,
                                                                                      const QDateTime &data)
{
    if (zestawy.isEmpty())
        return QList<Pominiety>();
    QString powod;
    {
        Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
        Rezultat<> wynik = t ? Rezultat<>() : Rezultat<>::Blad(t.blad());
        QList<Pominiety> pominiete;
        for (int i = 0; wynik && i < zestawy.size(); ++i) {
            const Rezultat<ZmianaWiersza> zmiana = oznaczJeden(dm, zestawy.at(i), wydrukowany, data);
            if (!zmiana)
                wynik = zmiana.niepowodzenie();
            else if (*zmiana != ZmianaWiersza::Zapisana)
                pominiete << Pominiety{zestawy.at(i).idz, *zmiana};
        }
        if (wynik)
            wynik = t->zatwierdz();
        if (wynik)
            return pominiete;
        powod = wynik.blad();
    }
    // The transaction is rolled back: no set of the call changed.
    QList<int> idz;
    for (const Zestaw &z : zestawy)
        idz << z.idz;
    return blad(dm, idz, wydrukowany, powod).niepowodzenie();
}
