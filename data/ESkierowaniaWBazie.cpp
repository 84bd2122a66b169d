/*
 * Reads and writes rows of the eskierowania table through Zapytanie on dm.ADOBaza. New and edited
 * rows are written only while the profile row passes ProfilDokumentu::kIstnieje, whose placeholder
 * takes the profile id placed last among the parameters. Sending and deleting touch a row only
 * while its status is empty and its klucz matches the value the caller gives. These methods report
 * a row that was not touched as false rather than as an error. WczytajZeStanem and
 * ZapiszEdycjeJesliNiezmieniona hand the row named by Wiersz to the generic state helpers,
 * together with Wczytaj or ZapiszEdycje.
 */
#include "data/ESkierowaniaWBazie.h"

#include "data/ProfilDokumentu.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"

namespace {

Rezultat<> wykonajZapis(TDataModuleFak &dm, const QString &sql, const QVariantList &parametry)
{
    Zapytanie q(&dm.ADOBaza);
    return q.wykonaj(sql, parametry, false);
}

} // namespace

Rezultat<std::optional<WierszSkierowania>> ESkierowaniaWBazie::Wczytaj(TDataModuleFak &dm, int ider)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from eskierowania where ider = ?"), {ider}); !r)
        return Rezultat<std::optional<WierszSkierowania>>::Blad(r.blad());
    // No row with this ider is not an error: the result is an empty optional.
    if (q.eof())
        return std::optional<WierszSkierowania>();
    WierszSkierowania w;
    w.ider = q.liczba(QStringLiteral("ider"), -1);
    w.id_pacjent = q.liczba(QStringLiteral("id_pacjent"), -1);
    w.id_profil = q.liczba(QStringLiteral("id_profil"), -1);
    w.data = q.data(QStringLiteral("data"));
    w.data_anulowania = q.data(QStringLiteral("data_anulowania"));
    w.status = q.tekst(QStringLiteral("status"));
    w.numer = q.tekst(QStringLiteral("numer"));
    w.pin = q.tekst(QStringLiteral("pin"));
    w.klucz = q.tekst(QStringLiteral("klucz"));
    w.tresc = q.tekst(QStringLiteral("tresc"));
    w.nazwa = q.tekst(QStringLiteral("nazwa"));
    w.nfz = q.tekst(QStringLiteral("nfz"));
    w.typ = q.liczba(QStringLiteral("typ"));
    return std::optional<WierszSkierowania>(w);
}

Rezultat<bool> ESkierowaniaWBazie::Dodaj(TDataModuleFak &dm, WierszSkierowania &w)
{
    Zapytanie q(&dm.ADOBaza);
    // Written as insert ... select ... where, so that a profile that is gone inserts nothing.
    // Status and pin start empty, and the last parameter feeds kIstnieje.
    Rezultat<> r = q.wykonaj(QStringLiteral("insert into eskierowania (id_profil, id_pacjent, data, typ, nazwa, nfz, "
                                            "tresc, status, pin) select ?, ?, ?, ?, ?, ?, ?, '', '' where ")
                                 + ProfilDokumentu::kIstnieje,
                             {w.id_profil, w.id_pacjent, w.data, w.typ, w.nazwa, w.nfz, w.tresc, w.id_profil},
                             false);
    if (!r)
        return r.niepowodzenie();
    // Nothing was inserted because the profile check failed; the caller gets false, and w.ider
    // keeps its old value.
    if (q.liczbaZmian() == 0)
        return Rezultat<bool>(false);
    w.ider = static_cast<int>(q.ostatnieId());
    return Rezultat<bool>(true);
}

Rezultat<> ESkierowaniaWBazie::ZapiszEdycje(TDataModuleFak &dm, const WierszSkierowania &w)
{
    Zapytanie q(&dm.ADOBaza);
    // An edit also clears status and pin and leaves typ as stored.
    const Rezultat<> zapisano =
        q.wykonaj(QStringLiteral("update eskierowania set id_profil = ?, id_pacjent = ?, data = ?, nazwa = ?, "
                                 "tresc = ?, nfz = ?, status = '', pin = '' where ider = ? and ")
                      + ProfilDokumentu::kIstnieje,
                  {w.id_profil, w.id_pacjent, w.data, w.nazwa, w.tresc, w.nfz, w.ider, w.id_profil},
                  false);
    // A successful statement that changed nothing means that either the row or its profile is
    // gone, and that is reported as an error.
    if (zapisano && q.liczbaZmian() == 0)
        return Rezultat<>::Blad(ProfilDokumentu::kUsunietyZBazy);
    return zapisano;
}

WierszTabeli ESkierowaniaWBazie::Wiersz(int ider)
{
    // The key column is given apart from the list; the list names the columns that Wczytaj reads.
    return {QStringLiteral("eskierowania"),
            QStringLiteral("ider"),
            ider,
            {QStringLiteral("id_pacjent"),
             QStringLiteral("id_profil"),
             QStringLiteral("data"),
             QStringLiteral("data_anulowania"),
             QStringLiteral("status"),
             QStringLiteral("numer"),
             QStringLiteral("pin"),
             QStringLiteral("klucz"),
             QStringLiteral("tresc"),
             QStringLiteral("nazwa"),
             QStringLiteral("nfz"),
             QStringLiteral("typ")}};
}

Rezultat<std::optional<WczytanyWiersz<WierszSkierowania>>> ESkierowaniaWBazie::WczytajZeStanem(TDataModuleFak &dm,
                                                                                               int ider)
{
    return ::WczytajZeStanem<WierszSkierowania>(dm.ADOBaza, Wiersz(ider), [&] { return Wczytaj(dm, ider); });
}

Rezultat<ZmianaWiersza> ESkierowaniaWBazie::ZapiszEdycjeJesliNiezmieniona(TDataModuleFak &dm,
                                                                          const WierszSkierowania &wiersz,
                                                                          const std::optional<StanWiersza> &wczytany,
                                                                          StanWiersza *poZapisie)
{
    return ZapiszJesliNiezmieniony(
        dm.ADOBaza, Wiersz(wiersz.ider), wczytany, [&] { return ZapiszEdycje(dm, wiersz); }, poZapisie);
}

Rezultat<bool> ESkierowaniaWBazie::ZapiszWyslanie(TDataModuleFak &dm, int ider, const QString &zajeta,
                                                  const QString &numer, const QString &pin, const QString &klucz,
                                                  const QDate &dzien)
{
    Zapytanie q(&dm.ADOBaza);
    // Both coalesces treat NULL as "". With zajeta "", a row whose klucz is NULL and whose status
    // is empty is sent. A row that already has status 'OK' is never overwritten.
    const Rezultat<> zapisano = q.wykonaj(QStringLiteral("update eskierowania set numer = ?, pin = ?, klucz = ?, "
                                                         "data = ?, status = 'OK' where ider = ? and "
                                                         "coalesce(status, '') = '' and coalesce(klucz, '') = ?"),
                                          {numer, pin, klucz, dzien, ider, zajeta},
                                          false);
    if (!zapisano)
        return zapisano.niepowodzenie();
    // False when the guard matched no row, because the row was already sent, its klucz differs, or
    // the row is gone.
    return Rezultat<bool>(q.liczbaZmian() > 0);
}

Rezultat<bool> ESkierowaniaWBazie::ZapiszAnulowanie(TDataModuleFak &dm, int ider, const QString &zajeta,
                                                    const QDate &dzien)
{
    const Rezultat<std::optional<WczytanyWiersz<WierszSkierowania>>> wiersz = WczytajZeStanem(dm, ider);
    if (!wiersz)
        return wiersz.niepowodzenie();
    // Here zajeta is compared with status, not with klucz. A missing row or another status gives
    // false without writing.
    if (!wiersz->has_value() || (*wiersz)->rekord.status != zajeta)
        return Rezultat<bool>(false);
    // The state read just above is passed along, so that the cancelling write is tied to that read
    // of the row.
    const Rezultat<ZmianaWiersza> zmiana =
        ZapiszJesliNiezmieniony(dm.ADOBaza, Wiersz(ider), (*wiersz)->stan, [&dm, ider, &dzien] {
            return wykonajZapis(dm,
                                QStringLiteral("update eskierowania set pin = '', status = 'Anulowana', "
                                               "data_anulowania = ? where ider = ?"),
                                {dzien, ider});
        });
    if (!zmiana)
        return zmiana.niepowodzenie();
    // Any outcome other than ZmianaWiersza::Zapisana counts as not cancelled.
    return Rezultat<bool>(*zmiana == ZmianaWiersza::Zapisana);
}

Rezultat<bool> ESkierowaniaWBazie::UsunNiewyslane(TDataModuleFak &dm, int ider, const QString &klucz)
{
    Zapytanie q(&dm.ADOBaza);
    // Only a row that was never sent (empty status) and that still carries the given klucz is
    // deleted. Otherwise nothing changes and the result is false.
    const Rezultat<> usunieto = q.wykonaj(QStringLiteral("delete from eskierowania where ider = ? and "
                                                         "coalesce(status, '') = '' and coalesce(klucz, '') = ?"),
                                          {ider, klucz},
                                          false);
    if (!usunieto)
        return usunieto.niepowodzenie();
    return Rezultat<bool>(q.liczbaZmian() > 0);
}
