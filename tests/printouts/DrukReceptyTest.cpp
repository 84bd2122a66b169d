/*
 * Tests for prescription printing. Each drawing test starts from the prescription built by
 * Recepta, changes a few fields and draws it with DrukujRecepte through Rysuj onto a 98 x 200 mm
 * form. It then checks either the words read back from a PDF, with positions in millimetres, or
 * the pixels of a raster image. The fixture rebuilds gReceptaParamZestawy as a single set named
 * "Domyślny" before each test and clears it afterwards, because the drawing looks up the set named
 * in receptaDrukZestaw. Bar codes are checked through zbarimg in one parameterised test per table
 * row. The helpers IsRp, IsRpw, TypDoWydruku, KodUprawnien and ImieNazwiskoLekarza are tested
 * directly, without drawing.
 */
#include "printouts/DrukRecepty.h"
#include "Rendery.h"
#include "data/Globals.h"
#include "data/NumeryRecept.h"
#include "printouts/FormularzRecepty.h"
#include "data/ReceptaParamZestawy.h"
#include "data/ZestawDomyslny.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Rendery;

namespace {

// Pixels per millimetre at 600 dpi, about 23.622. It is the default scale for Png and the grid
// that Komorka rounds cell heights to.
constexpr double kK600 = 600 / 25.4;

_LekInfo Lek(const QString &nazwa)
{
    // Every field gets a value, and the payment "30%" is a word that several tests search for on
    // the page.
    _LekInfo lek;
    lek.nazwa = nazwa;
    lek.Postac = QStringLiteral("tabletki");
    lek.Dawka = QStringLiteral("500 mg");
    lek.IloscWOpakowaniu = QStringLiteral("20");
    lek.Ilosc = QStringLiteral("1");
    lek.JednostkaMiary = QStringLiteral("op.");
    lek.Dawakowanie = QStringLiteral("1 x dziennie");
    lek.odplatnosc = QStringLiteral("30%");
    return lek;
}

// The baseline prescription: one medicine, no fulfilment date, variable profile type. Tests copy
// it and change only what the case needs.
_ReceptaInfo Recepta()
{
    _ReceptaInfo r;
    // This 22-digit number is also the first code expected in the bar-code table.
    r.numer = QStringLiteral("1234567890123456789012");
    r.typRecepty = QStringLiteral("Rp");
    // Printed as "05-03-2024", which is the form the tests look for.
    r.data = QDate(2024, 3, 5);
    r.Realizacja = false;
    r.data_realizacji = QDate();
    r.uprawnienia = QStringLiteral("IB - inwalida");
    r.pacjent.imie = QStringLiteral("Jan");
    r.pacjent.nazwisko = QStringLiteral("Kowalski");
    r.pacjent.pesel = QStringLiteral("80010112345");
    r.pacjent.ulica = QStringLiteral("Długa");
    r.pacjent.numerDomu = QStringLiteral("5");
    r.pacjent.kod = QStringLiteral("00-950");
    r.pacjent.miejscowosc = QStringLiteral("Warszawa");
    r.wystawca.nazwa1 = QStringLiteral("Przychodnia");
    r.wystawca.nazwa2 = QStringLiteral("Zdrowie");
    r.wystawca.ID_OU_SW = QStringLiteral("123456785");
    r.wystawca.LekarzImie = QStringLiteral("Anna");
    r.wystawca.LekarzaNaz = QStringLiteral("Nowak");
    r.wystawca.LekarzPWZ = QStringLiteral("1234567");
    r.wystawca.LekarzSpecjalizacja = QStringLiteral("internista");
    // With this set to 1, the fixed-layout bar-code case expects codes; the "NIL_POKAZKODY 0" case
    // sets it to 0 and expects none.
    r.wystawca.NIL_POKAZKODY = 1;
    r.wystawca.receptaDrukZestaw = QStringLiteral("Domyślny");
    r.leki = {Lek(QStringLiteral("Apap"))};
    return r;
}

struct Wydruk {
    // These options are copied one by one into RysunekRecepty by Rysuj. Defaults: frame mode 0,
    // slot 1, PESEL code on, a real print rather than a preview.
    int tryb = 0;
    int slot = 1;
    bool kodPesel = true;
    bool drukowanie = true;
    Konfiguracja ustawienia{};
};

// A prescription on a page of szerokosc x wysokosc mm at k pixels a millimetre, in slot 1.
RysunekRecepty StronaRecepty(double szerokosc, double wysokosc, double k)
{
    RysunekRecepty r;
    // Sizes are in pixels, millimetres times k. For example, 98 mm at kK600 is about 2315 pixels.
    r.szerokoscStrony = szerokosc * k;
    r.wysokoscStrony = wysokosc * k;
    r.pikseliNaMm = k;
    return r;
}

void Rysuj(QPainter &p, double K, const _ReceptaInfo &r, const Wydruk &w)
{
    // The form is always sized 98 x 200 mm, whatever size the painter's page is. Slowa draws it on
    // a wider page so that overflow stays readable.
    RysunekRecepty rysunek = StronaRecepty(98, 200, K);
    rysunek.slot = w.slot;
    rysunek.trybRamki = w.tryb;
    rysunek.kodPesel = w.kodPesel;
    rysunek.drukowanie = w.drukowanie;
    DrukujRecepte(r, w.ustawienia, p, rysunek);
}

class DrukReceptyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clearing first means a set left by an earlier test cannot change this one's layout.
        gReceptaParamZestawy.clear();
        ZestawDomyslny(gReceptaParamZestawy, QStringLiteral("Domyślny"), nullptr);
    }
    void TearDown() override { gReceptaParamZestawy.clear(); }

    // Draws the prescription to a PDF and returns its words. Each call overwrites the same file in
    // the fixture's directory. The result is EXPECT, not ASSERT, so a failed write still goes on
    // to an empty or stale read.
    QList<Slowo> Slowa(const _ReceptaInfo &r, const Wydruk &w = {})
    {
        const QString plik = dir.filePath(QStringLiteral("r.pdf"));
        // A page wider than the form, so texts that run past its right edge are still on the page.
        EXPECT_TRUE(Pdf(plik, 250, 200, [&](QPainter &p, double K) { Rysuj(p, K, r, w); }));
        return SlowaPdf(plik);
    }
    // A raster of the bare 98 x 200 mm form, at 600 dpi unless K is given. Bar-code reading and
    // pixel checks use it.
    static QImage Png(const _ReceptaInfo &r, const Wydruk &w = {}, double K = kK600)
    {
        return Obraz(98, 200, K, [&](QPainter &p, double k) { Rysuj(p, k, r, w); });
    }
    static QString Tekst(const QList<Slowo> &slowa)
    {
        // Joins all words with spaces, only for failure messages.
        QStringList t;
        for (const Slowo &s : slowa) {
            t << s.tekst;
        }
        return t.join(QLatin1Char(' '));
    }

    // Lives as long as the fixture, so each test gets its own directory.
    QTemporaryDir dir;
};

// The top of a word drawn in a cell of komorkaMm: poppler's box ends at the cell's bottom.
double Gora(const Slowo &s, double komorkaMm)
{
    // Example: a word drawn in a 3 mm cell whose box ends at y1 = 47 mm has its top at 44 mm.
    return s.y1 - komorkaMm;
}

double Komorka(double mm)
{
    // A cell height cut to whole 600-dpi pixels and turned back into millimetres. For example, 3
    // mm is 70.87 pixels, cut to 70, which is about 2.963 mm.
    return std::trunc(mm * kK600) / kK600;
}

} // namespace

TEST_F(DrukReceptyTest, UkladStalyStawiaTekstyWeStalychMiejscach)
{
    _ReceptaInfo r = Recepta();
    // Profile type 1 is the fixed layout. Its texts are checked against absolute positions below.
    r.wystawca.TYP_PROFILU = 1;
    r.Realizacja = true;
    r.data_realizacji = QDate(2024, 3, 10);
    const QList<Slowo> s = Slowa(r);
    struct Oczekiwanie {
        const char *slowo;
        double x; // < 0: not checked
        double gora;
        double komorka;
    };
    // Each entry gives the expected left edge and top in mm, and the height of the cell the word
    // is drawn in.
    const Oczekiwanie oczekiwania[] = {
        {"Recepta", 4, 2, 4},
        {"Pacjent", 4, 44, 3},
        {"Rp", 4, 76, 3},
        {"Data", 4, 161, 3},
        {"05-03-2024", 4, 166, 3},
        {"10-03-2024", 4, 186, 3},
    };
    for (const Oczekiwanie &o : oczekiwania) {
        const Slowo *slowo = Znajdz(s, QString::fromUtf8(o.slowo));
        ASSERT_NE(slowo, nullptr) << o.slowo << " in " << Tekst(s).toStdString();
        // The tolerance is 0.3 mm across and 0.5 mm down.
        EXPECT_NEAR(slowo->x0, o.x, 0.3) << o.slowo;
        EXPECT_NEAR(Gora(*slowo, Komorka(o.komorka)), o.gora, 0.5) << o.slowo;
    }
    const Slowo *pesel = Znajdz(s, QStringLiteral("PESEL"));
    const Slowo *numer = Znajdz(s, r.pacjent.pesel);
    ASSERT_TRUE(pesel && numer);
    // The PESEL number starts 10 mm after the end of its label.
    EXPECT_NEAR(numer->x0, pesel->x1 + 10, 0.3);
    // The fixed layout has no provider heading.
    EXPECT_EQ(Znajdz(s, QStringLiteral("Świadczeniodawca")), nullptr);
}

TEST_F(DrukReceptyTest, ZestawDomyslnyUkladaTytulNumerILeki)
{
    _ReceptaInfo r = Recepta();
    _LekInfo dlugi = Lek(QStringLiteral("Drugi"));
    dlugi.Dawakowanie = QStringLiteral("bardzo długie dawkowanie leku rano w południe wieczorem i w nocy po jedzeniu "
                                       "popijając wodą przez dwa tygodnie a potem co drugi dzień");
    dlugi.odplatnosc = QStringLiteral("100%");
    r.leki = {Lek(QStringLiteral("Pierwszy")), dlugi, Lek(QStringLiteral("Trzeci"))};
    const QList<Slowo> s = Slowa(r);

    const Slowo *tytul = Znajdz(s, QStringLiteral("Recepta"));
    ASSERT_NE(tytul, nullptr);
    // The default set puts the title at 3 mm from the left and 3 mm from the top, in a 5 mm cell.
    EXPECT_NEAR(tytul->x0, 3, 0.3);
    EXPECT_NEAR(Gora(*tytul, Komorka(5)), 3, 0.5);
    const Slowo *numer = Znajdz(s, r.numer);
    ASSERT_NE(numer, nullptr);
    // The number ends 10 mm before the form's right edge, at 88 mm.
    EXPECT_NEAR(numer->x1, 98 - 10, 0.3);

    // The assumed top of the medicine area. Rows start 7 mm lower and are 14 mm apart, with a 0.5
    // mm inset: the first row is at 82.5 mm and the second at 96.5 mm.
    const double y2 = 75;
    const Slowo *pierwszy = Znajdz(s, QStringLiteral("Pierwszy"));
    const Slowo *drugi = Znajdz(s, QStringLiteral("Drugi"));
    const Slowo *trzeci = Znajdz(s, QStringLiteral("Trzeci"));
    ASSERT_TRUE(pierwszy && drugi && trzeci) << Tekst(s).toStdString();
    EXPECT_NEAR(Gora(*pierwszy, Komorka(3.5)), y2 + 7 + 0.5, 0.5);
    EXPECT_NEAR(Gora(*drugi, Komorka(3.5)), y2 + 7 + 14 + 0.5, 0.5);
    // Without the wrapped dosage the third row would start at 110.5 mm, so it must be below 113.
    EXPECT_GT(Gora(*trzeci, Komorka(3.5)), y2 + 7 + 28 + 3); // pushed down by the long dosage

    // The payment levels hang from their rows' tops in the right-hand column.
    for (const auto &[tekst, wiersz] : {std::pair{"30%", 0}, {"100%", 1}}) {
        const Slowo *odplatnosc = Znajdz(s, QLatin1String(tekst));
        ASSERT_NE(odplatnosc, nullptr) << tekst;
        EXPECT_GE(odplatnosc->x0, 75);
        EXPECT_LE(odplatnosc->x1, 98);
        // Row 0 is expected at 89 mm and row 1 at 103 mm: one row below the name row, plus 7 mm.
        EXPECT_NEAR(Gora(*odplatnosc, Komorka(3.5)), y2 + 7 + 14 * wiersz + 7, 0.5) << tekst;
    }
}

TEST_F(DrukReceptyTest, PrzypadkiTresci)
{
    // Each case names the words that must appear (sa) and those that must not (brak).
    struct Przypadek {
        const char *nazwa;
        std::function<void(_ReceptaInfo &)> zmien;
        QStringList sa;
        QStringList brak;
    };
    // Shared with the lambdas that capture it by reference. It is reset before each case, so print
    // settings from one case never reach the next.
    Wydruk w;
    const Przypadek przypadki[] = {
        {"typ profilu 1",
         [](_ReceptaInfo &r) { r.wystawca.TYP_PROFILU = 1; },
         {"Pacjent", "Recepta", "osoby"},
         {"Świadczeniodawca", "Odpłatność", "30%"}},
        {"nadruk bez flag",
         [&w](_ReceptaInfo &r) {
             r.Nadruk = true;
             Konfiguracja::SekcjaWydruk &d = w.ustawienia.Wydruk;
             // All four overprint flags are off, so neither provider nor doctor data may show.
             d.SWDaneNadruk = d.SWKodNadruk = d.LekarzDaneNadruk = d.LekarzKodNadruk = false;
         },
         {"Jan", "05-03-2024", "Apap", "IB"},
         {"Pacjent", "Rp", "Świadczeniodawca", "Anna", "Przychodnia", "Recepta", "PESEL"}},
        {"nadruk z danymi świadczeniodawcy",
         [&w](_ReceptaInfo &r) {
             r.Nadruk = true;
             w.ustawienia.Wydruk.LekarzDaneNadruk = false;
         },
         {"Przychodnia", "Zdrowie"},
         {"Świadczeniodawca", "Anna"}},
        {"Rp z datą realizacji",
         [](_ReceptaInfo &r) { r.data_realizacji = QDate(2024, 3, 5); },
         {"X", "realizacji"},
         {}},
        {"Rp bez daty realizacji", [](_ReceptaInfo &) {}, {"realizacji"}, {"X"}},
        {"Rp z realizacją od dnia",
         [](_ReceptaInfo &r) {
             r.Realizacja = true;
             r.data_realizacji = QDate(2024, 3, 9);
         },
         {"09-03-2024"},
         {"X"}},
        {"Rpw",
         [](_ReceptaInfo &r) {
             r.typRecepty = QStringLiteral("Rpw");
             r.data_realizacji = QDate(2024, 3, 5);
         },
         {"Rpw", "lekarza"},
         {"realizacji", "X", "uprawnionej"}},
        {"Zalecenia",
         [](_ReceptaInfo &r) { r.typRecepty = QStringLiteral("Zalecenia"); },
         {"Rp", "uprawnionej"},
         {"realizacji", "Zalecenia"}},
        {"ukryta data wystawienia",
         [](_ReceptaInfo &r) { r.wymiary.cUkryjDateWystawienia = true; },
         {"wystawienia:"},
         {"05-03-2024"}},
        {"numerowany blankiet bez daty", [](_ReceptaInfo &r) { r.data = QDate(); }, {"wystawienia:"}, {"05-03-2024"}},
        {"lekarz bez danych", [](_ReceptaInfo &r) { r.wystawca.LekarzPokazDane = 2; }, {"uprawnionej"}, {"Anna"}},
        {"100% ukryte",
         [&w](_ReceptaInfo &r) {
             w.ustawienia.Ustawienia.Blokuj100Proc = true;
             r.leki.append(Lek(QStringLiteral("Drugi")));
             // The padding spaces check that the hidden "100%" is recognised inside the spaces
             // too.
             r.leki.last().odplatnosc = QStringLiteral(" 100% ");
         },
         {"30%", "Drugi"},
         {"100%"}},
        {"pro auctore", [](_ReceptaInfo &r) { r.proA = r.proF = true; }, {"auctore"}, {"familia"}},
        {"pro familia", [](_ReceptaInfo &r) { r.proF = true; }, {"familia"}, {"auctore"}},
        {"receptura kończy listę",
         [](_ReceptaInfo &r) {
             _LekInfo receptura;
             receptura.receptura = true;
             receptura.trescRecptury = QStringLiteral("Rp. Mentholi 1,0");
             r.leki = {Lek(QStringLiteral("Pierwszy")), receptura, Lek(QStringLiteral("Trzeci"))};
         },
         {"Pierwszy", "Mentholi"},
         {"Trzeci"}},
    };
    for (const Przypadek &p : przypadki) {
        _ReceptaInfo r = Recepta();
        // This must run before zmien, because zmien writes into w.
        w = Wydruk();
        p.zmien(r);
        const QList<Slowo> s = Slowa(r, w);
        for (const QString &slowo : p.sa) {
            EXPECT_NE(Znajdz(s, slowo), nullptr)
                << p.nazwa << ": " << slowo.toStdString() << " in " << Tekst(s).toStdString();
        }
        for (const QString &slowo : p.brak) {
            EXPECT_EQ(Znajdz(s, slowo), nullptr) << p.nazwa << ": " << slowo.toStdString();
        }
    }
}

TEST_F(DrukReceptyTest, RecepturaZCitoPoPustejLinii)
{
    _ReceptaInfo r = Recepta();
    _LekInfo receptura;
    receptura.receptura = true;
    receptura.cCito = true;
    receptura.trescRecptury = QStringLiteral("Mentholi");
    r.leki = {receptura};
    for (const int typ : {0, 1}) {
        r.wystawca.TYP_PROFILU = typ;
        const QList<Slowo> s = Slowa(r);
        const Slowo *tresc = Znajdz(s, QStringLiteral("Mentholi"));
        const Slowo *cito = Znajdz(s, QStringLiteral("„Cito”"));
        ASSERT_TRUE(tresc && cito) << Tekst(s).toStdString();
        // "Cito" is two 3.5 mm rows below the content, with one row left empty. This holds for
        // both profile types.
        EXPECT_NEAR(cito->y1 - tresc->y1, 2 * Komorka(3.5), 0.3) << typ;
        EXPECT_GT(cito->x0, tresc->x0 + 5) << typ; // 20 blanks in
    }
}

TEST_F(DrukReceptyTest, DokumentZamiastPeselu)
{
    _ReceptaInfo r = Recepta();
    // With no PESEL, the other document is printed instead. Type 5 shows the label "Paszport:".
    r.pacjent.pesel.clear();
    r.pacjent.inny_dokument_typ = 5;
    r.pacjent.inny_dokument_numer = QStringLiteral("ZX123");
    r.pacjent.inny_dokument_panstwo = QString(60, QLatin1Char('K'));
    const QList<Slowo> s = Slowa(r);
    const Slowo *paszport = Znajdz(s, QStringLiteral("Paszport:"));
    ASSERT_NE(paszport, nullptr) << Tekst(s).toStdString();
    EXPECT_NEAR(paszport->x0, 4 + 10 + 15, 0.3); // X + 4 mm, 10 mm further, then the item's MarginX
    EXPECT_NE(Znajdz(s, QStringLiteral("ZX123")), nullptr);
    // The 60-letter country name is expected as a 46-letter word one 3.5 mm row below the label,
    // so it is broken onto further lines.
    const Slowo *kraj = Znajdz(s, QString(46, QLatin1Char('K')));
    ASSERT_NE(kraj, nullptr) << Tekst(s).toStdString();
    EXPECT_NEAR(kraj->y1 - paszport->y1, Komorka(3.5), 0.3);
}

namespace {

// One prescription of the bar-code table: what is changed and the codes zbarimg reads from its page.
struct PrzypadekKodow {
    // Names the row in failure messages.
    const char *nazwa;
    std::function<void(_ReceptaInfo &, Wydruk &)> zmien;
    // The expected codes in any order; the test sorts them.
    QStringList kody;
};

QList<PrzypadekKodow> PrzypadkiKodow()
{
    // The expected codes add a check digit from CyfraKontrolna to the PESEL, the PWZ with prefix
    // 30, and the REGON with suffix 5000.
    const QString numer = QStringLiteral("1234567890123456789012");
    const QString pesel = QStringLiteral("80010112345") + CyfraKontrolna(QStringLiteral("80010112345"));
    const QString pwz = QStringLiteral("301234567") + CyfraKontrolna(QStringLiteral("301234567"));
    const QString regon = QStringLiteral("2123456785000") + CyfraKontrolna(QStringLiteral("2123456785000"));
    return {
        {"zestaw", [](_ReceptaInfo &, Wydruk &) {}, {numer, pesel, pwz, regon}},
        {"PESEL 10 cyfr", [](_ReceptaInfo &r, Wydruk &) { r.pacjent.pesel.chop(1); }, {numer, pwz, regon}},
        {"bez flagi PESEL", [](_ReceptaInfo &, Wydruk &w) { w.kodPesel = false; }, {numer, pwz, regon}},
        {"PWZ 6 znaków i REGON z literami",
         [](_ReceptaInfo &r, Wydruk &) {
             r.wystawca.LekarzPWZ = QStringLiteral("123456");
             r.wystawca.ID_OU_SW = QStringLiteral("12345678A");
         },
         {numer, pesel}},
        {"stały", [](_ReceptaInfo &r, Wydruk &) { r.wystawca.TYP_PROFILU = 1; }, {pesel, pwz, regon}},
        {"stały NIL_POKAZKODY 0",
         [](_ReceptaInfo &r, Wydruk &) {
             r.wystawca.TYP_PROFILU = 1;
             r.wystawca.NIL_POKAZKODY = 0;
         },
         {}},
        {"stały podgląd",
         [](_ReceptaInfo &r, Wydruk &w) {
             r.wystawca.TYP_PROFILU = 1;
             w.drukowanie = false;
         },
         {QStringLiteral("1234"), QStringLiteral("123456"), QStringLiteral("12345678")}},
    };
}

// One prescription of the table per test: zbarimg takes seconds over a page, so the rows run side by side.
class KodyKreskoweTest : public DrukReceptyTest, public ::testing::WithParamInterface<int>
{};

} // namespace

TEST_P(KodyKreskoweTest, KodyKreskowe)
{
    // The table is rebuilt and the row picked by the parameter, so each row runs as its own test.
    const PrzypadekKodow p = PrzypadkiKodow().at(GetParam());
    _ReceptaInfo r = Recepta();
    Wydruk w;
    p.zmien(r, w);
    QStringList kody = p.kody;
    // Sorted so the comparison is by the set of codes, provided Zbar returns its codes sorted.
    kody.sort();
    EXPECT_EQ(Zbar(Png(r, w)), kody) << p.nazwa;
}

// Adding a row to PrzypadkiKodow adds a test, since the range is taken from the table's size.
INSTANTIATE_TEST_SUITE_P(Przypadki, KodyKreskoweTest, ::testing::Range(0, int(PrzypadkiKodow().size())));

// Previews keep the real numbers as captions under the placeholder bars (the PESEL's caption, centred on its
// narrow placeholder, starts left of the page).
TEST_F(DrukReceptyTest, PodgladPokazujeNumeryPodKodami)
{
    const QString pwz = QStringLiteral("301234567") + CyfraKontrolna(QStringLiteral("301234567"));
    const QString regon = QStringLiteral("2123456785000") + CyfraKontrolna(QStringLiteral("2123456785000"));
    _ReceptaInfo r = Recepta();
    r.wystawca.TYP_PROFILU = 1;
    // Options in field order: frame mode 0, slot 1, PESEL code on, preview (not printing).
    const QList<Slowo> s = Slowa(r, Wydruk{0, 1, true, false});
    for (const QString &podpis : {pwz, regon}) {
        EXPECT_NE(Znajdz(s, podpis), nullptr) << podpis.toStdString();
    }
}

TEST_F(DrukReceptyTest, LinieRamkiIRpw)
{
    // 10 pixels a millimetre, so millimetre values times 10 are pixel indices below.
    const double K = 10;
    // Counts the dark pixels along the row at height yMm, from x0Mm to x1Mm.
    auto ciemnyWiersz = [](const QImage &o, double yMm, double x0Mm, double x1Mm) {
        int ciemne = 0;
        for (int x = static_cast<int>(x0Mm * 10); x < static_cast<int>(x1Mm * 10); ++x) {
            ciemne += Ciemny(o.pixel(x, static_cast<int>(yMm * 10))) ? 1 : 0;
        }
        return ciemne;
    };
    _ReceptaInfo r = Recepta();
    const QImage rp = Png(r, {}, K);
    // From 1 mm to 97 mm the row has 960 pixels, and more than 900 must be dark.
    EXPECT_GT(ciemnyWiersz(rp, 43, 1, 97), 900); // the line under the provider frame
    r.Nadruk = true;
    // An overprint has no provider frame line.
    EXPECT_EQ(ciemnyWiersz(Png(r, {}, K), 43, 1, 97), 0);

    // Rpw: the right-hand column's divider runs from y1 to 3 mm over the number's bars (y3 - 13 mm).
    r = Recepta();
    r.typRecepty = QStringLiteral("Rpw");
    // The number is cleared so its bars do not fall in the column that is being measured.
    r.numer.clear();
    const QImage rpw = Png(r, {}, K);
    // Searches a one-pixel column at 75 mm, from 44 mm down to 159 mm. The divider must start at
    // 44 mm and stop near 147 mm.
    const QRect dzielnik = Obrys(rpw, QRect(750, 440, 1, 1590 - 440));
    EXPECT_EQ(dzielnik.top(), 440);
    EXPECT_NEAR(dzielnik.bottom(), 1470, 2);
}

TEST_F(DrukReceptyTest, GraniceWSlocie2TylkoPrawe)
{
    const double K = 10;
    _ReceptaInfo r = Recepta();
    r.Nadruk = true;
    Konfiguracja ustawienia;
    Konfiguracja::SekcjaWydruk &d = ustawienia.Wydruk;
    d.SWDaneNadruk = d.SWKodNadruk = d.LekarzDaneNadruk = d.LekarzKodNadruk = false;
    // With patient, number, medicines, date and entitlement emptied and the overprint flags off,
    // little besides the frame marks should lie near the corners.
    r.pacjent = _PacjentInfo();
    r.numer.clear();
    r.leki.clear();
    r.data = QDate();
    r.uprawnienia.clear();
    for (const int typ : {0, 1}) {
        r.wystawca.TYP_PROFILU = typ;
        auto krzyze = [&](int slot) {
            const QImage o = Obraz(120, 220, K, [&](QPainter &p, double k) {
                RysunekRecepty rysunek = StronaRecepty(120, 220, k);
                // A 100-pixel offset at K = 10 moves the form 10 mm right and 10 mm down.
                rysunek.offsetX = 100;
                rysunek.offsetY = 100;
                rysunek.slot = slot;
                rysunek.trybRamki = 2;
                rysunek.kodPesel = true;
                rysunek.drukowanie = true;
                DrukujRecepte(r, ustawienia, p, rysunek);
            });
            // Corners at (10, 10), (108, 10), (108, 210), (10, 210) mm.
            QList<bool> rogi;
            for (const QPoint rog : {QPoint(100, 100), QPoint(1080, 100), QPoint(1080, 2100), QPoint(100, 2100)}) {
                // A 12 x 12 mm square is searched around each corner. A non-null bounding box
                // means something was drawn there.
                rogi << !Obrys(o, QRect(rog - QPoint(60, 60), QSize(121, 121))).isNull();
            }
            return rogi;
        };
        EXPECT_EQ(krzyze(1), QList<bool>({true, true, true, true})) << typ;
        // Slot 2 draws marks only at the right-hand corners.
        EXPECT_EQ(krzyze(2), QList<bool>({false, true, true, false})) << typ;
    }
}

TEST(RodzajRecepty, IsRpIsRpwITypDoWydruku)
{
    struct Przypadek {
        const char *typ;
        bool rp, rpw;
        const char *wydruk;
    };
    // Only the exact strings "Rp" and "" count as Rp, and only "Rpw" counts as Rpw. Lower case or
    // a trailing space makes neither, and every type other than "Rpw" prints as "Rp".
    const Przypadek przypadki[] = {
        {"Rp", true, false, "Rp"},
        {"", true, false, "Rp"},
        {"Rpw", false, true, "Rpw"},
        {"rpw", false, false, "Rp"},
        {"Rpw ", false, false, "Rp"},
        {"Zalecenia", false, false, "Rp"},
    };
    for (const Przypadek &p : przypadki) {
        _ReceptaInfo r;
        r.typRecepty = QString::fromUtf8(p.typ);
        EXPECT_EQ(IsRp(r), p.rp) << p.typ;
        EXPECT_EQ(IsRpw(r), p.rpw) << p.typ;
        EXPECT_EQ(TypDoWydruku(r), QLatin1String(p.wydruk)) << p.typ;
    }
}

TEST(RodzajRecepty, KodUprawnienIImieNazwiskoLekarza)
{
    // The code is the part before " - ", with spaces removed. A lone "-" gives an empty code.
    for (const auto &[uprawnienia, kod] : {std::pair{" IB - inwalida", "IB"}, {"X", "X"}, {"-", ""}, {"", ""}}) {
        _ReceptaInfo r;
        r.uprawnienia = QString::fromUtf8(uprawnienia);
        EXPECT_EQ(KodUprawnien(r), QString::fromUtf8(kod)) << uprawnienia;
    }
    _ReceptaWystawcaInfo profil;
    profil.LekarzImie = QStringLiteral(" Anna");
    // The first name keeps its leading space. An empty surname still leaves the joining space.
    EXPECT_EQ(ImieNazwiskoLekarza(profil), QStringLiteral(" Anna "));
}

TEST_F(DrukReceptyTest, PieczatkaZamiastLiniiSwiadczeniodawcy)
{
    QImage obraz(300, 100, QImage::Format_RGB32);
    obraz.fill(Qt::darkBlue);
    const QString pieczatka = dir.filePath(QStringLiteral("pieczatka.png"));
    obraz.save(pieczatka);
    // A directory with an image's name must be treated like a missing file.
    QDir(dir.path()).mkdir(QStringLiteral("folder.png"));
    struct Przypadek {
        QString sciezka;
        int obrazy;
    };
    // Only a readable image embeds a picture. In every case the provider's name line is left out.
    const Przypadek przypadki[] = {
        {pieczatka, 1},
        {dir.filePath(QStringLiteral("brak.png")), 0},
        {dir.filePath(QStringLiteral("folder.png")), 0},
    };
    for (const int typ : {0, 1}) {
        for (const Przypadek &p : przypadki) {
            _ReceptaInfo r = Recepta();
            r.wystawca.TYP_PROFILU = typ;
            r.wystawca.Pieczatka = p.sciezka;
            const QString plik = dir.filePath(QStringLiteral("p.pdf"));
            ASSERT_TRUE(Pdf(plik, 98, 200, [&](QPainter &painter, double K) { Rysuj(painter, K, r, {}); }));
            EXPECT_EQ(LiczbaStron(plik), 1);
            EXPECT_EQ(LiczbaObrazow(plik), p.obrazy) << typ << " " << p.sciezka.toStdString();
            EXPECT_EQ(Znajdz(SlowaPdf(plik), QStringLiteral("Przychodnia")), nullptr) << typ;
        }
    }

    // A wide stamp fills Wb (98 mm) from the form's left edge.
    QImage szeroki(800, 100, QImage::Format_RGB32);
    szeroki.fill(Qt::blue);
    szeroki.save(pieczatka);
    _ReceptaInfo r = Recepta();
    r.wystawca.Pieczatka = pieczatka;
    r.numer.clear();
    const QString plik = dir.filePath(QStringLiteral("p.pdf"));
    ASSERT_TRUE(Pdf(plik, 98, 200, [&](QPainter &painter, double K) { Rysuj(painter, K, r, {}); }));
    // At 100 dpi, 98 mm is about 386 pixels wide and the stamp about 48 pixels high.
    const QImage strona = StronaPdf(plik, 100);
    QRect niebieski;
    for (int y = 0; y < strona.height(); ++y) {
        for (int x = 0; x < strona.width(); ++x) {
            const QColor c = strona.pixelColor(x, y);
            // Picks pure blue pixels only and skips dark text, which has low blue.
            if (c.blue() > 200 && c.red() < 60) {
                niebieski |= QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_NEAR(niebieski.left(), 0, 1);
    EXPECT_NEAR(niebieski.width(), 98 * 100 / 25.4, 2);
    EXPECT_NEAR(niebieski.height(), 98 * 100 / 25.4 / 8, 2);
}

TEST_F(DrukReceptyTest, ZleDaneNiczegoNiePsuja)
{
    _ReceptaInfo r = Recepta();
    // With the baseline medicine this makes 13 medicines, more than one form can hold.
    for (int i = 0; i < 12; ++i) {
        r.leki.append(Lek(QStringLiteral("Lek%1").arg(i)));
    }
    r.pacjent = _PacjentInfo();
    // Only 10 digits, with invalid PWZ and number below. Drawing must still go on and print what
    // it can, for both profile types.
    r.pacjent.pesel = QStringLiteral("8001011234");
    r.wystawca.nazwa1.clear();
    r.wystawca.LekarzPWZ = QStringLiteral("12A4567");
    r.numer = QStringLiteral("12345A");
    for (const int typ : {0, 1}) {
        r.wystawca.TYP_PROFILU = typ;
        const QList<Slowo> s = Slowa(r);
        EXPECT_NE(Znajdz(s, QStringLiteral("Lek6")), nullptr) << typ; // the rest runs past the page
        EXPECT_NE(Znajdz(s, QStringLiteral("8001011234")), nullptr) << typ;
    }
}
