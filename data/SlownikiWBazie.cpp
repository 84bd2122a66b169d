// Dictionary rows of sl_opisy_form: all on ADOQuery2, so the picker can keep ADOQuery in use.
#include "data/TDataModuleFak.h"

#include "data/SL_SlownikList.h"

void TDataModuleFak::WczytajSlownik(const QString &nazwa)
{
    gSlownikList.Wyczysc();
    if (!WykonajSQL2(
            QStringLiteral("select * from  sl_opisy_form where typ=? order by nazwa collate PL"), true, {nazwa}))
        return;
    for (Zapytanie &q = ADOQuery2; !q.eof(); q.next()) {
        SL_Item pozycja;
        pozycja.id = q.liczba(QStringLiteral("id"));
        pozycja.grupa = q.tekst(QStringLiteral("grupa"));
        pozycja.nazwa = q.tekst(QStringLiteral("nazwa"));
        // Loaded so that editing a row keeps the colour it has.
        if (!q.isNull(QStringLiteral("kolor")))
            pozycja.kolor = q.liczba(QStringLiteral("kolor"));
        pozycja.typ = q.tekst(QStringLiteral("typ"));
        gSlownikList.Dodaj(pozycja);
    }
}

bool TDataModuleFak::ZapiszPozycjeSlownika(const SL_Item &pozycja, int idWlasciciela)
{
    if (pozycja.id == -1) {
        return WykonajSQL2(QStringLiteral("insert into sl_opisy_form (idst, pozycja, grupa, nazwa, kolor, typ) "
                                          "values (?, 1, ?, ?, ?, ?)"),
                           false,
                           {idWlasciciela, pozycja.grupa, pozycja.nazwa, pozycja.kolor, pozycja.typ});
    }
    return WykonajSQL2(
               QStringLiteral("update sl_opisy_form set pozycja=1, grupa=?, nazwa=?, kolor=?, typ=? where id=?"),
               false,
               {pozycja.grupa, pozycja.nazwa, pozycja.kolor, pozycja.typ, pozycja.id})
           && ADOQuery2.liczbaZmian() == 1;
}

void TDataModuleFak::UsunPozycjeSlownika(int id)
{
    WykonajSQL2(QStringLiteral("delete from sl_opisy_form where id = ?"), false, {id});
}

void TDataModuleFak::UsunSlownik(const QString &nazwa)
{
    WykonajSQL2(QStringLiteral("delete from sl_opisy_form where typ=?"), false, {nazwa});
}
