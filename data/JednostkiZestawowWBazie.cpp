/*
 * Finds a provider row in DANE_JEDNOSTKI by short name, REGON, REGON with place code, or kod 100,
 * each time selecting idj values in ascending order and loading the first through
 * JednostkiWBazie::Wczytaj. It also counts the rows carrying a REGON and saves the set editor's
 * provider as a default. That save does the REGON check, the row write and the kod update in one
 * transaction, and commits only after all three succeed.
 */
#include "data/JednostkiZestawowWBazie.h"

#include "data/DokladnieLike.h"
#include "data/JednostkiWBazie.h"
#include "data/KomunikatBazy.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"

namespace {

// The REGON sits in column umowa; coalesce makes a NULL umowa compare as empty text, so an empty
// REGON matches those rows.
const QString kZRegonem = QStringLiteral("select idj from DANE_JEDNOSTKI where coalesce(umowa, '') like ? escape '\\'");

Rezultat<std::optional<DaneSwiadczeniodawcy>> znajdz(TDataModuleFak &dm, const QString &sql,
                                                     const QVariantList &parametry)
{
    Zapytanie q(&dm.ADOBaza);
    // The order clause goes after any added condition, so the lowest idj is the first row; a
    // failure gives the bare reason.
    if (Rezultat<> r = q.wykonaj(sql + QStringLiteral(" order by idj"), parametry); !r)
        return Rezultat<std::optional<DaneSwiadczeniodawcy>>::Blad(r.blad());
    // No match is an empty optional, not a failure.
    if (q.eof())
        return std::optional<DaneSwiadczeniodawcy>();
    // A row deleted between the two reads also yields none.
    return JednostkiWBazie::Wczytaj(dm, q.liczba(QStringLiteral("idj")));
}

} // namespace

Rezultat<std::optional<DaneSwiadczeniodawcy>> JednostkiZestawowWBazie::PoSkrocie(TDataModuleFak &dm,
                                                                                 const QString &skrot)
{
    return znajdz(dm,
                  QStringLiteral("select idj from DANE_JEDNOSTKI where nazwa_skrot like ? escape '\\'"),
                  {DokladnieLike(skrot)});
}

Rezultat<std::optional<DaneSwiadczeniodawcy>> JednostkiZestawowWBazie::PoRegonie(TDataModuleFak &dm,
                                                                                 const QString &regon)
{
    return znajdz(dm, kZRegonem, {DokladnieLike(regon)});
}

Rezultat<std::optional<DaneSwiadczeniodawcy>>
JednostkiZestawowWBazie::PoRegonieIMiejscu(TDataModuleFak &dm, const QString &regon, const QString &kodMiejsca)
{
    return znajdz(dm,
                  kZRegonem + QStringLiteral(" and coalesce(kod_miejsca, '') like ? escape '\\'"),
                  {DokladnieLike(regon), DokladnieLike(kodMiejsca)});
}

Rezultat<std::optional<DaneSwiadczeniodawcy>> JednostkiZestawowWBazie::Domyslny(TDataModuleFak &dm)
{
    // Several rows may hold kod 100; the lowest idj wins.
    return znajdz(dm, QStringLiteral("select idj from DANE_JEDNOSTKI where kod=100"), {});
}

Rezultat<int> JednostkiZestawowWBazie::LiczbaZRegonem(TDataModuleFak &dm, const QString &regon)
{
    Zapytanie q(&dm.ADOBaza);
    // Unlike the lookups, the failure is wrapped in the program's database message.
    if (const Rezultat<> r = q.wykonaj(kZRegonem, {DokladnieLike(regon)}); !r)
        return Rezultat<int>::Blad(KomunikatBleduBazy(r.blad()));
    int liczba = 0;
    // Rows are counted by stepping through them one by one.
    for (; !q.eof(); q.next())
        ++liczba;
    return liczba;
}

QString JednostkiZestawowWBazie::NieZapisano()
{
    return QStringLiteral("Nie udało się zapisać danych świadczeniodawcy.");
}

Rezultat<ZmianaWiersza> JednostkiZestawowWBazie::ZapiszJakoDomyslny(TDataModuleFak &dm, DaneSwiadczeniodawcy &s,
                                                                    int idjWczytany,
                                                                    const std::optional<StanWiersza> &wczytany)
{
    using Wynik = Rezultat<ZmianaWiersza>;
    const QString nieZapisano = NieZapisano();
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm.ADOBaza);
    // Each early return below leaves before zatwierdz, so nothing is committed.
    if (!t)
        return Wynik::Blad(KomunikatZPowodem(nieZapisano, t.blad()));
    Zapytanie q(&dm.ADOBaza);
    if (const Rezultat<> r = q.wykonaj(kZRegonem, {DokladnieLike(s.umowa)}); !r)
        return Wynik::Blad(KomunikatZPowodem(nieZapisano, r.blad()));
    QList<int> wiersze;
    for (; !q.eof(); q.next())
        wiersze << q.liczba(QStringLiteral("idj"));
    // Two or more rows with the REGON are refused before anything is written.
    if (wiersze.size() > 1)
        return Wynik::Blad(QStringLiteral("Nie moźna zapisać danych do bazy ponieważ w bazie świadczeniodawców "
                                          "jest więcej niż jeden wpisów o tym numerze REGON"));
    // An empty list gives -1 and a new row is added; {7} gives idj 7.
    s.idj = wiersze.value(0, -1);
    Wynik zapisano = ZmianaWiersza::Zapisana;
    if (s.idj != -1) {
        const Rezultat<std::optional<DaneSwiadczeniodawcy>> zapisany = JednostkiWBazie::Wczytaj(dm, s.idj);
        if (!zapisany)
            return Wynik::Blad(KomunikatZPowodem(nieZapisano, zapisany.blad()));
        // If the row vanished after the REGON read, s keeps its own kod_miejsca.
        if (zapisany->has_value())
            s.kod_miejsca = (*zapisany)->kod_miejsca; // the editor does not show the place code
        // The guard state applies only when the REGON row is the one the editor loaded: with
        // idjWczytany 5 and the REGON found in row 9, row 9 is overwritten unguarded.
        zapisano = JednostkiWBazie::ZapiszZmiany(dm, s, s.idj == idjWczytany ? wczytany : std::nullopt);
    } else if (const Rezultat<> dodano = JednostkiWBazie::Dodaj(dm, s); !dodano) {
        // A successful Dodaj gives s its new idj; a failed one is carried into zapisano.
        zapisano = dodano.niepowodzenie();
    }
    if (!zapisano)
        return Wynik::Blad(KomunikatZPowodem(nieZapisano, zapisano.blad()));
    // A row changed or deleted meanwhile is reported as is, without the kod update or a commit.
    if (*zapisano != ZmianaWiersza::Zapisana)
        return zapisano;
    // The other rows keep their kod: several providers may stand as default.
    Rezultat<> r = q.wykonaj(QStringLiteral("update DANE_JEDNOSTKI set kod = 100 where idj = ?"), {s.idj}, false);
    // The commit runs only when the kod update succeeded.
    if (r)
        r = t->zatwierdz();
    if (!r)
        return Wynik::Blad(KomunikatZPowodem(nieZapisano, r.blad()));
    // s.kod changes only after the commit, so it matches what is stored.
    s.kod = 100;
    return ZmianaWiersza::Zapisana;
}
