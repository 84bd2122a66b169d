// Paper prescriptions (D_RECEPTA) with their drug lines (D_LEKI).
#include "data/ReceptyWBazie.h"

#include "common/Clock.h"
#include "data/KomunikatBazy.h"
#include "data/Polaczenie.h"
#include "data/ProfilePuleWBazie.h"
#include "data/ReceptyLista.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"

namespace ReceptyWBazie {

// The error given when an update of a prescription row finds no row.
const QString kReceptaUsunieta = QStringLiteral("Recepta została usunięta z bazy danych.");

// Column map of the prescription header; idr and druk are flagged Odczyt, and zapiszNaglowek
// itself supplies druk=0 and the patient key on insert.
const MapaRecepty &mapaRecepty()
{
    using R = _ReceptaInfo;
    static const MapaRecepty m = {
        {"idr", &R::idr, MapaRecepty::Odczyt},
        {"numer", &R::numer},
        {"data", &R::data},
        {"proF", &R::proF},
        {"proA", &R::proA},
        {"Realizacja", &R::Realizacja},
        {"data_realizacji", &R::data_realizacji},
        {"typRecepty", &R::typRecepty},
        {"przewlekle", &R::przewlekle},
        {"uprawnienia", &R::uprawnienia},
        {"oddzialNFZ", &R::oddzialNFZ},
        {"cykliczna", &R::cykliczna},
        // Only the print commands change the printed mark; a new prescription starts unprinted.
        {"druk", &R::druk, MapaRecepty::Odczyt},
    };
    return m;
}

// Column map of a drug line; idl is flagged Odczyt, and zapiszLeki adds id_recepta itself on
// insert.
const MapaLeku &mapaLeku()
{
    using L = _LekInfo;
    static const MapaLeku m = {
        {"idl", &L::idl, MapaLeku::Odczyt},
        {"nazwa", &L::nazwa},
        {"receptura", &L::receptura},
        {"Dawakowanie", &L::Dawakowanie},
        {"Postac", &L::Postac},
        {"Dawka", &L::Dawka},
        {"IloscWOpakowaniu", &L::IloscWOpakowaniu},
        {"JednostkaMiary", &L::JednostkaMiary},
        {"Ilosc", &L::Ilosc},
        {"cCito", &L::cCito},
        {"NieZamieniac", &L::NieZamieniac},
        {"trescRecptury", &L::trescRecptury},
        {"odplatnosc", &L::odplatnosc},
        {"psychotrop", &L::psychotrop},
        {"calkowitaIloscSubstT", &L::calkowitaIloscSubstT},
        {"DawkaJednorazowa", &L::DawkaJednorazowa},
        {"DawkaDobowa", &L::DawkaDobowa},
    };
    return m;
}

Rezultat<ProfilePuleWBazie::NumerZPuli> ZapiszRecepteZNumerem(TDataModuleFak &dane, int idPacjenta,
                                                              _ReceptaInfo &recepta, int idProfilu,
                                                              _PulaNumerowLista &pule, bool bezNumerow)
{
    using Wynik = Rezultat<ProfilePuleWBazie::NumerZPuli>;
    // The pool list is copied first so that it can be put back if the save fails after a number
    // was taken.
    const _PulaNumerowLista przed = pule;
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dane.ADOBaza);
    if (!t)
        return Wynik::Blad(t.blad());
    // A failure, or a result whose brakNumeru is not empty (no number to give), is returned to the
    // caller as it stands, before anything is saved.
    Wynik wydany = ProfilePuleWBazie::PobierzNumerZBazy(dane, idProfilu, pule, recepta.typRecepty, bezNumerow);
    if (!wydany || !wydany->brakNumeru.isEmpty())
        return wydany;
    // The save works on a copy with idr -1, so the numbered prescription is always inserted as a
    // new row, even when recepta already had a key.
    _ReceptaInfo nowa = recepta;
    nowa.numer = wydany->numer;
    nowa.idr = -1;
    Rezultat<> zapis = Zapisz(dane, idPacjenta, nowa);
    if (zapis)
        zapis = t->zatwierdz();
    // A failed save or commit restores the pool list from przed and returns the error; recepta
    // keeps its old number and key.
    if (!zapis) {
        pule = przed;
        return Wynik::Blad(zapis.blad());
    }
    // Only after the commit do the new number and key go back into the caller's record.
    recepta.numer = nowa.numer;
    recepta.idr = nowa.idr;
    return wydany;
}

} // namespace ReceptyWBazie

namespace {

using ReceptyWBazie::kReceptaUsunieta;
using ReceptyWBazie::mapaLeku;
using ReceptyWBazie::MapaLeku;
using ReceptyWBazie::mapaRecepty;
using ReceptyWBazie::MapaRecepty;

// The druk column holds 0 or NULL for unprinted, 1 for printed, and any other number as a print
// job's mark. A stored 7 gives wydrukNiepotwierdzony true and znakWydruku 7, while NULL, 0 or 1
// give false and 0.
void czytajRecepte(const Zapytanie &q, _ReceptaInfo &r)
{
    mapaRecepty().czytaj(q, r);
    // A print job's own mark, a number other than 0 and 1, reads as printed.
    const int druk = q.liczba(QStringLiteral("druk"));
    r.wydrukNiepotwierdzony = !q.isNull(QStringLiteral("druk")) && druk != 0 && druk != 1;
    r.znakWydruku = r.wydrukNiepotwierdzony ? druk : 0;
    // Any kind other than exactly "Rpw", an empty or NULL one included, is read as "Rp".
    if (r.typRecepty != QLatin1String("Rpw"))
        r.typRecepty = QStringLiteral("Rp");
}

// For n = 3 this gives "?,?,?"; for 0 it gives an empty string, which is why the callers never
// pass 0.
QString placeholders(qsizetype n)
{
    QStringList p;
    for (qsizetype i = 0; i < n; ++i)
        p << QStringLiteral("?");
    return p.join(QLatin1Char(','));
}

// The prescriptions of a select of D_RECEPTA joined with its D_LEKI rows, each with its drugs.
Rezultat<_ReceptyLista> czytajRecepty(Polaczenie &polaczenie, const QString &sql, const QVariantList &parametry)
{
    // The LEFT JOIN yields one row per drug line, and one row with a NULL idl for a prescription
    // that has none.
    Zapytanie q(&polaczenie);
    if (Rezultat<> r = q.wykonaj(sql, parametry); !r)
        return r.niepowodzenie();
    _ReceptyLista lista;
    for (; !q.eof(); q.next()) {
        const int idr = q.liczba(QStringLiteral("idr"));
        // Lookup by idr means the rows of one prescription need not be adjacent; the list keeps
        // the order in which each prescription first appears. The search is linear, so time grows
        // with the square of the number of prescriptions.
        _ReceptaInfo *recepta = lista.Znajdz(idr);
        if (!recepta) {
            _ReceptaInfo nowa;
            czytajRecepte(q, nowa);
            lista.Dodaj(nowa);
            // The pointer to the appended element is used only within this row, before the next
            // Dodaj can move the list.
            recepta = &lista[lista.Liczba() - 1];
        }
        // A NULL idl marks a prescription without drug lines, so no empty line is added for it.
        if (!q.isNull(QStringLiteral("idl"))) {
            _LekInfo lek;
            mapaLeku().czytaj(q, lek);
            recepta->DodajLek(lek);
        }
    }
    return lista;
}

// Adds or updates the prescription row; gives its key.
Rezultat<qint64> zapiszNaglowek(Zapytanie &q, int idPacjenta, const _ReceptaInfo &r)
{
    const QString tabela = QStringLiteral("D_RECEPTA");
    // Key -1 inserts a new row with druk 0 and returns the key the database gave it.
    if (r.idr == -1) {
        if (Rezultat<> w = q.wykonaj(mapaRecepty().insert(tabela, MapaRecepty::Dodanie, {"druk", "id_pacjent"}),
                                     mapaRecepty().wartosci(r, MapaRecepty::Dodanie) + QVariantList{0, idPacjenta},
                                     false);
            !w)
            return Rezultat<qint64>::Blad(w.blad());
        return q.ostatnieId();
    }
    if (Rezultat<> w = q.wykonaj(mapaRecepty().update(tabela, QStringLiteral("idr=?")),
                                 mapaRecepty().wartosci(r, MapaRecepty::Zmiana) + QVariantList{r.idr},
                                 false);
        !w)
        return Rezultat<qint64>::Blad(w.blad());
    // Any count other than one row changed is taken as the row being gone.
    if (q.liczbaZmian() != 1)
        return Rezultat<qint64>::Blad(kReceptaUsunieta);
    return qint64(r.idr);
}

// Stored lines that the record no longer has go; the others are updated in place, and each of
// those updates must find its own line of this prescription.
Rezultat<> zapiszLeki(Zapytanie &q, qint64 idr, const QList<_LekInfo> &leki)
{
    // The prescription key goes first, so the one list serves both the delete with and without the
    // kept keys. For lines with idl 5, -1 and 8 this gives {idr, 5, 8} and "idl not in (?,?)".
    QVariantList zachowane = {idr};
    for (const _LekInfo &lek : leki)
        if (lek.idl != -1)
            zachowane << lek.idl;
    // When no line has a key yet, every stored line of the prescription is deleted.
    const QString usun = zachowane.size() > 1
                             ? QStringLiteral("delete from D_LEKI where id_recepta=? and idl not in (%1)")
                                   .arg(placeholders(zachowane.size() - 1))
                             : QStringLiteral("delete from D_LEKI where id_recepta=?");
    if (Rezultat<> r = q.wykonaj(usun, zachowane, false); !r)
        return r;
    const QString tabela = QStringLiteral("D_LEKI");
    for (const _LekInfo &lek : leki) {
        // Lines with idl -1 are inserted, but their new keys are not written back into leki, which
        // is const here.
        Rezultat<> r = lek.idl == -1
                           ? q.wykonaj(mapaLeku().insert(tabela, MapaLeku::Dodanie, {"id_recepta"}),
                                       mapaLeku().wartosci(lek, MapaLeku::Dodanie) + QVariantList{idr},
                                       false)
                           : q.wykonaj(mapaLeku().update(tabela, QStringLiteral("idl=? and id_recepta=?")),
                                       mapaLeku().wartosci(lek, MapaLeku::Zmiana) + QVariantList{lek.idl, idr},
                                       false);
        // An update counts only if it changes exactly one line, which must be of this prescription
        // by its id_recepta condition.
        if (r && lek.idl != -1 && q.liczbaZmian() != 1)
            r = Rezultat<>::Blad(QStringLiteral("Lek recepty został usunięty z bazy danych."));
        if (!r)
            return r;
    }
    return {};
}

} // namespace

Rezultat<_ReceptyLista> TDataModuleFak::WczytajReceptyPacjenta(int idPacjenta, int okres,
                                                               bool tylkoCykliczneLubDoWydruku)
{
    QString sql = QStringLiteral("SELECT * FROM D_RECEPTA LEFT JOIN D_LEKI ON D_RECEPTA.idr = D_LEKI.id_recepta "
                                 "where id_pacjent = ?");
    QVariantList parametry = {idPacjenta};
    // NULL druk counts as 0, so unprinted and job-marked prescriptions are both kept, as are
    // cyclic ones.
    if (tylkoCykliczneLubDoWydruku)
        sql += QStringLiteral(" and (coalesce(cykliczna,0)<>0 or coalesce(druk,0)<>1)");
    // okres 2 goes back one month and 3 one year; any other positive value keeps only
    // prescriptions dated from today.
    if (okres > 0) {
        QDate od = Clock::today();
        if (okres == 2)
            od = od.addMonths(-1);
        else if (okres == 3)
            od = od.addYears(-1);
        sql += QStringLiteral(" and data >= ?");
        parametry << od;
    }
    // Newest first, with the drug lines of each in key order.
    sql += QStringLiteral(" order by data desc, idr desc, idl asc");
    return czytajRecepty(ADOBaza, sql, parametry);
}

// Writes header and lines in one transaction; the first failure returns before zatwierdz, so
// nothing is committed.
Rezultat<> ReceptyWBazie::Zapisz(TDataModuleFak &dane, int idPacjenta, _ReceptaInfo &recepta)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dane.ADOBaza);
    if (!t)
        return Rezultat<>::Blad(t.blad());
    Zapytanie q(&dane.ADOBaza);
    const Rezultat<qint64> idr = zapiszNaglowek(q, idPacjenta, recepta);
    if (!idr)
        return Rezultat<>::Blad(idr.blad());
    // Anything short of every line stored rolls the whole save back.
    Rezultat<> zapis = zapiszLeki(q, *idr, recepta.leki);
    if (zapis)
        zapis = t->zatwierdz();
    // A new prescription's key is set only after the commit succeeded; the drug lines' keys in
    // recepta are not updated.
    if (zapis)
        recepta.idr = static_cast<int>(*idr);
    return zapis;
}

// The row description for the state helpers: the D_RECEPTA row by idr with every mapped column but
// the key, and its D_LEKI rows through id_recepta with every drug column.
WierszTabeli ReceptyWBazie::Wiersz(int idr)
{
    QStringList recepta;
    for (const MapaRecepty::Kolumna &k : mapaRecepty().kolumny())
        if (k.kolumna() != QLatin1String("idr"))
            recepta << k.kolumna();
    QStringList leki;
    for (const MapaLeku::Kolumna &k : mapaLeku().kolumny())
        leki << k.kolumna();
    return {QStringLiteral("D_RECEPTA"),
            QStringLiteral("idr"),
            idr,
            recepta,
            {{QStringLiteral("D_LEKI"), QStringLiteral("id_recepta"), leki}}};
}

Rezultat<std::optional<WczytanyWiersz<_ReceptaInfo>>> ReceptyWBazie::WczytajZeStanem(TDataModuleFak &dane, int idr)
{
    return ::WczytajZeStanem<_ReceptaInfo>(dane.ADOBaza, Wiersz(idr), [&]() -> Rezultat<std::optional<_ReceptaInfo>> {
        const Rezultat<_ReceptyLista> zapisane = czytajRecepty(
            dane.ADOBaza,
            QStringLiteral("SELECT * FROM D_RECEPTA LEFT JOIN D_LEKI ON D_RECEPTA.idr = D_LEKI.id_recepta "
                           "where idr = ? order by idl asc"),
            {idr});
        if (!zapisane)
            return zapisane.niepowodzenie();
        // No prescription with that key gives an empty optional rather than a failure; otherwise
        // only one can match idr.
        if (zapisane->Liczba() == 0)
            return std::optional<_ReceptaInfo>();
        return std::optional<_ReceptaInfo>((*zapisane)[0]);
    });
}

Rezultat<ZmianaWiersza> ReceptyWBazie::ZapiszZmiany(TDataModuleFak &dane, int idPacjenta, _ReceptaInfo &recepta,
                                                    const std::optional<StanWiersza> &wczytany, StanWiersza *poZapisie)
{
    // Zapisz is the write step that ZapiszJesliNiezmieniony runs against the state the editor
    // loaded.
    return ZapiszJesliNiezmieniony(
        dane.ADOBaza, Wiersz(recepta.idr), wczytany, [&] { return Zapisz(dane, idPacjenta, recepta); }, poZapisie);
}

Rezultat<> TDataModuleFak::ZapiszRecepte(int idPacjenta, const _ReceptaInfo &recepta)
{
    // The copy keeps the caller's record unchanged, so a new key assigned by the save is not
    // returned.
    _ReceptaInfo kopia = recepta;
    return ReceptyWBazie::Zapisz(*this, idPacjenta, kopia);
}

Rezultat<bool> ReceptyWBazie::Usun(TDataModuleFak &dane, int idr, bool takzeZajeta)
{
    Zapytanie q(&dane.ADOBaza);
    const QString usun = QStringLiteral("delete from D_RECEPTA where idr = ?");
    // Without takzeZajeta, a row holding a print job's mark is left in place.
    if (const Rezultat<> r =
            q.wykonaj(takzeZajeta ? usun : usun + QStringLiteral(" and coalesce(druk, 0) in (0, 1)"), {idr}, false);
        !r)
        return Rezultat<bool>::Blad(KomunikatBleduBazy(r.blad()));
    // true means the row was deleted.
    if (q.liczbaZmian() > 0)
        return Rezultat<bool>(true);
    // When nothing was deleted, a row that still exists can only be one held by a print job's
    // mark, so false is returned instead of an error.
    if (!takzeZajeta) {
        if (const Rezultat<> r = q.wykonaj(QStringLiteral("select idr from D_RECEPTA where idr = ?"), {idr}); !r)
            return Rezultat<bool>::Blad(KomunikatBleduBazy(r.blad()));
        if (!q.eof())
            return Rezultat<bool>(false); // a print job took it
    }
    // The row is missing, or with takzeZajeta the delete changed nothing.
    return Rezultat<bool>::Blad(QStringLiteral("Nie można usunąć recepty."));
}

Rezultat<_ReceptyLista> ReceptyWBazie::NiepotwierdzonePacjenta(TDataModuleFak &dane, int idPacjenta)
{
    // A print job's own mark is a number other than 0 and 1.
    return czytajRecepty(dane.ADOBaza,
                         QStringLiteral("SELECT * FROM D_RECEPTA LEFT JOIN D_LEKI ON D_RECEPTA.idr = D_LEKI.id_recepta "
                                        "where id_pacjent = ? and coalesce(druk, 0) not in (0, 1) order by idr, idl"),
                         {idPacjenta});
}

// Both statements take the patient key and then every requested key in the same parameters. The
// keys not found for this patient, whether deleted or belonging to another patient, are returned;
// the rest get druk=1, a print job's mark included.
Rezultat<QList<int>> TDataModuleFak::OznaczReceptyWydrukowane(int idPacjenta, const QList<int> &idRecept)
{
    // An empty request touches no table.
    if (idRecept.isEmpty())
        return QList<int>();
    QVariantList parametry = {idPacjenta};
    for (int id : idRecept)
        parametry << id;
    const QString recepty = placeholders(idRecept.size());
    // What is read as gone is gone when the marks are written.
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(ADOBaza);
    if (!t)
        return t.niepowodzenie();
    Zapytanie q(&ADOBaza);
    if (Rezultat<> r = q.wykonaj(
            QStringLiteral("select idr from D_RECEPTA where id_pacjent = ? and idr in (%1)").arg(recepty), parametry);
        !r)
        return r.niepowodzenie();
    // removeAll also drops duplicates of a found key, so a key listed twice is left out of the
    // result entirely when found.
    QList<int> usuniete = idRecept;
    for (; !q.eof(); q.next())
        usuniete.removeAll(q.liczba(QStringLiteral("idr")));
    if (Rezultat<> r =
            q.wykonaj(QStringLiteral("update D_RECEPTA set druk=1 where id_pacjent = ? and idr in (%1)").arg(recepty),
                      parametry,
                      false);
        !r)
        return r.niepowodzenie();
    // A failed commit returns the error instead of the list of missing keys.
    if (Rezultat<> r = t->zatwierdz(); !r)
        return r.niepowodzenie();
    return usuniete;
}
