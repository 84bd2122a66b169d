/*
 * Checks DrukujInformacjeESkierowania, which draws a referral information sheet on a 98 x 250 mm
 * page. Dane pairs a referral record (CRLF-separated name=value lines, with "#$#" inside some
 * values) with a _ReceptaInfo holding patient and issuer data. Wypelnij empties the global list
 * and stores that record as its single entry, with type "SKIER" and kKlucz as both package and
 * entry key. Tekst renders to PDF and keeps the parsed words in the fixture's slowa so a test can
 * check positions afterwards, and Png renders an image for barcode and pixel checks.
 * TresciWedlugZapisuIUstawien runs a table of cases, each editing a fresh Dane and then listing
 * phrases that must and must not appear.
 */
#include "printouts/InformacjaESkierowania.h"
#include "Rendery.h"
#include "data/eReceptyLista.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Rendery;

namespace {

// A sheet on a page of szerokosc x wysokosc mm at k pixels a millimetre, in slot 1.
RysunekInformacji ArkuszSkierowania(double szerokosc, double wysokosc, double k)
{
    RysunekInformacji r;
    r.szerokoscStrony = szerokosc * k;
    r.wysokoscStrony = wysokosc * k;
    r.pikseliNaMm = k;
    return r;
}

// Used as both the package key and the entry key, so KluczRamkaDeklaracjiIGranice expects exactly
// one symbol read back.
const QString kKlucz = QStringLiteral("55556666777788889999000011112222333344445555");

struct Dane {
    // "#$#" splits a value: in Tresc the parts are joined by a space ("Ból w klatce"), in Badania
    // by a comma ("EKG, ECHO"); Rozpoznanie1Strona=3 is expected as "Lewa i prawa".
    QString zapis = QStringLiteral("Code=1234 Poradnia Kardiologiczna\r\nTresc=Ból#$#w klatce\r\nRozpoznanie1=I20\r\n"
                                   "Rozpoznanie1Strona=3\r\nRozpoznanie2=I10\r\nBadania=EKG#$#ECHO\r\n"
                                   "CelPorady=Diagnostyka\r\nBadaniaWykonane=Morfologia\r\nWynikiBadan=w normie\r\n"
                                   "Zalaczniki=brak\r\n");
    _ReceptaInfo info;
    // Address, phone and the three optional sections are all switched on, so the default case
    // shows every block and cases switch them off one by one.
    Dane()
    {
        info.pacjent.imie = QStringLiteral("Ewa");
        info.pacjent.nazwisko = QStringLiteral("Lis");
        info.pacjent.pesel = QStringLiteral("85020312345");
        info.pacjent.data_ur = QStringLiteral("03-02-1985");
        info.pacjent.plec = QStringLiteral("F");
        info.pacjent.telefon = QStringLiteral("501502503");
        info.pacjent.ulica = QStringLiteral("Polna");
        info.pacjent.numerDomu = QStringLiteral("7");
        info.pacjent.kod = QStringLiteral("30-001");
        info.pacjent.miejscowosc = QStringLiteral("Kraków");
        info.ShowPacjentaAdres = info.ShowPacjentaTelefon = true;
        info.ShowBadaniaWykonane = info.ShowWynikiBadan = info.ShowZalaczniki = true;
        // The izba value contains " w ", which the full case expects as "OIL w Krakowie"; the
        // OIPIP case replaces it with a value lacking " w ".
        info.wystawca.ereceptadane =
            QStringLiteral("_TypWystawcyDokumentu=1\r\nnazwa_praktyki=Gabinet Lekarski\r\ntel_praktyki=123456789\r\n"
                           "numerRegon_praktyki=123456785\r\nizba_praktyki=2.4.1-Okręgowa Izba Lekarska w Krakowie\r\n"
                           "nrKsiegiRejestrowej=000000001\r\nnrKsiegiRejestrowejNumer=01\r\n"
                           "ulica_praktyki_miejsce_pracy=Długa\r\nnumerDomu_praktyki_miejsce_pracy=1\r\n"
                           "kod_pocztowy_praktyki_miejsce_pracy=30-002\r\nmiasto_praktyki_miejsce_pracy=Kraków\r\n"
                           "refundacja_umowa_skierowanie=U-77\r\nimie1Pracownik=Anna\r\nnazwiskoPracownik=Nowak\r\n"
                           "idPracownikaExt=1234567\r\n");
    }
};

class InformacjaESkierowaniaTest : public ::testing::Test
{
protected:
    // There is no SetUp, because Wypelnij clears the list before each add.
    void TearDown() override { gEReceptyLista.Wyczysc(); }

    static void Wypelnij(const Dane &d)
    {
        // Clearing first keeps exactly one entry when a test renders several times.
        gEReceptyLista.Wyczysc();
        gEReceptyLista.Dodaj(kKlucz,
                             QStringLiteral("98765"),
                             QStringLiteral("20240305"),
                             QStringLiteral("05-03-2024"),
                             QString(),
                             false,
                             QString(),
                             d.zapis,
                             kKlucz,
                             QStringLiteral("SKIER"));
    }
    // Besides returning the joined text, this replaces slowa, so word positions must be read
    // before the next call.
    QString Tekst(const Dane &d, bool pokazPesel = true)
    {
        Wypelnij(d);
        const QString plik = dir.filePath(QStringLiteral("s.pdf"));
        EXPECT_TRUE(Pdf(plik, 98, 250, [&](QPainter &p, double K) {
            RysunekInformacji r = ArkuszSkierowania(98, 250, K);
            r.pokazPesel = pokazPesel;
            DrukujInformacjeESkierowania(d.info, p, r);
        }));
        // Znajdz results from an earlier render must be used before this assignment, as
        // OdstepyWierszy does by reading y1 immediately.
        slowa = SlowaPdf(plik);
        QStringList t;
        for (const Slowo &s : slowa) {
            t << s.tekst;
        }
        return t.join(QLatin1Char(' '));
    }
    // PESEL display is always on here; grupa and ramka let tests select an empty group and ask for
    // a frame.
    static QImage Png(const Dane &d, double K, int grupa = 0, int ramka = 0)
    {
        Wypelnij(d);
        return Obraz(98, 250, K, [&](QPainter &p, double k) {
            RysunekInformacji r = ArkuszSkierowania(98, 250, k);
            r.grupa = grupa;
            r.ramka = ramka;
            r.pokazPesel = true;
            DrukujInformacjeESkierowania(d.info, p, r);
        });
    }

    QTemporaryDir dir;
    QList<Slowo> slowa;
};

} // namespace

TEST_F(InformacjaESkierowaniaTest, TresciWedlugZapisuIUstawien)
{
    // zmien edits a fresh Dane; every string in sa must appear in the text and none in brak may
    // appear.
    struct Przypadek {
        const char *nazwa;
        std::function<void(Dane &)> zmien;
        QStringList sa;
        QStringList brak;
    };
    // In the full case, no Pilne line means no priority row, only the first four characters of the
    // access code "98765" are shown, and a patient with a PESEL gets no "ur." date.
    const Przypadek przypadki[] = {
        {"pełny",
         [](Dane &) {},
         {"Informacja o skierowaniu elektronicznym",
          "ID z.w. 2.16.840.1.113883.3.4424.7.4.2 432231",
          "Skierowanie do Poradnia Kardiologiczna (1234)",
          "Kod dostępowy 9876 Wystawiono 05-03-2024",
          "Pacjent Ewa Lis PESEL: 85020312345 tel. 501502503 Polna 7 30-001 Kraków",
          "Wystawca: Gabinet Lekarski Wpis OIL w Krakowie 000000001-01 REGON: 123456785 tel: 123456789 Długa 1, "
          "30-002 Kraków Umowa NFZ: U-77",
          "Ból w klatce Rozpoznania I20 - strona: Lewa i prawa, I10",
          "Badania do wykonania: EKG, ECHO",
          "Uzasadnienie: Diagnostyka",
          "Badania dotychczas wykonane: Morfologia",
          "Aktualne wyniki badań: w normie",
          "Załączniki: brak",
          "Osoba wystawiająca: Anna Nowak NPWZ 1234567",
          "Oświadczam, że nie realizowałem/am wcześniej w/w skierowania. podpis osoby wystawiającej"},
         {"Priorytet", "98765", "ur."}},
        {"Code bez spacji",
         [](Dane &d) { d.zapis.replace("Code=1234 Poradnia Kardiologiczna", "Code=XYZ"); },
         {"Skierowanie do XYZ ()"},
         {}},
        {"Pilne Tak", [](Dane &d) { d.zapis += "Pilne=Tak\r\n"; }, {"Priorytet przypadek pilny"}, {}},
        {"Pilne tak", [](Dane &d) { d.zapis += "Pilne=tak\r\n"; }, {}, {"Priorytet"}},
        {"bez PESEL kobieta", [](Dane &d) { d.info.pacjent.pesel.clear(); }, {"ur. 03-02-1985, płeć. K"}, {"PESEL:"}},
        {"bez PESEL i daty",
         [](Dane &d) {
             d.info.pacjent.pesel.clear();
             d.info.pacjent.data_ur.clear();
         },
         {"Ewa Lis płeć. K tel."},
         {"ur.", ", płeć."}},
        {"trzy flagi wyłączone",
         [](Dane &d) { d.info.ShowBadaniaWykonane = d.info.ShowWynikiBadan = d.info.ShowZalaczniki = false; },
         {},
         {"dotychczas", "Aktualne", "Załączniki:"}},
        {"typ wystawcy pusty",
         [](Dane &d) { d.info.wystawca.ereceptadane.replace("_TypWystawcyDokumentu=1", ""); },
         {"Wystawca: Umowa NFZ: U-77"},
         {"Gabinet", "REGON:"}},
        {"typ wystawcy 0",
         [](Dane &d) { d.info.wystawca.ereceptadane.replace("_TypWystawcyDokumentu=1", "_TypWystawcyDokumentu=0"); },
         {"Wystawca: Umowa NFZ: U-77"},
         {"Gabinet"}},
        {"izba bez \" w \"",
         [](Dane &d) {
             d.info.wystawca.ereceptadane.replace("izba_praktyki=2.4.1-Okręgowa Izba Lekarska w Krakowie",
                                                  "izba_praktyki=3.1-OIPiP");
         },
         {"Wpis OIPIP 3.1-OIPiP 000000001-01"},
         {"OIL"}},
        {"podmiot bez komórki",
         [](Dane &d) {
             d.info.wystawca.ereceptadane =
                 QStringLiteral("_TypWystawcyDokumentu=2\r\nnazwa_podmiotu=Szpital\r\nidPodmiotuExt=000123\r\n"
                                "nrKsiegiRejestrowejNumer=05\r\nregon14_podmiotu=12345678512347\r\n");
         },
         {"Wystawca: Szpital cz. I-VII sys. kod. res. 000123-05 REGON: 12345678512347"},
         {"tel:"}},
    };
    // A new Dane per case keeps edits from carrying over into later cases.
    for (const Przypadek &p : przypadki) {
        Dane d;
        p.zmien(d);
        const QString t = Tekst(d);
        for (const QString &fragment : p.sa) {
            EXPECT_TRUE(t.contains(fragment)) << p.nazwa << ": " << fragment.toStdString() << "\n" << t.toStdString();
        }
        for (const QString &fragment : p.brak) {
            EXPECT_FALSE(t.contains(fragment)) << p.nazwa << ": " << fragment.toStdString();
        }
    }
}

TEST_F(InformacjaESkierowaniaTest, OdstepyWierszy)
{
    // The phone flag with no phone still moves the address 4 mm lower.
    Dane d;
    // The first render records the address row's baseline with the phone present.
    Tekst(d);
    const double zTelefonem = Znajdz(slowa, QStringLiteral("Polna"))->y1;
    // A phone of blanks prints no "tel. ", but the address stays on the same row because the flag
    // is still on.
    d.info.pacjent.telefon = QStringLiteral("  ");
    const QString t = Tekst(d);
    EXPECT_FALSE(t.contains(QStringLiteral("tel. ")));
    EXPECT_NEAR(Znajdz(slowa, QStringLiteral("Polna"))->y1, zTelefonem, 0.05);
    // With the flag off, the address moves up 4 mm.
    d.info.ShowPacjentaTelefon = false;
    Tekst(d);
    EXPECT_NEAR(Znajdz(slowa, QStringLiteral("Polna"))->y1, zTelefonem - 4, 0.05);

    // An entity without a cell name leaves an empty line under its name.
    d.info.wystawca.ereceptadane = QStringLiteral("_TypWystawcyDokumentu=3\r\nnazwa_podmiotu=Szpital\r\n");
    Tekst(d);
    const Slowo *nazwa = Znajdz(slowa, QStringLiteral("Szpital"));
    const Slowo *wpis = Znajdz(slowa, QStringLiteral("cz."));
    ASSERT_TRUE(nazwa && wpis);
    // The expected line height: 4 mm cut to whole pixels at 600 dpi, so 94.49 px becomes 94 px,
    // which is about 3.979 mm; two lines are then about 7.96 mm.
    const double komorka = std::trunc(4 * 600 / 25.4) / (600 / 25.4);
    EXPECT_NEAR(wpis->y1 - nazwa->y1, 2 * komorka, 0.05);
}

TEST_F(InformacjaESkierowaniaTest, KluczRamkaDeklaracjiIGranice)
{
    Dane d;
    // Read back at 600 dpi, the sheet is expected to carry only kKlucz.
    EXPECT_EQ(Zbar(Png(d, 600 / 25.4)), QStringList({kKlucz}));

    // The declaration box's left edge at X + 4 mm: 16.5 mm high.
    const QImage o = Png(d, 10);
    // Column 40 at 10 px/mm is X + 4 mm; its last dark run should be about 165 px, which is 16.5
    // mm.
    QList<int> kolumna = PrzebiegiKolumny(o.copy(40, 0, 1, o.height()), 0);
    ASSERT_FALSE(kolumna.isEmpty());
    EXPECT_NEAR(kolumna.last(), 165, 2);

    // Group 1 does not exist in a one-entry list, so nothing is drawn even though ramka 2 is set.
    EXPECT_TRUE(Obrys(Png(d, 10, 1, 2)).isNull()); // a group beyond the list: no frame either

    const double K = 10;
    for (int slot = 1; slot <= 3; ++slot) {
        // Same three-slot layout and the same four 50 x 1 px probe strips as the e-prescription
        // test, on a page 270 mm high.
        const QImage strona = Obraz(320, 270, K, [&](QPainter &p, double k) {
            RysunekInformacji r = ArkuszSkierowania(320, 270, k);
            r.offsetX = 100 + (slot - 1) * 98 * k;
            r.offsetY = 100;
            r.slot = slot;
            r.naStronie = 3;
            r.ramka = 2;
            r.pokazPesel = true;
            DrukujInformacjeESkierowania(d.info, p, r);
        });
        const int lewa = 100 + (slot - 1) * 980;
        const QRect ramiona[] = {QRect(lewa - 60, 100, 50, 1),
                                 QRect(lewa + 990, 100, 50, 1),
                                 QRect(lewa + 990, 2100, 50, 1),
                                 QRect(lewa - 60, 2100, 50, 1)};
        QList<bool> rogi;
        for (const QRect &ramie : ramiona) {
            rogi << !Obrys(strona, ramie).isNull();
        }
        EXPECT_EQ(rogi, slot == 1 ? QList<bool>({true, true, true, true}) : QList<bool>({false, true, true, false}))
            << slot;
    }
}

TEST_F(InformacjaESkierowaniaTest, ZapisBezLiniiNazwaWartosc)
{
    Dane d;
    // One line has no '=' and one name is unknown; with the issuer record cleared, the sheet must
    // still render.
    d.zapis = QStringLiteral("bez znaku równości\r\nNieznany=1\r\n");
    d.info.wystawca.ereceptadane.clear();
    const QString t = Tekst(d);
    // With no Code line, both the name and the parenthesised code are empty.
    EXPECT_TRUE(t.contains(QStringLiteral("Skierowanie do ()"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Rozpoznania")));
    // With no issuer data, the NPWZ label is printed with nothing after it.
    EXPECT_TRUE(t.contains(QStringLiteral("Osoba wystawiająca: NPWZ")));
    // No Badania line, so neither Badania heading is printed.
    EXPECT_FALSE(t.contains(QStringLiteral("Badania")));
}
