/*
 * Builds and runs the query behind the list of sets. warunek turns the filter into a WHERE text
 * with bound values, the sort index picks a fixed ORDER BY text from the table, and Lista copies
 * each result row into a Wiersz. Usun deletes one row by idz. Podziel writes a split set as two
 * rows inside ZapiszJesliNiezmieniony, reading the stored printed mark first so both parts carry
 * it.
 */
#include "data/ZestawyListaWBazie.h"

#include "data/DaneRecepty.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"
#include "data/ZestawyReceptWBazie.h"

#include <array>

namespace {

// Pairs a combo-box label with its ORDER BY text. Each order ends with "idz desc", so rows with an
// equal key keep a fixed order.
struct Sortowanie {
    const char *pozycja;
    const char *porzadek;
};

// Names and providers sort in the Polish order, letter case aside, as every list of names does.
const std::array<Sortowanie, 16> &tabelaSortowan()
{
    // The position of a row here is the index Filtr::sortowanie holds, so moving a row changes
    // which order a stored index means.
    static const std::array<Sortowanie, 16> tabela = {{
        {"Daty <", " data_wpr asc ,idz desc"},
        {"Daty >", " data_wpr desc ,idz desc"},
        {"Nazwisko imię <", " lek_nazwa collate PL asc ,idz desc"},
        {"Nazwisko imię >", " lek_nazwa collate PL desc ,idz desc"},
        {"Świad. <", " sw_skrot collate PL asc ,idz desc"},
        {"Świad. >", " sw_skrot collate PL desc ,idz desc"},
        {"Ilość <", " recepty_ilosc asc ,idz desc"},
        {"Ilość >", " recepty_ilosc desc ,idz desc"},
        {"Wydruk <", " druk asc ,idz desc"},
        {"Wydruk >", " druk desc ,idz desc"},
        {"D. wydruku <", " data_druk asc ,idz desc"},
        {"D. wydruku >", " data_druk desc ,idz desc"},
        {"Nr recepty od <", " recepty_start asc ,idz desc"},
        {"Nr recepty od >", " recepty_start desc ,idz desc"},
        {"Nr recepty do <", " recepty_end asc ,idz desc"},
        {"Nr recepty do >", " recepty_end desc ,idz desc"},
    }};
    return tabela;
}

// Gives midnight at the start of the day dniWstecz days before teraz. For teraz at 15:00 on day D
// and a value of 7, the bound is D−7 at 00:00, so Ostatnie7Dni covers eight calendar days
// including today.
QDateTime polnoc(const QDateTime &teraz, int dniWstecz)
{
    return QDateTime(teraz.date().addDays(-dniWstecz), QTime(0, 0));
}

// The condition with its values: a text typed by the user becomes the bound "%text%".
QString warunek(const ZestawyListaWBazie::Filtr &f, const QDateTime &teraz, QVariantList &parametry)
{
    using namespace ZestawyListaWBazie;
    // The "1=1" lets every later clause begin with "and", whether or not a clause came before it.
    QString w = QStringLiteral(" 1=1 ");
    // The user's text goes inside % as a bound value and is never spliced into the SQL. A % or _
    // typed in it still acts as a LIKE wildcard.
    const QString lekarz = QLatin1Char('%') + f.lekarz + QLatin1Char('%');
    const QString swiadczeniodawca = QLatin1Char('%') + f.swiadczeniodawca + QLatin1Char('%');
    if (!f.lekarz.isEmpty()) {
        w += QStringLiteral(" and lek_nazwa like ?");
        parametry << lekarz;
    }
    if (!f.swiadczeniodawca.isEmpty()) {
        w += QStringLiteral(" and (sw_skrot like ? or sw_nazwa like ?) ");
        // The same text is bound twice because the clause has two placeholders, taken in order.
        parametry << swiadczeniodawca << swiadczeniodawca;
    }
    if (f.wydrukowany == Niewydrukowane)
        w += QStringLiteral(" and druk=0 ");
    else if (f.wydrukowany == Wydrukowane)
        w += QStringLiteral(" and druk=1 ");
    switch (f.okres) {
    case Dzisiaj:
        w += QStringLiteral(" and data_wpr >= ?");
        parametry << polnoc(teraz, 0);
        break;
    // Wczoraj is the half-open span from yesterday's midnight up to today's.
    case Wczoraj:
        w += QStringLiteral(" and data_wpr >= ? and data_wpr < ?");
        parametry << polnoc(teraz, 1) << polnoc(teraz, 0);
        break;
    case Ostatnie7Dni:
        w += QStringLiteral(" and data_wpr >= ?");
        parametry << polnoc(teraz, 7);
        break;
    case Ostatnie30Dni:
        w += QStringLiteral(" and data_wpr >= ?");
        parametry << polnoc(teraz, 30);
        break;
    // Wszystko, or any value outside the enum, adds no date clause.
    default:
        break;
    }
    return w;
}

} // namespace

const QStringList &ZestawyListaWBazie::Sortowania()
{
    // Built once, on the first call, from the same table the orders come from, so labels and
    // orders stay paired.
    static const QStringList pozycje = [] {
        QStringList p;
        for (const Sortowanie &s : tabelaSortowan())
            p << QString::fromUtf8(s.pozycja);
        return p;
    }();
    return pozycje;
}

Rezultat<QList<ZestawyListaWBazie::Wiersz>> ZestawyListaWBazie::Lista(TDataModuleFak &dm, const Filtr &filtr,
                                                                      const QDateTime &teraz)
{
    QVariantList parametry;
    const QString gdzie = warunek(filtr, teraz, parametry);
    // An index out of range falls back to 1, the "Daty >" order, so a bad stored value still
    // sorts.
    const int sortowanie = filtr.sortowanie >= 0 && filtr.sortowanie < 16 ? filtr.sortowanie : 1;
    // The limit is appended last because its "?" is the last placeholder in the text.
    parametry << MaksLiczbaWierszy;
    Zapytanie q(&dm.ADOBaza);
    Rezultat<> r =
        q.wykonaj(QStringLiteral("select * from ZESTAWY_RECEPT where ") + gdzie + QStringLiteral(" order by ")
                      + QString::fromLatin1(tabelaSortowan()[sortowanie].porzadek) + QStringLiteral(" limit ?"),
                  parametry);
    if (!r)
        return Rezultat<QList<Wiersz>>::Blad(r.blad());
    QList<Wiersz> wiersze;
    for (; !q.eof(); q.next()) {
        Wiersz w;
        w.idz = q.liczba(QStringLiteral("idz"), -1);
        w.data_wpr = q.dataCzas(QStringLiteral("data_wpr"));
        w.lek_nazwa = q.tekst(QStringLiteral("lek_nazwa"));
        w.sw_skrot = q.tekst(QStringLiteral("sw_skrot"));
        w.sw_nazwa = q.tekst(QStringLiteral("sw_nazwa"));
        w.recepty_start = q.tekst(QStringLiteral("recepty_start"));
        w.recepty_end = q.tekst(QStringLiteral("recepty_end"));
        w.recepty_ilosc = q.liczba(QStringLiteral("recepty_ilosc"));
        // Only a stored 1 counts as printed.
        w.druk = q.liczba(QStringLiteral("druk")) == 1;
        w.data_druk = q.dataCzas(QStringLiteral("data_druk"));
        // A printed row with any text in uwagi is flagged; an unprinted row never is.
        w.niepotwierdzony = w.druk && !q.tekst(QStringLiteral("uwagi")).isEmpty();
        wiersze << w;
    }
    return wiersze;
}

Rezultat<> ZestawyListaWBazie::Usun(TDataModuleFak &dm, int idz)
{
    Zapytanie q(&dm.ADOBaza);
    // With zwracaWiersze false no rows are collected.
    return q.wykonaj(QStringLiteral("delete from ZESTAWY_RECEPT where idz=?"), {idz}, false);
}

Rezultat<ZmianaWiersza> ZestawyListaWBazie::Podziel(TDataModuleFak &dm, _DaneRecepty &pierwsza, _DaneRecepty &druga,
                                                    const std::optional<StanWiersza> &wczytany)
{
    // Kept so pierwsza.idz can be put back after the callback when the write was refused or not
    // made.
    const int idz = pierwsza.idz;
    const Rezultat<ZmianaWiersza> zmiana =
        ZapiszJesliNiezmieniony(dm.ADOBaza, ZestawyReceptWBazie::Wiersz(idz), wczytany, [&] {
            // The set keeps its printed mark, and the new part takes it as stored: a split written
            // over another program's print leaves none of the set's numbers unprinted.
            Zapytanie q(&dm.ADOBaza);
            if (const Rezultat<> r = q.wykonaj(
                    QStringLiteral("select druk, data_druk from ZESTAWY_RECEPT where idz=?"), {idz});
                !r)
                return ZestawyReceptWBazie::NieZapisano(r.blad());
            // druga takes the mark as read inside the transaction, not the value the caller's copy
            // held.
            druga.druk = q.liczba(QStringLiteral("druk")) == 1;
            druga.data_druk = q.dataCzas(QStringLiteral("data_druk"));
            Rezultat<> zapis = dm.ZapiszZestawRecept(idz, pierwsza, true, true, true, true);
            // The second save runs only after the first succeeded, and -1 makes it a new row.
            if (zapis)
                zapis = dm.ZapiszZestawRecept(-1, druga, true, true, true, true);
            return zapis;
        });
    // Any outcome other than Zapisana puts the original idz back on pierwsza.
    if (!zmiana || *zmiana != ZmianaWiersza::Zapisana)
        pierwsza.idz = idz;
    return zmiana;
}
