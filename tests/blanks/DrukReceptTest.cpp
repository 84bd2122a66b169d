/*
 * Exercises DrukRecept, the list of prescription sets, against the test database that
 * ZestawyTestowe provides: filtering, sorting, the row cap, button states, marking as printed or
 * unlocking, splitting, copy and paste, and the editor's save. Several tests play another program
 * through a second Polaczenie or TDataModuleFak opened on the same file. BlokadaZapisu holds the
 * database to check that refused commands change nothing and say why. Sets are created through the
 * fixture's zestaw helper, and each test reads the stored columns back with pole to check what was
 * written.
 */
#include "blanks/DrukRecept.h"
#include "ZestawyTestowe.h"
#include "blanks/ReceptyZakres.h"
#include "common/ZPowodem.h"
#include "data/Globals.h"
#include "data/KomunikatBazy.h"
#include "data/OznaczeniaZestawowWBazie.h"
#include "data/Polaczenie.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"
#include "support/BlokadaZapisu.h"
#include "support/RezultatTestu.h"

#include <QAbstractItemModelTester>

#include <algorithm>
#include <functional>

namespace {

using namespace ZestawyListaWBazie;

class DrukReceptTest : public ZestawyTestowe
{
protected:
    // Builds a date-time dniWstecz days before today on the fixture's clock, so the tests do not
    // depend on the real date.
    QDateTime dzien(int dniWstecz, int godzina, int minuta = 0) const
    {
        return QDateTime(zegar.now().date().addDays(-dniWstecz), QTime(godzina, minuta));
    }

    // Doctor names in the model's row order, used to compare filter results as one list.
    QStringList lekarze(DrukRecept &d)
    {
        QStringList wynik;
        for (int i = 0; i < d.Model().rowCount(); ++i)
            wynik << d.Model().wiersz(i).lek_nazwa;
        return wynik;
    }

    // The column name is pasted into the SQL text, so it must be a fixed column name and never
    // user input.
    QVariant pole(int idz, const char *kolumna)
    {
        return jednaWartosc(QStringLiteral("select %1 from ZESTAWY_RECEPT where idz=?").arg(QLatin1String(kolumna)),
                            {idz});
    }
};

} // namespace

TEST_F(DrukReceptTest, FiltersOfDateNameProviderAndPrint)
{
    // Midnight today and 23:59 yesterday sit on either side of the day boundary. Eight days back
    // falls outside the last 7 days but inside the last 30.
    zestaw(dzien(0, 0), 100, 10, QStringLiteral("Dziś Północ"));
    zestaw(dzien(1, 23, 59), 200, 10, QStringLiteral("Wczoraj Wieczór"));
    // The trailing true stores this set as printed, so it is the only match of the Wydrukowane
    // filter below.
    zestaw(dzien(7, 15), 300, 10, QStringLiteral("Tydzień O'Brien"), 0, true);
    zestaw(dzien(8, 23, 59), 400, 10, QStringLiteral("Dawno"));
    // A set with no numbers and only a full provider name. The "pełna" filter finds it through
    // that name regardless of letter case, while "Zdrow" matches only the fixture's sets.
    _DaneRecepty bezSkrotu;
    bezSkrotu.data_wpr = dzien(0, 8);
    bezSkrotu.recepty_puste = 1;
    bezSkrotu.lek_nazwa = QStringLiteral("Bez Skrótu");
    bezSkrotu.sw_nazwa = QStringLiteral("Gabinet Pełna Nazwa");
    ASSERT_TRUE(modul->ZapiszZestawRecept(-1, bezSkrotu, true, true, true, true));

    struct Przypadek {
        Filtr filtr;
        QStringList oczekiwane;
    };
    const auto filtr = [](int okres, const QString &lekarz, const QString &sw, int wydruk) {
        Filtr f;
        f.okres = okres;
        f.lekarz = lekarz;
        f.swiadczeniodawca = sw;
        f.wydrukowany = wydruk;
        f.sortowanie = 0; // "Daty <"
        return f;
    };
    // Sort 0 is rising date, so each expected list runs from oldest to newest.
    const QList<Przypadek> przypadki = {
        {filtr(Dzisiaj, {}, {}, Wszystkie), {"Dziś Północ", "Bez Skrótu"}},
        {filtr(Wczoraj, {}, {}, Wszystkie), {"Wczoraj Wieczór"}},
        {filtr(Ostatnie7Dni, {}, {}, Wszystkie), {"Tydzień O'Brien", "Wczoraj Wieczór", "Dziś Północ", "Bez Skrótu"}},
        {filtr(Wszystko, {}, QStringLiteral("Zdrow"), Wszystkie),
         {"Dawno", "Tydzień O'Brien", "Wczoraj Wieczór", "Dziś Północ"}},
        {filtr(Wszystko, {}, QStringLiteral("pełna"), Wszystkie), {"Bez Skrótu"}},
        {filtr(Wszystko, QStringLiteral("o'b"), {}, Wszystkie), {"Tydzień O'Brien"}},
        {filtr(Wszystko, {}, {}, Wydrukowane), {"Tydzień O'Brien"}},
        {filtr(Ostatnie30Dni, QStringLiteral("i"), {}, Niewydrukowane), {"Wczoraj Wieczór", "Dziś Północ"}},
    };
    DrukRecept d(*modul);
    // The tester checks the model's consistency through every refresh. Fatal stops the test at the
    // first breach.
    QAbstractItemModelTester tester(&d.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (const Przypadek &p : przypadki) {
        d.Filtr = p.filtr;
        ASSERT_TRUE(d.OdswiezListeZestawow(-1));
        EXPECT_EQ(lekarze(d), p.oczekiwane) << p.filtr.okres << " " << qPrintable(p.filtr.lekarz);
    }
}

// Names and providers sort in the Polish order, letter case aside, both ways, as every list of
// names of the program does.
TEST_F(DrukReceptTest, NamesAndProvidersSortInThePolishOrder)
{
    // The names are already in the expected order: ą after a, Ć after C, Ł after L and Ż after Z.
    // The lowercase "adamski" first shows that letter case is ignored.
    const QStringList polskie = {QStringLiteral("adamski"),
                                 QStringLiteral("Bąk"),
                                 QStringLiteral("Ćwik"),
                                 QStringLiteral("Lis"),
                                 QStringLiteral("Łukasiewicz"),
                                 QStringLiteral("Zawada"),
                                 QStringLiteral("Żak")};
    // Inserting in a shuffled order means a correct result cannot come from insertion order or id
    // order.
    const QList<int> wstawiane = {1, 3, 5, 0, 2, 4, 6};
    for (int i : wstawiane) {
        const int idz = zestaw(dzien(0, 8), 100 + 10 * i, 10, polskie.at(i));
        Zapytanie q(&modul->ADOBaza);
        // The short provider name is set to the same name, so sorting by provider must give the
        // same Polish order.
        ASSERT_TRUE(Udany(q.wykonaj(
            QStringLiteral("update ZESTAWY_RECEPT set sw_skrot=? where idz=?"), {polskie.at(i), idz}, false)));
    }
    QStringList odwrotnie = polskie;
    std::reverse(odwrotnie.begin(), odwrotnie.end());
    DrukRecept d(*modul);
    d.Filtr.okres = Wszystko;
    const struct {
        const char *pozycja;
        QString Wiersz::*pole;
        QStringList oczekiwane;
    } przypadki[] = {
        {"Nazwisko imię <", &Wiersz::lek_nazwa, polskie},
        {"Nazwisko imię >", &Wiersz::lek_nazwa, odwrotnie},
        {"Świad. <", &Wiersz::sw_skrot, polskie},
        {"Świad. >", &Wiersz::sw_skrot, odwrotnie},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.pozycja);
        // The sort option is found by its label. If the label changes, indexOf gives -1 and the
        // next assertion stops the test.
        d.Filtr.sortowanie = Sortowania().indexOf(QString::fromUtf8(p.pozycja));
        ASSERT_GE(d.Filtr.sortowanie, 0);
        ASSERT_TRUE(d.OdswiezListeZestawow(-1));
        QStringList kolejnosc;
        for (int i = 0; i < d.Model().rowCount(); ++i)
            kolejnosc << d.Model().wiersz(i).*p.pole;
        // Comparing joined strings prints the whole order on failure instead of a single element.
        EXPECT_EQ(kolejnosc.join(QStringLiteral(" | ")).toStdString(),
                  p.oczekiwane.join(QStringLiteral(" | ")).toStdString());
    }
}

TEST_F(DrukReceptTest, AtMostThousandRowsNumberedAndTiesByFallingId)
{
    {
        // All 1200 inserts run in one transaction, which is committed below.
        Rezultat<Transakcja> t = Transakcja::Rozpocznij(modul->ADOBaza);
        ASSERT_TRUE(Udany(t));
        Zapytanie q(&modul->ADOBaza);
        // i % 2 places even i today and odd i yesterday at the same hour, 600 sets each, so every
        // set ties on date with 599 others.
        for (int i = 0; i < 1200; ++i)
            ASSERT_TRUE(q.wykonaj(QStringLiteral("insert into ZESTAWY_RECEPT (lek_nazwa, data_wpr, recepty_puste, "
                                                 "recepty_ilosc, druk) values (?, ?, 1, 300, 0)"),
                                  {QString::number(i), dzien(i % 2, 10)},
                                  false));
        ASSERT_TRUE(Udany(t->zatwierdz()));
    }
    DrukRecept d(*modul);
    d.Filtr.okres = Wszystko;
    d.Filtr.sortowanie = Sortowania().indexOf(QStringLiteral("Daty <"));
    EXPECT_EQ(WartoscRezultatu(d.OdswiezListeZestawow(-1)), 0);
    // The list is capped at MaksLiczbaWierszy rows even though 1200 match. The Lp column numbers
    // rows from 1, so row index 999 shows "1000".
    ASSERT_EQ(d.Model().rowCount(), MaksLiczbaWierszy);
    EXPECT_EQ(d.Model().index(999, ZestawyModel::Lp).data().toString(), QStringLiteral("1000"));
    // Rising date puts yesterday's odd-numbered sets first. Ties go by falling idz, so row 0 is
    // set 1199 and row 600 is today's newest, 1198.
    for (int i = 1; i < 600; ++i) // the 600 sets of yesterday first, by falling idz
        ASSERT_GT(d.IdWiersza(i - 1), d.IdWiersza(i));
    EXPECT_EQ(d.Model().wiersz(0).lek_nazwa, QStringLiteral("1199"));
    EXPECT_EQ(d.Model().wiersz(600).lek_nazwa, QStringLiteral("1198"));
}

TEST_F(DrukReceptTest, ButtonStatesBySelection)
{
    const int wydrukowany = zestaw(dzien(0, 9), 1000, 500, QStringLiteral("A"), 0, true);
    zestaw(dzien(0, 8), 2000, 300, QStringLiteral("B"));
    zestaw(dzien(0, 7), 3000, 301, QStringLiteral("C"));
    DrukRecept d(*modul);
    // With the default falling-date sort, A (9:00), B (8:00) and C (7:00) are rows 0, 1 and 2. A
    // is the only printed set.
    ASSERT_TRUE(d.OdswiezListeZestawow(-1)); // "Daty >": A, B, C
    using P = DrukRecept::Przyciski;
    struct Przypadek {
        QList<int> zaznaczone;
        P oczekiwane;
    };
    // B and C differ only in their counts of 300 and 301, and they differ only in the last flag.
    // An empty selection gives all flags false, and two rows clear the first flag.
    const QList<Przypadek> przypadki = {
        {{}, P{}},
        {{0}, P{true, true, true, false, true, false}},
        {{1}, P{true, true, true, true, false, false}},
        {{2}, P{true, true, true, true, false, true}},
        {{0, 1}, P{false, true, true, true, true, false}},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(d.StanPrzyciskow(p.zaznaczone), p.oczekiwane) << p.zaznaczone.size();
    // Selecting a single row makes its set the current set. Clearing the selection sets it back to
    // -1.
    d.ZmianaZaznaczenia(0, true, {0});
    EXPECT_EQ(d.IdBiezacegoZestawu, wydrukowany);
    d.ZmianaZaznaczenia(0, false, {});
    EXPECT_EQ(d.IdBiezacegoZestawu, -1);
}

TEST_F(DrukReceptTest, MarkingConcernsOnlyTheCandidatesAndUnmarkingEmptiesTheDate)
{
    const int wydrukowany = zestaw(dzien(3, 9), 1000, 10, QStringLiteral("A"), 0, true);
    const int nowy = zestaw(dzien(0, 8), 2000, 10, QStringLiteral("B"));
    DrukRecept d(*modul);
    d.Filtr.okres = Wszystko;
    ASSERT_TRUE(d.OdswiezListeZestawow(-1));
    const QList<int> oba{0, 1};
    // From the same two selected rows, Wydrukowane keeps only the unprinted set and Odblokuj keeps
    // only the printed one.
    EXPECT_EQ(d.DoOznaczenia(DrukRecept::Wydrukowane, oba), QList<int>{nowy});
    EXPECT_EQ(d.DoOznaczenia(DrukRecept::Odblokuj, oba), QList<int>{wydrukowany});
    EXPECT_TRUE(DrukRecept::PytanieOznaczenia(DrukRecept::Wydrukowane, 1).endsWith(QStringLiteral("zestawów: 1")));
    ASSERT_TRUE(d.Oznacz(DrukRecept::Wydrukowane, d.DoOznaczenia(DrukRecept::Wydrukowane, oba)));
    EXPECT_EQ(pole(nowy, "druk").toInt(), 1);
    // The newly marked set gets the clock's time as its print date, while the set already printed
    // keeps its own date.
    EXPECT_EQ(pole(nowy, "data_druk").toString(), QStringLiteral("2026-05-10 12:00:00"));
    EXPECT_EQ(pole(wydrukowany, "data_druk").toString(), QStringLiteral("2026-05-07 09:00:00"));
    ASSERT_TRUE(d.Oznacz(DrukRecept::Odblokuj, {wydrukowany}));
    EXPECT_EQ(pole(wydrukowany, "druk").toInt(), 0);
    // Unlocking resets druk and clears data_druk to NULL rather than leaving the old date.
    EXPECT_TRUE(pole(wydrukowany, "data_druk").isNull());
}

// A program killed while its print question was open left its set taken (printed under its run's
// mark). The list reads it "tak?" with a tooltip that says its print was never confirmed and that
// its program may print it now or was closed; both marking buttons take it, and either ends the
// take: "Zaznacz jako wydrukowane" keeps the print's date, "Odznacz status [Wydruk]" gives it back.
TEST_F(DrukReceptTest, SetTakenByAKilledRunReadsAsUnconfirmedUntilMarkedOrUnlocked)
{
    const int nowy = zestaw(dzien(0, 10), 1000, 10, QStringLiteral("A"));
    const int zajety = zestaw(dzien(0, 9), 2000, 10, QStringLiteral("B"));
    const int drugiZajety = zestaw(dzien(0, 8), 3000, 10, QStringLiteral("C"));
    QList<OznaczeniaZestawowWBazie::Zestaw> zajete{{zajety, {}}, {drugiZajety, {}}};
    // Two sets are taken under the mark "zabity" at 11:00 today. An empty result means both takes
    // succeeded.
    ASSERT_TRUE(
        WartoscRezultatu(OznaczeniaZestawowWBazie::Zajmij(*modul, zajete, QStringLiteral("zabity"), dzien(0, 11)))
            .isEmpty());
    DrukRecept d(*modul);
    ASSERT_TRUE(d.OdswiezListeZestawow(-1)); // "Daty >": A, B, C
    const ZestawyModel &m = d.Model();
    const auto wydruk = [&](int wiersz) { return m.index(wiersz, ZestawyModel::Wydruk).data().toString(); };
    EXPECT_EQ(wydruk(0), QString());
    EXPECT_EQ(wydruk(1), QStringLiteral("tak?"));
    EXPECT_EQ(m.index(1, ZestawyModel::Wydruk).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Zestaw jest zaznaczony jako drukowany przez wydruk, którego nie potwierdzono: program, "
                             "który go drukuje, może to robić właśnie teraz albo został zamknięty, zanim odpowiedziano "
                             "na pytanie o wydruk. Sprawdź, czy zestaw został wydrukowany, i kliknij Zaznacz jako "
                             "wydrukowane albo Odznacz status [Wydruk]."));
    // Only a taken set's print cell has a tooltip, and other cells of the same row have none.
    EXPECT_FALSE(m.index(0, ZestawyModel::Wydruk).data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(m.index(1, ZestawyModel::Nazwisko).data(Qt::ToolTipRole).isValid());
    // The print date column shows the date of the take.
    EXPECT_EQ(m.index(1, ZestawyModel::DataWydruku).data().toString(), QStringLiteral("10-05-2026"));
    EXPECT_EQ(d.StanPrzyciskow({1}), (DrukRecept::Przyciski{true, true, true, true, true, false}));
    // A taken set is a candidate both for marking as printed and for unlocking.
    EXPECT_EQ(d.DoOznaczenia(DrukRecept::Wydrukowane, {0, 1}), (QList<int>{nowy, zajety}));
    EXPECT_EQ(d.DoOznaczenia(DrukRecept::Odblokuj, {0, 1, 2}), (QList<int>{zajety, drugiZajety}));

    EXPECT_EQ(WartoscRezultatu(d.Oznacz(DrukRecept::Wydrukowane, {zajety})), QString());
    EXPECT_EQ(pole(zajety, "druk").toInt(), 1);
    // Marking a taken set keeps the take's date instead of the clock's, and clears the run's mark
    // from uwagi.
    EXPECT_EQ(pole(zajety, "data_druk").toString(), QStringLiteral("2026-05-10 11:00:00")) << "the print's date";
    EXPECT_EQ(pole(zajety, "uwagi").toString(), QString());
    EXPECT_EQ(WartoscRezultatu(d.Oznacz(DrukRecept::Odblokuj, {drugiZajety})), QString());
    EXPECT_EQ(pole(drugiZajety, "druk").toInt(), 0);
    ASSERT_TRUE(d.OdswiezListeZestawow(-1));
    // After the refresh the confirmed set reads plainly "tak" and the unlocked one reads empty.
    EXPECT_EQ(wydruk(1), QStringLiteral("tak"));
    EXPECT_EQ(wydruk(2), QString());
}

// A run whose confirmation fails half way (a trigger refuses the second set) ends the take of none
// of its sets, and the message names every one of them, so none is printed again unseen.
TEST_F(DrukReceptTest, MarkingThatFailsHalfWayMarksNothingAndNamesTheSets)
{
    const int pierwszy = zestaw(dzien(0, 8), 1000, 10, QStringLiteral("Anna Pierwsza"));
    const int drugi = zestaw(dzien(0, 9), 2000, 10, QStringLiteral("Bogdan Drugi"));
    const int trzeci = zestaw(dzien(0, 10), 3000, 10, QStringLiteral("Cezary Trzeci"));
    const QString znak = QStringLiteral("wydruk-1");
    // All three sets are taken under the run's mark znak.
    QList<OznaczeniaZestawowWBazie::Zestaw> zajete{{pierwszy, {}}, {drugi, {}}, {trzeci, {}}};
    ASSERT_TRUE(WartoscRezultatu(OznaczeniaZestawowWBazie::Zajmij(*modul, zajete, znak, dzien(0, 11))).isEmpty());
    // The trigger aborts any update of uwagi on the second set only, so the confirmation fails in
    // the middle of its sets.
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("create trigger odmowa before update of uwagi on ZESTAWY_RECEPT "
                                                 "when new.idz = %1 begin select raise(abort, 'odmowa'); end")
                                      .arg(drugi),
                                  false));
    DrukRecept d(*modul);
    const Rezultat<QString> r = d.Oznacz(DrukRecept::PoWydruku, {pierwszy, drugi, trzeci}, {}, znak);
    ASSERT_FALSE(r.ok());
    for (const int idz : {pierwszy, drugi, trzeci})
        EXPECT_EQ(pole(idz, "uwagi").toString(), znak) << "still the run's take: " << idz;
    EXPECT_TRUE(
        r.blad().startsWith(QStringLiteral("Nie udało się zapisać w bazie danych, że zestawy zostały wydrukowane")));
    const struct {
        qint64 od;
        const char *lekarz;
    } nazwane[] = {{1000, "Anna Pierwsza"}, {2000, "Bogdan Drugi"}, {3000, "Cezary Trzeci"}};
    for (const auto &n : nazwane) {
        // Each set is named as "first number - last number: doctor".
        EXPECT_TRUE(r.blad().contains(numer(n.od) + QStringLiteral(" - ") + numer(n.od + 9) + QStringLiteral(": ")
                                      + QString::fromUtf8(n.lekarz)))
            << r.blad().toStdString();
    }
    // What not to do stands above the database's reason.
    EXPECT_TRUE(r.blad().contains(ZPowodem(QStringLiteral("Nie drukuj ich ponownie."), KomunikatBleduBazy())))
        << r.blad().toStdString();
}

// Marking with the buttons: a set another program deleted since the list was read is left out and
// named, the other sets are marked.
TEST_F(DrukReceptTest, MarkingLeavesOutASetDeletedMeanwhileAndNamesIt)
{
    const int zostaje = zestaw(dzien(0, 10), 1000, 10, QStringLiteral("Anna Pierwsza"));
    const int usuniety = zestaw(dzien(0, 9), 2000, 10, QStringLiteral("Bogdan Drugi"));
    const int drugiUsuniety = zestaw(dzien(0, 8), 3000, 10, QStringLiteral("Cezary Trzeci"));
    DrukRecept d(*modul);
    ASSERT_TRUE(d.OdswiezListeZestawow(-1));
    Polaczenie inny;
    // A second connection on the same file acts as the other program that deletes sets after this
    // list was read.
    ASSERT_TRUE(Udany(inny.otworz(plik, TDataModuleFak::DomyslneHasloBazy(), false)));
    const auto usunWInnym = [&](int idz) {
        Zapytanie q(&inny);
        EXPECT_TRUE(Udany(q.wykonaj(QStringLiteral("delete from ZESTAWY_RECEPT where idz = ?"), {idz}, false)));
    };
    const auto opisUsunietego = [&](qint64 od, const char *lekarz) {
        return ZPowodem(numer(od) + QStringLiteral(" - ") + numer(od + 9) + QStringLiteral(": ")
                            + QString::fromUtf8(lekarz),
                        QStringLiteral("Inny program usunął ten rekord w międzyczasie."));
    };
    usunWInnym(usuniety);
    usunWInnym(drugiUsuniety);

    // The result succeeds and carries text naming the deleted sets, each with its reason,
    // separated by blank CRLF lines.
    const Rezultat<QString> oznaczono = d.Oznacz(DrukRecept::Wydrukowane, {zostaje, usuniety, drugiUsuniety});
    ASSERT_TRUE(Udany(oznaczono));
    EXPECT_EQ(*oznaczono,
              QStringLiteral("Nie zaznaczono zestawów jako wydrukowane:\r\n\r\n") + opisUsunietego(2000, "Bogdan Drugi")
                  + QStringLiteral("\r\n\r\n") + opisUsunietego(3000, "Cezary Trzeci"));
    // The set that still exists is marked despite the two that are missing.
    EXPECT_EQ(pole(zostaje, "druk").toInt(), 1);

    usunWInnym(zostaje);
    const Rezultat<QString> odblokowano = d.Oznacz(DrukRecept::Odblokuj, {zostaje});
    ASSERT_TRUE(Udany(odblokowano));
    // Unlocking reports a deleted set in the same way, with a singular heading.
    EXPECT_EQ(*odblokowano, QStringLiteral("Nie odblokowano zestawu:\r\n\r\n") + opisUsunietego(1000, "Anna Pierwsza"));
}

TEST_F(DrukReceptTest, SplitKeepsTheEntryDateAndBoundaryNumbers)
{
    struct Przypadek {
        int liczba;
        int druga;
    };
    // 301 splits into 300 + 1, and 900 into 300 + 600: only the first 300 numbers are split off,
    // and the rest stays together as the second set.
    for (const Przypadek p : {Przypadek{301, 1}, Przypadek{900, 600}}) {
        ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("delete from ZESTAWY_RECEPT"), false));
        const int idz = zestaw(dzien(2, 10), 5000, p.liczba);
        DrukRecept d(*modul);
        d.Filtr.okres = Wszystko;
        ASSERT_TRUE(d.OdswiezListeZestawow(-1));
        ASSERT_TRUE(WartoscRezultatu(d.Podziel(0)));
        // Refreshing with an idz returns the row where that set now stands.
        const int wybrany = WartoscRezultatu(d.OdswiezListeZestawow(idz));
        EXPECT_EQ(wybrany, d.Model().wierszZestawu(idz));
        ASSERT_EQ(d.Model().rowCount(), 2);
        _DaneRecepty a, b;
        ASSERT_TRUE(modul->WczytajZestawRecept(idz, a));
        // With exactly two rows, the other set's row is 1 minus the row of the original set.
        ASSERT_TRUE(modul->WczytajZestawRecept(d.IdWiersza(1 - d.Model().wierszZestawu(idz)), b));
        EXPECT_EQ(a.recepty_ilosc, 300);
        EXPECT_EQ(a.recepty_start, numer(5000));
        EXPECT_EQ(a.recepty_end, numer(5299));
        EXPECT_EQ(b.recepty_ilosc, p.druga);
        EXPECT_EQ(b.recepty_start, numer(5300));
        EXPECT_EQ(b.recepty_end, numer(5000 + p.liczba - 1));
        EXPECT_EQ(a.data_wpr, dzien(2, 10));
        EXPECT_EQ(b.data_wpr, dzien(2, 10));
    }
}

TEST_F(DrukReceptTest, RefusedSecondPartLeavesTheSetWholeAndListSetsStay)
{
    // The set holds numbers 5000..5399, so a split would give a second part that starts at 5300.
    const int idz = zestaw(dzien(1, 10), 5000, 400);
    // Another set already starts at the 301st number of the range.
    _DaneRecepty inny;
    inny.recepty_zakres = false;
    inny.recepty_start = inny.recepty_end = numer(5300);
    inny.recepty_lista = {numer(5300)};
    Zapytanie q(&modul->ADOBaza);
    // The set with a stored list already holds 5300, so the second part would overlap it. The
    // split is refused, and both the original set and the row count stay as they were.
    ASSERT_TRUE(q.wykonaj(QStringLiteral("insert into ZESTAWY_RECEPT (recepty_start, recepty_end, recepty_zakres, "
                                         "recepty_puste, recepty_ilosc, recepty_lista, druk, data_wpr) "
                                         "values (?, ?, 0, 0, 1, ?, 0, ?)"),
                          {numer(5300), numer(5300), numer(5300), dzien(5, 10)},
                          false));
    const int lista = int(q.ostatnieId());
    DrukRecept d(*modul);
    d.Filtr.okres = Wszystko;
    ASSERT_TRUE(d.OdswiezListeZestawow(-1));
    const QString komunikat = Odmowa(d.Podziel(d.Model().wierszZestawu(idz)));
    EXPECT_TRUE(komunikat.startsWith(QStringLiteral("Zestaw o numerach:"))) << qPrintable(komunikat);
    EXPECT_EQ(pole(idz, "recepty_ilosc").toInt(), 400);
    EXPECT_EQ(pole(idz, "recepty_end").toString(), numer(5399));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from ZESTAWY_RECEPT")).toInt(), 2);
    // A set with a stored list is not split, without a message.
    EXPECT_FALSE(WartoscRezultatu(d.Podziel(d.Model().wierszZestawu(lista))));
}

// Another program marks the set printed in a transaction of its own and commits it while the split
// waits to write: the split writes nothing, says so, and the mark stays.
TEST_F(DrukReceptTest, SplitOfASetMarkedPrintedWhileItWaitedKeepsTheMarkAndSplitsNothing)
{
    // The second connection holds a write transaction with BEGIN IMMEDIATE, so this program's
    // split has to wait to write.
    const int idz = zestaw(dzien(1, 10), 5000, 400);
    DrukRecept d(*modul);
    d.Filtr.okres = Wszystko;
    ASSERT_TRUE(d.OdswiezListeZestawow(-1));
    Polaczenie inny;
    ASSERT_TRUE(Udany(inny.otworz(plik, TDataModuleFak::DomyslneHasloBazy(), false)));
    ASSERT_TRUE(Udany(inny.wykonajTekst("BEGIN IMMEDIATE")));
    Zapytanie q(&inny);
    ASSERT_TRUE(Udany(q.wykonaj(
        QStringLiteral("update ZESTAWY_RECEPT set druk=1, data_druk=? where idz=?"), {dzien(0, 9), idz}, false)));
    bool zatwierdzono = false;
    // The callback runs while this connection waits. It commits the other program's mark once, so
    // the split then finds the set changed.
    modul->ADOBaza.ustawPrzyCzekaniu([&] {
        if (!zatwierdzono)
            zatwierdzono = Udany(inny.wykonajTekst("COMMIT"));
    });
    const Rezultat<bool> podzielono = d.Podziel(d.Model().wierszZestawu(idz));
    // The callback is reset so that later database calls do not run it.
    modul->ADOBaza.ustawPrzyCzekaniu({});
    EXPECT_TRUE(zatwierdzono);
    EXPECT_EQ(Odmowa(podzielono),
              ZPowodem(QStringLiteral("Zestawu nie podzielono."),
                       QStringLiteral("Inny program zmienił ten rekord w międzyczasie.")));
    EXPECT_EQ(pole(idz, "druk").toInt(), 1);
    EXPECT_EQ(pole(idz, "data_druk").toDateTime(), dzien(0, 9));
    EXPECT_EQ(pole(idz, "recepty_ilosc").toInt(), 400);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from ZESTAWY_RECEPT")).toInt(), 1);

    // The list still shows the set unprinted: the next split reads it printed and splits nothing.
    EXPECT_EQ(Odmowa(d.Podziel(d.Model().wierszZestawu(idz))),
              ZPowodem(QStringLiteral("Zestawu nie podzielono."),
                       QStringLiteral("Inny program zmienił ten rekord w międzyczasie.")));
    EXPECT_EQ(pole(idz, "recepty_ilosc").toInt(), 400);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from ZESTAWY_RECEPT")).toInt(), 1);
}

// Another program's print run takes a set this program read before: the set is stored printed,
// with the take's date and the run's own mark. No save of this program clears that: the editor's
// save and the split written over the change once the user said so, and the paste of a provider or
// a doctor, all leave the mark as the run wrote it, and no part of the set's numbers unprinted.
TEST_F(DrukReceptTest, SetPrintedByAnotherProgramStaysPrintedThroughEverySave)
{
    // A second data module on the same file plays the other program's print run.
    TDataModuleFak inny{gKonfiguracja.Ustawienia};
    ASSERT_TRUE(Udany(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy())));
    _DaneRecepty wzor = DrukRecept::NowyZestaw(DrukRecept::NiekodowaneRp);
    wzor.data_wpr = dzien(0, 11);
    wzor.lek_nazwa = QStringLiteral("Wzór Lekarz");
    wzor.sw_nazwa = QStringLiteral("Wzór Świadczeniodawca");
    ASSERT_TRUE(modul->ZapiszZestawRecept(-1, wzor, true, true, true, true));
    DrukRecept d(*modul);
    // Each paste refreshes the list, copies the template row and pastes the provider or the doctor
    // into the set's row. It expects exactly one set modified.
    const auto wklej = [&](bool swiadczeniodawca, int idz) {
        ASSERT_TRUE(d.OdswiezListeZestawow(-1));
        ASSERT_TRUE(d.Kopiuj({d.Model().wierszZestawu(wzor.idz)}));
        EXPECT_EQ(WartoscRezultatu(d.Wklej(swiadczeniodawca, {d.Model().wierszZestawu(idz)})),
                  QStringLiteral("Liczba zestawów zmodyfikowanych: 1"));
    };
    // Each case creates its set 1000 numbers after the last one, so no two cases' ranges overlap.
    qint64 seria = 1000; // the first number of the case's set
    const struct {
        const char *opis;
        // This program's save of the set it read (wczytany, with its state stan).
        std::function<void(_DaneRecepty &wczytany, const StanWiersza &stan)> zapisz;
        const char *kolumna; // a column the save writes, and its value after
        QString wartosc;
    } przypadki[] = {
        {"editor, written over the change",
         [&](_DaneRecepty &wczytany, const StanWiersza &stan) {
             // The first save reports the change made meanwhile. Nadpisz then writes over it, as
             // if the user had agreed.
             ReceptyZakres::ZapisZestawu zapis = d.ZapisZestawu(wczytany.idz, stan);
             wczytany.lek_spec = QStringLiteral("Kardiolog");
             EXPECT_EQ(WartoscRezultatu(zapis.Zapisz(wczytany)), ZmianaWiersza::ZmienionaWMiedzyczasie);
             EXPECT_EQ(WartoscRezultatu(zapis.Nadpisz()), ZmianaWiersza::Zapisana);
         },
         "lek_spec_long",
         QStringLiteral("Kardiolog")},
        {"paste of the provider",
         [&](_DaneRecepty &wczytany, const StanWiersza &) { wklej(true, wczytany.idz); },
         "sw_nazwa",
         QStringLiteral("Wzór Świadczeniodawca")},
        {"paste of the doctor",
         [&](_DaneRecepty &wczytany, const StanWiersza &) { wklej(false, wczytany.idz); },
         "lek_nazwa",
         QStringLiteral("Wzór Lekarz")},
        {"split written over the change",
         [&](_DaneRecepty &wczytany, const StanWiersza &) {
             // The split is built by hand as 300 + 100 from the copy read before the take, then
             // written through ZestawyListaWBazie::Podziel.
             _DaneRecepty druga = wczytany;
             wczytany.recepty_ilosc = 300;
             wczytany.recepty_end = numer(seria + 299);
             druga.recepty_ilosc = 100;
             druga.recepty_start = numer(seria + 300);
             EXPECT_EQ(WartoscRezultatu(ZestawyListaWBazie::Podziel(*modul, wczytany, druga, std::nullopt)),
                       ZmianaWiersza::Zapisana);
         },
         "recepty_ilosc",
         QStringLiteral("300")},
    };
    // Joins druk, data_druk and uwagi into one string, so the whole print state can be compared
    // before and after each save.
    const QString znak = QStringLiteral("select druk || '|' || ifnull(data_druk, '') || '|' || ifnull(uwagi, '') "
                                        "from ZESTAWY_RECEPT where idz=?");
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        const int idz = zestaw(dzien(0, 10), seria, 400, QStringLiteral("Jan Nowak"));
        _DaneRecepty wczytany;
        StanWiersza stan;
        ASSERT_TRUE(Udany(d.WczytajZestaw(idz, wczytany, stan)));
        // The other program takes the set after this program has read it.
        QList<OznaczeniaZestawowWBazie::Zestaw> zajete{{idz, std::nullopt}};
        ASSERT_TRUE(WartoscRezultatu(
                        OznaczeniaZestawowWBazie::Zajmij(inny, zajete, QStringLiteral("wydruk-innego"), dzien(0, 9)))
                        .isEmpty());
        const QString wydrukowany = jednaWartosc(znak, {idz}).toString();
        ASSERT_TRUE(wydrukowany.startsWith(QStringLiteral("1|"))) << qPrintable(wydrukowany);

        p.zapisz(wczytany, stan);
        EXPECT_EQ(pole(idz, p.kolumna).toString(), p.wartosc);
        EXPECT_EQ(jednaWartosc(znak, {idz}).toString(), wydrukowany);
        // No row with druk 0 may start inside the set's 400 numbers, so a split-off part must be
        // printed too.
        EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from ZESTAWY_RECEPT where druk=0 and recepty_start "
                                              "between ? and ?"),
                               {numer(seria), numer(seria + 399)})
                      .toInt(),
                  0)
            << "no part of its numbers reads as unprinted";
        seria += 1000;
    }
}

TEST_F(DrukReceptTest, PasteWritesOneGroupAndKeepsTheTargetsOwnPrintState)
{
    _DaneRecepty wzor;
    wzor.data_wpr = dzien(0, 11);
    wzor.recepty_puste = 1;
    wzor.recepty_zakres = true;
    wzor.lek_nazwa = QStringLiteral("Wzór Lekarz");
    wzor.sw_nazwa = QStringLiteral("Wzór Świadczeniodawca");
    wzor.PacjentDane = QStringLiteral("Wzór Pacjent");
    ASSERT_TRUE(modul->ZapiszZestawRecept(-1, wzor, true, true, true, true));
    const int a = zestaw(dzien(0, 10), 1000, 10, QStringLiteral("Cel A"), 0, true);
    const int b = zestaw(dzien(0, 9), 2000, 10, QStringLiteral("Cel B"));
    DrukRecept d(*modul);
    ASSERT_TRUE(d.OdswiezListeZestawow(-1));
    // Paste is unavailable until something has been copied.
    EXPECT_FALSE(d.WklejDostepne({0}));
    ASSERT_TRUE(d.Kopiuj({d.Model().wierszZestawu(wzor.idz)}));
    EXPECT_TRUE(d.WklejDostepne({0}));
    // Rows 0..2 are the template (11:00), A and B. The template is not counted as a target, so 2
    // sets are modified.
    EXPECT_EQ(WartoscRezultatu(d.Wklej(true, {0, 1, 2})), QStringLiteral("Liczba zestawów zmodyfikowanych: 2"));
    for (const int idz : {a, b}) {
        EXPECT_EQ(pole(idz, "sw_nazwa").toString(), QStringLiteral("Wzór Świadczeniodawca"));
        EXPECT_NE(pole(idz, "lek_nazwa").toString(), QStringLiteral("Wzór Lekarz"));
        // Pasting the provider leaves the doctor, the patient data and the count alone. Each
        // target also keeps its own print state, as checked below.
        EXPECT_TRUE(pole(idz, "PacjentDane").toString().isEmpty());
        EXPECT_EQ(pole(idz, "recepty_ilosc").toInt(), 10);
    }
    EXPECT_EQ(pole(a, "druk").toInt(), 1);
    EXPECT_EQ(pole(b, "druk").toInt(), 0);
    // Row 1 is A under the falling-date sort.
    ASSERT_TRUE(Udany(d.Wklej(false, {1})));
    EXPECT_EQ(pole(a, "lek_nazwa").toString(), QStringLiteral("Wzór Lekarz"));

    // Once the copied template is deleted, a paste fails and puts the reader's reason under its
    // own message.
    ASSERT_TRUE(Udany(d.Usun({d.Model().wierszZestawu(wzor.idz)})));
    // The reader's reason goes under the message.
    EXPECT_EQ(Odmowa(d.Wklej(true, {1})),
              ZPowodem(QStringLiteral("Nie można wczytać skopiowanego zestawu recept z bazy danych"),
                       QStringLiteral("Zestaw recept został usunięty z bazy danych.")));
}

// Deleting, pasting into several sets and saving a new set while another program is on the
// database past the wait: no set changes, also when the other program lets go right after, and the
// user is told which sets stayed as they were and why, the reason once.
TEST_F(DrukReceptTest, CommandsOnSeveralSetsChangeNoneWhileAnotherProgramIsOnTheDatabase)
{
    _DaneRecepty wzor;
    wzor.data_wpr = dzien(0, 11);
    wzor.recepty_puste = 1;
    wzor.recepty_zakres = true;
    wzor.recepty_ilosc = 25;
    wzor.lek_nazwa = QStringLiteral("Wzór Lekarz");
    wzor.sw_nazwa = QStringLiteral("Wzór Świadczeniodawca");
    ASSERT_TRUE(modul->ZapiszZestawRecept(-1, wzor, true, true, true, true));
    zestaw(dzien(0, 10), 1000, 10, QStringLiteral("Cel A"));
    zestaw(dzien(0, 9), 2000, 10, QStringLiteral("Cel B"));
    DrukRecept d(*modul);
    ASSERT_TRUE(d.OdswiezListeZestawow(-1));
    ASSERT_EQ(d.Model().rowCount(), 3);
    ASSERT_TRUE(d.Kopiuj({d.Model().wierszZestawu(wzor.idz)}));
    _DaneRecepty edytowany;
    StanWiersza stanEdytowanego;
    // The template is loaded into the editor before any lock, so its save can be tried while the
    // database is held.
    ASSERT_TRUE(Udany(d.WczytajZestaw(wzor.idz, edytowany, stanEdytowanego)));

    const QString opisWzoru = QStringLiteral("25 recept bez numerów: Wzór Lekarz");
    const QString opisA = numer(1000) + QStringLiteral(" - ") + numer(1009) + QStringLiteral(": Cel A");
    const QString opisB = numer(2000) + QStringLiteral(" - ") + numer(2009) + QStringLiteral(": Cel B");
    // Turns a Rezultat<QString> into a Rezultat<> that keeps only the error, so every case's
    // command has the same type.
    const auto bezWartosci = [](const Rezultat<QString> &r) { return r ? Rezultat<>() : Rezultat<>::Blad(r.blad()); };
    struct Przypadek {
        const char *opis;
        std::function<Rezultat<>()> polecenie;
        QString naglowek;
        QStringList zestawy;
    } przypadki[] = {
        {"delete",
         [&] {
             return d.Usun({0, 1, 2});
         },
         QStringLiteral("Nie można usunąć zestawów z bazy danych. Liczba zestawów nieusuniętych: 3 z 3.\n\n"),
         {opisWzoru, opisA, opisB}},
        {"paste the provider",
         [&] {
             return bezWartosci(d.Wklej(true, {0, 1, 2}));
         },
         QStringLiteral("Liczba zestawów zmodyfikowanych: 0\n\nNie zmieniono zestawów:\n"),
         {opisA, opisB}},
        {"paste the doctor",
         [&] {
             return bezWartosci(d.Wklej(false, {0, 1, 2}));
         },
         QStringLiteral("Liczba zestawów zmodyfikowanych: 0\n\nNie zmieniono zestawów:\n"),
         {opisA, opisB}},
        {"save a new set",
         [&] {
             _DaneRecepty nowy = DrukRecept::NowyZestaw(DrukRecept::NiekodowaneRp);
             return d.ZapiszZestaw(-1, nowy);
         },
         QStringLiteral("Zestaw nie został zapisany do bazy danych! \n\n"),
         {}},
        {"save an edited set",
         [&] {
             ReceptyZakres::ZapisZestawu zapis = d.ZapisZestawu(wzor.idz, stanEdytowanego);
             const Rezultat<ZmianaWiersza> zapisano = zapis.Zapisz(edytowany);
             return zapisano ? Rezultat<>() : Rezultat<>::Blad(zapisano.blad());
         },
         QStringLiteral("Zestaw nie został zapisany do bazy danych! \n\n"),
         {}},
    };
    // The file's checksum is taken before all the locked attempts and compared at the end, so a
    // write by any command in any mode would show.
    const QByteArray przed = sumaKontrolna(plik);
    // Every command is tried under each of the three BlokadaZapisu modes.
    for (const auto tryb :
         {BlokadaZapisu::Tryb::Trzyma, BlokadaZapisu::Tryb::ZwalniaPoOdmowie, BlokadaZapisu::Tryb::Czyta}) {
        for (const Przypadek &p : przypadki) {
            SCOPED_TRACE(p.opis);
            SCOPED_TRACE(static_cast<int>(tryb));
            BlokadaZapisu blokada(modul->ADOBaza, plik, tryb);
            const QString komunikat = Odmowa(p.polecenie());
            EXPECT_TRUE(komunikat.startsWith(p.naglowek)) << qPrintable(komunikat);
            // The busy-database reason must appear exactly once, and after any set names.
            const qsizetype powod = komunikat.indexOf(KomunikatBazyZajetej());
            EXPECT_GT(powod, 0) << qPrintable(komunikat);
            EXPECT_EQ(komunikat.count(KomunikatBazyZajetej()), 1) << qPrintable(komunikat);
            // The single-set save heading appears only in the cases that list no sets.
            EXPECT_EQ(komunikat.count(QStringLiteral("Zestaw nie został zapisany")), p.zestawy.isEmpty() ? 1 : 0);
            for (const QString &opisZestawu : {opisWzoru, opisA, opisB}) {
                const qsizetype miejsce = komunikat.indexOf(opisZestawu);
                EXPECT_EQ(komunikat.count(opisZestawu), p.zestawy.contains(opisZestawu) ? 1 : 0)
                    << qPrintable(komunikat);
                if (p.zestawy.contains(opisZestawu)) {
                    EXPECT_LT(miejsce, powod) << "the sets come first, the reason under them";
                }
            }
            // Each command meets the lock exactly once.
            EXPECT_EQ(blokada.odmowy(), 1);
        }
    }
    EXPECT_EQ(sumaKontrolna(plik), przed);
    // Once the locks are released, the same paste modifies the two targets.
    EXPECT_EQ(WartoscRezultatu(d.Wklej(true, {0, 1, 2})), QStringLiteral("Liczba zestawów zmodyfikowanych: 2"));
}

// A set that cannot be written is named with its reason beside the count of those that were.
TEST_F(DrukReceptTest, PasteNamesASetItCouldNotWriteWithItsReason)
{
    _DaneRecepty wzor;
    wzor.data_wpr = dzien(0, 11);
    wzor.recepty_puste = 1;
    wzor.lek_nazwa = QStringLiteral("Wzór Lekarz");
    wzor.sw_nazwa = QStringLiteral("Wzór Świadczeniodawca");
    ASSERT_TRUE(modul->ZapiszZestawRecept(-1, wzor, true, true, true, true));
    const int a = zestaw(dzien(0, 10), 1000, 10, QStringLiteral("Cel A"));
    const int b = zestaw(dzien(0, 9), 2000, 10, QStringLiteral("Cel B"));
    DrukRecept d(*modul);
    ASSERT_TRUE(d.OdswiezListeZestawow(-1));
    ASSERT_TRUE(d.Kopiuj({d.Model().wierszZestawu(wzor.idz)}));
    // Another program deletes one of the listed sets meanwhile.
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("delete from ZESTAWY_RECEPT where idz=%1").arg(b), false));
    // The count of modified sets comes first, then the set left unchanged, then the save heading
    // and the reason it was deleted.
    EXPECT_EQ(WartoscRezultatu(d.Wklej(true, {0, 1, 2})),
              QStringLiteral("Liczba zestawów zmodyfikowanych: 1\n\nNie zmieniono zestawów:\n") + numer(2000)
                  + QStringLiteral(" - ") + numer(2009)
                  + QStringLiteral(": Cel B\n\nZestaw nie został zapisany do bazy danych! \n\n"
                                   "Zestaw recept został usunięty z bazy danych."));
    EXPECT_EQ(pole(a, "sw_nazwa").toString(), QStringLiteral("Wzór Świadczeniodawca"));
}

// Another program changed the set after the editor loaded it, or printed it: the editor's store
// writes nothing and leaves the set as stored now; the next save, the user having been asked,
// writes what was typed. A set deleted meanwhile is told.
TEST_F(DrukReceptTest, SetEditorStoresOnlyTheSetAsItLoadedIt)
{
    DrukRecept d(*modul);
    _DaneRecepty nowy = DrukRecept::NowyZestaw(DrukRecept::NiekodowaneRp);
    nowy.recepty_ilosc = 20;
    nowy.lek_nazwa = QStringLiteral("Jan Lekarz");
    // Saving a new set fills in its idz.
    ASSERT_TRUE(Udany(d.ZapiszZestaw(-1, nowy)));
    const int idz = nowy.idz;

    _DaneRecepty zestaw;
    StanWiersza stan;
    ASSERT_TRUE(Udany(d.WczytajZestaw(idz, zestaw, stan)));
    // The save is prepared from the state read at load time, and that state is what later saves
    // compare against.
    ReceptyZakres::ZapisZestawu zapis = d.ZapisZestawu(idz, stan);
    // The update has no where clause, so it changes every row, which here is only this set. It
    // plays the other program's change and print.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("update ZESTAWY_RECEPT set druk = 1, lek_nazwa = 'Inny'"));
    zestaw.lek_nazwa = QStringLiteral("Jan Nowak");
    const Rezultat<ZmianaWiersza> zmienione = zapis.Zapisz(zestaw);
    ASSERT_TRUE(Udany(zmienione));
    EXPECT_EQ(*zmienione, ZmianaWiersza::ZmienionaWMiedzyczasie);
    // Zapisany returns the set as stored now, not as typed.
    EXPECT_EQ(zapis.Zapisany().lek_nazwa, QStringLiteral("Inny")) << "the set as stored now";
    EXPECT_EQ(jednaWartosc(QStringLiteral("select lek_nazwa from ZESTAWY_RECEPT where idz = ?"), {idz}).toString(),
              QStringLiteral("Inny"));

    // Nadpisz writes what was typed over the other program's change.
    const Rezultat<ZmianaWiersza> nadpisane = zapis.Nadpisz();
    ASSERT_TRUE(Udany(nadpisane));
    EXPECT_EQ(*nadpisane, ZmianaWiersza::Zapisana);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select lek_nazwa from ZESTAWY_RECEPT where idz = ?"), {idz}).toString(),
              QStringLiteral("Jan Nowak"));

    // Deleting every row makes a later Nadpisz report the deletion as a successful result rather
    // than as an error.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("delete from ZESTAWY_RECEPT"));
    const Rezultat<ZmianaWiersza> usuniete = zapis.Nadpisz();
    ASSERT_TRUE(Udany(usuniete));
    EXPECT_EQ(*usuniete, ZmianaWiersza::UsunietaWMiedzyczasie);
}
