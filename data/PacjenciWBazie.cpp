// The patient of the prescription window (D_PACJENT): found, added or updated, then loaded back.
#include "data/TDataModuleFak.h"

#include "data/PacjentInfo.h"

namespace {

void czytajPacjenta(const Zapytanie &q, _PacjentInfo &p)
{
    p.imie = q.tekst(QStringLiteral("imie"));
    p.nazwisko = q.tekst(QStringLiteral("nazwisko"));
    p.data_ur = q.tekst(QStringLiteral("data_ur"));
    p.miejscowosc = q.tekst(QStringLiteral("miejscowosc"));
    p.kod = q.tekst(QStringLiteral("kod"));
    p.ulica = q.tekst(QStringLiteral("ulica"));
    p.numerDomu = q.tekst(QStringLiteral("numerDomu"));
    p.mumerMieszkania = q.tekst(QStringLiteral("mumerMieszkania"));
    p.uprawnienia = q.tekst(QStringLiteral("uprawnienia"));
    p.oddzialNFZ = q.tekst(QStringLiteral("oddzialNFZ"));
    p.telefon = q.tekst(QStringLiteral("telefon"));
    p.proF = q.logiczna(QStringLiteral("proF"));
    p.proA = q.logiczna(QStringLiteral("proA"));
    p.przewlekle = q.tekst(QStringLiteral("przewlekle"));
    p.panstwo = q.tekst(QStringLiteral("panstwo"));
    p.plec = q.tekst(QStringLiteral("plec"));
    p.poczta = q.tekst(QStringLiteral("poczta"));
    p.inny_dokument_typ = q.liczba(QStringLiteral("inny_dokument_typ"));
    p.inny_dokument_panstwo = q.tekst(QStringLiteral("inny_dokument_panstwo"));
    p.inny_dokument_numer = q.tekst(QStringLiteral("inny_dokument_numer"));
}

// An incoming empty value never replaces a stored one for these fields.
bool rozniSieNiepusty(const QString &przychodzacy, const QString &zapisany)
{
    return !przychodzacy.isEmpty() && przychodzacy != zapisany;
}

bool daneZmienione(const Zapytanie &q, const _PacjentInfo &p)
{
    auto rozne = [&](const char *kolumna, const QString &wartosc) {
        return q.tekst(QString::fromLatin1(kolumna)) != wartosc;
    };
    auto rozneNiepuste = [&](const char *kolumna, const QString &wartosc) {
        return rozniSieNiepusty(wartosc, q.tekst(QString::fromLatin1(kolumna)));
    };
    return rozne("imie", p.imie) || rozne("nazwisko", p.nazwisko) || rozne("data_ur", p.data_ur)
           || rozne("miejscowosc", p.miejscowosc) || rozne("kod", p.kod) || rozne("ulica", p.ulica)
           || rozneNiepuste("numerDomu", p.numerDomu)
           || (!p.numerDomu.isEmpty() && rozneNiepuste("mumerMieszkania", p.mumerMieszkania))
           || rozneNiepuste("plec", p.plec) || rozneNiepuste("oddzialNFZ", p.oddzialNFZ)
           || rozneNiepuste("telefon", p.telefon)
           || (p.inny_dokument_typ != 0 && p.inny_dokument_typ != q.liczba(QStringLiteral("inny_dokument_typ")))
           || rozneNiepuste("inny_dokument_panstwo", p.inny_dokument_panstwo)
           || rozneNiepuste("inny_dokument_numer", p.inny_dokument_numer);
}

// Value to write: the incoming one, or the stored one when the incoming one is empty.
QVariant niepustyLubZapisany(const QString &przychodzacy, const Zapytanie &q, const char *kolumna)
{
    return przychodzacy.isEmpty() ? q.wartosc(QString::fromLatin1(kolumna)) : QVariant(przychodzacy);
}

} // namespace

bool TDataModuleFak::WczytajPacjenta(_PacjentInfo &pacjent, bool szukaj, QString *komunikat)
{
    bool ok;
    if (szukaj && !pacjent.pesel.isEmpty()) {
        ok = WykonajSQL(QStringLiteral("select * from D_PACJENT where pesel = ? order by idp"), true, {pacjent.pesel});
    } else if (szukaj && !pacjent.inny_dokument_numer.isEmpty()) {
        ok = WykonajSQL(
            QStringLiteral("select * from D_PACJENT where inny_dokument_typ = ? and inny_dokument_panstwo = ? "
                           "and inny_dokument_numer = ? order by idp"),
            true,
            {pacjent.inny_dokument_typ, pacjent.inny_dokument_panstwo, pacjent.inny_dokument_numer});
    } else {
        ok = WykonajSQL(QStringLiteral("select * from D_PACJENT where idp=?"), true, {pacjent.idp});
    }

    if (!ok || ADOQuery.isEmpty()) {
        if (pacjent.pesel.isEmpty() && pacjent.inny_dokument_numer.isEmpty()) {
            pacjent.Wyczysc();
            pacjent.idp = -1;
            return true;
        }
        const bool dodano = WykonajSQL(
            QStringLiteral("insert into D_PACJENT (pesel, imie, nazwisko, data_ur, miejscowosc, kod, ulica, numerDomu, "
                           "mumerMieszkania, oddzialNFZ, telefon, panstwo, plec, poczta, inny_dokument_typ, "
                           "inny_dokument_panstwo, inny_dokument_numer) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            false,
            {pacjent.pesel,
             pacjent.imie,
             pacjent.nazwisko,
             pacjent.data_ur,
             pacjent.miejscowosc,
             pacjent.kod,
             pacjent.ulica,
             pacjent.numerDomu,
             pacjent.mumerMieszkania,
             pacjent.oddzialNFZ,
             pacjent.telefon,
             pacjent.panstwo,
             pacjent.plec,
             pacjent.poczta,
             pacjent.inny_dokument_typ,
             pacjent.inny_dokument_panstwo,
             pacjent.inny_dokument_numer});
        pacjent.idp = dodano ? int(ADOQuery.ostatnieId()) : -1;
        return dodano;
    }

    pacjent.idp = ADOQuery.liczba(QStringLiteral("idp"));
    pacjent.pesel = ADOQuery.tekst(QStringLiteral("pesel"));
    if (szukaj && daneZmienione(ADOQuery, pacjent)) {
        if (komunikat)
            *komunikat = QStringLiteral("Dokonano aktualizacji danych pacjenta.");
        const Zapytanie &q = ADOQuery;
        const QVariantList wartosci = {pacjent.imie,
                                       pacjent.nazwisko,
                                       pacjent.data_ur,
                                       pacjent.miejscowosc,
                                       pacjent.kod,
                                       pacjent.ulica,
                                       niepustyLubZapisany(pacjent.oddzialNFZ, q, "oddzialNFZ"),
                                       niepustyLubZapisany(pacjent.telefon, q, "telefon"),
                                       niepustyLubZapisany(pacjent.numerDomu, q, "numerDomu"),
                                       // The flat goes with the house number; an empty one keeps the stored flat.
                                       pacjent.numerDomu.isEmpty()
                                           ? q.wartosc(QStringLiteral("mumerMieszkania"))
                                           : niepustyLubZapisany(pacjent.mumerMieszkania, q, "mumerMieszkania"),
                                       niepustyLubZapisany(pacjent.plec, q, "plec"),
                                       pacjent.inny_dokument_typ != 0 ? QVariant(pacjent.inny_dokument_typ)
                                                                      : q.wartosc(QStringLiteral("inny_dokument_typ")),
                                       niepustyLubZapisany(pacjent.inny_dokument_panstwo, q, "inny_dokument_panstwo"),
                                       niepustyLubZapisany(pacjent.inny_dokument_numer, q, "inny_dokument_numer"),
                                       pacjent.idp};
        // A failed update leaves the row as it was; it is loaded back below either way.
        WykonajSQL(
            QStringLiteral("update D_PACJENT set imie=?, nazwisko=?, data_ur=?, miejscowosc=?, kod=?, ulica=?, "
                           "oddzialNFZ=?, telefon=?, numerDomu=?, mumerMieszkania=?, plec=?, inny_dokument_typ=?, "
                           "inny_dokument_panstwo=?, inny_dokument_numer=? where idp=?"),
            false,
            wartosci);
        WykonajSQL(QStringLiteral("select * from D_PACJENT where idp=?"), true, {pacjent.idp});
    }
    if (!ADOQuery.eof())
        czytajPacjenta(ADOQuery, pacjent);
    return true;
}
