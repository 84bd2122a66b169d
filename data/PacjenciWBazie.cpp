// The patient of the prescription window (D_PACJENT): found, added or updated, then loaded back.
#include "data/PacjenciWBazie.h"

#include "common/Przytnij.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"

namespace PacjenciWBazie {

const Mapa &mapa()
{
    using P = _PacjentInfo;
    constexpr unsigned odczytDodanie = Mapa::Odczyt | Mapa::Dodanie;
    static const Mapa m = {
        {"pesel", &P::pesel, odczytDodanie},
        {"imie", &P::imie},
        {"nazwisko", &P::nazwisko},
        {"data_ur", &P::data_ur},
        {"miejscowosc", &P::miejscowosc},
        {"kod", &P::kod},
        {"ulica", &P::ulica},
        {"numerDomu", &P::numerDomu},
        {"mumerMieszkania", &P::mumerMieszkania},
        {"oddzialNFZ", &P::oddzialNFZ},
        {"telefon", &P::telefon},
        {"panstwo", &P::panstwo, odczytDodanie},
        {"plec", &P::plec},
        {"poczta", &P::poczta, odczytDodanie},
        {"inny_dokument_typ", &P::inny_dokument_typ},
        {"inny_dokument_panstwo", &P::inny_dokument_panstwo},
        {"inny_dokument_numer", &P::inny_dokument_numer},
        {"uprawnienia", &P::uprawnienia, Mapa::Odczyt},
        {"przewlekle", &P::przewlekle, Mapa::Odczyt},
        {"proF", &P::proF, Mapa::Odczyt},
        {"proA", &P::proA, Mapa::Odczyt},
    };
    return m;
}

} // namespace PacjenciWBazie

namespace {

const QString kTabela = QStringLiteral("D_PACJENT");

// Selects the patient's rows: by PESEL or identity document when searching, else by key.
Rezultat<> wybierz(Zapytanie &q, const _PacjentInfo &p, bool szukaj)
{
    if (szukaj && !p.pesel.isEmpty())
        return q.wykonaj(QStringLiteral("select * from D_PACJENT where pesel = ? order by idp"), {p.pesel});
    if (szukaj && !p.inny_dokument_numer.isEmpty())
        return q.wykonaj(QStringLiteral("select * from D_PACJENT where inny_dokument_typ = ? and "
                                        "inny_dokument_panstwo = ? and inny_dokument_numer = ? order by idp"),
                         {p.inny_dokument_typ, p.inny_dokument_panstwo, p.inny_dokument_numer});
    return q.wykonaj(QStringLiteral("select * from D_PACJENT where idp=?"), {p.idp});
}

// Another program's values without the blanks and control characters around them, which would
// otherwise count as changed and be stored with the blanks.
void przytnijWartosci(_PacjentInfo &pacjent)
{
    for (const PacjenciWBazie::Mapa::Kolumna &k : PacjenciWBazie::mapa().kolumny())
        if (QString _PacjentInfo::*const *pole = std::get_if<QString _PacjentInfo::*>(&k.pole))
            pacjent.*(*pole) = Teksty::Przytnij(pacjent.*(*pole));
}

// Parts of an address differ only beyond the blanks around them (a row stored before they were
// trimmed); the place and the street also regardless of letter case.
bool inna(const QString &a, const QString &b, Qt::CaseSensitivity wielkoscLiter = Qt::CaseSensitive)
{
    return Teksty::Przytnij(a).compare(Teksty::Przytnij(b), wielkoscLiter) != 0;
}

// The address is one unit, so two addresses are never stitched together: a record without an
// address keeps the stored one; one with another place, postal code or street (the patient moved)
// brings all five parts, empty ones included. At the same street another house number brings its
// flat number along (none when the record has none); the same house number keeps the stored flat,
// since another program's record often has no flat at all, unless the record names a flat of its
// own; an empty house number leaves both.
void przyjmijAdresPacjenta(const _PacjentInfo &przychodzacy, const _PacjentInfo &zapisany, _PacjentInfo &wynik)
{
    wynik.miejscowosc = zapisany.miejscowosc;
    wynik.kod = zapisany.kod;
    wynik.ulica = zapisany.ulica;
    wynik.numerDomu = zapisany.numerDomu;
    wynik.mumerMieszkania = zapisany.mumerMieszkania;
    const bool bezAdresu = przychodzacy.miejscowosc.isEmpty() && przychodzacy.kod.isEmpty()
                           && przychodzacy.ulica.isEmpty() && przychodzacy.numerDomu.isEmpty();
    if (bezAdresu)
        return;
    const bool przeprowadzka = inna(przychodzacy.miejscowosc, zapisany.miejscowosc, Qt::CaseInsensitive)
                               || inna(przychodzacy.kod, zapisany.kod)
                               || inna(przychodzacy.ulica, zapisany.ulica, Qt::CaseInsensitive);
    if (przeprowadzka) {
        wynik.miejscowosc = przychodzacy.miejscowosc;
        wynik.kod = przychodzacy.kod;
        wynik.ulica = przychodzacy.ulica;
    }
    if (przeprowadzka || (!przychodzacy.numerDomu.isEmpty() && inna(przychodzacy.numerDomu, zapisany.numerDomu))) {
        wynik.numerDomu = przychodzacy.numerDomu;
        wynik.mumerMieszkania = przychodzacy.mumerMieszkania;
    } else if (!przychodzacy.numerDomu.isEmpty() && !przychodzacy.mumerMieszkania.isEmpty()) {
        wynik.mumerMieszkania = przychodzacy.mumerMieszkania;
    }
}

// The code of a health-fund branch: the text before its dash ("07" of "07 - Mazowiecki"), or the
// whole text of one without a dash, trimmed.
QString kodOddzialu(const QString &oddzial)
{
    return Teksty::Przytnij(oddzial.section(QLatin1Char('-'), 0, 0));
}

// A branch is the same when its code is: another program's "07" keeps the stored "07 - Mazowiecki"
// as the editor wrote it.
void przyjmijOddzial(const _PacjentInfo &przychodzacy, const _PacjentInfo &zapisany, _PacjentInfo &wynik)
{
    if (kodOddzialu(przychodzacy.oddzialNFZ).compare(kodOddzialu(zapisany.oddzialNFZ), Qt::CaseInsensitive) == 0)
        wynik.oddzialNFZ = zapisany.oddzialNFZ;
}

} // namespace

WierszTabeli PacjenciWBazie::Wiersz(int idp)
{
    QStringList kolumny;
    for (const Mapa::Kolumna &k : mapa().wybrane(Mapa::Zmiana))
        kolumny << k.kolumna();
    return {kTabela, QStringLiteral("idp"), idp, kolumny};
}

Rezultat<ZmianaWiersza> PacjenciWBazie::Scal(TDataModuleFak &dm, const _PacjentInfo &przychodzacy, int idp,
                                             const std::optional<StanWiersza> &wczytany, bool &zmieniono)
{
    zmieniono = false;
    return ZapiszJesliNiezmieniony(dm.ADOBaza, Wiersz(idp), wczytany, [&]() -> Rezultat<> {
        Zapytanie q(&dm.ADOBaza);
        if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from D_PACJENT where idp=?"), {idp}); !r)
            return r;
        _PacjentInfo zapisany;
        mapa().czytaj(q, zapisany);
        _PacjentInfo nowy = zapisany;
        mapa().uzupelnij(przychodzacy, nowy, Mapa::Zmiana);
        przyjmijAdresPacjenta(przychodzacy, zapisany, nowy);
        przyjmijOddzial(przychodzacy, zapisany, nowy);
        const QVariantList wartosci = mapa().wartosci(nowy, Mapa::Zmiana);
        if (wartosci == mapa().wartosci(zapisany, Mapa::Zmiana))
            return {};
        if (Rezultat<> r =
                q.wykonaj(mapa().update(kTabela, QStringLiteral("idp=?")), wartosci + QVariantList{idp}, false);
            !r)
            return r;
        zmieniono = q.liczbaZmian() == 1;
        return {};
    });
}

Rezultat<> TDataModuleFak::WczytajPacjenta(_PacjentInfo &pacjent, bool szukaj, QString *komunikat)
{
    const PacjenciWBazie::Mapa &mapa = PacjenciWBazie::mapa();
    // Another program's record is looked up, added or merged in one write transaction: no other
    // program adds the same patient or changes the row between the lookup and the write.
    std::optional<Transakcja> t;
    if (szukaj) {
        przytnijWartosci(pacjent);
        Rezultat<Transakcja> rozpoczeta = Transakcja::Rozpocznij(ADOBaza);
        if (!rozpoczeta)
            return rozpoczeta.niepowodzenie();
        t.emplace(std::move(*rozpoczeta));
    }
    Zapytanie q(&ADOBaza);
    // A failed lookup is no missing patient: nothing is added then.
    if (Rezultat<> r = wybierz(q, pacjent, szukaj); !r)
        return r;
    if (q.isEmpty()) {
        if (pacjent.pesel.isEmpty() && pacjent.inny_dokument_numer.isEmpty()) {
            pacjent.Wyczysc();
            pacjent.idp = -1;
            return {};
        }
        Rezultat<> dodano =
            q.wykonaj(mapa.insert(kTabela), mapa.wartosci(pacjent, PacjenciWBazie::Mapa::Dodanie), false);
        const int idp = dodano ? int(q.ostatnieId()) : -1;
        if (dodano && t)
            dodano = t->zatwierdz();
        pacjent.idp = dodano ? idp : -1;
        return dodano;
    }

    pacjent.idp = q.liczba(QStringLiteral("idp"));
    // An empty incoming value never replaces a stored one outside the address; the notice only
    // follows a real change.
    if (szukaj) {
        const Rezultat<std::optional<StanWiersza>> stan =
            StanWiersza::Czytaj(ADOBaza, PacjenciWBazie::Wiersz(pacjent.idp));
        if (!stan)
            return stan.niepowodzenie();
        bool zmieniono = false;
        const Rezultat<ZmianaWiersza> scalono = PacjenciWBazie::Scal(*this, pacjent, pacjent.idp, *stan, zmieniono);
        if (!scalono)
            return scalono.niepowodzenie();
        Rezultat<> r = t->zatwierdz();
        if (r)
            r = q.wykonaj(QStringLiteral("select * from D_PACJENT where idp=?"), {pacjent.idp});
        if (!r)
            return r;
        if (zmieniono && komunikat)
            *komunikat = QStringLiteral("Dokonano aktualizacji danych pacjenta.");
    }
    if (!q.eof())
        mapa.czytaj(q, pacjent);
    return {};
}
