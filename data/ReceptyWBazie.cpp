// Paper prescriptions (D_RECEPTA) with their drug lines (D_LEKI).
#include "data/TDataModuleFak.h"

#include "common/Clock.h"
#include "data/ReceptaInfo.h"
#include "data/ReceptyLista.h"
#include "data/Transakcja.h"

namespace {

void czytajRecepte(const Zapytanie &q, _ReceptaInfo &r)
{
    r.idr = q.liczba(QStringLiteral("idr"));
    r.numer = q.tekst(QStringLiteral("numer"));
    r.data = q.data(QStringLiteral("data"));
    r.proF = q.logiczna(QStringLiteral("proF"));
    r.proA = q.logiczna(QStringLiteral("proA"));
    r.Realizacja = q.logiczna(QStringLiteral("Realizacja"));
    r.data_realizacji = q.data(QStringLiteral("data_realizacji"));
    const QString typ = q.tekst(QStringLiteral("typRecepty"));
    r.typRecepty = typ == QLatin1String("Rpw") ? typ : QStringLiteral("Rp");
    r.przewlekle = q.tekst(QStringLiteral("przewlekle"));
    r.uprawnienia = q.tekst(QStringLiteral("uprawnienia"));
    r.oddzialNFZ = q.tekst(QStringLiteral("oddzialNFZ"));
    r.druk = q.logiczna(QStringLiteral("druk"));
    r.cykliczna = q.logiczna(QStringLiteral("cykliczna"));
}

_LekInfo czytajLek(const Zapytanie &q)
{
    _LekInfo l;
    l.idl = q.liczba(QStringLiteral("idl"));
    l.receptura = q.logiczna(QStringLiteral("receptura"));
    l.nazwa = q.tekst(QStringLiteral("nazwa"));
    l.Dawakowanie = q.tekst(QStringLiteral("Dawakowanie"));
    l.Postac = q.tekst(QStringLiteral("Postac"));
    l.Dawka = q.tekst(QStringLiteral("Dawka"));
    l.IloscWOpakowaniu = q.tekst(QStringLiteral("IloscWOpakowaniu"));
    l.JednostkaMiary = q.tekst(QStringLiteral("JednostkaMiary"));
    l.Ilosc = q.tekst(QStringLiteral("Ilosc"));
    l.cCito = q.logiczna(QStringLiteral("cCito"));
    l.NieZamieniac = q.logiczna(QStringLiteral("NieZamieniac"));
    l.trescRecptury = q.tekst(QStringLiteral("trescRecptury"));
    l.odplatnosc = q.tekst(QStringLiteral("odplatnosc"));
    l.psychotrop = q.logiczna(QStringLiteral("psychotrop"));
    l.calkowitaIloscSubstT = q.tekst(QStringLiteral("calkowitaIloscSubstT"));
    l.DawkaJednorazowa = q.tekst(QStringLiteral("DawkaJednorazowa"));
    l.DawkaDobowa = q.tekst(QStringLiteral("DawkaDobowa"));
    return l;
}

// Values of the D_LEKI columns in the order of kKolumnyLeku.
QVariantList wartosciLeku(const _LekInfo &l)
{
    return {l.nazwa,
            l.receptura,
            l.Dawakowanie,
            l.Postac,
            l.Dawka,
            l.IloscWOpakowaniu,
            l.JednostkaMiary,
            l.Ilosc,
            l.cCito,
            l.NieZamieniac,
            l.trescRecptury,
            l.odplatnosc,
            l.psychotrop,
            l.calkowitaIloscSubstT,
            l.DawkaJednorazowa,
            l.DawkaDobowa};
}

QString placeholders(qsizetype n)
{
    QStringList p;
    for (qsizetype i = 0; i < n; ++i)
        p << QStringLiteral("?");
    return p.join(QLatin1Char(','));
}

} // namespace

void TDataModuleFak::WczytajReceptyPacjenta(int idPacjenta, _ReceptyLista &lista, int okres,
                                            bool tylkoCykliczneLubDoWydruku)
{
    QString sql = QStringLiteral("SELECT * FROM D_RECEPTA LEFT JOIN D_LEKI ON D_RECEPTA.idr = D_LEKI.id_recepta "
                                 "where id_pacjent = ?");
    QVariantList parametry = {idPacjenta};
    if (tylkoCykliczneLubDoWydruku)
        sql += QStringLiteral(" and (coalesce(cykliczna,0)<>0 or coalesce(druk,0)=0)");
    if (okres > 0) {
        QDate od = Clock::today();
        if (okres == 2)
            od = od.addMonths(-1);
        else if (okres == 3)
            od = od.addYears(-1);
        sql += QStringLiteral(" and data >= ?");
        parametry << od;
    }
    sql += QStringLiteral(" order by data desc, idr desc, idl asc");
    const bool ok = WykonajSQL(sql, true, parametry);
    lista.Wyczysc();
    if (!ok)
        return;
    for (Zapytanie &q = ADOQuery; !q.eof(); q.next()) {
        const int idr = q.liczba(QStringLiteral("idr"));
        _ReceptaInfo *recepta = lista.Znajdz(idr);
        if (!recepta) {
            _ReceptaInfo nowa;
            czytajRecepte(q, nowa);
            lista.Dodaj(nowa);
            recepta = &lista[lista.Liczba() - 1];
        }
        if (!q.isNull(QStringLiteral("idl")))
            recepta->DodajLek(czytajLek(q));
    }
}

bool TDataModuleFak::ZapiszRecepte(int idPacjenta, const _ReceptaInfo &recepta)
{
    static const QString kKolumnyLeku = QStringLiteral(
        "nazwa, receptura, Dawakowanie, Postac, Dawka, IloscWOpakowaniu, JednostkaMiary, Ilosc, cCito, NieZamieniac, "
        "trescRecptury, odplatnosc, psychotrop, calkowitaIloscSubstT, DawkaJednorazowa, DawkaDobowa");
    Transakcja t(ADOBaza);
    if (!t.rozpoczeta())
        return false;
    Zapytanie q(&ADOBaza);
    const QVariantList naglowek = {recepta.numer,
                                   recepta.data,
                                   recepta.proF,
                                   recepta.proA,
                                   recepta.Realizacja,
                                   recepta.data_realizacji,
                                   recepta.typRecepty,
                                   recepta.przewlekle,
                                   recepta.uprawnienia,
                                   recepta.oddzialNFZ,
                                   recepta.cykliczna};
    qint64 idr = recepta.idr;
    if (idr == -1) {
        // A new prescription starts unprinted.
        if (!q.wykonaj(QStringLiteral("insert into D_RECEPTA (numer, data, proF, proA, Realizacja, data_realizacji, "
                                      "typRecepty, przewlekle, uprawnienia, oddzialNFZ, cykliczna, druk, id_pacjent) "
                                      "values (?,?,?,?,?,?,?,?,?,?,?,0,?)"),
                       naglowek + QVariantList{idPacjenta},
                       false))
            return false;
        idr = q.ostatnieId();
    } else if (!q.wykonaj(QStringLiteral("update D_RECEPTA set numer=?, data=?, proF=?, proA=?, Realizacja=?, "
                                         "data_realizacji=?, typRecepty=?, przewlekle=?, uprawnienia=?, oddzialNFZ=?, "
                                         "cykliczna=? where idr=?"),
                          naglowek + QVariantList{idr},
                          false)
               || q.liczbaZmian() != 1) {
        return false;
    }

    // Stored lines that the record no longer has go; the others are updated in place.
    QVariantList zachowane = {idr};
    for (const _LekInfo &lek : recepta.leki)
        if (lek.idl != -1)
            zachowane << lek.idl;
    const QString usun = zachowane.size() > 1
                             ? QStringLiteral("delete from D_LEKI where id_recepta=? and idl not in (%1)")
                                   .arg(placeholders(zachowane.size() - 1))
                             : QStringLiteral("delete from D_LEKI where id_recepta=?");
    if (!q.wykonaj(usun, zachowane, false))
        return false;
    for (const _LekInfo &lek : recepta.leki) {
        const bool ok =
            lek.idl == -1 ? q.wykonaj(
                QStringLiteral("insert into D_LEKI (%1, id_recepta) values (%2)").arg(kKolumnyLeku, placeholders(17)),
                wartosciLeku(lek) + QVariantList{idr},
                false)
                          : q.wykonaj(QStringLiteral("update D_LEKI set nazwa=?, receptura=?, Dawakowanie=?, Postac=?, "
                                                     "Dawka=?, IloscWOpakowaniu=?, JednostkaMiary=?, Ilosc=?, cCito=?, "
                                                     "NieZamieniac=?, trescRecptury=?, odplatnosc=?, psychotrop=?, "
                                                     "calkowitaIloscSubstT=?, DawkaJednorazowa=?, DawkaDobowa=? "
                                                     "where idl=? and id_recepta=?"),
                                      wartosciLeku(lek) + QVariantList{lek.idl, idr},
                                      false);
        if (!ok)
            return false;
    }
    return t.zatwierdz();
}

void TDataModuleFak::UsunRecepte(int idRecepty)
{
    WykonajSQL(QStringLiteral("delete from D_RECEPTA where idr = ?"), false, {idRecepty});
}

bool TDataModuleFak::OznaczReceptyWydrukowane(int idPacjenta, const QList<int> &idRecept)
{
    if (idRecept.isEmpty())
        return true;
    QVariantList parametry = {idPacjenta};
    for (int id : idRecept)
        parametry << id;
    return WykonajSQL(QStringLiteral("update D_RECEPTA set druk=1 where id_pacjent = ? and idr in (%1)")
                          .arg(placeholders(idRecept.size())),
                      false,
                      parametry);
}
