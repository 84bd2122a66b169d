/*
 * Reads and writes DANE_JEDNOSTKI rows as DaneSwiadczeniodawcy objects through Zapytanie with
 * bound values. kolumnyJednostki is the one column list shared by the insert, the update and the
 * row description that the change guard compares. An edit made through ZapiszZmiany therefore
 * touches exactly the columns the guard watches. The kod column is not among them: a new row gets
 * 0, and only UstawDomyslny changes it, writing 100 on one row and 0 on all others in one
 * transaction.
 */
#include "data/JednostkiWBazie.h"

#include "data/KolumnyWiersza.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"
#include "data/ZmianaWiersza.h"

namespace {

void czytajJednostke(const Zapytanie &q, DaneSwiadczeniodawcy &s)
{
    // Column names here match those of kolumnyJednostki, plus idj and kod, which the editor's
    // columns leave out.
    s.idj = q.liczba(QStringLiteral("idj"), -1);
    s.kod = q.liczba(QStringLiteral("kod"));
    s.umowa = q.tekst(QStringLiteral("umowa"));
    s.kod_miejsca = q.tekst(QStringLiteral("kod_miejsca"));
    s.nazwa_skrot = q.tekst(QStringLiteral("nazwa_skrot"));
    // Seven name lines, nazwa1 to nazwa7, go into indexes 0 to 6.
    for (int i = 0; i < 7; ++i)
        s.nazwa[i] = q.tekst(QStringLiteral("nazwa%1").arg(i + 1));
    s.logo = q.tekst(QStringLiteral("logo"));
    s.logoSW = q.tekst(QStringLiteral("logoSW"));
    s.DANE_SW_RTF = q.tekst(QStringLiteral("DANE_SW_RTF"));
    s.sw_drukuj_kodnfz = q.liczba(QStringLiteral("sw_drukuj_kodnfz"));
    s.sw_drukuj_zakres = q.liczba(QStringLiteral("sw_drukuj_zakres"));
}

const QString kTabelaJednostek = QStringLiteral("DANE_JEDNOSTKI");
const QString kKluczJednostki = QStringLiteral("idj");

// The editor's columns with their values (kod is not one of them): what the insert and the update
// write and the guard compares.
KolumnyWiersza kolumnyJednostki(const DaneSwiadczeniodawcy &s)
{
    KolumnyWiersza k;
    k.dodaj(QStringLiteral("umowa"), s.umowa)
        .dodaj(QStringLiteral("kod_miejsca"), s.kod_miejsca)
        .dodaj(QStringLiteral("nazwa_skrot"), s.nazwa_skrot);
    for (int i = 0; i < 7; ++i)
        k.dodaj(QStringLiteral("nazwa%1").arg(i + 1), s.nazwa[i]);
    k.dodaj(QStringLiteral("logo"), s.logo)
        .dodaj(QStringLiteral("logoSW"), s.logoSW)
        .dodaj(QStringLiteral("DANE_SW_RTF"), s.DANE_SW_RTF)
        .dodaj(QStringLiteral("sw_drukuj_kodnfz"), s.sw_drukuj_kodnfz)
        .dodaj(QStringLiteral("sw_drukuj_zakres"), s.sw_drukuj_zakres);
    return k;
}

QString porzadek(const JednostkiWBazie::Filtr &filtr)
{
    // The field name goes into the SQL text, so only a name from PolaSortowania is used; any other
    // falls back to nazwa1. Example: kod descending gives " order by kod desc", while "miasto"
    // ascending gives " order by nazwa1 collate PL asc".
    const QString pole = JednostkiWBazie::PolaSortowania().contains(filtr.poleSortowania) ? filtr.poleSortowania
                                                                                          : QStringLiteral("nazwa1");
    // kod is ordered as stored, without the PL collation the text columns use.
    const QString porownanie = pole == QLatin1String("kod") ? QString() : QStringLiteral(" collate PL");
    return QStringLiteral(" order by ") + pole + porownanie
           + (filtr.malejaco ? QStringLiteral(" desc") : QStringLiteral(" asc"));
}

} // namespace

const QStringList &JednostkiWBazie::PolaSortowania()
{
    static const QStringList pola = {QStringLiteral("kod"),
                                     QStringLiteral("umowa"),
                                     QStringLiteral("kod_miejsca"),
                                     QStringLiteral("nazwa_skrot"),
                                     QStringLiteral("nazwa1"),
                                     QStringLiteral("logo")};
    return pola;
}

Rezultat<QList<DaneSwiadczeniodawcy>> JednostkiWBazie::Lista(TDataModuleFak &dm, const Filtr &filtr)
{
    // An always-true start lets every filter append " and ..." the same way.
    QString warunek = QStringLiteral("(1=1) ");
    QVariantList parametry;
    if (!filtr.regon.isEmpty()) {
        warunek += QStringLiteral(" and umowa like ?");
        // The regon filter matches the start of umowa.
        parametry << filtr.regon + QLatin1Char('%');
    }
    if (!filtr.nazwa.isEmpty()) {
        QStringList wyrazy;
        // Each name line gets one placeholder and one parameter, appended in the same order.
        // Example: nazwa "Med" adds seven parameters "%Med%", joined by or so that any line may
        // match.
        for (int i = 1; i <= 7; ++i) {
            wyrazy << QStringLiteral(" nazwa%1 like ?").arg(i);
            parametry << QLatin1Char('%') + filtr.nazwa + QLatin1Char('%');
        }
        warunek += QStringLiteral(" and (") + wyrazy.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    if (!filtr.skrot.isEmpty()) {
        warunek += QStringLiteral(" and nazwa_skrot like ?");
        parametry << QLatin1Char('%') + filtr.skrot + QLatin1Char('%');
    }
    Zapytanie q(&dm.ADOBaza);
    Rezultat<> r =
        q.wykonaj(QStringLiteral("select * from DANE_JEDNOSTKI where ") + warunek + porzadek(filtr), parametry);
    if (!r)
        return Rezultat<QList<DaneSwiadczeniodawcy>>::Blad(r.blad());
    QList<DaneSwiadczeniodawcy> wynik;
    for (; !q.eof(); q.next()) {
        DaneSwiadczeniodawcy s;
        czytajJednostke(q, s);
        wynik << s;
    }
    return wynik;
}

Rezultat<std::optional<DaneSwiadczeniodawcy>> JednostkiWBazie::Wczytaj(TDataModuleFak &dm, int idj)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from DANE_JEDNOSTKI where idj = ?"), {idj}); !r)
        return Rezultat<std::optional<DaneSwiadczeniodawcy>>::Blad(r.blad());
    // No row gives an empty optional rather than an error.
    if (q.eof())
        return std::optional<DaneSwiadczeniodawcy>();
    DaneSwiadczeniodawcy s;
    czytajJednostke(q, s);
    return std::optional<DaneSwiadczeniodawcy>(s);
}

Rezultat<> JednostkiWBazie::Dodaj(TDataModuleFak &dm, DaneSwiadczeniodawcy &s)
{
    const KolumnyWiersza k = kolumnyJednostki(s);
    Zapytanie q(&dm.ADOBaza);
    // The extra kod column takes the 0 appended after the editor's values.
    Rezultat<> zapis = q.wykonaj(k.insert(kTabelaJednostek, {QStringLiteral("kod")}), k.wartosci() + QVariantList{0}, false);
    if (zapis) {
        // On success the object gets the new key and the kod written, so it matches the stored
        // row.
        s.idj = static_cast<int>(q.ostatnieId());
        s.kod = 0;
    }
    return zapis;
}

WierszTabeli JednostkiWBazie::Wiersz(int idj)
{
    // Built from a default object: the description takes the table, the key column, idj and the
    // column list of kolumnyJednostki.
    return kolumnyJednostki(DaneSwiadczeniodawcy()).wiersz(kTabelaJednostek, kKluczJednostki, idj);
}

Rezultat<std::optional<WczytanyWiersz<DaneSwiadczeniodawcy>>> JednostkiWBazie::WczytajZeStanem(TDataModuleFak &dm,
                                                                                               int idj)
{
    // The generic helper gets the row description and a reader that calls Wczytaj.
    return ::WczytajZeStanem<DaneSwiadczeniodawcy>(dm.ADOBaza, Wiersz(idj), [&] { return Wczytaj(dm, idj); });
}

Rezultat<ZmianaWiersza> JednostkiWBazie::ZapiszZmiany(TDataModuleFak &dm, const DaneSwiadczeniodawcy &s,
                                                      const std::optional<StanWiersza> &wczytany,
                                                      StanWiersza *poZapisie)
{
    const KolumnyWiersza k = kolumnyJednostki(s);
    // The update runs only through the guard. Its values are the editor's columns followed by idj
    // for the where clause, so kod, and with it the default mark, stays as stored.
    return ZapiszJesliNiezmieniony(
        dm.ADOBaza,
        Wiersz(s.idj),
        wczytany,
        [&] {
            Zapytanie q(&dm.ADOBaza);
            return q.wykonaj(k.update(kTabelaJednostek, kKluczJednostki), k.wartosci() + QVariantList{s.idj}, false);
        },
        poZapisie);
}

Rezultat<> JednostkiWBazie::Usun(TDataModuleFak &dm, int idj)
{
    Zapytanie q(&dm.ADOBaza);
    // A missing idj deletes nothing and still returns success.
    return q.wykonaj(QStringLiteral("delete from DANE_JEDNOSTKI where idj = ?"), {idj}, false);
}

Rezultat<> JednostkiWBazie::UstawDomyslny(TDataModuleFak &dm, int idj)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    Zapytanie q(&dm.ADOBaza);
    // When the transaction cannot start, r carries its reason and no update runs.
    Rezultat<> r =
        t ? q.wykonaj(QStringLiteral("update DANE_JEDNOSTKI set kod = 0"), {}, false) : Rezultat<>::Blad(t.blad());
    if (r)
        r = q.wykonaj(QStringLiteral("update DANE_JEDNOSTKI set kod = 100 where idj = ?"), {idj}, false);
    // Example: an idj of 5 absent from the table makes the second update change 0 rows, which
    // fails here. zatwierdz is then not called, so the clearing to 0 is not committed.
    if (r && q.liczbaZmian() != 1)
        r = Rezultat<>::Blad(QStringLiteral("brak wskazanego świadczeniodawcy w bazie."));
    if (r)
        r = t->zatwierdz();
    return r;
}
