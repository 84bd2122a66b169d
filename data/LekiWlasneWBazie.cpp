#include "data/LekiWlasneWBazie.h"

#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"
#include "data/ZmianaWiersza.h"

namespace {

void WczytajWiersz(const Zapytanie &q, SzablonLeku &lek)
{
    lek.idbl = q.liczba(QStringLiteral("idbl"), -1);
    lek.grupa = q.tekst(QStringLiteral("grupa"));
    lek.nazwa = q.tekst(QStringLiteral("nazwa"));
    lek.receptura = q.logiczna(QStringLiteral("receptura"));
    lek.Dawakowanie = q.tekst(QStringLiteral("Dawakowanie"));
    lek.Postac = q.tekst(QStringLiteral("Postac"));
    lek.Dawka = q.tekst(QStringLiteral("Dawka"));
    lek.IloscWOpakowaniu = q.tekst(QStringLiteral("IloscWOpakowaniu"));
    lek.JednostkaMiary = q.tekst(QStringLiteral("JednostkaMiary"));
    lek.Ilosc = q.tekst(QStringLiteral("Ilosc"));
    lek.Tresc = q.tekst(QStringLiteral("Tresc"));
    lek.odplatnosc = q.tekst(QStringLiteral("odplatnosc"));
    lek.ean = q.tekst(QStringLiteral("ean"));
}

// The editor's columns in the order the statements bind them; ean only when it is written.
QVariantList wartosciLeku(const SzablonLeku &lek, bool zapiszEan)
{
    QVariantList w{lek.receptura,
                   lek.nazwa,
                   lek.grupa,
                   lek.Dawakowanie,
                   lek.Postac,
                   lek.Dawka,
                   lek.IloscWOpakowaniu,
                   lek.JednostkaMiary,
                   lek.Ilosc,
                   lek.Tresc,
                   lek.odplatnosc};
    if (zapiszEan)
        w << lek.ean;
    return w;
}

} // namespace

Rezultat<std::optional<SzablonLeku>> LekiWlasneWBazie::Wczytaj(TDataModuleFak &dm, int idbl)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from D_LEKI_BAZA where idbl = ?"), {idbl}); !r)
        return Rezultat<std::optional<SzablonLeku>>::Blad(r.blad());
    if (q.eof())
        return std::optional<SzablonLeku>();
    SzablonLeku lek;
    WczytajWiersz(q, lek);
    return std::optional<SzablonLeku>(lek);
}

Rezultat<QList<SzablonLeku>> LekiWlasneWBazie::WczytajGrupe(TDataModuleFak &dm, const QString &grupa)
{
    Zapytanie q(&dm.ADOBaza);
    Rezultat<> r = q.wykonaj(QStringLiteral("select * from D_LEKI_BAZA where grupa = ? order by idbl"), {grupa});
    if (!r)
        return Rezultat<QList<SzablonLeku>>::Blad(r.blad());
    QList<SzablonLeku> leki;
    for (; !q.eof(); q.next()) {
        WczytajWiersz(q, leki.emplace_back());
    }
    return leki;
}

Rezultat<> LekiWlasneWBazie::Zapisz(TDataModuleFak &dm, SzablonLeku &lek, bool zapiszEan)
{
    QVariantList kolumny = wartosciLeku(lek, zapiszEan);
    Zapytanie q(&dm.ADOBaza);
    Rezultat<> zapis;
    if (lek.idbl < 0) {
        zapis = q.wykonaj(zapiszEan ? QStringLiteral("insert into D_LEKI_BAZA (receptura, nazwa, grupa, Dawakowanie, "
                                                     "Postac, Dawka, IloscWOpakowaniu, JednostkaMiary, Ilosc, Tresc, "
                                                     "odplatnosc, ean) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                    : QStringLiteral("insert into D_LEKI_BAZA (receptura, nazwa, grupa, Dawakowanie, "
                                                     "Postac, Dawka, IloscWOpakowaniu, JednostkaMiary, Ilosc, Tresc, "
                                                     "odplatnosc) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          kolumny,
                          false);
        if (zapis)
            lek.idbl = static_cast<int>(q.ostatnieId());
    } else {
        kolumny << lek.idbl;
        zapis =
            q.wykonaj(zapiszEan ? QStringLiteral("update D_LEKI_BAZA set receptura = ?, nazwa = ?, grupa = ?, "
                                                 "Dawakowanie = ?, Postac = ?, Dawka = ?, IloscWOpakowaniu = ?, "
                                                 "JednostkaMiary = ?, Ilosc = ?, Tresc = ?, odplatnosc = ?, ean = ? "
                                                 "where idbl = ?")
                                : QStringLiteral("update D_LEKI_BAZA set receptura = ?, nazwa = ?, grupa = ?, "
                                                 "Dawakowanie = ?, Postac = ?, Dawka = ?, IloscWOpakowaniu = ?, "
                                                 "JednostkaMiary = ?, Ilosc = ?, Tresc = ?, odplatnosc = ? "
                                                 "where idbl = ?"),
                      kolumny,
                      false);
    }
    return zapis;
}

WierszTabeli LekiWlasneWBazie::Wiersz(int idbl)
{
    return {QStringLiteral("D_LEKI_BAZA"),
            QStringLiteral("idbl"),
            idbl,
            {QStringLiteral("receptura"),
             QStringLiteral("nazwa"),
             QStringLiteral("grupa"),
             QStringLiteral("Dawakowanie"),
             QStringLiteral("Postac"),
             QStringLiteral("Dawka"),
             QStringLiteral("IloscWOpakowaniu"),
             QStringLiteral("JednostkaMiary"),
             QStringLiteral("Ilosc"),
             QStringLiteral("Tresc"),
             QStringLiteral("odplatnosc"),
             QStringLiteral("ean")}};
}

Rezultat<std::optional<WczytanyWiersz<SzablonLeku>>> LekiWlasneWBazie::WczytajZeStanem(TDataModuleFak &dm, int idbl)
{
    return ::WczytajZeStanem<SzablonLeku>(dm.ADOBaza, Wiersz(idbl), [&] { return Wczytaj(dm, idbl); });
}

Rezultat<ZmianaWiersza> LekiWlasneWBazie::ZapiszZmiany(TDataModuleFak &dm, const SzablonLeku &lek, bool zapiszEan,
                                                       const std::optional<StanWiersza> &wczytany,
                                                       StanWiersza *poZapisie)
{
    SzablonLeku zapis = lek;
    return ZapiszJesliNiezmieniony(
        dm.ADOBaza, Wiersz(lek.idbl), wczytany, [&] { return Zapisz(dm, zapis, zapiszEan); }, poZapisie);
}

Rezultat<> LekiWlasneWBazie::Usun(TDataModuleFak &dm, int idbl)
{
    Zapytanie q(&dm.ADOBaza);
    return q.wykonaj(QStringLiteral("delete from D_LEKI_BAZA where idbl = ?"), {idbl}, false);
}
