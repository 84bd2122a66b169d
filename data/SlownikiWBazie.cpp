// Dictionary rows of sl_opisy_form.
#include "data/SlownikiWBazie.h"

#include "data/SL_SlownikList.h"
#include "data/TDataModuleFak.h"

QList<SL_Item> SlownikiWBazie::Pozycje(TDataModuleFak &dane, const QString &nazwa)
{
    QList<SL_Item> pozycje;
    Zapytanie q(&dane.ADOBaza);
    if (!q.wykonaj(QStringLiteral("select * from  sl_opisy_form where typ=? order by nazwa collate PL"), {nazwa}))
        return pozycje;
    for (; !q.eof(); q.next()) {
        SL_Item pozycja;
        pozycja.id = q.liczba(QStringLiteral("id"));
        pozycja.grupa = q.tekst(QStringLiteral("grupa"));
        pozycja.nazwa = q.tekst(QStringLiteral("nazwa"));
        // Loaded so that editing a row keeps the colour it has.
        if (!q.isNull(QStringLiteral("kolor")))
            pozycja.kolor = q.liczba(QStringLiteral("kolor"));
        pozycja.typ = q.tekst(QStringLiteral("typ"));
        pozycje << pozycja;
    }
    return pozycje;
}

void TDataModuleFak::WczytajSlownik(const QString &nazwa)
{
    gSlownikList.Wyczysc();
    for (const SL_Item &pozycja : SlownikiWBazie::Pozycje(*this, nazwa))
        gSlownikList.Dodaj(pozycja);
}

bool TDataModuleFak::ZapiszPozycjeSlownika(const SL_Item &pozycja, int idWlasciciela)
{
    Zapytanie q(&ADOBaza);
    if (pozycja.id == -1) {
        return q.wykonaj(QStringLiteral("insert into sl_opisy_form (idst, pozycja, grupa, nazwa, kolor, typ) "
                                        "values (?, 1, ?, ?, ?, ?)"),
                         {idWlasciciela, pozycja.grupa, pozycja.nazwa, pozycja.kolor, pozycja.typ},
                         false);
    }
    return q.wykonaj(QStringLiteral("update sl_opisy_form set pozycja=1, grupa=?, nazwa=?, kolor=?, typ=? where id=?"),
                     {pozycja.grupa, pozycja.nazwa, pozycja.kolor, pozycja.typ, pozycja.id},
                     false)
           && q.liczbaZmian() == 1;
}

bool TDataModuleFak::UsunPozycjeSlownika(int id)
{
    return usunWiersz(QStringLiteral("delete from sl_opisy_form where id = ?"),
                      id,
                      QStringLiteral("Nie można usunąć pozycji słownika."));
}

bool TDataModuleFak::UsunSlownik(const QString &nazwa)
{
    Zapytanie q(&ADOBaza);
    if (q.wykonaj(QStringLiteral("delete from sl_opisy_form where typ=?"), {nazwa}, false))
        return true;
    blad_ = QStringLiteral("Nie można usunąć słownika.");
    return false;
}
