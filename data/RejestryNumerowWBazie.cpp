/*
 * Checks numbers about to enter one register of prescription numbers against the other. Each check
 * reads the stored pools or coded sets row by row, turns each row into a ZbiorNumerow and asks
 * NoweZbiory for one message per new entry that overlaps it. The messages come back ordered first
 * by stored row, then by new entry. Pytanie turns them into the question put to the user before
 * the import goes on.
 */
#include "data/RejestryNumerowWBazie.h"

#include "common/Przytnij.h"
#include "data/KomunikatBazy.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"

namespace {

// The database error in the form the user reads, used for the failure returned when a query cannot
// run.
QString bladOdczytu(const Rezultat<> &wynik)
{
    return KomunikatBleduBazy(wynik.blad());
}

// An empty column gives no numbers at all, because QString::split on an empty text would give a
// list holding one empty number.
QStringList listaNumerow(const QString &tekst)
{
    return tekst.isEmpty() ? QStringList() : tekst.split(QLatin1Char(','));
}

// The new entries with their numbers read once, each compared with every stored entry.
class NoweZbiory
{
public:
    // Each new entry's ZbiorNumerow is built once here rather than again for every stored row it
    // is compared with.
    explicit NoweZbiory(const QList<RejestryNumerowWBazie::NoweNumery> &numery)
        : numery_(numery)
    {
        for (const RejestryNumerowWBazie::NoweNumery &n : numery)
            zbiory_ << n.Zbior();
    }

    // One message for every new entry that meets the stored one.
    void porownaj(const ZbiorNumerow &zapisany, const QString &gdzie, QStringList &nakladki) const
    {
        // One stored row can add several messages, and one new entry appears once for each stored
        // row it meets.
        for (int i = 0; i < zbiory_.size(); ++i)
            if (zbiory_.at(i).NakladaSie(zapisany))
                nakladki << QStringLiteral("Numery %1 - %2 są już %3.")
                                .arg(numery_.at(i).pierwszy, numery_.at(i).ostatni, gdzie);
    }

private:
    const QList<RejestryNumerowWBazie::NoweNumery> &numery_;
    QList<ZbiorNumerow> zbiory_;
};

} // namespace

Rezultat<QStringList> RejestryNumerowWBazie::WPulach(TDataModuleFak &dm, const QList<NoweNumery> &numery)
{
    const NoweZbiory nowe(numery);
    Zapytanie q(&dm.ADOBaza);
    // The left join keeps a pool even when no profile row matches its id_profil, so such a pool is
    // still checked.
    Rezultat<> r = q.wykonaj(QStringLiteral("select p.numerP, p.numerO, p.REC_LISTA, s.PROFIL_NAZWA from D_PULE p "
                                            "left join D_SWIAD s on s.ids = p.id_profil order by p.idpuli"));
    if (!r)
        return Rezultat<QStringList>::Blad(bladOdczytu(r));
    QStringList nakladki;
    for (; !q.eof(); q.next()) {
        const ZbiorNumerow pula(q.tekst(QStringLiteral("numerP")),
                                q.tekst(QStringLiteral("numerO")),
                                listaNumerow(q.tekst(QStringLiteral("REC_LISTA"))));
        nowe.porownaj(pula,
                      QStringLiteral("w puli profilu [") + q.tekst(QStringLiteral("PROFIL_NAZWA")) + QLatin1Char(']'),
                      nakladki);
    }
    return nakladki;
}

Rezultat<QStringList> RejestryNumerowWBazie::WZestawach(TDataModuleFak &dm, const QList<NoweNumery> &numery,
                                                        int pominIdz)
{
    const NoweZbiory nowe(numery);
    Zapytanie q(&dm.ADOBaza);
    // Rows whose recepty_puste is not 0 are skipped, and so is the set pominIdz, so an edited set
    // is not reported against its own stored numbers.
    Rezultat<> r = q.wykonaj(QStringLiteral("select data_wpr, lek_nazwa, recepty_start, recepty_end, recepty_zakres, "
                                            "recepty_lista from ZESTAWY_RECEPT where recepty_puste = 0 and idz <> ? "
                                            "order by idz"),
                             {pominIdz});
    if (!r)
        return Rezultat<QStringList>::Blad(bladOdczytu(r));
    QStringList nakladki;
    for (; !q.eof(); q.next()) {
        // A set marked as a range is compared by its first and last number only, and its stored
        // list is ignored.
        const bool zakres = q.liczba(QStringLiteral("recepty_zakres")) == 1;
        const ZbiorNumerow zestaw(q.tekst(QStringLiteral("recepty_start")),
                                  q.tekst(QStringLiteral("recepty_end")),
                                  zakres ? QStringList() : listaNumerow(q.tekst(QStringLiteral("recepty_lista"))));
        QString gdzie = QStringLiteral("w zestawie z dnia ")
                        + q.dataCzas(QStringLiteral("data_wpr")).toString(QStringLiteral("dd-MM-yyyy"));
        const QString lekarz = Teksty::Przytnij(q.tekst(QStringLiteral("lek_nazwa")));
        // The doctor's bracket appears only when the trimmed name is not empty.
        if (!lekarz.isEmpty())
            gdzie += QStringLiteral(" [") + lekarz + QLatin1Char(']');
        nowe.porownaj(zestaw, gdzie, nakladki);
    }
    return nakladki;
}

QString RejestryNumerowWBazie::Pytanie(const QStringList &nakladki)
{
    // A long import names the first overlaps and counts the rest.
    constexpr int kPokazane = 10;
    // Example: 13 overlaps give the first 10 lines plus "… oraz 3 innych.", followed by the
    // question.
    QStringList linie = nakladki.mid(0, kPokazane);
    if (nakladki.size() > kPokazane)
        linie << QStringLiteral("… oraz %1 innych.").arg(nakladki.size() - kPokazane);
    return linie.join(QLatin1Char('\n'))
           + QStringLiteral("\n\nTen sam numer recepty mógłby zostać wydrukowany dwa razy.\nCzy mimo to kontynuować?");
}
