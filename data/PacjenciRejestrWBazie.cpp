#include "data/PacjenciRejestrWBazie.h"

#include "data/Polaczenie.h"
#include "data/TDataModuleFak.h"
#include "data/WierszPacjenta.h"
#include "data/Zapytanie.h"
#include "data/ZmianaWiersza.h"

#include <QVariantList>

namespace PacjenciRejestrWBazie {

namespace {

// The editor's columns in the order it writes them.
const char *const kKolumny = "pesel, imie, nazwisko, data_ur, miejscowosc, kod, ulica, numerDomu, mumerMieszkania, "
                             "uprawnienia, oddzialNFZ, telefon, panstwo, plec, poczta, proF, proA, przewlekle, "
                             "upr_dokument_numer, inny_dokument_typ, inny_dokument_panstwo, inny_dokument_numer";

QVariantList wartosciPacjenta(const WierszPacjenta &w)
{
    return {w.pesel,
            w.imie,
            w.nazwisko,
            w.data_ur,
            w.miejscowosc,
            w.kod,
            w.ulica,
            w.numerDomu,
            w.mumerMieszkania,
            w.uprawnienia,
            w.oddzialNFZ,
            w.telefon,
            w.panstwo,
            w.plec,
            w.poczta,
            w.proF,
            w.proA,
            w.przewlekle,
            w.upr_dokument_numer,
            w.inny_dokument_typ,
            w.inny_dokument_panstwo,
            w.inny_dokument_numer};
}

void czytajPacjenta(const Zapytanie &q, WierszPacjenta &w)
{
    w.idp = q.liczba(QStringLiteral("idp"), -1);
    w.pesel = q.tekst(QStringLiteral("pesel"));
    w.imie = q.tekst(QStringLiteral("imie"));
    w.nazwisko = q.tekst(QStringLiteral("nazwisko"));
    w.data_ur = q.tekst(QStringLiteral("data_ur"));
    w.miejscowosc = q.tekst(QStringLiteral("miejscowosc"));
    w.kod = q.tekst(QStringLiteral("kod"));
    w.ulica = q.tekst(QStringLiteral("ulica"));
    w.numerDomu = q.tekst(QStringLiteral("numerDomu"));
    w.mumerMieszkania = q.tekst(QStringLiteral("mumerMieszkania"));
    w.uprawnienia = q.tekst(QStringLiteral("uprawnienia"));
    w.oddzialNFZ = q.tekst(QStringLiteral("oddzialNFZ"));
    w.telefon = q.tekst(QStringLiteral("telefon"));
    w.panstwo = q.tekst(QStringLiteral("panstwo"));
    w.plec = q.tekst(QStringLiteral("plec"));
    w.poczta = q.tekst(QStringLiteral("poczta"));
    w.proF = q.logiczna(QStringLiteral("proF"));
    w.proA = q.logiczna(QStringLiteral("proA"));
    w.przewlekle = q.tekst(QStringLiteral("przewlekle"));
    w.upr_dokument_numer = q.tekst(QStringLiteral("upr_dokument_numer"));
    w.inny_dokument_typ = q.liczba(QStringLiteral("inny_dokument_typ"));
    w.inny_dokument_panstwo = q.tekst(QStringLiteral("inny_dokument_panstwo"));
    w.inny_dokument_numer = q.tekst(QStringLiteral("inny_dokument_numer"));
}

} // namespace

Rezultat<std::optional<WierszPacjenta>> WczytajWiersz(TDataModuleFak &dm, int idp)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from D_PACJENT where idp=?"), {idp}); !r)
        return Rezultat<std::optional<WierszPacjenta>>::Blad(r.blad());
    if (q.isEmpty())
        return std::optional<WierszPacjenta>();
    WierszPacjenta wiersz;
    czytajPacjenta(q, wiersz);
    return std::optional<WierszPacjenta>(wiersz);
}

WierszTabeli Wiersz(int idp)
{
    return {QStringLiteral("D_PACJENT"),
            QStringLiteral("idp"),
            idp,
            QString::fromLatin1(kKolumny).split(QStringLiteral(", "))};
}

Rezultat<std::optional<WczytanyWiersz<WierszPacjenta>>> WczytajZeStanem(TDataModuleFak &dm, int idp)
{
    return ::WczytajZeStanem<WierszPacjenta>(dm.ADOBaza, Wiersz(idp), [&] { return WczytajWiersz(dm, idp); });
}

Rezultat<bool> PeselZajety(TDataModuleFak &dm, const QString &pesel, int pominIdp)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r =
            q.wykonaj(QStringLiteral("select idp from D_PACJENT where pesel=? and idp<>? limit 1"), {pesel, pominIdp});
        !r)
        return Rezultat<bool>::Blad(r.blad());
    return Rezultat<bool>(!q.isEmpty());
}

Rezultat<bool> OsobaIstnieje(TDataModuleFak &dm, const QString &nazwisko, const QString &imie, const QString &ulica,
                             const QString &miejscowosc)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select idp from D_PACJENT where nazwisko=? and imie=? and ulica=? "
                                                "and miejscowosc=? limit 1"),
                                 {nazwisko, imie, ulica, miejscowosc});
        !r)
        return Rezultat<bool>::Blad(r.blad());
    return Rezultat<bool>(!q.isEmpty());
}

Rezultat<> DodajWiersz(TDataModuleFak &dm, WierszPacjenta &wiersz)
{
    Zapytanie q(&dm.ADOBaza);
    const QVariantList parametry = wartosciPacjenta(wiersz);
    const QString sql = QStringLiteral("insert into D_PACJENT (%1) values (?%2)")
                            .arg(QLatin1String(kKolumny), QStringLiteral(", ?").repeated(int(parametry.size()) - 1));
    if (Rezultat<> r = q.wykonaj(sql, parametry, false); !r)
        return r;
    wiersz.idp = int(q.ostatnieId());
    return {};
}

Rezultat<ZmianaWiersza> ZapiszZmiany(TDataModuleFak &dm, const WierszPacjenta &wiersz,
                                     const std::optional<StanWiersza> &wczytany, StanWiersza *poZapisie)
{
    const auto zmien = [&]() -> Rezultat<> {
        const QString sql = QStringLiteral("update D_PACJENT set %1=? where idp=?")
                                .arg(QString::fromLatin1(kKolumny).replace(QLatin1String(", "), QLatin1String("=?, ")));
        Zapytanie q(&dm.ADOBaza);
        return q.wykonaj(sql, wartosciPacjenta(wiersz) << wiersz.idp, false);
    };
    return ZapiszJesliNiezmieniony(dm.ADOBaza, Wiersz(wiersz.idp), wczytany, zmien, poZapisie);
}

Rezultat<> UsunPacjenta(TDataModuleFak &dm, int idp)
{
    Zapytanie q(&dm.ADOBaza);
    return q.wykonaj(QStringLiteral("delete from D_PACJENT where idp=?"), {idp}, false);
}

Rezultat<> WstawZImportu(TDataModuleFak &dm, const WierszPacjenta &w)
{
    Zapytanie q(&dm.ADOBaza);
    return q.wykonaj(QStringLiteral("insert into D_PACJENT (pesel, imie, nazwisko, data_ur, miejscowosc, kod, "
                                    "ulica, numerDomu, mumerMieszkania, uprawnienia, oddzialNFZ, telefon) "
                                    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?)"),
                     {w.pesel,
                      w.imie,
                      w.nazwisko,
                      w.data_ur,
                      w.miejscowosc,
                      w.kod,
                      w.ulica,
                      w.numerDomu,
                      w.mumerMieszkania,
                      w.oddzialNFZ,
                      w.telefon},
                     false);
}

} // namespace PacjenciRejestrWBazie
