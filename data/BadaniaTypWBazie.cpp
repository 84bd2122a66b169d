/*
 * Reads, writes and deletes the examination-type templates in D_BADANIA_TYP through the data
 * module's connection, and turns every database failure into the text from KomunikatBleduBazy. The
 * private czytaj is the one read: CzytajSzablon uses it, and the generic WczytajZeStanem calls it
 * as its loader. wartosci fixes the order in which the insert and the update bind their values,
 * and that order matches the column list from Wiersz. Deleting a template and inserting a group of
 * them each run inside one transaction.
 */
#include "data/BadaniaTypWBazie.h"

#include "data/KomunikatBazy.h"
#include "data/ProfilePuleWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"

namespace BadaniaTypWBazie {

namespace {

// Turns any failed result, whatever its value type, into the user's message.
template <typename T>
QString bladBazy(const Rezultat<T> &wynik)
{
    return KomunikatBleduBazy(wynik.blad());
}

const QString kBrakSzablonu = QStringLiteral("Szablonu nie ma w bazie danych.");

// The insert's and the update's placeholders follow this order, with szablon last, and each
// statement appends one more value after it: the profile id or idbadtyp. Reordering these values
// breaks both statements.
QVariantList wartosci(const _BadaniaTyp &s)
{
    return {s.nazwaSkrot, s.nazwa, s.pole1, s.pole2, s.pole3, s.zdjecia, s.aktywne, s.szablon};
}

// Tells a missing row apart from a failure: no row gives an empty optional, and only a failed
// query gives an error.
Rezultat<std::optional<_BadaniaTyp>> czytaj(TDataModuleFak &dm, int idSzablonu)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from D_BADANIA_TYP where idbadtyp=?"), {idSzablonu}); !r)
        return r.niepowodzenie();
    if (q.eof())
        return std::optional<_BadaniaTyp>();
    _BadaniaTyp szablon;
    ProfilePuleWBazie::mapaTypuBadan().czytaj(q, szablon);
    return std::optional<_BadaniaTyp>(szablon);
}

} // namespace

Rezultat<_BadaniaTyp> CzytajSzablon(TDataModuleFak &dm, int idSzablonu)
{
    const Rezultat<std::optional<_BadaniaTyp>> szablon = czytaj(dm, idSzablonu);
    if (!szablon)
        return Rezultat<_BadaniaTyp>::Blad(bladBazy(szablon));
    if (!szablon->has_value())
        return Rezultat<_BadaniaTyp>::Blad(kBrakSzablonu);
    return **szablon;
}

Rezultat<> ZapiszSzablon(TDataModuleFak &dm, _BadaniaTyp &szablon, int idProfilu)
{
    // -1 is the struct's default and marks a template not yet stored. An existing template is
    // written with no loaded state, so it goes over whatever is stored. Any outcome other than
    // Zapisana, such as a row deleted meanwhile, is reported as the template being missing.
    if (szablon.idbadtyp != -1) {
        const Rezultat<ZmianaWiersza> zmiana = ZapiszZmiany(dm, szablon, std::nullopt);
        if (!zmiana)
            return zmiana.niepowodzenie();
        if (*zmiana != ZmianaWiersza::Zapisana)
            return Rezultat<>::Blad(kBrakSzablonu);
        return {};
    }
    Zapytanie q(&dm.ADOBaza);
    const Rezultat<> r = q.wykonaj(QStringLiteral("insert into D_BADANIA_TYP (nazwaSkrot, nazwa, pole1, pole2, "
                                                  "pole3, zdjecia, aktywne, szablon, id_profil) "
                                                  "values (?,?,?,?,?,?,?,?,?)"),
                                   wartosci(szablon) + QVariantList{idProfilu},
                                   false);
    if (!r)
        return Rezultat<>::Blad(bladBazy(r));
    // The caller's template keeps the new id, so a second save of the same object updates the row
    // instead of inserting it again.
    szablon.idbadtyp = static_cast<int>(q.ostatnieId());
    return {};
}

WierszTabeli Wiersz(int idSzablonu)
{
    return {QStringLiteral("D_BADANIA_TYP"),
            QStringLiteral("idbadtyp"),
            idSzablonu,
            {QStringLiteral("nazwaSkrot"),
             QStringLiteral("nazwa"),
             QStringLiteral("pole1"),
             QStringLiteral("pole2"),
             QStringLiteral("pole3"),
             QStringLiteral("zdjecia"),
             QStringLiteral("aktywne"),
             QStringLiteral("szablon")}};
}

// Passes the result through unchanged, except that a failure's reason is replaced by the user's
// message.
Rezultat<std::optional<WczytanyWiersz<_BadaniaTyp>>> WczytajZeStanem(TDataModuleFak &dm, int idSzablonu)
{
    const Rezultat<std::optional<WczytanyWiersz<_BadaniaTyp>>> wczytany =
        ::WczytajZeStanem<_BadaniaTyp>(dm.ADOBaza, Wiersz(idSzablonu), [&] { return czytaj(dm, idSzablonu); });
    if (!wczytany)
        return Rezultat<std::optional<WczytanyWiersz<_BadaniaTyp>>>::Blad(bladBazy(wczytany));
    return wczytany;
}

Rezultat<ZmianaWiersza> ZapiszZmiany(TDataModuleFak &dm, const _BadaniaTyp &szablon,
                                     const std::optional<StanWiersza> &wczytany, StanWiersza *poZapisie)
{
    const auto zapisz = [&]() -> Rezultat<> {
        Zapytanie q(&dm.ADOBaza);
        return q.wykonaj(QStringLiteral("update D_BADANIA_TYP set nazwaSkrot=?, nazwa=?, pole1=?, pole2=?, "
                                        "pole3=?, zdjecia=?, aktywne=?, szablon=? where idbadtyp=?"),
                         wartosci(szablon) + QVariantList{szablon.idbadtyp},
                         false);
    };
    // The update runs only through this check. When the stored row differs from wczytany, the
    // result carries that outcome instead of a failure.
    const Rezultat<ZmianaWiersza> zmiana =
        ZapiszJesliNiezmieniony(dm.ADOBaza, Wiersz(szablon.idbadtyp), wczytany, zapisz, poZapisie);
    if (!zmiana)
        return Rezultat<ZmianaWiersza>::Blad(bladBazy(zmiana));
    return zmiana;
}

Rezultat<WynikUsuniecia> UsunSzablon(TDataModuleFak &dm, int idSzablonu)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    if (!t)
        return Rezultat<WynikUsuniecia>::Blad(bladBazy(t));
    Zapytanie q(&dm.ADOBaza);
    // Any examination whose nowy_typ holds this id makes the result Uzywany, and the function
    // returns before the delete and the commit.
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select idbad from D_BADANIA where nowy_typ=?"), {idSzablonu}); !r)
        return Rezultat<WynikUsuniecia>::Blad(bladBazy(r));
    if (!q.eof())
        return WynikUsuniecia::Uzywany;
    if (Rezultat<> r = q.wykonaj(QStringLiteral("delete from D_BADANIA_TYP where idbadtyp=?"), {idSzablonu}, false); !r)
        return Rezultat<WynikUsuniecia>::Blad(bladBazy(r));
    if (Rezultat<> r = t->zatwierdz(); !r)
        return Rezultat<WynikUsuniecia>::Blad(bladBazy(r));
    return WynikUsuniecia::Usunieto;
}

// Writes neither pole3 nor szablon. An empty list commits an empty transaction and succeeds. The
// first failed insert returns before the commit, so the list is inserted entirely or not at all.
Rezultat<> DodajSzablony(TDataModuleFak &dm, int idProfilu, const QList<_BadaniaTyp> &szablony)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    if (!t)
        return Rezultat<>::Blad(bladBazy(t));
    Zapytanie q(&dm.ADOBaza);
    for (const _BadaniaTyp &s : szablony) {
        const Rezultat<> r = q.wykonaj(QStringLiteral("insert into D_BADANIA_TYP (id_profil, nazwaSkrot, nazwa, "
                                                      "pole1, pole2, zdjecia, aktywne) values (?,?,?,?,?,?,?)"),
                                       {idProfilu, s.nazwaSkrot, s.nazwa, s.pole1, s.pole2, s.zdjecia, s.aktywne},
                                       false);
        if (!r)
            return Rezultat<>::Blad(bladBazy(r));
    }
    if (Rezultat<> r = t->zatwierdz(); !r)
        return Rezultat<>::Blad(bladBazy(r));
    return {};
}

} // namespace BadaniaTypWBazie
