/*
 * Checks the prescription print dialog logic in DrukowanieRecept: how items are planned onto
 * sheets and preview slots, which options are visible or enabled, how printers and trays are
 * chosen, the print-then-ask flow, the PDF file fallback, preview rendering and the settings round
 * trip. The fixture installs fake printers and replaces the dialog's Komunikat, Pytanie and Rysuj
 * callbacks with recorders, so each test can see messages, questions and drawn slots. The tests
 * call UstawWydruk before reading plans, flags or printing. Settings changed after the dialog is
 * built still take effect, because UstawWydruk reads them into Wybor and picks the printer.
 */
#include "printouts/DrukowanieRecept.h"
#include "common/ZPowodem.h"
#include "data/Globals.h"
#include "data/eReceptyLista.h"
#include "fakes/DrukarkiFake.h"
#include "platform/DrukDoPliku.h"
#include "platform/DrukarkaProgramu.h"
#include "printouts/Rendery.h"
#include "support/TestSupport.h"
#include "support/ZachowanaWartosc.h"

#include <QFile>
#include <QTemporaryDir>

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>

#include <gtest/gtest.h>

namespace {

class DrukowanieReceptTest : public ::testing::Test
{
protected:
    // The tests below expect the fake's default set to hold printers named Biuro (the default) and
    // Gabinet.
    void SetUp() override
    {
        fake = &DrukarkiFake::Zainstaluj();
        d.Komunikat = [this](const QString &t) { komunikaty << t; };
        // Counts each question and replays the queued answers in order. An empty queue answers
        // Niewydrukowane, so a test that queues nothing sees every question answered "not
        // printed".
        d.Pytanie = [this](const QString &, const QString &) {
            ++pytania;
            return odpowiedzi.isEmpty() ? OdpowiedzWydruku::Niewydrukowane : odpowiedzi.takeFirst();
        };
        // Records each slot instead of painting it, so d never draws. Tests that need real pixels
        // build their own DrukowanieRecept.
        d.Rysuj = [this](QPainter &, const RysunekSlotu &r) { narysowane << r; };
    }
    // Adds n paper prescriptions numbered by index, e.g. recepty(3) gives "0", "1" and "2". Plans
    // can then be checked by number.
    void recepty(int n)
    {
        for (int i = 0; i < n; ++i) {
            _ReceptaInfo r;
            r.numer = QString::number(i);
            d.Recepty.Dodaj(r);
        }
    }
    // Appends n empty e-prescription groups to the global list, which listaERecept set up empty
    // for this test.
    void grupy(int n)
    {
        for (int i = 0; i < n; ++i) {
            gEReceptyLista.grupy.append(eReceptaDane());
        }
    }

    // Declared first so the global list is already empty when d is built.
    const TestSupport::ZachowanaWartosc<eReceptyLista> listaERecept{gEReceptyLista, eReceptyLista()};
    DrukarkiFake *fake = nullptr;
    Konfiguracja ustawienia;
    // Must come after ustawienia, because members are built in declaration order and d is
    // constructed from it.
    DrukowanieRecept d{ustawienia};
    QStringList komunikaty;
    // Answers consumed by Pytanie, front first.
    QList<OdpowiedzWydruku> odpowiedzi;
    int pytania = 0;
    QList<RysunekSlotu> narysowane;
};

TEST_F(DrukowanieReceptTest, DefaultsPrintThreePrescriptionsOnTwoSheetsTheThirdAloneAtTheLeft)
{
    // Defaults: two prescriptions per landscape sheet, so three items need two sheets, filled 2
    // and 1.
    recepty(3);
    d.UstawWydruk(false, false, false);
    EXPECT_EQ(DrukarkaProgramu().orientacja, QPageLayout::Landscape);
    const auto plan = d.PlanWydruku();
    ASSERT_EQ(plan.size(), 2);
    ASSERT_EQ(plan[0].size(), 2);
    ASSERT_EQ(plan[1].size(), 1);
    EXPECT_EQ(plan[0][1].slot, 2);
    // The second slot starts 98 mm to the right: 98 * 300 / 25.4 ≈ 1157.5 pixels.
    EXPECT_DOUBLE_EQ(plan[0][1].offsetX, 98 * d.PikseleNaMm);
    EXPECT_EQ(plan[1][0].nosnik.numer, QStringLiteral("2"));
    EXPECT_EQ(plan[1][0].slot, 1);
    // A lone last item stays in slot 1 at the left edge, not centred.
    EXPECT_DOUBLE_EQ(plan[1][0].offsetX, 0);
    EXPECT_EQ(plan[1][0].alignH, 0);
    EXPECT_EQ(plan[1][0].alignV, 1);
    EXPECT_EQ(plan[1][0].ramka, 2);
    EXPECT_TRUE(plan[1][0].drukowanie);
    // 300 dots per inch divided by 25.4 mm per inch gives about 11.81 pixels per mm.
    EXPECT_DOUBLE_EQ(d.PikseleNaMm, 300 / 25.4);
}

TEST_F(DrukowanieReceptTest, MoreThanOneFormForcesLeftAlignmentAndOneEnablesIt)
{
    // RecDrukIloscRecept 0 is the one-form layout, where horizontal alignment may be chosen.
    ustawienia.Wydruk.RecDrukIloscRecept = 0;
    ustawienia.Wydruk.RecDrukAlignH = 2;
    recepty(2);
    d.UstawWydruk(false, false, false);
    EXPECT_TRUE(d.AlignHWlaczone());
    EXPECT_EQ(d.Wybor.alignH, 2);
    d.Wybor.liczba = 2;
    // Moves off the first page, so the next step can show that a layout change returns to page 0.
    d.ButtonNextClick(1);
    d.ZmienionoUklad();
    EXPECT_EQ(d.Strona, 0);
    EXPECT_FALSE(d.AlignHWlaczone());
    // With more than one form the stored alignment is forced to 0 as well as disabled.
    EXPECT_EQ(d.Wybor.alignH, 0);
    d.Wybor.liczba = 0;
    d.ZmienionoUklad();
    EXPECT_TRUE(d.AlignHWlaczone());
    // Re-enabling does not bring back the earlier value 2: the forced 0 stays.
    EXPECT_EQ(d.Wybor.alignH, 0);
}

TEST_F(DrukowanieReceptTest, NextMovesOneItemAndTheLastLeavesTheSecondSlotEmpty)
{
    recepty(3);
    d.UstawWydruk(false, false, false);
    // Lists the preview as "number@slot" so a whole page compares in one check.
    auto numery = [this] {
        QStringList n;
        for (const RysunekSlotu &r : d.PlanPodgladu()) {
            n << r.nosnik.numer + QLatin1Char('@') + QString::number(r.slot);
        }
        return n;
    };
    EXPECT_EQ(numery(), QStringList({"0@1", "1@2"}));
    EXPECT_FALSE(d.PoprzedniWlaczony());
    // Next advances by one item, not by a whole sheet: "1" moves from slot 2 to slot 1.
    d.ButtonNextClick(1);
    EXPECT_EQ(numery(), QStringList({"1@1", "2@2"}));
    d.ButtonNextClick(1);
    EXPECT_EQ(numery(), QStringList({"2@1"}));
    EXPECT_FALSE(d.NastepnyWlaczony());
    EXPECT_TRUE(d.PoprzedniWlaczony());
    d.ButtonNextClick(1);
    EXPECT_EQ(d.Strona, 2);
    // A negative step moves back by one.
    d.ButtonNextClick(-1);
    EXPECT_EQ(d.Strona, 1);
}

TEST_F(DrukowanieReceptTest, OverprintPrintsWithoutFrameButPreviewsTheChosenOne)
{
    ustawienia.Wydruk.RecNadruk = true;
    ustawienia.Wydruk.RecDrukRamka = 1;
    recepty(1);
    d.UstawWydruk(false, false, false);
    // An overprint goes onto preprinted forms, so the printed plan draws no frame (0) while the
    // preview keeps frame 1.
    EXPECT_EQ(d.PlanWydruku()[0][0].ramka, 0);
    EXPECT_TRUE(d.PlanWydruku()[0][0].nosnik.Nadruk);
    EXPECT_EQ(d.PlanPodgladu()[0].ramka, 1);
    EXPECT_TRUE(d.PlanPodgladu()[0].nosnik.Nadruk);
}

TEST_F(DrukowanieReceptTest, BlanksFromAPoolHideOverprintAndPeselBarcodeWhichCountAsOff)
{
    ustawienia.Wydruk.RecNadruk = true;
    ustawienia.Wydruk.RecDrukRamka = 1;
    recepty(1);
    // Blank forms from a pool cannot take an overprint. The option is hidden and the printed plan
    // keeps both the frame and Nadruk off.
    d.PusteRecepty = true;
    d.UstawWydruk(false, false, false);
    EXPECT_FALSE(d.NadrukWidoczny());
    EXPECT_TRUE(d.PolaPapieroweWidoczne());
    EXPECT_TRUE(d.PolaNadrukuWlaczone());
    EXPECT_EQ(d.PlanWydruku()[0][0].ramka, 1);
    EXPECT_FALSE(d.PlanWydruku()[0][0].nosnik.Nadruk);
}

TEST_F(DrukowanieReceptTest, VisibilityByMode)
{
    struct Tryb {
        bool eSkierowanie, eRecepta;
        bool nadruk, pokazPesel, skierowanie, papierowe;
        const char *linia;
    };
    // Columns follow the struct order: eSkierowanie and eRecepta select the mode, then four
    // expected visibilities and the count line. No items are added, so every count is 0.
    for (const Tryb &t : {Tryb{false, false, true, false, false, true, "Liczba recept do wydruku: <B>0</B>"},
                          Tryb{false, true, false, true, false, false, "Liczba eRecept do wydruku: <B>0</B>"},
                          Tryb{true, false, false, true, true, false, "Liczba eSkierowań do wydruku: <B>0</B>"}}) {
        d.UstawWydruk(t.eSkierowanie, t.eRecepta, false);
        EXPECT_EQ(d.NadrukWidoczny(), t.nadruk);
        EXPECT_EQ(d.PokazPeselWidoczny(), t.pokazPesel);
        EXPECT_EQ(d.PolaSkierowaniaWidoczne(), t.skierowanie);
        EXPECT_EQ(d.PolaPapieroweWidoczne(), t.papierowe);
        EXPECT_EQ(d.LiniaLiczby(), QString::fromUtf8(t.linia));
        EXPECT_EQ(d.NapisDrukuj(), QStringLiteral("Drukuj (0)"));
    }
}

TEST_F(DrukowanieReceptTest, NilNoticeOnlyForTheFixedLayoutSaysWhetherBarcodesShow)
{
    d.UstawWydruk(false, false, false);
    EXPECT_FALSE(d.KomunikatNilWidoczny());
    // Profil is changed after UstawWydruk, so the notice is worked out each time it is read, not
    // when the dialog is set up.
    d.Profil.TYP_PROFILU = 1;
    d.Profil.NIL_POKAZKODY = 0;
    EXPECT_TRUE(d.KomunikatNilWidoczny());
    EXPECT_TRUE(d.KomunikatNil().contains(QStringLiteral("Kody kreskowe nie są wyświetlane")));
    // NIL_POKAZKODY selects the text: 0 says barcodes are hidden, 1 says they are shown and how to
    // turn them off.
    d.Profil.NIL_POKAZKODY = 1;
    EXPECT_TRUE(d.KomunikatNil().contains(QStringLiteral("Kody kreskowe są wyświetlane. Aby wyłączyć")));
}

TEST_F(DrukowanieReceptTest, ChangingThePrinterEmptiesTheTrayAndTakesItsOrientation)
{
    ustawienia.Wydruk.DrukarkaPodajnik = QStringLiteral("Podajnik 1");
    d.UstawWydruk(false, false, false);
    EXPECT_EQ(d.Wybor.podajnik, QStringLiteral("Podajnik 1"));
    // DrukarkaProgramu() returns an assignable reference, here switched to the fake's defaults for
    // Gabinet. ZmienionoDrukarke then reacts to that change.
    DrukarkaProgramu() = fake->Domyslne(QStringLiteral("Gabinet"));
    d.ZmienionoDrukarke();
    // The sheet layout follows the new printer's orientation, here index 0. Both Wybor and the
    // stored setting are updated.
    EXPECT_EQ(d.Wybor.kartka, 0);
    EXPECT_EQ(ustawienia.Wydruk.RecDrukUkladKartki, 0);
    // A tray name belongs to one printer, so it is cleared in the choice and in the settings.
    EXPECT_TRUE(d.Wybor.podajnik.isEmpty());
    EXPECT_TRUE(ustawienia.Wydruk.DrukarkaPodajnik.isEmpty());
    EXPECT_EQ(ustawienia.Wydruk.Drukarka, QStringLiteral("Gabinet"));
}

TEST_F(DrukowanieReceptTest, RecommendationsCloseWithoutAsking)
{
    recepty(1);
    // The third argument is the recommendations mode: one job, no question, and Drukuj returns
    // true.
    d.UstawWydruk(false, false, true);
    EXPECT_TRUE(d.Drukuj());
    EXPECT_TRUE(d.Wydrukowano);
    EXPECT_EQ(pytania, 0);
    EXPECT_EQ(fake->zadania.size(), 1);
}

TEST_F(DrukowanieReceptTest, NoKeepsTheDialogOpenAndYesConfirms)
{
    recepty(2);
    d.UstawWydruk(false, false, false);
    // The first run is answered "not printed", the second "printed". Each Drukuj sends a job
    // before asking, so two jobs reach the printer.
    odpowiedzi = {OdpowiedzWydruku::Niewydrukowane, OdpowiedzWydruku::Wydrukowane};
    EXPECT_FALSE(d.Drukuj());
    EXPECT_FALSE(d.Wydrukowano);
    EXPECT_TRUE(d.Drukuj());
    EXPECT_TRUE(d.Wydrukowano);
    EXPECT_EQ(pytania, 2);
    ASSERT_EQ(fake->zadania.size(), 2);
    EXPECT_EQ(fake->zadania[0].zadanie.tytul, QStringLiteral("Recepta"));
    EXPECT_EQ(fake->zadania[0].zadanie.drukarka, QStringLiteral("Biuro"));
    // The fake keeps the rendered job as PDF bytes.
    EXPECT_TRUE(fake->zadania[0].pdf.startsWith("%PDF"));
}

// What becomes of the stored prescriptions a job took: "Tak" keeps them taken for the confirmation,
// "Nie" gives them back, and "Anuluj" (or the question closed) decides nothing, so they stay taken
// and the dialog stays open. A take that asked about the dialog's earlier job instead sends nothing
// and asks nothing more: confirmed, the dialog closes as printed.
TEST_F(DrukowanieReceptTest, TheAnswerDecidesWhatBecomesOfTheJobsTake)
{
    using Wynik = ZajecieWydruku::Wynik;
    // One row per answer. The comment above explains what each answer does with the take.
    const struct {
        const char *opis;
        // The result the take callback reports, which decides whether a job is sent and a question
        // asked.
        Wynik zajecie;
        OdpowiedzWydruku odpowiedz;
        bool wydrukowano;
        qsizetype zadania;
        int pytania;
        // Expected calls of the give-back callback.
        int oddania;
    } przypadki[] = {
        {"Tak", Wynik::Drukuj, OdpowiedzWydruku::Wydrukowane, true, 1, 1, 0},
        {"Nie", Wynik::Drukuj, OdpowiedzWydruku::Niewydrukowane, false, 1, 1, 1},
        {"Anuluj", Wynik::Drukuj, OdpowiedzWydruku::BezZmian, false, 1, 1, 0},
        {"the earlier job confirmed", Wynik::Potwierdzone, OdpowiedzWydruku::Niewydrukowane, true, 0, 0, 0},
        {"the earlier job left", Wynik::BezWydruku, OdpowiedzWydruku::Niewydrukowane, false, 0, 0, 0},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // d is reused for every row, so the job list, question counter and items are reset each
        // time.
        fake->zadania.clear();
        pytania = 0;
        int oddania = 0;
        d.Recepty.Wyczysc();
        recepty(1);
        // The take callback reports the row's result, and the give-back callback only counts
        // calls. Both capture p and oddania by reference, which stay valid for the whole
        // iteration.
        d.Zajecie = {[&] { return Rezultat<Wynik>(p.zajecie); }, [&] { ++oddania; }};
        d.UstawWydruk(false, false, false);
        odpowiedzi = {p.odpowiedz};
        EXPECT_EQ(d.Drukuj(), p.wydrukowano);
        EXPECT_EQ(d.Wydrukowano, p.wydrukowano);
        EXPECT_EQ(fake->zadania.size(), p.zadania);
        EXPECT_EQ(pytania, p.pytania);
        EXPECT_EQ(oddania, p.oddania);
        // No row may produce a message. Any message is printed to show which one.
        EXPECT_TRUE(komunikaty.isEmpty()) << qPrintable(komunikaty.join('|'));
    }
}

TEST_F(DrukowanieReceptTest, RefusedJobIsReportedAndNotCountedAsPrinted)
{
    recepty(1);
    // The fake refuses every job. The error names the printer and the reason, and no question
    // follows because nothing was printed.
    fake->odrzucaj = true;
    d.UstawWydruk(false, false, false);
    odpowiedzi = {OdpowiedzWydruku::Wydrukowane};
    EXPECT_FALSE(d.Drukuj());
    EXPECT_FALSE(d.Wydrukowano);
    EXPECT_EQ(pytania, 0);
    EXPECT_EQ(komunikaty,
              QStringList{QStringLiteral("Nie wydrukowano.\n\nDrukarka [Biuro] nie przyjęła zadania (odrzucone).")});
}

TEST_F(DrukowanieReceptTest, TrayOfTheRunIsChosenAndPutBack)
{
    recepty(1);
    ustawienia.Wydruk.DrukarkaPodajnik = QStringLiteral("Podajnik 2");
    // Recommendations mode, so no answer needs to be queued.
    d.UstawWydruk(false, false, true);
    EXPECT_TRUE(d.Drukuj());
    ASSERT_EQ(fake->zadania.size(), 1);
    // The fake maps the tray name "Podajnik 2" to tray id 3 for the job.
    EXPECT_EQ(fake->zadania[0].zadanie.podajnik, 3);
    // After the run the program printer's tray is back at 0.
    EXPECT_EQ(DrukarkaProgramu().podajnik, 0);
    EXPECT_TRUE(komunikaty.isEmpty());
}

TEST_F(DrukowanieReceptTest, UnknownTrayIsReportedAndPrintsAnyway)
{
    recepty(1);
    // A tray name the printer does not have is reported once. The job still goes out on tray 0.
    ustawienia.Wydruk.DrukarkaPodajnik = QStringLiteral("Szuflada");
    d.UstawWydruk(false, false, false);
    odpowiedzi = {OdpowiedzWydruku::Wydrukowane};
    EXPECT_TRUE(d.Drukuj());
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Nie można zmienić drukarki lub podajnika!")});
    ASSERT_EQ(fake->zadania.size(), 1);
    EXPECT_EQ(fake->zadania[0].zadanie.podajnik, 0);
}

TEST_F(DrukowanieReceptTest, NoPrinterPrintsToAPdfFileAndAsksOnlyAfterItWasWritten)
{
    // An empty printer list makes the dialog fall back to printing into a PDF file.
    fake = &DrukarkiFake::Zainstaluj({});
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("recepty.pdf"));
    const TestSupport::ZachowanaWartosc wybierzPlik(DrukDoPliku::WybierzPlik);
    // The file is chosen before anything is asked. Answering the question first would confirm a
    // print that might never be written.
    DrukDoPliku::WybierzPlik = [&](const QString &) {
        EXPECT_EQ(pytania, 0);
        return plik;
    };
    recepty(2);
    d.UstawWydruk(false, false, false);
    // Rich-text line. The bold tag is opened but not closed here.
    EXPECT_EQ(d.LiniaDrukarki(), QStringLiteral("Drukarka: <B>Drukuj do pliku PDF"));
    odpowiedzi = {OdpowiedzWydruku::Wydrukowane};
    EXPECT_TRUE(d.Drukuj());
    EXPECT_TRUE(d.Wydrukowano);
    EXPECT_TRUE(komunikaty.isEmpty()) << qPrintable(komunikaty.join('|'));
    EXPECT_EQ(pytania, 1);
    EXPECT_TRUE(TestSupport::readAll(plik).startsWith("%PDF"));
    // Two prescriptions fit on one landscape sheet, as in the default layout test.
    EXPECT_EQ(Rendery::LiczbaStron(plik), 1);
    EXPECT_TRUE(fake->zadania.isEmpty());
}

TEST_F(DrukowanieReceptTest, FileThatCannotBeWrittenSaysSoAndMarksNothing)
{
    fake = &DrukarkiFake::Zainstaluj({});
    QTemporaryDir katalog;
    // The "brak" subfolder does not exist, so writing fails. The empty string in the loop stands
    // for a cancelled file dialog.
    const QString plik = katalog.filePath(QStringLiteral("brak/recepty.pdf"));
    const TestSupport::ZachowanaWartosc wybierzPlik(DrukDoPliku::WybierzPlik);
    for (const QString &odpowiedz : {plik, QString()}) {
        komunikaty.clear();
        DrukDoPliku::WybierzPlik = [&](const QString &) { return odpowiedz; };
        // Items accumulate across iterations; the outcome does not depend on their count.
        recepty(1);
        d.UstawWydruk(false, false, false);
        odpowiedzi = {OdpowiedzWydruku::Wydrukowane};
        EXPECT_FALSE(d.Drukuj());
        EXPECT_FALSE(d.Wydrukowano);
        EXPECT_EQ(pytania, 0);
        ASSERT_EQ(komunikaty.size(), 1);
        // Only the head of the message is compared: the title, then a reason beginning "Nie ".
        EXPECT_TRUE(komunikaty.first().startsWith(ZPowodem(QStringLiteral("Nie wydrukowano."), QStringLiteral("Nie "))))
            << qPrintable(komunikaty[0]);
    }
    EXPECT_FALSE(QFile::exists(plik));
}

TEST_F(DrukowanieReceptTest, SheetEndsOnThePrintableAreaOfAPrinterWithMargins)
{
    // 8 mm unprintable margins on every edge, made the program printer's settings.
    fake->drukarki[0].domyslne.marginesy = QMarginsF(8, 8, 8, 8);
    DrukarkaProgramu() = fake->drukarki[0].domyslne;
    gEReceptyLista.Dodaj(QStringLiteral("11112222333344445555666677778888999900001234"),
                         QStringLiteral("1234ABCD"),
                         QStringLiteral("20240305"),
                         QStringLiteral("05-03-2024"),
                         QString(),
                         false,
                         QString(),
                         QStringLiteral("Apap tabletki 20 szt."),
                         QStringLiteral("99998888777766665555444433332222111100000001"),
                         QStringLiteral("Rp"));
    // A separate dialog whose Rysuj is not replaced, so the real renderer writes text into the
    // job's PDF.
    DrukowanieRecept program{ustawienia};
    program.Komunikat = d.Komunikat;
    program.Pacjent.imie = QStringLiteral("Anna");
    program.Pacjent.nazwisko = QStringLiteral("Kos");
    program.UstawWydruk(false, true, false);
    // E-prescription printing returns false without a question, as the two-group test also shows.
    // The job is sent anyway.
    EXPECT_FALSE(program.Drukuj());
    ASSERT_EQ(fake->zadania.size(), 1);
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("arkusz.pdf"));
    ASSERT_TRUE(TestSupport::writeAll(plik, fake->zadania[0].pdf));
    // Word positions are in mm from the top of the page, so y1 of the signature word must stay
    // above the bottom margin.
    const QList<Rendery::Slowo> slowa = Rendery::SlowaPdf(plik);
    const Rendery::Slowo *podpis = Rendery::Znajdz(slowa, QStringLiteral("podpis"));
    const Rendery::Slowo *tytul = Rendery::Znajdz(slowa, QStringLiteral("Informacja"));
    ASSERT_NE(podpis, nullptr);
    ASSERT_NE(tytul, nullptr);
    // Landscape A4: 210 mm high, of which 8 mm at each edge cannot be printed on.
    EXPECT_LE(podpis->y1, 210 - 8);
    EXPECT_GE(tytul->y0, 8);
    // The preview lays the sheet out the same way, on the printable area.
    EXPECT_EQ(program.PlanPodgladu().first().nosnik.wymiary.cRecWysokosc,
              program.PlanWydruku().first().first().nosnik.wymiary.cRecWysokosc);
}

TEST_F(DrukowanieReceptTest, StoredPrinterIsChosenAndAGoneOneIgnored)
{
    // The stored name is matched without regard to case and saved back as the printer's own
    // "Gabinet".
    ustawienia.Wydruk.Drukarka = QStringLiteral("gabinet");
    d.UstawWydruk(false, false, false);
    EXPECT_EQ(DrukarkaProgramu().nazwa, QStringLiteral("Gabinet"));
    ustawienia.Wydruk.Drukarka = QStringLiteral("Piwnica");
    // An unknown name leaves the current printer selected and overwrites the stored name with it.
    d.UstawWydruk(false, false, false);
    EXPECT_EQ(DrukarkaProgramu().nazwa, QStringLiteral("Gabinet"));
    EXPECT_EQ(ustawienia.Wydruk.Drukarka, QStringLiteral("Gabinet"));
}

TEST_F(DrukowanieReceptTest, UnreadableTrayListIsReported)
{
    fake->drukarki[0].podajnikiCzytelne = false;
    d.UstawWydruk(false, false, false);
    QList<PodajnikDrukarki> podajniki;
    // Reports false and shows the message once, leaving podajniki unused.
    EXPECT_FALSE(d.PobierzPodajniki(podajniki));
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Nie można pobrać listy podajników z drukarki!")});
}

TEST_F(DrukowanieReceptTest, PrinterNameIsEscaped)
{
    fake = &DrukarkiFake::Zainstaluj({QStringLiteral("<b>Biuro")});
    // The name is HTML-escaped, so a printer name cannot inject markup into the rich-text line.
    EXPECT_EQ(d.LiniaDrukarki(), QStringLiteral("Drukarka: <B>&lt;b&gt;Biuro"));
}

TEST_F(DrukowanieReceptTest, TwoEPrescriptionGroupsWithThreeAFormLeaveTheThirdSlotEmpty)
{
    // Index 2 is the three-per-form layout. Two groups fill two of its slots, so the preview has 2
    // slots and printing needs 1 sheet.
    ustawienia.Wydruk.RecDrukIloscRecept = 2;
    grupy(2);
    d.UstawWydruk(false, true, false);
    const auto plan = d.PlanPodgladu();
    ASSERT_EQ(plan.size(), 2);
    EXPECT_EQ(plan[1].grupa, 1);
    EXPECT_EQ(plan[1].rodzaj, RysunekSlotu::Rodzaj::ERecepta);
    EXPECT_FALSE(plan[0].nosnik.Nadruk);
    EXPECT_EQ(d.PlanWydruku().size(), 1);
    // As for other e-prescriptions, one job is sent and no question is asked.
    EXPECT_FALSE(d.Drukuj());
    EXPECT_FALSE(d.Wydrukowano);
    EXPECT_EQ(pytania, 0);
    EXPECT_EQ(fake->zadania.size(), 1);
}

TEST_F(DrukowanieReceptTest, SettingsRoundTrip)
{
    d.UstawWydruk(false, false, false);
    d.Wybor.kartka = 0;
    d.Wybor.liczba = 2;
    d.Wybor.alignV = 2;
    d.Wybor.ramka = 0;
    d.Wybor.peselKod = false;
    d.Wybor.zalaczniki = false;
    d.Wybor.lekarzKod = false;
    d.Wybor.podajnik = QStringLiteral("Podajnik 2");
    // Writes every field of Wybor into ustawienia, including the current printer name, which is
    // still Biuro.
    d.ZapiszUstawienia();
    EXPECT_EQ(ustawienia.Wydruk.RecDrukUkladKartki, 0);
    EXPECT_EQ(ustawienia.Wydruk.RecDrukIloscRecept, 2);
    EXPECT_EQ(ustawienia.Wydruk.RecDrukAlignV, 2);
    EXPECT_EQ(ustawienia.Wydruk.RecDrukRamka, 0);
    EXPECT_FALSE(ustawienia.Wydruk.RecDrukPeselKod);
    EXPECT_FALSE(ustawienia.Wydruk.ShowZalaczniki);
    EXPECT_FALSE(ustawienia.Wydruk.LekarzKodNadruk);
    EXPECT_EQ(ustawienia.Wydruk.Drukarka, QStringLiteral("Biuro"));
    EXPECT_EQ(ustawienia.Wydruk.DrukarkaPodajnik, QStringLiteral("Podajnik 2"));
    DrukowanieRecept inny{ustawienia};
    inny.UstawWydruk(false, false, false);
    EXPECT_EQ(inny.Wybor.liczba, 2);
    EXPECT_EQ(inny.Wybor.podajnik, QStringLiteral("Podajnik 2"));
    // Layout index 2 is printed in portrait, so loading it turns the program printer to portrait.
    EXPECT_EQ(DrukarkaProgramu().orientacja, QPageLayout::Portrait);
}

TEST_F(DrukowanieReceptTest, IndexesOutsideTheirGroupsTakeTheNearestItem)
{
    // Each out-of-range index is clamped to its nearest option: 7 becomes 1, -1 becomes 0, and 3
    // becomes 2.
    ustawienia.Wydruk.RecDrukUkladKartki = 7;
    ustawienia.Wydruk.RecDrukIloscRecept = -1;
    ustawienia.Wydruk.RecDrukRamka = 3;
    d.UstawWydruk(false, false, false);
    EXPECT_EQ(d.Wybor.kartka, 1);
    EXPECT_EQ(d.Wybor.liczba, 0);
    EXPECT_EQ(d.Wybor.ramka, 2);
}

TEST_F(DrukowanieReceptTest, PreviewDrawsWithTheProgramsRenderer)
{
    DrukowanieRecept program{ustawienia};
    program.Recepty.Dodaj(_ReceptaInfo());
    // TYP_PROFILU 1 is the fixed layout (see the notice test).
    program.Profil.TYP_PROFILU = 1;
    program.UstawWydruk(false, false, false);
    const QImage obraz = program.Podglad(QSize(400, 300));
    int ciemne = 0;
    // Samples the inner 320 by 220 pixels of the 400 by 300 box. More than 100 pixels darker than
    // gray 200 means the renderer drew content.
    for (int y = 40; y < 260; ++y) {
        for (int x = 40; x < 360; ++x) {
            ciemne += qGray(obraz.pixel(x, y)) < 200;
        }
    }
    EXPECT_GT(ciemne, 100);
}

TEST_F(DrukowanieReceptTest, PreviewIsWhiteWithoutItemsAndFramesThePageOtherwise)
{
    d.UstawWydruk(false, false, false);
    const QImage pusty = d.Podglad(QSize(400, 300));
    // With no items nothing is drawn, and even the box's margin stays white.
    EXPECT_EQ(pusty.pixel(15, 15), qRgb(255, 255, 255));
    recepty(1);
    const QImage obraz = d.Podglad(QSize(400, 300));
    // Drawn for the page picture and again into its place in the box.
    ASSERT_EQ(narysowane.size(), 2);
    for (const RysunekSlotu &r : narysowane) {
        EXPECT_EQ(r.szerokosc, int(d.SzerokoscStrony * 0.25));
        EXPECT_FALSE(r.drukowanie);
    }
    // The printable landscape A4 page is limited by the width: at the left edge, centred down.
    const double k = 370.0 / int(d.SzerokoscStrony * 0.25);
    const int gora = int((270 - int(d.WysokoscStrony * 0.25) * k) * 0.5 + 15);
    EXPECT_EQ(obraz.pixel(15, 150), qRgb(0, 0, 0));
    EXPECT_EQ(obraz.pixel(200, gora), qRgb(0, 0, 0));
    // Two pixels above the frame's top edge is still the box's white.
    EXPECT_EQ(obraz.pixel(200, gora - 2), qRgb(255, 255, 255));
}

TEST_F(DrukowanieReceptTest, PreviewDrawsThePageInTheScreensPixels)
{
    recepty(1);
    QList<QTransform> naUrzadzeniu;
    d.Rysuj = [&naUrzadzeniu](QPainter &p, const RysunekSlotu &) { naUrzadzeniu << p.deviceTransform(); };
    d.UstawWydruk(false, false, false);
    // A device pixel ratio of 1.5 makes the image 1.5 times the logical size, 600 by 450.
    const QImage obraz = d.Podglad(QSize(400, 300), nullptr, 1.5);
    EXPECT_EQ(obraz.size(), QSize(600, 450));
    EXPECT_DOUBLE_EQ(obraz.devicePixelRatio(), 1.5);
    // The page picture at its own pixels, then the page straight into the screen's pixels of its
    // place: the width limits the landscape page, fitted into 370 of the box's pixels.
    ASSERT_EQ(naUrzadzeniu.size(), 2);
    EXPECT_TRUE(naUrzadzeniu[0].isIdentity());
    const int szerokosc = int(d.SzerokoscStrony * 0.25);
    // Scaled so the page width covers 1.5 × 370 = 555 device pixels, within one rounding step.
    EXPECT_NEAR(naUrzadzeniu[1].m11() * szerokosc, 1.5 * 370, 1.5);
    // The 15 pixel margin becomes 22.5 device pixels.
    EXPECT_DOUBLE_EQ(naUrzadzeniu[1].dx(), 1.5 * 15);
}

TEST_F(DrukowanieReceptTest, PreviewWritesThePageToTheUserDataFolder)
{
    QTemporaryDir dane;
    const QString przed = ustawienia.Foldery.FolderUstawien;
    // The preview picture is written into this folder as podgladRecepty.bmp.
    ustawienia.Foldery.FolderUstawien = dane.path() + QLatin1Char('/');
    const QString plik = ustawienia.Foldery.FolderUstawien + QStringLiteral("podgladRecepty.bmp");
    d.UstawWydruk(false, false, false);
    QString blad;
    d.Podglad(QSize(400, 300), &blad);
    EXPECT_FALSE(QFile::exists(plik)); // nothing to show, nothing drawn

    recepty(1);
    d.Podglad(QSize(400, 300), &blad);
    EXPECT_TRUE(blad.isEmpty());
    QImageReader czytnik(plik);
    EXPECT_EQ(czytnik.format(), QByteArray("bmp"));
    // The stored picture is the page at a quarter of its size.
    EXPECT_EQ(czytnik.read().size(), QSize(int(d.SzerokoscStrony * 0.25), int(d.WysokoscStrony * 0.25)));

    // A missing folder makes saving fail. The error names the file, and the preview image is still
    // returned at the box size.
    ustawienia.Foldery.FolderUstawien = dane.filePath(QStringLiteral("brak")) + QLatin1Char('/');
    const QImage obraz = d.Podglad(QSize(400, 300), &blad);
    EXPECT_TRUE(blad.contains(QStringLiteral("podgladRecepty.bmp")));
    EXPECT_EQ(obraz.size(), QSize(400, 300));
    // Restored by hand. Only EXPECT checks come before it, so it is always reached.
    ustawienia.Foldery.FolderUstawien = przed;
}

TEST_F(DrukowanieReceptTest, SetBoxNamesTheDimensionSetsOfItsSettings)
{
    // Only set 2 has a name. The others fall back to "zestaw" and their number.
    ustawienia.ReceptyWymiary2.cNazwa = QStringLiteral("Mój");
    EXPECT_EQ(d.NazwyZestawow(),
              (QStringList{QStringLiteral("zestaw 1"), QStringLiteral("Mój"), QStringLiteral("zestaw 3")}));
}

// Each run builds its own settings: what one run saves never reaches the next one, whatever the
// order, and the program's own settings stay as they were.
TEST_F(DrukowanieReceptTest, RunsThatChangeSettingsGiveTheSameResultsInEitherOrder)
{
    // Formats count, overprint (a bool, shown as 1 or 0) and tray, so whole choices compare as one
    // string.
    const auto opis = [](const WyborWydruku &w) {
        return QStringLiteral("%1 %2 %3").arg(w.liczba).arg(w.nadruk).arg(w.podajnik);
    };
    // Saves changed choices into its own Konfiguracja, then reads them back through a second
    // dialog.
    const auto zmienia = [&opis] {
        Konfiguracja u;
        DrukowanieRecept zapis{u};
        zapis.UstawWydruk(false, false, false);
        zapis.Wybor.liczba = 0;
        zapis.Wybor.nadruk = true;
        zapis.Wybor.podajnik = QStringLiteral("Podajnik 2");
        zapis.ZapiszUstawienia();
        DrukowanieRecept odczyt{u};
        odczyt.UstawWydruk(false, false, false);
        return opis(odczyt.Wybor);
    };
    const auto domyslny = [&opis] {
        Konfiguracja u;
        DrukowanieRecept odczyt{u};
        odczyt.UstawWydruk(false, false, false);
        return opis(odczyt.Wybor);
    };
    // Snapshot of the program-wide settings, to show that neither run wrote into them.
    const Konfiguracja::SekcjaWydruk przed = gKonfiguracja.Wydruk;

    // Runs are interleaved in both orders, so a leak from either run into the other would change a
    // result.
    const QString zmienionyPierwszy = zmienia();
    const QString domyslnyDrugi = domyslny();
    const QString domyslnyPierwszy = domyslny();
    const QString zmienionyDrugi = zmienia();

    EXPECT_EQ(zmienionyPierwszy, QStringLiteral("0 1 Podajnik 2"));
    EXPECT_EQ(zmienionyDrugi, zmienionyPierwszy);
    // Defaults: count index 1, no overprint, empty tray.
    EXPECT_EQ(domyslnyPierwszy, QStringLiteral("1 0 "));
    EXPECT_EQ(domyslnyDrugi, domyslnyPierwszy);
    EXPECT_EQ(gKonfiguracja.Wydruk.RecDrukIloscRecept, przed.RecDrukIloscRecept);
    EXPECT_EQ(gKonfiguracja.Wydruk.RecNadruk, przed.RecNadruk);
    EXPECT_EQ(gKonfiguracja.Wydruk.DrukarkaPodajnik, przed.DrukarkaPodajnik);
}

} // namespace
