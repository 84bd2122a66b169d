#include "data/LekarzeWBazie.h"

#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"
#include "data/ZmianaWiersza.h"

namespace {

void czytajLekarza(const Zapytanie &q, DaneLekarza &l)
{
    l.idl = q.liczba(QStringLiteral("idl"), -1);
    l.kodLekarza = q.tekst(QStringLiteral("kodLekarza"));
    l.nazwa1 = q.tekst(QStringLiteral("nazwa1"));
    l.nazwa2 = q.tekst(QStringLiteral("nazwa2"));
    l.nazwa3 = q.tekst(QStringLiteral("nazwa3"));
    l.numer_umowy = q.tekst(QStringLiteral("numer_umowy"));
    l.domyslnySwiad = q.tekst(QStringLiteral("domyslnySwiad"));
    l.lek_telefon = q.tekst(QStringLiteral("lek_telefon"));
    l.lek_drukuj_zakres = q.liczba(QStringLiteral("lek_drukuj_zakres"));
}

// The editor's columns in the order the statements bind them.
QVariantList wartosciLekarza(const DaneLekarza &l)
{
    return {
        l.numer_umowy, l.nazwa1, l.nazwa2, l.nazwa3, l.kodLekarza, l.domyslnySwiad, l.lek_telefon, l.lek_drukuj_zakres};
}

QString porzadekLekarzy(const LekarzeWBazie::Filtr &filtr)
{
    const QString pole = LekarzeWBazie::PolaSortowania().contains(filtr.poleSortowania) ? filtr.poleSortowania
                                                                                        : QStringLiteral("nazwa1");
    const QString porownanie = pole == QLatin1String("idl") ? QString() : QStringLiteral(" collate PL");
    return QStringLiteral(" order by ") + pole + porownanie
           + (filtr.malejaco ? QStringLiteral(" desc") : QStringLiteral(" asc"));
}

} // namespace

const QStringList &LekarzeWBazie::PolaSortowania()
{
    static const QStringList pola = {QStringLiteral("idl"),
                                     QStringLiteral("domyslnySwiad"),
                                     QStringLiteral("kodLekarza"),
                                     QStringLiteral("nazwa1"),
                                     QStringLiteral("nazwa2"),
                                     QStringLiteral("numer_umowy"),
                                     QStringLiteral("lek_telefon")};
    return pola;
}

Rezultat<QList<DaneLekarza>> LekarzeWBazie::Lista(TDataModuleFak &dm, const Filtr &filtr)
{
    QString warunek = QStringLiteral("(1=1) ");
    QVariantList parametry;
    const struct {
        const QString &tekst;
        const char *wyraz;
        bool wSrodku;
    } pola[] = {
        {filtr.numer, " and numer_umowy like ?", false},
        {filtr.swiadczeniodawca, " and domyslnySwiad like ?", false},
        {filtr.pesel, " and  kodLekarza like ?", false},
        {filtr.nazwa, " and nazwa1 like ?", true},
    };
    for (const auto &p : pola) {
        if (p.tekst.isEmpty())
            continue;
        warunek += QString::fromLatin1(p.wyraz);
        parametry << (p.wSrodku ? QStringLiteral("%") : QString()) + p.tekst + QLatin1Char('%');
    }
    Zapytanie q(&dm.ADOBaza);
    Rezultat<> r =
        q.wykonaj(QStringLiteral("select * from LEKARZE where ") + warunek + porzadekLekarzy(filtr), parametry);
    if (!r)
        return Rezultat<QList<DaneLekarza>>::Blad(r.blad());
    QList<DaneLekarza> wynik;
    for (; !q.eof(); q.next()) {
        DaneLekarza l;
        czytajLekarza(q, l);
        wynik << l;
    }
    return wynik;
}

Rezultat<std::optional<DaneLekarza>> LekarzeWBazie::Wczytaj(TDataModuleFak &dm, int idl)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from LEKARZE where idl = ?"), {idl}); !r)
        return Rezultat<std::optional<DaneLekarza>>::Blad(r.blad());
    if (q.eof())
        return std::optional<DaneLekarza>();
    DaneLekarza l;
    czytajLekarza(q, l);
    return std::optional<DaneLekarza>(l);
}

Rezultat<> LekarzeWBazie::Zapisz(TDataModuleFak &dm, DaneLekarza &l)
{
    Zapytanie q(&dm.ADOBaza);
    Rezultat<> zapis;
    if (l.idl < 0) {
        zapis =
            q.wykonaj(QStringLiteral("insert into LEKARZE (numer_umowy, nazwa1, nazwa2, nazwa3, kodLekarza, "
                                     "domyslnySwiad, lek_telefon, lek_drukuj_zakres) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                      wartosciLekarza(l),
                      false);
        if (zapis)
            l.idl = static_cast<int>(q.ostatnieId());
    } else {
        zapis = q.wykonaj(QStringLiteral("update LEKARZE set numer_umowy = ?, nazwa1 = ?, nazwa2 = ?, nazwa3 = ?, "
                                         "kodLekarza = ?, domyslnySwiad = ?, lek_telefon = ?, lek_drukuj_zakres = ? "
                                         "where idl = ?"),
                          wartosciLekarza(l) << l.idl,
                          false);
    }
    return zapis;
}

WierszTabeli LekarzeWBazie::Wiersz(int idl)
{
    return {QStringLiteral("LEKARZE"),
            QStringLiteral("idl"),
            idl,
            {QStringLiteral("numer_umowy"),
             QStringLiteral("nazwa1"),
             QStringLiteral("nazwa2"),
             QStringLiteral("nazwa3"),
             QStringLiteral("kodLekarza"),
             QStringLiteral("domyslnySwiad"),
             QStringLiteral("lek_telefon"),
             QStringLiteral("lek_drukuj_zakres")}};
}

Rezultat<std::optional<WczytanyWiersz<DaneLekarza>>> LekarzeWBazie::WczytajZeStanem(TDataModuleFak &dm, int idl)
{
    return ::WczytajZeStanem<DaneLekarza>(dm.ADOBaza, Wiersz(idl), [&] { return Wczytaj(dm, idl); });
}

Rezultat<ZmianaWiersza> LekarzeWBazie::ZapiszZmiany(TDataModuleFak &dm, const DaneLekarza &l,
                                                    const std::optional<StanWiersza> &wczytany, StanWiersza *poZapisie)
{
    DaneLekarza zapis = l;
    return ZapiszJesliNiezmieniony(dm.ADOBaza, Wiersz(l.idl), wczytany, [&] { return Zapisz(dm, zapis); }, poZapisie);
}

Rezultat<> LekarzeWBazie::Usun(TDataModuleFak &dm, int idl)
{
    Zapytanie q(&dm.ADOBaza);
    return q.wykonaj(QStringLiteral("delete from LEKARZE where idl = ?"), {idl}, false);
}
