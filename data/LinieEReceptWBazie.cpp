/*
 * Reads and writes erecepty3 rows for a profile and a patient. New rows, built from fields or
 * copied from another row, are inserted only where ProfilDokumentu::kIstnieje holds. A content
 * change also needs ProfilDokumentu::IstniejeProfilWiersza, and it resets status and pin to empty.
 * ZapiszWyslanie sets status 'OK' in one transaction, and only on rows whose status is still
 * empty. ZapiszAnulowanie sets 'Anulowana' through ZapiszJesliNiezmieniony, and UsunNiewyslana
 * deletes only rows with an empty status. When no row is affected, each method reports it as
 * false, -1, a listed ider or an error.
 */
#include "data/LinieEReceptWBazie.h"

#include "data/ProfilDokumentu.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"

namespace {

// Reads the key ider plus every column that Wiersz guards.
void czytajWiersz(const Zapytanie &q, WierszERecepty &w)
{
    w.ider = q.liczba(QStringLiteral("ider"), -1);
    w.id_pacjent = q.liczba(QStringLiteral("id_pacjent"), -1);
    w.id_profil = q.liczba(QStringLiteral("id_profil"), -1);
    w.data = q.data(QStringLiteral("data"));
    w.status = q.tekst(QStringLiteral("status"));
    w.idrecepty = q.tekst(QStringLiteral("idrecepty"));
    w.nrrecepty = q.tekst(QStringLiteral("nrrecepty"));
    w.pin = q.tekst(QStringLiteral("pin"));
    w.kluczPakiet = q.tekst(QStringLiteral("kluczPakiet"));
    w.KluczRecepty = q.tekst(QStringLiteral("KluczRecepty"));
    w.typ = q.tekst(QStringLiteral("typ"));
    w.rodzaj = q.tekst(QStringLiteral("rodzaj"));
    w.tresc = q.tekst(QStringLiteral("tresc"));
    w.nazwa = q.tekst(QStringLiteral("nazwa"));
}

Rezultat<> wykonajPolecenie(Zapytanie &q, const QString &sql, const QVariantList &parametry)
{
    // Every write here goes through this helper, with false as the third argument of wykonaj; the
    // reads call wykonaj without it.
    return q.wykonaj(sql, parametry, false);
}

} // namespace

Rezultat<std::optional<WierszERecepty>> LinieEReceptWBazie::Wczytaj(TDataModuleFak &dm, int ider)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from erecepty3 where ider = ?"), {ider}); !r)
        return Rezultat<std::optional<WierszERecepty>>::Blad(r.blad());
    // No row with that ider gives an empty optional.
    if (q.eof())
        return std::optional<WierszERecepty>();
    WierszERecepty wiersz;
    czytajWiersz(q, wiersz);
    return std::optional<WierszERecepty>(wiersz);
}

Rezultat<QList<WierszERecepty>> LinieEReceptWBazie::Wiersze(TDataModuleFak &dm, int idProfil, int idPacjent,
                                                            bool odNajnowszego)
{
    Zapytanie q(&dm.ADOBaza);
    // odNajnowszego only flips the ider order: descending when set, ascending otherwise.
    const QString sql = odNajnowszego ? QStringLiteral("select * from erecepty3 where id_profil = ? and id_pacjent = ? "
                                                       "order by ider desc")
                                      : QStringLiteral("select * from erecepty3 where id_profil = ? and id_pacjent = ? "
                                                       "order by ider");
    if (Rezultat<> r = q.wykonaj(sql, {idProfil, idPacjent}); !r)
        return Rezultat<QList<WierszERecepty>>::Blad(r.blad());
    QList<WierszERecepty> wiersze;
    for (; !q.eof(); q.next()) {
        WierszERecepty w;
        czytajWiersz(q, w);
        wiersze << w;
    }
    return wiersze;
}

Rezultat<bool> LinieEReceptWBazie::Dodaj(TDataModuleFak &dm, WierszERecepty &wiersz)
{
    Zapytanie q(&dm.ADOBaza);
    // Seven values fill the select list; the eighth, id_profil again, fills the placeholder of
    // ProfilDokumentu::kIstnieje. status and pin are written as empty texts, not taken from
    // wiersz.
    const Rezultat<> dodano = wykonajPolecenie(
        q,
        QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, data, typ, rodzaj, nazwa, tresc, status, "
                       "pin) select ?, ?, ?, ?, ?, ?, ?, '', '' where ")
            + ProfilDokumentu::kIstnieje,
        {wiersz.id_profil,
         wiersz.id_pacjent,
         wiersz.data,
         wiersz.typ,
         wiersz.rodzaj,
         wiersz.nazwa,
         wiersz.tresc,
         wiersz.id_profil});
    if (!dodano)
        return dodano.niepowodzenie();
    // When the condition selects nothing, no row is inserted. The result is false rather than an
    // error, and wiersz keeps its ider.
    if (q.liczbaZmian() == 0)
        return Rezultat<bool>(false);
    wiersz.ider = static_cast<int>(q.ostatnieId());
    // Brings wiersz in line with the empty status and pin the insert stored.
    wiersz.status.clear();
    wiersz.pin.clear();
    return Rezultat<bool>(true);
}

Rezultat<> LinieEReceptWBazie::ZmienTresc(TDataModuleFak &dm, int ider, const QString &nazwa, const QString &tresc,
                                          const QString &typ)
{
    Zapytanie q(&dm.ADOBaza);
    // Clearing status and pin lets the edited row pass the empty-status checks of UsunNiewyslana
    // and ZapiszWyslanie again.
    const Rezultat<> zmieniono =
        wykonajPolecenie(q,
                         QStringLiteral("update erecepty3 set nazwa = ?, tresc = ?, typ = ?, status = '', pin = '' "
                                        "where ider = ? and ")
                             + ProfilDokumentu::IstniejeProfilWiersza(QStringLiteral("erecepty3")),
                         {nazwa, tresc, typ, ider});
    // No changed row, whether ider is missing or the profile condition fails, is reported as
    // kUsunietyZBazy.
    if (zmieniono && q.liczbaZmian() == 0)
        return Rezultat<>::Blad(ProfilDokumentu::kUsunietyZBazy);
    return zmieniono;
}

WierszTabeli LinieEReceptWBazie::Wiersz(int ider)
{
    // The columns whose stored state ZapiszJesliNiezmieniony compares: every column czytajWiersz
    // reads except the key ider.
    return {QStringLiteral("erecepty3"),
            QStringLiteral("ider"),
            ider,
            {QStringLiteral("id_pacjent"),
             QStringLiteral("id_profil"),
             QStringLiteral("data"),
             QStringLiteral("status"),
             QStringLiteral("idrecepty"),
             QStringLiteral("nrrecepty"),
             QStringLiteral("pin"),
             QStringLiteral("kluczPakiet"),
             QStringLiteral("KluczRecepty"),
             QStringLiteral("typ"),
             QStringLiteral("rodzaj"),
             QStringLiteral("tresc"),
             QStringLiteral("nazwa")}};
}

Rezultat<std::optional<WczytanyWiersz<WierszERecepty>>> LinieEReceptWBazie::WczytajZeStanem(TDataModuleFak &dm,
                                                                                            int ider)
{
    return ::WczytajZeStanem<WierszERecepty>(dm.ADOBaza, Wiersz(ider), [&] { return Wczytaj(dm, ider); });
}

Rezultat<ZmianaWiersza> LinieEReceptWBazie::ZmienTrescJesliNiezmieniona(TDataModuleFak &dm, int ider,
                                                                        const QString &nazwa, const QString &tresc,
                                                                        const QString &typ,
                                                                        const std::optional<StanWiersza> &wczytany,
                                                                        StanWiersza *poZapisie)
{
    // ZmienTresc is the write step, so its profile condition and its status and pin reset apply
    // here too.
    return ZapiszJesliNiezmieniony(
        dm.ADOBaza, Wiersz(ider), wczytany, [&] { return ZmienTresc(dm, ider, nazwa, tresc, typ); }, poZapisie);
}

Rezultat<int> LinieEReceptWBazie::Powiel(TDataModuleFak &dm, int ider, int idProfil, int idPacjent, const QDate &dzien)
{
    Zapytanie q(&dm.ADOBaza);
    // Copies typ, rodzaj, nazwa and tresc of row ider into a new row for idProfil, idPacjent and
    // dzien. status and pin start empty; idrecepty, nrrecepty, kluczPakiet and KluczRecepty are
    // not set. The last idProfil fills the placeholder of kIstnieje.
    const Rezultat<> dodano = wykonajPolecenie(
        q,
        QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, data, typ, rodzaj, nazwa, tresc, status, "
                       "pin) select ?, ?, ?, typ, rodzaj, nazwa, tresc, '', '' from erecepty3 where ider = ? and ")
            + ProfilDokumentu::kIstnieje,
        {idProfil, idPacjent, dzien, ider, idProfil});
    if (!dodano)
        return Rezultat<int>::Blad(dodano.blad());
    // -1 when nothing was inserted, either because ider does not exist or because the profile
    // condition fails.
    return q.liczbaZmian() > 0 ? static_cast<int>(q.ostatnieId()) : -1;
}

Rezultat<bool> LinieEReceptWBazie::UsunNiewyslana(TDataModuleFak &dm, int ider, const QString &kluczPakiet)
{
    Zapytanie q(&dm.ADOBaza);
    // Deletes only a row whose status is empty or null and whose kluczPakiet equals the given one,
    // with null counting as empty; false when no row matched.
    const Rezultat<> usunieto =
        wykonajPolecenie(q,
                         QStringLiteral("delete from erecepty3 where ider = ? and coalesce(status, '') = '' and "
                                        "coalesce(kluczPakiet, '') = ?"),
                         {ider, kluczPakiet});
    if (!usunieto)
        return usunieto.niepowodzenie();
    return Rezultat<bool>(q.liczbaZmian() > 0);
}

Rezultat<QList<QPair<QString, QString>>> LinieEReceptWBazie::LinieRecepturowe(TDataModuleFak &dm, bool wszystkieProfile,
                                                                              int idProfil)
{
    Zapytanie q(&dm.ADOBaza);
    // wszystkieProfile drops the id_profil condition; rows come back sorted by nazwa.
    const Rezultat<> r = wszystkieProfile
                             ? q.wykonaj(QStringLiteral("select nazwa, tresc from erecepty3 where rodzaj like 'R' "
                                                        "order by nazwa"))
                             : q.wykonaj(QStringLiteral("select nazwa, tresc from erecepty3 where id_profil = ? and "
                                                        "rodzaj like 'R' order by nazwa"),
                                         {idProfil});
    if (!r)
        return Rezultat<QList<QPair<QString, QString>>>::Blad(r.blad());
    QList<QPair<QString, QString>> linie;
    for (; !q.eof(); q.next())
        linie << qMakePair(q.tekst(QStringLiteral("nazwa")), q.tekst(QStringLiteral("tresc")));
    return linie;
}

Rezultat<QList<int>> LinieEReceptWBazie::ZapiszWyslanie(TDataModuleFak &dm, const QList<WyslanaLinia> &linie,
                                                        const QString &pin, const QString &kluczPakiet,
                                                        const QDate &dzien)
{
    // All updates share one transaction; an error returns before zatwierdz is called.
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    if (!t)
        return Rezultat<QList<int>>::Blad(t.blad());
    QList<int> brak;
    for (const WyslanaLinia &l : linie) {
        Zapytanie q(&dm.ADOBaza);
        // A line is marked only while its status is empty and its kluczPakiet, with null as empty,
        // equals l.zajeta. Every line gets the same pin, kluczPakiet and dzien.
        const Rezultat<> zapisano = wykonajPolecenie(
            q,
            QStringLiteral("update erecepty3 set idrecepty = ?, nrrecepty = ?, pin = ?, kluczPakiet = ?, "
                           "KluczRecepty = ?, data = ?, status = 'OK' where ider = ? and coalesce(status, '') = '' "
                           "and coalesce(kluczPakiet, '') = ?"),
            {l.idrecepty, l.nrrecepty, pin, kluczPakiet, l.KluczRecepty, dzien, l.ider, l.zajeta});
        if (!zapisano)
            return Rezultat<QList<int>>::Blad(zapisano.blad());
        // A line that matched nothing is not an error: its ider goes into the returned list, and
        // the other lines are still written.
        if (q.liczbaZmian() == 0)
            brak << l.ider;
    }
    if (Rezultat<> r = t->zatwierdz(); !r)
        return Rezultat<QList<int>>::Blad(r.blad());
    return brak;
}

Rezultat<bool> LinieEReceptWBazie::ZapiszAnulowanie(TDataModuleFak &dm, int ider, const QString &zajeta)
{
    const Rezultat<std::optional<WczytanyWiersz<WierszERecepty>>> wiersz = WczytajZeStanem(dm, ider);
    if (!wiersz)
        return wiersz.niepowodzenie();
    // False, not an error, when the row is gone or its status differs from zajeta.
    if (!wiersz->has_value() || (*wiersz)->rekord.status != zajeta)
        return Rezultat<bool>(false);
    // The state read above guards the write, so a change to any Wiersz column since that read
    // stops the update; no poZapisie is passed.
    const Rezultat<ZmianaWiersza> zmiana =
        ZapiszJesliNiezmieniony(dm.ADOBaza, Wiersz(ider), (*wiersz)->stan, [&dm, ider] {
            Zapytanie q(&dm.ADOBaza);
            return wykonajPolecenie(
                q, QStringLiteral("update erecepty3 set pin = '', status = 'Anulowana' where ider = ?"), {ider});
        });
    if (!zmiana)
        return zmiana.niepowodzenie();
    // True only when the guard reports ZmianaWiersza::Zapisana; every other outcome gives false.
    return Rezultat<bool>(*zmiana == ZmianaWiersza::Zapisana);
}
