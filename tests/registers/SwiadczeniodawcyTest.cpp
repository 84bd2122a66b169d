/*
 * Tests the provider list BazaSwiadczeniodawcow, with its filters, sort, default mark and name
 * column, and the editor SwiadczeniodawcaDodaj, with its stamp, REGON check and save. The
 * fixture's dodaj stores rows through JednostkiWBazie into DANE_JEDNOSTKI of a fresh test
 * database, and the list reads them on ZmianaFiltru. Some tests change the table by direct SQL, to
 * set kod or to remove a row the list still shows. A last test uses a module outside the test
 * database to check how a failed save is reported.
 */
#include "data/JednostkiWBazie.h"
#include "data/KomunikatBazy.h"
#include "registers/BazaSwiadczeniodawcow.h"
#include "registers/SwiadczeniodawcaDodaj.h"
#include "registers/TekstPieczatki.h"
#include "support/BazaTestowa.h"
#include "support/RezultatTestu.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QTextBlock>

namespace {

class Swiadczeniodawcy : public BazaTestowa
{
protected:
    // umowa takes the REGON, and each given line fills the next entry of nazwa, so linie must not
    // outnumber those entries; the tests use up to seven. A nonzero kod is set by direct SQL after
    // the save, using the idj that Dodaj filled in. These tests use kod 100 as the default mark,
    // as DefaultProviderIsExactlyOneRow checks.
    int dodaj(const QString &regon, const QString &skrot, const QStringList &linie, int kod = 0, int kodnfz = 1)
    {
        DaneSwiadczeniodawcy s;
        s.umowa = regon;
        s.nazwa_skrot = skrot;
        for (int i = 0; i < linie.size(); ++i)
            s.nazwa[i] = linie.at(i);
        s.sw_drukuj_kodnfz = kodnfz;
        const Rezultat<> zapisano = JednostkiWBazie::Dodaj(*modul, s);
        EXPECT_TRUE(zapisano) << qPrintable(zapisano.blad());
        if (kod != 0)
            jednaWartosc(QStringLiteral("update DANE_JEDNOSTKI set kod = ? where idj = ?"), {kod, s.idj});
        return s.idj;
    }

    // Returns the shortcuts in the model's row order, as last read.
    QStringList skroty(BazaSwiadczeniodawcow &baza)
    {
        QStringList wynik;
        for (int i = 0; i < baza.Model().rowCount(); ++i)
            wynik << baza.Model().wiersz(i).nazwa_skrot;
        return wynik;
    }
};

} // namespace

TEST_F(Swiadczeniodawcy, FiltersMatchPrefixSubstringAndTakeQuotes)
{
    dodaj(QStringLiteral("123456785"), QStringLiteral("ALFA"), {QStringLiteral("Przychodnia Alfa")});
    dodaj(QStringLiteral("212345678"),
          QStringLiteral("o'reilly"),
          {QStringLiteral("Beta"), {}, {}, {}, QStringLiteral("Ośrodek Zdrowia")});
    dodaj(QStringLiteral("120000004"), QStringLiteral("GAMMA"), {QStringLiteral("Gamma 12")});
    BazaSwiadczeniodawcow baza(*modul);
    // The tester watches every model change during the filter reads and aborts the test on any
    // inconsistency.
    QAbstractItemModelTester tester(&baza.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    // The filters combine. REGON matches by prefix: "12" takes two of the three rows, not
    // 212345678. The name filter matches a substring of any line regardless of case, Polish
    // letters included. % in the name acts as a wildcard, so "a%a" matches the two names that hold
    // two a's. Quoted text is matched as a value: the quoted SQL finds nothing, and the last case
    // still finds all three rows.
    const struct {
        QString regon, nazwa, skrot;
        QStringList wynik;
    } przypadki[] = {
        {QStringLiteral("12"), {}, {}, {QStringLiteral("ALFA"), QStringLiteral("GAMMA")}},
        {{}, QStringLiteral("OŚRODEK"), {}, {QStringLiteral("o'reilly")}},
        {{}, {}, QStringLiteral("o'r"), {QStringLiteral("o'reilly")}},
        {{}, QStringLiteral("a%a"), {}, {QStringLiteral("ALFA"), QStringLiteral("GAMMA")}},
        {{}, QStringLiteral("'; drop table DANE_JEDNOSTKI; --"), {}, {}},
        {QStringLiteral("2"), QStringLiteral("_"), QStringLiteral("O"), {QStringLiteral("o'reilly")}},
        {{}, {}, {}, {QStringLiteral("ALFA"), QStringLiteral("o'reilly"), QStringLiteral("GAMMA")}},
    };
    for (const auto &p : przypadki) {
        baza.FiltrRegon = p.regon;
        baza.FiltrNazwa = p.nazwa;
        baza.FiltrSkrot = p.skrot;
        const Rezultat<> odczyt = baza.ZmianaFiltru();
        EXPECT_TRUE(odczyt) << qPrintable(odczyt.blad());
        // Both lists are sorted because only membership is checked here, not order.
        QStringList oczekiwane = p.wynik, jest = skroty(baza);
        oczekiwane.sort();
        jest.sort();
        EXPECT_EQ(jest, oczekiwane) << qPrintable(p.regon + p.nazwa + p.skrot);
    }
}

// Sortuj on the Regon column, descending, maps to the field umowa. UsunFiltr must clear all three
// filters with one query and keep the sort, so B (REGON 2) comes before A (REGON 1).
TEST_F(Swiadczeniodawcy, ClearingFiltersQueriesOnceAndKeepsTheOrder)
{
    dodaj(QStringLiteral("1"), QStringLiteral("A"), {QStringLiteral("Alfa")});
    dodaj(QStringLiteral("2"), QStringLiteral("B"), {QStringLiteral("Beta")});
    BazaSwiadczeniodawcow baza(*modul);
    ASSERT_TRUE(baza.Sortuj(SwiadczeniodawcyModel::Regon, true));
    EXPECT_EQ(baza.poleSortowania(), QStringLiteral("umowa"));
    EXPECT_TRUE(baza.malejaco());
    baza.FiltrRegon = QStringLiteral("1");
    baza.FiltrNazwa = QStringLiteral("x");
    baza.FiltrSkrot = QStringLiteral("y");
    const int przed = baza.LiczbaZapytan();
    ASSERT_TRUE(baza.UsunFiltr());
    EXPECT_EQ(baza.LiczbaZapytan(), przed + 1);
    EXPECT_TRUE(baza.FiltrRegon.isEmpty() && baza.FiltrNazwa.isEmpty() && baza.FiltrSkrot.isEmpty());
    EXPECT_EQ(skroty(baza), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(baza.poleSortowania(), QStringLiteral("umowa"));
    EXPECT_TRUE(baza.malejaco());
}

// A is stored with kod 100, the default mark. KomunikatDomyslny asks to pick another row both for
// the current default (row 0) and for no row (-1). It raises nothing for row 1, and the question
// for row 1 names B.
TEST_F(Swiadczeniodawcy, DefaultProviderIsExactlyOneRow)
{
    dodaj({}, QStringLiteral("A"), {QStringLiteral("Alfa")}, 100);
    dodaj({}, QStringLiteral("B"), {QStringLiteral("Beta")});
    BazaSwiadczeniodawcow baza(*modul);
    ASSERT_TRUE(baza.ZmianaFiltru());
    EXPECT_EQ(baza.KomunikatDomyslny(0), QStringLiteral("Wskaż świadczeniodawcę, który ma być domyślnym."));
    EXPECT_EQ(baza.KomunikatDomyslny(-1), QStringLiteral("Wskaż świadczeniodawcę, który ma być domyślnym."));
    EXPECT_TRUE(baza.KomunikatDomyslny(1).isEmpty());
    EXPECT_EQ(baza.PytanieDomyslny(1), QStringLiteral("Czy chcesz zmienić domyślnego świadczeniodawce na [B]?"));

    // After the change exactly one row carries kod 100, and the Domyslny column shows Tak for row
    // 1 only, so the model was refreshed.
    EXPECT_EQ(WartoscRezultatu(baza.UstawDomyslny(1)), QStringLiteral("Zmieniono domyślnego świadczeniodawcę."));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from DANE_JEDNOSTKI where kod = 100")).toInt(), 1);
    const QAbstractItemModel &m = baza.Model();
    EXPECT_EQ(m.index(0, SwiadczeniodawcyModel::Domyslny).data().toString(), QString());
    EXPECT_EQ(m.index(1, SwiadczeniodawcyModel::Domyslny).data().toString(), QStringLiteral("Tak"));
}

TEST_F(Swiadczeniodawcy, FailedDefaultChangeKeepsTheOldDefault)
{
    const int a = dodaj({}, QStringLiteral("A"), {QStringLiteral("Alfa")}, 100);
    dodaj({}, QStringLiteral("B"), {QStringLiteral("Beta")});
    BazaSwiadczeniodawcow baza(*modul);
    ASSERT_TRUE(baza.ZmianaFiltru());
    // Row B vanishes while the list still shows it, so making it the default fails. The message
    // starts with the fixed text and its reason, and A keeps kod 100, so the old default survives
    // the failure.
    jednaWartosc(QStringLiteral("delete from DANE_JEDNOSTKI where nazwa_skrot = 'B'"));
    const QString komunikat = Odmowa(baza.UstawDomyslny(1));
    EXPECT_TRUE(komunikat.startsWith(
        KomunikatZPowodem(QStringLiteral("Nie udało się zmienić domyślnego świadczeniodawcy."), QString())))
        << qPrintable(komunikat);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select kod from DANE_JEDNOSTKI where idj = ?"), {a}).toInt(), 100);
}

TEST_F(Swiadczeniodawcy, NameColumnJoinsNonEmptyLines)
{
    // Empty lines are skipped, and the rest are joined with " | ".
    dodaj({},
          QStringLiteral("A"),
          {QStringLiteral("L1"),
           {},
           QStringLiteral("L3"),
           {},
           QStringLiteral("L5"),
           QStringLiteral("L6"),
           QStringLiteral("L7")});
    BazaSwiadczeniodawcow baza(*modul);
    ASSERT_TRUE(baza.ZmianaFiltru());
    EXPECT_EQ(baza.Model().index(0, SwiadczeniodawcyModel::Nazwa).data().toString(),
              QStringLiteral("L1 | L3 | L5 | L6 | L7"));
    EXPECT_EQ(baza.Model().headerData(SwiadczeniodawcyModel::Nazwa, Qt::Horizontal).toString(),
              QStringLiteral("Nazwa świadczeniodawcy"));
}

TEST_F(Swiadczeniodawcy, EditingALineOnlyProviderStoresRtfAndTagFreeLines)
{
    // With kodnfz 0 and tagged lines but no RTF, the editor builds the stamp from the lines. The
    // first line is centred, and the tags become formatting (bold for <b>) and are removed from
    // the text.
    const int idj = dodaj(
        {}, QStringLiteral("A"), {QStringLiteral("<b>Przychodnia</b>"), QStringLiteral("ul. <i>Łąkowa</i> 1")}, 0, 0);
    SwiadczeniodawcaDodaj edytor(*modul);
    ASSERT_TRUE(WartoscRezultatu(edytor.Przygotuj(idj)));
    EXPECT_FALSE(edytor.Nowy);
    EXPECT_EQ(SwiadczeniodawcaDodaj::IndeksOddzialu(edytor.Dane.sw_drukuj_kodnfz), 0);
    const QTextBlock pierwszy = edytor.Pieczatka.begin();
    EXPECT_TRUE(pierwszy.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(pierwszy.text(), QStringLiteral("Przychodnia"));
    EXPECT_EQ(pierwszy.begin().fragment().charFormat().fontWeight(), QFont::Bold);

    // Saving writes the stamp as RTF, refills nazwa with the tag-free lines and empties the unused
    // entries. The test expects sw_drukuj_kodnfz to come back as 1, though 0 was stored.
    ASSERT_TRUE(Udany(edytor.Zapisz()));
    const Rezultat<std::optional<DaneSwiadczeniodawcy>> wczytany = JednostkiWBazie::Wczytaj(*modul, idj);
    ASSERT_TRUE(wczytany && wczytany->has_value());
    const DaneSwiadczeniodawcy &s = **wczytany;
    EXPECT_TRUE(s.DANE_SW_RTF.startsWith(QLatin1String("{\\rtf1")));
    EXPECT_EQ(s.nazwa[0], QStringLiteral("Przychodnia"));
    EXPECT_EQ(s.nazwa[1], QStringLiteral("ul. Łąkowa 1"));
    for (int i = 2; i < 7; ++i)
        EXPECT_TRUE(s.nazwa[i].isEmpty()) << i;
    EXPECT_EQ(s.sw_drukuj_kodnfz, 1);

    // Opened again, the stamp now comes from the RTF.
    ASSERT_TRUE(WartoscRezultatu(edytor.Przygotuj(idj)));
    // The reloaded stamp gives back exactly the stored RTF.
    EXPECT_EQ(TekstPieczatki::PobierzRTF(edytor.Pieczatka), s.DANE_SW_RTF);
}

TEST_F(Swiadczeniodawcy, SaveKeepsOrSetsTheDefaultMarkAndChecksTheRegon)
{
    const int domyslny = dodaj({}, QStringLiteral("A"), {QStringLiteral("Alfa")}, 100);
    SwiadczeniodawcaDodaj edytor(*modul);
    QString komunikat;

    // A REGON that RegonBledny rejects stops the save with a message and leaves the stored umowa
    // as it was. The corrected REGON saves and keeps the default mark, kod 100.
    ASSERT_TRUE(WartoscRezultatu(edytor.Przygotuj(domyslny)));
    edytor.Dane.umowa = QStringLiteral("123456786");
    EXPECT_TRUE(SwiadczeniodawcaDodaj::RegonBledny(edytor.Dane.umowa));
    komunikat = Odmowa(edytor.Zapisz());
    EXPECT_EQ(komunikat, QStringLiteral("Wypełnij poprawnie pole REGON!"));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select umowa from DANE_JEDNOSTKI where idj = ?"), {domyslny}).toString(),
              QString());
    edytor.Dane.umowa = QStringLiteral("123456785");
    EXPECT_FALSE(SwiadczeniodawcaDodaj::RegonBledny(edytor.Dane.umowa));
    ASSERT_TRUE(Udany(edytor.Zapisz()));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select kod from DANE_JEDNOSTKI where idj = ?"), {domyslny}).toInt(), 100);

    // A new provider starts with a REGON that RegonBledny accepts. A shortcut containing quotes is
    // stored as given, and the new row gets kod 0 rather than the default mark.
    ASSERT_TRUE(WartoscRezultatu(edytor.Przygotuj(-1)));
    EXPECT_FALSE(SwiadczeniodawcaDodaj::RegonBledny(edytor.Dane.umowa));
    edytor.Dane.nazwa_skrot = QStringLiteral("Nowy 'x'");
    ASSERT_TRUE(Udany(edytor.Zapisz()));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select kod from DANE_JEDNOSTKI where nazwa_skrot = ?"),
                           {QStringLiteral("Nowy 'x'")})
                  .toInt(),
              0);
}

// The module here is built from gKonfiguracja.Ustawienia alone, outside the test database.
// Przygotuj for a new provider succeeds, but Zapisz fails, and its message starts with the fixed
// text joined to a reason.
TEST(SwiadczeniodawcyBezBazy, FailedSaveReportsTheReason)
{
    TDataModuleFak modul{gKonfiguracja.Ustawienia};
    SwiadczeniodawcaDodaj edytor(modul);
    ASSERT_TRUE(WartoscRezultatu(edytor.Przygotuj(-1)));
    QString komunikat = Odmowa(edytor.Zapisz());
    EXPECT_TRUE(komunikat.startsWith(
        KomunikatZPowodem(QStringLiteral("Nie udało się zapisać danych świadczeniodawcy."), QString())))
        << qPrintable(komunikat);
}
