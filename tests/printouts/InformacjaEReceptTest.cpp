/*
 * Renders the e-prescription information sheet with DrukujInformacjeERecept and checks it two
 * ways: as words read back from a PDF, and as a raster image checked for barcodes and dark pixel
 * runs. Each test fills the global gEReceptyLista through Dodaj, which always uses the same
 * package key and access code, so only the per-prescription fields vary between entries. The
 * fixture's Slowa draws one group into a temporary PDF, Png draws it into an image at a chosen
 * scale, and Tekst joins the words so phrases can be matched across line breaks. The list is
 * emptied before and after every test.
 */
#include "printouts/InformacjaERecept.h"
#include "Rendery.h"
#include "data/Globals.h"
#include "data/eReceptyLista.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Rendery;

namespace {

// A sheet on a page of szerokosc x wysokosc mm at k pixels a millimetre, in slot 1.
RysunekInformacji ArkuszERecepty(double szerokosc, double wysokosc, double k)
{
    RysunekInformacji r;
    // Page size in pixels is millimetres times k; for example 98 mm at 10 px/mm gives 980 px.
    r.szerokoscStrony = szerokosc * k;
    r.wysokoscStrony = wysokosc * k;
    r.pikseliNaMm = k;
    return r;
}

// 600 dpi as pixels per millimetre, about 23.62; Png uses it by default when reading barcodes
// back.
constexpr double kK600Informacji = 600 / 25.4;
// The package key of every entry Dodaj adds: 44 digits, the same length as each KluczRecepty key.
const QString kPakiet = QStringLiteral("11112222333344445555666677778888999900001234");

// Appends i, zero-padded to four digits, to a 40-digit base, so each index gives a distinct
// 44-digit key; i = 3 ends in "0003".
QString KluczRecepty(int i)
{
    return QStringLiteral("9999888877776666555544443333222211110000%1").arg(i, 4, 10, QLatin1Char('0'));
}

// The drug text is padded with spaces and numbered i + 1; JednaPozycja matches it after a single
// space, so the sheet must show it trimmed. The defaults give no realisation date, r365 off, an
// empty zwpapf and the type "Rp".
void Dodaj(int i, const QString &dataRealizacji = QString(), bool r365 = false, const QString &zwpapf = QString(),
           const QString &typ = QStringLiteral("Rp"))
{
    gEReceptyLista.Dodaj(kPakiet,
                         QStringLiteral("1234ABCD"),
                         QStringLiteral("20240305"),
                         QStringLiteral("05-03-2024"),
                         dataRealizacji,
                         r365,
                         zwpapf,
                         QStringLiteral("  Lek %1 tabletki 20 szt.  ").arg(i + 1),
                         KluczRecepty(i),
                         typ);
}

// The issuer record is CRLF-separated name=value lines; tests look for the NPWZ label, the
// tel_praktyki number and, in ProFamiliaeRpwIDaty, the residence number.
_ReceptaInfo Info()
{
    _ReceptaInfo info;
    info.pacjent.imie = QStringLiteral("Jan");
    info.pacjent.nazwisko = QStringLiteral("Kowalski");
    info.wystawca.ereceptadane = QStringLiteral(
        "imie1Pracownik=Anna\r\nimie2Pracownik=\r\nnazwiskoPracownik=Nowak\r\nidPracownikaExt=1234567\r\n"
        "_TypWystawcyDokumentu=1\r\ntel_praktyki=221234567\r\nnumerTelefonu_zamieszkania_wystawcy=600100200\r\n");
    return info;
}

class InformacjaEReceptTest : public ::testing::Test
{
protected:
    // gEReceptyLista is global, so without clearing in both places one test's entries would show
    // up on another test's sheet.
    void SetUp() override { gEReceptyLista.Wyczysc(); }
    void TearDown() override { gEReceptyLista.Wyczysc(); }

    // Each call overwrites the same e.pdf in the fixture's directory; a failed render is flagged
    // by EXPECT_TRUE, but the file is still parsed.
    QList<Slowo> Slowa(int grupa, bool pelnyKod = false)
    {
        const QString plik = dir.filePath(QStringLiteral("e.pdf"));
        EXPECT_TRUE(Pdf(plik, 98, 200, [&](QPainter &p, double K) {
            RysunekInformacji r = ArkuszERecepty(98, 200, K);
            r.grupa = grupa;
            r.pelnyKod = pelnyKod;
            DrukujInformacjeERecept(Info(), p, r);
        }));
        return SlowaPdf(plik);
    }
    // Static so it can be called without the fixture's directory; the sheet is 98 x 200 mm, and
    // offset is applied to offsetX only.
    static QImage Png(int grupa, double K = kK600Informacji, int ramka = 0, int slot = 1, double offset = 0)
    {
        return Obraz(98, 200, K, [&](QPainter &p, double k) {
            RysunekInformacji r = ArkuszERecepty(98, 200, k);
            r.offsetX = offset;
            r.grupa = grupa;
            r.slot = slot;
            r.ramka = ramka;
            DrukujInformacjeERecept(Info(), p, r);
        });
    }
    // Joining with single spaces lets one phrase span words the sheet placed on separate lines.
    static QString Tekst(const QList<Slowo> &slowa)
    {
        QStringList t;
        for (const Slowo &s : slowa) {
            t << s.tekst;
        }
        return t.join(QLatin1Char(' '));
    }

    // Holds the PDFs written by Slowa for the lifetime of one test.
    QTemporaryDir dir;
};

// The pixel rows of the bars of the first symbol whose column x is dark, from the top.
int WysokoscPasow(const QImage &o, int yOd)
{
    // Scans columns left to right from row yOd down and stops at the first column whose first run
    // is longer than 30 px, so shorter runs such as text strokes do not end the scan; it returns 0
    // if no column qualifies.
    for (int x = 0; x < o.width(); ++x) {
        const QList<int> kolumna = PrzebiegiKolumny(o.copy(x, yOd, 1, o.height() - yOd), 0);
        if (!kolumna.isEmpty() && kolumna.first() > 30) {
            return kolumna.first();
        }
    }
    return 0;
}

} // namespace

TEST_F(InformacjaEReceptTest, JednaPozycja)
{
    Dodaj(0);
    const QList<Slowo> s = Slowa(0);
    const QString t = Tekst(s);
    EXPECT_TRUE(t.startsWith(QStringLiteral("Informacja o receptach elektronicznych ") + kPakiet)) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Recepta 1 z 1"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("1/2")));
    const Slowo *kod = Znajdz(s, QStringLiteral("Kod"));
    const Slowo *pacjent = Znajdz(s, QStringLiteral("Pacjent"));
    ASSERT_TRUE(kod && pacjent);
    // With a single entry, the Pacjent row sits 4 mm below Kod; the compact four-entry layout in
    // CzteryPozycjeKompaktowo gives 3.5 mm.
    EXPECT_NEAR(pacjent->y1 - kod->y1, 4, 0.1);
    // Without pelnyKod, only the first four characters of the access code "1234ABCD" appear, so
    // "ABCD" must be absent.
    EXPECT_NE(Znajdz(s, QStringLiteral("1234")), nullptr);
    EXPECT_EQ(Znajdz(s, QStringLiteral("ABCD")), nullptr);
    EXPECT_NE(Znajdz(s, QStringLiteral("NPWZ")), nullptr);
    EXPECT_NE(Znajdz(s, QStringLiteral("221234567")), nullptr);
    EXPECT_TRUE(t.contains(QStringLiteral("Przepisano Lek 1 tabletki 20 szt.")));
    // No realisation date was given, so no date rows are drawn.
    EXPECT_FALSE(t.contains(QStringLiteral("Realizacja")));
    EXPECT_TRUE(t.contains(QStringLiteral("Oświadczam, że nie realizowałem/am wcześniej w/w recept.")));
    EXPECT_TRUE(t.contains(QStringLiteral("data i podpis")));

    // The package key and then the prescription key are expected as the two symbols read from the
    // sheet.
    EXPECT_EQ(Zbar(Png(0)), QStringList({kPakiet, KluczRecepty(0)}));
    EXPECT_EQ(WysokoscPasow(Png(0, 10), 70), 60); // 6 mm at 10 px/mm, from Y + 7 mm
}

TEST_F(InformacjaEReceptTest, CzteryPozycjeKompaktowo)
{
    for (int i = 0; i < 4; ++i) {
        Dodaj(i);
    }
    const QList<Slowo> s = Slowa(0, true);
    const QString t = Tekst(s);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(t.contains(QStringLiteral("Recepta %1 z 4").arg(i))) << t.toStdString();
    }
    const Slowo *kod = Znajdz(s, QStringLiteral("Kod"));
    const Slowo *pacjent = Znajdz(s, QStringLiteral("Pacjent"));
    ASSERT_TRUE(kod && pacjent);
    EXPECT_NEAR(pacjent->y1 - kod->y1, 3.5, 0.1);
    EXPECT_NE(Znajdz(s, QStringLiteral("ABCD")), nullptr); // the whole access code with the flag
    // The compact layout shortens the bars to 50 px, which is 5 mm at 10 px/mm, against 60 px for
    // a single entry.
    EXPECT_EQ(WysokoscPasow(Png(0, 10), 70), 50);
    QStringList klucze = {kPakiet};
    for (int i = 0; i < 4; ++i) {
        klucze << KluczRecepty(i);
    }
    // The expected list is sorted; kPakiet begins with 1 and the prescription keys with 9, so
    // kPakiet comes first.
    klucze.sort();
    EXPECT_EQ(Zbar(Png(0)), klucze);
}

TEST_F(InformacjaEReceptTest, PakietPieciuRecept)
{
    for (int i = 0; i < 5; ++i) {
        Dodaj(i);
    }
    // Five entries split into two groups: three on the first sheet and two on the second.
    ASSERT_EQ(gEReceptyLista.LiczbaGrup(), 2);
    const QString pierwszy = Tekst(Slowa(0));
    EXPECT_TRUE(pierwszy.contains(QStringLiteral("elektronicznych 1/2")));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(pierwszy.contains(QStringLiteral("Recepta %1 z 5").arg(i))) << pierwszy.toStdString();
    }
    const QString drugi = Tekst(Slowa(1));
    EXPECT_TRUE(drugi.contains(QStringLiteral("elektronicznych 2/2")));
    // Numbering runs across the whole package, so the second sheet starts at 4 of 5.
    EXPECT_TRUE(drugi.contains(QStringLiteral("Recepta 4 z 5")));
    EXPECT_TRUE(drugi.contains(QStringLiteral("Recepta 5 z 5")));
    EXPECT_FALSE(drugi.contains(QStringLiteral("Recepta 1 z")));
}

TEST_F(InformacjaEReceptTest, ProFamiliaeRpwIDaty)
{
    Dodaj(0, QStringLiteral("2024xx01"), true); // a malformed date: no date rows, the sheet goes on
    // A valid date with r365 gives a from-to pair; 10 March 2024 runs to 10 March 2025.
    Dodaj(1, QStringLiteral("20240310"), true, QStringLiteral("2"), QStringLiteral("Rpw"));
    // With no realisation date, only the "Realizacja do" row is drawn, one year after the issue
    // date 20240305, giving 5 March 2025.
    Dodaj(2, QString(), true);
    const QString t = Tekst(Slowa(0));
    EXPECT_TRUE(t.contains(QStringLiteral("tel. 600100200"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Realizacja od Realizacja do Lek 2 tabletki 20 szt. 10 marca 2024 r. 10 "
                                          "marca 2025 r."))); // 2024 is a leap year
    EXPECT_TRUE(t.contains(QStringLiteral("Realizacja do Lek 3 tabletki 20 szt. 5 marca 2025 r.")));
    EXPECT_TRUE(t.contains(QStringLiteral("Recepta 3 z 3")));
    // Two occurrences come from the second entry and one from the third; the malformed first entry
    // adds none.
    EXPECT_EQ(t.count(QStringLiteral("Realizacja")), 3);
    const QList<Slowo> slowa = Slowa(0);
    const Slowo *pro = Znajdz(slowa, QStringLiteral("familiae"));
    const Slowo *rpw = Znajdz(slowa, QStringLiteral("Rpw"));
    const Slowo *naglowek = Znajdz(slowa, QStringLiteral("Recepta"), 1);
    ASSERT_TRUE(pro && rpw && naglowek);
    // "familiae" stands left of "Rpw" and on the same baseline as the "Recepta" word found with
    // index 1.
    EXPECT_LT(pro->x1, rpw->x0);
    EXPECT_NEAR(pro->y1, naglowek->y1, 0.1);

    // "Rpw" in pure red.
    const QImage o = Png(0, 10);
    // Counts only pixels that are exactly 255, 0, 0, so antialiased edges do not count toward the
    // 20.
    int czerwone = 0;
    for (int y = 0; y < o.height(); ++y) {
        for (int x = 0; x < o.width(); ++x) {
            czerwone += o.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(czerwone, 20);
}

// A prescription whose key the send did not bring gets no barcode: the space between its heading and
// "Przepisano" stays blank, and only the package key is read from the sheet.
TEST_F(InformacjaEReceptTest, PozycjaBezKluczaNieMaKoduKreskowego)
{
    // The entry key is an empty QString, which is the case this test covers.
    gEReceptyLista.Dodaj(kPakiet,
                         QStringLiteral("1234ABCD"),
                         QStringLiteral("20240305"),
                         QStringLiteral("05-03-2024"),
                         QString(),
                         false,
                         QString(),
                         QStringLiteral("Lek 1 tabletki 20 szt."),
                         QString(),
                         QStringLiteral("Rp"));
    const QList<Slowo> s = Slowa(0);
    const Slowo *naglowek = Znajdz(s, QStringLiteral("Recepta"));
    const Slowo *przepisano = Znajdz(s, QStringLiteral("Przepisano"));
    ASSERT_TRUE(naglowek && przepisano);
    const double K = 10;
    const QImage o = Png(0, K);
    // Converts the mm positions from the PDF into pixel rows at 10 px/mm; ceil and floor plus
    // one-pixel margins keep the band strictly between the two words, e.g. a heading bottom at
    // 30.2 mm gives row 303.
    const QRect miedzy(QPoint(0, int(std::ceil(naglowek->y1 * K)) + 1),
                       QPoint(o.width() - 1, int(std::floor(przepisano->y0 * K)) - 1));
    EXPECT_TRUE(Obrys(o, miedzy).isNull());
    EXPECT_EQ(Zbar(Png(0)), QStringList{kPakiet});
}

TEST_F(InformacjaEReceptTest, PustaListaLubIndeksPozaNia)
{
    // An empty list draws nothing, not even the frame requested by ramka 1.
    EXPECT_TRUE(Obrys(Png(0, 10, 1)).isNull());
    Dodaj(0);
    // Group 1 is beyond the only group, and group -1 is negative; both leave the image blank.
    EXPECT_TRUE(Obrys(Png(1, 10, 1)).isNull());
    EXPECT_TRUE(Obrys(Png(-1, 10, 1)).isNull());
}

TEST_F(InformacjaEReceptTest, GraniceNaStronieTrzechArkuszy)
{
    Dodaj(0);
    const double K = 10;
    for (int slot = 1; slot <= 3; ++slot) {
        // Three 98 mm sheets stand side by side on a 320 x 220 mm page at 10 px/mm, starting 100
        // px in from the left and 100 px down.
        const QImage o = Obraz(320, 220, K, [&](QPainter &p, double k) {
            RysunekInformacji r = ArkuszERecepty(320, 220, k);
            r.offsetX = 100 + (slot - 1) * 98 * k;
            r.offsetY = 100;
            r.slot = slot;
            r.naStronie = 3;
            r.ramka = 2;
            DrukujInformacjeERecept(Info(), p, r);
        });
        // Each sheet's left edge in pixels: slot 1 at 100, slot 2 at 1080, slot 3 at 2060.
        const int lewa = 100 + (slot - 1) * 980;
        // The arm of each cross that stands outside the sheet, so the sheet's content does not count.
        const QRect ramiona[] = {QRect(lewa - 60, 100, 50, 1),
                                 QRect(lewa + 990, 100, 50, 1),
                                 QRect(lewa + 990, 2100, 50, 1),
                                 QRect(lewa - 60, 2100, 50, 1)};
        QList<bool> rogi;
        for (const QRect &ramie : ramiona) {
            rogi << !Obrys(o, ramie).isNull();
        }
        // Slot 1 is expected to have marks at all four strips, later slots only at the two
        // right-hand strips.
        const QList<bool> oczekiwane =
            slot == 1 ? QList<bool>{true, true, true, true} : QList<bool>{false, true, true, false};
        EXPECT_EQ(rogi, oczekiwane) << slot;
    }
}

TEST_F(InformacjaEReceptTest, ZleDaneNiczegoNiePsuja)
{
    QStringList opis;
    // Forty CRLF-separated lines, to overflow the description area.
    for (int i = 0; i < 40; ++i) {
        opis << QStringLiteral("linia %1").arg(i);
    }
    // A short non-numeric package key, a two-character access code, malformed dates, an unknown
    // zwpapf value and an empty type; the sheet must still render.
    gEReceptyLista.Dodaj(QStringLiteral("12AB"),
                         QStringLiteral("12"),
                         QStringLiteral("2024"),
                         QString(),
                         QStringLiteral("x"),
                         true,
                         QStringLiteral("3"),
                         opis.join(QStringLiteral("\r\n")),
                         QStringLiteral("ABC"),
                         QString());
    // A default _ReceptaInfo, so no patient or issuer data.
    _ReceptaInfo info;
    const QString plik = dir.filePath(QStringLiteral("z.pdf"));
    ASSERT_TRUE(Pdf(plik, 98, 200, [&](QPainter &p, double K) {
        RysunekInformacji r = ArkuszERecepty(98, 200, K);
        r.ramka = 1;
        r.pelnyKod = true;
        DrukujInformacjeERecept(info, p, r);
    }));
    const QString t = Tekst(SlowaPdf(plik));
    // With pelnyKod, the whole access code "12" is shown.
    EXPECT_TRUE(t.contains(QStringLiteral("Kod dostępowy 12 Pacjent"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("NPWZ")));
    // The realisation date "x" does not parse, so no date rows appear despite r365.
    EXPECT_FALSE(t.contains(QStringLiteral("Realizacja")));
}
