/*
 * Exercises the patient list controller against a test database. The fixture builds a
 * BazaPacjentow over the module's shared ADOQueryPacjenci model. Each test seeds rows through the
 * base fixture's dodaj, sets the filter fields, calls ZmianaFiltru to re-query, and reads the
 * surnames straight from the model. The checks cover filter matching and binding, header sorting
 * across filter changes, and picker mode. They also cover deletion with dependent prescriptions,
 * the question asked before deleting prescriptions a print job holds, and page-by-page reading
 * under Qt's model tester.
 */
#include "registers/BazaPacjentow.h"

#include "PacjenciTestowi.h"
#include "data/Polaczenie.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <functional>

namespace {

class BazaPacjentowTest : public BazaPacjentowTestowa
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because the list below is constructed from *modul.
        BazaPacjentowTestowa::SetUp();
        lista = std::make_unique<BazaPacjentow>(*modul, modul->ADOQueryPacjenci);
    }

    // Calls fetchMore until canFetchMore is false, so the result holds every matching surname in
    // model row order, not only the first page.
    QStringList nazwiska()
    {
        PacjenciRejestr &r = modul->ADOQueryPacjenci;
        while (r.canFetchMore({}))
            r.fetchMore({});
        QStringList wynik;
        for (int w = 0; w < r.rowCount(); ++w)
            wynik << r.tekst(w, QStringLiteral("nazwisko"));
        return wynik;
    }

    // Works on modul->ADOQueryPacjenci, so the tests read the same model the controller fills.
    std::unique_ptr<BazaPacjentow> lista;
};

} // namespace

TEST_F(BazaPacjentowTest, FiltersAreBoundPrefixSubstringLiteralAndWildcard)
{
    dodaj("Kowalski", "Jan", "85010112345");
    dodaj("Nowakowski", "Piotr", "78010112345", "12-05-1978");
    dodaj("O'Rourke", "Sean", "85120112345");
    dodaj("Łukasz", "Adam", "90010112345", "01-12-1990");
    dodaj("Zalewska", "Ewa", "18510112345");
    struct Przypadek {
        QString pesel, nazwisko, dataUr;
        QStringList wynik;
    };
    // Each case gives a PESEL prefix, a surname substring and a birth-date substring. The PESEL
    // filter matches from the start: "85" keeps Kowalski and O'Rourke but not Zalewska, whose
    // 18510112345 has 85 only at the second digit. The surname filter matches anywhere and ignores
    // letter case, including Polish letters ("łuk" finds Łukasz). '%' works as a wildcard. The
    // quote-laden value finds nothing rather than every row. Empty filters list all five in Polish
    // alphabetical order.
    const QList<Przypadek> przypadki = {
        {"85", "", "", {"Kowalski", "O'Rourke"}},
        {"", "ski", "", {"Kowalski", "Nowakowski"}},
        {"", "ska", "", {"Zalewska"}},
        {"", "o'r", "", {"O'Rourke"}},
        {"", "%ow", "", {"Kowalski", "Nowakowski"}},
        {"", "łuk", "", {"Łukasz"}},
        {"85", "ski", "", {"Kowalski"}},
        {"", "", "-05-", {"Nowakowski"}},
        {"", "x' or '1'='1", "", {}},
        {"", "", "", {"Kowalski", "Łukasz", "Nowakowski", "O'Rourke", "Zalewska"}},
    };
    for (const Przypadek &p : przypadki) {
        lista->FiltrPesel = p.pesel;
        lista->FiltrNazwisko = p.nazwisko;
        lista->FiltrDataUr = p.dataUr;
        ASSERT_TRUE(Udany(lista->ZmianaFiltru()));
        EXPECT_EQ(nazwiska(), p.wynik) << qPrintable(p.pesel + "|" + p.nazwisko + "|" + p.dataUr);
        // After nazwiska has drained the model, the row count must equal the expected count and no
        // further fetch may be offered.
        EXPECT_EQ(modul->ADOQueryPacjenci.rowCount(), p.wynik.size());
        EXPECT_FALSE(modul->ADOQueryPacjenci.canFetchMore({}));
    }
}

TEST_F(BazaPacjentowTest, HeaderSortHoldsAcrossFiltersAndRemovingTheFilterKeepsTheBirthDate)
{
    dodaj("Bąk", "Ola", "", "01-01-1990");
    dodaj("Adamski", "Zenon", "", "02-01-1990");
    dodaj("Ćwik", "Anna", "", "03-01-1991");
    ASSERT_TRUE(lista->ZmianaFiltru());
    EXPECT_EQ(nazwiska(), QStringList({"Adamski", "Bąk", "Ćwik"}));
    // Before any header click the model reports no sort field, yet the rows come back in surname
    // order.
    EXPECT_TRUE(modul->ADOQueryPacjenci.poleSortowania().isEmpty());

    // The arguments are a column index and a descending flag; the expectations show that column 2
    // maps to the nazwisko field.
    ASSERT_TRUE(lista->KlikNaglowka(2, true)); // "Nazwisko", descending
    EXPECT_EQ(modul->ADOQueryPacjenci.poleSortowania(), QStringLiteral("nazwisko"));
    EXPECT_TRUE(modul->ADOQueryPacjenci.malejaco());
    EXPECT_EQ(nazwiska(), QStringList({"Ćwik", "Bąk", "Adamski"}));

    // The descending surname sort survives the new filter. Of the 1990 births with "k" in the
    // surname, Bąk comes before Adamski, and Ćwik (1991) drops out.
    lista->FiltrNazwisko = QStringLiteral("k");
    lista->FiltrDataUr = QStringLiteral("1990");
    ASSERT_TRUE(lista->ZmianaFiltru());
    EXPECT_EQ(nazwiska(), QStringList({"Bąk", "Adamski"}));

    // Sorting by first name ascending puts Ola before Zenon, so Bąk still precedes Adamski.
    ASSERT_TRUE(lista->KlikNaglowka(3, false)); // "Imię"
    EXPECT_EQ(nazwiska(), QStringList({"Bąk", "Adamski"}));
    // UsunFiltr clears the surname filter but keeps the birth-date filter "1990", so Ćwik still
    // stays out.
    ASSERT_TRUE(lista->UsunFiltr());
    EXPECT_TRUE(lista->FiltrNazwisko.isEmpty());
    EXPECT_EQ(lista->FiltrDataUr, QStringLiteral("1990"));
    EXPECT_EQ(nazwiska(), QStringList({"Bąk", "Adamski"}));
    // A column index with no field behind it is refused with false.
    EXPECT_FALSE(lista->KlikNaglowka(9, false));
}

TEST_F(BazaPacjentowTest, PickerAndDeleteWithDependentRows)
{
    const int id = dodaj("Nowak", "Jan");
    dodaj("Zieliński", "Piotr");
    // A dependent prescription for the first patient, so the delete below must also remove it.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
        QStringLiteral("insert into D_RECEPTA (id_pacjent, numer) values (%1, '1')").arg(id).toUtf8().constData()));
    ASSERT_TRUE(lista->ZmianaFiltru());

    // Outside picker mode Wybierz refuses. Entering picker mode resets the chosen id to -1, and an
    // out-of-range row leaves it unchanged.
    lista->UstawTrybWyboru(false);
    EXPECT_FALSE(lista->Wybierz(0));
    lista->UstawTrybWyboru(true);
    EXPECT_EQ(lista->IdWybranego(), -1);
    EXPECT_FALSE(lista->Wybierz(5)) << "no row";
    ASSERT_TRUE(lista->Wybierz(0));
    EXPECT_EQ(lista->IdWybranego(), id);
    // Entering picker mode again clears the earlier choice.
    lista->UstawTrybWyboru(true);
    EXPECT_EQ(lista->IdWybranego(), -1);

    const auto tak = [](const QString &) { return true; };
    // The question callback always answers yes, and the message callback fails the test if any
    // message is shown. Both the patient and the prescription must go.
    ASSERT_TRUE(WartoscRezultatu(lista->Usun(0, tak, [](const QString &t) { ADD_FAILURE() << t.toStdString(); })));
    EXPECT_EQ(liczbaPacjentow(), 1);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_RECEPTA")).toInt(), 0);
    EXPECT_EQ(nazwiska(), QStringList({"Zieliński"}));
    // Only one patient is left after the delete, so row 1 no longer exists.
    EXPECT_FALSE(lista->Usun(1, tak, [](const QString &) {})) << "no row";
}

// A patient's paper prescriptions that a print job took and nobody confirmed go with it only after a question
// that names them as their own delete does ("Nie" keeps everything), and only while no print job took another of
// them since: such a delete is refused and told, and nothing goes.
TEST_F(BazaPacjentowTest, APatientWithPrescriptionsAPrintJobHoldsIsDeletedOnlyAfterAQuestionNamingThem)
{
    const int id = dodaj("Nowak", "Jan");
    // Inserts a prescription with the given druk value and one drug, and returns the new
    // prescription id.
    const auto recepta = [&](const QString &numer, const QString &lek, int druk) {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into D_RECEPTA (id_pacjent, numer, druk) values (?, ?, ?)"),
                                    {id, numer, druk},
                                    false)));
        const int idr = int(q.ostatnieId());
        EXPECT_TRUE(Udany(
            q.wykonaj(QStringLiteral("insert into D_LEKI (id_recepta, nazwa) values (?, ?)"), {idr, lek}, false)));
        return idr;
    };
    recepta(QStringLiteral("0000000000000000001"), QStringLiteral("Apap"), 0);
    recepta(QStringLiteral("0000000000000000002"), QStringLiteral("Ibuprom"), 7); // taken by a job
    recepta(QStringLiteral("0000000000000000003"), QStringLiteral("Rutinoscorbin"), 1);
    const int pozniej = recepta(QStringLiteral("0000000000000000004"), QStringLiteral("Polopiryna"), 0);
    ASSERT_TRUE(Udany(lista->ZmianaFiltru()));
    // The exact text the question callback must receive, CRLF breaks included. It names only
    // prescription ...0002, not those whose druk is 0 or 1.
    const QString pytanie =
        QStringLiteral("Nie potwierdzono wydruku recepty:\r\n\r\n0000000000000000002: Ibuprom\r\n\r\nRecepta jest "
                       "zaznaczona jako drukowana przez wydruk, którego nie potwierdzono: program, który ją drukuje, "
                       "może to robić właśnie teraz albo został zamknięty, zanim odpowiedziano na pytanie o "
                       "wydruk.\r\n\r\nCzy chcesz usunąć wybranego pacjenta?");
    QStringList pytania, komunikaty;
    const auto recept = [this] { return jednaWartosc(QStringLiteral("select count(*) from D_RECEPTA")).toInt(); };
    // Deletes the patient, answering the question so; wTrakcie runs while it is open.
    const auto usun = [&](bool tak, const std::function<void()> &wTrakcie = {}) {
        // The captured questions and messages are cleared on each call, so each block checks only
        // its own run.
        pytania.clear();
        komunikaty.clear();
        return WartoscRezultatu(lista->Usun(
            0,
            [&](const QString &t) {
                pytania << t;
                if (wTrakcie)
                    wTrakcie();
                return tak;
            },
            [&](const QString &t) { komunikaty << t; }));
    };

    // Answering no deletes nothing, after exactly one question.
    EXPECT_FALSE(usun(false));
    EXPECT_EQ(pytania, QStringList{pytanie});
    EXPECT_EQ(liczbaPacjentow(), 1);

    // Another program's print job takes a prescription while the question is open.
    EXPECT_FALSE(
        usun(true, [&] { jednaWartosc(QStringLiteral("update D_RECEPTA set druk = 9 where idr = ?"), {pozniej}); }));
    // The change made while the question was open makes the delete refuse with
    // kWydrukWMiedzyczasie, keeping the patient and all four prescriptions.
    EXPECT_EQ(pytania, QStringList{pytanie});
    EXPECT_EQ(komunikaty, QStringList{BazaPacjentow::kWydrukWMiedzyczasie});
    EXPECT_EQ(liczbaPacjentow(), 1);
    EXPECT_EQ(recept(), 4);

    // That job gave it back: "Tak" deletes the patient with every prescription.
    jednaWartosc(QStringLiteral("update D_RECEPTA set druk = 0 where idr = ?"), {pozniej});
    EXPECT_TRUE(usun(true));
    EXPECT_EQ(pytania, QStringList{pytanie});
    EXPECT_EQ(komunikaty, QStringList());
    EXPECT_EQ(liczbaPacjentow(), 0);
    EXPECT_EQ(recept(), 0);
}

// A surname filter is matched on the register's copy of the surnames: it gives what the
// database's LIKE gives (wildcards, Polish letters, empty and missing surnames) and sees every
// change to the file, made through this connection or by another program.
TEST_F(BazaPacjentowTest, SurnameFilterFollowsTheDatabaseAndItsChanges)
{
    dodaj("Kowalski", "Jan");
    dodaj("Żółkiewska", "Anna");
    dodaj("", "Pusty");
    // A patient with no nazwisko at all, besides the one with an empty surname from dodaj.
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("insert into D_PACJENT (imie) values ('Brak')"), false));
    const auto filtr = [&](const QString &nazwisko) {
        lista->FiltrPesel.clear();
        lista->FiltrDataUr.clear();
        lista->FiltrNazwisko = nazwisko;
        EXPECT_TRUE(Udany(lista->ZmianaFiltru()));
        return nazwiska();
    };
    // "%" matches the empty surname but not the missing one. "_" needs at least one character, so
    // it drops the empty one too.
    const QList<QPair<QString, QStringList>> przypadki = {
        {"ŻÓŁ", {"Żółkiewska"}},
        {"k_w", {"Kowalski"}},
        {"%", {"", "Kowalski", "Żółkiewska"}},
        {"_", {"Kowalski", "Żółkiewska"}},
        {"ska%x", {}},
    };
    for (const auto &[nazwisko, wynik] : przypadki)
        EXPECT_EQ(filtr(nazwisko), wynik) << qPrintable(nazwisko);

    // A patient added after the earlier filters must show up in the next one.
    dodaj("Kowalska", "Ewa");
    EXPECT_EQ(filtr("kowal"), QStringList({"Kowalska", "Kowalski"}));

    // A second connection to the same file deletes Kowalski behind the register's back, and the
    // next filter must not return the old surname.
    Polaczenie inny;
    ASSERT_TRUE(Udany(inny.otworz(plik, TDataModuleFak::DomyslneHasloBazy(), false)));
    Zapytanie q(&inny);
    ASSERT_TRUE(
        q.wykonaj(QStringLiteral("delete from D_PACJENT where nazwisko=?"), {QStringLiteral("Kowalski")}, false));
    EXPECT_EQ(filtr("kowal"), QStringList({"Kowalska"}));
}

// A list of exactly one page offers one more read, which finds nothing and ends the list.
TEST_F(BazaPacjentowTest, AFullLastPageEndsTheListAfterOneEmptyRead)
{
    {
        // All the inserts are committed together before the list is filtered.
        Rezultat<Transakcja> t = Transakcja::Rozpocznij(modul->ADOBaza);
        ASSERT_TRUE(Udany(t));
        for (int i = 0; i < PacjenciRejestr::RozmiarStrony; ++i)
            dodaj(QStringLiteral("Pacjent%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Jan"));
        ASSERT_TRUE(Udany(t->zatwierdz()));
    }
    PacjenciRejestr &r = modul->ADOQueryPacjenci;
    ASSERT_TRUE(lista->ZmianaFiltru());
    // Exactly one page is loaded and a further fetch is still offered. That fetch adds no rows and
    // ends the list.
    ASSERT_TRUE(r.canFetchMore({}));
    r.fetchMore({});
    EXPECT_EQ(r.rowCount(), PacjenciRejestr::RozmiarStrony);
    EXPECT_FALSE(r.canFetchMore({}));
}

TEST_F(BazaPacjentowTest, RegisterReadsPageByPageUnderTheModelTester)
{
    {
        Rezultat<Transakcja> t = Transakcja::Rozpocznij(modul->ADOBaza);
        ASSERT_TRUE(Udany(t));
        // Three full pages plus 7 rows, so the last fetch reads a partial page.
        for (int i = 0; i < 3 * PacjenciRejestr::RozmiarStrony + 7; ++i)
            dodaj(QStringLiteral("Pacjent%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Jan"));
        ASSERT_TRUE(Udany(t->zatwierdz()));
    }
    PacjenciRejestr &r = modul->ADOQueryPacjenci;
    ASSERT_TRUE(lista->ZmianaFiltru());
    // ZmianaFiltru loads only the first page.
    EXPECT_EQ(r.rowCount(), PacjenciRejestr::RozmiarStrony);
    // Qt 6.4's tester fetches more inside its reset handler and then reports the insert as
    // overlapping the reset, so it watches the paging only, not the re-reads.
    auto tester = std::make_unique<QAbstractItemModelTester>(&r, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(r.canFetchMore({}));
    EXPECT_EQ(r.columnCount(), 8);
    EXPECT_EQ(r.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Miejscowość"));
    // Column 2 holds the surname. Names are zero-padded to four digits, so text order equals
    // insert order and row 1 is Pacjent0001.
    EXPECT_EQ(r.data(r.index(1, 2)).toString(), QStringLiteral("Pacjent0001"));
    const QStringList wszystkie = nazwiska();
    ASSERT_EQ(wszystkie.size(), 3 * PacjenciRejestr::RozmiarStrony + 7);
    // The last of 3*RozmiarStrony+7 rows carries the index 3*RozmiarStrony+6.
    EXPECT_EQ(wszystkie.last(),
              QStringLiteral("Pacjent%1").arg(3 * PacjenciRejestr::RozmiarStrony + 6, 4, 10, QLatin1Char('0')));
    EXPECT_FALSE(r.canFetchMore({}));
    // The tester is removed before the re-reads below.
    tester.reset();

    int przejrzane = 0;
    // Visits every row through a query, in the model's order. The callback returns true each time
    // because ++przejrzane > 0 always holds.
    ASSERT_TRUE(r.przejdzWszystkie([&](const Zapytanie &q) {
        EXPECT_EQ(q.tekst(QStringLiteral("nazwisko")), wszystkie.at(przejrzane));
        return ++przejrzane > 0;
    }));
    EXPECT_EQ(przejrzane, wszystkie.size());

    ASSERT_TRUE(lista->ZmianaFiltru());
    // After the re-read only one page is loaded. The target id is row 0's id plus
    // 2*RozmiarStrony+3, which relies on consecutive ids. OdswiezNaPacjencie must return that
    // row's index, past the loaded page.
    const int ostatni = r.idp(0) + 2 * PacjenciRejestr::RozmiarStrony + 3;
    EXPECT_EQ(WartoscRezultatu(lista->OdswiezNaPacjencie(ostatni)), 2 * PacjenciRejestr::RozmiarStrony + 3);
}
