// Dictionary rows of sl_opisy_form.
#include "data/SlownikiWBazie.h"

#include "data/KomunikatBazy.h"
#include "data/SL_SlownikList.h"
#include "data/TDataModuleFak.h"
#include "data/ZmianaWiersza.h"

namespace {

// This text comes first in every refused save of an item: through NieZapisano, in ZapiszZmiany and
// in ZapiszPozycjeSlownika.
const QString kNieZapisanoPozycji = QStringLiteral("Nie udało się zapisać pozycji słownika.");

SL_Item pozycjaZ(const Zapytanie &q)
{
    SL_Item pozycja;
    pozycja.id = q.liczba(QStringLiteral("id"));
    pozycja.grupa = q.tekst(QStringLiteral("grupa"));
    pozycja.nazwa = q.tekst(QStringLiteral("nazwa"));
    // Loaded so that editing a row keeps the colour it has.
    if (!q.isNull(QStringLiteral("kolor")))
        pozycja.kolor = q.liczba(QStringLiteral("kolor"));
    pozycja.typ = q.tekst(QStringLiteral("typ"));
    return pozycja;
}

// Gives none when no row has this id. A failed query is passed on as its own failure.
Rezultat<std::optional<SL_Item>> wczytajPozycje(TDataModuleFak &dane, int id)
{
    Zapytanie q(&dane.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from sl_opisy_form where id=?"), {id}); !r)
        return r.niepowodzenie();
    if (q.eof())
        return std::optional<SL_Item>();
    return std::optional<SL_Item>(pozycjaZ(q));
}

} // namespace

Rezultat<QList<SL_Item>> SlownikiWBazie::Pozycje(TDataModuleFak &dane, const QString &nazwa)
{
    Zapytanie q(&dane.ADOBaza);
    // The rows come in the order the dictionary list shows them, sorted by the PL collation of the
    // connection.
    if (Rezultat<> r =
            q.wykonaj(QStringLiteral("select * from  sl_opisy_form where typ=? order by nazwa collate PL"), {nazwa});
        !r)
        return Rezultat<QList<SL_Item>>::Blad(r.blad());
    QList<SL_Item> pozycje;
    for (; !q.eof(); q.next())
        pozycje << pozycjaZ(q);
    return pozycje;
}

QString SlownikiWBazie::NieZapisano()
{
    return kNieZapisanoPozycji;
}

WierszTabeli SlownikiWBazie::Wiersz(int id)
{
    // These are the columns the update writes, pozycja included, so a change to any of them after
    // loading stops the save. idst, which only the insert sets, is not compared.
    return {QStringLiteral("sl_opisy_form"),
            QStringLiteral("id"),
            id,
            {QStringLiteral("pozycja"),
             QStringLiteral("grupa"),
             QStringLiteral("nazwa"),
             QStringLiteral("kolor"),
             QStringLiteral("typ")}};
}

Rezultat<std::optional<WczytanyWiersz<SL_Item>>> SlownikiWBazie::WczytajZeStanem(TDataModuleFak &dane, int id)
{
    // The state is read before the row, and both reads use the same connection as the save.
    return ::WczytajZeStanem<SL_Item>(dane.ADOBaza, Wiersz(id), [&] { return wczytajPozycje(dane, id); });
}

Rezultat<ZmianaWiersza> SlownikiWBazie::ZapiszZmiany(TDataModuleFak &dane, const SL_Item &pozycja,
                                                     const std::optional<StanWiersza> &wczytany,
                                                     StanWiersza *poZapisie)
{
    const auto zapisz = [&]() -> Rezultat<> {
        Zapytanie q(&dane.ADOBaza);
        // pozycja is always written as 1, as the insert also does.
        return q.wykonaj(
            QStringLiteral("update sl_opisy_form set pozycja=1, grupa=?, nazwa=?, kolor=?, typ=? where id=?"),
            {pozycja.grupa, pozycja.nazwa, pozycja.kolor, pozycja.typ, pozycja.id},
            false);
    };
    // The write runs only while the stored row matches wczytany, as the header describes. An
    // outcome other than Zapisana is still a success here, left for the caller to handle.
    const Rezultat<ZmianaWiersza> zmiana =
        ZapiszJesliNiezmieniony(dane.ADOBaza, Wiersz(pozycja.id), wczytany, zapisz, poZapisie);
    // Only a real failure gets the item's message put in front of its reason.
    if (!zmiana)
        return Rezultat<ZmianaWiersza>::Blad(KomunikatZPowodem(kNieZapisanoPozycji, zmiana.blad()));
    return zmiana;
}

Rezultat<> TDataModuleFak::WczytajSlownik(const QString &nazwa)
{
    // The list is emptied first, so a failed read leaves it empty rather than still holding the
    // previous dictionary.
    gSlownikList.Wyczysc();
    const Rezultat<QList<SL_Item>> pozycje = SlownikiWBazie::Pozycje(*this, nazwa);
    if (!pozycje)
        return Rezultat<>::Blad(pozycje.blad());
    for (const SL_Item &pozycja : *pozycje)
        gSlownikList.Dodaj(pozycja);
    return {};
}

Rezultat<> TDataModuleFak::ZapiszPozycjeSlownika(const SL_Item &pozycja, int idWlasciciela)
{
    if (pozycja.id != -1) {
        // An existing row (id other than -1) is written over whatever is stored now, without
        // comparing it with a loaded state.
        const Rezultat<ZmianaWiersza> zmiana = SlownikiWBazie::ZapiszZmiany(*this, pozycja, std::nullopt);
        if (!zmiana)
            return zmiana.niepowodzenie();
        // Any other outcome, such as a row deleted in the meantime, is turned into an error built
        // from the item's message.
        if (*zmiana != ZmianaWiersza::Zapisana)
            return Rezultat<>::Blad(KomunikatUsunieciaWMiedzyczasie(kNieZapisanoPozycji, false));
        return {};
    }
    // id -1 marks a new row. It is inserted under idWlasciciela as idst, with pozycja 1 as an edit
    // writes it.
    Zapytanie q(&ADOBaza);
    const Rezultat<> r = q.wykonaj(QStringLiteral("insert into sl_opisy_form (idst, pozycja, grupa, nazwa, kolor, typ) "
                                                  "values (?, 1, ?, ?, ?, ?)"),
                                   {idWlasciciela, pozycja.grupa, pozycja.nazwa, pozycja.kolor, pozycja.typ},
                                   false);
    if (!r)
        return Rezultat<>::Blad(KomunikatZPowodem(kNieZapisanoPozycji, r.blad()));
    return {};
}

Rezultat<> TDataModuleFak::UsunPozycjeSlownika(int id)
{
    // usunWiersz also fails, with this message, when no row had this id.
    return usunWiersz(QStringLiteral("delete from sl_opisy_form where id = ?"),
                      id,
                      QStringLiteral("Nie można usunąć pozycji słownika."));
}

Rezultat<> TDataModuleFak::UsunSlownik(const QString &nazwa)
{
    Zapytanie q(&ADOBaza);
    // Every row of the dictionary goes. Deleting no rows still counts as success, unlike
    // UsunPozycjeSlownika.
    if (const Rezultat<> r = q.wykonaj(QStringLiteral("delete from sl_opisy_form where typ=?"), {nazwa}, false); !r)
        return Rezultat<>::Blad(KomunikatBleduBazy(r.blad()));
    return {};
}
