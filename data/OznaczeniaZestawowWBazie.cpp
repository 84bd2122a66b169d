#include "data/OznaczeniaZestawowWBazie.h"

#include "data/KomunikatBazy.h"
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

Rezultat<> zmienJeden(Zapytanie &q, const QString &sql, const QVariantList &parametry)
{
    Rezultat<> r = q.wykonaj(sql, parametry, false);
    if (r && q.liczbaZmian() != 1)
        return Rezultat<>::Blad(QStringLiteral("Zestaw recept został usunięty z bazy danych."));
    return r;
}

Rezultat<> oznaczJeden(Zapytanie &q, int idz, bool wydrukowany, const QDateTime &data)
{
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select druk from ZESTAWY_RECEPT where idz=?"), {idz}); !r)
        return r;
    if (q.eof())
        return Rezultat<>::Blad(QStringLiteral("Zestaw recept został usunięty z bazy danych."));
    if (!wydrukowany)
        return zmienJeden(q, QStringLiteral("update ZESTAWY_RECEPT set druk=0, data_druk=null where idz=?"), {idz});
    if (q.liczba(QStringLiteral("druk")) == 1)
        return {}; // a set already marked keeps its first date
    return zmienJeden(q, QStringLiteral("update ZESTAWY_RECEPT set druk=1, data_druk=? where idz=?"), {data, idz});
}

// Names every set of the call and why none of them changed.
Rezultat<> blad(TDataModuleFak &dm, const QList<int> &zestawy, bool wydrukowany, const QString &powod)
{
    Zapytanie q(&dm.ADOBaza);
    QString lista;
    for (const int idz : zestawy)
        lista += opisZestawu(q, idz) + QStringLiteral("\r\n");
    lista += QStringLiteral("\r\n") + KomunikatBleduBazy(powod) + QStringLiteral("\r\n");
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
    QString powod;
    {
        Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
        Zapytanie q(&dm.ADOBaza);
        Rezultat<> wynik = t ? Rezultat<>() : Rezultat<>::Blad(t.blad());
        for (int i = 0; wynik && i < zestawy.size(); ++i)
            wynik = oznaczJeden(q, zestawy.at(i), wydrukowany, data);
        if (wynik)
            wynik = t->zatwierdz();
        if (wynik)
            return {};
        powod = wynik.blad();
    }
    // The transaction is rolled back: no set of the call changed.
    return blad(dm, zestawy, wydrukowany, powod);
}
