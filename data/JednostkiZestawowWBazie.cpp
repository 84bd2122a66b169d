#include "data/JednostkiZestawowWBazie.h"

#include "data/DokladnieLike.h"
#include "data/JednostkiWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"

namespace {

const QString kZRegonem = QStringLiteral("select idj from DANE_JEDNOSTKI where coalesce(umowa, '') like ? escape '\\'");

bool znajdz(TDataModuleFak &dm, const QString &sql, const QVariantList &parametry, DaneSwiadczeniodawcy &s,
            bool &znaleziony)
{
    znaleziony = false;
    Zapytanie q(&dm.ADOBaza);
    if (!q.wykonaj(sql + QStringLiteral(" order by idj"), parametry))
        return false;
    if (q.eof())
        return true;
    QString blad;
    znaleziony = JednostkiWBazie::Wczytaj(dm, q.liczba(QStringLiteral("idj")), s, blad);
    return blad.isEmpty();
}

} // namespace

bool JednostkiZestawowWBazie::PoSkrocie(TDataModuleFak &dm, const QString &skrot, DaneSwiadczeniodawcy &s,
                                        bool &znaleziony)
{
    return znajdz(dm,
                  QStringLiteral("select idj from DANE_JEDNOSTKI where nazwa_skrot like ? escape '\\'"),
                  {DokladnieLike(skrot)},
                  s,
                  znaleziony);
}

bool JednostkiZestawowWBazie::PoRegonie(TDataModuleFak &dm, const QString &regon, DaneSwiadczeniodawcy &s,
                                        bool &znaleziony)
{
    return znajdz(dm, kZRegonem, {DokladnieLike(regon)}, s, znaleziony);
}

bool JednostkiZestawowWBazie::PoRegonieIMiejscu(TDataModuleFak &dm, const QString &regon, const QString &kodMiejsca,
                                                DaneSwiadczeniodawcy &s, bool &znaleziony)
{
    return znajdz(dm,
                  kZRegonem + QStringLiteral(" and coalesce(kod_miejsca, '') like ? escape '\\'"),
                  {DokladnieLike(regon), DokladnieLike(kodMiejsca)},
                  s,
                  znaleziony);
}

bool JednostkiZestawowWBazie::Domyslny(TDataModuleFak &dm, DaneSwiadczeniodawcy &s, bool &znaleziony)
{
    return znajdz(dm, QStringLiteral("select idj from DANE_JEDNOSTKI where kod=100"), {}, s, znaleziony);
}

bool JednostkiZestawowWBazie::LiczbaZRegonem(TDataModuleFak &dm, const QString &regon, int &liczba, QString &blad)
{
    Zapytanie q(&dm.ADOBaza);
    if (!q.wykonaj(kZRegonem, {DokladnieLike(regon)})) {
        blad = QStringLiteral("Błąd wykonania zapytania bazy danych:") + kZRegonem;
        return false;
    }
    liczba = 0;
    for (; !q.eof(); q.next())
        ++liczba;
    return true;
}

bool JednostkiZestawowWBazie::ZapiszJakoDomyslny(TDataModuleFak &dm, DaneSwiadczeniodawcy &s, QString &blad)
{
    Transakcja t(dm.ADOBaza);
    Zapytanie q(&dm.ADOBaza);
    if (!t.rozpoczeta() || !q.wykonaj(kZRegonem, {DokladnieLike(s.umowa)})) {
        blad = QStringLiteral("Błąd wykonania zapytania bazy danych:") + kZRegonem;
        return false;
    }
    QList<int> wiersze;
    for (; !q.eof(); q.next())
        wiersze << q.liczba(QStringLiteral("idj"));
    if (wiersze.size() > 1) {
        blad = QStringLiteral("Nie moźna zapisać danych do bazy ponieważ w bazie świadczeniodawców jest więcej niż "
                              "jeden wpisów o tym numerze REGON");
        return false;
    }
    s.idj = wiersze.value(0, -1);
    DaneSwiadczeniodawcy zapisany;
    if (s.idj != -1 && JednostkiWBazie::Wczytaj(dm, s.idj, zapisany, blad))
        s.kod_miejsca = zapisany.kod_miejsca; // the editor does not show the place code
    if (!JednostkiWBazie::Zapisz(dm, s, blad))
        return false;
    // The other rows keep their kod: several providers may stand as default.
    if (!q.wykonaj(QStringLiteral("update DANE_JEDNOSTKI set kod = 100 where idj = ?"), {s.idj}, false)
        || !t.zatwierdz()) {
        blad = QStringLiteral("Nie udało się zapisać danych świadczeniodawcy: ") + q.blad();
        return false;
    }
    s.kod = 100;
    return true;
}
