// Profiles (D_SWIAD), their number pools (D_PULE) and examination types (D_BADANIA_TYP).
#include "data/ProfilePuleWBazie.h"

#include "data/Globals.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "data/NumeryRecept.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"

#include <optional>

namespace ProfilePuleWBazie {

// Maps D_SWIAD columns onto _ReceptaWystawcaInfo and is built once, on first call. Every column is
// read. Only PROFIL_NAZWA carries Dodanie, so an insert through this map writes the name alone.
const MapaProfilu &mapaProfilu()
{
    using P = _ReceptaWystawcaInfo;
    constexpr unsigned o = MapaProfilu::Odczyt;
    static const MapaProfilu m = {
        {"ids", &P::ids, o},
        {"PROFIL_NR", &P::PROFIL_NR, o},
        {"PROFIL_NAZWA", &P::PROFIL_NAZWA, o | MapaProfilu::Dodanie},
        {"naglowek", &P::naglowek, o},
        {"nazwa1", &P::nazwa1, o},
        {"nazwa2", &P::nazwa2, o},
        {"nazwa3", &P::nazwa3, o},
        {"nazwa4", &P::nazwa4, o},
        {"nazwa5", &P::nazwa5, o},
        {"nazwa6", &P::nazwa6, o},
        {"ID_OU_SW", &P::ID_OU_SW, o},
        {"LekarzImie", &P::LekarzImie, o},
        {"LekarzaNaz", &P::LekarzaNaz, o},
        {"LekarzSpecjalizacja", &P::LekarzSpecjalizacja, o},
        {"LekarzPokazDane", &P::LekarzPokazDane, o},
        {"receptaDrukWymiary", &P::receptaDrukWymiary, o},
        {"receptaDrukZestaw", &P::receptaDrukZestaw, o},
        {"ereceptadane", &P::ereceptadane, o},
        {"LekarzPWZ", &P::LekarzPWZ, o},
        {"LekarzTelefon", &P::LekarzTelefon, o},
        {"pass", &P::pass, o},
        {"Pieczatka", &P::Pieczatka, o},
        {"logoBadanie", &P::logoBadanie, o},
        {"msc", &P::msc, o},
        {"TYP_PROFILU", &P::TYP_PROFILU, o},
        {"NIL_POKAZKODY", &P::NIL_POKAZKODY, o},
        {"TYP_PROFILU_BEZNUMEROW", &P::TYP_PROFILU_BEZNUMEROW, o},
    };
    return m;
}

const MapaPuli &mapaPuli()
{
    using P = _PulaNumerow;
    constexpr unsigned o = MapaPuli::Odczyt;
    // Maps the pool columns into _PulaNumerow. REC_LISTA is not here, because pulaZWiersza passes
    // it to the constructor.
    static const MapaPuli m = {
        {"idpuli", &P::idpuli, o},
        {"numerP", &P::numerP, o},
        {"numerO", &P::numerO, o},
        {"numerB", &P::numerB, o},
        {"aktywna", &P::aktywna, o},
    };
    return m;
}

const MapaTypuBadan &mapaTypuBadan()
{
    using B = _BadaniaTyp;
    constexpr unsigned o = MapaTypuBadan::Odczyt;
    static const MapaTypuBadan m = {
        {"idbadtyp", &B::idbadtyp, o},
        {"nazwaSkrot", &B::nazwaSkrot, o},
        {"nazwa", &B::nazwa, o},
        {"szablon", &B::szablon, o},
        {"pole1", &B::pole1, o},
        {"pole2", &B::pole2, o},
        {"pole3", &B::pole3, o},
        {"zdjecia", &B::zdjecia, o},
        {"aktywne", &B::aktywne, o},
    };
    return m;
}

void CzytajProfil(const Zapytanie &q, const Konfiguracja::SekcjaUstawienia &ustawienia, _ReceptaWystawcaInfo &p)
{
    // After the mapped read, values the rest of the program relies on are repaired.
    // LekarzPokazDane other than 2 becomes 1. A receptaDrukWymiary outside "0", "1" and "2" (empty
    // or "3", say) becomes "0". An empty msc gets a placeholder text.
    mapaProfilu().czytaj(q, p);
    if (p.LekarzPokazDane != 2)
        p.LekarzPokazDane = 1;
    const QString &wymiary = p.receptaDrukWymiary;
    if (wymiary != QLatin1String("0") && wymiary != QLatin1String("1") && wymiary != QLatin1String("2"))
        p.receptaDrukWymiary = QStringLiteral("0");
    if (p.msc.isEmpty())
        p.msc = QStringLiteral("[nazwę miejscowości ustaw w profilu]");
    // NULL is tested on the row itself. Only a NULL column takes the NadrukRecept setting (1 or
    // 0); a stored 0 or 1 is kept.
    if (q.isNull(QStringLiteral("TYP_PROFILU_BEZNUMEROW")))
        p.TYP_PROFILU_BEZNUMEROW = ustawienia.NadrukRecept ? 1 : 0;
}

Rezultat<> DodajProfil(TDataModuleFak &dane, _ReceptaWystawcaInfo &profil)
{
    // A new profile starts with its name and no password.
    const MapaProfilu &mapa = mapaProfilu();
    Zapytanie q(&dane.ADOBaza);
    // The insert names the Dodanie columns plus PASS. PASS is bound to an empty string, appended
    // as the last value.
    Rezultat<> wynik = q.wykonaj(mapa.insert(QStringLiteral("D_SWIAD"), MapaProfilu::Dodanie, {"PASS"}),
                                 mapa.wartosci(profil, MapaProfilu::Dodanie) + QVariantList{QString()},
                                 false);
    if (wynik)
        wynik = q.wykonaj(QStringLiteral("select * from D_SWIAD where ids=?"), {q.ostatnieId()});
    if (wynik && q.eof())
        wynik = Rezultat<>::Blad(QStringLiteral("Nie można odczytać dodanego profilu."));
    // Any failure (the insert, the read-back, or no row found) leaves profil.ids at -1, the same
    // value WczytajProfil uses for no profile.
    if (!wynik) {
        profil.ids = -1;
        return wynik;
    }
    CzytajProfil(q, dane.Ustawienia(), profil);
    return {};
}

Rezultat<QList<_ReceptaWystawcaInfo>> WczytajProfileWgNazwy(TDataModuleFak &dane)
{
    QList<_ReceptaWystawcaInfo> profile;
    Zapytanie q(&dane.ADOBaza);
    // The PL collation registered on each connection sorts names in Polish order, so Ł comes right
    // after L and not after Z.
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from D_SWIAD order by PROFIL_NAZWA collate PL")); !r)
        return Rezultat<QList<_ReceptaWystawcaInfo>>::Blad(r.blad());
    for (; !q.eof(); q.next()) {
        _ReceptaWystawcaInfo p;
        CzytajProfil(q, dane.Ustawienia(), p);
        profile << p;
    }
    return profile;
}

Rezultat<ZmianaWiersza> ZapiszHasloProfilu(TDataModuleFak &dane, int idProfilu, const QString &skrot,
                                           const QString &sprawdzone)
{
    const auto zapisz = [&] {
        Zapytanie q(&dane.ADOBaza);
        return q.wykonaj(QStringLiteral("update D_SWIAD set PASS = ? where ids = ?"), {skrot, idProfilu}, false);
    };
    // PASS is written only while it still holds sprawdzone, the value the caller checked against.
    // If another program changed it in between, nothing is written.
    return ZapiszJesliNiezmieniony(dane.ADOBaza,
                                   {QStringLiteral("D_SWIAD"), QStringLiteral("ids"), idProfilu, {QStringLiteral("PASS")}},
                                   StanWiersza::Teksty({sprawdzone}),
                                   zapisz);
}

Rezultat<int> LiczbaWystawionychEDokumentow(TDataModuleFak &dane, int idProfilu)
{
    Zapytanie q(&dane.ADOBaza);
    // The query returns one row holding the sum of the profile's e-prescriptions and referrals
    // with status 'OK'. idProfilu is bound twice, once per subquery.
    if (Rezultat<> r =
            q.wykonaj(QStringLiteral("select (select count(*) from erecepty3 where id_profil = ? and status = "
                                     "'OK') + (select count(*) from eskierowania where id_profil = ? and "
                                     "status = 'OK') as liczba"),
                      {idProfilu, idProfilu});
        !r)
        return r.niepowodzenie();
    return q.liczba(QStringLiteral("liczba"), 0);
}

Rezultat<UsuniecieProfilu> UsunProfil(TDataModuleFak &dane, int idProfilu, const QSet<QString> &oznaczenia)
{
    // The marks are read under the write lock the delete takes: no run claims a row between them.
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dane.ADOBaza);
    if (!t)
        return t.niepowodzenie();
    // Inside the transaction, this asks whether the profile's uncertain sends are only those named
    // in oznaczenia. Any other one means a send was started meanwhile, and the profile is kept.
    const Rezultat<bool> tylkoNazwane =
        NiepewneWysylkiWBazie::TylkoOznaczenia(dane, NiepewneWysylkiWBazie::Wlasciciel::Profil, idProfilu, oznaczenia);
    if (!tylkoNazwane)
        return tylkoNazwane.niepowodzenie();
    // Nothing has been written at this point; the transaction is never committed.
    if (!*tylkoNazwane)
        return UsuniecieProfilu::WysylkaWMiedzyczasie;
    Zapytanie q(&dane.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("delete from D_SWIAD where ids = ?"), {idProfilu}, false); !r)
        return r.niepowodzenie();
    // No row was deleted, meaning another program removed the profile first. The transaction is
    // left uncommitted.
    if (q.liczbaZmian() == 0)
        return Rezultat<UsuniecieProfilu>::Blad(QStringLiteral("Nie można usunąć profilu."));
    if (Rezultat<> r = t->zatwierdz(); !r)
        return r.niepowodzenie();
    return UsuniecieProfilu::Usuniety;
}

} // namespace ProfilePuleWBazie

namespace {

// A pool row as the loader offers it: both ends valid, numerB valid or empty, check digits repaired.
std::optional<_PulaNumerow> pulaZWiersza(const Zapytanie &q)
{
    // REC_LISTA goes to the constructor, and the map then fills idpuli, the three numbers and
    // aktywna.
    _PulaNumerow pula(QString(), QString(), QString(), q.tekst(QStringLiteral("REC_LISTA")));
    ProfilePuleWBazie::mapaPuli().czytaj(q, pula);
    // numerP and numerO must be valid, while numerB may be empty. WczytajPule skips a row that
    // fails this, and wczytajPule reports it as erroneous.
    const bool poprawna = PoprawnyFormatNumeruRecepty(pula.numerP) && PoprawnyFormatNumeruRecepty(pula.numerO)
                          && (pula.numerB.isEmpty() || PoprawnyFormatNumeruRecepty(pula.numerB));
    if (!poprawna)
        return std::nullopt;
    // Each number is rewritten with its check digit recomputed, so a wrong digit stored in the row
    // does not reach the caller.
    pula.numerP = NumerZCyfraKontrolna(pula.numerP);
    pula.numerO = NumerZCyfraKontrolna(pula.numerO);
    pula.numerB = NumerZCyfraKontrolna(pula.numerB);
    return pula;
}

// An update of one pool row that must change exactly that row.
Rezultat<> ustawNumerB(Zapytanie &q, int idPuli, const QString &numerB)
{
    Rezultat<> r = q.wykonaj(QStringLiteral("update D_PULE set numerB=? where idpuli=?"), {numerB, idPuli}, false);
    // A successful update that touched no row means the pool row was deleted. Any count other than
    // 1 fails, so a caller that commits afterwards never records a number against a missing pool.
    if (r && q.liczbaZmian() != 1)
        return Rezultat<>::Blad(QStringLiteral("Pula numerów została usunięta."));
    return r;
}

} // namespace

Rezultat<ProfilePuleWBazie::NumerZPuli> ProfilePuleWBazie::PobierzNumerZBazy(TDataModuleFak &dane, int idProfilu,
                                                                             _PulaNumerowLista &pule,
                                                                             const QString &typ, bool bezNumerow)
{
    using Wynik = Rezultat<NumerZPuli>;
    NumerZPuli wydany;
    // Without numbers nothing is taken: an empty number, no pool.
    if (bezNumerow)
        return wydany;
    // The pools are read and numerB is updated inside one transaction, so the number given out
    // comes from the pools as read in it.
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dane.ADOBaza);
    if (!t)
        return Wynik::Blad(t.blad());
    // The profile's pools as they are stored now: another program may have given out numbers,
    // added a pool or switched one on or off meanwhile.
    Rezultat<_PulaNumerowLista> aktualne = dane.WczytajPule(idProfilu);
    if (!aktualne)
        return aktualne.niepowodzenie();
    const Rezultat<WydanyNumer> wolny = PobierzWolnyNumer(*aktualne, typ, false);
    // No free number is not a failure. Its reason goes to brakNumeru, the caller's pools are
    // refreshed, and the transaction stays uncommitted because nothing was written.
    if (!wolny) {
        wydany.brakNumeru = wolny.blad();
        pule = *aktualne;
        return wydany;
    }
    Zapytanie q(&dane.ADOBaza);
    // The pool's numerB becomes the number given out. A pool deleted since (through ustawNumerB)
    // or a failed commit returns the error and leaves pule as it was.
    Rezultat<> zapis = ustawNumerB(q, wolny->idPuli, wolny->numer);
    if (zapis)
        zapis = t->zatwierdz();
    if (!zapis)
        return Wynik::Blad(zapis.blad());
    wydany.numer = wolny->numer;
    wydany.idPuli = wolny->idPuli;
    pule = *aktualne;
    return wydany;
}

namespace {

// The pool as stored right now; fails when its row is gone, unreadable or holds no valid numbers.
Rezultat<_PulaNumerow> wczytajPule(Zapytanie &q, int idPuli)
{
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from D_PULE where idpuli=?"), {idPuli}); !r)
        return Rezultat<_PulaNumerow>::Blad(r.blad());
    // A missing row and a row with invalid numbers both give the same message.
    std::optional<_PulaNumerow> pula = q.eof() ? std::nullopt : pulaZWiersza(q);
    if (!pula)
        return Rezultat<_PulaNumerow>::Blad(QStringLiteral("Pula numerów została usunięta lub jest błędna."));
    return *pula;
}

void ustawWPamieci(_PulaNumerowLista &pule, int idPuli, const QString &numerB)
{
    // Every entry with that id gets numerB. An id not present in pule changes nothing.
    for (_PulaNumerow &pula : pule)
        if (pula.idpuli == idPuli)
            pula.numerB = numerB;
}

} // namespace

Rezultat<> ProfilePuleWBazie::ZarezerwujNumery(TDataModuleFak &dane, _PulaNumerowLista &pule, int idPuli, int liczba,
                                               QStringList &numery, QString &poprzedni)
{
    // numery is emptied first, so every failure returns with no numbers.
    numery.clear();
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dane.ADOBaza);
    if (!t)
        return Rezultat<>::Blad(t.blad());
    Zapytanie q(&dane.ADOBaza);
    const Rezultat<_PulaNumerow> zapisana = wczytajPule(q, idPuli);
    if (!zapisana)
        return Rezultat<>::Blad(zapisana.blad());
    // poprzedni keeps numerB as it was before this reservation, so CofnijNumery can put it back.
    poprzedni = zapisana->numerB;
    // Numbers are drawn from a one-pool copy of the stored row, not from the caller's list, which
    // may be out of date.
    _PulaNumerowLista jedna;
    jedna << *zapisana;
    // A pool used up before liczba ends the list early: fewer numbers is what the caller is told.
    while (numery.size() < liczba) {
        // A failure, such as the pool being used up, stops the loop. Asking for 3 numbers from a
        // pool with two left gives two.
        const Rezultat<QString> numer = PobierzNumerZPuli(jedna, idPuli, false);
        if (!numer)
            break;
        numery << *numer;
    }
    // Only the last number is stored as numerB. With no number reserved nothing is written, and
    // the empty transaction is committed.
    Rezultat<> zapis = numery.isEmpty() ? Rezultat<>() : ustawNumerB(q, idPuli, numery.last());
    if (zapis)
        zapis = t->zatwierdz();
    // A failed write or commit clears numery, so the caller never holds numbers the database did
    // not record.
    if (!zapis) {
        numery.clear();
        return zapis;
    }
    // pule changes only after the commit. numerB becomes the last reserved number or, when none
    // was taken, the stored numerB, which also brings in numbers another program took.
    ustawWPamieci(pule, idPuli, numery.isEmpty() ? poprzedni : numery.last());
    return {};
}

Rezultat<> ProfilePuleWBazie::CofnijNumery(TDataModuleFak &dane, _PulaNumerowLista &pule, int idPuli,
                                           const QString &ostatni, const QString &poprzedni)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dane.ADOBaza);
    if (!t)
        return Rezultat<>::Blad(t.blad());
    Zapytanie q(&dane.ADOBaza);
    const Rezultat<_PulaNumerow> zapisana = wczytajPule(q, idPuli);
    if (!zapisana)
        return Rezultat<>::Blad(zapisana.blad());
    // Numbers taken by another program since stay spent.
    if (zapisana->numerB != ostatni) {
        // Only the in-memory pool is brought up to the stored numerB. Nothing is written, and the
        // call still succeeds.
        ustawWPamieci(pule, idPuli, zapisana->numerB);
        return {};
    }
    // poprzedni is restored only while numerB is still ostatni. For example, after numbers 101 to
    // 103 were reserved from numerB 100, ostatni 103 and poprzedni 100 put 100 back.
    Rezultat<> zapis =
        q.wykonaj(QStringLiteral("update D_PULE set numerB=? where idpuli=?"), {poprzedni, idPuli}, false);
    if (zapis)
        zapis = t->zatwierdz();
    if (zapis)
        ustawWPamieci(pule, idPuli, poprzedni);
    return zapis;
}

Rezultat<> TDataModuleFak::WczytajProfil(_ReceptaWystawcaInfo &profil, int idProfilu, bool utworz)
{
    Zapytanie q(&ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from D_SWIAD where ids=?"), {idProfilu}); !r)
        return r;
    // isEmpty with utworz inserts a new profile from profil's current values, and the stored row
    // then replaces them.
    if (q.isEmpty() && utworz)
        return ProfilePuleWBazie::DodajProfil(*this, profil);
    // A missing row sets profil.ids to -1 and is not a failure.
    if (q.eof()) {
        profil.ids = -1;
        return {};
    }
    ProfilePuleWBazie::CzytajProfil(q, ustawienia_, profil);
    return {};
}

Rezultat<> TDataModuleFak::UsunProfil(int idProfilu)
{
    // Unlike ProfilePuleWBazie::UsunProfil, this checks no uncertain sends before deleting.
    return usunWiersz(
        QStringLiteral("delete from D_SWIAD where ids = ?"), idProfilu, QStringLiteral("Nie można usunąć profilu."));
}

Rezultat<_PulaNumerowLista> TDataModuleFak::WczytajPule(int idProfilu)
{
    _PulaNumerowLista pule;
    // Profile -1 gives an empty list without running any query.
    if (idProfilu == -1)
        return pule;
    Zapytanie q(&ADOBaza);
    // With WspolnePuleRecept, every active pool of every profile is offered; otherwise only the
    // profile's own. Both queries keep a fixed order by idpuli.
    const Rezultat<> r =
        ustawienia_.WspolnePuleRecept
            ? q.wykonaj(QStringLiteral("select * from D_PULE where aktywna<>0 order by idpuli"))
            : q.wykonaj(QStringLiteral("select * from D_PULE where aktywna<>0 and id_profil=? order by idpuli"),
                        {idProfilu});
    if (!r)
        return Rezultat<_PulaNumerowLista>::Blad(r.blad());
    for (; !q.eof(); q.next())
        if (const auto pula = pulaZWiersza(q))
            pule << *pula;
    return pule;
}

Rezultat<> TDataModuleFak::ZapiszNumerPuli(int idPuli, const QString &numer, bool pomin)
{
    // With pomin, nothing is written and success is returned.
    if (pomin)
        return {};
    Zapytanie q(&ADOBaza);
    return ustawNumerB(q, idPuli, numer);
}

Rezultat<_BadaniaTypyLista> TDataModuleFak::WczytajTypyBadan(int idProfilu)
{
    Zapytanie q(&ADOBaza);
    // The profile's examination types come sorted by name in Polish order through the PL
    // collation.
    if (Rezultat<> r =
            q.wykonaj(QStringLiteral("SELECT * FROM D_BADANIA_TYP where id_profil = ? order by nazwa collate PL asc"),
                      {idProfilu});
        !r)
        return Rezultat<_BadaniaTypyLista>::Blad(r.blad());
    _BadaniaTypyLista typy;
    for (; !q.eof(); q.next()) {
        _BadaniaTyp t;
        ProfilePuleWBazie::mapaTypuBadan().czytaj(q, t);
        typy << t;
    }
    return typy;
}
