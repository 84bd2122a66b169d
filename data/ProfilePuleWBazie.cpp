// Profiles (D_SWIAD), their number pools (D_PULE) and examination types (D_BADANIA_TYP).
#include "data/TDataModuleFak.h"

#include "data/Globals.h"
#include "data/NumeryRecept.h"
#include "data/ReceptaInfo.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/Transakcja.h"

#include <optional>

void TDataModuleFak::CzytajProfil(const Zapytanie &q, _ReceptaWystawcaInfo &p)
{
    p.ids = q.liczba(QStringLiteral("ids"), -1);
    p.PROFIL_NR = q.tekst(QStringLiteral("PROFIL_NR"));
    p.PROFIL_NAZWA = q.tekst(QStringLiteral("PROFIL_NAZWA"));
    p.naglowek = q.tekst(QStringLiteral("naglowek"));
    p.nazwa1 = q.tekst(QStringLiteral("nazwa1"));
    p.nazwa2 = q.tekst(QStringLiteral("nazwa2"));
    p.nazwa3 = q.tekst(QStringLiteral("nazwa3"));
    p.nazwa4 = q.tekst(QStringLiteral("nazwa4"));
    p.nazwa5 = q.tekst(QStringLiteral("nazwa5"));
    p.nazwa6 = q.tekst(QStringLiteral("nazwa6"));
    p.ID_OU_SW = q.tekst(QStringLiteral("ID_OU_SW"));
    p.LekarzImie = q.tekst(QStringLiteral("LekarzImie"));
    p.LekarzaNaz = q.tekst(QStringLiteral("LekarzaNaz"));
    p.LekarzSpecjalizacja = q.tekst(QStringLiteral("LekarzSpecjalizacja"));
    p.LekarzPokazDane = q.liczba(QStringLiteral("LekarzPokazDane")) == 2 ? 2 : 1;
    const QString wymiary = q.tekst(QStringLiteral("receptaDrukWymiary"));
    const bool znaneWymiary =
        wymiary == QLatin1String("0") || wymiary == QLatin1String("1") || wymiary == QLatin1String("2");
    p.receptaDrukWymiary = znaneWymiary ? wymiary : QStringLiteral("0");
    p.receptaDrukZestaw = q.tekst(QStringLiteral("receptaDrukZestaw"));
    p.ereceptadane = q.tekst(QStringLiteral("ereceptadane"));
    p.LekarzPWZ = q.tekst(QStringLiteral("LekarzPWZ"));
    p.LekarzTelefon = q.tekst(QStringLiteral("LekarzTelefon"));
    p.pass = q.tekst(QStringLiteral("pass"));
    p.Pieczatka = q.tekst(QStringLiteral("Pieczatka"));
    p.logoBadanie = q.tekst(QStringLiteral("logoBadanie"));
    p.msc = q.tekst(QStringLiteral("msc"));
    if (p.msc.isEmpty())
        p.msc = QStringLiteral("[nazwę miejscowości ustaw w profilu]");
    p.TYP_PROFILU = q.liczba(QStringLiteral("TYP_PROFILU"));
    p.NIL_POKAZKODY = q.liczba(QStringLiteral("NIL_POKAZKODY"));
    p.TYP_PROFILU_BEZNUMEROW = q.liczba(QStringLiteral("TYP_PROFILU_BEZNUMEROW"), NadrukRecept ? 1 : 0);
}

namespace {

// A pool row as the loader offers it: both ends valid, numerB valid or empty, check digits repaired.
std::optional<_PulaNumerow> pulaZWiersza(const Zapytanie &q)
{
    _PulaNumerow pula(q.tekst(QStringLiteral("numerP")),
                      q.tekst(QStringLiteral("numerO")),
                      q.tekst(QStringLiteral("numerB")),
                      q.tekst(QStringLiteral("REC_LISTA")));
    pula.idpuli = q.liczba(QStringLiteral("idpuli"));
    const bool poprawna = PoprawnyFormatNumeruRecepty(pula.numerP) && PoprawnyFormatNumeruRecepty(pula.numerO)
                          && (pula.numerB.isEmpty() || PoprawnyFormatNumeruRecepty(pula.numerB));
    if (!poprawna)
        return std::nullopt;
    pula.numerP = NumerZCyfraKontrolna(pula.numerP);
    pula.numerO = NumerZCyfraKontrolna(pula.numerO);
    pula.numerB = NumerZCyfraKontrolna(pula.numerB);
    return pula;
}

} // namespace

void TDataModuleFak::WczytajProfil(_ReceptaWystawcaInfo &profil, int idProfilu, bool utworz)
{
    const QString wybierz = QStringLiteral("select * from D_SWIAD where ids=?");
    const bool ok = WykonajSQL(wybierz, true, {idProfilu});
    if (ok && ADOQuery.isEmpty() && utworz
        && WykonajSQL(
            QStringLiteral("insert into D_SWIAD (PROFIL_NAZWA, PASS) values (?, '')"), false, {profil.PROFIL_NAZWA}))
        WykonajSQL(wybierz, true, {ADOQuery.ostatnieId()});
    if (ADOQuery.eof()) {
        profil.ids = -1;
        return;
    }
    CzytajProfil(ADOQuery, profil);
}

void TDataModuleFak::UsunProfil(int idProfilu)
{
    WykonajSQL(QStringLiteral("delete from D_SWIAD where ids = ?"), false, {idProfilu});
}

QList<_ReceptaWystawcaInfo> TDataModuleFak::WczytajProfileWgNazwy()
{
    QList<_ReceptaWystawcaInfo> profile;
    Zapytanie q(&ADOBaza);
    if (!q.wykonaj(QStringLiteral("select * from D_SWIAD order by PROFIL_NAZWA collate PL"), {}))
        return profile;
    for (; !q.eof(); q.next()) {
        _ReceptaWystawcaInfo p;
        CzytajProfil(q, p);
        profile << p;
    }
    return profile;
}

bool TDataModuleFak::ZapiszHasloProfilu(int idProfilu, const QString &skrot)
{
    Zapytanie q(&ADOBaza);
    return q.wykonaj(QStringLiteral("update D_SWIAD set PASS = ? where ids = ?"), {skrot, idProfilu}, false);
}

void TDataModuleFak::WczytajPule(int idProfilu, _PulaNumerowLista &pule)
{
    pule.clear();
    if (idProfilu == -1)
        return;
    const bool ok =
        gWspolnePuleRecept
            ? WykonajSQL(QStringLiteral("select * from D_PULE where aktywna<>0 order by idpuli"), true)
            : WykonajSQL(QStringLiteral("select * from D_PULE where aktywna<>0 and id_profil=? order by idpuli"),
                         true,
                         {idProfilu});
    if (!ok)
        return;
    for (; !ADOQuery.eof(); ADOQuery.next())
        if (const auto pula = pulaZWiersza(ADOQuery))
            pule << *pula;
}

bool TDataModuleFak::ZapiszNumerPuli(int idPuli, const QString &numer, bool pomin)
{
    if (pomin)
        return true;
    return WykonajSQL(QStringLiteral("update D_PULE set numerB=? where idpuli = ?"), false, {numer, idPuli})
           && ADOQuery.liczbaZmian() == 1;
}

void TDataModuleFak::WczytajTypyBadan(int idProfilu, _BadaniaTypyLista &typy)
{
    const bool ok =
        WykonajSQL(QStringLiteral("SELECT * FROM D_BADANIA_TYP where id_profil = ? order by nazwa collate PL asc"),
                   true,
                   {idProfilu});
    typy.clear();
    if (!ok)
        return;
    for (Zapytanie &q = ADOQuery; !q.eof(); q.next()) {
        _BadaniaTyp t;
        t.idbadtyp = q.liczba(QStringLiteral("idbadtyp"));
        t.nazwaSkrot = q.tekst(QStringLiteral("nazwaSkrot"));
        t.nazwa = q.tekst(QStringLiteral("nazwa"));
        t.szablon = q.tekst(QStringLiteral("szablon"));
        t.pole1 = q.tekst(QStringLiteral("pole1"));
        t.pole2 = q.tekst(QStringLiteral("pole2"));
        t.pole3 = q.tekst(QStringLiteral("pole3"));
        t.zdjecia = q.logiczna(QStringLiteral("zdjecia"));
        t.aktywne = q.logiczna(QStringLiteral("aktywne"));
        typy << t;
    }
}

bool TDataModuleFak::PobierzNumerZBazy(_PulaNumerowLista &pule, const QString &typ, QString &numer, int &idPuli,
                                       QString &komunikat, bool bezNumerow)
{
    if (bezNumerow)
        return PobierzWolnyNumer(pule, typ, numer, idPuli, komunikat, true);
    Transakcja t(ADOBaza);
    if (!t.rozpoczeta()) {
        blad_ = ADOBaza.blad();
        return false;
    }
    // The pools as they are stored now: another program may have given out numbers meanwhile.
    _PulaNumerowLista aktualne;
    Zapytanie q(&ADOBaza);
    for (const _PulaNumerow &pula : pule) {
        if (!q.wykonaj(QStringLiteral("select * from D_PULE where idpuli=?"), {pula.idpuli}))
            return false;
        if (q.eof())
            continue;
        if (auto zapisana = pulaZWiersza(q)) {
            zapisana->aktywna = q.logiczna(QStringLiteral("aktywna"));
            aktualne << *zapisana;
        }
    }
    int wybrana = -1;
    if (!PobierzWolnyNumer(aktualne, typ, numer, wybrana, komunikat, false))
        return false;
    if (!q.wykonaj(QStringLiteral("update D_PULE set numerB=? where idpuli=?"), {numer, wybrana}, false)
        || q.liczbaZmian() != 1 || !t.zatwierdz()) {
        blad_ = q.blad().isEmpty() ? ADOBaza.blad() : q.blad();
        return false;
    }
    idPuli = wybrana;
    for (_PulaNumerow &pula : pule)
        for (const _PulaNumerow &zapisana : aktualne)
            if (pula.idpuli == zapisana.idpuli)
                pula.numerB = zapisana.numerB;
    return true;
}

bool TDataModuleFak::ZapiszRecepteZNumerem(int idPacjenta, _ReceptaInfo &recepta, _PulaNumerowLista &pule,
                                           QString &komunikat, bool bezNumerow)
{
    const _PulaNumerowLista przed = pule;
    Transakcja t(ADOBaza);
    QString numer;
    int idPuli = -1;
    if (!t.rozpoczeta() || !PobierzNumerZBazy(pule, recepta.typRecepty, numer, idPuli, komunikat, bezNumerow))
        return false;
    _ReceptaInfo nowa = recepta;
    nowa.numer = numer;
    nowa.idr = -1;
    if (!ZapiszRecepte(idPacjenta, nowa) || !t.zatwierdz()) {
        pule = przed;
        return false;
    }
    recepta.numer = numer;
    return true;
}
