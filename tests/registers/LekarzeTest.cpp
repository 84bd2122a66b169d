/*
 * Exercises the doctor register, the doctor editor and the own-drug editor against the test
 * database of the BazaTestowa fixture, plus one test on a fake data module whose saves fail.
 * Doctors are inserted through LekarzeWBazie and read back through BazaLekarzy, whose model
 * QAbstractItemModelTester checks on every filter change, sort and delete. The editors are driven
 * in Przygotuj-then-Zapisz order: Przygotuj(-1) starts a new record and Przygotuj(id) loads one.
 * Results are checked through editor state and through raw SQL via jednaWartosc.
 */
#include "data/Globals.h"
#include "data/JednostkiWBazie.h"
#include "data/KomunikatBazy.h"
#include "data/LekarzeWBazie.h"
#include "data/LekiWlasneWBazie.h"
#include "registers/BazaLekarzy.h"
#include "registers/LekDodaj.h"
#include "registers/LekarzDodaj.h"
#include "support/BazaTestowa.h"
#include "support/RezultatTestu.h"

#include <QAbstractItemModelTester>

namespace {

// Fixture adding insert and read-back helpers on top of BazaTestowa, which supplies modul and
// jednaWartosc.
class Lekarze : public BazaTestowa
{
protected:
    // Stores PESEL in kodLekarza, PWZ in numer_umowy and the provider in domyslnySwiad. A failed
    // insert is reported but does not stop the test. The returned idl is whatever Dodaj left in
    // the record.
    int dodaj(const QString &pesel, const QString &nazwa, const QString &pwz, const QString &swiad)
    {
        DaneLekarza l;
        l.kodLekarza = pesel;
        l.nazwa1 = nazwa;
        l.numer_umowy = pwz;
        l.domyslnySwiad = swiad;
        const Rezultat<> zapisano = LekarzeWBazie::Dodaj(*modul, l);
        EXPECT_TRUE(zapisano) << qPrintable(zapisano.blad());
        return l.idl;
    }

    // Reads nazwa1 row by row in model order, so comparisons cover both filtering and ordering.
    static QStringList nazwy(BazaLekarzy &baza)
    {
        QStringList wynik;
        for (int i = 0; i < baza.Model().rowCount(); ++i)
            wynik << baza.Model().wiersz(i).nazwa1;
        return wynik;
    }
};

} // namespace

TEST_F(Lekarze, FiltersMatchPrefixesAndNameSubstring)
{
    dodaj(QStringLiteral("75010112345"),
          QStringLiteral("Anna Kowalska"),
          QStringLiteral("1234567"),
          QStringLiteral("ALFA"));
    dodaj(
        QStringLiteral("80010112345"), QStringLiteral("Jan Nowak"), QStringLiteral("2234567"), QStringLiteral("BETA"));
    // Polish letters and apostrophes check that filters handle non-ASCII text and quote
    // characters.
    dodaj(QStringLiteral("77010112345"),
          QStringLiteral("Ewa Żółska-O'Brien"),
          QStringLiteral("1299999"),
          QStringLiteral("ALFA'2"));
    BazaLekarzy baza(*modul);
    // Fatal mode fails the test at once if any later model reset breaks model consistency.
    QAbstractItemModelTester tester(&baza.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // An empty filter adds no condition. Number and PESEL match as prefixes ("7" picks 75… and 77…
    // but not 80…). Name matches a substring case-insensitively even for Polish letters ("ŻÓŁ"
    // finds "Żółska"). "alfa'" picks only ALFA'2, ignoring case. "%a%" still returns all three
    // names, none of which contains a percent sign. Expected lists follow ascending nazwa1, not
    // insertion order.
    const struct {
        QString numer, swiad, pesel, nazwa;
        QStringList wynik;
    } przypadki[] = {
        {{}, {}, QStringLiteral("7"), {}, {QStringLiteral("Anna Kowalska"), QStringLiteral("Ewa Żółska-O'Brien")}},
        {{}, {}, {}, QStringLiteral("ska"), {QStringLiteral("Anna Kowalska"), QStringLiteral("Ewa Żółska-O'Brien")}},
        {{}, {}, {}, QStringLiteral("ŻÓŁ"), {QStringLiteral("Ewa Żółska-O'Brien")}},
        {QStringLiteral("12"), {}, {}, {}, {QStringLiteral("Anna Kowalska"), QStringLiteral("Ewa Żółska-O'Brien")}},
        {{}, QStringLiteral("alfa'"), {}, {}, {QStringLiteral("Ewa Żółska-O'Brien")}},
        {QStringLiteral("1"),
         QStringLiteral("ALFA"),
         QStringLiteral("75"),
         QStringLiteral("ska"),
         {QStringLiteral("Anna Kowalska")}},
        {{},
         {},
         {},
         QStringLiteral("%a%"),
         {QStringLiteral("Anna Kowalska"), QStringLiteral("Ewa Żółska-O'Brien"), QStringLiteral("Jan Nowak")}},
    };
    for (const auto &p : przypadki) {
        baza.FiltrNumer = p.numer;
        baza.FiltrSwiadczeniodawca = p.swiad;
        baza.FiltrPesel = p.pesel;
        baza.FiltrNazwa = p.nazwa;
        // Applies the four filter fields set above; a failed query prints its message.
        const Rezultat<> odczyt = baza.ZmianaFiltru();
        EXPECT_TRUE(odczyt) << qPrintable(odczyt.blad());
        // The concatenated filters identify the failing case.
        EXPECT_EQ(nazwy(baza), p.wynik) << qPrintable(p.numer + p.swiad + p.pesel + p.nazwa);
    }
    // The PESEL column sorts by the kodLekarza field, and true requests descending order.
    ASSERT_TRUE(baza.Sortuj(LekarzeModel::Pesel, true));
    EXPECT_EQ(baza.poleSortowania(), QStringLiteral("kodLekarza"));
    EXPECT_TRUE(baza.malejaco());
    // Clearing filters keeps the sort, so the rows come back by descending PESEL: 80…, 77…, 75….
    ASSERT_TRUE(baza.UsunFiltr());
    EXPECT_EQ(nazwy(baza),
              (QStringList{
                  QStringLiteral("Jan Nowak"), QStringLiteral("Ewa Żółska-O'Brien"), QStringLiteral("Anna Kowalska")}));
    // After the sort, row 0 is Jan Nowak. Index 5 is out of range and fails without changing the
    // row count.
    ASSERT_TRUE(Udany(baza.Usun(0)));
    EXPECT_EQ(baza.Model().rowCount(), 2);
    EXPECT_FALSE(baza.Usun(5));
    EXPECT_EQ(baza.Model().rowCount(), 2);
}

TEST_F(Lekarze, EditorPresetsLoadAndSave)
{
    LekarzDodaj edytor(*modul);
    edytor.WyczyscDane();
    // For a new record with the flag true, the name is preset to a single space and focus goes to
    // PESEL.
    ASSERT_TRUE(WartoscRezultatu(edytor.Przygotuj(-1, true)));
    EXPECT_EQ(edytor.Dane.nazwa1, QStringLiteral(" "));
    EXPECT_EQ(edytor.Tytul(), QStringLiteral("Nowy lekarz"));
    EXPECT_TRUE(edytor.FokusNaPesel());

    edytor.Imiona = QStringLiteral("Anna Maria");
    edytor.Nazwisko = QStringLiteral("Kowalska");
    edytor.Pesel = QStringLiteral("75010112345");
    edytor.NumerPWZ = QStringLiteral("1234567");
    // With the flag false, Dane is built from the separate fields: first names and surname joined
    // by a space, PESEL into kodLekarza, PWZ into numer_umowy.
    ASSERT_TRUE(WartoscRezultatu(edytor.Przygotuj(-1, false)));
    EXPECT_EQ(edytor.Dane.nazwa1, QStringLiteral("Anna Maria Kowalska"));
    EXPECT_EQ(edytor.Dane.kodLekarza, QStringLiteral("75010112345"));
    EXPECT_EQ(edytor.Dane.numer_umowy, QStringLiteral("1234567"));
    EXPECT_FALSE(edytor.UkryjSwiadczeniodawce);
    // Fields set directly on Dane after Przygotuj are saved as given. The quotes in nazwa2 check
    // that the text reaches SQL intact.
    edytor.Dane.lek_drukuj_zakres = 2;
    edytor.Dane.nazwa2 = QStringLiteral("chirurg 'dziecięcy'");
    ASSERT_TRUE(Udany(edytor.Zapisz()));
    // Zapisz fills idl with the new row's id, used to reload it.
    const int idl = edytor.Dane.idl;

    edytor.WyczyscDane();
    // Loading an existing id switches the title and moves focus off PESEL.
    ASSERT_TRUE(WartoscRezultatu(edytor.Przygotuj(idl, true)));
    EXPECT_EQ(edytor.Tytul(), QStringLiteral("Edycja lekarza"));
    EXPECT_EQ(edytor.Dane.nazwa2, QStringLiteral("chirurg 'dziecięcy'"));
    EXPECT_EQ(edytor.Dane.lek_drukuj_zakres, 2);
    EXPECT_FALSE(edytor.FokusNaPesel());
    edytor.Dane.lek_telefon = QStringLiteral("123");
    ASSERT_TRUE(Udany(edytor.Zapisz()));
    // A count of 1 shows that saving a loaded record updated its row instead of inserting another.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from LEKARZE")).toInt(), 1);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select lek_telefon from LEKARZE where idl = ?"), {idl}).toString(),
              QStringLiteral("123"));
    // An id with no row makes Przygotuj fail.
    EXPECT_FALSE(WartoscRezultatu(edytor.Przygotuj(idl + 100, true)));
}

TEST_F(Lekarze, EmptySaveStoresEmptyTextsAndProviderListIsFresh)
{
    LekarzDodaj edytor(*modul);
    edytor.WyczyscDane();
    ASSERT_TRUE(WartoscRezultatu(edytor.Przygotuj(-1, false)));
    // Clearing the name overrides the preset from Przygotuj. The expected "//0" also shows that
    // none of the three columns is NULL, since || with NULL yields NULL.
    edytor.Dane.nazwa1.clear();
    ASSERT_TRUE(Udany(edytor.Zapisz()));
    EXPECT_EQ(
        jednaWartosc(QStringLiteral("select nazwa1 || '/' || kodLekarza || '/' || lek_drukuj_zakres from LEKARZE"))
            .toString(),
        QStringLiteral("//0"));

    // The provider list is empty at first, then includes the unit added afterwards through
    // JednostkiWBazie.
    EXPECT_TRUE(WartoscRezultatu(edytor.ListaSwiadczeniodawcow()).isEmpty());
    DaneSwiadczeniodawcy s;
    s.nazwa_skrot = QStringLiteral("Poradnia Ł");
    ASSERT_TRUE(JednostkiWBazie::Dodaj(*modul, s));
    EXPECT_EQ(WartoscRezultatu(edytor.ListaSwiadczeniodawcow()), QStringList{QStringLiteral("Poradnia Ł")});
}

TEST_F(Lekarze, NewDrugTemplateHasTheDefaults)
{
    Konfiguracja ustawienia;
    // DomyslnyJM from the passed configuration becomes the unit of a new drug. Refund defaults to
    // 100% and quantity to 1.
    ustawienia.Ustawienia.DomyslnyJM = QStringLiteral("szt.");
    LekDodaj edytor(*modul, ustawienia);
    ASSERT_TRUE(WartoscRezultatu(edytor.Przygotuj(-1)));
    EXPECT_EQ(edytor.Tytul(), QStringLiteral("Nowy lek"));
    EXPECT_EQ(edytor.Dane.odplatnosc, QStringLiteral("100%"));
    EXPECT_EQ(edytor.Dane.Ilosc, QStringLiteral("1"));
    EXPECT_EQ(edytor.Dane.JednostkaMiary, QStringLiteral("szt."));
    // Saving without a drug name is refused with a message naming the field, and Zapisano stays
    // false.
    QString komunikat = Odmowa(edytor.Zapisz());
    EXPECT_EQ(komunikat, QStringLiteral("Wypełnij pole [Nazwa leku]"));
    EXPECT_FALSE(edytor.Zapisano);
}

TEST_F(Lekarze, ReadyDrugMadeARecipeEmptiesItsFieldsAndKeepsTheEan)
{
    const Konfiguracja ustawienia;
    LekDodaj edytor(*modul, ustawienia);
    ASSERT_TRUE(WartoscRezultatu(edytor.Przygotuj(-1)));
    edytor.Dane.nazwa = QStringLiteral("Lek 'A'");
    edytor.Dane.grupa = QStringLiteral("Nadciśnienie");
    edytor.Dane.Dawakowanie = QStringLiteral("1x1");
    edytor.Dane.Postac = QStringLiteral("tabl.");
    edytor.Dane.Dawka = QStringLiteral("5 mg");
    edytor.Dane.IloscWOpakowaniu = QStringLiteral("30 szt.");
    edytor.Dane.Ilosc = QStringLiteral("2");
    edytor.Dane.ean = QStringLiteral("5900000000001");
    edytor.Uwagi = QStringLiteral("uwagi");
    ASSERT_TRUE(Udany(edytor.Zapisz()));
    ASSERT_TRUE(edytor.Zapisano);
    // IdLeku holds the id of the inserted drug.
    const int idbl = edytor.IdLeku;

    ASSERT_TRUE(WartoscRezultatu(edytor.Przygotuj(idbl)));
    EXPECT_EQ(edytor.Tytul(), QStringLiteral("Edycja leku"));
    EXPECT_EQ(edytor.Uwagi, QStringLiteral("uwagi"));
    // Zapisano is false again after a fresh Przygotuj.
    EXPECT_FALSE(edytor.Zapisano);
    // On a recipe save, dosage, form, strength, pack size and unit are emptied and quantity
    // returns to 1. Receptura is stored in Tresc. The ean set here is not written, so the stored
    // code stays unchanged.
    edytor.Dane.receptura = true;
    edytor.Dane.ean = QStringLiteral("ignored");
    edytor.Receptura = QStringLiteral("Rp. Hydrocortisoni 1,0");
    ASSERT_TRUE(Udany(edytor.Zapisz()));
    EXPECT_EQ(edytor.IdLeku, idbl);

    // Read straight from the database, bypassing the editor.
    const Rezultat<std::optional<SzablonLeku>> wczytany = LekiWlasneWBazie::Wczytaj(*modul, idbl);
    ASSERT_TRUE(wczytany && wczytany->has_value());
    const SzablonLeku &lek = **wczytany;
    EXPECT_TRUE(lek.receptura);
    EXPECT_EQ(
        QStringList({lek.Dawakowanie, lek.Postac, lek.Dawka, lek.IloscWOpakowaniu, lek.JednostkaMiary}).join(QString()),
        QString());
    EXPECT_EQ(lek.Ilosc, QStringLiteral("1"));
    EXPECT_EQ(lek.Tresc, QStringLiteral("Rp. Hydrocortisoni 1,0"));
    EXPECT_EQ(lek.ean, QStringLiteral("5900000000001"));

    // On reload, Receptura is filled from Tresc and Uwagi comes back empty after the recipe save.
    ASSERT_TRUE(WartoscRezultatu(edytor.Przygotuj(idbl)));
    EXPECT_EQ(edytor.Receptura, QStringLiteral("Rp. Hydrocortisoni 1,0"));
    EXPECT_TRUE(edytor.Uwagi.isEmpty());
    // ListaGrup returns the single group saved earlier.
    EXPECT_EQ(WartoscRezultatu(edytor.ListaGrup()), QStringList{QStringLiteral("Nadciśnienie")});
}

TEST_F(Lekarze, StoredRefundLevelsOpenAsAnItem)
{
    // Levels written straight to the table are normalised on load. Empty, blank and unlisted
    // values such as 75% become 100%, "r" becomes "R", and 30% stays. Saving then writes the shown
    // value back.
    const struct {
        QString zapisana, pokazana;
    } przypadki[] = {
        {QString(), QStringLiteral("100%")},
        {QStringLiteral("75%"), QStringLiteral("100%")},
        {QStringLiteral("  "), QStringLiteral("100%")},
        {QStringLiteral("r"), QStringLiteral("R")},
        {QStringLiteral("30%"), QStringLiteral("30%")},
    };
    for (const auto &p : przypadki) {
        jednaWartosc(QStringLiteral("insert into D_LEKI_BAZA (nazwa, odplatnosc, receptura) values ('x', ?, 0)"),
                     {p.zapisana});
        // max(idbl) selects the row just inserted.
        const int idbl = jednaWartosc(QStringLiteral("select max(idbl) from D_LEKI_BAZA")).toInt();
        const Konfiguracja ustawienia;
        LekDodaj edytor(*modul, ustawienia);
        ASSERT_TRUE(WartoscRezultatu(edytor.Przygotuj(idbl)));
        EXPECT_EQ(edytor.Dane.odplatnosc, p.pokazana) << qPrintable(p.zapisana);
        ASSERT_TRUE(Udany(edytor.Zapisz()));
        EXPECT_EQ(jednaWartosc(QStringLiteral("select odplatnosc from D_LEKI_BAZA where idbl = ?"), {idbl}).toString(),
                  p.pokazana);
    }
}

TEST_F(Lekarze, CopyFromTheRegisterMapsTheRefundLevel)
{
    const struct {
        QString poziom, odplatnosc;
    } przypadki[] = {
        {QStringLiteral("bezpłatny"), QStringLiteral("B")},
        {QStringLiteral("ryczałt"), QStringLiteral("R")},
        {QStringLiteral("30%"), QStringLiteral("30%")},
        {QStringLiteral("50%"), QStringLiteral("50%")},
        {QStringLiteral("B"), QStringLiteral("100%")},
        {QString(), QStringLiteral("100%")},
    };
    const Konfiguracja ustawienia;
    LekDodaj edytor(*modul, ustawienia);
    // One editor is reused, and each Przepisz overwrites odplatnosc. "bezpłatny" maps to B and
    // "ryczałt" to R, and percentages are kept. Anything else, including "B" itself and an empty
    // level, becomes 100%.
    for (const auto &p : przypadki) {
        edytor.Przepisz(QStringLiteral("Apap"),
                        QStringLiteral("tabl."),
                        QStringLiteral("500 mg"),
                        QStringLiteral("10 szt."),
                        QStringLiteral("590"),
                        p.poziom);
        EXPECT_EQ(edytor.Dane.odplatnosc, p.odplatnosc) << qPrintable(p.poziom);
    }
    // A copy counts as a new record, and the fourth argument becomes the pack size.
    EXPECT_EQ(edytor.Tytul(), QStringLiteral("Przepisanie leku do własnej bazy"));
    EXPECT_TRUE(edytor.Nowy);
    EXPECT_EQ(edytor.Dane.IloscWOpakowaniu, QStringLiteral("10 szt."));
}

TEST(LekarzeBezBazy, FailedSavesReportTheReason)
{
    // Built from global settings without the fixture. Both saves are expected to fail against it.
    TDataModuleFak modul{gKonfiguracja.Ustawienia};
    LekarzDodaj lekarz(modul);
    ASSERT_TRUE(WartoscRezultatu(lekarz.Przygotuj(-1, true)));
    QString komunikat = Odmowa(lekarz.Zapisz());
    // Only the prefix is compared, because the reason appended after it varies.
    EXPECT_TRUE(
        komunikat.startsWith(KomunikatZPowodem(QStringLiteral("Nie udało się zapisać danych lekarza."), QString())))
        << qPrintable(komunikat);
    const Konfiguracja ustawienia;
    LekDodaj lek(modul, ustawienia);
    ASSERT_TRUE(WartoscRezultatu(lek.Przygotuj(-1)));
    // A name is set so the save passes validation and fails only at the database.
    lek.Dane.nazwa = QStringLiteral("x");
    komunikat = Odmowa(lek.Zapisz());
    EXPECT_FALSE(lek.Zapisano);
    EXPECT_TRUE(komunikat.startsWith(
        KomunikatZPowodem(QStringLiteral("Nie udało się zapisać leku w bazie własnej."), QString())))
        << qPrintable(komunikat);
}
