#include "data/BadaniaTypWBazie.h"

#include "data/KomunikatBazy.h"
#include "data/ProfilePuleWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"

namespace BadaniaTypWBazie {

namespace {

template <typename T>
QString bladBazy(const Rezultat<T> &wynik)
{
    return KomunikatBleduBazy(wynik.blad());
}

} // namespace

Rezultat<_BadaniaTyp> CzytajSzablon(TDataModuleFak &dm, int idSzablonu)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from D_BADANIA_TYP where idbadtyp=?"), {idSzablonu}); !r)
        return Rezultat<_BadaniaTyp>::Blad(bladBazy(r));
    if (q.eof())
        return Rezultat<_BadaniaTyp>::Blad(QStringLiteral("Szablonu nie ma w bazie danych."));
    _BadaniaTyp szablon;
    ProfilePuleWBazie::mapaTypuBadan().czytaj(q, szablon);
    return szablon;
}

Rezultat<> ZapiszSzablon(TDataModuleFak &dm, _BadaniaTyp &szablon, int idProfilu)
{
    const _BadaniaTyp &s = szablon;
    const QVariantList wartosci = {s.nazwaSkrot, s.nazwa, s.pole1, s.pole2, s.pole3, s.zdjecia, s.aktywne, s.szablon};
    Zapytanie q(&dm.ADOBaza);
    if (s.idbadtyp == -1) {
        const Rezultat<> r = q.wykonaj(QStringLiteral("insert into D_BADANIA_TYP (nazwaSkrot, nazwa, pole1, pole2, "
                                                      "pole3, zdjecia, aktywne, szablon, id_profil) "
                                                      "values (?,?,?,?,?,?,?,?,?)"),
                                       wartosci + QVariantList{idProfilu},
                                       false);
        if (!r)
            return Rezultat<>::Blad(bladBazy(r));
        szablon.idbadtyp = static_cast<int>(q.ostatnieId());
        return {};
    }
    const Rezultat<> r = q.wykonaj(QStringLiteral("update D_BADANIA_TYP set nazwaSkrot=?, nazwa=?, pole1=?, pole2=?, "
                                                  "pole3=?, zdjecia=?, aktywne=?, szablon=? where idbadtyp=?"),
                                   wartosci + QVariantList{s.idbadtyp},
                                   false);
    if (!r)
        return Rezultat<>::Blad(bladBazy(r));
    if (q.liczbaZmian() != 1)
        return Rezultat<>::Blad(QStringLiteral("Szablonu nie ma w bazie danych."));
    return {};
}

Rezultat<WynikUsuniecia> UsunSzablon(TDataModuleFak &dm, int idSzablonu)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    if (!t)
        return Rezultat<WynikUsuniecia>::Blad(bladBazy(t));
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select idbad from D_BADANIA where nowy_typ=?"), {idSzablonu}); !r)
        return Rezultat<WynikUsuniecia>::Blad(bladBazy(r));
    if (!q.eof())
        return WynikUsuniecia::Uzywany;
    if (Rezultat<> r = q.wykonaj(QStringLiteral("delete from D_BADANIA_TYP where idbadtyp=?"), {idSzablonu}, false); !r)
        return Rezultat<WynikUsuniecia>::Blad(bladBazy(r));
    if (Rezultat<> r = t->zatwierdz(); !r)
        return Rezultat<WynikUsuniecia>::Blad(bladBazy(r));
    return WynikUsuniecia::Usunieto;
}

Rezultat<> DodajSzablony(TDataModuleFak &dm, int idProfilu, const QList<_BadaniaTyp> &szablony)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    if (!t)
        return Rezultat<>::Blad(bladBazy(t));
    Zapytanie q(&dm.ADOBaza);
    for (const _BadaniaTyp &s : szablony) {
        const Rezultat<> r = q.wykonaj(QStringLiteral("insert into D_BADANIA_TYP (id_profil, nazwaSkrot, nazwa, "
                                                      "pole1, pole2, zdjecia, aktywne) values (?,?,?,?,?,?,?)"),
                                       {idProfilu, s.nazwaSkrot, s.nazwa, s.pole1, s.pole2, s.zdjecia, s.aktywne},
                                       false);
        if (!r)
            return Rezultat<>::Blad(bladBazy(r));
    }
    if (Rezultat<> r = t->zatwierdz(); !r)
        return Rezultat<>::Blad(bladBazy(r));
    return {};
}

} // namespace BadaniaTypWBazie
