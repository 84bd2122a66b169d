/*
 * Checks the run that lays stored prescription-blank sets out on a TFormPrzelew, shows them in a
 * preview and keeps each set's printed mark and take in ZESTAWY_RECEPT in step with what reached
 * the printer. The fixture swaps in a fake printer backend, fixes the screen DPI and replaces the
 * static preview hook, so a test decides what the "user" does in the preview. Tests store sets
 * with Zapisz, call DrukujZestawy, then check the collected messages, pages rendered back from PDF
 * (barcodes read with Zbar), the fake's jobs and the rows. Several tests open a second connection
 * or module on the same file `plik` to act as another program between the preview, the print and
 * the confirmation.
 */
#include "blanks/DrukZestawow.h"
#include "RysunekBlankietu.h"
#include "WydrukDoPliku.h"
#include "blanks/DrukRecept.h"
#include "blanks/OpcjeDrukuBlankietow.h"
#include "blanks/ReceptyZakres.h"
#include "blanks/TFormPrzelew.h"
#include "common/ZPowodem.h"
#include "data/Globals.h"
#include "data/NumeryRecept.h"
#include "data/Polaczenie.h"
#include "fakes/DrukarkiFake.h"
#include "platform/DrukDoPliku.h"
#include "printouts/PodgladStron.h"
#include "printouts/Rendery.h"
#include "support/BazaTestowa.h"
#include "support/RezultatTestu.h"
#include "support/ZachowanaWartosc.h"
#include "support/ZapisTestowy.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

// Builds the blank number for a serial. The serial is zero-padded to four digits and placed
// between a fixed prefix and suffix, and the whole string goes through NumerZCyfraKontrolna; for
// example, 10 becomes "0010" in the middle. rightJustified does not truncate here, so a serial
// above 9999 would make a longer string; the tests stay far below that.
QString Numer(int seria)
{
    return NumerZCyfraKontrolna(QStringLiteral("0712345600000000")
                                + QString::number(seria).rightJustified(4, QLatin1Char('0')) + QStringLiteral("80"));
}

// The fixture for the print-run tests. `druk` is built from `ustawienia.Recepta` and `opcje`, and
// tests change both after construction and expect the runs to see the changes. The static hooks
// installed in SetUp capture `this` and are cleared in TearDown.
class DrukZestawowTest : public BazaTestowa
{
protected:
    void SetUp() override
    {
        BazaTestowa::SetUp();
        // The fake is kept so tests can count its `zadania` and switch `odrzucaj` to make it
        // refuse a job.
        fake = &DrukarkiFake::Zainstaluj();
        // A fixed 96 DPI keeps the layout independent of the machine's screen; `dpiEkranu` puts
        // the previous hook back when the fixture ends.
        TFormPrzelew::DpiEkranu = [] { return 96.0; };
        ustawienia.Recepta.Skala = 100;
        // With 0 here, each blank takes its own page: in the first test, 5 numbers give 5 blank
        // pages before the receipts.
        ustawienia.Recepta.ReceptyLiczba = 0;
        ustawienia.Recepta.ReceptyStos = 0;
        // Messages are collected instead of shown, so tests can compare the exact list, including
        // its count.
        druk.Komunikat = [this](const QString &t) { komunikaty << t; };
        // This stands in for the user's preview. It counts calls so a test can prove the run
        // stopped before the preview. When `pdf` is set, it writes the form to that file through
        // the fake. Its return value becomes the run's answer to whether the sets printed, and
        // DrukujZestawy returns false when it is false.
        TFormPrzelew::Podglad = [this](TFormPrzelew &f) {
            ++podglady;
            if (!pdf.isEmpty()) {
                EXPECT_TRUE(WydrukDoPliku(f, *fake, pdf));
            }
            return wydrukowano;
        };
    }
    void TearDown() override
    {
        // Podglad is a static of TFormPrzelew and the lambda captures this fixture. Leaving it set
        // would let a later test call into a destroyed object, so it is cleared before the base
        // teardown.
        TFormPrzelew::Podglad = nullptr;
        DrukarkiBackend::Ustaw(nullptr);
        BazaTestowa::TearDown();
    }

    // A stored coded set of the given serials, listed number by number.
    WierszZestawu Zapisz(int od, int ile, const QString &lekarz, const QString &regon = QString(), bool wydruk = false)
    {
        _DaneRecepty z;
        z.lek_nazwa = lekarz;
        z.sw_nazwa = QStringLiteral("Przychodnia");
        z.sw_regon = regon;
        // Serials od to od+ile-1 each get their own number. `ile` must be at least 1, because
        // first() and last() below need a non-empty list.
        for (int i = 0; i < ile; ++i)
            z.recepty_lista << Numer(od + i);
        z.recepty_start = z.recepty_lista.first();
        z.recepty_end = z.recepty_lista.last();
        // The save fills `z.idz`, which the returned row uses; a failed save is reported here and
        // the row then carries whatever idz the struct had.
        EXPECT_TRUE(Udany(modul->ZapiszZestawRecept(-1, z, false, true, true, true)));
        // `wydruk` only marks the list row as printed; the stored set stays unprinted. This is how
        // tests build a row the list shows as printed.
        return {z.idz, lekarz, z.sw_nazwa, wydruk};
    }

    Konfiguracja ustawienia;
    // TypoweOpcje gives non-zero blank sizes; the zero-size test starts each case from these
    // again.
    OpcjeDrukuBlankietow opcje = RysunekBlankietu::TypoweOpcje();
    // This must be declared after `ustawienia` and `opcje`, since members are built in declaration
    // order and `druk` is built from both.
    DrukZestawow druk{ustawienia.Recepta, opcje};
    TFormPrzelew przelew;
    QStringList komunikaty;
    int podglady = 0;
    DrukarkiFake *fake = nullptr;
    // This is the preview's answer when a test keeps the default hook; tests set it to false to
    // make the run report that nothing printed.
    bool wydrukowano = true;
    // When this is empty, the default hook writes no file.
    QString pdf;
    // The hook's own value comes back whatever the test does.
    TestSupport::ZachowanaWartosc<std::function<double()>> dpiEkranu{TFormPrzelew::DpiEkranu};
};

} // namespace

// Two sets with 3 and 2 numbers give 5 blank pages, and the final `true` adds one receipt per set
// after all the blanks: 5 + 2 = 7 pages.
TEST_F(DrukZestawowTest, RunToPdfPrintsNumbersInOrderAndReceipts)
{
    QTemporaryDir katalog;
    pdf = katalog.filePath(QStringLiteral("run.pdf"));
    const QList<WierszZestawu> wiersze = {Zapisz(10, 3, QStringLiteral("Anna Nowak")),
                                          Zapisz(50, 2, QStringLiteral("Jan Lis"))};
    ASSERT_TRUE(druk.DrukujZestawy(*modul, przelew, wiersze, true));
    // The messages are joined into the failure text, so a broken run shows what it said.
    EXPECT_TRUE(komunikaty.isEmpty()) << qPrintable(komunikaty.join('|'));
    ASSERT_EQ(Rendery::LiczbaStron(pdf), 7);
    const QList<int> serie = {10, 11, 12, 50, 51};
    // Each page is rendered at 150 DPI and must carry exactly one barcode, the numbers running in
    // set order and then serial order.
    for (int s = 0; s < serie.size(); ++s)
        EXPECT_EQ(Rendery::Zbar(Rendery::StronaPdf(pdf, 150, s + 1)), QStringList{Numer(serie.at(s))}) << s;

    // The PDF text is split on form feeds, one piece per page. value(5) is the sixth page, the
    // first set's receipt; value() gives an empty string if the page is missing, so the checks
    // fail instead of crashing.
    const QString pokwitowanie = Rendery::TekstPdf(pdf).split(QLatin1Char('\f')).value(5);
    EXPECT_TRUE(pokwitowanie.contains(QStringLiteral("Pokwitowanie odbioru recept")));
    EXPECT_TRUE(pokwitowanie.contains(QStringLiteral("Anna Nowak")));
    EXPECT_TRUE(pokwitowanie.contains(Numer(10)));
    EXPECT_TRUE(pokwitowanie.contains(Numer(12)));
    // The regex allows any whitespace between the label and the count of 3 numbers in the first
    // set.
    EXPECT_TRUE(pokwitowanie.contains(QRegularExpression(QStringLiteral("Liczba recept:\\s+3"))));
    EXPECT_TRUE(Rendery::TekstPdf(pdf).split(QLatin1Char('\f')).value(6).contains(Numer(51)));
}

// With ReceptyLiczba at 1, the three blanks share one page. That page is repainted onto a PDF at
// 150 DPI, rendered at 300 DPI, and cut into thirds, and each third must still read as its own
// number.
TEST_F(DrukZestawowTest, PagesPaintedAtAnotherResolutionKeepTheirLayout)
{
    // This is set before the run, because the run copies the settings into the form.
    ustawienia.Recepta.ReceptyLiczba = 1;
    ASSERT_TRUE(druk.DrukujZestawy(*modul, przelew, {Zapisz(10, 3, QStringLiteral("Anna Nowak"))}, false));
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("150.pdf"));
    {
        QPdfWriter pdf(plik);
        pdf.setResolution(150);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        QPainter p(&pdf);
        // The target rectangle comes from the form's own page layout at 150 DPI, so the page is
        // drawn to fill the landscape A4 sheet with no margins.
        przelew.RysujStrone(p, 1, QRectF(QPointF(), przelew.UkladStrony.fullRectPixels(150).size()));
    }
    const QImage strona = Rendery::StronaPdf(plik, 300);
    // Integer division leaves up to two columns at the right edge outside every slot.
    const int trzecia = strona.width() / 3;
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(Rendery::Zbar(strona.copy(s * trzecia, 0, trzecia, strona.height())), QStringList{Numer(10 + s)})
            << "slot " << s;
}

TEST_F(DrukZestawowTest, BadInputEndsTheRunBeforeThePreview)
{
    const WierszZestawu dobry = Zapisz(10, 2, QStringLiteral("Anna Nowak"));
    const WierszZestawu wydrukowany = Zapisz(20, 2, QStringLiteral("Ewa Kot"), QString(), true);
    const WierszZestawu regon14 = Zapisz(30, 2, QStringLiteral("Jan Lis"), QStringLiteral("12345678500010"));
    const WierszZestawu zly = Zapisz(40, 2, QStringLiteral("Olga Wik"), QStringLiteral("123456786"));
    // This row points at an idz no test stores, so loading it fails.
    const WierszZestawu brak{9999, QStringLiteral("Nikt"), QStringLiteral("Nigdzie"), false};
    // Each case must end with exactly its one message and no preview. A bad row after a good one,
    // or before it, still stops the whole run, so every row is checked before the preview.
    const struct {
        QList<WierszZestawu> wiersze;
        QString komunikat;
    } przypadki[] = {
        {{}, QStringLiteral("Brak recept do wydruku")},
        {{wydrukowany}, QStringLiteral("Brak recept do wydruku")},
        {{dobry, brak},
         QStringLiteral("Nie można wczytać zestawu z bazy danych: [Nikt Nigdzie]\n\n"
                        "Zestaw recept został usunięty z bazy danych.")},
        {{dobry, regon14}, QStringLiteral("Błędny numer REGON z zestawie: [Jan Lis Przychodnia]")},
        {{zly, dobry}, QStringLiteral("Błędny numer REGON z zestawie: [Olga Wik Przychodnia]")},
    };
    // `podglady` is never reset, so the zero check after each case also covers all earlier cases.
    for (const auto &p : przypadki) {
        komunikaty.clear();
        EXPECT_FALSE(druk.DrukujZestawy(*modul, przelew, p.wiersze, false));
        EXPECT_EQ(komunikaty, QStringList{p.komunikat});
        EXPECT_EQ(podglady, 0);
    }
}

// The set editor lets through exactly the REGONs the print run takes: nine digits with their
// check digit, or none.
TEST_F(DrukZestawowTest, SetEditorAndPrintRunTakeTheSameRegons)
{
    // An empty value and two nine-digit values are accepted; a wrong last digit, eight digits,
    // fourteen digits and a letter are rejected.
    const struct {
        const char *regon;
        bool przyjety;
    } przypadki[] = {
        {"", true},
        {"123456785", true},
        {"012345675", true},
        {"123456786", false},
        {"12345678", false},
        {"12345678500010", false},
        {"12345678500011", false},
        {"12345678a", false},
    };
    const QString bladEdytora = QStringLiteral("Wypełnij poprawnie pole REGON!");
    // Each case moves 10 serials on, so the numbers it stores differ from those of sets stored by
    // earlier cases.
    int seria = 100;
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.regon);
        const QString regon = QString::fromLatin1(p.regon);
        // A fresh editor per case keeps one case's fields from reaching the next.
        ReceptyZakres edytor(*modul);
        _DaneRecepty z;
        z.recepty_zakres = true;
        edytor.WczytajZestaw(z, ZapisBezBazy<_DaneRecepty>());
        edytor.Pola.sw_regon = regon;
        edytor.Pola.numerOd = Numer(seria);
        edytor.Pola.numerDo = Numer(seria + 1);
        QString komunikat, fokus;
        int liczba = 0;
        const bool sprawdzony = edytor.Sprawdz(komunikat, fokus, liczba);
        // Only the REGON message counts as rejection, since the editor may complain about other
        // fields. That is why `sprawdzony` is only required to be true for accepted values.
        EXPECT_EQ(!komunikat.startsWith(bladEdytora), p.przyjety) << qPrintable(komunikat);
        if (p.przyjety) {
            EXPECT_TRUE(sprawdzony) << qPrintable(komunikat);
        }

        komunikaty.clear();
        // The same REGON goes through a stored set and a run: the run must succeed exactly when
        // the editor accepted it.
        const bool wydrukowany =
            druk.DrukujZestawy(*modul, przelew, {Zapisz(seria, 2, QStringLiteral("Jan Lis"), regon)}, false);
        EXPECT_EQ(wydrukowany, p.przyjety) << qPrintable(komunikaty.join(u'|'));
        // The run's REGON message must appear exactly for the rejected values.
        EXPECT_EQ(komunikaty.contains(QStringLiteral("Błędny numer REGON z zestawie: [Jan Lis Przychodnia]")),
                  !p.przyjety)
            << qPrintable(komunikaty.join(u'|'));
        seria += 10;
    }
}

TEST_F(DrukZestawowTest, PrintedSetsAreSkippedWithTheirMessage)
{
    // The first row is marked printed only in the list; the second row has a valid REGON.
    const QList<WierszZestawu> wiersze = {Zapisz(20, 2, QStringLiteral("Ewa Kot"), QString(), true),
                                          Zapisz(10, 2, QStringLiteral("Anna Nowak"), QStringLiteral("123456785"))};
    // A preview answer of false makes the run return false, which separates the result from the
    // skip message.
    wydrukowano = false;
    EXPECT_FALSE(druk.DrukujZestawy(*modul, przelew, wiersze, false));
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty.first().startsWith(QStringLiteral("Przynajmniej jeden zestaw nie zostanie wydrukowany")));
    EXPECT_EQ(podglady, 1);
    // Only the second set reaches the form, so it holds its 2 numbers, starting at serial 10.
    ASSERT_EQ(przelew.Pozycje.size(), 2);
    EXPECT_EQ(przelew.Pozycje.first().numer_blankietu, Numer(10));
}

// A set another program printed after the list was shown still reads as unprinted in the list's
// row; its numbers are on paper already, so the run skips it as it skips one the list marks.
TEST_F(DrukZestawowTest, SetPrintedByAnotherProgramSinceTheListWasShownIsSkipped)
{
    const QList<WierszZestawu> wiersze = {Zapisz(20, 2, QStringLiteral("Ewa Kot")),
                                          Zapisz(10, 2, QStringLiteral("Anna Nowak"))};
    // A second connection on the same file plays the other program. It marks the first set printed
    // in the database while its list row still says unprinted.
    Polaczenie inny;
    ASSERT_TRUE(Udany(inny.otworz(plik, TDataModuleFak::DomyslneHasloBazy(), false)));
    Zapytanie q(&inny);
    ASSERT_TRUE(Udany(q.wykonaj(
        QStringLiteral("update ZESTAWY_RECEPT set druk = 1, data_druk = '2026-05-01 08:00:00' where idz = ?"),
        {wiersze.first().idz},
        false)));

    wydrukowano = false;
    // The run rereads each set from the database, sees the mark, warns once, and lays out only the
    // second set.
    EXPECT_FALSE(druk.DrukujZestawy(*modul, przelew, wiersze, false));
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty.first().startsWith(QStringLiteral("Przynajmniej jeden zestaw nie zostanie wydrukowany")));
    ASSERT_EQ(przelew.Pozycje.size(), 2);
    EXPECT_EQ(przelew.Pozycje.first().numer_blankietu, Numer(10));
    EXPECT_FALSE(druk.Wczytane().contains(wiersze.first().idz)) << "nothing to mark for it after the print";
}

namespace {

// Every page of the composition through the preview's "Drukuj": its failure, or whether it printed.
Rezultat<bool> DrukujZPodgladu(const TFormPrzelew &f)
{
    PodgladStron podglad;
    // The preview is attached to the form's pages, so its Drukuj sends every page to the current
    // backend.
    podglad.PodlaczWydruk(&f.Strony());
    // A failure from Drukuj is passed on as it is. Otherwise the result is a success holding the
    // preview's Wydrukowano flag, which may be false when nothing was printed.
    if (Rezultat<> wydruk = podglad.Drukuj(1, 1, 1); !wydruk)
        return wydruk.niepowodzenie();
    return Rezultat<bool>(podglad.Wydrukowano);
}

// This is the start of A's refusal message; the named set and its reason come between it and
// kPonownie.
const QString kOdmowaZestawu =
    QStringLiteral("Nic nie wydrukowano. Zestaw zmienił się w bazie danych, odkąd otwarto podgląd wydruku:\r\n\r\n");
const QString kPonownie = QStringLiteral("\r\n\r\nZamknij podgląd i kliknij ponownie Drukuj zestawy: zestawy "
                                         "wydrukowane lub zaznaczone jako wydrukowane zostaną pominięte.");
const QString kWydrukowanyPrzezInny =
    QStringLiteral("Inny program wydrukował ten zestaw, drukuje go lub zaznaczył go jako wydrukowany w międzyczasie.");

} // namespace

// Two programs on one data file: A shows the preview of sets K and L; before A clicks "Drukuj"
// another program prints K, marks it, takes it with a print job of its own or deletes it. A's job
// is refused naming K, nothing of it is printed (L neither) and nothing is written; the next run
// leaves K out and prints L.
TEST_F(DrukZestawowTest, SetPrintedMarkedOrTakenByAnotherProgramSinceThePreviewIsNotPrintedAgain)
{
    // A second module on the same file, with its own run, form and preview, acts as the other
    // program.
    TDataModuleFak inny{gKonfiguracja.Ustawienia};
    ASSERT_TRUE(Udany(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy())));
    DrukZestawow drukInny{ustawienia.Recepta, opcje};
    // The other program's runs must go through without any message, so any message fails the test.
    drukInny.Komunikat = [](const QString &t) { ADD_FAILURE() << qPrintable(t); };
    TFormPrzelew przelewInny;
    // The other program's print run: its preview's "Drukuj" prints every page at once.
    const auto drukujWInnym = [&](const WierszZestawu &k) {
        EXPECT_TRUE(drukInny.DrukujZestawy(inny, przelewInny, {k}, false));
    };
    // A's preview runs its step; the other program's prints at once.
    std::function<bool(TFormPrzelew &)> podgladA;
    // The hook is shared by both programs, so it dispatches on the form's address. The other
    // program's form prints at once, and A's form runs the current case's podgladA. The result is
    // true only when Drukuj succeeded and reported printing.
    TFormPrzelew::Podglad = [&](TFormPrzelew &f) {
        if (&f != &przelewInny)
            return podgladA(f);
        const Rezultat<bool> wydruk = DrukujZPodgladu(f);
        EXPECT_TRUE(Udany(wydruk));
        return wydruk && *wydruk;
    };
    // Each case names what the other program does to K, the reason A's refusal must give, how many
    // jobs the other program sends, and whether A's next run skips K as printed.
    const struct {
        const char *opis;
        std::function<void(const WierszZestawu &k)> wInnym;
        QString powod;
        int zadaniaInnego;     // print jobs the other program sent
        bool pominietyPozniej; // the next run skips K as printed
    } przypadki[] = {
        {"printed and marked",
         [&](const WierszZestawu &k) {
             // The other program prints K and then answers "Tak", confirming with its own run's
             // sets, loaded state and take mark. An empty string means no message.
             drukujWInnym(k);
             DrukRecept okno(inny);
             EXPECT_EQ(WartoscRezultatu(
                           okno.Oznacz(DrukRecept::PoWydruku, drukInny.Zestawy(), drukInny.Wczytane(), drukInny.Znak()))
                           .toStdString(),
                       "");
         },
         kWydrukowanyPrzezInny,
         1,
         true},
        {"taken by its print job, not answered yet", drukujWInnym, kWydrukowanyPrzezInny, 1, true},
        {"marked with Zaznacz jako wydrukowane",
         [&](const WierszZestawu &k) {
             // K is marked printed without printing anything, so the other program sends no job.
             DrukRecept okno(inny);
             EXPECT_EQ(WartoscRezultatu(okno.Oznacz(DrukRecept::Wydrukowane, {k.idz})).toStdString(), "");
         },
         kWydrukowanyPrzezInny,
         0,
         true},
        {"doctor changed",
         [&](const WierszZestawu &k) {
             ASSERT_TRUE(Udany(inny.WykonajSQL(
                 QStringLiteral("update ZESTAWY_RECEPT set lek_nazwa='Ewa Kot' where idz=?"), false, {k.idz})));
         },
         QStringLiteral("Inny program zmienił ten rekord w międzyczasie."),
         0,
         false},
        {"deleted",
         [&](const WierszZestawu &k) {
             ASSERT_TRUE(
                 Udany(inny.WykonajSQL(QStringLiteral("delete from ZESTAWY_RECEPT where idz=?"), false, {k.idz})));
         },
         QStringLiteral("Inny program usunął ten rekord w międzyczasie."),
         0,
         false},
    };
    // This snapshots every row's idz, mark, print time and uwagi as one string, to prove A wrote
    // nothing. ifnull is needed because in SQLite a NULL anywhere in a `||` chain makes the whole
    // result NULL.
    const QString stan = QStringLiteral("select group_concat(idz || ':' || ifnull(druk, '') || ':' || "
                                        "ifnull(data_druk, '') || ':' || ifnull(uwagi, ''), '|') from ZESTAWY_RECEPT");
    int seria = 10;
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // K has serials seria to seria+2, and L has seria+5 and seria+6. Moving 10 per case keeps
        // every case's numbers apart.
        const WierszZestawu k = Zapisz(seria, 3, QStringLiteral("Anna Nowak"));
        const WierszZestawu l = Zapisz(seria + 5, 2, QStringLiteral("Jan Lis"));
        const qsizetype zadania = fake->zadania.size();
        QString przed;
        // This starts as a success holding false, so the ASSERT_FALSE below passes only if A's
        // Drukuj replaced it with a failure.
        Rezultat<bool> wydruk(false);
        // A's preview lets the other program act first, then snapshots the table, then tries A's
        // Drukuj. Returning false means the user closed the preview without printing.
        podgladA = [&](TFormPrzelew &f) {
            p.wInnym(k);
            przed = jednaWartosc(stan).toString();
            wydruk = DrukujZPodgladu(f);
            return false;
        };
        EXPECT_FALSE(druk.DrukujZestawy(*modul, przelew, {k, l}, false));
        ASSERT_FALSE(wydruk);
        // The refusal names only K, from its first to its last number with its doctor and the
        // case's reason; L is not named even though it was in the same preview.
        EXPECT_EQ(wydruk.blad().toStdString(),
                  (kOdmowaZestawu
                   + ZPowodem(Numer(seria) + QStringLiteral(" - ") + Numer(seria + 2) + QStringLiteral(": Anna Nowak"),
                              p.powod)
                   + kPonownie)
                      .toStdString());
        // Only the other program's jobs were added: 1 in the print cases, 0 otherwise.
        EXPECT_EQ(fake->zadania.size(), zadania + p.zadaniaInnego) << "A sent no job";
        EXPECT_EQ(jednaWartosc(stan).toString().toStdString(), przed.toStdString()) << "A wrote nothing";

        // When K is now printed, marked or taken, A's next run warns once and lays out only L's 2
        // numbers, starting at seria+5.
        if (p.pominietyPozniej) {
            komunikaty.clear();
            podgladA = [](TFormPrzelew &) { return false; };
            EXPECT_FALSE(druk.DrukujZestawy(*modul, przelew, {k, l}, false));
            ASSERT_EQ(komunikaty.size(), 1);
            EXPECT_TRUE(komunikaty.first().startsWith(QStringLiteral("Przynajmniej jeden zestaw nie zostanie")));
            ASSERT_EQ(przelew.Pozycje.size(), 2);
            EXPECT_EQ(przelew.Pozycje.first().numer_blankietu, Numer(seria + 5));
        }
        seria += 10;
    }
}

// Two programs on one data file: the user answers "Tak" after a print while another program has
// changed the set since the run took it. A set still stored as the run took it stays printed and the
// take ends, and nothing is said; so is a set another program marked printed meanwhile. A set another
// program's save changed under the take (it keeps the printed mark) is given back, its paper showing
// the set as it was, and told so, to print it again. A set given back or deleted meanwhile is told as
// printed but not marked, and nothing of it is written.
TEST_F(DrukZestawowTest, ConfirmationEndsTheTakeAndTellsOnlyASetNoLongerStoredPrinted)
{
    Polaczenie inny;
    ASSERT_TRUE(Udany(inny.otworz(plik, TDataModuleFak::DomyslneHasloBazy(), false)));
    // The preview prints at once, so the run ends with the sets taken by a sent job and not yet
    // confirmed.
    TFormPrzelew::Podglad = [](TFormPrzelew &f) {
        const Rezultat<bool> wydruk = DrukujZPodgladu(f);
        EXPECT_TRUE(Udany(wydruk));
        return wydruk && *wydruk;
    };
    const struct {
        const char *opis;
        // Only the statement's first character is tested below, so an empty string means the other
        // program does nothing.
        const char *wInnym;  // the other program's statement on the set; empty: none
        QString powod;       // what the message says of the set; empty: confirmed without a message
        bool oddany = false; // changed under the take: given back and told so
    } przypadki[] = {
        {"left as taken", "", QString()},
        {"doctor changed by a save over it",
         "update ZESTAWY_RECEPT set lek_nazwa = 'Ewa Kot' where idz = ?",
         QString(),
         true},
        {"numbers changed by a save over it",
         "update ZESTAWY_RECEPT set recepty_lista = '' where idz = ?",
         QString(),
         true},
        {"marked printed meanwhile", "update ZESTAWY_RECEPT set uwagi = '' where idz = ?", QString()},
        {"given back meanwhile",
         "update ZESTAWY_RECEPT set druk = 0, data_druk = null where idz = ?",
         QStringLiteral("Inny program zmienił ten rekord w międzyczasie.")},
        {"deleted meanwhile",
         "delete from ZESTAWY_RECEPT where idz = ?",
         QStringLiteral("Inny program usunął ten rekord w międzyczasie.")},
    };
    // An aggregate over the set's idz returns one row even after a delete, with count 0 and empty
    // fields, so a deleted set still compares as a string.
    const QString wiersz = QStringLiteral(
        "select count(*) || '|' || ifnull(max(druk), '') || '|' || ifnull(max(data_druk), '') || '|' || "
        "ifnull(max(lek_nazwa), '') || '|' || ifnull(max(recepty_lista), '') || '|' || ifnull(max(uwagi), '') "
        "from ZESTAWY_RECEPT where idz = ?");
    int seria = 10;
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        const WierszZestawu w = Zapisz(seria, 2, QStringLiteral("Anna Nowak"));
        DrukRecept okno(*modul);
        // Wszystko removes the period limit, so the refreshed list can hold the freshly stored
        // set.
        okno.Filtr.okres = ZestawyListaWBazie::Wszystko;
        ASSERT_TRUE(Udany(okno.OdswiezListeZestawow(w.idz)));
        ASSERT_TRUE(druk.DrukujZestawy(*modul, przelew, {w}, false));
        // While the job holds the set, its uwagi column stores the run's take mark, Znak().
        ASSERT_EQ(jednaWartosc(QStringLiteral("select uwagi from ZESTAWY_RECEPT where idz = ?"), {w.idz}).toString(),
                  druk.Znak())
            << "taken by its print job";
        if (*p.wInnym) {
            Zapytanie q(&inny);
            ASSERT_TRUE(Udany(q.wykonaj(QString::fromLatin1(p.wInnym), {w.idz}, false)));
        }
        // The snapshot is taken after the other program's statement, so the "nothing written" case
        // compares against the row as the other program left it.
        const QString przed = jednaWartosc(wiersz, {w.idz}).toString();

        // This is the "Tak" answer: it confirms the sets the run loaded, under the run's take
        // mark.
        const Rezultat<QString> oznaczono = okno.Oznacz(DrukRecept::PoWydruku, {w.idz}, druk.Wczytane(), druk.Znak());
        ASSERT_TRUE(Udany(oznaczono));
        // A set another save changed under the take ends with druk 0, no print time and empty
        // uwagi, and the message tells the user to print it again.
        if (p.oddany) {
            EXPECT_EQ(oznaczono->toStdString(),
                      (QStringLiteral("Zestaw został wydrukowany, ale inny program zmienił go w międzyczasie w bazie "
                                      "danych:\r\n\r\n")
                       + Numer(seria) + QStringLiteral(" - ") + Numer(seria + 1)
                       + QStringLiteral(": Anna Nowak\r\n\r\nWydruk pokazuje zestaw sprzed zmiany, więc nie "
                                        "zaznaczono go jako wydrukowany: zniszcz wydrukowane blankiety i wydrukuj "
                                        "zestaw ponownie."))
                          .toStdString());
            EXPECT_EQ(jednaWartosc(QStringLiteral("select druk || '|' || ifnull(data_druk, '') || '|' || "
                                                  "ifnull(uwagi, '') from ZESTAWY_RECEPT where idz = ?"),
                                   {w.idz})
                          .toString(),
                      QStringLiteral("0||"))
                << "given back, to print again";
        } else if (p.powod.isEmpty()) {
            EXPECT_EQ(oznaczono->toStdString(), "");
            EXPECT_EQ(jednaWartosc(QStringLiteral("select druk || '|' || ifnull(uwagi, '') from ZESTAWY_RECEPT "
                                                  "where idz = ?"),
                                   {w.idz})
                          .toString(),
                      QStringLiteral("1|"))
                << "printed, no longer under the take";
            EXPECT_FALSE(
                jednaWartosc(QStringLiteral("select data_druk from ZESTAWY_RECEPT where idz = ?"), {w.idz}).isNull());
        } else {
            const QString oczekiwany =
                QStringLiteral("Zestaw został wydrukowany, ale nie zaznaczono go w bazie danych jako wydrukowany:")
                + QStringLiteral("\r\n\r\n")
                + ZPowodem(Numer(seria) + QStringLiteral(" - ") + Numer(seria + 1) + QStringLiteral(": Anna Nowak"),
                           p.powod)
                + QStringLiteral("\r\n\r\nNie drukuj go ponownie.");
            EXPECT_EQ(oznaczono->toStdString(), oczekiwany.toStdString());
            EXPECT_EQ(jednaWartosc(wiersz, {w.idz}).toString().toStdString(), przed.toStdString())
                << "nothing of the set written";
        }
        seria += 10;
    }
}

// "Edytuj" on a set a print run took and nobody confirmed asks first, naming the set and saying that
// its program may print it now or was closed, as its paper may show what the edit changes; a set no
// run holds opens without a question.
TEST_F(DrukZestawowTest, EditingASetAPrintRunHoldsAsksFirst)
{
    const WierszZestawu zajety = Zapisz(10, 2, QStringLiteral("Anna Nowak"));
    const WierszZestawu wolny = Zapisz(20, 2, QStringLiteral("Ewa Kot"));
    TFormPrzelew::Podglad = [](TFormPrzelew &f) {
        const Rezultat<bool> wydruk = DrukujZPodgladu(f);
        EXPECT_TRUE(Udany(wydruk));
        return wydruk && *wydruk;
    };
    // The preview prints at once and no confirmation follows, so the set stays taken by this run.
    ASSERT_TRUE(druk.DrukujZestawy(*modul, przelew, {zajety}, false)) << "its question is not answered yet";
    DrukRecept okno(*modul);
    _DaneRecepty zestaw;
    StanWiersza stan;
    ASSERT_TRUE(Udany(okno.WczytajZestaw(zajety.idz, zestaw, stan)));
    // The question names the set by its first and last numbers and its doctor.
    EXPECT_EQ(DrukZestawow::PytanieEdycji(zestaw).toStdString(),
              (QStringLiteral("Nie potwierdzono wydruku zestawu:\r\n\r\n") + Numer(10) + QStringLiteral(" - ")
               + Numer(11)
               + QStringLiteral(": Anna Nowak\r\n\r\nZestaw jest zaznaczony jako drukowany przez wydruk, którego "
                                "nie potwierdzono: program, który go drukuje, może to robić właśnie teraz albo został "
                                "zamknięty, zanim odpowiedziano na pytanie o wydruk.\r\n\r\nCzy chcesz edytować "
                                "wybrany zestaw?"))
                  .toStdString());
    ASSERT_TRUE(Udany(okno.WczytajZestaw(wolny.idz, zestaw, stan)));
    EXPECT_EQ(DrukZestawow::PytanieEdycji(zestaw), QString());

    // A set without numbers is named by its count of blanks.
    ASSERT_TRUE(Udany(modul->WykonajSQL(
        QStringLiteral("insert into ZESTAWY_RECEPT (lek_nazwa, sw_nazwa, recepty_start, recepty_end, recepty_puste, "
                       "recepty_ilosc, recepty_zakres, druk) values ('Jan Lekarz', 'Przychodnia', '', '', 1, 4, 1, 0)"),
        false)));
    _DaneRecepty bezNumerow;
    // The new set's idz is read from the module's query after the insert.
    bezNumerow.idz = int(modul->ADOQuery.ostatnieId());
    ASSERT_TRUE(
        druk.DrukujZestawy(*modul, przelew, {{bezNumerow.idz, QStringLiteral("Jan Lekarz"), QString()}}, false));
    EXPECT_TRUE(komunikaty.isEmpty()) << qPrintable(komunikaty.join(QLatin1Char('|')));
    ASSERT_TRUE(Udany(okno.WczytajZestaw(bezNumerow.idz, zestaw, stan)));
    // The count 4 in the name comes from recepty_ilosc in the insert.
    EXPECT_TRUE(DrukZestawow::PytanieEdycji(zestaw).contains(QStringLiteral("\r\n\r\n4 recept bez numerów: Jan "
                                                                            "Lekarz\r\n\r\n")))
        << qPrintable(DrukZestawow::PytanieEdycji(zestaw));
}

// A job the printer refused takes nothing: the sets are given back and the same preview prints them
// when the printer takes the next job. A set the user then says did not print is given back and
// prints again in a new run.
TEST_F(DrukZestawowTest, SetsOfAJobThatDidNotPrintAreGivenBack)
{
    const WierszZestawu k = Zapisz(10, 2, QStringLiteral("Anna Nowak"));
    // Reads the set's druk column, so each step can show whether the set is held as printed.
    const auto druk_ = [this](int idz) {
        return jednaWartosc(QStringLiteral("select druk from ZESTAWY_RECEPT where idz=?"), {idz}).toInt();
    };
    QStringList wyniki;
    // Within one preview, a job the fake refuses must leave druk at 0. The next, accepted job sets
    // it to 1. A third Drukuj, with Pytanie answering yes, prints again and leaves it at 1. The
    // preview reports the accepted job.
    TFormPrzelew::Podglad = [&](TFormPrzelew &f) {
        fake->odrzucaj = true;
        const Rezultat<bool> odrzucony = DrukujZPodgladu(f);
        wyniki << (odrzucony ? QStringLiteral("wydrukowano") : odrzucony.blad()) << QString::number(druk_(k.idz));
        fake->odrzucaj = false;
        const Rezultat<bool> przyjety = DrukujZPodgladu(f);
        wyniki << (przyjety ? QStringLiteral("wydrukowano") : przyjety.blad()) << QString::number(druk_(k.idz));
        // Printed once more from the same preview on purpose ("Tak" to its question): the run holds
        // the set already.
        druk.Pytanie = [](const QString &) { return true; };
        const Rezultat<bool> ponownie = DrukujZPodgladu(f);
        wyniki << (ponownie ? QStringLiteral("wydrukowano") : ponownie.blad()) << QString::number(druk_(k.idz));
        return przyjety && *przyjety;
    };
    ASSERT_TRUE(druk.DrukujZestawy(*modul, przelew, {k}, false));
    ASSERT_EQ(wyniki.size(), 6);
    EXPECT_TRUE(wyniki.at(0).startsWith(QStringLiteral("Nie wydrukowano."))) << qPrintable(wyniki.at(0));
    EXPECT_EQ(wyniki.mid(1), QStringList({"0", "wydrukowano", "1", "wydrukowano", "1"}));
    EXPECT_TRUE(komunikaty.isEmpty()) << qPrintable(komunikaty.join('|'));
    // The refused job is not among the fake's jobs, so only the accepted job and the repeat count.
    EXPECT_EQ(fake->zadania.size(), 2);

    // "Nie" to the question after the print: the print failed, the set goes back.
    DrukRecept okno(*modul);
    // Odblokuj with the run's sets and loaded state gives the set back, and its druk drops to 0.
    EXPECT_EQ(WartoscRezultatu(okno.Oznacz(DrukRecept::Odblokuj, druk.Zestawy(), druk.Wczytane())).toStdString(), "");
    EXPECT_EQ(druk_(k.idz), 0);
    TFormPrzelew::Podglad = [](TFormPrzelew &f) {
        const Rezultat<bool> wydruk = DrukujZPodgladu(f);
        return wydruk && *wydruk;
    };
    // A new run takes and prints the set again: a third job, and druk is 1.
    EXPECT_TRUE(druk.DrukujZestawy(*modul, przelew, {k}, false));
    EXPECT_EQ(fake->zadania.size(), 3);
    EXPECT_EQ(druk_(k.idz), 1);
}

// Two "Drukuj" in one preview: the second asks first, naming the sets the first sent to the printer.
// "Nie" prints nothing and the sets stay printed; "Tak" prints them again, as the user asked. A job
// the printer refused has sent nothing: the job after it asks nothing.
TEST_F(DrukZestawowTest, SecondJobOfOnePreviewAsksFirstAndNoPrintsNothing)
{
    const WierszZestawu k = Zapisz(10, 2, QStringLiteral("Anna Nowak"));
    const WierszZestawu l = Zapisz(20, 1, QStringLiteral("Jan Lis"));
    QStringList pytania;
    QList<bool> odpowiedzi = {false, true};
    // Each question is recorded and answered from the list in order: the first gets "Nie", the
    // second "Tak", and any later question gets "Nie" once the list is empty.
    druk.Pytanie = [&](const QString &pytanie) {
        pytania << pytanie;
        return !odpowiedzi.isEmpty() && odpowiedzi.takeFirst();
    };
    // The druk values of both stored sets are concatenated into one string, so "00" means neither
    // is marked and "11" means both are.
    const QString wydrukowane = QStringLiteral("select group_concat(druk, '') from ZESTAWY_RECEPT");
    const auto zadanie = [&](TFormPrzelew &f) {
        const Rezultat<bool> wydruk = DrukujZPodgladu(f);
        // QString::number on the bool gives "1" or "0"; a failure shows as "odmowa".
        return QStringLiteral("%1 %2 %3 %4")
            .arg(wydruk ? QString::number(*wydruk) : QStringLiteral("odmowa"))
            .arg(pytania.size())
            .arg(fake->zadania.size())
            .arg(jednaWartosc(wydrukowane).toString());
    };
    QStringList wyniki;
    TFormPrzelew::Podglad = [&](TFormPrzelew &f) {
        fake->odrzucaj = true;
        // The refused job comes first: a failure, no question, no job and no marks. The next job
        // asks nothing, because the refused job sent nothing, and it prints both sets. The two
        // after it each ask first.
        wyniki << zadanie(f);
        fake->odrzucaj = false;
        for (int i = 0; i < 3; ++i)
            wyniki << zadanie(f);
        return true;
    };
    ASSERT_TRUE(druk.DrukujZestawy(*modul, przelew, {k, l}, false));
    // Printed, asked nothing, jobs sent, the marks: refused; printed; "Nie"; "Tak".
    EXPECT_EQ(wyniki, QStringList({"odmowa 0 0 00", "1 0 1 11", "0 1 1 11", "1 2 2 11"}));
    // Each set is listed from its first to its last number, so L, with one number, shows serial 20
    // twice.
    const QString pytanie = QStringLiteral("Zestawy z tego podglądu zostały już wysłane do drukarki:\r\n\r\n")
                            + Numer(10) + QStringLiteral(" - ") + Numer(11) + QStringLiteral(": Anna Nowak\r\n")
                            + Numer(20) + QStringLiteral(" - ") + Numer(20)
                            + QStringLiteral(": Jan Lis\r\n\r\nCzy wydrukować je ponownie?");
    EXPECT_EQ(pytania, QStringList({pytanie, pytanie}));
    EXPECT_TRUE(komunikaty.isEmpty()) << qPrintable(komunikaty.join('|'));
}

TEST_F(DrukZestawowTest, FormTakesTheSwitchesAndRangesTheirNumbers)
{
    ustawienia.Recepta.ReceptyRamka = true;
    ustawienia.Recepta.ReceptyStopka = QStringLiteral("wydruk własny");
    ustawienia.Recepta.ReceptyLiczba = 2;
    ustawienia.Recepta.ReceptyStos = 2;
    opcje.Stopka2 = QStringLiteral("druga");
    opcje.DrukujNumerPWZ = true;
    // A leftover position shows that UstawFormularz empties the form's positions.
    przelew.Pozycje << _DaneRecepty();
    // UstawFormularz is static and copies the frame, PWZ and footer switches, the options and the
    // per-sheet and stack settings into the form.
    DrukZestawow::UstawFormularz(przelew, ustawienia.Recepta, opcje);
    EXPECT_EQ(przelew.Dane.rodzaj_wydruku, 3);
    EXPECT_TRUE(przelew.Pozycje.isEmpty());
    EXPECT_TRUE(przelew.Ramka);
    EXPECT_TRUE(przelew.DrukujNumerPWZ);
    EXPECT_EQ(przelew.Stopka1, QStringLiteral("wydruk własny"));
    EXPECT_EQ(przelew.Stopka2, QStringLiteral("druga"));
    EXPECT_EQ(przelew.Opcje.Stopka2, QStringLiteral("druga"));
    EXPECT_DOUBLE_EQ(przelew.Opcje.RecSzer, opcje.RecSzer);
    // With ReceptyLiczba at 2, the form gets 6 blanks per sheet; at 1, the resolution test fits 3
    // on its page.
    EXPECT_EQ(przelew.ReceptNaKartce, 6);
    EXPECT_EQ(przelew.TrybStosu, 2);

    // A range set gets its numbers worked out before it is laid out.
    _DaneRecepty zakres;
    zakres.lek_nazwa = QStringLiteral("Anna Nowak");
    // The set stores only its range limits, serials 10 to 12, and no number list.
    zakres.recepty_zakres = true;
    zakres.recepty_start = Numer(10);
    zakres.recepty_end = Numer(12);
    ASSERT_TRUE(modul->ZapiszZestawRecept(-1, zakres, false, true, true, true));
    EXPECT_TRUE(druk.DrukujZestawy(*modul, przelew, {{zakres.idz, zakres.lek_nazwa, QString(), false}}, false));
    // The run expands the range into 3 positions, ending at serial 12.
    ASSERT_EQ(przelew.Pozycje.size(), 3);
    EXPECT_EQ(przelew.Pozycje.last().numer_blankietu, Numer(12));
}

TEST_F(DrukZestawowTest, SizesLeftAtZeroStopTheRunNamingTheFields)
{
    const WierszZestawu wiersz = Zapisz(10, 2, QStringLiteral("Anna Nowak"));
    // Each case starts again from TypoweOpcje and then zeroes some sizes. The message lists every
    // zero field in a fixed order, and the run must stop before the preview.
    const struct {
        std::function<void(OpcjeDrukuBlankietow &)> zmiana;
        QString pola;
    } przypadki[] = {
        {[](OpcjeDrukuBlankietow &o) { o = OpcjeDrukuBlankietow(); },
         QStringLiteral("Szerokość, Wysokość, Wysokość ramki dane i podpis lekarza, Wysokość ramki data wystawienia")},
        {[](OpcjeDrukuBlankietow &o) { o.RecWys = 0; }, QStringLiteral("Wysokość")},
        {[](OpcjeDrukuBlankietow &o) { o.RecSzer = 0; }, QStringLiteral("Szerokość")},
    };
    for (const auto &p : przypadki) {
        opcje = RysunekBlankietu::TypoweOpcje();
        p.zmiana(opcje);
        komunikaty.clear();
        EXPECT_FALSE(druk.DrukujZestawy(*modul, przelew, {wiersz}, false));
        EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Wpisz wymiary blankietu większe od 0: ") + p.pola + "."});
        EXPECT_EQ(podglady, 0);
    }
}

TEST_F(DrukZestawowTest, WithoutAPrintQueueTheSetsPrintToAPdfFile)
{
    // The fake is installed with an empty list, so there is no print queue, and `fake` now points
    // at this instance.
    fake = &DrukarkiFake::Zainstaluj({});
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("zestawy.pdf"));
    // The file dialog hook is replaced for this scope and returns the temporary path;
    // ZachowanaWartosc restores it afterwards.
    const TestSupport::ZachowanaWartosc<decltype(DrukDoPliku::WybierzPlik)> wybierzPlik(
        DrukDoPliku::WybierzPlik, [&](const QString &) { return plik; });
    QString blad;
    // The hook records Drukuj's error, so a failed run shows it in the assertion message.
    TFormPrzelew::Podglad = [&](TFormPrzelew &f) {
        PodgladStron podglad;
        podglad.PodlaczWydruk(&f.Strony());
        const Rezultat<> wydruk = podglad.Drukuj(1, 1, 1);
        blad = wydruk.blad();
        return wydruk.ok();
    };
    ASSERT_TRUE(druk.DrukujZestawy(*modul, przelew, {Zapisz(10, 2, QStringLiteral("Anna Nowak"))}, true))
        << qPrintable(blad);
    // 2 blanks and 1 receipt from the final `true` make 3 pages.
    ASSERT_EQ(Rendery::LiczbaStron(plik), 3);
    for (int s = 0; s < 2; ++s)
        EXPECT_EQ(Rendery::Zbar(Rendery::StronaPdf(plik, 150, s + 1)), QStringList{Numer(10 + s)}) << s;
    const QString tekst = Rendery::TekstPdf(plik);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Anna Nowak")));
    EXPECT_TRUE(tekst.contains(Numer(11)));
    // The PDF route sends nothing to the fake's queue.
    EXPECT_TRUE(fake->zadania.isEmpty());
}

TEST(DrukZestawowOpcje, ClampsInTheirOrder)
{
    // Each row gives five input values and the five values expected after OgraniczOpcje.
    const struct {
        int pacjent, oddzial, swiadcz, lekarz, zwieksz;
        int ePacjent, eOddzial, eSwiadcz, eLekarz, eZwieksz;
    } przypadki[] = {
        {80, 5, 20, 95, 40, 70, 10, 30, 90, 30},
        {10, 70, 80, -5, -3, 30, 60, 70, -5, -3},
        {45, 22, 32, 42, 5, 45, 22, 32, 42, 5},
    };
    for (const auto &p : przypadki) {
        OpcjeDrukuBlankietow o;
        o.WysRamkaPacjent = p.pacjent;
        o.SzerRamkaOddzial = p.oddzial;
        o.WysRamkaSwiadczeniodawca = p.swiadcz;
        o.WysRamkaDaneLekarz = p.lekarz;
        o.ZwiekszRamkeDaneLekarza = p.zwieksz;
        DrukZestawow::OgraniczOpcje(o);
        EXPECT_EQ(o.WysRamkaPacjent, p.ePacjent);
        EXPECT_EQ(o.SzerRamkaOddzial, p.eOddzial);
        EXPECT_EQ(o.WysRamkaSwiadczeniodawca, p.eSwiadcz);
        EXPECT_EQ(o.WysRamkaDaneLekarz, p.eLekarz);
        EXPECT_EQ(o.ZwiekszRamkeDaneLekarza, p.eZwieksz);
    }
}
