#include "data/LinieEReceptWBazie.h"

#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"

namespace {

void czytajWiersz(const Zapytanie &q, WierszERecepty &w)
{
    w.ider = q.liczba(QStringLiteral("ider"), -1);
    w.id_pacjent = q.liczba(QStringLiteral("id_pacjent"), -1);
    w.id_profil = q.liczba(QStringLiteral("id_profil"), -1);
    w.data = q.data(QStringLiteral("data"));
    w.status = q.tekst(QStringLiteral("status"));
    w.idrecepty = q.tekst(QStringLiteral("idrecepty"));
    w.nrrecepty = q.tekst(QStringLiteral("nrrecepty"));
    w.pin = q.tekst(QStringLiteral("pin"));
    w.kluczPakiet = q.tekst(QStringLiteral("kluczPakiet"));
    w.KluczRecepty = q.tekst(QStringLiteral("KluczRecepty"));
    w.typ = q.tekst(QStringLiteral("typ"));
    w.rodzaj = q.tekst(QStringLiteral("rodzaj"));
    w.tresc = q.tekst(QStringLiteral("tresc"));
    w.nazwa = q.tekst(QStringLiteral("nazwa"));
}

bool wykonajPolecenie(Zapytanie &q, const QString &sql, const QVariantList &parametry, QString &blad)
{
    if (q.wykonaj(sql, parametry, false))
        return true;
    blad = q.blad();
    return false;
}

} // namespace

bool LinieEReceptWBazie::Wczytaj(TDataModuleFak &dm, int ider, WierszERecepty &wiersz, QString &blad)
{
    blad.clear();
    Zapytanie q(&dm.ADOBaza);
    if (!q.wykonaj(QStringLiteral("select * from erecepty3 where ider = ?"), {ider})) {
        blad = q.blad();
        return false;
    }
    if (q.eof())
        return false;
    czytajWiersz(q, wiersz);
    return true;
}

bool LinieEReceptWBazie::Wiersze(TDataModuleFak &dm, int idProfil, int idPacjent, bool odNajnowszego,
                                 QList<WierszERecepty> &wiersze, QString &blad)
{
    wiersze.clear();
    Zapytanie q(&dm.ADOBaza);
    const QString sql = odNajnowszego ? QStringLiteral("select * from erecepty3 where id_profil = ? and id_pacjent = ? "
                                                       "order by ider desc")
                                      : QStringLiteral("select * from erecepty3 where id_profil = ? and id_pacjent = ? "
                                                       "order by ider");
    if (!q.wykonaj(sql, {idProfil, idPacjent})) {
        blad = q.blad();
        return false;
    }
    for (; !q.eof(); q.next()) {
        WierszERecepty w;
        czytajWiersz(q, w);
        wiersze << w;
    }
    return true;
}

bool LinieEReceptWBazie::Dodaj(TDataModuleFak &dm, WierszERecepty &wiersz, QString &blad)
{
    Zapytanie q(&dm.ADOBaza);
    if (!wykonajPolecenie(
            q,
            QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, data, typ, rodzaj, nazwa, tresc, status, "
                           "pin) values (?, ?, ?, ?, ?, ?, ?, '', '')"),
            {wiersz.id_profil, wiersz.id_pacjent, wiersz.data, wiersz.typ, wiersz.rodzaj, wiersz.nazwa, wiersz.tresc},
            blad))
        return false;
    wiersz.ider = static_cast<int>(q.ostatnieId());
    wiersz.status.clear();
    wiersz.pin.clear();
    return true;
}

bool LinieEReceptWBazie::ZmienTresc(TDataModuleFak &dm, int ider, const QString &nazwa, const QString &tresc,
                                    const QString &typ, QString &blad)
{
    Zapytanie q(&dm.ADOBaza);
    return wykonajPolecenie(q,
                   QStringLiteral("update erecepty3 set nazwa = ?, tresc = ?, typ = ?, status = '', pin = '' "
                                  "where ider = ?"),
                   {nazwa, tresc, typ, ider},
                   blad);
}

bool LinieEReceptWBazie::Powiel(TDataModuleFak &dm, int ider, int idProfil, int idPacjent, const QDate &dzien,
                                int &noweId, QString &blad)
{
    noweId = -1;
    Zapytanie q(&dm.ADOBaza);
    if (!wykonajPolecenie(
            q,
            QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, data, typ, rodzaj, nazwa, tresc, status, "
                           "pin) select ?, ?, ?, typ, rodzaj, nazwa, tresc, '', '' from erecepty3 where ider = ?"),
            {idProfil, idPacjent, dzien, ider},
            blad))
        return false;
    if (q.liczbaZmian() > 0)
        noweId = static_cast<int>(q.ostatnieId());
    return true;
}

bool LinieEReceptWBazie::Usun(TDataModuleFak &dm, int ider, QString &blad)
{
    Zapytanie q(&dm.ADOBaza);
    return wykonajPolecenie(q, QStringLiteral("delete from erecepty3 where ider = ?"), {ider}, blad);
}

bool LinieEReceptWBazie::LinieRecepturowe(TDataModuleFak &dm, bool wszystkieProfile, int idProfil,
                                          QList<QPair<QString, QString>> &linie, QString &blad)
{
    linie.clear();
    Zapytanie q(&dm.ADOBaza);
    const bool ok = wszystkieProfile
                        ? q.wykonaj(QStringLiteral("select nazwa, tresc from erecepty3 where rodzaj like 'R' "
                                                   "order by nazwa"))
                              .ok()
                        : q.wykonaj(QStringLiteral("select nazwa, tresc from erecepty3 where id_profil = ? and "
                                                   "rodzaj like 'R' order by nazwa"),
                                    {idProfil})
                              .ok();
    if (!ok) {
        blad = q.blad();
        return false;
    }
    for (; !q.eof(); q.next())
        linie << qMakePair(q.tekst(QStringLiteral("nazwa")), q.tekst(QStringLiteral("tresc")));
    return true;
}

bool LinieEReceptWBazie::ZapiszWyslanie(TDataModuleFak &dm, const QList<WyslanaLinia> &linie, const QString &pin,
                                        const QString &kluczPakiet, const QDate &dzien, QList<int> &brakujace,
                                        QString &blad)
{
    brakujace.clear();
    Transakcja t(dm.ADOBaza);
    if (!t.rozpoczeta()) {
        blad = dm.ADOBaza.blad();
        return false;
    }
    QList<int> brak;
    for (const WyslanaLinia &l : linie) {
        Zapytanie q(&dm.ADOBaza);
        if (!wykonajPolecenie(q,
                     QStringLiteral("update erecepty3 set idrecepty = ?, nrrecepty = ?, pin = ?, kluczPakiet = ?, "
                                    "KluczRecepty = ?, data = ?, status = 'OK' where ider = ?"),
                     {l.idrecepty, l.nrrecepty, pin, kluczPakiet, l.KluczRecepty, dzien, l.ider},
                     blad))
            return false;
        if (q.liczbaZmian() == 0)
            brak << l.ider;
    }
    if (!t.zatwierdz()) {
        blad = dm.ADOBaza.blad();
        return false;
    }
    brakujace = brak;
    return true;
}

bool LinieEReceptWBazie::ZapiszAnulowanie(TDataModuleFak &dm, int ider, QString &blad)
{
    Zapytanie q(&dm.ADOBaza);
    return wykonajPolecenie(
        q, QStringLiteral("update erecepty3 set pin = '', status = 'Anulowana' where ider = ?"), {ider}, blad);
}
