/*
 * Tests the report generator. It checks the paragraphs each document kind produces, the input
 * field table of a kind, the position of each input row, the window placement inside a work area,
 * and the order of text in an exported PDF. The fixture fixes the clock at 31-12-2025 10:00, so
 * all generated dates are fixed. It replaces TFormCreateWydruk::PokazPodglad with a stub that
 * counts calls, records the page count and returns false. generuj fills every input of a kind with
 * its default, applies overrides, runs Generuj into b and returns its top-level paragraphs.
 */
#include "Rendery.h"

#include "common/Clock.h"
#include "printouts/PodgladStron.h"
#include "printouts/RaportGen.h"
#include "printouts/StronyDokumentu.h"
#include "printouts/TFormCreateWydruk.h"
#include "support/RezultatTestu.h"

#include <QMap>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextFrame>

#include <gtest/gtest.h>

namespace {

QStringList akapityRaportu(const QTextDocument &d)
{
    QStringList wynik;
    // Iterating the root frame yields blocks and child frames. currentBlock is invalid on a frame,
    // so table contents are left out.
    for (auto it = d.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (it.currentBlock().isValid())
            wynik << it.currentBlock().text();
    }
    return wynik;
}

class RaportGenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setInstance(&zegar);
        TFormCreateWydruk::PokazPodglad =
            [this](const ZrodloStron &strony, QTextDocument *, QTextDocument *, const QMarginsF &) {
                ++pokazane;
                stron = strony.LiczbaStron();
                return false;
            };
        gen.Profil.msc = QStringLiteral("Kraków");
        gen.Pacjent.nazwisko = QStringLiteral("Nowak");
        gen.Pacjent.imie = QStringLiteral("Jan");
    }
    void TearDown() override
    {
        Clock::setInstance(nullptr);
        TFormCreateWydruk::PokazPodglad = nullptr;
    }

    // Generates the kind with its inputs' defaults, overridden by wartosci.
    QStringList generuj(int rodzaj, const QMap<QString, QString> &wartosci = {})
    {
        gen.UstawRodzajDokumentu(rodzaj);
        QMap<QString, QString> pola;
        for (const PoleRaportu &p : gen.PolaRodzaju(rodzaj)) {
            // Date inputs are formatted dd-MM-yyyy. A list input takes its first entry only when
            // pierwszaPozycja is set, otherwise it is empty. Every other input takes its default.
            if (p.rodzaj == PoleRaportu::Rodzaj::Data)
                pola[p.klucz] = p.data.toString(QStringLiteral("dd-MM-yyyy"));
            else if (p.rodzaj == PoleRaportu::Rodzaj::Lista)
                pola[p.klucz] = p.pierwszaPozycja ? p.pozycje.value(0) : QString();
            else
                pola[p.klucz] = p.domyslny;
        }
        // QMap::insert with a map replaces values for keys already present, so overrides win over
        // the defaults.
        pola.insert(wartosci);
        // Keys the test never set read as an empty string.
        gen.Generuj(b, [&](const QString &k) { return pola.value(k); });
        return akapityRaportu(b.RichViewEdit1);
    }

    FixedClock zegar{QDateTime(QDate(2025, 12, 31), QTime(10, 0))};
    RaportGen gen;
    TFormCreateWydruk b;
    int pokazane = 0;
    int stron = 0;
};

} // namespace

TEST_F(RaportGenTest, DocumentLinesOfTheKinds)
{
    const struct {
        int rodzaj;
        QMap<QString, QString> wartosci;
        QStringList po; // consecutive paragraphs that must stand in the body
    } przypadki[] = {
        {2, {}, {"Leczony w dniach: od 31-12-2025 do 01-01-2026"}},
        {3,
         {{"LK_WY", "wydano skierowanie na hospitalizację"}},
         {"Wytyczne dotyczące dalszego postępowania medycznego:", "wydano skierowanie na hospitalizację"}},
        {3,
         {{"LK_WY", "wymaga dalszego leczenia w poradni specjalistycznej"}, {"LK_SPEC", "kardiologia"}},
         {"wymaga dalszego leczenia w poradni specjalistycznej - kardiologia"}},
        {3, {}, {"Wytyczne dotyczące dalszego postępowania medycznego:", "  ", "Wskazówki dla lekarza kierującego:"}},
        {6, {}, {"Lista badań: ", " ", " "}},
        {8, {{"SS_GDZIE", "instytutu"}}, {"Do instytutu ", "w "}},
        {1, {}, {"Rozpoznanie: ", "Cel wydania zaświadczenia: "}},
        {10, {{"TYT", "Pismo"}}, {"Kraków, dnia 31-12-2025 r.", "", "Pismo", ""}},
    };
    for (const auto &p : przypadki) {
        const QStringList a = generuj(p.rodzaj, p.wartosci);
        const int i = int(a.indexOf(p.po.first()));
        ASSERT_GE(i, 0) << p.rodzaj << " " << p.po.first().toStdString();
        EXPECT_EQ(a.mid(i, p.po.size()), p.po) << p.rodzaj;
    }
    // The preview is shown once per generation, and the last document fits on one page.
    EXPECT_EQ(pokazane, int(std::size(przypadki)));
    EXPECT_EQ(stron, 1);
}

TEST_F(RaportGenTest, KindTenWithoutContentWritesNothingBeforeTheSignature)
{
    const QStringList a = generuj(10, {{"TYT", "Pismo"}});
    // The signature caption ends in three spaces and must match exactly.
    const int podpis = int(a.indexOf(QStringLiteral("czytelny podpis i pieczątka lekarza   ")));
    ASSERT_GT(podpis, 2);
    EXPECT_TRUE(a.at(podpis - 1).contains(QChar::Nbsp)) << "the dotted line";
    EXPECT_EQ(a.at(podpis - 2), QString()) << "the empty line after the patient table";
}

TEST_F(RaportGenTest, InputTablesAndTheRowLayout)
{
    const QList<PoleRaportu> pola = gen.PolaRodzaju(2);
    QStringList klucze;
    for (const PoleRaportu &p : pola)
        klucze << p.klucz;
    EXPECT_EQ(klucze,
              (QStringList{"TYT", "KI_O", "KI_LOD", "KI_LDO", "ROZICD10", "KI_ROZK", "KI_LECZ", "KI_ZL", "KI_DK"}));
    // The date inputs default to the fixed day and the day after it.
    EXPECT_EQ(pola.at(2).data, QDate(2025, 12, 31));
    EXPECT_EQ(pola.at(3).data, QDate(2026, 1, 1));
    EXPECT_TRUE(pola.at(4).bezCelu);
    EXPECT_EQ(pola.at(5).szerokosc, 300);
    EXPECT_EQ(pola.first().domyslny, QStringLiteral("Karta informacyjna"));
    EXPECT_TRUE(gen.PolaRodzaju(11).isEmpty());
    EXPECT_EQ(gen.PolaRodzaju(3).first().domyslny, QStringLiteral("INFORMACJA DLA LEKARZA KIERUJACEGO/POZ"));

    gen.UstawRodzajDokumentu(2);
    const RaportGen::Wysokosci w{20, 22, 24, 14, 13};
    int numer = 0;
    // Row traces with these five heights: the title sits at (20,25), 500 wide and 20 high, and
    // PozycjaY then advances to 25+20+14+2+8 = 69. The next input is 100 high, has no label, and
    // puts a 35×23 button at x 525, 2 above the row. The date input starts at x 220, 150 wide and
    // 24 high. Its right-aligned label is centred at y2+(24-13)/2 = y2+5, and the row advances by
    // 24+2.
    RaportGen::Miejsce m = gen.Rozmiesc(pola.at(0), w, &numer);
    EXPECT_EQ(m.pole, QRect(20, 25, 500, 20));
    EXPECT_EQ(numer, 0);
    EXPECT_EQ(gen.PozycjaY, 25 + 20 + 14 + 2 + 8);
    const int y = gen.PozycjaY;
    m = gen.Rozmiesc(pola.at(1), w, &numer);
    EXPECT_EQ(m.pole, QRect(20, y, 500, 100));
    EXPECT_TRUE(m.etykieta.isNull());
    EXPECT_EQ(m.przycisk, QRect(525, y - 2, 35, 23));
    // numer is 0 after the title and 1 after the input with the button.
    EXPECT_EQ(numer, 1);
    const int y2 = gen.PozycjaY;
    m = gen.Rozmiesc(pola.at(2), w, &numer);
    EXPECT_EQ(m.pole, QRect(220, y2, 150, 24));
    EXPECT_EQ(m.etykieta, QRect(20, y2 + (24 - 13) / 2, 196, 14));
    EXPECT_TRUE(m.etykietaZPrawej);
    EXPECT_EQ(gen.PozycjaY, y2 + 24 + 2);
    EXPECT_EQ(gen.KluczeSlownikow, QStringList{"KI_OGOLNE"});
    EXPECT_EQ(gen.PodpisySlownikow, QStringList{"Karta informacyjna"});
}

TEST_F(RaportGenTest, TheWindowKeepsToTheWorkArea)
{
    gen.PozycjaY = 700;
    // When PozycjaY (700) is larger than the work area allows, the window takes the full work area
    // height from its top, keeping its x and width.
    EXPECT_EQ(gen.Okno(QRect(100, 50, 628, 511), 39, QRect(0, 0, 800, 600)), QRect(100, 0, 628, 600));
    gen.PozycjaY = 300;
    // With PozycjaY 300 the window is 456 high and centred in a work area starting at 20:
    // 20+(600-456)/2 = 92.
    EXPECT_EQ(gen.Okno(QRect(100, 50, 628, 511), 39, QRect(0, 20, 800, 600)),
              QRect(100, 20 + (600 - 456) / 2, 628, 456));
}

TEST_F(RaportGenTest, KindFourDocumentReadsInOrderInItsPdf)
{
    QTemporaryDir katalog;
    const QString pdf = katalog.filePath(QStringLiteral("skierowanie.pdf"));
    // This test's preview hook runs a real PodgladStron export, so the PDF gets the header
    // document and the margins the generator passes.
    TFormCreateWydruk::PokazPodglad =
        [&](const ZrodloStron &, QTextDocument *tresc, QTextDocument *naglowek, const QMarginsF &marginesy) {
            PodgladStron podglad;
            podglad.Dokument = tresc;
            podglad.Naglowek = naglowek;
            podglad.MarginesyEksportu = marginesy;
            EXPECT_TRUE(Udany(podglad.EksportujPDF(pdf, false)));
            return false;
        };
    gen.Profil.naglowek = QStringLiteral("Przychodnia Zdrowie");
    generuj(4,
            {{"PD_ROZK", "Pracownia RTG"},
             {"PD_RB", "RTG klatki piersiowej"},
             {"ROZ", "Zapalenie płuc"},
             {"PD_CB", "kontrola"}});
    const QString tekst = Rendery::TekstPdf(pdf);
    const QStringList kolejno{"Przychodnia Zdrowie",
                              "Kraków, dnia 31-12-2025 r.",
                              "Skierowanie do pracowni diagnostycznej",
                              "Pracownia RTG",
                              "Proszę o badanie: RTG klatki piersiowej",
                              "u Pana(i):",
                              "Nazwisko:",
                              "Nowak",
                              "Rozpoznanie: Zapalenie płuc",
                              "Cel badania (uzasadnienie): kontrola",
                              "czytelny podpis i pieczątka lekarza",
                              "Uwagi pracowni diagnostycznej:",
                              "Wyznaczony termin badania: .......................",
                              "czytelny podpis pracownika pracowni diagnostycznej",
                              "-- Strona 1 z 1 --"};
    qsizetype od = 0;
    for (const QString &fragment : kolejno) {
        // Each search starts just after the previous match, so the fragments must appear in this
        // order and must not overlap.
        const qsizetype i = tekst.indexOf(fragment, od);
        ASSERT_GE(i, 0) << fragment.toStdString() << "\n" << tekst.toStdString();
        od = i + fragment.size();
    }
}
