#include "data/JednostkiWBazie.h"

#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"
#include "data/ZmianaWiersza.h"

namespace {

void czytajJednostke(const Zapytanie &q, DaneSwiadczeniodawcy &s)
{
    s.idj = q.liczba(QStringLiteral("idj"), -1);
    s.kod = q.liczba(QStringLiteral("kod"));
    s.umowa = q.tekst(QStringLiteral("umowa"));
    s.kod_miejsca = q.tekst(QStringLiteral("kod_miejsca"));
    s.nazwa_skrot = q.tekst(QStringLiteral("nazwa_skrot"));
    for (int i = 0; i < 7; ++i)
        s.nazwa[i] = q.tekst(QStringLiteral("nazwa%1").arg(i + 1));
    s.logo = q.tekst(QStringLiteral("logo"));
    s.logoSW = q.tekst(QStringLiteral("logoSW"));
    s.DANE_SW_RTF = q.tekst(QStringLiteral("DANE_SW_RTF"));
    s.sw_drukuj_kodnfz = q.liczba(QStringLiteral("sw_drukuj_kodnfz"));
    s.sw_drukuj_zakres = q.liczba(QStringLiteral("sw_drukuj_zakres"));
}

QVariantList wartosciJednostki(const DaneSwiadczeniodawcy &s)
{
    QVariantList v{s.umowa, s.kod_miejsca, s.nazwa_skrot};
    for (const QString &n : s.nazwa)
        v << n;
    v << s.logo << s.logoSW << s.DANE_SW_RTF << s.sw_drukuj_kodnfz << s.sw_drukuj_zakres;
    return v;
}

QString porzadek(const JednostkiWBazie::Filtr &filtr)
{
    const QString pole = JednostkiWBazie::PolaSortowania().contains(filtr.poleSortowania) ? filtr.poleSortowania
                                                                                          : QStringLiteral("nazwa1");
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
    QString warunek = QStringLiteral("(1=1) ");
    QVariantList parametry;
    if (!filtr.regon.isEmpty()) {
        warunek += QStringLiteral(" and umowa like ?");
        parametry << filtr.regon + QLatin1Char('%');
    }
    if (!filtr.nazwa.isEmpty()) {
        QStringList wyrazy;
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
    if (q.eof())
        return std::optional<DaneSwiadczeniodawcy>();
    DaneSwiadczeniodawcy s;
    czytajJednostke(q, s);
    return std::optional<DaneSwiadczeniodawcy>(s);
}

Rezultat<> JednostkiWBazie::Zapisz(TDataModuleFak &dm, DaneSwiadczeniodawcy &s)
{
    Zapytanie q(&dm.ADOBaza);
    Rezultat<> zapis;
    if (s.idj < 0) {
        zapis = q.wykonaj(QStringLiteral("insert into DANE_JEDNOSTKI (umowa, kod_miejsca, nazwa_skrot, nazwa1, nazwa2, "
                                         "nazwa3, nazwa4, nazwa5, nazwa6, nazwa7, logo, logoSW, DANE_SW_RTF, "
                                         "sw_drukuj_kodnfz, sw_drukuj_zakres, kod) "
                                         "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                          wartosciJednostki(s),
                          false);
        if (zapis) {
            s.idj = static_cast<int>(q.ostatnieId());
            s.kod = 0;
        }
    } else {
        zapis = q.wykonaj(QStringLiteral("update DANE_JEDNOSTKI set umowa = ?, kod_miejsca = ?, nazwa_skrot = ?, "
                                         "nazwa1 = ?, nazwa2 = ?, nazwa3 = ?, nazwa4 = ?, nazwa5 = ?, nazwa6 = ?, "
                                         "nazwa7 = ?, logo = ?, logoSW = ?, DANE_SW_RTF = ?, sw_drukuj_kodnfz = ?, "
                                         "sw_drukuj_zakres = ? where idj = ?"),
                          wartosciJednostki(s) << s.idj,
                          false);
    }
    return zapis;
}

WierszTabeli JednostkiWBazie::Wiersz(int idj)
{
    QStringList kolumny{QStringLiteral("umowa"), QStringLiteral("kod_miejsca"), QStringLiteral("nazwa_skrot")};
    for (int i = 1; i <= 7; ++i)
        kolumny << QStringLiteral("nazwa%1").arg(i);
    kolumny << QStringLiteral("logo") << QStringLiteral("logoSW") << QStringLiteral("DANE_SW_RTF")
            << QStringLiteral("sw_drukuj_kodnfz") << QStringLiteral("sw_drukuj_zakres");
    return {QStringLiteral("DANE_JEDNOSTKI"), QStringLiteral("idj"), idj, kolumny};
}

Rezultat<std::optional<WczytanyWiersz<DaneSwiadczeniodawcy>>> JednostkiWBazie::WczytajZeStanem(TDataModuleFak &dm,
                                                                                               int idj)
{
    return ::WczytajZeStanem<DaneSwiadczeniodawcy>(dm.ADOBaza, Wiersz(idj), [&] { return Wczytaj(dm, idj); });
}

Rezultat<ZmianaWiersza> JednostkiWBazie::ZapiszZmiany(TDataModuleFak &dm, const DaneSwiadczeniodawcy &s,
                                                      const std::optional<StanWiersza> &wczytany,
                                                      StanWiersza *poZapisie)
{
    DaneSwiadczeniodawcy zapis = s;
    return ZapiszJesliNiezmieniony(dm.ADOBaza, Wiersz(s.idj), wczytany, [&] { return Zapisz(dm, zapis); }, poZapisie);
}

Rezultat<> JednostkiWBazie::Usun(TDataModuleFak &dm, int idj)
{
    Zapytanie q(&dm.ADOBaza);
    return q.wykonaj(QStringLiteral("delete from DANE_JEDNOSTKI where idj = ?"), {idj}, false);
}

Rezultat<> JednostkiWBazie::UstawDomyslny(TDataModuleFak &dm, int idj)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    Zapytanie q(&dm.ADOBaza);
    Rezultat<> r =
        t ? q.wykonaj(QStringLiteral("update DANE_JEDNOSTKI set kod = 0"), {}, false) : Rezultat<>::Blad(t.blad());
    if (r)
        r = q.wykonaj(QStringLiteral("update DANE_JEDNOSTKI set kod = 100 where idj = ?"), {idj}, false);
    if (r && q.liczbaZmian() != 1)
        r = Rezultat<>::Blad(QStringLiteral("brak wskazanego świadczeniodawcy w bazie."));
    if (r)
        r = t->zatwierdz();
    return r;
}
