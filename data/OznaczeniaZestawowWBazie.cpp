#include "data/OznaczeniaZestawowWBazie.h"

#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"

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

bool oznaczJeden(Zapytanie &q, int idz, bool wydrukowany, const QDateTime &data)
{
    if (!q.wykonaj(QStringLiteral("select druk from ZESTAWY_RECEPT where idz=?"), {idz}) || q.eof())
        return false;
    if (!wydrukowany)
        return q.wykonaj(QStringLiteral("update ZESTAWY_RECEPT set druk=0, data_druk=null where idz=?"), {idz}, false)
               && q.liczbaZmian() == 1;
    if (q.liczba(QStringLiteral("druk")) == 1)
        return true; // a set already marked keeps its first date
    return q.wykonaj(QStringLiteral("update ZESTAWY_RECEPT set druk=1, data_druk=? where idz=?"), {data, idz}, false)
           && q.liczbaZmian() == 1;
}

Rezultat<> blad(TDataModuleFak &dm, const QList<int> &zestawy, bool wydrukowany)
{
    Zapytanie q(&dm.ADOBaza);
    QString lista;
    for (const int idz : zestawy)
        lista += opisZestawu(q, idz) + QStringLiteral("\r\n");
    if (wydrukowany)
        return Rezultat<>::Blad(
            QStringLiteral("Nie udało się zapisać w bazie danych, że zestawy zostały wydrukowane:\r\n\r\n") + lista
            + QStringLiteral("\r\nNie drukuj ich ponownie."));
    return Rezultat<>::Blad(QStringLiteral("Nie udało się odblokować w bazie danych zestawów:\r\n\r\n") + lista
                            + QStringLiteral("\r\nZestawy pozostały zablokowane."));
}

} // namespace

Rezultat<> OznaczeniaZestawowWBazie::Oznacz(TDataModuleFak &dm, const QList<int> &zestawy, bool wydrukowany,
                                            const QDateTime &data)
{
    if (zestawy.isEmpty())
        return {};
    {
        Transakcja t(dm.ADOBaza);
        Zapytanie q(&dm.ADOBaza);
        bool udane = t.rozpoczeta();
        for (int i = 0; udane && i < zestawy.size(); ++i)
            udane = oznaczJeden(q, zestawy.at(i), wydrukowany, data);
        if (udane && t.zatwierdz())
            return {};
    }
    // The transaction is rolled back: no set of the call changed.
    return blad(dm, zestawy, wydrukowany);
}
