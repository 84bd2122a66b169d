// Sets of blank prescription forms (ZESTAWY_RECEPT).
#include "data/TDataModuleFak.h"

#include "common/Clock.h"
#include "data/DaneRecepty.h"
#include "data/Transakcja.h"

#include <algorithm>

namespace {

// A number of a set reduced to what identifies it: the carried digits with the kind, and the
// serial. Numbers come as 22 characters or in the 19/20-character form without the prefix.
struct Numer {
    QString prefiks;
    qint64 seryjny = -1; // -1: not a number of that form; compared as text then
    QString tekst;
};

Numer rozloz(const QString &numer)
{
    Numer n;
    n.tekst = numer;
    const QString krotki = numer.size() == 22 ? numer.mid(2) : numer;
    bool ok = false;
    const qint64 seryjny = krotki.size() >= 19 ? krotki.mid(6, 12).toLongLong(&ok) : 0;
    if (ok) {
        n.prefiks = krotki.left(6) + krotki.mid(18, 1);
        n.seryjny = seryjny;
    }
    return n;
}

struct Zestaw {
    bool zakres = true;
    Numer pierwszy, ostatni;
    QList<Numer> lista;

    bool zawiera(const Numer &n) const
    {
        if (!zakres) {
            for (const Numer &m : lista)
                if (m.tekst == n.tekst || (m.seryjny >= 0 && m.prefiks == n.prefiks && m.seryjny == n.seryjny))
                    return true;
            return false;
        }
        if (n.seryjny < 0 || pierwszy.seryjny < 0 || ostatni.seryjny < 0)
            return n.tekst == pierwszy.tekst || n.tekst == ostatni.tekst;
        return n.prefiks == pierwszy.prefiks && n.seryjny >= pierwszy.seryjny && n.seryjny <= ostatni.seryjny;
    }

    bool nakladaSie(const Zestaw &inny) const
    {
        if (pierwszy.tekst == inny.pierwszy.tekst || pierwszy.tekst == inny.ostatni.tekst
            || ostatni.tekst == inny.pierwszy.tekst || ostatni.tekst == inny.ostatni.tekst)
            return true;
        if (!zakres)
            return std::any_of(lista.begin(), lista.end(), [&](const Numer &n) { return inny.zawiera(n); });
        if (!inny.zakres)
            return inny.nakladaSie(*this);
        return inny.zawiera(pierwszy) || inny.zawiera(ostatni) || zawiera(inny.pierwszy);
    }
};

Zestaw zestaw(const QString &start, const QString &koniec, bool zakres, const QStringList &lista)
{
    Zestaw z;
    z.zakres = zakres;
    z.pierwszy = rozloz(start);
    z.ostatni = rozloz(koniec);
    for (const QString &n : lista)
        z.lista << rozloz(n);
    return z;
}

QStringList podzielListe(const QString &tekst)
{
    return tekst.isEmpty() ? QStringList() : tekst.split(QLatin1Char(','));
}

QVariant dataCzasLubNull(const QDateTime &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

bool TDataModuleFak::ZestawReceptIstnieje(const QString &pierwszy, const QString &ostatni)
{
    return WykonajSQL(QStringLiteral("select * from ZESTAWY_RECEPT  where recepty_start =? or recepty_start =? "
                                     "or recepty_end =? or recepty_end =?"),
                      true,
                      {pierwszy, ostatni, pierwszy, ostatni})
           && !ADOQuery.isEmpty();
}

bool TDataModuleFak::WczytajZestawRecept(int idZestawu, _DaneRecepty &z)
{
    if (!WykonajSQL(QStringLiteral("select * from ZESTAWY_RECEPT  where idz=?"), true, {idZestawu}) || ADOQuery.eof())
        return false;
    const Zapytanie &q = ADOQuery;
    auto t = [&](const char *kolumna) { return q.tekst(QString::fromLatin1(kolumna)); };
    auto jeden = [&](const char *kolumna) { return q.liczba(QString::fromLatin1(kolumna)) == 1; };
    z.data_wpr = q.dataCzas(QStringLiteral("data_wpr"));
    z.sw_p = t("sw_p");
    z.sw_logo = t("sw_logo");
    z.sw_skrot = t("sw_skrot");
    z.sw_nazwa = t("sw_nazwa");
    z.sw_linia1 = t("sw_linia1");
    z.sw_linia2 = t("sw_linia2");
    z.sw_linia3 = t("sw_linia3");
    z.sw_linia4 = t("sw_linia4");
    z.sw_linia5 = t("sw_linia5");
    z.sw_linia6 = t("sw_linia6");
    z.sw_regon = t("sw_regon");
    z.DANE_SW_RTF = t("DANE_SW_RTF");
    z.PacjentDane = t("PacjentDane");
    z.PacjentUlica = t("PacjentUlica");
    z.PacjentAdres = t("PacjentAdres");
    z.PacjentPESEL = t("PacjentPESEL");
    z.PacjentAdnotacja = t("PacjentAdnotacja");
    z.sw_drukuj = jeden("sw_drukuj");
    const int regon = q.liczba(QStringLiteral("sw_drukuj_regon"));
    z.sw_drukuj_regon = regon == 1 ? true : (regon == 2 ? false : z.sw_drukuj);
    z.sw_drukuj_kodnfz = std::max(1, q.liczba(QStringLiteral("sw_drukuj_kodnfz")));
    z.lek_nazwa = t("lek_nazwa");
    z.lek_spec = t("lek_spec").trimmed();
    if (z.lek_spec.isEmpty())
        z.lek_spec = t("lek_spec_long").trimmed();
    z.lek_pwz = t("lek_pwz");
    z.lek_telefon = t("lek_telefon");
    z.lek_pwzkod = t("lek_pwzkod");
    z.lek_drukuj = jeden("lek_drukuj");
    z.recepty_start = t("recepty_start");
    z.recepty_end = t("recepty_end");
    z.recepty_puste = q.liczba(QStringLiteral("recepty_puste"));
    z.recepty_zakres = jeden("recepty_zakres");
    z.recepty_ilosc = q.liczba(QStringLiteral("recepty_ilosc"));
    z.recepty_lista = podzielListe(t("recepty_lista"));
    z.druk = jeden("druk");
    z.data_druk = q.dataCzas(QStringLiteral("data_druk"));
    z.idz = q.liczba(QStringLiteral("idz"));
    return true;
}

// A new numbered set may not share a number with a stored numbered set, nor its first or last
// number with the first or last number of any stored set.
static bool nakladaSieNaZapisany(Zapytanie &q, const _DaneRecepty &z)
{
    if (!q.wykonaj(QStringLiteral("select recepty_start, recepty_end, recepty_zakres, recepty_lista, recepty_puste "
                                  "from ZESTAWY_RECEPT")))
        return false;
    const Zestaw nowy = zestaw(z.recepty_start, z.recepty_end, z.recepty_zakres, z.recepty_lista);
    for (; !q.eof(); q.next()) {
        const QString start = q.tekst(QStringLiteral("recepty_start")), koniec = q.tekst(QStringLiteral("recepty_end"));
        if (q.liczba(QStringLiteral("recepty_puste")) != 0) {
            if (start == z.recepty_start || start == z.recepty_end || koniec == z.recepty_start
                || koniec == z.recepty_end)
                return true;
            continue;
        }
        const Zestaw zapisany = zestaw(start,
                                       koniec,
                                       q.liczba(QStringLiteral("recepty_zakres")) == 1,
                                       podzielListe(q.tekst(QStringLiteral("recepty_lista"))));
        if (nowy.nakladaSie(zapisany))
            return true;
    }
    return false;
}

bool TDataModuleFak::ZapiszZestawRecept(int idZestawu, _DaneRecepty &z, bool zachowaj, bool numery,
                                        bool swiadczeniodawca, bool lekarz)
{
    Transakcja t(ADOBaza);
    if (!t.rozpoczeta())
        return false;
    Zapytanie q(&ADOBaza);
    const bool nowy = idZestawu == -1;
    if (nowy && z.recepty_puste == 0 && nakladaSieNaZapisany(q, z)) {
        t.wycofaj(); // no other program waits for the file while the message is up
        blad_ = QStringLiteral("Zestaw o numerach:\n\n") + z.recepty_start + QStringLiteral("\n") + z.recepty_end
                + QStringLiteral("\n\njest już w bazie danych!");
        return false;
    }
    qint64 idz = idZestawu;
    if (nowy) {
        const QDateTime wpr = zachowaj ? z.data_wpr : Clock::currentDateTime();
        if (!q.wykonaj(
                QStringLiteral("insert into ZESTAWY_RECEPT (data_wpr) values (?)"), {dataCzasLubNull(wpr)}, false))
            return false;
        idz = q.ostatnieId();
    }

    // Only fixed column texts, chosen by the flags, go into the statement.
    QStringList kolumny;
    QVariantList wartosci;
    auto ustaw = [&](const char *kolumna, const QVariant &wartosc) {
        kolumny << QString::fromLatin1(kolumna) + QStringLiteral("=?");
        wartosci << wartosc;
    };
    if (swiadczeniodawca) {
        ustaw("sw_p", z.sw_p);
        ustaw("sw_logo", z.sw_logo);
        ustaw("sw_skrot", z.sw_skrot);
        ustaw("sw_nazwa", z.sw_nazwa);
        ustaw("sw_linia1", z.sw_linia1);
        ustaw("sw_linia2", z.sw_linia2);
        ustaw("sw_linia3", z.sw_linia3);
        ustaw("sw_linia4", z.sw_linia4);
        ustaw("sw_linia5", z.sw_linia5);
        ustaw("sw_linia6", z.sw_linia6);
        ustaw("DANE_SW_RTF", z.DANE_SW_RTF);
        ustaw("sw_regon", z.sw_regon);
        ustaw("sw_drukuj", z.sw_drukuj ? 1 : 0);
        ustaw("sw_drukuj_regon", z.sw_drukuj_regon ? 1 : 2);
        ustaw("sw_drukuj_kodnfz", z.sw_drukuj_kodnfz);
    }
    if (swiadczeniodawca && lekarz) {
        ustaw("PacjentDane", z.PacjentDane);
        ustaw("PacjentUlica", z.PacjentUlica);
        ustaw("PacjentAdres", z.PacjentAdres);
        ustaw("PacjentPESEL", z.PacjentPESEL);
        ustaw("PacjentAdnotacja", z.PacjentAdnotacja);
    }
    if (lekarz) {
        ustaw("lek_nazwa", z.lek_nazwa);
        ustaw("lek_spec_long", z.lek_spec);
        ustaw("lek_spec", QString());
        ustaw("lek_pwz", z.lek_pwz);
        ustaw("lek_telefon", z.lek_telefon);
        ustaw("lek_pwzkod", z.lek_pwzkod);
        ustaw("lek_drukuj", z.lek_drukuj ? 1 : 0);
    }
    if (numery) {
        ustaw("recepty_start", z.recepty_start);
        ustaw("recepty_end", z.recepty_end);
        ustaw("recepty_puste", z.recepty_puste);
        ustaw("recepty_zakres", z.recepty_zakres ? 1 : 0);
        ustaw("recepty_ilosc", zachowaj ? z.recepty_ilosc : int(z.recepty_lista.size()));
        ustaw("recepty_lista", z.recepty_zakres ? QString() : z.recepty_lista.join(QLatin1Char(',')));
    }
    // Pasting only one section onto stored sets leaves their printed mark and date alone.
    if (nowy || numery) {
        ustaw("druk", z.druk ? 1 : 0);
        ustaw("data_druk", dataCzasLubNull(z.data_druk));
    }
    ustaw("status", 1);
    ustaw("uwagi", QString());
    wartosci << idz;
    if (!q.wykonaj(QStringLiteral("update ZESTAWY_RECEPT set %1 where idz=?").arg(kolumny.join(QStringLiteral(", "))),
                   wartosci,
                   false)
        || q.liczbaZmian() != 1 || !t.zatwierdz())
        return false;
    z.idz = int(idz);
    return true;
}

bool TDataModuleFak::OznaczZestawWydrukowany(int idZestawu, bool wydrukowany, const QDateTime &data)
{
    if (!WykonajSQL(QStringLiteral("select druk from ZESTAWY_RECEPT  where idz=?"), true, {idZestawu})
        || ADOQuery.eof())
        return false;
    if (!wydrukowany)
        return WykonajSQL(
            QStringLiteral("update ZESTAWY_RECEPT set druk=0, data_druk=null where idz=?"), false, {idZestawu});
    if (ADOQuery.liczba(QStringLiteral("druk")) == 1)
        return true; // a set already marked keeps its first date
    return WykonajSQL(QStringLiteral("update ZESTAWY_RECEPT set druk=1, data_druk=? where idz=?"),
                      false,
                      {dataCzasLubNull(data), idZestawu});
}
