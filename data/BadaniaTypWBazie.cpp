#include "data/BadaniaTypWBazie.h"

#include "data/ProfilePuleWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"

namespace BadaniaTypWBazie {

namespace {

QString bladBazy(const Zapytanie &q, const TDataModuleFak &dm)
{
    return QStringLiteral("Błąd bazy danych: %1").arg(q.blad().isEmpty() ? dm.ADOBaza.blad() : q.blad());
}

} // namespace

bool CzytajSzablon(TDataModuleFak &dm, int idSzablonu, _BadaniaTyp &szablon, QString &blad)
{
    Zapytanie q(&dm.ADOBaza);
    if (!q.wykonaj(QStringLiteral("select * from D_BADANIA_TYP where idbadtyp=?"), {idSzablonu})) {
        blad = bladBazy(q, dm);
        return false;
    }
    if (q.eof()) {
        blad = QStringLiteral("Szablonu nie ma w bazie danych.");
        return false;
    }
    ProfilePuleWBazie::mapaTypuBadan().czytaj(q, szablon);
    return true;
}

bool ZapiszSzablon(TDataModuleFak &dm, _BadaniaTyp &szablon, int idProfilu, QString &blad)
{
    const _BadaniaTyp &s = szablon;
    const QVariantList wartosci = {s.nazwaSkrot, s.nazwa, s.pole1, s.pole2, s.pole3, s.zdjecia, s.aktywne, s.szablon};
    Zapytanie q(&dm.ADOBaza);
    if (s.idbadtyp == -1) {
        if (!q.wykonaj(QStringLiteral("insert into D_BADANIA_TYP (nazwaSkrot, nazwa, pole1, pole2, pole3, zdjecia, "
                                      "aktywne, szablon, id_profil) values (?,?,?,?,?,?,?,?,?)"),
                       wartosci + QVariantList{idProfilu},
                       false)) {
            blad = bladBazy(q, dm);
            return false;
        }
        szablon.idbadtyp = static_cast<int>(q.ostatnieId());
        return true;
    }
    if (!q.wykonaj(QStringLiteral("update D_BADANIA_TYP set nazwaSkrot=?, nazwa=?, pole1=?, pole2=?, pole3=?, "
                                  "zdjecia=?, aktywne=?, szablon=? where idbadtyp=?"),
                   wartosci + QVariantList{s.idbadtyp},
                   false)) {
        blad = bladBazy(q, dm);
        return false;
    }
    if (q.liczbaZmian() != 1) {
        blad = QStringLiteral("Szablonu nie ma w bazie danych.");
        return false;
    }
    return true;
}

WynikUsuniecia UsunSzablon(TDataModuleFak &dm, int idSzablonu, QString &blad)
{
    Transakcja t(dm.ADOBaza);
    Zapytanie q(&dm.ADOBaza);
    if (!t.rozpoczeta() || !q.wykonaj(QStringLiteral("select idbad from D_BADANIA where nowy_typ=?"), {idSzablonu})) {
        blad = bladBazy(q, dm);
        return WynikUsuniecia::Blad;
    }
    if (!q.eof())
        return WynikUsuniecia::Uzywany;
    if (!q.wykonaj(QStringLiteral("delete from D_BADANIA_TYP where idbadtyp=?"), {idSzablonu}, false)
        || !t.zatwierdz()) {
        blad = bladBazy(q, dm);
        return WynikUsuniecia::Blad;
    }
    return WynikUsuniecia::Usunieto;
}

bool DodajSzablony(TDataModuleFak &dm, int idProfilu, const QList<_BadaniaTyp> &szablony, QString &blad)
{
    Transakcja t(dm.ADOBaza);
    Zapytanie q(&dm.ADOBaza);
    if (!t.rozpoczeta()) {
        blad = bladBazy(q, dm);
        return false;
    }
    for (const _BadaniaTyp &s : szablony) {
        if (!q.wykonaj(QStringLiteral("insert into D_BADANIA_TYP (id_profil, nazwaSkrot, nazwa, pole1, pole2, "
                                      "zdjecia, aktywne) values (?,?,?,?,?,?,?)"),
                       {idProfilu, s.nazwaSkrot, s.nazwa, s.pole1, s.pole2, s.zdjecia, s.aktywne},
                       false)) {
            blad = bladBazy(q, dm);
            return false;
        }
    }
    if (!t.zatwierdz()) {
        blad = bladBazy(q, dm);
        return false;
    }
    return true;
}

} // namespace BadaniaTypWBazie
