/*
 * Reads a patient's e-prescription lines and e-referrals of one profile for the document grids.
 * One shared template runs the query with the profile and patient ids bound, fills the columns
 * both kinds of row have, and hands each row to a per-kind lambda for the rest. A failed query
 * returns its error and no rows. Rows keep the query's order: newest date first and, within a
 * date, the highest ider first.
 */
#include "data/ListyEDokumentowWBazie.h"

#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"

namespace {

// Runs the list's query for the profile and patient and reads every row with czytaj.
template <typename Wiersz, typename Czytaj>
Rezultat<QList<Wiersz>> listaDokumentow(TDataModuleFak &dm, const QString &sql, int idProfilu, int idPacjenta,
                                        Czytaj czytaj)
{
    Zapytanie q(&dm.ADOBaza);
    // The two placeholders take idProfilu and then idPacjenta, so every query passed in must name
    // id_profil before id_pacjent.
    if (Rezultat<> r = q.wykonaj(sql, {idProfilu, idPacjenta}); !r)
        return Rezultat<QList<Wiersz>>::Blad(r.blad());
    QList<Wiersz> wynik;
    for (; !q.eof(); q.next()) {
        Wiersz w;
        // -1 is passed as the fallback value, the same as the struct's own default for a row
        // without an id.
        w.ider = q.liczba(QStringLiteral("ider"), -1);
        w.data = q.data(QStringLiteral("data"));
        w.status = q.tekst(QStringLiteral("status"));
        w.pin = q.tekst(QStringLiteral("pin"));
        w.tresc = q.tekst(QStringLiteral("tresc"));
        // czytaj runs after the shared columns, so it could overwrite them; the lambdas below set
        // only the columns of their own kind.
        czytaj(q, w);
        wynik << w;
    }
    return wynik;
}

} // namespace

Rezultat<QList<ListyEDokumentowWBazie::WierszERecepty>> ListyEDokumentowWBazie::ERecepty(TDataModuleFak &dm,
                                                                                         int idProfilu, int idPacjenta)
{
    return listaDokumentow<WierszERecepty>(
        dm,
        QStringLiteral("select * from erecepty3 where id_profil=? and id_pacjent = ? order by data desc, "
                       "ider desc"),
        idProfilu,
        idPacjenta,
        [](const Zapytanie &q, WierszERecepty &w) {
            w.typ = q.tekst(QStringLiteral("typ"));
            w.rodzaj = q.tekst(QStringLiteral("rodzaj"));
            w.nazwa = q.tekst(QStringLiteral("nazwa"));
            w.kluczPakiet = q.tekst(QStringLiteral("kluczPakiet"));
            w.idrecepty = q.tekst(QStringLiteral("idrecepty"));
        });
}

Rezultat<QList<ListyEDokumentowWBazie::WierszSkierowania>>
ListyEDokumentowWBazie::Skierowania(TDataModuleFak &dm, int idProfilu, int idPacjenta)
{
    return listaDokumentow<WierszSkierowania>(
        dm,
        QStringLiteral("select * from eskierowania where id_profil=? and id_pacjent = ? order by data desc, "
                       "ider desc"),
        idProfilu,
        idPacjenta,
        [](const Zapytanie &q, WierszSkierowania &w) {
            w.data_anulowania = q.data(QStringLiteral("data_anulowania"));
            w.klucz = q.tekst(QStringLiteral("klucz"));
            w.numer = q.tekst(QStringLiteral("numer"));
            w.nfz = q.tekst(QStringLiteral("nfz"));
        });
}
